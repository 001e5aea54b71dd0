// A frame's tween update with many running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/time.h"
#include "engine/tween.h"

namespace {

struct Value {
  float v[3] = {0, 0, 0};
};

void BM_UpdateTweens(benchmark::State& state) {
  std::vector<Value> values(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < values.size(); ++i) {
    Value* p = &values[i];
    float to[3] = {10.0f, 5.0f, 0.0f};
    engine::Tweens::add({i + 1, [] { return true; }},
                        {3, [p](float* out) { for (int k = 0; k < 3; ++k) out[k] = p->v[k]; },
                         [p](const float* in) { for (int k = 0; k < 3; ++k) p->v[k] = in[k]; }},
                        to, 1.0f + static_cast<float>(i % 7) * 0.1f)
        .setEase(engine::Ease::InOutQuad)
        .setLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    engine::Time::beginFrame(0.016);
    engine::Tweens::update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
  }
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Tweens::clear();
}
BENCHMARK(BM_UpdateTweens)->Arg(5000);

}  // namespace
