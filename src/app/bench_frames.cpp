#include "app/bench_frames.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/json_out.h"
#include "app/level_launch.h"
#include "content/scenes.h"
#include "game/levels/all_levels.h"

namespace glisse {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.0f / 60;
constexpr int kMaxBootFrames = 600;
// Frames for the board's slide-in before the timing starts.
constexpr int kSettleFrames = 120;

double Milliseconds(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

void WriteFrameFigures(JsonOut& json, std::vector<double> frameMs) {
  if (frameMs.empty()) return;
  const double maxMs = *std::max_element(frameMs.begin(), frameMs.end());
  auto middle = frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2);
  std::nth_element(frameMs.begin(), middle, frameMs.end());
  json.Key("medianFrameMs");
  json.Number(*middle);
  json.Key("maxFrameMs");
  json.Number(maxMs);
}

int RunBenchFrames(engine::Engine& engine, engine::SdlBackend& backend, const AppOptions& options,
                   std::ostream& out, std::ostream& err) {
  engine.RunFrame(kStep);
  backend.FinishFrame();
  const Clock::time_point firstPresent = Clock::now();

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
  json.Integer(std::chrono::duration_cast<std::chrono::nanoseconds>(firstPresent.time_since_epoch())
                   .count());
  WriteFrameFigures(json, std::move(frameMs));
  json.EndObject();
  out << "\n";
  return 0;
}

}  // namespace glisse
