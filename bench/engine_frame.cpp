/*
 * Measures what 5,000 objects with three small components each cost the engine, first in running
 * frames and then in being made and removed. The harness owns the loop: the components act only
 * when it steps a frame. The first benchmark builds its objects once, outside the timing, while
 * the other two build and destroy them inside every iteration. Those two differ in how the objects
 * go, by one call on the parent or by one call per child.
 */
#include <benchmark/benchmark.h>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/testing/harness.h"

namespace {

// Three small behaviours of the kind a busy scene carries: one moves, one counts, one reads time.
class Mover : public engine::Component {
 public:
  void onFrame() override {
    engine::Vec3 p = gameObject().localPosition();
    p.x += 0.001f;
    gameObject().setLocalPosition(p);
  }
};

class Ticker : public engine::Component {
 public:
  // Rises by one a frame and falls by one a fixed step, so it holds the difference: 3 frames with
  // 2 fixed steps leave 1.
  int ticks = 0;
  void onFrame() override { ++ticks; }
  void onFixedStep() override { --ticks; }
};

// Overrides nothing, so it adds only the cost of a component that is merely present.
class Idle : public engine::Component {};

void BM_FrameWith5000Objects(benchmark::State& state) {
  engine::testing::Harness h;
  engine::GameObject& root = engine::GameObject::create("Map");
  for (int i = 0; i < 5000; ++i) {
    engine::GameObject& o = engine::GameObject::create("Object", &root);
    o.addComponent<Mover>();
    o.addComponent<Ticker>();
    o.addComponent<Idle>();
  }
  // Kept before the loop so that starting 15,000 components does not fall into the first timed
  // frame.
  h.step(0.0);  // starts everything
  for (auto _ : state) {
    h.step(1.0 / 60.0);
  }
  state.counters["components"] = static_cast<double>(engine::World::activeComponentCount());
}
BENCHMARK(BM_FrameWith5000Objects)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy5000Objects(benchmark::State& state) {
  engine::testing::Harness h;
  for (auto _ : state) {
    engine::GameObject& root = engine::GameObject::create("Batch");
    for (int i = 0; i < 5000; ++i) {
      engine::GameObject& o = engine::GameObject::create("Object", &root);
      o.addComponent<Mover>();
      o.addComponent<Ticker>();
      o.addComponent<Idle>();
    }
    // Only the root is named here, unlike the row-by-row benchmark below. The step after it keeps
    // the frame's share of the removal inside the timing.
    engine::destroy(root);
    h.step(0.0);
  }
}
BENCHMARK(BM_CreateAndDestroy5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Many siblings destroyed one by one in a frame, as when a list view is emptied.
void BM_Destroy5000SiblingsOneByOne(benchmark::State& state) {
  engine::testing::Harness h;
  for (auto _ : state) {
    engine::GameObject& root = engine::GameObject::create("List");
    for (int i = 0; i < 5000; ++i) {
      engine::GameObject& o = engine::GameObject::create("Row", &root);
      o.addComponent<Mover>();
      o.addComponent<Ticker>();
      o.addComponent<Idle>();
    }
    for (engine::GameObject* row : root.children()) engine::destroy(*row);
    h.step(0.0);
    // The rows were destroyed but not their parent. Without this call an empty list would stay
    // behind after every iteration.
    engine::World::destroyNow(root);
  }
}
BENCHMARK(BM_Destroy5000SiblingsOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace
