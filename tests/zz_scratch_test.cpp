/*
 * Drives the whole game through a harness with real drags, clicks and key presses, and prints what
 * state it ends in. Nothing is asserted here, so the findings are in the console output and a run
 * has to be read. Many tests bring level 1 to the short beat after its last move, act within it,
 * let time pass and print a snapshot; others click twice in a row or act while something is still
 * sliding. Each scenario builds its own harness, so no progress carries over by way of that
 * object. The two helpers sit in an unnamed namespace but stay visible to the later blocks, which
 * reopen the same outer one.
 */
#include "game_harness.h"
#include "game/aids/player_aids.h"
#include <iostream>
#include "content/ui_kit.h"

namespace glisse::test {
namespace {

// Prints one line of state under the label given. The board is read only when a current level
// exists, so with none loaded the level shows as -1 instead of touching a missing board.
void Report(GameHarness& g, const char* what) {
  std::cout << what << ": coins=" << g.Wallet().coins << " win=" << GameHarness::Shown(*g.Gm().winPanel)
            << " pause=" << GameHarness::Shown(*g.Gm().pauseMenu)
            << " sel=" << GameHarness::Shown(*g.Gm().levelSelectionUi)
            << " menuUi=" << g.Gm().menuUi->enabled()
            << " gameUi=" << g.Active(kGameUi) << " canMove=" << g.Gm().canMove
            << " level=" << (g.Levels().currentLevel ? g.Board().levelNum : -1)
            << " progress0=" << g.Prefs().GetInt(AllLevels::StageKey(0)) << "\n";
}

// Last move of level 1, then pause in the beat.
void ToBeat(GameHarness& g) {
  // The index counts from zero, so 0 here is level 1. In the drags the first pair is the block's
  // cell and the second the step: 1, 0 is up and 0, 1 is right.
  g.OpenStage(0);
  g.LaunchLevel(0);
  g.DragBlock(1, 2, 0, 1);
  g.DragBlock(1, 4, 1, 0);
  g.DragBlock(2, 3, 1, 0);
  Letter* u = g.BlockAt(4, 1);
  const engine::Vec3 from = u->GetObject().WorldPosition();
  // The final move is one cell to the right, made as a raw world drag of one board size. Only 12
  // frames follow, which leaves the caller inside the beat; the caller does the pausing or other
  // input itself.
  g.Runner().DragWorld(from, {from.x + g.Board().size, from.y, from.z});
  g.Frames(12);
}

TEST(Scratch, PauseMenuInBeat) {
  GameHarness g;
  ToBeat(g);
  Report(g, "beat");
  g.Click(kPauseButton);
  Report(g, "paused");
  g.Click(kPauseMenuButton);
  Report(g, "menu");
  g.Wait(3);
  Report(g, "later");
}

TEST(Scratch, PauseResumeInBeat) {
  GameHarness g;
  ToBeat(g);
  g.Click(kPauseButton);
  g.Wait(3);
  Report(g, "paused-later");
  g.Click(kResumeButton);
  g.Wait(1);
  Report(g, "resumed");
}

TEST(Scratch, RestartInBeat) {
  GameHarness g;
  ToBeat(g);
  g.Click(kRestartButton);
  g.Wait(3);
  Report(g, "restart");
}

TEST(Scratch, DoubleNext) {
  GameHarness g;
  g.OpenStage(0);
  g.LaunchLevel(0);
  g.SolveLevel1();
  g.Wait(2);
  Report(g, "won");
  // The point is taken once, before either click, so the second click lands on the same spot
  // whatever the first one did to the button.
  const engine::Vec2 at = g.Runner().ScreenOfUi(g.Get(kWinNext));
  g.Runner().Click(at);
  g.Runner().Click(at);
  g.Wait(3);
  Report(g, "next twice");
}

}  // namespace
}  // namespace glisse::test
namespace glisse::test {
TEST(Scratch, PauseInBeatThenNext) {
  GameHarness g;
  ToBeat(g);
  g.Click(kPauseButton);
  // Time runs on with the pause menu asked for, so the report shows whether the win panel came up
  // together with it.
  g.Wait(3);
  Report(g, "both");
  g.Click(kWinNext);
  g.Wait(3);
  Report(g, "next");
  g.DragBlock(3, 2, 1, 0);
  Report(g, "drag");
}
TEST(Scratch, EscapeInBeat) {
  GameHarness g;
  ToBeat(g);
  g.Runner().Backend().KeyDown(engine::Key::kEscape);
  g.Frames(1);
  g.Wait(3);
  Report(g, "esc");
}
}
namespace glisse::test {
TEST(Scratch, PowerUpsInBeat) {
  for (const char* path : {kFinishButton, kShuffleButton, kBombButton}) {
    GameHarness g;
    ToBeat(g);
    g.Click(path);
    g.Wait(2);
    std::cout << path << " bomb=" << g.Prefs().GetInt("POWERUP_BOMB", 1)
              << " shuffle=" << g.Prefs().GetInt("POWERUP_SHUFFLE", 1)
              << " finish=" << g.Prefs().GetInt("POWERUP_FINISH", 1) << " solved=" << g.Board().IsSolved() << "\n";
    Report(g, "after");
  }
}
TEST(Scratch, UndoHintInBeat) {
  GameHarness g;
  ToBeat(g);
  // Calls the undo handler directly, so this goes round the button and its click handling.
  PlayerAids::_instance->OnClickUndo();
  g.Wait(2);
  std::cout << "solved=" << g.Board().IsSolved() << "\n";
  Report(g, "undo");
}
}
namespace glisse::test {
TEST(Scratch, OfferHintInBeat) {
  for (const char* path : {"Canvas/GameUi/SpecialOffer1", "Canvas/GameUi/HintButton"}) {
    GameHarness g;
    ToBeat(g);
    g.Click(path);
    g.Wait(2);
    std::cout << path << " booster=" << ui::CanvasPanelShown(*g.Gm().boosterShop) << " toast=" << g.Toast().prevText << " aid=" << g.TextAt("Canvas/GameUi/AidText") << "\n";
    Report(g, "after");
  }
}
}
namespace glisse::test {
TEST(Scratch, BlockedDragCounts) {
  GameHarness g;
  g.OpenStage(0);
  g.LaunchLevel(0);
  g.DragBlock(4, 1, 1, 0);  // U up into the wall
  g.DragBlock(4, 1, 0, -1);  // U left into the wall
  std::cout << "moves text=" << g.TextAt("Canvas/GameUi/MoveText") << "\n";
}
}
namespace glisse::test {
// Counts the boards under the game field, leaving out those already marked for destruction, which
// can still be among the children. A result above 1 means two live boards at once.
int Boards(GameHarness& g) {
  int n = 0;
  for (const auto& child : g.Gm().gameField->children())
    if (child->GetComponent<Level>() && !child->IsMarkedForDestruction()) ++n;
  return n;
}
TEST(Scratch, DoubleLevelButton) {
  GameHarness g;
  g.SeedProgress(0, 3);
  g.OpenStage(0);
  // Both buttons are located before the first click, since that click may change the selection
  // screen, and no wait is put between the two clicks.
  const engine::Vec2 a = g.Runner().ScreenOfUi(*g.Levels().levelButtons[0]->unlocked);
  const engine::Vec2 b = g.Runner().ScreenOfUi(*g.Levels().levelButtons[1]->unlocked);
  g.Runner().Click(a);
  g.Runner().Click(b);
  g.Wait(3);
  std::cout << "boards=" << Boards(g) << " level=" << g.Board().levelNum << " caption=" << g.Gm().levelText->text << "\n";
  Report(g, "double level");
}
TEST(Scratch, WinMenuThenLevel) {
  GameHarness g;
  g.OpenStage(0);
  g.LaunchLevel(0);
  g.SolveLevel1();
  const engine::Vec2 a = g.Runner().ScreenOfUi(g.Get(kWinMenu));
  g.Runner().Click(a);
  g.Runner().Click(a);
  g.Wait(2);
  Report(g, "menu twice");
}
}
namespace glisse::test {
TEST(Scratch, HintMidSlide) {
  GameHarness g;
  g.SeedProgress(0, 3);
  g.OpenStage(0);
  g.LaunchLevel(2);
  // 3,2U : L up
  Letter* l = g.BlockAt(3, 2);
  const engine::Vec3 from = l->GetObject().WorldPosition();
  // Drags the block up by 1.3 world units; the hint is then asked for and read twice, after 0.1
  // and after a further 3, to compare the state during and after the move.
  g.Runner().DragWorld(from, {from.x, from.y + 1.3f, from.z});
  std::cout << "after wait: " << l->x << "," << l->y << "\n";
  std::cout << "right after drag: " << l->x << "," << l->y << " canMove=" << g.Gm().canMove << "\n";
  g.Click("Canvas/GameUi/HintButton");
  g.Wait(0.1f);
  std::cout << "mid: status=" << g.TextAt("Canvas/GameUi/AidText") << " shown=" << PlayerAids::_instance->HintShown() << "\n";
  g.Wait(3);
  std::cout << "after: status=" << g.TextAt("Canvas/GameUi/AidText") << " shown=" << PlayerAids::_instance->HintShown() << " moves=" << g.TextAt("Canvas/GameUi/MoveText") << "\n";
  for (const auto& child : g.Board().GetObject().children()) if (child->name().find("Arrow") != std::string::npos) std::cout << "arrow at " << child->WorldPosition().x << "," << child->WorldPosition().y << "\n";
  for (const auto& b : g.Board().letters) std::cout << b->x << "," << b->y << " ";
  std::cout << "\n";
}
}
namespace glisse::test {
TEST(Scratch, Level3Drag) {
  GameHarness g;
  g.SeedProgress(0, 3);
  g.OpenStage(0);
  g.LaunchLevel(2);
  std::cout << "level=" << g.Board().levelNum << " pos=" << g.Board().GetObject().WorldPosition().y << "\n";
  g.DragBlock(3, 2, 1, 0);
  std::cout << "moves=" << g.TextAt("Canvas/GameUi/MoveText") << "\n";
}
}
namespace glisse::test {
TEST(Scratch, ShuffleInSlideIn) {
  for (const char* first : {kRestartButton, kWinNext}) {
    GameHarness g;
    g.OpenStage(0);
    g.LaunchLevel(0);
    // Next is reached by winning, so level 1 is solved first for that case only. Wrapping the name
    // in a string compares the text, not the pointers.
    if (first == std::string(kWinNext)) g.SolveLevel1();
    g.Click(first);
    // Three frames let the new board begin to arrive, so both power-ups are clicked early in that
    // change.
    g.Frames(3);
    g.Click(kShuffleButton);
    g.Click(kBombButton);
    g.Wait(3);
    float worst = 0;
    for (const auto& child : g.Board().GetObject().children()) {
      Letter* b = child->GetComponent<Letter>();
      if (!b) continue;
      const engine::Vec3 p = child->WorldPosition();
      const engine::Vec3 c = g.Board().tileMap[b->x][b->y]->GetObject().WorldPosition();
      // Distance of a block from the tile its own x and y name, as the sum of the two gaps: 0.5
      // across and 0.25 down give 0.75. Depth is ignored, and the largest value is kept, so 0
      // means every block sits on its tile, or that there were none.
      worst = std::max(worst, std::abs(p.x - c.x) + std::abs(p.y - c.y));
    }
    std::cout << first << " worst offset=" << worst << " shuffle=" << g.Prefs().GetInt("POWERUP_SHUFFLE", 1) << " canMove=" << g.Gm().canMove << " bomb waiting=" << (bool)g.Gm().powerUp << "\n";
  }
}
}
