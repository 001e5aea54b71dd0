// One contact pass over 200 colliders that move every frame.
#include "engine/contacts.h"

#include <benchmark/benchmark.h>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/testing/harness.h"

namespace {

// All 200 counters add to one shared total through the pointer, and enter, stay and exit weigh the
// same in it.
struct Counter : engine::Component {
  long* events;
  explicit Counter(long* e) : events(e) {}
  void onContactEnter(const engine::Contact&) override { ++*events; }
  void onContactStay(const engine::Contact&) override { ++*events; }
  void onContactExit(const engine::Contact&) override { ++*events; }
};

void BM_Contacts200Moving(benchmark::State& state) {
  engine::testing::Harness h;
  engine::Random::seed(5);
  long events = 0;
  struct Mover {
    engine::GameObject* o;
    engine::Vec2 v;
  };
  std::vector<Mover> movers;
  // A 32 x 32 field, like the world map's size in world units, with carriage-sized shapes.
  for (int i = 0; i < 200; ++i) {
    auto& o = engine::GameObject::create("c" + std::to_string(i));
    // The second draw is negated, so y runs from 0 down to -32, the same range the turn-back test
    // in the loop uses.
    o.setPosition({engine::Random::range(0.0f, 32.0f), -engine::Random::range(0.0f, 32.0f), -1});
    // Indices 0, 3, up to 198 give 67 circles; the other 133 are trigger boxes.
    if (i % 3 == 0) {
      o.addComponent<engine::CircleCollider>(0.3f);
    } else {
      o.addComponent<engine::BoxCollider>(engine::Vec2{0.64f, 0.64f}).isTrigger = true;
    }
    o.addComponent<Counter>(&events);
    movers.push_back({&o, {engine::Random::range(-0.1f, 0.1f), engine::Random::range(-0.1f, 0.1f)}});
  }
  for (auto _ : state) {
    for (auto& m : movers) {
      engine::Vec3 p = m.o->position();
      p.x += m.v.x;
      p.y += m.v.y;
      // Only the speed turns; the position may lie outside for one pass. With x 31.95 and speed
      // 0.08 the mover lands on 32.03, turns, and is back at 31.95 on the next pass.
      if (p.x < 0 || p.x > 32) m.v.x = -m.v.x;
      if (p.y > 0 || p.y < -32) m.v.y = -m.v.y;
      m.o->setPosition(p);
    }
    // Called directly instead of stepping the harness, so the timing holds the moves above and
    // this pass but no whole frame.
    engine::Contacts::step();
  }
  state.counters["pairs"] = static_cast<double>(engine::Contacts::pairCount());
  // The total is divided by the iterations: 50,000 calls over 1,000 passes show as 50.
  state.counters["calls/pass"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_Contacts200Moving)->Unit(benchmark::kMicrosecond);
