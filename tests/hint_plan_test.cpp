// The hint's plans on level 1 (UNE, 3 moves): which answer a plan gives on and off it, and
// which search answer takes over from the plan followed so far.
#include "game/aids/hint_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/aids/move_list.h"
#include "game/levels/catalogue.h"
#include "game/levels/level_par.h"
#include "game/solver/solver.h"

namespace glisse {
namespace {

class HintPlanner1 : public ::testing::Test {
 protected:
  // The answer of a search that found `moves` from `board`.
  static PositionAnalysis Found(std::vector<SolverMove> moves, bool proved) {
    PositionAnalysis answer;
    answer.verdict = PositionAnalysis::Verdict::kWinnable;
    answer.proved = proved;
    answer.hint = moves.front();
    answer.solutionLength = static_cast<int>(moves.size());
    answer.solution = std::move(moves);
    return answer;
  }

  // `first`, then a shortest solution from the position it leads to.
  std::vector<SolverMove> After(const std::vector<SolverMove>& first) {
    CodeGrid board = start;
    for (const SolverMove& move : first)
      EXPECT_TRUE(PlaySolverMove(board, move));
    std::vector<SolverMove> moves = first;
    for (const SolverMove& move : SolveBoard(board, word).moves)
      moves.push_back(move);
    return moves;
  }

