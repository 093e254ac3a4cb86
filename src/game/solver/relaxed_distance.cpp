/*
 * Fills the table with one breadth-first search per open cell, each writing the row of its source;
 * walls keep rows of kUnreachable.
 */
#include "game/solver/relaxed_distance.h"

namespace glisse::solver {

RelaxedDistance::RelaxedDistance(const SlideBoard& board)
    : cellCount_(board.CellCount()),
      distance_(static_cast<std::size_t>(cellCount_ * cellCount_), kUnreachable) {
  std::vector<int> queue;
  for (int source = 0; source < cellCount_; ++source) {
    if (board.IsWall(source)) continue;
    std::uint8_t* row = &distance_[static_cast<std::size_t>(source * cellCount_)];
    row[source] = 0;
    queue.assign(1, source);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int from = queue[head];
      const auto next = static_cast<std::uint8_t>(row[from] + 1);
      const auto reach = [&](int cell) {
        // The first visit is the shortest, so later ones are dropped.
        if (row[cell] != kUnreachable) return;
        row[cell] = next;
        queue.push_back(cell);
      };
      for (int d = 0; d < 4; ++d) {
        // Only a wall ends the walk, so each line must run into one.
        for (int at = from + board.Step(d); !board.IsWall(at); at += board.Step(d)) {
          reach(at);
          // A pad yields both its own cell and its partner, and the line goes on beyond it.
          if (board.Partner(at) >= 0) reach(board.Partner(at));
        }
      }
    }
  }
}

}  // namespace glisse::solver
