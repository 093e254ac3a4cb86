// The pixels of part of a frame as the first commands of its draw list painted them, kept
// so that later frames whose lists begin with the same commands start from those pixels
// instead of painting the commands again: a panel open over a dimmed screen, with rays
// turning between the two, paints the screen beneath and its shade once.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

#include "engine/render.h"

namespace engine {

class KeptLayer {
 public:
  // How many commands `list` begins with that the kept pixels stand for inside `area`: all
  // the commands kept when `area` lies inside the kept box, those commands did not
  // change, and `frame` has the format they were kept in; else none.
  std::size_t StandsFor(const DrawList& list, const SDL_Rect& area, const SDL_Surface& frame) const;
  // Copies the kept pixels of `area` onto `frame`, when they stand for some commands.
  void Restore(const SDL_Rect& area, SDL_Surface& frame) const;
  // Keeps the pixels of `area` of `frame`, painted by the first `count` commands of `list`.
  void Keep(const DrawList& list, std::size_t count, const SDL_Rect& area,
            const SDL_Surface& frame);
  void Drop();

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  DrawList below_;  // the commands the pixels stand for
  SDL_Rect box_{};  // where they lie on the frame
  std::unique_ptr<SDL_Surface, SurfaceDeleter> pixels_;
};

}  // namespace engine
