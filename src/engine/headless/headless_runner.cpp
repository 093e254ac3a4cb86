/*
 * Turns gestures into queued backend events and runs the frames that deliver them. Each gesture
 * goes through RunFrame, which moves the device clock and the voices first, so both stand at the
 * new time when the engine's frame starts. Mapping a world point or UI object to pixels throws
 * std::logic_error when there is no camera or rectangle to use.
 */
#include "engine/headless/headless_runner.h"

#include <stdexcept>

#include "engine/ui.h"
#include "engine/world.h"

namespace engine {

HeadlessRunner::HeadlessRunner() : HeadlessRunner(std::make_unique<Prefs>()) {}

HeadlessRunner::HeadlessRunner(const std::filesystem::path& dataDirectory)
    : HeadlessRunner(std::make_unique<Prefs>(dataDirectory)) {}

// The engine is built from *prefs_, so prefs must not be null and prefs_ has to stay declared
// before engine_.
HeadlessRunner::HeadlessRunner(std::unique_ptr<Prefs> prefs)
    : prefs_(std::move(prefs)), engine_(std::make_unique<Engine>(backend_, *prefs_)) {}

void HeadlessRunner::RunFrame(float dt) {
  backend_.Device().AdvanceSeconds(dt);
  backend_.Recorder().Advance(dt);
  engine_->RunFrame(dt);
}

void HeadlessRunner::RunFrames(int count, float dt) {
  for (int i = 0; i < count; ++i)
    RunFrame(dt);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    RunFrame(dt);
  }
  // Catches a condition that the last allowed frame made true.
  return done();
}

Vec2 HeadlessRunner::ScreenOfWorld(Vec3 world) const {
  const Camera* camera = engine_->MainCamera();
  if (!camera) throw std::logic_error("no active main camera to map a world point to the screen");
  return camera->WorldToScreenPoint(world);
}

Vec2 HeadlessRunner::ScreenOfUi(const Object& object) const {
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) throw std::logic_error("object '" + object.name() + "' has no RectTransform");
  return rect->ScreenRect().Center();
}

void HeadlessRunner::Click(Vec2 screen, float dt) {
  backend_.PointerMove(screen);
  backend_.PointerDown(screen);
  RunFrame(dt);
  backend_.PointerUp(screen);
  RunFrame(dt);
}

void HeadlessRunner::Tap(Vec2 screen, float fingerSize, float dt) {
  backend_.Finger(PlatformEvent::Kind::kPointerDown, screen, fingerSize);
  RunFrame(dt);
  backend_.Finger(PlatformEvent::Kind::kPointerUp, screen, fingerSize);
  RunFrame(dt);
}

void HeadlessRunner::Drag(Vec2 fromScreen, Vec2 toScreen, int steps, float dt) {
  backend_.PointerMove(fromScreen);
  backend_.PointerDown(fromScreen);
  RunFrame(dt);
  for (int i = 1; i <= steps; ++i) {
    // With 8 steps t runs 0.125, 0.25 and so on to 1, so the last move lands on toScreen; the
    // whole drag takes steps + 2 frames.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    backend_.PointerMove(fromScreen + (toScreen - fromScreen) * t);
    RunFrame(dt);
  }
  backend_.PointerUp(toScreen);
  RunFrame(dt);
}

void HeadlessRunner::DragWorld(Vec3 from, Vec3 to, int steps, float dt) {
  // Both ends are mapped before the first frame, so a camera moving mid-drag does not bend the
  // path.
  Drag(ScreenOfWorld(from), ScreenOfWorld(to), steps, dt);
}

}  // namespace engine
