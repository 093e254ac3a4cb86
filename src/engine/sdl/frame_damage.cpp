/*
 * Compares each frame's draw list with a stored copy of the last one and returns the box to
 * repaint. Update calls Changed for the new differences, adds those of the frame before, then
 * stores the list and footprints for the next call. Footprints are matched to commands by index,
 * so both vectors must run in parallel.
 */
#include "engine/sdl/frame_damage.h"

#include <algorithm>

namespace engine {
namespace {

// The box holding both (either may be empty).
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

}  // namespace

bool SamePixels(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.image == b.image && a.center == b.center && a.size == b.size &&
         a.rotation == b.rotation && a.color == b.color && a.text == b.text &&
         a.fontSize == b.fontSize && a.align == b.align && a.bold == b.bold && a.wrap == b.wrap;
}

SDL_Rect FrameDamage::Changed(const DrawList& list, const std::vector<SDL_Rect>& footprints,
                              std::size_t& first) const {
  // The commands both lists begin with and end with are the same, and paint in the same
  // order; of those between, each one that changed paints where it was and where it is.
  const std::size_t shorter = std::min(last_.size(), list.size());
  first = 0;
  while (first < shorter && SamePixels(last_[first], list[first]))
    ++first;
  std::size_t sameAtEnd = 0;
  // Stopping at shorter - first keeps a command from counting in both runs: going from A A to A A
  // A gives first = 2 and sameAtEnd = 0, so the third A is painted.
  while (sameAtEnd < shorter - first &&
         SamePixels(last_[last_.size() - 1 - sameAtEnd], list[list.size() - 1 - sameAtEnd])) {
    ++sameAtEnd;
  }
  SDL_Rect changed{};
  // With equal lengths, commands are compared in pairs, so unchanged ones between two changes add
  // nothing to the box.
  if (last_.size() == list.size()) {
    for (std::size_t i = first; i < list.size() - sameAtEnd; ++i) {
      if (SamePixels(last_[i], list[i])) continue;
      changed = Union(Union(changed, lastFootprints_[i]), footprints[i]);
    }
    return changed;
  }
  // With different lengths there is no pairing, so the whole middle of both lists counts.
  for (std::size_t i = first; i < last_.size() - sameAtEnd; ++i)
    changed = Union(changed, lastFootprints_[i]);
  for (std::size_t i = first; i < list.size() - sameAtEnd; ++i)
    changed = Union(changed, footprints[i]);
  return changed;
}

SDL_Rect FrameDamage::Update(const DrawList& list, const std::vector<SDL_Rect>& footprints,
                             const SDL_Rect& view) {
  const bool known = known_ && SDL_RectEquals(&view, &view_);
  std::size_t first = 0;
  const SDL_Rect changed = known ? Changed(list, footprints, first) : view;
  SDL_Rect damage = Union(changed, known ? lastChanged_ : SDL_Rect{});
  steady_ = known ? first : 0;
  last_ = list;
  lastFootprints_ = footprints;
  // Stores the change without the previous one added; storing damage instead would carry an old
  // box forward from frame to frame.
  lastChanged_ = changed;
  view_ = view;
  known_ = true;
  SDL_Rect inside{};
  if (!SDL_IntersectRect(&damage, &view, &inside)) return {};
  return inside;
}

}  // namespace engine
