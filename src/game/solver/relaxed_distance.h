// A block's own fewest moves from cell to cell, other blocks left out: a relaxed move slides
// along a line of non-wall cells and may stop on any of them (some block could stand just
// beyond), or takes a pad on that line to its partner. Every real move is one relaxed move
// (other blocks only shorten or stop a slide, and a teleport needs a free partner), so these
// never exceed a block's real need.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/solver/slide_board.h"

namespace glisse::solver {

// A bit per cell of the board.
using CellSet = std::array<std::uint64_t, 4>;

inline bool Has(const CellSet& cells, int cell) {
  return (cells[static_cast<std::size_t>(cell / 64)] >> (cell % 64)) & 1;
}
inline void Add(CellSet& cells, int cell) {
  cells[static_cast<std::size_t>(cell / 64)] |= std::uint64_t{1} << (cell % 64);
}
inline void Unite(CellSet& cells, const CellSet& more) {
  for (std::size_t w = 0; w < cells.size(); ++w)
    cells[w] |= more[w];
}

// The distance of a cell out of reach.
inline constexpr int kOutOfReach = 10000;

class RelaxedDistance {
 public:
  explicit RelaxedDistance(const SlideBoard& board);

  int operator()(int from, int to) const {
    const std::uint8_t d = distance_[static_cast<std::size_t>(from * cellCount_ + to)];
    return d == kUnreachable ? kOutOfReach : d;
  }
  std::size_t Bytes() const { return distance_.capacity(); }

 private:
  static constexpr std::uint8_t kUnreachable = 255;

  int cellCount_;
  std::vector<std::uint8_t> distance_;
};

}  // namespace glisse::solver
