// The board as the solver plays it: the same slide and teleport rules as DecideSlideStep,
// on small integer cell numbers and a table of occupied cells, so that a move costs no
// string compare. Built once per search from a CodeGrid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/board_rules.h"
#include "game/board/code_grid.h"

namespace glisse::solver {

// A cell number: row * side + column, row 0 at the bottom. Boards are at most 16 x 16.
using CellId = std::uint8_t;
inline constexpr int kLargestSide = 16;

inline constexpr std::array<Direction, 4> kDirections{kLeft, kRight, kDown, kUp};

// Where a slide ends, and whether it ended by a teleport.
struct SlideEnd {
  CellId cell = 0;
  bool teleported = false;
};

class SlideBoard {
 public:
  // Takes the walls and pads of `grid`; its blocks are read by BlockCells.
  explicit SlideBoard(const CodeGrid& grid);

  int Side() const { return side_; }
  int CellCount() const { return side_ * side_; }
  bool IsWall(int cell) const { return wall_[static_cast<std::size_t>(cell)]; }
  // The other pad of the pair, or -1 when `cell` is no pad or its partner is missing.
  int Partner(int cell) const { return partner_[static_cast<std::size_t>(cell)]; }
  int Step(int direction) const { return step_[static_cast<std::size_t>(direction)]; }
  Cell CellOf(int cell) const { return {cell / side_, cell % side_}; }
  int IndexOf(Cell cell) const { return cell.row * side_ + cell.column; }

  // A table of the cells a slide cannot enter: the walls, to which a search adds the cells
  // holding blocks.
  std::vector<std::uint8_t> WallCells() const;

  // The slide of the block on `from` in kDirections[direction]. `blocked` marks the walls
  // and the cells holding blocks, `from` included. Walls stop a block, a block stops it,
  // and after at least one step a pad whose partner is free (or is `from`) sends it there.
  SlideEnd Slide(const std::vector<std::uint8_t>& blocked, int from, int direction) const {
    const int step = step_[static_cast<std::size_t>(direction)];
    int at = from;
    for (;;) {
      const int next = at + step;
      if (blocked[static_cast<std::size_t>(next)]) break;
      at = next;
      if (at != padA_ && at != padB_) continue;
      const int partner = at == padA_ ? padB_ : padA_;
      if (partner == from || !blocked[static_cast<std::size_t>(partner)])
        return {static_cast<CellId>(partner), true};
    }
    return {static_cast<CellId>(at), false};
  }

 private:
  int side_;
  std::array<int, 4> step_{};
  std::vector<bool> wall_;
  std::vector<int> partner_;
  // The two pads of a pair, or -1 when the board has no pair.
  int padA_ = -1;
  int padB_ = -1;
};

}  // namespace glisse::solver
