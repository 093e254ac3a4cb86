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

SolveResult SolveLevel(int level) {
  const CatalogueEntry& entry =
      CatalogueStage((level - 1) / kLevelsPerStage)[(level - 1) % kLevelsPerStage];
  const BoardCheck check =
      CheckBoard(SplitBoardRows(entry.board), entry.word, ExtraCharacters::kNoted);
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
  EXPECT_NE(table.find("    Proved(3),  // 1 UNE\n"), std::string::npos);
  EXPECT_NE(table.find("    std::nullopt,  // 35 LOGER\n"), std::string::npos);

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
