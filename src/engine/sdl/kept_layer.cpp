/*
 * Saves a box of frame pixels together with the commands that painted them, and copies them back
 * while a new list still begins with those commands. Keep fills the layer, StandsFor tells how
 * many commands may be skipped, and Restore then copies the pixels. The kept surface starts at the
 * corner of box_, so CopyRows shifts between its coordinates and the frame's.
 */
#include "engine/sdl/kept_layer.h"

#include <algorithm>
#include <cstring>

#include "engine/sdl/frame_damage.h"

namespace engine {
namespace {

// Copies the rows of `box` (in `to`'s coordinates) from `from`, whose own pixels start at
// `fromOrigin` of those coordinates.
void CopyRows(const SDL_Surface& from, SDL_Point fromOrigin, SDL_Surface& to, SDL_Point toOrigin,
              const SDL_Rect& box) {
  const int bytes = from.format->BytesPerPixel;
  for (int y = box.y; y < box.y + box.h; ++y) {
    const auto* source = static_cast<const std::uint8_t*>(from.pixels) +
                         (y - fromOrigin.y) * from.pitch + (box.x - fromOrigin.x) * bytes;
    auto* target = static_cast<std::uint8_t*>(to.pixels) + (y - toOrigin.y) * to.pitch +
                   (box.x - toOrigin.x) * bytes;
    std::memcpy(target, source, static_cast<std::size_t>(box.w) * bytes);
  }
}

}  // namespace

std::size_t KeptLayer::StandsFor(const DrawList& list, const SDL_Rect& area,
                                 const SDL_Surface& frame) const {
  // The length check must come before std::equal, which reads below_.size() commands from list.
  if (!pixels_ || pixels_->format->format != frame.format->format || below_.size() > list.size() ||
      !Holds(box_, area)) {
    return 0;
  }
  const bool same = std::equal(below_.begin(), below_.end(), list.begin(), SamePixels);
  return same ? below_.size() : 0;
}

// Call only after StandsFor gave a nonzero count for this area and frame: neither the surface nor
// the bounds are checked here.
void KeptLayer::Restore(const SDL_Rect& area, SDL_Surface& frame) const {
  CopyRows(*pixels_, {box_.x, box_.y}, frame, {0, 0}, area);
}

void KeptLayer::Keep(const DrawList& list, std::size_t count, const SDL_Rect& area,
                     const SDL_Surface& frame) {
  // The old surface is reused when size and format match.
  if (!pixels_ || pixels_->w != area.w || pixels_->h != area.h ||
      pixels_->format->format != frame.format->format) {
    pixels_.reset(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, frame.format->format));
  }
  // Dropping the layer makes StandsFor return 0, so the caller is told to skip nothing.
  if (!pixels_ || frame.format->BytesPerPixel != 4) {
    Drop();
    return;
  }
  below_.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
  box_ = area;
  CopyRows(frame, {0, 0}, *pixels_, {area.x, area.y}, area);
}

void KeptLayer::Drop() {
  pixels_.reset();
  below_.clear();
  box_ = {};
}

}  // namespace engine
