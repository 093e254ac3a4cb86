#include "content/scenes.h"

#include "content/boot_scene.h"
#include "content/game_scene.h"

namespace glisse {

void RegisterScenes(engine::Engine& engine, std::shared_ptr<art::PaintedAhead> ahead) {
  engine.RegisterScene(kBootScene,
                       [ahead](engine::Engine& booting) { BuildBootScene(booting, ahead); });
  engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace glisse
