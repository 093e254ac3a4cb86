// The board's pictures, each one world cell wide: the floor tile (kept light, as the board
// tints it with its checkerboard colours), the wall pieces and the teleport pad.
#pragma once

#include <string>

#include "engine/render.h"

namespace glisse::art {

// The edges of a cell along which a wall runs, as the piece is drawn before it is turned.
struct WallEdges {
  bool top = false, left = false, bottom = false, right = false;
};

// The pieces the board turns to face its walls (positive angles turn counter-clockwise):
// the corridor has walls along its top and bottom, the corner along its top and left, the
// end along its top, left and bottom (open to the right), the closed piece all round.
inline constexpr WallEdges kCorridorEdges{true, false, true, false};
inline constexpr WallEdges kCornerEdges{true, true, false, false};
inline constexpr WallEdges kEndEdges{true, true, true, false};
inline constexpr WallEdges kClosedEdges{true, true, true, true};

engine::ImageData FloorTile(int pixels, std::string name);
// A floor tile with soft dark walls along `edges`; a wall reaches right to the cell's sides,
// so it joins the wall of the next cell.
engine::ImageData WallPiece(int pixels, WallEdges edges, std::string name);
// A glowing ring on a transparent background, drawn over the floor.
engine::ImageData TeleportPad(int pixels, std::string name);

}  // namespace glisse::art
