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
// the corner has walls along its top and left, the end along its top, left and bottom
// (open to the right), the closed piece all round.
inline constexpr WallEdges kCornerEdges{true, true, false, false};
inline constexpr WallEdges kEndEdges{true, true, true, false};
inline constexpr WallEdges kClosedEdges{true, true, true, true};

engine::ImageData FloorTile(int pixels, std::string name);
// A floor tile with soft dark walls along `edges`; a wall reaches right to the cell's sides,
// so it joins the wall of the next cell.
engine::ImageData WallPiece(int pixels, WallEdges edges, std::string name);
// The wall colour with rounded corners, to lie behind a whole board so that the hidden
// wall cells read as wall and meet the walls drawn on the floor pieces.
engine::ImageData BoardBacking(int pixels, std::string name);
// The piece between two opposite walls. The board shows it unturned whether the walls are
// above and below or left and right, so it is the same on all four sides: a floor with a
// soft shade along every edge, the walls themselves being the backing beside it.
engine::ImageData CorridorPiece(int pixels, std::string name);
// A glowing ring on a transparent background, drawn over the floor.
engine::ImageData TeleportPad(int pixels, std::string name);
// The keyboard's focus round a cell: a white rounded square outline (the board tints it).
engine::ImageData FocusRing(int pixels, std::string name);

}  // namespace glisse::art
