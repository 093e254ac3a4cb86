// --write-icon: the game's icon, a letter block of its own art, saved as a PNG at any size.
#pragma once

#include <ostream>
#include <string>

namespace glisse {

// Draws the game's "G" letter block `pixels` square, offscreen, and writes it to `path`.
// Returns 0, or 1 with the reason on `err`.
int WriteIcon(const std::string& path, int pixels, std::ostream& err);

}  // namespace glisse
