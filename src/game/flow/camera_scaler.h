// Fits the orthographic camera on its object to the screen when it starts, and again
// whenever the screen's size changes (a phone turned, a browser's bar shown or hidden). The
// design view is 5.625 x 10 world units (9:16). Keeping the width, narrow screens see more
// height and wide ones never less than a half-height of 4.2; `adaptPosition` moves the
// camera from where it started by the size difference so an edge of the design view stays
// put (1 the top or right edge, -1 the bottom or left, 0 the centre).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace glisse {

class CameraScaler : public engine::Component {
 public:
  static constexpr float kDesignHalfWidth = 2.8125f;
  static constexpr float kDesignHalfHeight = 5.0f;
  static constexpr float kSmallestHalfHeight = 4.2f;

  bool maintainWidth = true;
  int adaptPosition = 0;

  void Start() override;
  void Update() override;

 private:
  void Fit();

  float defaultWidth = 0;
  float defaultHeight = 0;
  engine::Vec3 CameraPos{};
  engine::Vec2 fittedScreen_{};  // the screen's size at the latest fit
};

}  // namespace glisse
