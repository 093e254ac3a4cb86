#include "app/icon_command.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/run_game.h"
#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sdl/png_file.h"
#include "engine/sdl/sdl_backend.h"
#include "game/flow/game_manager.h"

namespace glisse {
namespace {

// The letter of the game's name.
constexpr const char* kIconLetter = "G";

}  // namespace

int WriteIcon(const std::string& path, std::ostream& err) {
  // The art needs the platform's text drawing, not a visible window.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto report = [&err](const std::string& line) { err << "glisse: " << line << "\n"; };
  engine::SdlBackendConfig config;
  // The game's reference screen, where a letter block is drawn at its full 128 pixels.
  config.viewSize = {1080, 1920};
  config.fitToDesktop = false;
  config.log = report;
  std::unique_ptr<engine::SdlBackend> backend = OpenSdlBackend(config, report);
  if (!backend) return 1;
  engine::Prefs prefs;
  engine::Engine engine(*backend, prefs);
  RegisterScenes(engine);
  engine.LoadScene(kGameScene);

  const engine::Sprite block =
      engine.GetResources().LoadSprite(GameManager::letterFolderPath + kIconLetter + "_128x128");
  if (!block || block.image->width <= 0 || block.image->height <= 0) {
    report("the game has no letter block to make the icon from");
    return 1;
  }
  std::string error;
  if (!engine::WritePng(path, block.image->width, block.image->height, block.image->rgba.data(),
                        block.image->width * 4, error)) {
    report(error);
    return 1;
  }
  return 0;
}

}  // namespace glisse
