// A frame's tween update with many running tweens on real objects.
#include <benchmark/benchmark.h>

#include "engine/object.h"
#include "engine/time.h"
#include "engine/tween_targets.h"

namespace {

// Starts the tweens once, then times only the clock step and the tween update of each frame.
void BM_UpdateTweens(benchmark::State& state) {
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& o = engine::GameObject::create("tweened");
    // Durations run from 1.0 to 1.6 s (i = 6), so the tweens do not all turn round in the same
    // frame.
    engine::tweenLocalMove(o, engine::Vec3(10.0f, 5.0f, 0.0f), 1.0f + static_cast<float>(i % 7) * 0.1f)
        .setEase(engine::Ease::InOutQuad)
        .setLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    engine::Time::beginFrame(0.016);
    engine::Tweens::update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Tweens::clear();
  engine::World::clear();
}
BENCHMARK(BM_UpdateTweens)->Arg(5000);

}  // namespace
