// The board as the solver plays it: the same slide and teleport rules as DecideSlideStep,
// on small integer cell numbers and bit masks of blocked cells, so that a move costs no
// string compare and no walk along its line. Built once per search from a CodeGrid.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/board/board_rules.h"
#include "game/board/code_grid.h"

namespace glisse::solver {

// A cell number: row * side + column, row 0 at the bottom. Boards are at most 16 x 16.
using CellId = std::uint8_t;
inline constexpr int kLargestSide = 16;

inline constexpr std::array<Direction, 4> kDirections{kLeft, kRight, kDown, kUp};

// The blocked cells of a board, as a bit mask per row (bit c: column c) and per column (bit
// r: row r), so that a slide finds its end with one bit scan.
struct BlockedCells {
  std::array<std::uint32_t, kLargestSide> rows{};
  std::array<std::uint32_t, kLargestSide> columns{};
};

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

  // The cells a slide cannot enter: the walls, to which a search adds the cells holding
  // blocks.
  BlockedCells WallCells() const;
  void Block(BlockedCells& blocked, int cell) const {
    blocked.rows[row_[static_cast<std::size_t>(cell)]] |=
        1u << column_[static_cast<std::size_t>(cell)];
    blocked.columns[column_[static_cast<std::size_t>(cell)]] |=
        1u << row_[static_cast<std::size_t>(cell)];
  }
  void Unblock(BlockedCells& blocked, int cell) const {
    blocked.rows[row_[static_cast<std::size_t>(cell)]] &=
        ~(1u << column_[static_cast<std::size_t>(cell)]);
    blocked.columns[column_[static_cast<std::size_t>(cell)]] &=
        ~(1u << row_[static_cast<std::size_t>(cell)]);
  }

  // The slide of the block on `from` in kDirections[direction]. `blocked` holds the walls
  // and the blocks, `from` included. Walls stop a block, a block stops it, and after at
  // least one step a pad whose partner is free (or is `from`) sends it there. The wall
  // ring guarantees a blocked cell ahead, so the end is the first one's neighbour.
  SlideEnd Slide(const BlockedCells& blocked, int from, int direction) const {
    const int row = row_[static_cast<std::size_t>(from)];
    const int column = column_[static_cast<std::size_t>(from)];
    const bool alongRow = direction < 2;
    const std::uint32_t line = alongRow ? blocked.rows[static_cast<std::size_t>(row)]
                                        : blocked.columns[static_cast<std::size_t>(column)];
    const int at = alongRow ? column : row;
    const bool forward = direction % 2 == 1;
    const int end = forward ? at + std::countr_zero(line >> (at + 1))
                            : 32 - std::countl_zero(line & ((1u << at) - 1));
    const int endCell = alongRow ? row * side_ + end : end * side_ + column;
    if (padA_ < 0) return {static_cast<CellId>(endCell), false};
    // The first pad on the way whose partner is free takes the block.
    int nearest = -1;
    int nearestSteps = kLargestSide;
    for (const int pad : {padA_, padB_}) {
      const int padRow = row_[static_cast<std::size_t>(pad)];
      const int padColumn = column_[static_cast<std::size_t>(pad)];
      if (alongRow ? padRow != row : padColumn != column) continue;
      const int steps =
          forward ? (alongRow ? padColumn : padRow) - at : at - (alongRow ? padColumn : padRow);
      const int partner = pad == padA_ ? padB_ : padA_;
      if (steps <= 0 || steps > std::abs(end - at) || steps >= nearestSteps) continue;
      if (partner != from && IsBlocked(blocked, partner)) continue;
      nearest = partner;
      nearestSteps = steps;
    }
    if (nearest >= 0) return {static_cast<CellId>(nearest), true};
    return {static_cast<CellId>(endCell), false};
  }
  bool IsBlocked(const BlockedCells& blocked, int cell) const {
    return (blocked.rows[row_[static_cast<std::size_t>(cell)]] >>
            column_[static_cast<std::size_t>(cell)]) &
           1;
  }

 private:
  int side_;
  std::array<int, 4> step_{};
  std::vector<bool> wall_;
  std::vector<int> partner_;
  std::array<std::uint8_t, kLargestSide * kLargestSide> row_{};  // per cell
  std::array<std::uint8_t, kLargestSide * kLargestSide> column_{};
  // The two pads of a pair, or -1 when the board has no pair.
  int padA_ = -1;
  int padB_ = -1;
};

}  // namespace glisse::solver
