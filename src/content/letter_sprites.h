// The letter block pictures, made at start-up: one per letter of the catalogue's words and
// one blank block, registered under the resource paths the board and the word strip load.
#pragma once

#include "engine/engine.h"

namespace glisse {

// Registers every picture that is not registered yet (art loaded beforehand wins).
void RegisterLetterSprites(engine::Engine& engine);

}  // namespace glisse
