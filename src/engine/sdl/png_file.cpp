/*
 * Converts between RGBA bytes in memory and PNG files through libpng's simplified API, with no
 * state kept between calls. Writing takes a single libpng call; reading takes two, with the format
 * and the buffer set up between them.
 */
#include "engine/sdl/png_file.h"

#include <png.h>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, int stride,
              std::string& error) {
  if (width <= 0 || height <= 0 || stride < width * 4) {
    error = "cannot write " + path + ": the picture is empty";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgba, stride, nullptr) == 0) {
    error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

std::optional<ImageData> ReadPng(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // Set after the first read call, which fills in the file's own format: libpng then converts to
  // RGBA, and PNG_IMAGE_SIZE below counts four bytes a pixel, so 2 by 3 pixels give 24.
  image.format = PNG_FORMAT_RGBA;
  ImageData picture;
  picture.name = path;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

}  // namespace engine
