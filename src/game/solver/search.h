// A* over positions with the word bound, by partial expansion: expanding a position stores
// only the children whose estimate equals the current one, and the position waits for the
// next estimate among the rest, so positions beyond the final estimate are never stored.
// With a weight above 1 the bound counts that many times and every child is stored: the
// search then runs to the first solution it meets, quick but not always shortest.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/board/code_grid.h"
#include "game/solver/block_layout.h"
#include "game/solver/goal_perimeter.h"
#include "game/solver/slide_board.h"
#include "game/solver/solver.h"
#include "game/solver/state_store.h"
#include "game/solver/word_bound.h"

namespace glisse::solver {

using Clock = std::chrono::steady_clock;

struct SearchLimits {
  std::uint64_t maxStates = 0;  // 0: none
  std::size_t maxBytes = 0;     // 0: none
  std::optional<Clock::time_point> deadline;
  const std::atomic<bool>* cancel = nullptr;
  // The most positions to search back from the goal (0: none).
  std::uint64_t perimeterStates = 0;
};

class Search {
 public:
  Search(const CodeGrid& grid, const std::vector<std::string>& word, const SearchLimits& limits,
         const std::function<void(const SearchProgress&)>& onProgress, int weight);

  SolveResult Run();

 private:
  enum class Stop { kNone, kSolved, kBudget, kMemory };

  Stop Expand(std::uint32_t id, int f);
  void Consider(std::uint32_t id, int f, int g, int bound, int h, int group, int first, int last,
                int& nextF, Stop& stop);
  // A position met while expanding, packed, with its estimate.
  struct Child {
    std::uint64_t hash = 0;
    int f = 0;
    std::array<std::uint64_t, kLongestKey> packed{};
  };

  bool Wanted(int childF, int f, int g, int h, int& nextF) const;
  void Refine(int f, int g, int h, int& nextF);
  Stop Store(std::uint32_t parent, const Child& child, int g);
  bool Affordable(std::size_t more) const;
  void GrowPerimeterWhenDue();
  bool Enqueue(std::uint32_t id, int f);
  bool RootWinsWithoutMoving();
  std::size_t Bytes() const;
  std::vector<SolverMove> Path();
  SolveResult Finish(SolveStatus status, int lowerBound);
  void Report(int lowerBound);
  // The deadline has passed or the caller called the search off.
  bool OutOfTime() const;
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

  SlideBoard board_;
  BlockLayout layout_;
  WordBound bound_;
  StateStore store_;
  GoalPerimeter perimeter_;
  bool perimeterDue_;
  std::uint64_t expandedSinceGrowth_ = 0;
  std::uint64_t liftedSinceGrowth_ = 0;  // of those, positions whose estimate it raised
  SearchLimits limits_;
  const std::function<void(const SearchProgress&)>& onProgress_;
  int weight_;
  bool refine_ = false;  // bounds count the stoppers' or blockers' moves (WordBound::Refine)
  Clock::time_point started_;
  double lastReport_ = 0;

  // Per position, in chunks of 2 MB.
  ChunkedArray<std::uint32_t, 19> parent_;
  ChunkedArray<std::uint16_t, 20> g_;
  ChunkedArray<std::uint16_t, 20> queuedF_;  // the estimate of a position's live queue entry
  // Queued positions by estimate, in small chunks: a weighted search spreads over many.
  std::vector<ChunkedArray<std::uint32_t, 12>> buckets_;
  std::size_t cursor_ = 0;  // lowest bucket that may hold positions
  std::uint64_t expanded_ = 0;
  std::size_t peakBytes_ = 0;

  BlockedCells blocked_;  // walls and the blocks of the position at hand
  std::vector<CellId> key_;
  std::vector<CellId> child_;
  std::array<std::uint64_t, kLongestKey> packed_{};  // key_, packed
  std::vector<Child> children_;
  // Children to refine once all are made: each with its moved group, and its cells.
  struct ToRefine {
    Child child;
    int group = 0;
  };
  std::vector<ToRefine> toRefine_;
  std::vector<CellId> toRefineKeys_;

  int bestCost_ = kHopeless;
  std::uint32_t bestParent_ = kNoState;
  std::vector<CellId> bestKey_;
};

}  // namespace glisse::solver
