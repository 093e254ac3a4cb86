// Whatever the player does, in whatever order, the game keeps its invariants: the monkey
// player (fuzz/monkey.h) through a few fixed scripts of random actions, and replays of the
// faults it found.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fuzz/monkey.h"
#include "game/aids/move_history.h"
#include "game_session.h"

namespace glisse {
namespace {

std::string RandomScript(unsigned seed, int bytes) {
  std::mt19937 random(seed);
  std::string script(static_cast<std::size_t>(bytes), '\0');
  for (char& byte : script)
    byte = static_cast<char>(random() & 0xff);
  return script;
}

TEST(Monkey, FixedScriptsKeepEveryInvariant) {
  for (unsigned seed : {1u, 2u, 3u}) {
    EXPECT_EQ(fuzz::RunMonkey(RandomScript(seed, 3000), 2500), "") << "seed " << seed;
  }
}

void ExpectBlocksOnTheirCells(GameSession& game) {
  for (Letter* block : game.Blocks()) {
    ExpectNear(block->GetObject().WorldPosition(),
               game.Board().CellWorldPosition({block->x, block->y}),
               "block of " + std::to_string(block->x) + "," + std::to_string(block->y));
  }
}

// The gate is open while a board launched from the level grid slides in, so a block can be
// pushed against a wall then: its nudge must follow the moving board and end on its cell.
TEST(MonkeyReplay, BumpDuringTheSlideInEndsOnTheCell) {
  GameSession game;
  game.Create(1);
  game.Runner().RunFrame(GameSession::kFrame);
  ASSERT_TRUE(game.Gm().canMove);
  Letter* block = game.BlockAt(1, 2);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(game.Cell(0, 2).currentValue, "x");  // the wall below the block
  const engine::Vec3 from = block->GetObject().WorldPosition();
  game.Runner().DragWorld(from, from + engine::Vec3{0, -1.3f, 0}, 8, GameSession::kFrame);
  game.Runner().RunFrames(60, GameSession::kFrame);
  ASSERT_EQ(game.Board().GetObject().WorldPosition(), engine::Vec3{});
  ExpectBlocksOnTheirCells(game);
}

// A drag held through the pause menu: the slide it began ends under the menu, where the
// gate must stay shut, or the pointer still held slides the block again behind the menu
// and counts a move the player never saw.
TEST(MonkeyReplay, DragHeldThroughThePauseMovesNothingBehindTheMenu) {
  GameSession game;
  game.Launch(1);
  Letter& block = *game.BlockAt(1, 2);
  game.GestureOn(block, {1.3f, 0}, /*release=*/false);
  ASSERT_FALSE(game.Gm().canMove) << "the drag began a slide";
  game.Gm().PauseGame();
  game.Runner().RunFrames(60, GameSession::kFrame);
  const Cell rest{block.x, block.y};
  ASSERT_NE(rest, (Cell{1, 2}));
  // Still held, the pointer goes back to where the drag began and on upwards, where the
  // block could go.
  const engine::Vec2 began = game.Engine().ScreenSize() * 0.5f;
  for (float up = 0; up < 300; up += 30) {
    game.Runner().Backend().PointerMove({began.x, began.y + up});
    game.Runner().RunFrame(GameSession::kFrame);
  }
  EXPECT_FALSE(game.Gm().canMove) << "the gate opened under the pause menu";
  EXPECT_EQ((Cell{block.x, block.y}), rest);
  EXPECT_EQ(MoveHistory::Of(game.Board())->MoveCount(), 1);
  game.Release();
  game.Gm().Resume();
  EXPECT_TRUE(game.Gm().canMove) << "resumed with the block at rest";
}

// Pausing does not stop a slide, and resuming while the block still slides must leave the
// gate shut until it rests: else an undo pressed then takes back the move before it, and
// the sliding block's own move stays.
TEST(MonkeyReplay, ResumeDuringASlideKeepsTheGateShutUntilTheBlockRests) {
  GameSession game;
  game.Launch(1);
  Letter& block = *game.BlockAt(1, 2);
  block.Push(kRight);
  game.Runner().RunFrame(GameSession::kFrame);
  ASSERT_FALSE(game.Gm().canMove) << "the slide shuts the gate";
  game.Gm().PauseGame();
  game.Gm().Resume();
  EXPECT_FALSE(game.Gm().canMove) << "resumed while the block slides";
  game.WaitForRest();
  const Cell rest{block.x, block.y};
  ASSERT_NE(rest, (Cell{1, 2}));
  ASSERT_TRUE(MoveHistory::Of(game.Board())->Undo());
  game.WaitForRest();
  EXPECT_EQ((Cell{block.x, block.y}), (Cell{1, 2}));
  EXPECT_EQ(MoveHistory::Of(game.Board())->MoveCount(), 0);
}

}  // namespace
}  // namespace glisse
