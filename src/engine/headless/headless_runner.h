// Drives an engine on the headless backend with fixed frame times and scripted pointer
// gestures, for tests and tools.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/prefs.h"

namespace engine {

class HeadlessRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // Preferences kept in memory only.
  HeadlessRunner();
  // Preferences persisted in `dataDirectory`.
  explicit HeadlessRunner(const std::filesystem::path& dataDirectory);
  explicit HeadlessRunner(std::unique_ptr<Prefs> prefs);

  Engine& GetEngine() { return *engine_; }
  HeadlessBackend& Backend() { return backend_; }
  Prefs& GetPrefs() { return *prefs_; }

  // Each frame also moves the device clock and the recorded voices on by `dt`.
  void RunFrame(float dt = kFrameTime);
  void RunFrames(int count, float dt = kFrameTime);
  // Runs frames until `done` holds (checked before each frame) or `maxFrames` have run;
  // returns whether it holds.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, float dt = kFrameTime);

  // Where a world point or the centre of a UI object's rectangle shows on screen.
  Vec2 ScreenOfWorld(Vec3 world) const;
  Vec2 ScreenOfUi(const Object& object) const;

  // Pointer gestures; each ends with the frame that delivers the release.
  void Click(Vec2 screen, float dt = kFrameTime);
  // A finger's tap: a press and a release of a finger `fingerSize` screen pixels across.
  void Tap(Vec2 screen, float fingerSize, float dt = kFrameTime);
  void Drag(Vec2 fromScreen, Vec2 toScreen, int steps = 8, float dt = kFrameTime);
  void ClickWorld(Vec3 world, float dt = kFrameTime) { Click(ScreenOfWorld(world), dt); }
  void DragWorld(Vec3 from, Vec3 to, int steps = 8, float dt = kFrameTime);

 private:
  HeadlessBackend backend_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine
