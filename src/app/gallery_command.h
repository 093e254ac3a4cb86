// `glisse screenshots`: plays through every screen of the game offscreen and saves a
// picture of each at the phone shapes the game is made for.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace glisse {

// Prints each file written on `out`, progress and failures on `err`. Returns 0 when every
// picture was written, 1 when a screen or a file failed, 2 on bad arguments.
int RunGalleryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace glisse
