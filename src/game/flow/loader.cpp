/*
 * Start asks the engine for the game scene, nothing more.
 */
#include "game/flow/loader.h"

#include "engine/engine.h"

namespace glisse {

void Loader::Start() {
  GetEngine().LoadScene(kGameScene);
}

}  // namespace glisse
