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

// The pictures without text that the main menu shows, painted ahead before all the others.
const std::vector<std::string>& MenuPictures();
// The game's name as the main menu spells it in letter blocks, one letter each.
const std::vector<std::string>& TitleLetters();
// The pictures that print text that the main menu shows (its title's letter blocks, the
// no-ads icon), printed ahead by a worker thread from registration on.
const std::vector<std::string>& MenuPrintedPictures();

// Registers every picture, each made on its first load. `pixelScale` is the screen's pixels per
// reference pixel (1 for a 1080 x 1920 screen): a letter block is 128 x pixelScale pixels square.
// Board pieces, blocks and effects are one world unit wide; icons, buttons, panels and
// backgrounds take 100 x pixelScale pixels per world unit. Text comes from the platform.
// The pictures without text are painted ahead by a few worker threads: the main menu's
// from now, the others from the start of the frame after the next one shown; the menu's
// pictures that print text by one more, from now.
void RegisterArt(engine::Engine& engine, float pixelScale);

}  // namespace glisse::art
