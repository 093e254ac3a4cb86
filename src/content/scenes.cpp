/*
 * Ties each scene number to the function that builds it, for the engine.
 */
#include "content/scenes.h"

#include "content/boot_scene.h"
#include "content/game_scene.h"

namespace glisse {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kBootScene, BuildBootScene);
  engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace glisse
