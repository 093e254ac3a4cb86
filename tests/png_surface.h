// A PNG file read into an RGBA32 SDL surface (the caller frees it), or nullptr with the
// reason set as SDL's error.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/sdl/png_file.h"

inline SDL_Surface* LoadPngSurface(const std::string& path) {
  std::string error;
  const std::optional<engine::ImageData> picture = engine::ReadPng(path, error);
  if (!picture) {
    SDL_SetError("%s", error.c_str());
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int y = 0; y < picture->height; ++y) {
    std::copy_n(picture->rgba.begin() + static_cast<std::ptrdiff_t>(y) * picture->width * 4,
                picture->width * 4,
                static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
  }
  return surface;
}
