/*
 * Scales the view by the smaller axis ratio and converts points both ways, flipping y.
 */
#include "engine/sdl/letterbox.h"

#include <algorithm>

namespace engine {

ViewFit ViewFit::Fit(Vec2 viewSize, Vec2 outputSize) {
  ViewFit fit;
  fit.view = viewSize;
  if (viewSize.x <= 0 || viewSize.y <= 0 || outputSize.x <= 0 || outputSize.y <= 0) return fit;
  fit.scale = std::min(outputSize.x / viewSize.x, outputSize.y / viewSize.y);
  // Half the leftover goes on each side: a 100x100 view in a 300x200 output gets scale 2 and
  // offset (50, 0).
  fit.offset = (outputSize - fit.SizeInOutput()) * 0.5f;
  return fit;
}

Vec2 ViewFit::OutputToView(Vec2 output) const {
  Vec2 inView = (output - offset) * (1 / scale);
  return {inView.x, view.y - inView.y};
}

Vec2 ViewFit::ViewToOutput(Vec2 point) const {
  return {offset.x + point.x * scale, offset.y + (view.y - point.y) * scale};
}

}  // namespace engine
