/*
 * Finds the moved block by comparing the cells of each group, then tries the four directions to
 * see which slide explains the change.
 */
#include "game/solver/move_between.h"

#include <algorithm>

namespace glisse::solver {

SolverMove MoveBetween(const SlideBoard& board, const BlockLayout& layout, BlockedCells& blocked,
                       const CellId* before, const CellId* after) {
  int from = -1;
  int to = -1;
  for (const BlockGroup& group : layout.Groups()) {
    const CellId* b = before + group.first;
    const CellId* a = after + group.first;
    // Groups are compared as sets of cells, since a block's slot within its group may differ
    // between the two keys.
    if (std::equal(b, b + group.count, a)) continue;
    for (int i = 0; i < group.count; ++i) {
      if (std::find(a, a + group.count, b[i]) == a + group.count) from = b[i];
      if (std::find(b, b + group.count, a[i]) == b + group.count) to = a[i];
    }
  }
  for (int slot = 0; slot < layout.SlotCount(); ++slot)
    board.Block(blocked, before[slot]);
  SolverMove move{board.CellOf(from), kDirections[0]};
  for (int d = 0; d < 4; ++d) {
    // Slides must run among the blocks of `before`, which decide where they stop.
    if (board.Slide(blocked, from, d).cell == to) move.direction = kDirections[d];
  }
  for (int slot = 0; slot < layout.SlotCount(); ++slot)
    board.Unblock(blocked, before[slot]);
  return move;
}

}  // namespace glisse::solver
