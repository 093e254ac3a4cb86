// The slide rule played backwards: the cells a block may have come from to stand where it
// stands, for searching back from the solved positions. Played forwards from any of them,
// the block ends where it stands; no other cell sends it there.
#pragma once

#include "game/solver/slide_board.h"

namespace glisse::solver {

// Calls `origin(cell)` for every cell from which the block on `at`, sliding in
// kDirections[direction] with the other blocks where they stand, ends on `at`. `blocked`
// holds the walls and the blocks, `at` included; it is left as it was.
//
// A slide ends on `at` in two ways. It stops there: the cell beyond is a wall or a block,
// and no pad on the way (`at` included, the start excluded) had its partner free. Or it
// reaches `at`'s partner pad and teleports: it came along a line towards that pad without
// crossing `at`, whose own partner would have sent it back.
template <class Origin>
void ForEachSlideOrigin(const SlideBoard& board, BlockedCells& blocked, int at, int direction,
                        Origin&& origin) {
  board.Unblock(blocked, at);
  const int step = board.Step(direction);
  const auto open = [&](int cell) { return !board.IsBlocked(blocked, cell); };
  const auto teleports = [&](int cell) {
    const int partner = board.Partner(cell);
    return partner >= 0 && !board.IsBlocked(blocked, partner);
  };
  // The cells behind `last` on the line, up to the first one the block could not cross.
  const auto walkBack = [&](int last) {
    for (int from = last - step; open(from) && from != at; from -= step) {
      origin(from);
      if (teleports(from)) break;  // from further back, the block would teleport here
    }
  };
  if (!open(at + step) && !teleports(at)) walkBack(at);
  const int pad = board.Partner(at);
  if (pad >= 0 && open(pad)) walkBack(pad);
  board.Block(blocked, at);
}

}  // namespace glisse::solver
