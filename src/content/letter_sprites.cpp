/*
 * Draws square letter blocks in memory and registers them as sprites under the letter folder path.
 * The letters come from splitting the catalogue's words into a set, so a letter shared by several
 * words is handled once. Each picture starts as a blank block, onto which the glyph rasterized by
 * the platform is blended. A path that already has a sprite is left alone.
 */
#include "content/letter_sprites.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/resources.h"
#include "game/board/board_rules.h"
#include "game/flow/game_manager.h"
#include "game/levels/catalogue.h"

namespace glisse {

namespace {

constexpr int kSide = 128;
constexpr int kBorder = 8;
constexpr int kGlyphPixels = 84;
// Warm wooden block with a darker rim; the letter is printed in dark ink.
constexpr std::uint8_t kFace[3] = {250, 226, 170};
constexpr std::uint8_t kRim[3] = {196, 140, 72};
constexpr std::uint8_t kInk[3] = {60, 36, 20};

std::shared_ptr<engine::ImageData> BlankBlock(const std::string& name) {
  auto image = std::make_shared<engine::ImageData>();
  image->name = name;
  image->width = image->height = kSide;
  image->rgba.resize(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // The distance to the nearest edge decides: columns 0 to 7 and 120 to 127 are rim, and so
      // are the same rows.
      const bool rim = std::min({x, y, kSide - 1 - x, kSide - 1 - y}) < kBorder;
      const std::uint8_t* c = rim ? kRim : kFace;
      std::uint8_t* p = &image->rgba[static_cast<std::size_t>(y * kSide + x) * 4];
      p[0] = c[0];
      p[1] = c[1];
      p[2] = c[2];
      p[3] = 255;
    }
  }
  return image;
}

// Blends the glyph's coverage (its alpha) in ink onto the block, centred.
void PrintGlyph(engine::ImageData& block, const engine::ImageData& glyph) {
  // Negative when the glyph is wider than the block; the bounds check in the loop then crops what
  // sticks out.
  const int left = (kSide - glyph.width) / 2;
  const int top = (kSide - glyph.height) / 2;
  for (int gy = 0; gy < glyph.height; ++gy) {
    for (int gx = 0; gx < glyph.width; ++gx) {
      const int x = left + gx, y = top + gy;
      if (x < 0 || y < 0 || x >= kSide || y >= kSide) continue;
      const float a = glyph.rgba[static_cast<std::size_t>(gy * glyph.width + gx) * 4 + 3] / 255.0f;
      std::uint8_t* p = &block.rgba[static_cast<std::size_t>(y * kSide + x) * 4];
      for (int k = 0; k < 3; ++k) {
        // At about half coverage the face's red of 250 becomes roughly 155, midway to the ink's
        // 60. Alpha is left at 255.
        p[k] = static_cast<std::uint8_t>(p[k] * (1 - a) + kInk[k] * a);
      }
    }
  }
}

std::set<std::string> CatalogueLetters() {
  std::set<std::string> letters;
  for (int s = 0; s < kStageCount; ++s) {
    for (const CatalogueEntry& entry : CatalogueStage(s)) {
      // A word that cannot be split adds no letters.
      for (std::string& letter : SplitCharacters(entry.word).value_or(std::vector<std::string>{})) {
        letters.insert(std::move(letter));
      }
    }
  }
  return letters;
}

void Register(engine::Engine& engine, const std::string& path,
              std::shared_ptr<engine::ImageData> image) {
  engine.GetResources().AddSprite(path, {std::move(image), kSide});
}

}  // namespace

void RegisterLetterSprites(engine::Engine& engine) {
  engine::Resources& resources = engine.GetResources();
  const std::string blankPath = GameManager::letterFolderPath + "empty";
  if (!resources.HasSprite(blankPath)) Register(engine, blankPath, BlankBlock(blankPath));
  for (const std::string& letter : CatalogueLetters()) {
    const std::string path = GameManager::letterFolderPath + letter + "_128x128";
    if (resources.HasSprite(path)) continue;
    auto block = BlankBlock(path);
    // Without a glyph the plain block is still registered, so the path has a sprite either way.
    if (auto glyph = engine.GetPlatform().RasterizeText(letter, kGlyphPixels, true)) {
      PrintGlyph(*block, *glyph);
    }
    Register(engine, path, std::move(block));
  }
}

}  // namespace glisse
