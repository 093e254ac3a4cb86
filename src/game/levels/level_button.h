// One button of the level grid: shows its number and launches its level when pressed.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/levels/level_marks.h"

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
  // The looks of a level won ("réussi") and won at par unhelped ("parfait").
  engine::Handle<engine::Object> doneMark, perfectMark;

  void Start() override;
  void Lock();
  void Unlock();
  // Shows how well the level was won; kNone shows neither mark.
  void ShowMark(LevelMark mark);
  void OnClickButton();
  // A press on the locked look: says why the level cannot be played yet.
  void OnClickLocked();
};

}  // namespace glisse
