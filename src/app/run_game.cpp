#include "app/run_game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/bench_frames.h"
#include "app/refusal_box.h"
#include "app/view_shapes.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/sdl/frame_clock.h"
#include "engine/sdl/message_box.h"
#include "engine/sdl/sdl_backend.h"

namespace glisse {
namespace {

constexpr float kFixedStep = 1.0f / 60;
constexpr int kScreenshotFrames = 60;
// A longer gap between frames (a debugger, a dragged window) counts as this much.
constexpr float kMaxFrameGap = 0.1f;

// The view of a window of `size`: the window's own shape, narrowed to the squarest the
// screens are laid out for when the window is wider (the game then shows in its middle).
engine::Vec2 UprightView(engine::Vec2 size) {
  return {std::min(size.x, std::round(size.y / kSquarestViewShape)), size.y};
}

void RunFrames(engine::Engine& engine, const engine::SdlBackend& backend,
               const AppOptions& options) {
  const bool fixedStep = !options.screenshotPath.empty();
  const int frameBudget = options.frames.value_or(fixedStep ? kScreenshotFrames : 0);
  engine::FrameClock clock;
  for (int frame = 0; !engine.QuitRequested() && (frameBudget == 0 || frame < frameBudget);
       ++frame) {
    if (fixedStep) {
      engine.RunFrame(kFixedStep);
    } else {
      RunPacedFrame(engine, backend, clock);
    }
  }
}

// The frames the options ask for, and what they print or save; the exit status.
int RunSession(engine::Engine& engine, engine::SdlBackend& backend,
               std::chrono::steady_clock::time_point firstPresent, const AppOptions& options,
               std::ostream& out, std::ostream& err,
               const std::function<void(const std::string&)>& report) {
  if (options.benchFrames) return RunBenchFrames(engine, backend, firstPresent, options, out, err);
  if (options.benchStartup) return RunBenchStartup(engine, backend, firstPresent, out);
  if (options.benchIdleSeconds)
    return RunBenchIdle(engine, backend, *options.benchIdleSeconds, out, err);
  RunFrames(engine, backend, options);

  if (options.screenshotPath.empty()) return 0;
  std::string error;
  if (!backend.SaveScreenshot(engine.LastDrawList(), options.screenshotPath, error)) {
    report(error);
    return 1;
  }
  return 0;
}

// Ends the process with `status` once the save and what was printed are out.
[[noreturn]] void LeaveAtOnce(int status, engine::Prefs& prefs, std::ostream& out,
                              std::ostream& err) {
  prefs.Commit();
  out.flush();
  err.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

void RunPacedFrame(engine::Engine& engine, const engine::SdlBackend& backend,
                   engine::FrameClock& clock) {
  engine.RunFrame(clock.Tick(kMaxFrameGap));
  // While the frame waits for its time anyway.
  engine.FinishHiddenPictures();
  const int rate = engine.GetTime().targetFrameRate;
  if (!backend.PacedByDisplay(rate)) clock.WaitForFrameRate(rate);
}

std::unique_ptr<engine::SdlBackend> OpenSdlBackend(
    const engine::SdlBackendConfig& config, const std::function<void(const std::string&)>& report) {
  try {
    return std::make_unique<engine::SdlBackend>(config);
  } catch (const std::runtime_error& failure) {
    report(failure.what());
    return nullptr;
  }
}

int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err, Leaving leaving) {
  auto report = [&err](const std::string& line) { err << "glisse: " << line << "\n"; };
  // A benchmark leaves the player's saves alone unless told where to keep its own.
  const bool bench = options.benchFrames || options.benchStartup || options.benchIdleSeconds;
  std::unique_ptr<engine::Prefs> prefs =
      bench && options.dataDir.empty()
          ? std::make_unique<engine::Prefs>()
          : std::make_unique<engine::Prefs>(options.dataDir.empty()
                                                ? engine::DefaultDataDirectory()
                                                : std::filesystem::path(options.dataDir),
                                            report);
  if (prefs->InUseElsewhere()) {
    report(kSaveInUseAdvice);
    if (ShowsRefusalBox(options, ThisProcessViewer()))
      engine::ShowErrorBox(kRefusalBoxTitle, kSaveInUseBoxText);
    return 1;
  }
  engine::SdlBackendConfig config;
  config.windowSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
  config.viewSize = UprightView(config.windowSize);
  config.fullscreen = options.fullscreen;
  config.fitToDesktop = options.screenshotPath.empty() && !bench;
  config.log = report;
  std::unique_ptr<engine::SdlBackend> backend = OpenSdlBackend(config, report);
  if (!backend) return 1;
  // The window shows the game's backdrop at once, while the first scene is built and drawn.
  backend->Present({}, ui::kBackdrop);
  const std::chrono::steady_clock::time_point firstPresent = std::chrono::steady_clock::now();

  engine::Engine engine(*backend, *prefs);
  engine.GetLog().SetEcho(true);
  RegisterScenes(engine);
  engine.LoadScene(kBootScene);
  const int status = RunSession(engine, *backend, firstPresent, options, out, err, report);
  if (leaving == Leaving::kAtOnce) LeaveAtOnce(status, *prefs, out, err);
  return status;
}

}  // namespace glisse
