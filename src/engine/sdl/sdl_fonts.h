// The system's text faces (DejaVu Sans and DejaVu Sans Bold, found through fontconfig) and
// the drawing of UTF-8 text with them.
#pragma once

#include <memory>
#include <string>

#include "engine/render.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  // Opens the faces; without them text draws nothing but everything else keeps working.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool Available() const { return regular_ != nullptr; }
  // White text on a transparent background, `pixelSize` pixels per em. `wrapWidth` > 0
  // wraps words inside that many pixels; line breaks in the text always start a new line.
  // The caller frees the surface; nullptr when nothing can be drawn.
  SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                      TextAlign align) const;
  // One line of white text exactly `pixelHeight` pixels tall (blank without fonts).
  std::shared_ptr<ImageData> Rasterize(const std::string& text, int pixelHeight, bool bold) const;

 private:
  TTF_Font* Face(bool bold) const { return bold && bold_ ? bold_ : regular_; }
  bool ttfReady_ = false;
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
};

// Copies a surface of any format into an RGBA picture.
std::shared_ptr<ImageData> SurfaceToImage(SDL_Surface* surface, const std::string& name);

}  // namespace engine