  const CodeGrid start = *CodeGrid::FromRows(SplitBoardRows(CatalogueStage(0)[0].board)).grid;
  const std::vector<std::string> word = *SplitCharacters(CatalogueStage(0)[0].word);
  const std::vector<SolverMove> shortest = *ParseMoveList(ParSolutionOf(1));
  // Two moves off the shortest solution: the U right, then the N left.
  const SolverMove aside{{4, 1}, kRight};
  const SolverMove further{{2, 3}, kLeft};
};

TEST_F(HintPlanner1, OnThePlanTheAnswerIsItsNextMoveAndOffItThereIsNone) {
  const std::optional<HintPlan> plan = CataloguePlan(1);
  ASSERT_TRUE(plan);
  const std::optional<PositionAnalysis> atStart = plan->AnalysisOf(start);
  ASSERT_TRUE(atStart);
  EXPECT_EQ(atStart->verdict, PositionAnalysis::Verdict::kWinnable);
  EXPECT_TRUE(atStart->proved);
  EXPECT_EQ(atStart->hint, shortest[0]);
  EXPECT_EQ(atStart->solution, shortest);
  CodeGrid board = start;
  ASSERT_TRUE(PlaySolverMove(board, shortest[0]));
  const std::optional<PositionAnalysis> next = plan->AnalysisOf(board);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->hint, shortest[1]);
  EXPECT_EQ(next->solutionLength, 2);
  CodeGrid off = start;
  ASSERT_TRUE(PlaySolverMove(off, aside));
  EXPECT_FALSE(plan->AnalysisOf(off));
  // Moves that do not win make no plan.
  EXPECT_FALSE(HintPlan::Make(start, word, {shortest[0], shortest[1]}, true));
  EXPECT_FALSE(HintPlan::Make(start, word, {{{1, 1}, kUp}}, false)) << "no block there";
}

TEST_F(HintPlanner1, ASearchTakesOverOnlyWhenItDoesBetterThanThePlanFollowed) {
  const std::vector<SolverMove> rough = After({aside});
  const std::vector<SolverMove> rougher = After({aside, further});
  ASSERT_LT(rough.size(), rougher.size());
  ASSERT_LT(shortest.size(), rough.size());
  HintPlanner planner;
  planner.Reset(std::nullopt);
  EXPECT_FALSE(planner.Known(start));
  planner.Learn(start, word, Found(rough, false));
  ASSERT_TRUE(planner.Known(start));
  EXPECT_EQ(planner.Known(start)->solution, rough);

  // A longer one leaves the plan as it is, a shorter or a proved one takes over.
  planner.Learn(start, word, Found(rougher, false));
  EXPECT_EQ(planner.Known(start)->solution, rough);
  planner.Learn(start, word, Found(shortest, false));
  EXPECT_EQ(planner.Known(start)->solution, shortest);
  EXPECT_FALSE(planner.Known(start)->proved);
  planner.Learn(start, word, Found(shortest, true));
  EXPECT_TRUE(planner.Known(start)->proved);

  // The level's own plan stays beside the ones found, and wins where it is better.
  planner.Reset(CataloguePlan(1));
  planner.Learn(start, word, Found(rough, false));
  EXPECT_EQ(planner.Known(start)->solution, shortest);
  CodeGrid board = start;
  ASSERT_TRUE(PlaySolverMove(board, aside));
  planner.Learn(board, word, Found({rough.begin() + 1, rough.end()}, true));
  ASSERT_TRUE(planner.Known(board));
  EXPECT_EQ(planner.Known(board)->hint, rough[1]);
  EXPECT_EQ(planner.Known(start)->solution, shortest);
}

// Where the plan found and the level's own plan pass with as few moves left, the hint goes
// on with the plan found, the one the player has followed: a search off the level's plan
// found its way back onto one of the level's positions, then on along another as short.
TEST_F(HintPlanner1, AtATieThePlanFoundStays) {
  const Direction directions[] = {kLeft, kRight, kDown, kUp};
  // The move back to the start from a step aside, and another shortest solution.
  std::optional<SolverMove> back;
  std::vector<SolverMove> other;
  CodeGrid off = start;
  ASSERT_TRUE(PlaySolverMove(off, aside));
  for (int r = 0; r < start.Size(); ++r) {
    for (int c = 0; c < start.Size(); ++c) {
      for (const Direction d : directions) {
        CodeGrid from = off;
        if (PlaySolverMove(from, {{r, c}, d}) && PositionKey(from) == PositionKey(start)) {
          back = SolverMove{{r, c}, d};
        }
        CodeGrid next = start;
        if (other.empty() && SolverMove{{r, c}, d} != shortest[0] &&
            PlaySolverMove(next, {{r, c}, d})) {
          const SolveResult rest = SolveBoard(next, word);
          if (rest.status == SolveStatus::kSolved && rest.moves.size() + 1 == shortest.size()) {
            other = {{{r, c}, d}};
            other.insert(other.end(), rest.moves.begin(), rest.moves.end());
          }
        }
      }
    }
  }
  ASSERT_TRUE(back) << "the aside is taken back";
  ASSERT_FALSE(other.empty()) << "a second shortest solution";
  HintPlanner planner;
  planner.Reset(CataloguePlan(1));
  std::vector<SolverMove> found = {*back};
  found.insert(found.end(), other.begin(), other.end());
  planner.Learn(off, word, Found(found, true));
  ASSERT_TRUE(planner.Known(start));
  EXPECT_EQ(planner.Known(start)->hint, other.front());
}

// A search's answer is remembered with its position, which is then not searched again; one
// without a solution (a dead end, none found in time) stands only where no plan passes.
TEST_F(HintPlanner1, ASearchIsRememberedWhereItRan) {
  HintPlanner planner;
  planner.Reset(CataloguePlan(1));
  CodeGrid off = start;
  ASSERT_TRUE(PlaySolverMove(off, aside));
  EXPECT_FALSE(planner.Searched(off));
  PositionAnalysis dead;
  dead.verdict = PositionAnalysis::Verdict::kDeadEnd;
  planner.Learn(off, word, dead);
  EXPECT_TRUE(planner.Searched(off));
  ASSERT_TRUE(planner.Known(off));
  EXPECT_EQ(planner.Known(off)->verdict, PositionAnalysis::Verdict::kDeadEnd);

  planner.Learn(start, word, PositionAnalysis{});  // none found in time
  EXPECT_TRUE(planner.Searched(start));
  EXPECT_EQ(planner.Known(start)->solution, shortest);
  planner.Reset(CataloguePlan(1));
  EXPECT_FALSE(planner.Searched(off)) << "a new level forgets the searches";
}

}  // namespace
}  // namespace glisse
