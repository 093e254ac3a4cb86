// The system's text faces (DejaVu Sans and DejaVu Sans Bold, found through fontconfig) and
// the drawing of UTF-8 text with them.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/render.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  // Starts looking for the faces' files; without faces text draws nothing but everything
  // else keeps working.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool Available() const { return Opened().regular != nullptr; }
  // White text on a transparent background, `pixelSize` pixels per em. `wrapWidth` > 0
  // wraps words inside that many pixels; line breaks in the text always start a new line.
  // The caller frees the surface; nullptr when nothing can be drawn.
  SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                      TextAlign align) const;
  // One line of white text exactly `pixelHeight` pixels tall (blank without fonts).
  std::shared_ptr<ImageData> Rasterize(const std::string& text, int pixelHeight, bool bold) const;

 private:
  struct FaceFiles {
    std::string regular, bold;
  };
  struct Faces {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
  };
  // The faces, opened on first use from the files found meanwhile.
  const Faces& Opened() const;
  TTF_Font* Face(bool bold) const;

  bool ttfReady_ = false;
  // Asking fontconfig takes milliseconds (it reads its configuration and caches), so a
  // worker does it while the window and renderer open.
  mutable std::future<FaceFiles> files_;
  mutable std::optional<Faces> faces_;
};

// Copies a surface of any format into an RGBA picture.
std::shared_ptr<ImageData> SurfaceToImage(SDL_Surface* surface, const std::string& name);

}  // namespace engine
