// One walk through every screen of the game at one view size, saving a picture of each.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sdl/sdl_backend.h"

namespace glisse {

class ScriptedBackend;

struct GalleryView {
  std::string tag;  // the aspect ratio as it appears in file names: "9x16"
  int width = 0;
  int height = 0;
};

class GalleryTour {
 public:
  // `written` hears the path of each picture once it is on disk. Failures (a screen that
  // does not come up, a picture that cannot be written) throw std::runtime_error.
  GalleryTour(engine::Engine& engine, engine::SdlBackend& backend, ScriptedBackend& pointer,
              GalleryView view, std::filesystem::path outDir,
              std::function<void(const std::filesystem::path&)> written);

  // Boots the game from a fresh save and visits every screen, in an order that needs no
  // help from outside the game: each screen is reached from the previous ones.
  void Run();

  // Before each picture, `frames` frames of the screen are timed (each from the start of
  // its update to the end of its drawing) and `timed` hears them in milliseconds.
  using FrameTimes = std::function<void(const std::string& screen, std::vector<double> ms)>;
  void TimeFrames(int frames, FrameTimes timed) {
    timedFrames_ = frames;
    timed_ = std::move(timed);
  }

 private:
  void Boot();
  void MenuAndRewards();
  void StageSelection();
  void FirstLevel();
  void MidPlay();
  void TeleportLevel();
  void LevelHelps();
  void AwaitAnalysis();
  void Press(engine::Key key);
  void WonAgain();
  void StageCompleteScreen();

  bool SecondLevelFocused();

  void Key(engine::Key key);
  void Frames(int count, float step);
  void Wait(float seconds);
  engine::Object& Get(const std::string& path);
  void Click(const engine::Object& widget);
  void Click(const std::string& path) { Click(Get(path)); }
  void Drag(engine::Vec3 fromWorld, engine::Vec3 toWorld);
  bool DragBlock(int row, int column, int rowStep, int columnStep);
  void DragSomeBlock();
  void Expect(bool holds, const std::string& what);
  void Shoot(const std::string& name);

  engine::Engine& engine_;
  engine::SdlBackend& backend_;
  ScriptedBackend& pointer_;
  GalleryView view_;
  std::filesystem::path outDir_;
  std::function<void(const std::filesystem::path&)> written_;
  int timedFrames_ = 0;
  FrameTimes timed_;
};

}  // namespace glisse
