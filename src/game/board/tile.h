// One board cell: its two codes and grid place, a hover highlight, and the bomb target.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace glisse {

class Tile : public engine::Component {
 public:
  // What the cell is without blocks: "x" wall, "[" or "]" pad, else ".".
  std::string defaultValue;
  // What stands on it now: a block's code, "." when free, "x" for a wall.
  std::string currentValue;
  int x = 0;  // grid row
  int y = 0;  // grid column
  // The teleport pad's picture on this cell, if it is a pad.
  engine::Handle<engine::Object> padPicture;

  void Start() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerClick() override;

 private:
  engine::Routine ColorChangeCoroutine(engine::Color newColor);

  engine::Handle<engine::SpriteRenderer> sr;
  engine::Color startColor;
};

}  // namespace glisse
