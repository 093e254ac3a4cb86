// The lower bound of the search: one move moves one block, so the moves the word's letters
// still need, each on its own, add up to no more than the moves left. A letter's own need
// is its relaxed distance to its place: a relaxed move slides along a line of non-wall cells
// and may stop on any of them (some block could stand just beyond), or takes a pad on that
// line to its partner. Equal letters are matched to their places by the cheapest
// assignment. Blocks the word does not use that stand on the run's cells must each move
// out of the way at least once, which no letter's count includes: they add one each. The
// bound is the least total over every run where the word could read; Refine adds what the
// stoppers and the blockers cost (see StopperBound and BlockerBound), and takes the order in
// which the letters can arrive (see ArrivalBound).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/solver/arrival_bound.h"
#include "game/solver/block_layout.h"
#include "game/solver/blocker_bound.h"
#include "game/solver/relaxed_distance.h"
#include "game/solver/slide_board.h"
#include "game/solver/stopper_bound.h"

namespace glisse::solver {

// The bound of a position from which the word can never be made.
inline constexpr int kHopeless = kOutOfReach;

class WordBound {
 public:
  // `shareStops`: see StopperBound.
  WordBound(const SlideBoard& board, const BlockLayout& layout, int wordLength,
            bool shareStops = true);

  // The bound of `key`; remembers its costs so that ChildBound can change one letter's.
  int Evaluate(const CellId* key);
  // The bound of a position that differs from the last evaluated one by a block of
  // `movedGroup`.
  int ChildBound(const CellId* childKey, int movedGroup, int parentBound) const;
  // Forgets the runs the last evaluated position cannot reach: a cell out of a block's reach
  // stays out of it whatever moves follow.
  void DropRunsOutOfReach();
  // Forgets the runs marked in `dropped`, one flag per run, and evaluates the last position
  // again.
  void DropRuns(const std::vector<bool>& dropped);
  // A stronger bound of the last evaluated position `key`, at least Evaluate's and dearer:
  // each run's total with the moves its stoppers and blockers cost, and the order of arrival
  // counted up to `arrivalCeiling` (the dearest part, searched only as far as asked); exact
  // up to `ceiling`, ceiling + 1 above it.
  int Refine(const CellId* key, int ceiling, int arrivalCeiling = kHopeless - 1);
  // A cheaper refinement for a child as ChildBound takes it, between ChildBound's and
  // Refine's. Neither changes what ChildBound reads.
  int RefineChild(const CellId* childKey, int movedGroup, int ceiling);
  // Keeps the stoppers' moves where they raise the bound of the last evaluated position
  // `key`, the search's start, the blockers' (see BlockerBound) and the order of arrival
  // (see ArrivalBound) where they raise it further: elsewhere they cost more time than they
  // save. Returns the refined bound of `key`.
  int KeepRefinementsThatPay(const CellId* key);

  // The runs left, each as its cells in the order of the word groups: the letters of a
  // group stand on the group's cells in any order.
  int RunCount() const { return runCount_; }
  const int* RunTargets(int run) const {
    return &runs_[static_cast<std::size_t>(run * wordLength_)];
  }

  int Distance(int from, int to) const { return distance_(from, to); }
  std::size_t Bytes() const;

 private:
  void FindRuns(const SlideBoard& board, int wordLength);
  int GroupCost(const CellId* blocks, int blockCount, const int* targets, int targetCount) const;
  int Assignment(const CellId* blocks, int blockCount, const int* targets, int targetCount,
                 unsigned used) const;
  const int* Targets(int run, const WordGroup& group) const {
    return &runs_[static_cast<std::size_t>(run * wordLength_ + group.first)];
  }

  void BuildTables();
  void RowedCosts(int wordGroup, const CellId* blocks, int* out) const;
  // The row of a word group's block on `cell`: its cost to the group's place `target` on
  // each run.
  const std::int16_t* CostRow(int wordGroup, int target, int cell) const {
    const auto runs = static_cast<std::size_t>(runCount_);
    return &cellCosts_[static_cast<std::size_t>(wordGroup)]
                      [(static_cast<std::size_t>(target) * static_cast<std::size_t>(cellCount_) +
                        static_cast<std::size_t>(cell)) *
                       runs];
  }
  const std::int16_t* OnRunRow(int cell) const {
    return &onRun_[static_cast<std::size_t>(cell) * static_cast<std::size_t>(runCount_)];
  }
  std::pair<int, int> MovedCells(const CellId* childKey, const BlockGroup& group) const;
  int RefineRuns(const CellId* key, int ceiling, int mostExtra, int arrivalCeiling);

  const BlockLayout& layout_;
  int cellCount_;
  int wordLength_;
  RelaxedDistance distance_;
  std::vector<int> runs_;          // word-length runs of target cells, grouped by letter
  std::vector<CellSet> runCells_;  // per run
  int runCount_ = 0;
  std::vector<int> strangerSlots_;  // the blocks the word does not use
  std::size_t columns_ = 0;         // costs per run: one per word group, then the strangers
  // Per word group of at most three blocks (rowed), its places' rows, one per cell and place;
  // empty for the other groups.
  std::vector<std::uint8_t> rowed_;
  using Way = std::array<int, 3>;  // the block sent to each place
  std::vector<std::vector<Way>> ways_;
  std::vector<std::vector<std::int16_t>> cellCosts_;
  std::vector<std::int16_t> onRun_;  // a row per cell: 1 on the runs it lies on
  // Of the last evaluated position: its cells, its costs column by column (a column holds
  // one cost per run), and its total per run.
  std::vector<CellId> lastKey_;
  std::vector<int> costs_;
  std::vector<int> totals_;
  mutable std::vector<int> scratch_;  // a child's costs of the moved group, per run
  StopperBound stoppers_;
  BlockerBound blockers_;
  ArrivalBound arrivals_;
  bool countStoppers_ = true;
  bool countBlockers_ = true;
  bool countArrivals_ = true;
  std::vector<std::pair<int, int>> refineOrder_;  // total and run
};

}  // namespace glisse::solver
