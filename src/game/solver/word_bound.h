// The lower bound of the search: one move moves one block, so the moves the word's letters
// still need, each on its own, add up to no more than the moves left. A letter's own need
// is its relaxed distance to its place: a relaxed move slides along a line of non-wall cells
// and may stop on any of them (some block could stand just beyond), or takes a pad on that
// line to its partner. Equal letters are matched to their places by the cheapest
// assignment. Blocks the word does not use that stand on the run's cells must each move
// out of the way at least once, which no letter's count includes: they add one each. The
// bound is the least total over every run where the word could read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/solver/block_layout.h"
#include "game/solver/slide_board.h"

namespace glisse::solver {

// The bound of a position from which the word can never be made.
inline constexpr int kHopeless = 10000;

class WordBound {
 public:
  WordBound(const SlideBoard& board, const BlockLayout& layout, int wordLength);

  // The bound of `key`; remembers its costs so that ChildBound can change one letter's.
  int Evaluate(const CellId* key);
  // The bound of a position that differs from the last evaluated one by a block of
  // `movedGroup`.
  int ChildBound(const CellId* childKey, int movedGroup, int parentBound) const;
  // Forgets the runs the last evaluated position cannot reach: a cell out of a block's reach
  // stays out of it whatever moves follow.
  void DropRunsOutOfReach();

  int Distance(int from, int to) const {
    const std::uint8_t d = distance_[static_cast<std::size_t>(from * cellCount_ + to)];
    return d == kUnreachable ? kHopeless : d;
  }
  std::size_t Bytes() const;

 private:
  static constexpr std::uint8_t kUnreachable = 255;

  void ComputeDistances(const SlideBoard& board);
  void FindRuns(const SlideBoard& board, int wordLength);
  int GroupCost(const CellId* blocks, int blockCount, const int* targets, int targetCount) const;
  int Assignment(const CellId* blocks, int blockCount, const int* targets, int targetCount,
                 unsigned used) const;
  const int* Targets(int run, const WordGroup& group) const {
    return &runs_[static_cast<std::size_t>(run * wordLength_ + group.first)];
  }

  void SortRuns();
  int StrangersOn(const CellId* key, int run) const;

  const BlockLayout& layout_;
  int cellCount_;
  int wordLength_;
  std::vector<std::uint8_t> distance_;  // relaxed moves from cell to cell
  std::vector<int> runs_;               // word-length runs of target cells, grouped by letter
  using RunCells = std::array<std::uint64_t, 4>;  // a bit per cell of the board
  std::vector<RunCells> runCells_;                // per run
  int runCount_ = 0;
  std::vector<int> strangerSlots_;  // the blocks the word does not use
  std::size_t columns_ = 0;         // costs per run: one per word group, then the strangers
  std::vector<int> costs_;          // per run and column, of the last evaluated position
  std::vector<int> totals_;         // per run
  std::vector<int> byTotal_;        // the runs in increasing order of their totals
  std::vector<int> starts_;
};

}  // namespace glisse::solver
