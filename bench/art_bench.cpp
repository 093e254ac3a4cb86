// Start-up cost of the generated art and sounds (the game makes them all before its first
// frame). Run with --benchmark_min_time=... for steadier figures.
#include <benchmark/benchmark.h>

#include "content/art/art_catalogue.h"
#include "content/sound/sound_catalogue.h"
#include "engine/headless/headless_runner.h"

namespace {

void BM_RegisterArt(benchmark::State& state) {
  const float pixelScale = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) {
    engine::HeadlessRunner runner;
    glisse::art::RegisterArt(runner.GetEngine(), pixelScale);
  }
}
BENCHMARK(BM_RegisterArt)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RegisterSounds(benchmark::State& state) {
  for (auto _ : state) {
    engine::HeadlessRunner runner;
    glisse::sound::RegisterSounds(runner.GetEngine());
  }
}
BENCHMARK(BM_RegisterSounds)->Unit(benchmark::kMillisecond);

// Everything the game makes at start-up on a 1080 x 1920 screen.
void BM_ArtAndSoundsAtStartUp(benchmark::State& state) {
  for (auto _ : state) {
    engine::HeadlessRunner runner;
    glisse::art::RegisterArt(runner.GetEngine(), 1.0f);
    glisse::sound::RegisterSounds(runner.GetEngine());
  }
}
BENCHMARK(BM_ArtAndSoundsAtStartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
