// Lays out the children of a UI object in rows, left to right and top to bottom,
// whenever their number changes (the level grid gets its buttons after the scene is built).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace glisse {

class GridLayout : public engine::Component {
 public:
  int columns = 5;
  engine::Vec2 cellSize{170, 170};
  engine::Vec2 spacing{30, 30};

  void Update() override;
  void Arrange();

 private:
  int arrangedCount_ = -1;
};

}  // namespace glisse
