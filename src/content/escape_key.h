// The Escape key on desktops: closes an open shop, pauses or resumes a level, and goes
// back from the level selection to the main menu.
#pragma once

#include "content/board_keys.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace glisse {

class EscapeKey : public engine::Component {
 public:
  // A block held from the keyboard is put down before anything else.
  engine::Handle<BoardKeys> boardKeys;

  void Update() override;
};

}  // namespace glisse
