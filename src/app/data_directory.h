// Where the game's data files (assets/) are: installed beside the executable's prefix, or
// the source tree's when running from a build directory.
#pragma once

#include <filesystem>

namespace glisse {

std::filesystem::path FindDataDirectory();

}  // namespace glisse
