// The game in a browser page: the web backend, the scenes and a frame on every animation
// frame of the page.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/view_shapes.h"
#include "app/web/web_probe.h"
#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/web/local_storage_save.h"
#include "engine/web/web_backend.h"
#include "engine/web/web_calls.h"

namespace {

// The one storage key that holds the whole save.
constexpr const char* kSaveKey = "glisse-prefs";
constexpr const char* kInUseMessage =
    "Glisse est déjà ouvert dans un autre onglet : continuez-y la partie.";

constexpr const char* kQuitMessage = "À bientôt ! Rechargez la page pour rejouer.";
constexpr const char* kStoppedMessage = "Glisse s'est arrêté. Rechargez la page pour reprendre.";

// A longer gap between frames (a hidden tab, a debugger) counts as this much.
constexpr double kMaxFrameGap = 0.1;

// How many of the latest frames' engine times are kept for the figures.
constexpr std::size_t kTimedFrames = 1024;

struct WebGame {
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<engine::WebBackend> backend;
  std::unique_ptr<engine::Engine> engine;
  double lastFrame = 0;
  std::string description;
  std::vector<float> frameMilliseconds;  // the latest frames' engine times, oldest first
};

WebGame game;

// The game's view takes the page's shape, from the tall phone (9:19.5) to the squarer
// tablet (3:4), when it opens and whenever the shape changes; a shape beyond those is
// letterboxed, as on the desktop.
engine::Vec2 ViewForPage(engine::Vec2 page) {
  const float tall = page.x > 0 ? page.y / page.x : 16.0f / 9;
  if (tall >= 16.0f / 9) return {540, std::round(540 * std::min(tall, glisse::kTallestViewShape))};
  return {std::round(960 / std::max(tall, glisse::kSquarestViewShape)), 960};
}

void RunFrame() {
  const double now = emscripten_get_now();
  const double seconds = std::clamp((now - game.lastFrame) / 1000, 0.0, kMaxFrameGap);
  game.lastFrame = now;
  try {
    game.engine->RunFrame(static_cast<float>(seconds));
    if (game.frameMilliseconds.size() == kTimedFrames) {
      game.frameMilliseconds.erase(game.frameMilliseconds.begin());
    }
    game.frameMilliseconds.push_back(static_cast<float>(emscripten_get_now() - now));
    if (game.engine->QuitRequested()) {
      // A page cannot close its own tab: the game stops (its save is written) and says so.
      emscripten_cancel_main_loop();
      game.prefs->Commit();
      glisse_web_show_message(kQuitMessage);
    }
  } catch (const std::exception& failure) {
    // Nothing can be trusted after this: the game stops and says why.
    std::fprintf(stderr, "glisse: the game stopped: %s\n", failure.what());
    emscripten_cancel_main_loop();
    glisse_web_show_message(kStoppedMessage);
  }
}

}  // namespace

extern "C" {

// The page as JSON (see DescribePage); the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* glisse_describe_page() {
  if (!game.engine) return "{}";
  game.description = glisse::DescribePage(*game.engine, *game.backend);
  return game.description.c_str();
}

// The engine's time (update, routines, drawing and the WebGL calls) of each of the latest
// frames, oldest first, in milliseconds; glisse_timed_frames() of them.
EMSCRIPTEN_KEEPALIVE const float* glisse_frame_milliseconds() {
  return game.frameMilliseconds.data();
}

EMSCRIPTEN_KEEPALIVE int glisse_timed_frames() {
  return static_cast<int>(game.frameMilliseconds.size());
}

}  // extern "C"

int main() {
  glisse_web_mark("glisse-main");
  auto report = [](const std::string& line) { std::fprintf(stderr, "glisse: %s\n", line.c_str()); };
  game.prefs =
      std::make_unique<engine::Prefs>(std::make_unique<engine::LocalStorageSave>(kSaveKey), report);
  if (game.prefs->InUseElsewhere()) {
    glisse_web_show_message(kInUseMessage);
    return 1;
  }
  engine::WebBackendConfig config;
  config.log = report;
  config.viewForPage = ViewForPage;
  try {
    game.backend = std::make_unique<engine::WebBackend>(config);
  } catch (const std::runtime_error& failure) {
    report(failure.what());
    return 1;
  }
  game.engine = std::make_unique<engine::Engine>(*game.backend, *game.prefs);
  game.engine->GetLog().SetEcho(true);
  glisse::RegisterScenes(*game.engine);
  glisse_web_mark("glisse-engine");
  game.engine->LoadScene(glisse::kBootScene);
  glisse_web_mark("glisse-boot-scene");
  game.lastFrame = emscripten_get_now();
  emscripten_set_main_loop(RunFrame, 0, false);
  return 0;
}
