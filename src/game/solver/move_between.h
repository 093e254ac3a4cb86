// The move between two positions of a solution, as the player makes it.
#pragma once

#include "game/solver/block_layout.h"
#include "game/solver/slide_board.h"
#include "game/solver/solver.h"

namespace glisse::solver {

// The slide that takes position `before` to `after` (keys of `layout`, one slide apart):
// the block that left its cell and the direction that brings it where it stands after.
// `blocked` holds the walls alone, and is left so.
SolverMove MoveBetween(const SlideBoard& board, const BlockLayout& layout, BlockedCells& blocked,
                       const CellId* before, const CellId* after);

}  // namespace glisse::solver
