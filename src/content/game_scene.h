// Scene 1: the whole game, from the main menu to the board.
#pragma once

#include "engine/engine.h"

namespace glisse {

void BuildGameScene(engine::Engine& engine);

}  // namespace glisse
