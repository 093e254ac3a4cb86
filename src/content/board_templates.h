// The templates of the board: cells, blocks, pads, their effects, the level object, and
// the wall pieces, drawn with the pictures of the art library.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/render.h"

namespace glisse {

// A board cell: sprite (tinted by the checkerboard), 1 x 1 collider, Tile. Made switched
// off, so the outer ring of walls stays hidden until the wall shaping shows a cell.
engine::Prefab TilePrefab();
// A block: sprite, collider, Letter, and a text child shown when letters are not sprites.
engine::Prefab LetterPrefab();
// The art of a teleport pad.
engine::Prefab TeleportPrefab();
// Brief effects that remove themselves: where a slide stops, and where a block teleports.
engine::Prefab WallCollisionEffectPrefab();
engine::Prefab TeleportEffectPrefab();
// The board object of one level: an object with a Level, and the wall backing behind it.
engine::Prefab LevelPrefab();

// The wall pieces in the order the wall shaping expects: corridor (walls top and
// bottom), corner (top and left), end (top, left and bottom), closed.
std::vector<engine::Sprite> WallSideSprites(engine::Engine& engine);

}  // namespace glisse
