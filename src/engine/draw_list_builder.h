// Turns the current scene (world renderers through the main camera, then canvases) into the
// flat list of draw commands the backend paints.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/render.h"

namespace engine {

class Engine;

// How many of a list's first commands a cover over the whole view hides (see
// Backend::HiddenByCover).
using HiddenByCover = std::function<std::size_t(const DrawList&)>;

// How a sprite command's size follows from its picture: in the world, the picture's world
// size times `scale` and `pixelsPerUnit`; in the UI, the command's box, the picture fitted
// into it when `preserveAspect`.
struct PictureFit {
  bool inWorld = false;
  Vec2 scale{};
  float pixelsPerUnit = 0;
  bool preserveAspect = false;
};

// A sprite command left without its picture (image null) because the picture was still
// being painted elsewhere and a cover hid the command: what finishes it.
struct PictureToCome {
  std::size_t index = 0;  // of the command in its list
  Sprite sprite;
  PictureFit fit;
};
using PicturesToCome = std::vector<PictureToCome>;

// Refills `list`, keeping its capacity from the previous frame. A picture still being
// painted elsewhere is waited for, unless `hiddenBy` says a cover hides its command and
// `hiddenLeft` is given: that command is then left without its picture (nothing paints it
// in this frame) and listed in `hiddenLeft`, to be finished before the list's next use.
void BuildDrawList(Engine& engine, DrawList& list, const HiddenByCover& hiddenBy = nullptr,
                   PicturesToCome* hiddenLeft = nullptr);
DrawList BuildDrawList(Engine& engine);
// Puts in the pictures `toCome` of `list`, waiting for them; leaves out the world sprites
// whose picture came out empty. Returns the indices the commands finished have then.
std::vector<std::size_t> FinishPictures(DrawList& list, const PicturesToCome& toCome);

}  // namespace engine
