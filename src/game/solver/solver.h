// The optimal solver: the fewest moves after which the game reports the word solved, or a
// proof that no sequence of moves does. The game's hint, the tools and the tests all call
// it, from a level's start or from any position reached in play. It plays the board's own
// slide and teleport rules on integer cell numbers and searches by A*, storing a position
// only once the search is about to need it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/board/board_rules.h"
#include "game/board/code_grid.h"

namespace glisse {

// One move: the block standing on `from` (before the move) is dragged in `direction`.
struct SolverMove {
  Cell from;
  Direction direction;
  friend bool operator==(const SolverMove&, const SolverMove&) = default;
};

// "r,cD": grid row (0 = bottom), column, and one of L R D U.
std::string MoveText(const SolverMove& move);

// The memory a search may use unless told otherwise.
inline constexpr std::size_t kDefaultSearchBytes = std::size_t{2} << 30;

// Where the search gives up. Positions stored and bytes are exact limits that give the same
// answer on every machine; seconds is a wall-clock limit (0: none).
struct SearchBudget {
  std::uint64_t maxStates = 0;  // 0: no limit of its own
  double maxSeconds = 0;        // 0: no limit
  // When given, the search also gives up as soon as this turns true (another thread may set
  // it: a search on a worker is called off when its answer is no longer wanted).
  const std::atomic<bool>* cancel = nullptr;
  std::size_t maxBytes = kDefaultSearchBytes;
  // The most positions near the goal to search back from every solved position, within
  // `maxStates` (0: none). They grow with the search, a level at a time, so that a short
  // search spends little on them.
  std::uint64_t perimeterStates = 0;
  // The share of `maxStates` and of `maxSeconds` kept back from the shortest search for the
  // quicker searches that, when it runs out, look for a short solution to show beside the
  // bound.
  double quickShare = 0.25;
};

// The share of its positions a long search of the tools spends near the goal.
inline constexpr std::uint64_t kPerimeterShare = 4;
// The share a long search of the tools keeps back for the quick searches: the beams find
// their best solutions on the undecided levels within a tenth of the checker's budget, and
// the shortest search is given the rest.
inline constexpr double kToolQuickShare = 0.1;

// A snapshot of a running search, for progress lines.
struct SearchProgress {
  std::uint64_t statesStored = 0;
  int lowerBound = 0;
  double seconds = 0;
};

enum class SolveStatus {
  kSolved,           // `moves` is a shortest solution
  kUnsolvable,       // the whole reachable space was searched and no move sequence wins
  kBudgetExhausted,  // undecided: `lowerBound` is proved, `moves` is the best found (may be empty)
};

struct SolveResult {
  SolveStatus status = SolveStatus::kUnsolvable;
  // No solution has fewer moves; the minimum itself when solved.
  int lowerBound = 0;
  // Empty when the word reads from the start: the first drag that stops a block reports it.
  std::vector<SolverMove> moves;
  bool outOfMemory = false;        // undecided because the byte budget ran out
  std::uint64_t statesStored = 0;  // distinct positions stored
  std::uint64_t statesExpanded = 0;
  std::size_t peakBytes = 0;  // the search's own tables at their largest
  double seconds = 0;
};

// Searches for the fewest moves after which the game reports `word` solved. `board` must
// be at most 16 x 16 with an intact wall ring and at most one pad of each kind, and `word`
// must be a non-empty list of letter codes; anything else throws std::invalid_argument.
// `onProgress` is called about once a second while the search runs.
SolveResult SolveBoard(const CodeGrid& board, const std::vector<std::string>& word,
                       const SearchBudget& budget = {},
                       const std::function<void(const SearchProgress&)>& onProgress = {});

// The largest board side the solver accepts.
inline constexpr int kLargestSolverBoard = 16;

}  // namespace glisse
