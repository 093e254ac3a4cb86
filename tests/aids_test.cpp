// The helps of a level in play, through the real scene: the move counter, undo, the hint
// and the dead-end warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/board_keys.h"
#include "content/swipe_hint.h"
#include "engine/world.h"
#include "game/aids/move_history.h"
#include "game/aids/move_list.h"
#include "game/aids/player_aids.h"
#include "game/aids/position_analysis.h"
#include "game/levels/level_par.h"
#include "game/solver/solver.h"
#include "game_harness.h"

namespace glisse::test {
namespace {

constexpr const char* kUndoButton = "Canvas/GameUi/UndoButton";
constexpr const char* kHintButton = "Canvas/GameUi/HintButton";
constexpr const char* kMoveText = "Canvas/GameUi/MoveText";
constexpr const char* kAidText = "Canvas/GameUi/AidText";

class LevelAids : public ::testing::Test {
 protected:
  // Opens the stage of catalogue level `n` (seeding its progress so it is playable) and
  // launches the level from its button.
  void Play(int n) {
    // Searches bounded by positions only: a slow or busy machine gets the same answers.
    Aids().analysisBudget.maxSeconds = 0;
    const int stage = (n - 1) / kLevelsPerStage;
    if (stage > 0 || n > 1) game.Prefs().SetInt(AllLevels::StageKey(stage), kLevelsPerStage);
    game.OpenStage(stage);
    game.Levels().ChangeGroup(0);
    game.LaunchLevel(n - 1 - stage * kLevelsPerStage);
  }

  PlayerAids& Aids() { return *PlayerAids::_instance; }
  MoveHistory& History() { return *MoveHistory::Of(game.Board()); }
  std::vector<std::string> Codes() { return CodesOf(game.Board()).TopDownRows(); }
  std::vector<std::string> Word() { return *SplitCharacters(game.Board().word); }

  // Runs frames until the solver has answered about the position on the board.
  const PositionAnalysis& AwaitAnalysis() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!Aids().Analysis() && std::chrono::steady_clock::now() < giveUp) {
      game.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(Aids().Analysis()) << "the solver never answered";
    return *Aids().Analysis();
  }

  // Every block stands exactly on its cell.
  void ExpectBlocksOnTheirCells() {
    for (const auto& child : game.Board().GetObject().children()) {
      const Letter* block = child->GetComponent<Letter>();
      if (!block) continue;
      const engine::Vec3 at = child->WorldPosition();
      const engine::Vec3 cell =
          game.Board().tileMap[block->x][block->y]->GetObject().WorldPosition();
      EXPECT_NEAR(at.x, cell.x, 1e-4);
      EXPECT_NEAR(at.y, cell.y, 1e-4);
    }
  }

  // A drag well past the length a move needs on any board, then the slide's end.
  void Drag(int row, int column, int rowStep, int columnStep) {
    Letter* block = game.BlockAt(row, column);
    ASSERT_NE(block, nullptr) << "no block on " << row << "," << column;
    const engine::Vec3 from = block->GetObject().WorldPosition();
    constexpr float kLength = 1.3f;
    game.Runner().DragWorld(from, {from.x + columnStep * kLength, from.y + rowStep * kLength, 0});
    game.Wait(2);
  }

  bool UndoEnabled() { return game.Get(kUndoButton).GetComponent<engine::Button>()->interactable; }

