#include "content/scenes.h"

#include <utility>

#include "content/boot_scene.h"
#include "content/game_scene.h"

namespace glisse {

void RegisterScenes(engine::Engine& engine, std::shared_ptr<art::PaintedAhead> ahead) {
  // The pictures painted ahead go to the first boot; they are registered once per engine.
  engine.RegisterScene(kBootScene, [ahead](engine::Engine& booting) mutable {
    BuildBootScene(booting, std::exchange(ahead, nullptr));
  });
  engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace glisse
