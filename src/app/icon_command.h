// --write-icon: the desktop icon, a letter block of the game's own art saved as a PNG.
#pragma once

#include <ostream>
#include <string>

namespace glisse {

// Builds the game scene offscreen, takes the "G" letter block it registers and writes it
// to `path` at the block's own size. Returns 0, or 1 with the reason on `err`.
int WriteIcon(const std::string& path, std::ostream& err);

}  // namespace glisse
