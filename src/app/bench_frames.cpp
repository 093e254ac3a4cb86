/*
 * Measures the running game in three ways and prints each result as one JSON object on a line of
 * its own: time to the first menu frame, processor use while the menu idles, and time per frame of
 * a level. The idle and level runs first step the engine until the game scene is active and
 * AllLevels exists, run on unmeasured to let things settle, and only then read the clocks.
 * RunBenchIdle goes through RunPacedFrame in real time, while the other two call RunFrame with a
 * fixed step.
 */
#include "app/bench_frames.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/json_out.h"
#include "app/level_launch.h"
#include "app/run_game.h"
#include "content/scenes.h"
#include "game/levels/all_levels.h"

namespace glisse {
namespace {

using Clock = BenchClock;

constexpr float kStep = 1.0f / 60;
// Caps the wait for the game scene so that a failed boot ends in an error, not an endless loop; at
// the fixed step 600 frames are 10 seconds of game time.
constexpr int kMaxBootFrames = 600;
// Frames for the board's slide-in before the timing starts.
constexpr int kSettleFrames = 120;

// Frames of the menu's own entrance before the idle figure starts.
constexpr double kIdleSettleSeconds = 1;

double Milliseconds(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

std::int64_t Nanoseconds(Clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
}

// The processor time all the process's threads have used so far.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int RunBenchStartup(engine::Engine& engine, engine::SdlBackend& backend,
                    Clock::time_point firstPresent, std::ostream& out) {
  engine.RunFrame(kStep);
  // Comes before the clock is read so that the menu's time covers the drawing too.
  backend.FinishFrame();
  const Clock::time_point menuPresent = Clock::now();
  JsonOut json(out);
  json.BeginObject();
  json.Key("firstPresentClockNs");
  json.Integer(Nanoseconds(firstPresent));
  json.Key("menuPresentClockNs");
  json.Integer(Nanoseconds(menuPresent));
  json.EndObject();
  out << "\n";
  return 0;
}

int RunBenchIdle(engine::Engine& engine, engine::SdlBackend& backend, int seconds,
                 std::ostream& out, std::ostream& err) {
  engine::FrameClock clock;
  for (int frame = 0;
       frame < kMaxBootFrames && !(engine.ActiveSceneIndex() == kGameScene && AllLevels::_instance);
       ++frame) {
    RunPacedFrame(engine, backend, clock);
  }
  if (!AllLevels::_instance) {
    err << "glisse: the game scene did not come up\n";
    return 1;
  }
  auto runFor = [&](double span) {
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(span));
    while (Clock::now() < end)
      RunPacedFrame(engine, backend, clock);
  };
  runFor(kIdleSettleSeconds);
  const double processorBefore = ProcessorSeconds();
  const Clock::time_point start = Clock::now();
  runFor(seconds);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  JsonOut json(out);
  json.BeginObject();
  json.Key("seconds");
  json.Number(wall);
  json.Key("idleCpuPercent");
  // A share of one core: 0.3 s of processor time over 10 s gives 3, and several busy threads can
  // take it above 100.
  json.Number(100 * (ProcessorSeconds() - processorBefore) / wall);
  json.EndObject();
  out << "\n";
  return 0;
}

void WriteFrameFigures(JsonOut& json, std::vector<double> frameMs) {
  if (frameMs.empty()) return;
  const double maxMs = *std::max_element(frameMs.begin(), frameMs.end());
  // Of 5 times this is the third smallest, and of 4 times the third too, so an even count gives
  // the upper of the two middle values, not their mean. nth_element reorders the list, which is
  // why the function takes its own copy.
  auto middle = frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2);
  std::nth_element(frameMs.begin(), middle, frameMs.end());
  json.Key("medianFrameMs");
  json.Number(*middle);
  json.Key("maxFrameMs");
  json.Number(maxMs);
}

int RunBenchFrames(engine::Engine& engine, engine::SdlBackend& backend,
                   Clock::time_point firstPresent, const AppOptions& options, std::ostream& out,
                   std::ostream& err) {
  for (int frame = 0;
       frame < kMaxBootFrames && !(engine.ActiveSceneIndex() == kGameScene && AllLevels::_instance);
       ++frame) {
    engine.RunFrame(kStep);
  }
  if (!AllLevels::_instance) {
    err << "glisse: the game scene did not come up\n";
    return 1;
  }
  LaunchLevelDirectly(options.benchLevel);
  for (int frame = 0; frame < kSettleFrames; ++frame)
    engine.RunFrame(kStep);

  std::vector<double> frameMs;
  // benchFrames has to be set by now; ParseAppOptions lets through only 1 or more, so there are
  // figures to print at the end.
  frameMs.reserve(static_cast<std::size_t>(*options.benchFrames));
  for (int frame = 0; frame < *options.benchFrames; ++frame) {
    const Clock::time_point start = Clock::now();
    engine.RunFrame(kStep);
    backend.FinishFrame();
    frameMs.push_back(Milliseconds(Clock::now() - start));
  }
  JsonOut json(out);
  json.BeginObject();
  json.Key("level");
  json.Integer(options.benchLevel);
  json.Key("frames");
  json.Integer(*options.benchFrames);
  json.Key("firstPresentClockNs");
  json.Integer(Nanoseconds(firstPresent));
  WriteFrameFigures(json, std::move(frameMs));
  json.EndObject();
  out << "\n";
  return 0;
}

}  // namespace glisse
