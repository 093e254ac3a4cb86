// The real SDL backend with pointer and key events fed in by a script, for tools that drive the
// game through its own input path (the screenshot gallery).
#pragma once

#include <vector>

#include "engine/backend.h"
#include "engine/sdl/sdl_backend.h"

namespace glisse {

class ScriptedBackend : public engine::Backend {
 public:
  explicit ScriptedBackend(engine::SdlBackend& real) : real_(real) {}

  engine::Vec2 ScreenSize() const override { return real_.ScreenSize(); }
  engine::Vec2 LargestViewSize() const override { return real_.LargestViewSize(); }
  // The window's own events first, then the scripted ones queued since the last frame.
  void PollEvents(std::vector<engine::PlatformEvent>& events) override;
  void Present(const engine::DrawList& drawList, engine::Color background) override {
    real_.Present(drawList, background);
  }
  engine::AudioOutput& Audio() override { return real_.Audio(); }
  engine::Platform& GetPlatform() override { return real_.GetPlatform(); }

  // Screen positions are view pixels, origin at the bottom-left, as the engine sees them.
  void PointerMove(engine::Vec2 at) { Queue(engine::PlatformEvent::Kind::kPointerMove, at); }
  void PointerDown(engine::Vec2 at) { Queue(engine::PlatformEvent::Kind::kPointerDown, at); }
  void PointerUp(engine::Vec2 at) { Queue(engine::PlatformEvent::Kind::kPointerUp, at); }
  void KeyDown(engine::Key key) {
    queued_.push_back({engine::PlatformEvent::Kind::kKeyDown, {}, key});
  }

 private:
  void Queue(engine::PlatformEvent::Kind kind, engine::Vec2 at) {
    queued_.push_back({kind, at, engine::Key::kOther});
  }

  engine::SdlBackend& real_;
  std::vector<engine::PlatformEvent> queued_;
};

}  // namespace glisse
