// Writes RGBA pictures to PNG files (screenshots, the desktop icon) and reads them back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/render.h"

namespace engine {

// Writes `height` rows of `width` RGBA pixels, each row `stride` bytes after the last, to
// `path`. Returns false with the reason in `error`.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, int stride,
              std::string& error);

// The picture in a PNG file as RGBA, or nothing with the reason in `error`.
std::optional<ImageData> ReadPng(const std::string& path, std::string& error);

}  // namespace engine