  GameHarness game;
};

TEST_F(LevelAids, UndoTakesBackSlidesOneByOneAndCountsThem) {
  Play(1);
  const std::vector<std::string> start = Codes();
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 0");
  EXPECT_FALSE(UndoEnabled());
  Drag(4, 1, 0, 1);  // U slides right to the wall
  const std::vector<std::string> afterOne = Codes();
  Drag(1, 2, 0, 1);  // E slides right
  Drag(1, 4, 0, 1);  // E is at the wall already: no move, not counted
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 2");
  ASSERT_TRUE(UndoEnabled());

  game.Click(kUndoButton);
  game.Wait(1);
  EXPECT_EQ(Codes(), afterOne);
  EXPECT_NE(game.BlockAt(1, 2), nullptr) << "E glided back to where its move began";
  ExpectBlocksOnTheirCells();
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 1");

  game.Click(kUndoButton);
  game.Wait(1);
  EXPECT_EQ(Codes(), start);
  ExpectBlocksOnTheirCells();
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 0");
  EXPECT_FALSE(UndoEnabled());
  EXPECT_TRUE(game.Gm().canMove);
}

TEST_F(LevelAids, UndoTakesBackATeleport) {
  Play(55);  // PYJAMA: J slides right onto the "]" pad and comes out of the "[" pad
  const std::vector<std::string> start = Codes();
  Drag(6, 4, 0, 1);
  ASSERT_NE(game.BlockAt(6, 1), nullptr) << "J was teleported to the partner pad";
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 1");
  game.Click(kUndoButton);
  game.Wait(1);
  EXPECT_EQ(Codes(), start);
  EXPECT_EQ(game.Board().tileMap[6][1]->currentValue, ".") << "the pad is free again";
  ExpectBlocksOnTheirCells();
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 0");
}

TEST_F(LevelAids, UndoIsRefusedWhileABlockSlidesAndRestartClearsEverything) {
  Play(1);
  Drag(1, 2, 0, 1);
  // Start U's three-cell slide and press Undo while it glides: the gate is shut.
  Letter& u = *game.BlockAt(4, 1);
  const engine::Vec3 from = u.GetObject().WorldPosition();
  game.Runner().DragWorld(from, {from.x + game.Board().size, from.y, from.z});
  ASSERT_FALSE(game.Gm().canMove);
  EXPECT_FALSE(Aids().OnClickUndo());
  game.Wait(1);
  EXPECT_NE(game.BlockAt(4, 4), nullptr);
  EXPECT_NE(game.BlockAt(1, 4), nullptr);
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 2");

  game.Click(kRestartButton);
  game.Wait(2);
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 0");
  EXPECT_FALSE(UndoEnabled());
}

// The hint pressed while a block slides did nothing at all. It answers once the board has
// come to rest, about the position the slide left.
TEST_F(LevelAids, AHintPressedWhileABlockSlidesAnswersOnceTheBoardRests) {
  Play(1);
  Letter& u = *game.BlockAt(4, 1);
  const engine::Vec3 from = u.GetObject().WorldPosition();
  game.Runner().DragWorld(from, {from.x + game.Board().size, from.y, from.z});
  ASSERT_TRUE(game.Board().GateHeld()) << "U slides";
  game.Click(kHintButton);
  game.Wait(1);
  ASSERT_NE(game.BlockAt(4, 4), nullptr) << "the slide ran out";
  AwaitAnalysis();
  EXPECT_TRUE(Aids().HintShown());
  EXPECT_EQ(game.TextAt(kAidText).rfind("Indice", 0), 0u) << game.TextAt(kAidText);
  EXPECT_TRUE(game.Gm().helpUsed);
  const SolveResult fromHere = SolveBoard(CodesOf(game.Board()), Word());
  ASSERT_EQ(fromHere.status, SolveStatus::kSolved);
  EXPECT_EQ(Aids().Analysis()->solutionLength, static_cast<int>(fromHere.moves.size()));
}

// While the bomb waits for its cell the board cannot change: the hint and undo say why they
// do not answer, and a press they refused is not answered later.
TEST_F(LevelAids, AHintOrAnUndoPressedWhileTheBombWaitsSaysWhy) {
  Play(1);
  Drag(4, 1, 0, 1);
  const std::function<void()> presses[] = {
      [&] { game.Click(kHintButton); },
      [&] { game.Click(kUndoButton); },
      [&] {
        game.Runner().Backend().KeyDown(engine::Key::kBackspace);
        game.Frames(1);
      },
  };
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    SCOPED_TRACE("press " + std::to_string(i));
    game.Click(kBombButton);
    ASSERT_EQ(game.Toast().prevText, "Cliquez sur une tuile pour la détruire");
    presses[i]();
    EXPECT_EQ(game.Toast().prevText, "Bombe en attente : touchez une tuile ou annulez-la");
    game.Click(kBombButton);  // cancelled
    game.Wait(1);
    EXPECT_FALSE(Aids().HintShown());
    EXPECT_FALSE(game.Gm().helpUsed);
    EXPECT_EQ(game.TextAt(kMoveText), "Coups : 1");
  }
}

TEST_F(LevelAids, BombAndShuffleCannotBeUndoneAndDropTheHistory) {
  Play(1);
  Drag(4, 1, 0, 1);
  game.Click(kShuffleButton);
  game.Wait(2);
  EXPECT_FALSE(UndoEnabled());
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 1") << "the moves made still count";
  EXPECT_FALSE(Aids().OnClickUndo());
}

