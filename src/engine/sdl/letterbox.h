// Where the game's fixed-aspect view sits inside a window of any size: scaled to fit,
// centred, with bars on the two sides that are left over (never stretched).
#pragma once

#include "engine/math.h"

namespace engine {

struct ViewFit {
  Vec2 view{};      // the view's size in view pixels
  Vec2 offset{};    // top-left corner of the view in output pixels (y down)
  float scale = 1;  // output pixels per view pixel

  static ViewFit Fit(Vec2 viewSize, Vec2 outputSize);
  Vec2 SizeInOutput() const { return view * scale; }
  // Output pixels (origin top-left, y down) to view pixels (origin bottom-left, y up).
  Vec2 OutputToView(Vec2 output) const;
  // A point of the view (y up) in output pixels (y down).
  Vec2 ViewToOutput(Vec2 point) const;
};

}  // namespace engine
