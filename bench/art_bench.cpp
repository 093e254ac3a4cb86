// Cost of the generated art and sounds: registering them (what start-up pays) and making
// every one of them (what the game pays over its life, each on first use or ahead of it on
// workers; the CPU column is the main thread's share). Run with
// --benchmark_min_time=... for steadier figures.
#include <benchmark/benchmark.h>

#include <string>

#include "content/art/art_catalogue.h"
#include "content/sound/sound_catalogue.h"
#include "engine/headless/headless_runner.h"

namespace {

void PaintEveryPicture(engine::Engine& engine) {
  for (const std::string& path : glisse::art::AllArtPaths()) {
    benchmark::DoNotOptimize(engine.GetResources().LoadSprite(path));
  }
}

void MakeEverySound(engine::Engine& engine) {
  for (const std::string& path : glisse::sound::AllSoundPaths()) {
    benchmark::DoNotOptimize(engine.GetResources().LoadClip(path));
  }
}

void BM_PaintArt(benchmark::State& state) {
  const float pixelScale = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) {
    engine::HeadlessRunner runner;
    glisse::art::RegisterArt(runner.GetEngine(), pixelScale);
    PaintEveryPicture(runner.GetEngine());
  }
}
BENCHMARK(BM_PaintArt)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_MakeSounds(benchmark::State& state) {
  for (auto _ : state) {
    engine::HeadlessRunner runner;
    glisse::sound::RegisterSounds(runner.GetEngine());
    MakeEverySound(runner.GetEngine());
  }
}
BENCHMARK(BM_MakeSounds)->Unit(benchmark::kMillisecond);

// What start-up itself pays on a 1080 x 1920 screen: registration (the CPU column, the main
// thread's). The wall time also holds the workers, started by registration, finishing the
// pictures without text and the music when the engine goes.
void BM_RegisterArtAndSounds(benchmark::State& state) {
  for (auto _ : state) {
    engine::HeadlessRunner runner;
    glisse::art::RegisterArt(runner.GetEngine(), 1.0f);
    glisse::sound::RegisterSounds(runner.GetEngine());
  }
}
BENCHMARK(BM_RegisterArtAndSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
