#include "content/board_templates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/lifetime.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/letters/letter.h"

namespace glisse {
namespace {

constexpr int kArtPixels = 64;  // every board picture is one world unit of this many pixels

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
constexpr Rgba kClear{};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kWallColor{58, 46, 40, 255};

// Paints a square picture pixel by pixel; `paint` gets coordinates in 0..1 from the
// top-left corner, sampled at pixel centres.
engine::ImageData Paint(const std::string& name, const std::function<Rgba(float, float)>& paint) {
  engine::ImageData image{name, kArtPixels, kArtPixels, {}};
  image.rgba.reserve(kArtPixels * kArtPixels * 4);
  for (int py = 0; py < kArtPixels; ++py) {
    for (int px = 0; px < kArtPixels; ++px) {
      const Rgba c = paint((px + 0.5f) / kArtPixels, (py + 0.5f) / kArtPixels);
      image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return image;
}

// Distance from (u, v) to the edge of a square inset by `inset` with corners of `radius`;
// negative inside.
float RoundedSquareDistance(float u, float v, float inset, float radius) {
  const float half = 0.5f - inset - radius;
  const float dx = std::max(std::abs(u - 0.5f) - half, 0.0f);
  const float dy = std::max(std::abs(v - 0.5f) - half, 0.0f);
  return std::hypot(dx, dy) - radius;
}

engine::ImageData FloorArt() {
  return Paint("board floor", [](float u, float v) {
    return RoundedSquareDistance(u, v, 0.02f, 0.12f) < 0 ? kWhite : kClear;
  });
}

// A floor square with dark bars along the chosen edges.
engine::ImageData WallArt(const std::string& name, bool top, bool left, bool bottom, bool right) {
  constexpr float kBar = 0.16f;
  return Paint(name, [=](float u, float v) {
    const bool bar = (top && v < kBar) || (bottom && v > 1 - kBar) || (left && u < kBar) ||
                     (right && u > 1 - kBar);
    return bar ? kWallColor : kWhite;
  });
}

engine::ImageData CorridorArt() {
  return WallArt("wall corridor", true, false, true, false);
}
engine::ImageData CornerArt() {
  return WallArt("wall corner", true, true, false, false);
}
engine::ImageData EndArt() {
  return WallArt("wall end", true, true, true, false);
}
engine::ImageData ClosedArt() {
  return WallArt("wall closed", true, true, true, true);
}

engine::ImageData BlockArt() {
  return Paint("letter block", [](float u, float v) {
    const float d = RoundedSquareDistance(u, v, 0.03f, 0.18f);
    if (d >= 0) return kClear;
    return d > -0.06f ? Rgba{196, 150, 92, 255} : Rgba{250, 236, 204, 255};
  });
}

// A ring between the two radii, centred on the picture.
engine::ImageData RingArt(const std::string& name, float inner, float outer, Rgba color) {
  return Paint(name, [=](float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    return r >= inner && r <= outer ? color : kClear;
  });
}

engine::ImageData PadArt() {
  return RingArt("teleport pad", 0.26f, 0.42f, {120, 70, 220, 220});
}
engine::ImageData BumpArt() {
  return RingArt("wall bump", 0.30f, 0.46f, {255, 255, 255, 200});
}
engine::ImageData TeleportFlashArt() {
  return RingArt("teleport flash", 0.10f, 0.48f, {180, 140, 255, 200});
}

// The sprite registered under `path`, made by `draw` on first use when nothing is there.
engine::Sprite Art(engine::Engine& engine, const std::string& path, engine::ImageData (*draw)()) {
  engine::Resources& resources = engine.GetResources();
  if (!resources.HasSprite(path)) {
    resources.AddSprite(path, {std::make_shared<const engine::ImageData>(draw()), kArtPixels});
  }
  return resources.LoadSprite(path);
}

engine::Object& SpriteObject(engine::Engine& engine, engine::Object* parent,
                             const std::string& name, engine::Sprite sprite, int sortingOrder) {
  engine::Object& object = engine.CreateObject(name, parent);
  engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = sortingOrder;
  return object;
}

engine::Prefab EffectPrefab(const std::string& name, const std::string& path,
                            engine::ImageData (*draw)(), float seconds) {
  return [=](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& effect = SpriteObject(engine, parent, name, Art(engine, path, draw), 4);
    effect.AddComponent<Lifetime>().seconds = seconds;
    return effect;
  };
}

}  // namespace

engine::Prefab TilePrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& cell =
        SpriteObject(engine, parent, "Tile", Art(engine, "Board/floor", FloorArt), 0);
    cell.AddComponent<engine::BoxCollider2D>();
    cell.AddComponent<Tile>();
    cell.SetActive(false);
    return cell;
  };
}

engine::Prefab LetterPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& block =
        SpriteObject(engine, parent, "Letter", Art(engine, "Board/block", BlockArt), 2);
    block.AddComponent<engine::BoxCollider2D>();
    Letter& letter = block.AddComponent<Letter>();
    engine::Object& label = engine.CreateObject("Text", &block);
    engine::TextMesh& text = label.AddComponent<engine::TextMesh>();
    text.color = engine::Color::Rgba8(70, 48, 30);
    text.characterSize = 0.7f;
    text.sortingOrder = 3;
    letter.letterText = &text;
    letter.dragSound = engine.GetResources().LoadClip("Sounds/drag");
    letter.wallCollisionEffect = WallCollisionEffectPrefab();
    letter.teleportEffect = TeleportEffectPrefab();
    return block;
  };
}

engine::Prefab TeleportPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    return SpriteObject(engine, parent, "Teleport", Art(engine, "Board/teleport", PadArt), 1);
  };
}

engine::Prefab WallCollisionEffectPrefab() {
  return EffectPrefab("WallCollisionEffect", "Board/wall_bump", BumpArt, 0.3f);
}

engine::Prefab TeleportEffectPrefab() {
  return EffectPrefab("TeleportEffect", "Board/teleport_flash", TeleportFlashArt, 0.5f);
}

engine::Prefab LevelPrefab() {
  return [](engine::Engine& engine, engine::Object* parent) -> engine::Object& {
    engine::Object& board = engine.CreateObject("Level", parent);
    board.AddComponent<Level>();
    return board;
  };
}

std::vector<engine::Sprite> WallSideSprites(engine::Engine& engine) {
  return {Art(engine, "Board/wall_corridor", CorridorArt),
          Art(engine, "Board/wall_corner", CornerArt), Art(engine, "Board/wall_end", EndArt),
          Art(engine, "Board/wall_closed", ClosedArt)};
}

}  // namespace glisse
