#include "content/board_templates.h"

#include <string>

#include "content/board_backing.h"
#include "content/effect_sound.h"
#include "content/game_assets.h"
#include "content/lifetime.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/aids/move_history.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"

namespace glisse {
namespace {

// Boards are built round the world origin. Odd boards centre on this height, even ones
// half a cell lower, so every board sits close to the middle of the view.
constexpr float kBoardOffsetY = 0.2f;

// Drawing order on the board, back to front (the backing lies behind the cells).
constexpr int kCellOrder = 0;
constexpr int kPadOrder = 1;
constexpr int kBlockOrder = 2;
constexpr int kEffectOrder = 4;

engine::Object& SpriteObject(engine::Engine& engine, engine::Object* parent,
                             const std::string& name, const std::string& art, int sortingOrder) {
  engine::Object& object = engine.CreateObject(name, parent);
  engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = ArtSprite(engine, art);
  renderer.sortingOrder = sortingOrder;
  return object;
}

// A picture that plays its sound as it appears and removes itself after `seconds`.
engine::Prefab EffectPrefab(const std::string& name, const std::string& art,
                            const std::string& sound, float seconds) {
  return [=](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& effect = SpriteObject(engine, parent, name, art, kEffectOrder);
    effect.AddComponent<Lifetime>().seconds = seconds;
    effect.AddComponent<EffectSound>().clip = engine.GetResources().ClipToMake(sound);
    return effect;
  };
}

}  // namespace

engine::Prefab TilePrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& cell = SpriteObject(engine, parent, "Tile", "Board/tile", kCellOrder);
    cell.AddComponent<engine::BoxCollider2D>();
    cell.AddComponent<Tile>();
    cell.SetActive(false);
    return cell;
  };
}

engine::Prefab LetterPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& block = SpriteObject(engine, parent, "Letter",
                                         GameManager::letterFolderPath + "empty", kBlockOrder);
    // The board draws a block at 100/130 of its cell; its collider spans the whole cell, so
    // a fingertip that lands on the cell beside the letter still takes the block.
    block.AddComponent<engine::BoxCollider2D>().size = engine::Vec2{1, 1} * (130.0f / 100);
    Letter& letter = block.AddComponent<Letter>();
    engine::Object& label = engine.CreateObject("Text", &block);
    engine::TextMesh& text = label.AddComponent<engine::TextMesh>();
    text.color = engine::Color::Rgba8(70, 48, 30);
    text.characterSize = 0.7f;
    text.sortingOrder = kBlockOrder + 1;
    letter.letterText = &text;
    letter.dragSound = engine.GetResources().ClipToMake("Sounds/drag");
    letter.bumpSound = engine.GetResources().ClipToMake("Sounds/bump");
    letter.wallCollisionEffect = WallCollisionEffectPrefab();
    letter.teleportEffect = TeleportEffectPrefab();
    return block;
  };
}

engine::Prefab TeleportPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    return SpriteObject(engine, parent, "Teleport", "Board/teleport", kPadOrder);
  };
}

engine::Prefab WallCollisionEffectPrefab() {
  return EffectPrefab("WallCollisionEffect", "Effects/puff", "Sounds/stop", 0.3f);
}

engine::Prefab TeleportEffectPrefab() {
  return EffectPrefab("TeleportEffect", "Effects/teleport_swirl", "Sounds/teleport", 0.5f);
}

engine::Prefab LevelPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& board = engine.CreateObject("Level", parent);
    board.AddComponent<Level>().offsetY = kBoardOffsetY;
    board.AddComponent<BoardBacking>();
    board.AddComponent<MoveHistory>();
    return board;
  };
}

std::vector<engine::Sprite> WallSideSprites(engine::Engine& engine) {
  return {ArtSprite(engine, "Board/wall_corridor"), ArtSprite(engine, "Board/wall_corner"),
          ArtSprite(engine, "Board/wall_end"), ArtSprite(engine, "Board/wall_closed")};
}

}  // namespace glisse
