#include "content/board_backing.h"

#include "content/game_assets.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/board/level.h"
#include "game/board/tile.h"

namespace glisse {

namespace {

constexpr int kBehindCells = -1;

}  // namespace

void BoardBacking::Update() {
  if (placed_) return;
  const Level* level = GetComponent<Level>();
  if (!level || level->rowCount < 3 || level->tileMap.empty()) return;
  const int last = level->rowCount - 2;
  const Tile* low = level->tileMap[1][1].Get();
  const Tile* high = level->tileMap[last][last].Get();
  if (!low || !high) return;
  placed_ = true;
  const engine::Vec3 a = low->GetObject().localPosition();
  const engine::Vec3 b = high->GetObject().localPosition();
  // The inner cells span from the first one's far edge to the last one's; a hair more
  // hides the seams at the border.
  const float side = (b.x - a.x) + level->size * 1.04f;
  engine::Object& backing = GetEngine().CreateObject("Backing", &GetObject());
  auto& sprite = backing.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = ArtSprite(GetEngine(), "Board/backing");
  sprite.sortingOrder = kBehindCells;
  backing.SetLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
  backing.SetLocalScale(engine::Vec3::One(side));
}

}  // namespace glisse
