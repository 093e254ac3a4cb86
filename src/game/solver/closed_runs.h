// The runs on which a search can never complete the word. Searched back from a run's solved
// positions, a search that dies out has found every position from which the run can be
// completed: a position it does not hold, and every position reached from there, never
// completes that run. On an open room most runs are of that kind: their solved positions
// have no position before them, since every block stands on the run and a block arriving
// across it stops there only in front of a wall.
#pragma once

#include <cstdint>
#include <vector>

#include "game/solver/block_layout.h"
#include "game/solver/slide_board.h"
#include "game/solver/word_bound.h"

namespace glisse::solver {

// The positions a run's search back may hold before the run counts as open.
inline constexpr std::uint64_t kClosedRunPositions = 256;

// One flag per run of `bound`: true when the search back from the run's solved positions
// dies out within `mostPositions` positions without holding `start`.
std::vector<bool> RunsNeverCompleted(const SlideBoard& board, const BlockLayout& layout,
                                     const WordBound& bound, const CellId* start,
                                     std::uint64_t mostPositions = kClosedRunPositions);

}  // namespace glisse::solver
