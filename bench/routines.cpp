// A frame's routine walk with many live routines on real components.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/object.h"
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

// 100 hosts, each with an equal share of the routines.
template <class Make>
void startOnHosts(int count, Make make) {
  std::vector<engine::Component*> hosts;
  for (int i = 0; i < 100; ++i)
    hosts.push_back(&engine::GameObject::create("host").addComponent<engine::Component>());
  for (int i = 0; i < count; ++i) engine::startRoutine(*hosts[static_cast<size_t>(i % 100)], make());
}

// Every routine is due and resumed.
void BM_ResumeDueRoutines(benchmark::State& state) {
  int counter = 0;
  startOnHosts(static_cast<int>(state.range(0)), [&] { return everyFrame(counter); });
  for (auto _ : state) {
    engine::Time::beginFrame(0.016);
    engine::Routines::resumeFrame();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Routines::clear();
  engine::World::clear();
}
BENCHMARK(BM_ResumeDueRoutines)->Arg(10000);

// Every routine waits for a far time: the walk only checks them.
void BM_CheckWaitingRoutines(benchmark::State& state) {
  startOnHosts(static_cast<int>(state.range(0)), [] { return longWait(); });
  for (auto _ : state) {
    engine::Time::beginFrame(0.016);
    engine::Routines::resumeFrame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Routines::clear();
  engine::World::clear();
}
BENCHMARK(BM_CheckWaitingRoutines)->Arg(10000);

}  // namespace
