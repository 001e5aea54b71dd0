// A frame's routine walk with many live routines.
#include <benchmark/benchmark.h>

#include "engine/routine.h"
#include "engine/time.h"

namespace {

engine::Routine everyFrame(int& counter) {
  for (;;) {
    co_await engine::nextFrame();
    ++counter;
  }
}

engine::Routine longWait() {
  for (;;) co_await engine::wait(3600.0f);
}

engine::RoutineHost host(uint64_t id) {
  return {id, [] { return true; }};
}

// Every routine is due and resumed.
void BM_ResumeDueRoutines(benchmark::State& state) {
  int counter = 0;
  for (int i = 0; i < state.range(0); ++i) engine::Routines::start(host(1 + i % 100), everyFrame(counter));
  for (auto _ : state) {
    engine::Time::beginFrame(0.016);
    engine::Routines::resumeFrame();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Routines::clear();
}
BENCHMARK(BM_ResumeDueRoutines)->Arg(10000);

// Every routine waits for a far time: the walk only checks them.
void BM_CheckWaitingRoutines(benchmark::State& state) {
  for (int i = 0; i < state.range(0); ++i) engine::Routines::start(host(1 + i % 100), longWait());
  for (auto _ : state) {
    engine::Time::beginFrame(0.016);
    engine::Routines::resumeFrame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Routines::clear();
}
BENCHMARK(BM_CheckWaitingRoutines)->Arg(10000);

}  // namespace
