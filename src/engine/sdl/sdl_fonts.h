// The system's text faces (DejaVu Sans and DejaVu Sans Bold, from their usual place or found
// through fontconfig) and the drawing of UTF-8 text with them (SDL_ttf). Text may be drawn
// from any thread: one at a time draws, the others wait.
#pragma once

#include <SDL_ttf.h>

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/render.h"

struct SDL_Surface;

namespace engine {

class FontLibrary {
 public:
  // Starts looking for the faces' files; without faces text draws nothing but everything
  // else keeps working.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool Available() const;
  // White text on a transparent background, `pixelSize` pixels per em. `wrapWidth` > 0
  // wraps words inside that many pixels; line breaks in the text always start a new line.
  // The caller frees the surface; nullptr when nothing can be drawn.
  SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                      TextAlign align) const;
  // One line of white text exactly `pixelHeight` pixels tall (blank without fonts).
  std::shared_ptr<ImageData> Rasterize(const std::string& text, int pixelHeight, bool bold) const;

  // What the game calls of SDL_ttf, from the library opened at run time (see the constructor).
  struct Ttf {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontSize) setFontSize = nullptr;
    decltype(&TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
    decltype(&TTF_FontHeight) fontHeight = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderBlended = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped = nullptr;
  };

 private:
  // What the worker finds: the text renderer started (or nothing) and the faces' files.
  struct Loaded {
    std::optional<Ttf> ttf;
    std::string regular, bold;
  };
  struct Faces {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
  };
  // The faces, opened on first use from the files found meanwhile (with `mutex_` held, as
  // for everything below).
  const Faces& Opened() const;
  TTF_Font* Face(bool bold) const;
  SDL_Surface* RenderHeld(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                          TextAlign align) const;

  // SDL_ttf and fontconfig are opened at run time rather than linked, by a worker while the
  // window and renderer open: loading them (FreeType, HarfBuzz and GLib behind them) and
  // asking fontconfig take milliseconds that would otherwise come before the first frame.
  // Fontconfig is only opened for a face missing from the family's usual place.
  mutable std::mutex mutex_;
  mutable std::future<Loaded> loaded_;
  mutable std::optional<Ttf> ttf_;
  mutable std::optional<Faces> faces_;
};

// Copies a surface of any format into an RGBA picture.
std::shared_ptr<ImageData> SurfaceToImage(SDL_Surface* surface, const std::string& name);

}  // namespace engine
