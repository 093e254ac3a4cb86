#include "app/icon_command.h"

#include <cstdlib>
#include <memory>

#include "app/run_game.h"
#include "content/art/art_catalogue.h"
#include "engine/sdl/png_file.h"
#include "engine/sdl/sdl_backend.h"

namespace glisse {

int WriteIcon(const std::string& path, int pixels, std::ostream& err) {
  // The art needs the platform's text drawing, not a visible window.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto report = [&err](const std::string& line) { err << "glisse: " << line << "\n"; };
  engine::SdlBackendConfig config;
  config.fitToDesktop = false;
  config.log = report;
  std::unique_ptr<engine::SdlBackend> backend = OpenSdlBackend(config, report);
  if (!backend) return 1;
  // Drawn at the size asked for, so every size of the icon is sharp.
  const engine::ImageData icon = art::PaintGameIcon(backend->GetPlatform(), pixels);
  std::string error;
  if (!engine::WritePng(path, icon.width, icon.height, icon.rgba.data(), icon.width * 4, error)) {
    report(error);
    return 1;
  }
  return 0;
}

}  // namespace glisse
