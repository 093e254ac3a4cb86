#include "game/audio/rotator.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace glisse {

void Rotator::Update() {
  GetObject().Rotate(speed * GetEngine().GetTime().deltaTime);
}

}  // namespace glisse
