/*
 * Wraps the solver for a position in play: CodesOf copies the live tiles into a grid,
 * AnalysePosition turns the solver's result into a verdict with a hint, and ArrowDegrees gives the
 * angle for drawing that hint.
 */
#include "game/aids/position_analysis.h"

#include <cstddef>

#include "game/board/level.h"
#include "game/board/tile.h"

namespace glisse {

PositionAnalysis AnalysePosition(const CodeGrid& board, const std::vector<std::string>& word,
                                 const SearchBudget& budget) {
  const SolveResult result = SolveBoard(board, word, budget);
  PositionAnalysis analysis;
  switch (result.status) {
    case SolveStatus::kSolved:
      analysis.verdict = PositionAnalysis::Verdict::kWinnable;
      analysis.proved = true;
      break;
    case SolveStatus::kUnsolvable:
      analysis.verdict = PositionAnalysis::Verdict::kDeadEnd;
      // Leaves early, so a dead end keeps the defaults: no hint, length 0, not proved.
      return analysis;
    case SolveStatus::kBudgetExhausted:
      analysis.verdict = PositionAnalysis::Verdict::kUndecided;
      break;
  }
  // An exhausted budget reaches here too: any moves it carries become an unproved hint, and an
  // empty list leaves the hint unset.
  analysis.solutionLength = static_cast<int>(result.moves.size());
  if (!result.moves.empty()) analysis.hint = result.moves.front();
  analysis.solution = result.moves;
  return analysis;
}

float ArrowDegrees(Direction d) {
  if (d == kLeft) return 180;
  if (d == kUp) return 90;
  if (d == kDown) return -90;
  return 0;
}

CodeGrid CodesOf(const Level& level) {
  const auto n = static_cast<std::size_t>(level.rowCount);
  // The 'x' rows only give the grid its n by n size; the loops overwrite both values of every
  // cell.
  CodeGrid grid = *CodeGrid::FromRows(std::vector<std::string>(n, std::string(n, 'x'))).grid;
  for (std::size_t r = 0; r < n; ++r) {
    for (std::size_t c = 0; c < n; ++c) {
      const Tile& tile = *level.tileMap[r][c];
      grid.SetDefaultValue(static_cast<int>(r), static_cast<int>(c), tile.defaultValue);
      grid.SetCurrentValue(static_cast<int>(r), static_cast<int>(c), tile.currentValue);
    }
  }
  return grid;
}

}  // namespace glisse