// From each position the hint must be the first move of a shortest solution: after it,
// the solver proves one move fewer.
TEST_F(LevelAids, HintIsTheFirstMoveOfAShortestSolution) {
  struct Case {
    int level;
    std::vector<std::vector<int>> movesFirst;  // row, column, row step, column step
  };
  const Case cases[] = {
      // Small searches, so that the answer is proved within the budget even in a slow
      // build; the last position is reached by a teleport.
      {1, {}},
      {1, {{4, 1, 0, 1}}},
      {7, {}},
      {55, {{6, 4, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Play(c.level);
    for (const auto& m : c.movesFirst)
      Drag(m[0], m[1], m[2], m[3]);
    const PositionAnalysis& analysis = AwaitAnalysis();
    const SolveResult before = SolveBoard(CodesOf(game.Board()), Word());
    ASSERT_EQ(before.status, SolveStatus::kSolved);
    const int shortest = static_cast<int>(before.moves.size());
    ASSERT_TRUE(analysis.hint);
    EXPECT_TRUE(analysis.proved);
    EXPECT_EQ(analysis.solutionLength, shortest);

    game.Click(kHintButton);
    EXPECT_TRUE(Aids().HintShown());
    EXPECT_TRUE(game.Gm().helpUsed) << "this level's win earns no parfait";
    EXPECT_EQ(game.TextAt(kAidText), "Indice : encore " + std::to_string(shortest) + " coups");
    const SolverMove hint = *analysis.hint;
    Drag(hint.from.row, hint.from.column, hint.direction.dx, hint.direction.dy);
    EXPECT_FALSE(Aids().HintShown()) << "the arrow goes with the next move";
    const SolveResult after = SolveBoard(CodesOf(game.Board()), Word());
    EXPECT_EQ(after.status, SolveStatus::kSolved);
    EXPECT_EQ(static_cast<int>(after.moves.size()), shortest - 1);
    game.Gm().BackToMenu();
    game.Frames(2);
  }
}

// A player who asks for a hint, plays it and asks again follows one plan to the win: every
// hint is there at once, the next move of the level's stored solution (no search could find
// one in a single position, so the hints cannot come from one).
class HintPlans : public LevelAids {
 protected:
  void FollowTheHintsToTheWin(int level, const std::string& text) {
    Play(level);
    const std::vector<SolverMove> solution = *ParseMoveList(ParSolutionOf(level));
    ASSERT_EQ(static_cast<int>(solution.size()), ParOf(level)->moves);
    FollowThePlanToTheWin(solution, text);
  }

  // Asks for a hint before each move of `solution` from the position in play and plays it:
  // the hint is that move, with `text` and the moves left, and the last move wins. Searches of
  // one position find nothing, so the hints come from the plan.
  void FollowThePlanToTheWin(const std::vector<SolverMove>& solution, const std::string& text) {
    Aids().analysisBudget.maxStates = 1;
    for (std::size_t i = 0; i < solution.size(); ++i) {
      game.Click(kHintButton);
      ASSERT_TRUE(Aids().HintShown()) << "move " << i + 1;
      ASSERT_EQ(Aids().Analysis()->hint, solution[i]);
      // One move from the win even a search of one position proves the move.
      const int left = static_cast<int>(solution.size() - i);
      if (left > 1) {
        EXPECT_EQ(game.TextAt(kAidText), text + MovesText(left));
      }
      Drag(solution[i].from.row, solution[i].from.column, solution[i].direction.dx,
           solution[i].direction.dy);
    }
    EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  }

  // The first move, cell by cell, that moves a block of the board and that `wanted` accepts,
  // given the position it leads to.
  std::optional<SolverMove> FirstMove(
      const std::function<bool(const SolverMove&, const CodeGrid&)>& wanted) {
    for (int r = 1; r + 1 < game.Board().rowCount; ++r) {
      for (int c = 1; c + 1 < game.Board().rowCount; ++c) {
        for (const Direction d : {kLeft, kRight, kDown, kUp}) {
          CodeGrid trial = CodesOf(game.Board());
          if (PlaySolverMove(trial, {{r, c}, d}) && wanted({{r, c}, d}, trial)) {
            return SolverMove{{r, c}, d};
          }
        }
      }
    }
    return std::nullopt;
  }

  std::optional<SolverMove> MoveOtherThan(const SolverMove& planned) {
    return FirstMove(
        [&planned](const SolverMove& move, const CodeGrid&) { return move != planned; });
  }
};

TEST_F(HintPlans, FromTheStartOfALevelProvedTheyPlayItsShortestSolution) {
  FollowTheHintsToTheWin(61, "Indice : encore ");  // 24 moves
}

// A search out of its budget with a solution found makes it the plan, not proved: the hints
// follow it to the win, each shown as approximate.
TEST_F(HintPlans, ABestFoundPlanIsFollowedToTheWinShownAsApproximate) {
  Play(33);  // BERCEAU, 17 moves; from one move off its stored solution 30 000 positions find
             // a longer solution and prove nothing
  Aids().analysisBudget.maxStates = 30'000;
  const std::optional<SolverMove> aside = MoveOtherThan(ParseMoveList(ParSolutionOf(33))->at(0));
  ASSERT_TRUE(aside);
  Drag(aside->from.row, aside->from.column, aside->direction.dx, aside->direction.dy);
  const PositionAnalysis searched = AwaitAnalysis();
  ASSERT_FALSE(searched.proved);
  ASSERT_FALSE(searched.solution.empty());
  FollowThePlanToTheWin(searched.solution, "Indice approché : solution en ");
}

// Off the plan the position is analysed afresh and the search's solution becomes the plan;
// undo back onto a plan and restart find their plan again without a search.
TEST_F(HintPlans, OffThePlanTheHintSearchesAndUndoOrRestartFindThePlanAgain) {
  Play(3);  // SOLEIL, 12 moves
  const std::vector<SolverMove> stored = *ParseMoveList(ParSolutionOf(3));
  const auto play = [&](const SolverMove& m) {
    Drag(m.from.row, m.from.column, m.direction.dx, m.direction.dy);
  };
  const auto expectAnswer = [&](const SolverMove& hint, int left) {
    ASSERT_TRUE(Aids().Analysis());
    EXPECT_EQ(Aids().Analysis()->hint, hint);
    EXPECT_TRUE(Aids().Analysis()->proved);
    EXPECT_EQ(Aids().Analysis()->solutionLength, left);
  };
  play(stored[0]);
  const std::vector<std::string> onThePlan = Codes();
  // Any other move that moves a block leaves the plan.
  const std::optional<SolverMove> aside = MoveOtherThan(stored[1]);
  ASSERT_TRUE(aside);
  play(*aside);
  const SolveResult fresh = SolveBoard(CodesOf(game.Board()), Word());
  ASSERT_EQ(fresh.status, SolveStatus::kSolved);
  const PositionAnalysis searched = AwaitAnalysis();
  EXPECT_EQ(searched.solution, fresh.moves);
  expectAnswer(fresh.moves[0], static_cast<int>(fresh.moves.size()));

  // From here on a search finds nothing: every answer below comes from a plan.
  Aids().analysisBudget.maxStates = 1;
  play(fresh.moves[0]);
  expectAnswer(fresh.moves[1], static_cast<int>(fresh.moves.size()) - 1);
  game.Click(kUndoButton);
  game.Wait(1);
  game.Click(kUndoButton);
  game.Wait(1);
  ASSERT_EQ(Codes(), onThePlan);
  expectAnswer(stored[1], static_cast<int>(stored.size()) - 1);
  game.Click(kRestartButton);
  game.Wait(2);
  expectAnswer(stored[0], static_cast<int>(stored.size()));
}

// As a slide begins the worker starts on the position the block will rest on: the answer is
// there as the block rests, the same as a fresh analysis of that position, and the hint
// shows at once.
TEST_F(HintPlans, TheWorkerAnalysesThePositionASlideHeadsToWhileItSlides) {
  Play(3);
  const std::optional<SolverMove> aside = MoveOtherThan(ParseMoveList(ParSolutionOf(3))->front());
  ASSERT_TRUE(aside);
  CodeGrid after = CodesOf(game.Board());
  ASSERT_TRUE(PlaySolverMove(after, *aside));
  const PositionAnalysis fresh = AnalysePosition(after, Word(), Aids().analysisBudget);
  ASSERT_TRUE(fresh.proved);

  game.BlockAt(aside->from.row, aside->from.column)->Push(aside->direction);
  game.Frames(1);
  ASSERT_FALSE(game.Gm().canMove) << "the block slides";
  // No frame runs meanwhile: time for a search of a few milliseconds even on a slow,
  // busy machine, the worker behind the other threads.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const std::string before = game.TextAt(kMoveText);
  for (int frames = 0; game.TextAt(kMoveText) == before && frames < 600; ++frames)
    game.Frames(1);
  ASSERT_NE(game.TextAt(kMoveText), before) << "the block never rested";
  ASSERT_TRUE(Aids().Analysis()) << "the answer waits for no search once the block rests";
  EXPECT_EQ(Aids().Analysis()->solution, fresh.solution);
  EXPECT_TRUE(Aids().Analysis()->proved);
  game.Click(kHintButton);
  EXPECT_TRUE(Aids().HintShown());
  EXPECT_EQ(game.TextAt(kAidText), "Indice : encore " + MovesText(fresh.solutionLength));
}

// The worker searches off the frame and for the latest position only: a move made while it
// searches calls that search off, and what the hint answers is about the board in play.
TEST_F(HintPlans, ANewerPositionCallsOffTheSearchOfTheOlderOne) {
  Play(22);  // BÉARCAMP: every search off its stored solution is long
  Aids().analysisBudget.maxStates = 200'000;
  const std::vector<std::string> start = Codes();
  const std::optional<SolverMove> aside = MoveOtherThan(ParseMoveList(ParSolutionOf(22))->front());
  ASSERT_TRUE(aside);
  Drag(aside->from.row, aside->from.column, aside->direction.dx, aside->direction.dy);
  EXPECT_FALSE(Aids().Analysis()) << "the frames went on while the worker searched";
  // Any move that does not lead back to the start, where the plan answers.
  const std::optional<SolverMove> next = FirstMove(
      [&start](const SolverMove&, const CodeGrid& to) { return to.TopDownRows() != start; });
  ASSERT_TRUE(next);
  Drag(next->from.row, next->from.column, next->direction.dx, next->direction.dy);
  const PositionAnalysis shown = AwaitAnalysis();
  const PositionAnalysis fresh =
      AnalysePosition(CodesOf(game.Board()), Word(), Aids().analysisBudget);
  EXPECT_EQ(shown.verdict, fresh.verdict);
  EXPECT_EQ(shown.proved, fresh.proved);
  EXPECT_EQ(shown.solution, fresh.solution);
}

// Leaving a level calls off the search of its position: it went on behind the menu up to its
// budget, a core and its memory spent on a board no longer there. A restart calls it off too.
TEST_F(HintPlans, LeavingALevelCallsOffItsSearch) {
  for (const char* leave : {kPauseMenuButton, "Canvas/PauseMenu/Card/RestartButton"}) {
    SCOPED_TRACE(leave);
    Play(22);  // BÉARCAMP: every search off its stored solution is long
    const std::optional<SolverMove> aside =
        MoveOtherThan(ParseMoveList(ParSolutionOf(22))->front());
    ASSERT_TRUE(aside);
    Drag(aside->from.row, aside->from.column, aside->direction.dx, aside->direction.dy);
    ASSERT_TRUE(Aids().Searching());
    game.Click(kPauseButton);
    game.Click(leave);
    EXPECT_FALSE(Aids().Searching());
    if (game.Active(kGameUi)) {
      game.Click(kPauseButton);
      game.Click(kPauseMenuButton);
    }
  }
}

// A position searched once is not searched again: back on it by an undo, the answer found
// there before is there at once (no search could find one now).
TEST_F(HintPlans, UndoBackToAPositionSearchedBeforeFindsItsAnswerAtOnce) {
  Play(3);
  const std::optional<SolverMove> aside = MoveOtherThan(ParseMoveList(ParSolutionOf(3))->front());
  ASSERT_TRUE(aside);
  Drag(aside->from.row, aside->from.column, aside->direction.dx, aside->direction.dy);
  const PositionAnalysis first = AwaitAnalysis();
  ASSERT_TRUE(first.hint);
  // Off the plan just found: that position is searched in its turn.
  const std::optional<SolverMove> off = MoveOtherThan(*first.hint);
  ASSERT_TRUE(off);
  Drag(off->from.row, off->from.column, off->direction.dx, off->direction.dy);
  AwaitAnalysis();
  Aids().analysisBudget.maxStates = 1;
  game.Click(kUndoButton);
  game.Wait(1);
  ASSERT_TRUE(Aids().Analysis());
  EXPECT_EQ(Aids().Analysis()->proved, first.proved);
  EXPECT_EQ(Aids().Analysis()->solutionLength, first.solutionLength);
}

// A press handled in the very frame after a block comes to rest (the rest is recorded after
// the hint looked at the board that frame) is about where the block rests, and stays.
TEST_F(HintPlans, AHintPressedAsTheBlockRestsIsAboutWhereItRests) {
  Play(3);
  const std::vector<SolverMove> stored = *ParseMoveList(ParSolutionOf(3));
  const std::uint64_t before = History().Version();
  game.BlockAt(stored[0].from.row, stored[0].from.column)->Push(stored[0].direction);
  for (int frames = 0; History().Version() == before && frames < 600; ++frames)
    game.Frames(1);
  ASSERT_NE(History().Version(), before) << "the block never rested";
  // As the button's press would, before the next frame's look.
  Aids().OnClickHint();
  game.Frames(1);
  ASSERT_TRUE(Aids().HintShown());
  EXPECT_EQ(Aids().Analysis()->hint, stored[1]);
  EXPECT_EQ(game.TextAt(kAidText),
            "Indice : encore " + MovesText(static_cast<int>(stored.size()) - 1));
}

// When the search finds nothing in time, undo and restart lead back to the level's own
// plan, where the hint answers at once: the hint points there.
TEST_F(HintPlans, NoHintInTimePointsAtUndoAndRestart) {
  Play(3);
  Aids().analysisBudget.maxStates = 1;
  const SolverMove first = ParseMoveList(ParSolutionOf(3))->front();
  const std::optional<SolverMove> aside = MoveOtherThan(first);
  ASSERT_TRUE(aside);
  Drag(aside->from.row, aside->from.column, aside->direction.dx, aside->direction.dy);
  ASSERT_FALSE(AwaitAnalysis().hint);
  game.Click(kHintButton);
  EXPECT_EQ(game.TextAt(kAidText), "Pas d'indice trouvé à temps : annulez ou recommencez");
  EXPECT_TRUE(Aids().undoHighlight->activeSelf());
  EXPECT_TRUE(Aids().restartHighlight->activeSelf());
  game.Click(kUndoButton);
  game.Wait(1);
  game.Click(kHintButton);
  EXPECT_EQ(Aids().Analysis()->hint, first);
  EXPECT_FALSE(Aids().undoHighlight->activeSelf());
}

TEST_F(LevelAids, ADeadEndIsReportedAndPointsAtUndoAndRestart) {
  Play(1);
  // Two bombs wall in the U in its corner: no slide can free it any more.
  game.Get(kBombButton).GetComponent<PowerUp>()->AddQuantity(1);
  for (const auto& [r, c] : {std::pair{4, 2}, std::pair{3, 1}}) {
    game.Click(kBombButton);
    game.Runner().ClickWorld(game.Board().tileMap[r][c]->GetObject().WorldPosition());
    game.Frames(1);
  }
  EXPECT_EQ(AwaitAnalysis().verdict, PositionAnalysis::Verdict::kDeadEnd);
  game.Frames(1);
  EXPECT_TRUE(Aids().DeadEndShown());
  EXPECT_EQ(game.TextAt(kAidText), "Impasse : annulez ou recommencez");
  EXPECT_FALSE(Aids().undoHighlight->activeSelf()) << "the bombs left no move to undo";
  EXPECT_TRUE(Aids().restartHighlight->ActiveInHierarchy());
  game.Click(kRestartButton);
  game.Wait(2);
  EXPECT_FALSE(Aids().DeadEndShown());
  EXPECT_FALSE(Aids().restartHighlight->activeSelf());
}

// Restarted, the level's start is known from the first search and not searched again: the
// answer is the same.
TEST_F(LevelAids, ALevelSlidingCannotWinPointsTheHintAtTheFinish) {
  Play(35);
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "restarted" : "first time");
    if (restarted) {
      game.Click(kRestartButton);
      game.Wait(2);
    }
    EXPECT_EQ(AwaitAnalysis().verdict, PositionAnalysis::Verdict::kDeadEnd);
    game.Frames(1);
    EXPECT_FALSE(Aids().DeadEndShown()) << "undo or restart would not help here";
    game.Click(kHintButton);
    EXPECT_EQ(game.TextAt(kAidText), "Ce mot ne se forme pas en glissant : utilisez Fin");
    EXPECT_TRUE(Aids().finishHighlight->ActiveInHierarchy());
    EXPECT_FALSE(Aids().HintShown());
  }
}

// Level 63 starts with its word made: the win comes with the first push, even one against
// a wall that moves nothing. The hint says so instead of "no hint found in time".
TEST_F(LevelAids, OnAWordAlreadyMadeTheHintSaysToPushALetter) {
  Play(63);
  const PositionAnalysis& analysis = AwaitAnalysis();
  EXPECT_EQ(analysis.verdict, PositionAnalysis::Verdict::kWinnable);
  EXPECT_EQ(analysis.solutionLength, 0);
  game.Click(kHintButton);
  EXPECT_EQ(game.TextAt(kAidText), "Mot déjà formé : poussez une lettre contre un mur");
  EXPECT_FALSE(Aids().HintShown());
  Drag(3, 2, 0, 1);  // R against the wall on its right
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
}

TEST_F(LevelAids, ABlockPushedAgainstAWallBumpsOncePerGesture) {
  Play(1);
  const auto bumps = [&] {
    int count = 0;
    for (const auto& play : game.Runner().Backend().Recorder().Plays())
      count += play.clip == "Sounds/bump";
    return count;
  };
  Letter& u = *game.BlockAt(4, 1);  // the U sits against the ring's left wall
  const engine::Vec3 rest = u.GetObject().WorldPosition();
  const engine::Vec3 from = rest;
  game.Runner().DragWorld(from, {from.x - 1.3f, from.y, 0}, 8);
  EXPECT_EQ(bumps(), 1) << "one bump however many drag events go past the threshold";
  game.Wait(1);
  EXPECT_EQ(u.GetObject().WorldPosition(), rest) << "the block is back on its cell";
  Drag(4, 1, 0, 1);  // a real slide: it stops with its own sound, no bump
  EXPECT_EQ(bumps(), 1);
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 1") << "a bump is no move";
}

TEST_F(LevelAids, TheWordShowsLitForABeatBeforeTheWinPanelCoversIt) {
  Play(1);
  Drag(1, 2, 0, 1);
  Drag(1, 4, 1, 0);
  Drag(2, 3, 1, 0);
  // The last move: U slides right against the N and the top row reads UNE.
  Letter& u = *game.BlockAt(4, 1);
  const engine::Vec3 from = u.GetObject().WorldPosition();
  game.Runner().DragWorld(from, {from.x + 1.3f, from.y, 0});
  const auto solved = [&] {
    const std::vector<std::string>& lines = game.Engine().GetLog().Lines();
    return std::find(lines.begin(), lines.end(), "SOLVED") != lines.end();
  };
  ASSERT_TRUE(game.Runner().RunUntil(solved, 60));
  game.Wait(0.3f);
  EXPECT_FALSE(GameHarness::Shown(*game.Gm().winPanel)) << "the word shows first";
  for (int column : {2, 3, 4}) {
    const Letter& block = *game.BlockAt(4, column);
    EXPECT_NE(block.GetComponent<engine::SpriteRenderer>()->color, engine::Color::White())
        << "column " << column << " is lit";
  }
  game.Wait(0.8f);
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_FALSE(game.Gm().canMove);
  EXPECT_EQ(game.TextAt("Canvas/WinPanel/Card/ScoreText"), "En 4 coups · par 3")
      << "the moves used against the level's proved par";
}

// French counts nothing in the singular: a win by the finish before any move.
TEST_F(LevelAids, AWinBeforeAnyMoveCountsNoMoveInTheSingular) {
  Play(1);
  game.Click(kFinishButton);
  EXPECT_EQ(game.TextAt("Canvas/WinPanel/Card/ScoreText"), "En 0 coup · par 3");
}

TEST_F(LevelAids, TheFirstLevelsTutorialPointsAtTheNextMoveOfAShortestSolution) {
  Play(1);
  const PositionAnalysis& analysis = AwaitAnalysis();
  game.Frames(2);
  ASSERT_TRUE(analysis.hint && analysis.proved);
  const SolverMove move = *analysis.hint;
  const Letter* block = game.BlockAt(move.from.row, move.from.column);
  ASSERT_NE(block, nullptr) << "the tutorial points at a block";
  const SwipeHint& finger = *game.Get("Canvas/GameUi/Tutorial/Finger").GetComponent<SwipeHint>();
  ASSERT_TRUE(finger.GetObject().ActiveInHierarchy());
  const engine::Vec2 start = game.Runner().ScreenOfWorld(block->GetObject().WorldPosition()) *
                             (1 / game.Get("Canvas").GetComponent<engine::Canvas>()->ScaleFactor());
  EXPECT_NEAR(finger.from.x, start.x, 0.5f);
  EXPECT_NEAR(finger.from.y, start.y, 0.5f);
  const engine::Vec2 stroke{finger.to.x - finger.from.x, finger.to.y - finger.from.y};
  EXPECT_GT(stroke.x * static_cast<float>(move.direction.dy) +
                stroke.y * static_cast<float>(move.direction.dx),
            0)
      << "the stroke goes the way of the move";
}

class BoardKeyboard : public LevelAids {
 protected:
  void Press(engine::Key key) {
    game.Runner().Backend().KeyDown(key);
    game.Frames(1);
  }
  BoardKeys& Keys() { return *game.Get("Canvas").GetComponent<BoardKeys>(); }
  bool FocusedOn(int row, int column) {
    const Letter* focus = Keys().Focused();
    return focus && focus->x == row && focus->y == column;
  }
  // Picks the focused block up, slides it with the arrow keys, and puts it down (unless
  // the slides won the level: the win panel then takes the keys).
  void Slide(std::initializer_list<engine::Key> arrows, bool putDown = true) {
    Press(engine::Key::kSpace);
    ASSERT_TRUE(Keys().Holding());
    for (engine::Key arrow : arrows) {
      Press(arrow);
      game.Wait(1);
    }
    if (!putDown) return;
    Press(engine::Key::kSpace);
    EXPECT_FALSE(Keys().Holding());
  }
};

TEST_F(BoardKeyboard, WinsLevelOneWithTheKeysAlone) {
  Play(1);
  using engine::Key;
  Press(Key::kRight);  // the first key shows the focus, on the first letter: the E
  ASSERT_TRUE(FocusedOn(1, 2));
  ASSERT_NE(game.Engine().Find("GameField/Level/FocusRing"), nullptr);
  Slide({Key::kRight, Key::kUp});  // E to the top right corner
  EXPECT_TRUE(FocusedOn(4, 4)) << "the focus went with the block";
  Press(Key::kDown);  // the nearest block below: the N
  ASSERT_TRUE(FocusedOn(2, 3));
  Slide({Key::kUp});
  Press(Key::kLeft);  // along the top row to the U
  ASSERT_TRUE(FocusedOn(4, 1));
  Slide({Key::kRight}, false);
  game.Wait(1);
  EXPECT_TRUE(GameHarness::Shown(*game.Gm().winPanel));
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 4");
}

TEST_F(BoardKeyboard, EscapePutsTheBlockDownAndBackspaceUndoes) {
  Play(1);
  using engine::Key;
  Press(Key::kSpace);
  Press(Key::kSpace);
  ASSERT_TRUE(Keys().Holding());
  Press(Key::kEscape);
  EXPECT_FALSE(Keys().Holding());
  EXPECT_FALSE(GameHarness::Shown(*game.Gm().pauseMenu)) << "the first Escape only puts it down";
  Press(Key::kSpace);
  Press(Key::kRight);
  game.Wait(1);
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 1");
  Press(Key::kBackspace);
  game.Wait(1);
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 0");
  Press(Key::kRight);
  game.Wait(1);
  Press(Key::kUndo);
  game.Wait(1);
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 0");
  // With the pause panel up the board takes no keys.
  Press(Key::kEscape);
  Press(Key::kEscape);
  ASSERT_TRUE(GameHarness::Shown(*game.Gm().pauseMenu));
  Press(Key::kRight);
  game.Wait(1);
  EXPECT_EQ(game.TextAt(kMoveText), "Coups : 0");
}

// The bomb from the keyboard alone: while it waits, the arrow keys move the ring over the
// free cells and Space or Enter destroys the one it shows.
TEST_F(BoardKeyboard, TheWaitingBombTakesTheCellTheRingShows) {
  Play(1);
  using engine::Key;
  Press(Key::kRight);  // the focus on the E, on [1, 2]
  const engine::Object& bomb = game.Get(kBombButton);
  for (int i = 0; i < 20 && Keys().menuFocus->Focused() != bomb.GetComponent<engine::Button>();
       ++i) {
    Press(Key::kTab);
  }
  Press(Key::kEnter);
  ASSERT_TRUE(game.Gm().powerUp) << "the bomb waits";
  const auto ring = [&] { return game.Get("GameField/Level/FocusRing").WorldPosition(); };
  const auto cellUnder = [&](engine::Vec3 at) -> Tile& {
    Level& board = game.Board();
    for (auto& row : board.tileMap) {
      for (auto& cell : row) {
        const engine::Vec3 p = cell->GetObject().WorldPosition();
        if (std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y) < 1e-3f) return *cell;
      }
    }
    ADD_FAILURE() << "the ring is on no cell";
    return *board.tileMap[0][0];
  };
  Press(Key::kUp);  // the first arrow shows the ring on a free cell by the E
  const engine::Vec3 first = ring();
  EXPECT_EQ(cellUnder(first).currentValue, ".");
  Press(Key::kRight);
  const engine::Vec3 second = ring();
  EXPECT_GT(second.x, first.x) << "the arrow moved the ring right";
  Tile& target = cellUnder(second);
  ASSERT_EQ(target.currentValue, ".");
  Press(Key::kEnter);
  EXPECT_EQ(target.defaultValue, "x");
  EXPECT_FALSE(game.Gm().powerUp);
  EXPECT_TRUE(game.Gm().canMove);
  EXPECT_EQ(game.TextAt(std::string(kBombButton) + "/Badge/Count"), "0");
  EXPECT_NE(Keys().Focused(), nullptr) << "the keys play the blocks again";
}

