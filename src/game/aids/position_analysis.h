// What the solver says about a position in play: the hint (the first move of a shortest
// solution, or of the best one found in time) and whether the word can still be made by
// sliding at all. The in-game hint, the dead-end warning and `glisse play` all ask this.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board/code_grid.h"
#include "game/solver/solver.h"

namespace glisse {

class Level;

struct PositionAnalysis {
  enum class Verdict {
    kWinnable,   // a solution was found
    kDeadEnd,    // proved: no sequence of slides makes the word any more
    kUndecided,  // the budget ran out before either was settled
  };
  Verdict verdict = Verdict::kUndecided;
  // The first move of the solution found; none when the word already reads on the board
  // or when no solution was met in time.
  std::optional<SolverMove> hint;
  // The solution is a proved shortest one.
  bool proved = false;
  // Moves in the solution found (0 when none was found).
  int solutionLength = 0;
  // The whole solution found, its first move the hint.
  std::vector<SolverMove> solution;
};

// The budget of one analysis: the search answers within a second on any board (a quarter
// of the time goes to the quick search that finds some solution when the shortest one is out
// of reach), and its tables stay within a quarter of a gigabyte.
inline constexpr SearchBudget kHintBudget{4'000'000, 0.85, nullptr, std::size_t{256} << 20};

PositionAnalysis AnalysePosition(const CodeGrid& board, const std::vector<std::string>& word,
                                 const SearchBudget& budget = kHintBudget);

// The turn, in degrees counter-clockwise, of an arrow drawn pointing right that shows a
// move in direction `d`.
float ArrowDegrees(Direction d);

// The live board's codes as a plain grid (what the solver plays on).
CodeGrid CodesOf(const Level& level);

}  // namespace glisse
