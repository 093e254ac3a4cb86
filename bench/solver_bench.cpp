// Solves every catalogue level and prints, per level and in total, the outcome, the time,
// the states searched and the peak memory of the search.
//   solver_bench [--max-seconds S] [--max-states N] [--level N]
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/level_check.h"
#include "game/levels/catalogue.h"
#include "game/solver/solver.h"

namespace {

using glisse::SolveStatus;

constexpr int kCatalogueSize = glisse::kLevelsPerStage * glisse::kStageCount;

// The kernel keeps this as a high-water mark for the whole process, so it covers all levels solved
// so far and never falls between them.
double ProcessPeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

const char* Outcome(const glisse::SolveResult& result) {
  switch (result.status) {
    case SolveStatus::kSolved:
      return "solved";
    case SolveStatus::kUnsolvable:
      return "unsolvable";
    case SolveStatus::kBudgetExhausted:
      return "UNDECIDED";
  }
  // The switch has no default, so a compiler can warn when a new status lacks a case; this return
  // only keeps a value outside the enum from running off the end.
  return "";
}

// The whole text must be consumed: "20" reads, while "20s" stops at the "s" and is refused.
bool ReadNumber(std::string_view text, double& value) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  glisse::SearchBudget budget{40'000'000, 20};
  // 0 stands for every level, since levels count from 1.
  int only = 0;
  // Options come as name and value pairs, hence the step of two; the value is read before the name
  // is looked at.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    double value = 0;
    if (!ReadNumber(argv[i + 1], value) || value < 0) {
      std::fprintf(stderr, "solver_bench: %s takes a number\n", argv[i]);
      return 2;
    }
    if (option == "--max-seconds") {
      budget.maxSeconds = value;
    } else if (option == "--max-states") {
      // Values are read as doubles, so "1e6" gives 1000000 states; a fraction is cut off.
      budget.maxStates = static_cast<std::uint64_t>(value);
    } else if (option == "--level") {
      only = static_cast<int>(value);
    } else {
      std::fprintf(stderr, "solver_bench: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  // Derived only after the options are read, so that --max-states changes this share too.
  budget.perimeterStates = budget.maxStates / glisse::kPerimeterShare;
  budget.quickShare = glisse::kToolQuickShare;
  std::printf("%-6s %-10s %-11s %6s %6s %12s %12s %9s %10s\n", "level", "word", "outcome", "moves",
              "bound", "states", "expanded", "seconds", "peak MB");
  double seconds = 0;
  std::uint64_t states = 0;
  std::size_t peak = 0;
  int undecided = 0;
  for (int level = 1; level <= kCatalogueSize; ++level) {
    if (only != 0 && level != only) continue;
    const auto& entry = glisse::CatalogueLevel(level);
    const glisse::BoardCheck check = glisse::CheckBoard(
        glisse::SplitBoardRows(entry.board), entry.word, glisse::ExtraCharacters::kNoted);
    // Must come before the solve, which dereferences check.grid. A malformed level gets its own
    // row and adds nothing to the totals.
    if (!check.Playable()) {
      std::printf("%-6d %-10s malformed: %s\n", level, std::string(entry.word).c_str(),
                  check.errors.front().c_str());
      continue;
    }
    const glisse::SolveResult result = glisse::SolveBoard(*check.grid, check.word, budget);
    seconds += result.seconds;
    states += result.statesStored;
    // Time and states add up over the levels, but memory keeps the largest single search.
    peak = std::max(peak, result.peakBytes);
    // An unsolvable board is a definite answer, so only a search that ran out of budget counts
    // here.
    undecided += result.status == SolveStatus::kBudgetExhausted ? 1 : 0;
    std::printf("%-6d %-10s %-11s %6zu %6d %12llu %12llu %9.2f %10.1f\n", level,
                std::string(entry.word).c_str(), Outcome(result), result.moves.size(),
                result.lowerBound, static_cast<unsigned long long>(result.statesStored),
                static_cast<unsigned long long>(result.statesExpanded), result.seconds,
                static_cast<double>(result.peakBytes) / 1e6);
    // A level can take seconds, so each row is pushed out at once, even into a pipe.
    std::fflush(stdout);
  }
  std::printf(
      "total: %.2f s, %llu states, %d undecided; largest search %.1f MB, process peak %.1f MB\n",
      seconds, static_cast<unsigned long long>(states), undecided, static_cast<double>(peak) / 1e6,
      ProcessPeakMegabytes());
  // Undecided or malformed levels still exit with 0; only bad options return 2.
  return 0;
}
