// One headless frame of the whole game scene (menu canvases, game screen, managers, the
// board) while the letters of a 10 x 10 board glide in a shuffle. Budget: under 50 us.
#include <benchmark/benchmark.h>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "game/board/level.h"
#include "game/flow/game_manager.h"
#include "game/levels/all_levels.h"
#include "game/levels/level_button.h"
#include "headless_game.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// Level 17, "REGARDEZ": ten rows, eight letters to scatter.
constexpr int kLargestBoard = 17;

void BM_GameFrameDuringShuffle(benchmark::State& state) {
  engine::HeadlessRunner runner;
  glisse::bench::LaunchLevel(runner, kLargestBoard, kFrame, 90);
  glisse::AllLevels& levels = *glisse::AllLevels::_instance;

  glisse::GameManager& gm = *glisse::GameManager::_instance;
  for (auto _ : state) {
    // A new shuffle as soon as the last one has settled, so every timed frame has glides.
    if (gm.canMove) {
      state.PauseTiming();
      levels.currentLevel->ShuffleLetters();
      state.ResumeTiming();
    }
    runner.RunFrame(kFrame);
  }
}
BENCHMARK(BM_GameFrameDuringShuffle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
