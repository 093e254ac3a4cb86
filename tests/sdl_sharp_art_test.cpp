// Pictures are painted for the largest the view can be drawn on the display (a window grown
// to fill it), so they stay sharp when the window is enlarged; the size is known, and the
// painting can start, before the window opens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_backend.h"

namespace glisse {
namespace {

engine::SdlBackendConfig Config(engine::Vec2 view) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SdlBackendConfig config;
  config.viewSize = view;
  config.fitToDesktop = false;
  config.log = [](const std::string&) {};
  return config;
}

int PanelWidth(engine::Engine& engine) {
  RegisterScenes(engine);
  engine.LoadScene(kBootScene);
  return engine.GetResources().LoadSprite("UI/panel").image->width;
}

TEST(SdlSharpArtTest, PicturesArePaintedForTheViewGrownToFillTheDesktop) {
  engine::SdlBackendConfig config = Config({200, 100});
  engine::SdlBackend backend(config);

  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
  const float grow = std::max(1.0f, std::min(desktop.w / 200.0f, desktop.h / 100.0f));
  const engine::Vec2 largest = backend.LargestViewSize();
  EXPECT_FLOAT_EQ(largest.x, 200 * grow);
  EXPECT_FLOAT_EQ(largest.y, 100 * grow);

  engine::Prefs prefs;
  engine::Engine engine(backend, prefs);
  engine::HeadlessRunner asLarge;
  asLarge.Backend().SetScreenSize(largest);
  EXPECT_EQ(PanelWidth(engine), PanelWidth(asLarge.GetEngine()))
      << "painted as for a screen the size of the largest view";
}

TEST(SdlSharpArtTest, AViewLargerThanTheDesktopKeepsItsOwnSize) {
  engine::SdlBackend backend(Config({800, 1600}));
  EXPECT_EQ(backend.LargestViewSize(), (engine::Vec2{800, 1600}));
}

}  // namespace
}  // namespace glisse
