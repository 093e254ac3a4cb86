// Boards being torn down, played through the real screens: a board that falls away takes
// no input and always goes, whatever the player presses meanwhile, and a win keeps the
// move gate shut until the next board has slid in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_harness.h"

namespace glisse::test {
namespace {

// The boards on the game field that are not already on their way out of the scene.
std::vector<Level*> BoardsOnField(GameHarness& game) {
  std::vector<Level*> boards;
  for (const auto& child : game.Gm().gameField->children()) {
    Level* level = child->GetComponent<Level>();
    if (level && !child->IsMarkedForDestruction()) boards.push_back(level);
  }
  return boards;
}

// Level 1 ("UNE") one drag short of the word, which the last drag, E up along the right
// edge, completes in a slide of three cells.
void SetUpLevel1ForALongLastSlide(GameHarness& game) {
  game.DragBlock(2, 3, 1, 0);  // N to the top row
  game.DragBlock(4, 1, 0, 1);  // U against N
  game.DragBlock(1, 2, 0, 1);  // E to the right edge
}

// Drags the block 1.6 world units towards (rowStep, columnStep) in four pointer moves (the
// move starts at the last) and returns at once, with its slide still under way.
void QuickDrag(GameHarness& game, Letter& block, int rowStep, int columnStep) {
  constexpr float kLength = 1.6f;
  const engine::Vec3 from = block.GetObject().WorldPosition();
  game.Runner().DragWorld(from, {from.x + columnStep * kLength, from.y + rowStep * kLength, from.z},
                          4);
}

TEST(BoardTeardown, TheMenuDuringTheFallAwayTakesTheOldBoardAwayForGood) {
  for (const char* leave : {kWinNext, kRestartButton}) {
    SCOPED_TRACE(leave);
    GameHarness game;
    game.OpenStage(0);
    game.LaunchLevel(0);
    if (std::string(leave) == kWinNext) game.SolveLevel1();
    engine::Handle<Level> old(&game.Board());
    game.Click(leave);
    game.Wait(0.2f);
    game.Click(kPauseButton);
    game.Click(kPauseMenuButton);
    game.Frames(2);
    EXPECT_FALSE(old) << "the half-fallen board is gone";
    EXPECT_TRUE(BoardsOnField(game).empty());

    game.LaunchLevel(0);
    EXPECT_EQ(BoardsOnField(game).size(), 1u);
    EXPECT_EQ(game.Board().GetObject().WorldPosition(), (engine::Vec3{0, 0, 0}));
  }
}

TEST(BoardTeardown, ABoardFallingAfterARestartTakesNoDragAndNeverLocksTheGate) {
  GameHarness game;
  game.OpenStage(0);
  game.LaunchLevel(0);
  // Restart after restart, a drag on the old U from 0.4 s to 0.8 s into its fall-away,
  // frame by frame: some of them end a slide step in the very frame the old board goes.
  for (int delay = 24; delay <= 48; ++delay) {
    SCOPED_TRACE("drag " + std::to_string(delay) + " frames after the restart");
    engine::Handle<Letter> u(game.BlockAt(4, 1));
    ASSERT_TRUE(u);
    game.Click(kRestartButton);
    game.Frames(delay);
    if (u) {
      QuickDrag(game, *u, -1, 0);
      EXPECT_EQ(u->x, 4) << "the old U stays where it was";
    }
    game.Wait(2);
    ASSERT_EQ(BoardsOnField(game).size(), 1u);
    ASSERT_TRUE(game.Gm().canMove);
  }
  game.DragBlock(4, 1, -1, 0);
  EXPECT_NE(game.BlockAt(1, 1), nullptr) << "the new board takes drags";
}

TEST(BoardTeardown, TapsOnAFallingBoardSpendNoBomb) {
  GameHarness game;
  game.OpenStage(0);
  game.LaunchLevel(0);
  Tile& oldCell = *game.Board().tileMap[3][3];
  game.Click(kBombButton);
  game.Click(kFinishButton);  // the bomb still waits for its cell
  game.Click(kWinNext);
  game.Runner().ClickWorld(oldCell.GetObject().WorldPosition());
  EXPECT_EQ(oldCell.currentValue, ".");
  EXPECT_EQ(oldCell.defaultValue, ".");
  ASSERT_TRUE(game.Gm().powerUp) << "the bomb still waits";
  EXPECT_EQ(game.Gm().powerUp->type, PowerUp::PowerupType::BOMB);
}

TEST(BoardTeardown, AWinKeepsTheGateShutUntilTheNextBoardHasLanded) {
  GameHarness game;
  game.OpenStage(0);
  game.LaunchLevel(0);
  game.Click(kShuffleButton);
  game.Click(kFinishButton);
  game.Wait(2);  // every shuffle glide ends behind the win panel
  EXPECT_FALSE(game.Gm().canMove);

  game.Click(kWinNext);
  Level& next = game.Board();
  while (next.GetObject().WorldPosition() != engine::Vec3{0, 0, 0}) {
    ASSERT_FALSE(game.Gm().canMove) << "open during the slide-in";
    game.Frames(1);
  }
  game.Frames(2);
  EXPECT_TRUE(game.Gm().canMove);
}

TEST(BoardTeardown, AWinDuringTheSlideInKeepsTheGateShut) {
  GameHarness game;
  game.OpenStage(0);
  game.Click(*game.Levels().levelButtons[0]->unlocked);
  game.Click(kFinishButton);
  game.Wait(2);
  EXPECT_FALSE(game.Gm().canMove) << "the won board's own slide-in opens nothing";
}

// The finish waits for the board to be at rest, an undo glide as much as a slide; once won,
// the gate stays shut.
TEST(BoardTeardown, TheFinishWaitsForAnUndoGlide) {
  GameHarness game;
  game.OpenStage(0);
  game.LaunchLevel(0);
  game.DragBlock(4, 1, -1, 0);
  game.Click("Canvas/GameUi/UndoButton");
  ASSERT_TRUE(game.Board().GateHeld()) << "the undo glides";
  game.Click(kFinishButton);
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_FINISH", 1), 1) << "kept during the glide";
  EXPECT_FALSE(GameHarness::Shown(*game.Gm().winPanel));
  game.Wait(1);
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_FINISH", 1), 0) << "played once the glide ended";
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_FALSE(game.Gm().canMove);
}

TEST(BoardTeardown, NothingOnTheFallingBoardCreditsTheNextLevel) {
  // The finish pressed while the slide that completes the word is under way: the slide's
  // stop wins the level, and the player steps to the next one.
  {
    GameHarness game;
    game.OpenStage(0);
    game.LaunchLevel(0);
    SetUpLevel1ForALongLastSlide(game);
    QuickDrag(game, *game.BlockAt(1, 4), 1, 0);
    game.Click(kFinishButton);
    game.Wait(2);
    ASSERT_EQ(game.Wallet().coins, 100);
    EXPECT_EQ(game.Prefs().GetInt("POWERUP_FINISH", 1), 1);
    game.Click(kWinNext);
    game.Wait(2);
    EXPECT_EQ(game.Wallet().coins, 100);
    EXPECT_EQ(game.Prefs().GetInt(AllLevels::StageKey(0)), 1);
    EXPECT_FALSE(GameHarness::Shown(*game.Gm().winPanel));
    EXPECT_TRUE(game.Gm().canMove);
  }
  // The word reads on the falling board; the player pauses, resumes and drags U against N.
  {
    GameHarness game;
    game.OpenStage(0);
    game.LaunchLevel(0);
    game.SolveLevel1();
    Level& old = game.Board();
    game.Click(kWinNext);
    game.Click(kPauseButton);
    game.Click(kResumeButton);
    Letter* u = nullptr;
    for (const auto& letter : old.letters) {
      if (letter->x == 4 && letter->y == 2) u = letter.Get();
    }
    ASSERT_NE(u, nullptr);
    QuickDrag(game, *u, 0, 1);
    game.Wait(2);
    EXPECT_EQ(game.Wallet().coins, 100);
    EXPECT_EQ(game.Prefs().GetInt(AllLevels::StageKey(0)), 1);
    EXPECT_FALSE(GameHarness::Shown(*game.Gm().winPanel));
    EXPECT_TRUE(game.Gm().canMove);
  }
}

}  // namespace
}  // namespace glisse::test
