/*
 * Turns text into ImageData by having the page's script paint it. Both drawing functions pass a
 * three-number array for the script to fill, then give it to Adopt, which copies the pixels and
 * frees the script's block. DrawWebLine then moves the rows into a picture of the exact height
 * asked for.
 */
#include "engine/web/web_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/web/web_calls.h"

namespace engine {
namespace {

// Takes over the pixels glisse_web.js left in the heap.
std::shared_ptr<ImageData> Adopt(const std::int32_t painted[3], const std::string& name) {
  auto image = std::make_shared<ImageData>();
  image->name = name;
  image->width = painted[0];
  image->height = painted[1];
  // The address arrives as a signed number; going through the unsigned type first keeps one above
  // 2 GiB from being sign-extended where pointers are wider.
  auto* pixels = reinterpret_cast<std::uint8_t*>(
      static_cast<std::uintptr_t>(static_cast<std::uint32_t>(painted[2])));
  image->rgba.assign(pixels, pixels + static_cast<std::size_t>(image->width) * image->height * 4);
  std::free(pixels);
  return image;
}

int AlignCode(TextAlign align) {
  switch (align) {
    case TextAlign::kLeft:
      return 0;
    case TextAlign::kRight:
      return 2;
    case TextAlign::kCenter:
      break;
  }
  return 1;
}

}  // namespace

std::shared_ptr<ImageData> DrawWebText(const std::string& text, int pixels, bool bold,
                                       int wrapWidth, TextAlign align, int boxWidth, int boxHeight,
                                       int smallest) {
  std::int32_t painted[3] = {};
  glisse_web_draw_text(text.c_str(), std::max(pixels, 1), bold, wrapWidth, AlignCode(align),
                       boxWidth, boxHeight, smallest, painted);
  return Adopt(painted, text);
}

std::shared_ptr<ImageData> DrawWebLine(const std::string& text, int pixelHeight, bool bold) {
  pixelHeight = std::max(pixelHeight, 1);
  std::int32_t painted[3] = {};
  glisse_web_draw_line(text.c_str(), pixelHeight, bold, painted);
  const std::shared_ptr<ImageData> drawn = Adopt(painted, text);
  auto image = std::make_shared<ImageData>();
  image->name = text;
  image->width = drawn->width;
  image->height = pixelHeight;
  image->rgba.assign(static_cast<std::size_t>(image->width) * pixelHeight * 4, 0);
  const int rowBytes = image->width * 4;
  // Negative when the drawing is taller than the line, which crops it at both ends. For 20 rows, a
  // drawing of 14 gives 3 and fills rows 3 to 16; one of 26 gives -3 and keeps its rows 3 to 22.
  const int shift = (pixelHeight - drawn->height) / 2;
  for (int y = 0; y < pixelHeight; ++y) {
    const int source = y - shift;
    if (source < 0 || source >= drawn->height) continue;
    std::memcpy(image->rgba.data() + y * rowBytes, drawn->rgba.data() + source * rowBytes,
                rowBytes);
  }
  return image;
}

}  // namespace engine