// Escape cancels a waiting bomb as its button does (its use unspent, the gate open, the keys
// on the blocks again); only the next Escape pauses. Paused with the bomb waiting, Escape
// resumes first.
TEST_F(BoardKeyboard, EscapeCancelsTheWaitingBombBeforeItPauses) {
  Play(1);
  using engine::Key;
  Press(Key::kRight);  // the focus on the E
  const engine::Vec3 e = Keys().Focused()->GetObject().WorldPosition();
  const auto ring = [&] { return game.Get("GameField/Level/FocusRing").WorldPosition(); };
  const auto paused = [&] { return GameHarness::Shown(*game.Gm().pauseMenu); };
  game.Click(kBombButton);
  Press(Key::kUp);  // the bomb aimed
  ASSERT_TRUE(game.Gm().powerUp) << "the bomb waits";
  ASSERT_NE(ring().y, e.y);
  Press(Key::kEscape);
  EXPECT_FALSE(game.Gm().powerUp) << "cancelled";
  EXPECT_FALSE(paused());
  EXPECT_TRUE(game.Gm().canMove);
  EXPECT_EQ(game.TextAt(std::string(kBombButton) + "/Badge/Count"), "1");
  EXPECT_EQ(game.Prefs().GetInt("POWERUP_BOMB", 1), 1);
  EXPECT_EQ(game.Get(kBombButton).GetComponent<engine::Image>()->color, engine::Color::White());
  game.Frames(1);  // the board's keys see the bomb gone in their next frame
  EXPECT_NEAR(ring().x, e.x, 1e-4) << "the ring back on the E";
  EXPECT_NEAR(ring().y, e.y, 1e-4);
  Press(Key::kEscape);
  EXPECT_TRUE(paused());
  Press(Key::kEscape);
  ASSERT_FALSE(paused());

  game.Click(kBombButton);
  game.Click(kPauseButton);
  Press(Key::kEscape);
  EXPECT_FALSE(paused());
  EXPECT_TRUE(game.Gm().powerUp) << "the Escape that resumes leaves the bomb waiting";
  Press(Key::kEscape);
  EXPECT_FALSE(game.Gm().powerUp);
  EXPECT_FALSE(paused());
}

