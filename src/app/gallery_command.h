// `glisse screenshots`: plays through every screen of the game offscreen and saves a
// picture of each at the phone shapes the game is made for.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/gallery_tour.h"

namespace glisse {

struct GalleryOptions {
  std::filesystem::path outDir;
  std::filesystem::path dataDir;   // empty: a temporary folder, removed afterwards
  std::vector<GalleryView> views;  // in the gallery's order, each once
  int timedFrames = 0;             // frames timed on each screen before its picture
};

// The options of `glisse screenshots`; nothing, with `error` saying why, when they do not fit.
std::optional<GalleryOptions> ParseGalleryOptions(const std::vector<std::string>& args,
                                                  std::string& error);

// Prints each file written on `out`, progress and failures on `err`. Returns 0 when every
// picture was written, 1 when a screen or a file failed, 2 on bad arguments.
int RunGalleryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace glisse
