#include "game/solver/solver.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/solver/beam_search.h"
#include "game/solver/search.h"

namespace glisse {
namespace {

constexpr std::array<char, 4> kDirectionLetters{'L', 'R', 'D', 'U'};
constexpr std::array<int, 2> kGreedyWeights{3, 8};

// The limits of a search that may store `budget.maxStates` positions and must end when
// `until` of the `seconds` from `started` have passed.
solver::SearchLimits Limits(const SearchBudget& budget, double until,
                            solver::Clock::time_point started, double seconds) {
  solver::SearchLimits limits;
  limits.maxStates = budget.maxStates;
  limits.maxBytes = budget.maxBytes;
  limits.cancel = budget.cancel;
  limits.perimeterStates = budget.perimeterStates;
  if (seconds > 0) {
    limits.deadline = started + std::chrono::duration_cast<solver::Clock::duration>(
                                    std::chrono::duration<double>(seconds * until));
  }
  return limits;
}

}  // namespace

std::string MoveText(const SolverMove& move) {
  const auto d = std::find(solver::kDirections.begin(), solver::kDirections.end(), move.direction);
  return std::to_string(move.from.row) + "," + std::to_string(move.from.column) +
         kDirectionLetters[static_cast<std::size_t>(d - solver::kDirections.begin())];
}

SolveResult SolveBoard(const CodeGrid& board, const std::vector<std::string>& word,
                       const SearchBudget& budget,
                       const std::function<void(const SearchProgress&)>& onProgress) {
  const bool lettersOnly = std::all_of(word.begin(), word.end(), [](const std::string& letter) {
    return IsLetter(letter) &&
           SplitCharacters(letter).value_or(std::vector<std::string>{}).size() == 1;
  });
  if (word.empty() || !lettersOnly) throw std::invalid_argument("the word must be letters");
  const solver::Clock::time_point started = solver::Clock::now();
  const double quickShare = std::clamp(budget.quickShare, 0.0, 1.0);
  SearchBudget shortest = budget;
  if (budget.maxStates != 0) {
    shortest.maxStates = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(static_cast<double>(budget.maxStates) * (1 - quickShare)));
  }
  SolveResult result =
      solver::Search(board, word, Limits(shortest, 1 - quickShare, started, budget.maxSeconds),
                     onProgress, 1)
          .Run();
  if (result.status != SolveStatus::kBudgetExhausted) return result;
  // The searches for a short solution start once the first has let go of its memory, and
  // end by the same deadline: beams first, and when they find none, a patient weighted A*
  // and then a hastier one with what is left.
  const auto positionsLeft = [&] {
    return budget.maxStates - std::min(budget.maxStates, result.statesStored);
  };
  SearchBudget rest = budget;
  rest.perimeterStates = 0;
  if (budget.maxStates != 0) rest.maxStates = positionsLeft();
  if (budget.maxStates == 0 || rest.maxStates != 0) {
    solver::BeamResult beams =
        solver::ShortenByBeams(board, word, std::move(result.moves), result.lowerBound,
                               Limits(rest, 1, started, budget.maxSeconds));
    result.moves = std::move(beams.moves);
    result.statesStored += beams.positions;
    result.peakBytes = std::max(result.peakBytes, beams.peakBytes);
    // A solution as short as the proved bound is a shortest one.
    if (!result.moves.empty() && static_cast<int>(result.moves.size()) == result.lowerBound)
      result.status = SolveStatus::kSolved;
  }
  for (std::size_t i = 0; i < kGreedyWeights.size() && result.moves.empty(); ++i) {
    const bool last = i + 1 == kGreedyWeights.size();
    if (budget.maxStates != 0) {
      rest.maxStates = positionsLeft() / (last ? 1 : 2);
      if (rest.maxStates == 0) break;
    }
    const double until = last ? 1 : 1 - quickShare / 4;
    const SolveResult greedy =
        solver::Search(board, word, Limits(rest, until, started, budget.maxSeconds), onProgress,
                       kGreedyWeights[i])
            .Run();
    result.moves = greedy.moves;
    result.statesStored += greedy.statesStored;
    result.statesExpanded += greedy.statesExpanded;
    result.peakBytes = std::max(result.peakBytes, greedy.peakBytes);
  }
  result.seconds = std::chrono::duration<double>(solver::Clock::now() - started).count();
  return result;
}

}  // namespace glisse