// A block that comes to stand on the aimed cell (the gate opens under a waiting bomb when
// the game resumes from the pause) takes the ring off it: the bomb never takes a cell with a
// block on it.
TEST_F(BoardKeyboard, TheBombRingLeavesACellABlockCameOnto) {
  Play(1);
  using engine::Key;
  Press(Key::kRight);  // the focus on the E, on [1, 2]
  game.Click(kBombButton);
  Press(Key::kLeft);  // the ring on [1, 1]
  Press(Key::kUp);    // and on [2, 1]
  game.Click(kPauseButton);
  game.Click(kResumeButton);
  ASSERT_TRUE(game.Gm().canMove) << "resumed, the gate is open with the bomb waiting";
  Drag(2, 3, 0, -1);  // N slides left onto [2, 1]
  ASSERT_NE(game.BlockAt(2, 1), nullptr);
  Press(Key::kEnter);
  for (int r = 0; r < game.Board().rowCount; ++r) {
    for (int c = 0; c < game.Board().rowCount; ++c) {
      if (game.BlockAt(r, c)) {
        EXPECT_NE(game.Board().tileMap[r][c]->defaultValue, "x") << r << "," << c;
      }
    }
  }
}

// The keys aim the bomb only at the cells a tap could take: a pad no block has left yet
// lies under its picture, out of the tap's reach, and stays out of the ring's.
TEST_F(BoardKeyboard, TheBombRingGoesOnlyWhereATapReaches) {
  Play(22);  // BÉARCAMP: two pads, neither left by a block yet
  using engine::Key;
  game.Click(kBombButton);
  ASSERT_TRUE(game.Gm().powerUp) << "the bomb waits";
  Level& board = game.Board();
  int pads = 0;
  for (auto& row : board.tileMap) {
    for (const auto& cell : row)
      pads += cell->padPicture ? 1 : 0;
  }
  ASSERT_EQ(pads, 2);
  const auto aimed = [&]() -> const Tile* {
    const engine::Vec3 at = game.Get("GameField/Level/FocusRing").WorldPosition();
    for (auto& row : board.tileMap) {
      for (const auto& cell : row) {
        const engine::Vec3 p = cell->GetObject().WorldPosition();
        if (std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y) < 1e-3f) return cell.Get();
      }
    }
    return nullptr;
  };
  // Back and forth along every row, from the bottom up, then down again.
  for (const Key across : {Key::kUp, Key::kDown}) {
    for (int row = 0; row < board.rowCount; ++row) {
      for (const Key along : {Key::kLeft, Key::kRight}) {
        for (int step = 0; step < board.rowCount; ++step) {
          Press(along);
          const Tile* cell = aimed();
          ASSERT_NE(cell, nullptr) << "the ring is on no cell";
          ASSERT_TRUE(cell->GetObject().GetComponent<engine::BoxCollider2D>()->IsActiveAndEnabled())
              << "a tap cannot take the cell at " << cell->x << "," << cell->y;
        }
      }
      Press(across);
    }
  }
}

// Tab takes the focus off the board to the level's buttons: a block held there is put down,
// so the arrow key that brings the focus back does not slide it.
TEST_F(BoardKeyboard, TabToTheButtonsPutsTheHeldBlockDown) {
  Play(1);
  using engine::Key;
  Press(Key::kRight);
  for (const Key tab : {Key::kTab, Key::kBackTab}) {
    SCOPED_TRACE(tab == Key::kTab ? "Tab" : "Shift+Tab");
    Press(Key::kSpace);
    ASSERT_TRUE(Keys().Holding());
    Press(tab);
    ASSERT_TRUE(Keys().menuFocus->RingShown());
    EXPECT_FALSE(Keys().Holding());
    Press(Key::kRight);
    game.Wait(1);
    EXPECT_EQ(game.TextAt(kMoveText), "Coups : 0");
    EXPECT_FALSE(Keys().menuFocus->RingShown()) << "the arrow brought the focus back to the board";
  }
}

}  // namespace
}  // namespace glisse::test
