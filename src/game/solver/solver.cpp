#include "game/solver/solver.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/solver/search.h"

namespace glisse {
namespace {

constexpr std::array<char, 4> kDirectionLetters{'L', 'R', 'D', 'U'};
constexpr int kGreedyWeight = 8;
// When the shortest search runs out without meeting a solution, a quick greedy search finds
// one to show beside the bound, within this share of the budget kept back for it.
constexpr double kGreedyShare = 0.25;

solver::SearchLimits Limits(const SearchBudget& budget, double share,
                            solver::Clock::time_point started) {
  solver::SearchLimits limits;
  limits.maxStates = static_cast<std::uint64_t>(static_cast<double>(budget.maxStates) * share);
  if (budget.maxStates != 0) limits.maxStates = std::max<std::uint64_t>(limits.maxStates, 1);
  limits.maxBytes = budget.maxBytes;
  limits.cancel = budget.cancel;
  if (budget.maxSeconds > 0) {
    limits.deadline = started + std::chrono::duration_cast<solver::Clock::duration>(
                                    std::chrono::duration<double>(budget.maxSeconds * share));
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
  SolveResult result =
      solver::Search(board, word, Limits(budget, 1 - kGreedyShare, started), onProgress, 1).Run();
  if (result.status != SolveStatus::kBudgetExhausted || !result.moves.empty()) return result;
  // The greedy search starts once the first has let go of its memory, and ends by the
  // same deadline.
  SearchBudget rest = budget;
  if (budget.maxStates != 0) rest.maxStates = budget.maxStates - result.statesStored;
  const SolveResult greedy =
      solver::Search(board, word, Limits(rest, 1, started), onProgress, kGreedyWeight).Run();
  result.moves = greedy.moves;
  result.statesStored += greedy.statesStored;
  result.statesExpanded += greedy.statesExpanded;
  result.peakBytes = std::max(result.peakBytes, greedy.peakBytes);
  result.seconds = std::chrono::duration<double>(solver::Clock::now() - started).count();
  return result;
}

}  // namespace glisse
