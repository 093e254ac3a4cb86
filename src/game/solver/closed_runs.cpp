/*
 * Searches back from each run on its own, with a fresh perimeter, until the search stops growing,
 * and flags the runs that `start` can never complete.
 */
#include "game/solver/closed_runs.h"

#include "game/solver/goal_perimeter.h"

namespace glisse::solver {

std::vector<bool> RunsNeverCompleted(const SlideBoard& board, const BlockLayout& layout,
                                     const WordBound& bound, const CellId* start,
                                     std::uint64_t mostPositions) {
  std::vector<bool> closed(static_cast<std::size_t>(bound.RunCount()));
  for (int run = 0; run < bound.RunCount(); ++run) {
    GoalPerimeter back(board, layout);
    back.Start(bound, mostPositions, run);
    while (back.Grow(0)) {
    }
    // Floor() is kHopeless only when the search died out; a spent budget proves nothing, so the
    // run stays open.
    closed[static_cast<std::size_t>(run)] =
        back.Floor() == kHopeless && back.MovesToGoal(start) < 0;
  }
  return closed;
}

}  // namespace glisse::solver
