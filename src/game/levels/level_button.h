// One button of the level grid: shows its number and launches its level when pressed.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace glisse {

class LevelButton : public engine::Component {
 public:
  // Position in the grid, 0 to 25.
  int level = 0;
  // The stage for which the button was last made playable.
  int group = 0;
  engine::Handle<engine::Object> locked;
  engine::Handle<engine::Object> unlocked;
  engine::Handle<engine::Text> levelText;

  void Start() override;
  void Lock();
  void Unlock();
  void OnClickButton();
};

}  // namespace glisse
