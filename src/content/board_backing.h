// Puts the wall-coloured square behind a board once its cells are built: it fills the
// cells inside the outer wall ring, so hidden wall cells read as wall and join the walls
// drawn on the floor pieces. A board that builds nothing gets no backing.
#pragma once

#include "engine/component.h"

namespace glisse {

class BoardBacking : public engine::Component {
 public:
  void Update() override;

 private:
  bool placed_ = false;
};

}  // namespace glisse
