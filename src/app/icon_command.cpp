#include "app/icon_command.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/run_game.h"
#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_backend.h"
#include "game/flow/game_manager.h"

namespace glisse {
namespace {

// The letter of the game's name.
constexpr const char* kIconLetter = "G";

bool SavePng(const engine::ImageData& image, const std::string& path, std::string& error) {
  std::vector<std::uint8_t> pixels = image.rgba;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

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
  if (!SavePng(*block.image, path, error)) {
    report(error);
    return 1;
  }
  return 0;
}

}  // namespace glisse
