// The par data kept beside the catalogue agrees with the solver's proofs.
#include "game/levels/level_par.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/level_check.h"
#include "app/solve_commands.h"
#include "game/levels/catalogue.h"
#include "game/solver/solver.h"

namespace glisse {
namespace {

BoardCheck CheckLevel(int level) {
  const CatalogueEntry& entry = CatalogueLevel(level);
  return CheckBoard(SplitBoardRows(entry.board), entry.word, ExtraCharacters::kNoted);
}

SolveResult SolveLevel(int level) {
  const BoardCheck check = CheckLevel(level);
  EXPECT_TRUE(check.Playable()) << level;
  return SolveBoard(*check.grid, check.word, {2'000'000, 0});
}

// Quick levels of every kind: short and long, a word read at once (63), words completed
// by a teleport (55, 96) and levels no slides win (35, 72).
TEST(LevelPar, AgreesWithTheSolverOnQuickLevels) {
  for (const int level : {1, 2, 8, 30, 35, 55, 63, 72, 96, 100}) {
    EXPECT_EQ(ParDisagreement(SolveLevel(level), ParOf(level)), "") << "level " << level;
  }
  EXPECT_EQ(ParOf(1), (LevelPar{3, ParProof::kProved}));
  EXPECT_EQ(ParOf(63), (LevelPar{0, ParProof::kProved}));
}

TEST(LevelPar, EveryWinnableLevelHasOneAndOnlyTheUnwinnableLackIt) {
  for (int level = 1; level <= kLevelsPerStage * kStageCount; ++level) {
    const bool unwinnable = level == 35 || level == 72 || level == 88 || level == 92;
    EXPECT_EQ(ParOf(level).has_value(), !unwinnable) << level;
  }
  EXPECT_FALSE(ParOf(0));
  EXPECT_FALSE(ParOf(105));
}

// The hint follows these solutions from every level's start.
TEST(LevelPar, EveryStoredSolutionWinsInTheParsMoves) {
  for (int level = 1; level <= kLevelsPerStage * kStageCount; ++level) {
    EXPECT_EQ(StoredSolutionFault(ParOf(level), ParSolutionOf(level), CheckLevel(level)), "")
        << "level " << level;
  }
}

TEST(LevelPar, AStoredSolutionThatDoesNotWinInTheParsMovesIsReported) {
  const BoardCheck une = CheckLevel(1);  // 3 moves: 2,3L 4,1D 1,2L
  const LevelPar three{3, ParProof::kProved};
  const struct {
    std::optional<LevelPar> par;
    const char* solution;
    const char* fault;
  } cases[] = {
      {three, "2,3L 4,1D 1,2L", ""},
      {three, "2,3L  4,1D 1,2L ", ""},
      {three, "2,3L 4,1D", "the stored solution has 2 moves, the par 3"},
      {three, "2,3L 4,1D 1,2R", "the stored solution does not win"},
      {three, "2,3L 4,1D 1,1L", "the stored solution does not win"},  // no block there
      {three, "2,3L 4,1X 1,2L", "the stored solution is not a list of moves: \"2,3L 4,1X 1,2L\""},
      {std::nullopt, "", ""},
      {std::nullopt, "2,3L", "a solution is stored for a level without par"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredSolutionFault(c.par, c.solution, une), c.fault) << c.solution;
  }
}

TEST(LevelPar, DisagreementsAreReported) {
  SolveResult solved;
  solved.status = SolveStatus::kSolved;
  solved.lowerBound = 7;
  SolveResult undecided;
  undecided.status = SolveStatus::kBudgetExhausted;
  undecided.lowerBound = 10;
  undecided.moves.resize(12);
  SolveResult unsolvable;
  const struct {
    const SolveResult* result;
    std::optional<LevelPar> par;
    bool agrees;
  } cases[] = {
      {&solved, LevelPar{7, ParProof::kProved}, true},
      {&solved, LevelPar{8, ParProof::kProved}, false},
      {&solved, LevelPar{7, ParProof::kBestKnown}, false},  // proved now: mark it so
      {&solved, std::nullopt, false},
      {&undecided, LevelPar{12, ParProof::kBestKnown}, true},
      {&undecided, LevelPar{11, ParProof::kProved}, true},      // proved by a larger search
      {&undecided, LevelPar{9, ParProof::kProved}, false},      // below the lower bound
      {&undecided, LevelPar{13, ParProof::kBestKnown}, false},  // a shorter one was found
      {&undecided, std::nullopt, false},
      {&unsolvable, std::nullopt, true},
      {&unsolvable, LevelPar{5, ParProof::kBestKnown}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParDisagreement(*c.result, c.par).empty(), c.agrees)
        << (c.par ? c.par->moves : -1) << " " << ParDisagreement(*c.result, c.par);
  }
}

TEST(LevelPar, TheCatalogueCheckPrintsTheParTable) {
  std::ostringstream out, err;
  EXPECT_EQ(RunLevelsCommand({"--par-table", "--max-states", "3000"}, out, err), 0);
  const std::string table = out.str();
  // The par, then the moves of the solution found, on one line.
  const std::size_t first = table.find("    Proved(3, \"");
  ASSERT_NE(first, std::string::npos) << table;
  const std::string line = table.substr(first, table.find('\n', first) - first);
  EXPECT_TRUE(line.ends_with("\"),  // 1 UNE")) << line;
  const std::size_t moves = line.find('"') + 1;
  EXPECT_EQ(
      StoredSolutionFault(ParOf(1), line.substr(moves, line.rfind('"') - moves), CheckLevel(1)),
      "");
  EXPECT_NE(table.find("    std::nullopt,  // 35 LOGER\n"), std::string::npos);
  // A level the small budget leaves undecided keeps its stored entry, proved by a larger
  // search, rather than the longer solution the small search found.
  const std::string stored66 = "    Proved(23, \"" + std::string(ParSolutionOf(66)) + "\"),";
  EXPECT_NE(table.find(stored66 + "  // 66 POSSIBLE\n"), std::string::npos) << table;

  // Several levels solved at once give the same answers, in catalogue order, and every
  // level's progress line whole.
  std::ostringstream together, togetherErr;
  EXPECT_EQ(RunLevelsCommand({"--par-table", "--max-states", "3000", "--jobs", "3"}, together,
                             togetherErr),
            0);
  EXPECT_EQ(together.str(), table);
  for (int level = 1; level <= 104; ++level) {
    const std::string line = "] level " + std::to_string(level) + " (";
    EXPECT_NE(togetherErr.str().find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace glisse
