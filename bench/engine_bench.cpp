// Cost of the engine's frame and of its routines, on the headless backend.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/world.h"

namespace engine {
namespace {

// A typical per-frame component: a little transform work every update.
class Spinner : public Component {
 public:
  void Update() override { GetObject().Rotate(GetEngine().GetTime().deltaTime * 30); }
};

class Host : public Component {};

Routine Forever(Object& object) {
  for (;;) {
    object.SetLocalScale(
        Vec3::One(1 + 0.001f * static_cast<float>(object.GetEngine().GetTime().frameCount % 10)));
    co_await NextFrame();
  }
}

Routine OneFrame() {
  co_await NextFrame();
}

void BM_FrameWith1000ObjectsAnd200Routines(benchmark::State& state) {
  HeadlessRunner runner;
  Engine& engine = runner.GetEngine();
  engine.CreateObject("Main Camera").AddComponent<Camera>();
  Object& field = engine.CreateObject("field");
  for (int i = 0; i < 1000; ++i) {
    Object& object = engine.CreateObject("block", i % 2 == 0 ? &field : nullptr);
    Spinner& spinner = object.AddComponent<Spinner>();
    if (i % 5 == 0) spinner.StartRoutine(Forever(object));
  }
  runner.RunFrame();
  for (auto _ : state)
    engine.RunFrame(1 / 60.0f);
}
BENCHMARK(BM_FrameWith1000ObjectsAnd200Routines)->Unit(benchmark::kMicrosecond);

// Starting a routine (its first step runs inside the call) and its one resumption in the
// next frame, counted per routine over batches that share one frame.
void BM_RoutineStartAndResume(benchmark::State& state) {
  constexpr int kBatch = 1000;
  HeadlessRunner runner;
  Engine& engine = runner.GetEngine();
  Host& host = engine.CreateObject("host").AddComponent<Host>();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i)
      host.StartRoutine(OneFrame());
    engine.RunFrame(1 / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kBatch),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineStartAndResume)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
