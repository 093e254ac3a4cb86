// The Escape key on desktops: closes an open shop, pauses or resumes a level, and goes
// back from the level selection to the main menu.
#pragma once

#include "engine/component.h"

namespace glisse {

class EscapeKey : public engine::Component {
 public:
  void Update() override;
};

}  // namespace glisse
