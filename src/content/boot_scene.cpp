#include "content/boot_scene.h"

#include "content/game_assets.h"
#include "content/ui_kit.h"
#include "engine/world.h"
#include "game/flow/loader.h"

namespace glisse {

void BuildBootScene(engine::Engine& engine) {
  // The pictures and sounds are registered here, once; each is made on its first use (or
  // ahead of it, on workers).
  LoadGameAssets(engine);
  engine::Object& camera = engine.CreateObject("Main Camera");
  camera.SetWorldPosition({0, 0, -10});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.orthographicSize = 5;
  lens.backgroundColor = ui::kBackdrop;
  engine.CreateObject("Loader").AddComponent<Loader>();
}

}  // namespace glisse
