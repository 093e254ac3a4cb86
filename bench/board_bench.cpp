// Board costs on the largest boards (10 x 10), headless: building a board, and one frame
// while a block slides. Budgets: a build under 0.5 ms, a sliding frame under 50 us.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "content/scenes.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/object.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void LoadGameScene(engine::HeadlessRunner& runner) {
  glisse::RegisterScenes(runner.GetEngine());
  runner.GetEngine().LoadScene(glisse::kBootScene);
  runner.RunUntil([] { return glisse::AllLevels::_instance && glisse::GameManager::_instance; },
                  10);
  runner.RunFrames(2, kFrame);
}

// Builds the board of a 10 x 10 level under a switched-off holder, so the timing covers
// the build alone (the slide-in cannot start there, and no frame runs).
void BM_BuildLargestBoard(benchmark::State& state) {
  engine::HeadlessRunner runner;
  LoadGameScene(runner);
  engine::Engine& engine = runner.GetEngine();
  engine::Object& holder = engine.CreateObject("Holder");
  holder.SetActive(false);
  const int levelNum = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::Object& board = engine.Instantiate(glisse::AllLevels::_instance->levelPrefab, &holder);
    glisse::Level& level = *board.GetComponent<glisse::Level>();
    level.levelNum = levelNum;
    state.ResumeTiming();
    level.Start();
    state.PauseTiming();
    if (level.rowCount != 10) throw std::runtime_error("not a 10 x 10 board");
    board.Destroy();
    runner.RunFrame(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildLargestBoard)->Arg(17)->Arg(22)->Unit(benchmark::kMicrosecond);

// One whole frame of the game scene while a block glides on a 10 x 10 board. Time is
// frozen (time scale 0) so the glide never ends.
void BM_FrameDuringSlide(benchmark::State& state) {
  engine::HeadlessRunner runner;
  LoadGameScene(runner);
  glisse::GameManager& gm = *glisse::GameManager::_instance;
  glisse::AllLevels& levels = *glisse::AllLevels::_instance;
  levels.SetLevelGroup(0);
  gm.StartGame();
  levels.CreateNewLevel(16);  // level 17, 10 x 10
  runner.RunFrames(40, kFrame);
  glisse::Level& level = *levels.currentLevel;
  // The first block with a free cell to its right, dragged right.
  for (const auto& letter : level.letters) {
    if (level.tileMap[letter->x][letter->y + 1]->currentValue != ".") continue;
    const engine::Vec3 from = letter->GetObject().WorldPosition();
    runner.GetEngine().GetTime().timeScale = 0;
    runner.Backend().PointerMove(runner.ScreenOfWorld(from));
    runner.Backend().PointerDown(runner.ScreenOfWorld(from));
    runner.RunFrame(kFrame);
    runner.Backend().PointerMove(runner.ScreenOfWorld(from + engine::Vec3{0.2f, 0, 0}));
    runner.RunFrame(kFrame);
    runner.Backend().PointerMove(runner.ScreenOfWorld(from + engine::Vec3{1.3f, 0, 0}));
    runner.RunFrame(kFrame);
    break;
  }
  if (gm.canMove) throw std::runtime_error("no slide started");
  for (auto _ : state)
    runner.RunFrame(kFrame);
  if (gm.canMove) throw std::runtime_error("the slide ended during the measurement");
}
BENCHMARK(BM_FrameDuringSlide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
