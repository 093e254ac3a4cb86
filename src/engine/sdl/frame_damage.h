// Which part of the view a frame has to paint, for a renderer that keeps the last frame's
// pixels (SDL's software renderer draws into the window's own surface, which keeps them):
// the frame's draw list is compared with the last one, and only where a command changed
// (where it was, where it is now) are the pixels not already right. A panel held open over
// a dimmed screen repaints only the rays turning behind it; a screen holding still, nothing.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render.h"

namespace engine {

// True when two commands paint the same pixels (the object that drew them aside).
bool SamePixels(const DrawCommand& a, const DrawCommand& b);

// True when `inner` is not empty and lies wholly inside `outer`.
inline bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
  SDL_Rect both{};
  return SDL_IntersectRect(&outer, &inner, &both) && SDL_RectEquals(&both, &inner);
}

class FrameDamage {
 public:
  // The box of output pixels inside `view` to paint for `list`, whose commands land inside
  // `footprints` (one per command; empty for one that paints nothing): empty when nothing
  // changed, `view` itself when everything may have. What changed in the last frame is
  // painted once more, as a picture's first frame may be drawn a little differently from
  // the ones after (before its copy is made; turned smoothly once it holds still).
  SDL_Rect Update(const DrawList& list, const std::vector<SDL_Rect>& footprints,
                  const SDL_Rect& view);
  // The next frame is painted whole: the window's pixels are not the last frame's, or may
  // not be.
  void Forget() { known_ = false; }
  // How many commands the list last updated begins with that are the same as in the frame
  // before it.
  std::size_t Steady() const { return steady_; }

 private:
  // Also sets `first`: how many commands the list begins with that did not change.
  SDL_Rect Changed(const DrawList& list, const std::vector<SDL_Rect>& footprints,
                   std::size_t& first) const;

  DrawList last_;
  std::vector<SDL_Rect> lastFootprints_;
  SDL_Rect lastChanged_{};
  SDL_Rect view_{};
  bool known_ = false;
  std::size_t steady_ = 0;
};

}  // namespace engine
