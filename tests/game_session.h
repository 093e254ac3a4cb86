// A headless game for the board and block tests: the real scenes, fixed frame times, and
// scripted pointer gestures on the board.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/board/board_rules.h"
#include "game/board/code_grid.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"
#include "game/levels/catalogue.h"

namespace glisse {

class GameSession {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;

  GameSession() {
    engine::AudioClipData drag{"drag", 44100, 1, std::vector<std::int16_t>(441)};
    RegisterScenes(Engine());
    Engine().LoadScene(kBootScene);
    const bool loaded = runner_.RunUntil(
        [] { return AllLevels::_instance != nullptr && GameManager::_instance != nullptr; }, 10);
    EXPECT_TRUE(loaded) << "the game scene did not load";
    Engine().GetResources().AddClip("Sounds/drag",
                                    std::make_shared<const engine::AudioClipData>(drag));
    runner_.RunFrames(2, kFrame);
  }

  engine::Engine& Engine() { return runner_.GetEngine(); }
  engine::HeadlessRunner& Runner() { return runner_; }
  GameManager& Gm() { return *GameManager::_instance; }
  Level& Board() { return *AllLevels::_instance->currentLevel; }

  // Launches level `n` (1-based) as a level button would, without running any frame.
  Level& Create(int n) {
    AllLevels::_instance->SetLevelGroup((n - 1) / kLevelsPerStage);
    Gm().StartGame();
    AllLevels::_instance->CreateNewLevel(n - 1);
    return Board();
  }

  // Launches level `n` and runs frames until its slide-in has ended.
  Level& Launch(int n) {
    Level& level = Create(n);
    runner_.RunFrame(kFrame);
    const bool landed = runner_.RunUntil(
        [&] { return level.GetObject().WorldPosition() == engine::Vec3{}; }, 100, kFrame);
    EXPECT_TRUE(landed) << "level " << n << " never landed";
    runner_.RunFrame(kFrame);
    return level;
  }

  Tile& Cell(int r, int c) { return *Board().tileMap[r][c]; }

  // Every block of the board, letters and blanks alike.
  std::vector<Letter*> Blocks() {
    std::vector<Letter*> blocks;
    for (const auto& child : Board().GetObject().children()) {
      if (auto* letter = child->GetComponent<Letter>()) blocks.push_back(letter);
    }
    return blocks;
  }

  Letter* BlockAt(int r, int c) {
    for (Letter* block : Blocks()) {
      if (block->x == r && block->y == c) return block;
    }
    return nullptr;
  }

  // A drag from the block's centre, `length` world units in direction d, then frames
  // until the block rests again.
  void DragBlock(const Letter& block, Direction d, float length = 1.3f) {
    const engine::Vec3 from = block.GetObject().WorldPosition();
    const engine::Vec3 to = from + engine::Vec3{static_cast<float>(d.dy) * length,
                                                static_cast<float>(d.dx) * length, 0};
    runner_.DragWorld(from, to, 8, kFrame);
    WaitForRest();
  }

  void WaitForRest() {
    runner_.RunUntil([&] { return Gm().canMove; }, 200, kFrame);
    runner_.RunFrames(2, kFrame);
  }

  // The world point of a screen point, as a block measures a drag.
  engine::Vec2 WorldOfScreen(engine::Vec2 s) {
    const engine::Vec3 w = Engine().MainCamera()->ScreenToWorldPoint({s.x, s.y, 1});
    return {w.x, w.y};
  }

  // Which side of a wanted offset a measured one must fall on. The screen's pixels map
  // onto a grid of world points, so an offset is matched as closely as that grid allows.
  enum class Side { kAtOrAbove, kAbove, kAtOrBelow, kBelow };

  // The screen point closest to `from` + `delta` (world units) whose measured offset from
  // `from` lies on the chosen side of `delta`, per axis.
  engine::Vec2 ScreenAtWorldOffset(engine::Vec2 from, engine::Vec2 delta, Side sideX, Side sideY) {
    const engine::Vec2 origin = WorldOfScreen(from);
    engine::Vec2 to = from + delta * Engine().MainCamera()->PixelsPerUnit();
    for (int axis = 0; axis < 2; ++axis) {
      float& coordinate = axis == 0 ? to.x : to.y;
      const float wanted = axis == 0 ? delta.x : delta.y;
      const Side side = axis == 0 ? sideX : sideY;
      const auto measured = [&] {
        const engine::Vec2 w = WorldOfScreen(to);
        return axis == 0 ? w.x - origin.x : w.y - origin.y;
      };
      const auto up = [&] { coordinate = std::nextafter(coordinate, 1e9f); };
      const auto down = [&] { coordinate = std::nextafter(coordinate, -1e9f); };
      switch (side) {
        case Side::kAtOrAbove:
          while (measured() >= wanted)
            down();
          while (measured() < wanted)
            up();
          break;
        case Side::kAbove:
          while (measured() > wanted)
            down();
          while (measured() <= wanted)
            up();
          break;
        case Side::kAtOrBelow:
          while (measured() <= wanted)
            up();
          while (measured() > wanted)
            down();
          break;
        case Side::kBelow:
          while (measured() < wanted)
            up();
          while (measured() >= wanted)
            down();
          break;
      }
    }
    return to;
  }

  // Presses on the block, lets the drag begin at the screen centre, then moves the
  // pointer to `offset` (world units) from there, on the chosen sides of it. The pointer
  // is released only when `release` is true.
  void GestureOn(const Letter& block, engine::Vec2 offset, bool release = true, float dt = kFrame,
                 Side sideX = Side::kAtOrBelow, Side sideY = Side::kAtOrBelow) {
    auto& backend = runner_.Backend();
    const engine::Vec2 press = runner_.ScreenOfWorld(block.GetObject().WorldPosition());
    const engine::Vec2 begin = Engine().ScreenSize() * 0.5f;
    const engine::Vec2 end = ScreenAtWorldOffset(begin, offset, sideX, sideY);
    EXPECT_GT(std::hypot(begin.x - press.x, begin.y - press.y), engine::Input::kDragThreshold);
    backend.PointerMove(press);
    backend.PointerDown(press);
    runner_.RunFrame(dt);
    backend.PointerMove(begin);
    runner_.RunFrame(dt);
    backend.PointerMove(end);
    runner_.RunFrame(dt);
    if (release) {
      backend.PointerUp(end);
      runner_.RunFrame(dt);
    }
  }

  void Release() {
    runner_.Backend().PointerUp(Engine().GetInput().pointerPosition());
    runner_.RunFrame(kFrame);
  }

  int LogCount(const std::string& line) {
    int count = 0;
    for (const std::string& l : Engine().GetLog().Lines())
      count += l == line ? 1 : 0;
    return count;
  }

  int DragSoundCount() {
    int count = 0;
    for (const auto& play : runner_.Backend().Recorder().Plays())
      count += play.clip == "drag";
    return count;
  }

  int RootsNamed(const std::string& name) {
    int count = 0;
    for (const auto& root : Engine().Roots()) {
      count += root->name() == name && !root->IsMarkedForDestruction() ? 1 : 0;
    }
    return count;
  }

 private:
  engine::HeadlessRunner runner_;
};

// The catalogue entry of level `n` read as a grid of codes.
inline CodeGrid CatalogueGrid(int n) {
  return *CodeGrid::FromRows(AllLevels::_levels[n - 1].board).grid;
}

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

}  // namespace glisse
