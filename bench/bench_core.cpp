// A frame of 5,000 active behaviours and 1,000 running routines on the virtual clock.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {

// Gives each frame's Update a small piece of real work.
struct Ticker : engine::Behaviour {
  float elapsed = 0;
  void Update() override { elapsed += engine::Time::deltaTime(); }
};

struct Idle : engine::Behaviour {};

// Never finishes: it adds one step, then waits for the next frame, so the number of running
// routines stays constant.
engine::Routine Forever(int* steps) {
  for (;;) {
    ++*steps;
    co_await engine::NextFrame();
  }
}

void BM_FrameWithBehavioursAndRoutines(benchmark::State& state) {
  engine::Engine engine;
  int steps = 0;
  // The first 1,000 objects also carry an Idle, which only hosts a routine.
  for (int i = 0; i < 5000; ++i) {
    engine::GameObject* go = engine::GameObject::Create("ticker");
    go->AddComponent<Ticker>();
    if (i < 1000) go->AddComponent<Idle>()->StartCoroutine(Forever(&steps));
  }
  // Runs one frame untimed, keeping first-frame work out of the measurement.
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FrameWithBehavioursAndRoutines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
