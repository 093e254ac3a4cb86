// Every picture of the game, registered under a stable resource path and painted on first use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace glisse::art {

// Resource paths of the letter blocks: "Letters/Letter_Blocks_01_Set_2_" + letter +
// "_128x128" for a letter ("A", "É"), the same prefix + "empty" for the blank block.
std::string LetterBlockPath(const std::string& letter);
std::string BlankBlockPath();
// The letters that get a block: A to Z, É, È, and every letter of the catalogue's words and
// boards, in a fixed order.
std::vector<std::string> BlockLetters();

// The game's icon, the letter block "G" drawn `pixels` square, with the platform's text.
engine::ImageData PaintGameIcon(const engine::Platform& platform, int pixels);

struct ArtListing {
  std::string path;
  std::string meaning;
};
// Every registered picture with what it shows, letters included.
std::vector<ArtListing> ArtListings();
std::vector<std::string> AllArtPaths();

// The pictures that print no text (all but the letter blocks and the no-ads icon) being
// painted for one pixel scale by a few worker threads, from the moment this is made. It
// needs no engine, so it can start before the window opens.
class PaintedAhead;
std::shared_ptr<PaintedAhead> PaintAhead(float pixelScale);

// Registers every picture, each made on its first load. `pixelScale` is the screen's pixels per
// reference pixel (1 for a 1080 x 1920 screen): a letter block is 128 x pixelScale pixels square.
// Board pieces, blocks and effects are one world unit wide; icons, buttons, panels and
// backgrounds take 100 x pixelScale pixels per world unit. Text comes from the platform.
// The pictures without text come from `ahead` when it paints at this scale; otherwise their
// painting starts now.
void RegisterArt(engine::Engine& engine, float pixelScale,
                 std::shared_ptr<PaintedAhead> ahead = nullptr);

}  // namespace glisse::art
