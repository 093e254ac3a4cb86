// Blocks the word does not use (blank blocks, letters it lacks) stand in the letters' way,
// and the additive bound lets a letter slide through them. A block that never moves is a
// wall for the whole game, so in a solution let M be those of them that move at least once:
// every letter's moves make a relaxed path that crosses only cells where blocks of M stood
// (a slide never passes or stops on a standing block, nor lands by a pad on one), and M
// holds every one standing on the run's cells. Charge one letter, the payer, a move for each
// such cell off the run its path crosses: the charges are at most the moves of M's blocks
// that the run's own count leaves out. So the run needs the blocks on its cells, the other
// letters' relaxed distances and the payer's charged distance, matched to places by the
// cheapest assignment; the best payer is taken.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/solver/block_layout.h"
#include "game/solver/relaxed_distance.h"
#include "game/solver/slide_board.h"

namespace glisse::solver {

class BlockerBound {
 public:
  // `layout` and `distance` must outlive this.
  BlockerBound(const SlideBoard& board, const BlockLayout& layout, const RelaxedDistance& distance);

  // Whether the board has blocks the word does not use: without them this adds nothing.
  bool HasBlockers() const { return !blockerSlots_.empty(); }
  // The moves the run of `targets` (grouped as the word groups are) with cells `runCells`
  // needs in the position `key`; exact up to `ceiling`, at most ceiling + 1 above it.
  int RunTotal(const CellId* key, const int* targets, const CellSet& runCells, int ceiling);
  std::size_t Bytes() const;

 private:
  // The payer's charged distances from `from` to `targets`, those above `cap` as cap + 1.
  void Charge(int from, const int* targets, int targetCount, int cap);
  int GroupCost(const CellId* blocks, int count, const int* targets, int targetCount,
                int payer) const;
  int Cost(int block, int from, int to) const;
  // A cell a slide from `at` in kDirections[d] passes, and the partner of its pad (-1: none).
  struct LineCell {
    std::uint8_t cell;
    int partner;
  };
  std::span<const LineCell> Line(int at, int d) const {
    const auto first = lineStarts_[static_cast<std::size_t>(at * 4 + d)];
    const auto last = lineStarts_[static_cast<std::size_t>(at * 4 + d + 1)];
    return {lineCells_.data() + first, last - first};
  }
  const CellSet& Near(int from, int to) const {
    return near_[static_cast<std::size_t>(from * cellCount_ + to)];
  }

  const BlockLayout& layout_;
  const RelaxedDistance& distance_;
  int cellCount_;
  std::vector<int> blockerSlots_;
  std::vector<std::uint8_t> blocker_;    // per cell: 1 where a blocker off the run stands
  std::vector<std::uint8_t> charged_;    // the payer's charged distance per cell
  std::vector<std::uint8_t> estimate_;   // the relaxed distance to the payer's nearest place
  std::vector<std::size_t> lineStarts_;  // per cell and direction, into lineCells_
  std::vector<LineCell> lineCells_;
  std::vector<std::vector<std::uint8_t>> buckets_;  // cells by charged distance
  std::vector<int> plainCosts_;                     // per word group
  struct Payer {
    int most;  // the most it can be charged
    int wordGroup;
    int block;  // within its group
  };
  std::vector<Payer> payers_;
  // Per start and end: the cells a path of the fewest relaxed moves between them may cross,
  // and the pads (a block crossing none of a blocker's cells pays nothing).
  std::vector<CellSet> near_;
};

}  // namespace glisse::solver
