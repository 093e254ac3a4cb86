/*
 * Turns a board's text grid into per-cell tables of walls, coordinates and pad partners, so moves
 * need no string compares. The constructor rejects unfit boards before filling them; WallCells
 * then derives the mask to which a search adds its blocks.
 */
#include "game/solver/slide_board.h"

#include <stdexcept>

namespace glisse::solver {
namespace {

// Scans the whole grid even after a match, so a duplicate throws; -1 means no such pad.
int FindPad(const CodeGrid& grid, std::string_view pad) {
  int found = -1;
  for (int r = 0; r < grid.Size(); ++r) {
    for (int c = 0; c < grid.Size(); ++c) {
      if (grid.DefaultValue(r, c) != pad) continue;
      if (found >= 0) throw std::invalid_argument("the board holds two pads of one kind");
      found = r * grid.Size() + c;
    }
  }
  return found;
}

}  // namespace

SlideBoard::SlideBoard(const CodeGrid& grid)
    : side_(grid.Size()),
      wall_(static_cast<std::size_t>(side_ * side_)),
      partner_(static_cast<std::size_t>(side_ * side_), -1) {
  // Cell 255, the last of a 16 x 16 board, is the largest that fits CellId and the fixed row_ and
  // column_ arrays.
  if (side_ > kLargestSide)
    throw std::invalid_argument("the solver takes boards of at most 16 x 16");
  if (!grid.WallRingIntact()) throw std::invalid_argument("the board's wall ring is broken");
  for (std::size_t d = 0; d < kDirections.size(); ++d)
    step_[d] = kDirections[d].dx * side_ + kDirections[d].dy;
  for (int cell = 0; cell < CellCount(); ++cell) {
    const Cell at = CellOf(cell);
    row_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(at.row);
    column_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(at.column);
    wall_[static_cast<std::size_t>(cell)] = grid.DefaultValue(at.row, at.column) == kWall;
  }
  // A pad is a teleport only with its partner; a lone pad is plain floor.
  const int open = FindPad(grid, kPadOpen);
  const int close = FindPad(grid, kPadClose);
  if (open >= 0 && close >= 0) {
    partner_[static_cast<std::size_t>(open)] = close;
    partner_[static_cast<std::size_t>(close)] = open;
    // Both are set or neither, so Slide tests padA_ alone.
    padA_ = open;
    padB_ = close;
  }
}

BlockedCells SlideBoard::WallCells() const {
  BlockedCells blocked;
  for (int cell = 0; cell < CellCount(); ++cell) {
    if (IsWall(cell)) Block(blocked, cell);
  }
  return blocked;
}

}  // namespace glisse::solver
