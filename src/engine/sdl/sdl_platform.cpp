/*
 * Serves the engine's platform requests by passing each on: time to SystemNow, web addresses to
 * SDL, and text to the shared font library.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include "engine/sdl/sdl_fonts.h"

namespace engine {

LocalDateTime SdlPlatform::Now() const {
  return SystemNow();
}

void SdlPlatform::OpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0) {
    log_("refused to open a web address that is not https: " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log_("cannot open " + url + ": " + SDL_GetError());
  }
}

std::shared_ptr<ImageData> SdlPlatform::RasterizeText(const std::string& text, int pixelHeight,
                                                      bool bold) const {
  return fonts_.Rasterize(text, pixelHeight, bold);
}

}  // namespace engine
