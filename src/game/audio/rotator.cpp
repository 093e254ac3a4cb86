#include "game/audio/rotator.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"

namespace glisse {

namespace {
constexpr float kFullTurn = 360;
}  // namespace

void Rotator::Update() {
  // The angle is kept within one turn: summed without end, a float would grow too coarse to
  // take the steps of a frame, and the object would stand still.
  float angle =
      std::fmod(GetObject().localRotation() + speed * GetEngine().GetTime().deltaTime, kFullTurn);
  if (angle < 0) angle += kFullTurn;
  if (angle >= kFullTurn) angle = 0;  // a tiny negative angle rounds up to a full turn
  GetObject().SetLocalRotation(angle);
}

}  // namespace glisse
