// A busy frame: 2,000 sprites and 200 texts drawn by the software renderer into memory.
#include <benchmark/benchmark.h>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/harness.h"

namespace {
std::shared_ptr<engine::Sprite> makeSprite() {
  std::vector<uint8_t> px(16 * 16 * 4);
  // Each step of i is one four-byte pixel. The first byte wraps at 256, which gives a repeating
  // ramp: i = 36 stores 252, i = 40 makes 280 and stores 24.
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(i * 7);
    px[i + 1] = 120;
    px[i + 2] = 200;
    px[i + 3] = 255;
  }
  return engine::Sprite::whole(std::make_shared<engine::Texture>(16, 16, std::move(px)), 32.0f);
}

void BM_DrawFrame(benchmark::State& state) {
  engine::testing::Harness h;
  engine::Random::seed(3);
  engine::GameObject::create("MainCamera").addComponent<engine::Camera>();
  auto sprite = makeSprite();
  for (int i = 0; i < 2000; ++i) {
    engine::GameObject& o = engine::GameObject::create("Sprite");
    o.setPosition({engine::Random::range(-3.0f, 3.0f), engine::Random::range(-5.0f, 5.0f), 0});
    auto& r = o.addComponent<engine::SpriteRenderer>();
    // One sprite, and so one texture, is shared by all 2,000 renderers; their random sorting
    // orders mix them over the layers.
    r.sprite = sprite;
    r.sortingOrder = static_cast<int16_t>(engine::Random::range(0, 10));
  }
  const char* words[] = {"Trade", "貿易路線", "贸易", "交易ルート", "무역 경로", "Gold 1,250"};
  for (int i = 0; i < 200; ++i) {
    engine::GameObject& o = engine::GameObject::create("Label");
    o.setPosition({engine::Random::range(-3.0f, 3.0f), engine::Random::range(-5.0f, 5.0f), 0});
    auto& t = o.addComponent<engine::TextMesh>();
    t.setCharacterSize(0.1f);
    // The 6 must match the number of words, or the index runs past the array or leaves words out.
    // With 200 labels the first two words appear 34 times and the others 33.
    t.setText(words[i % 6]);
  }
  // One frame runs untimed, so the first frame of the new objects is not part of the figures.
  h.step();
  auto device = engine::SdlRenderDevice::offscreen(16, 16);
  for (auto _ : state) {
    engine::DrawSystem::renderFrame(*device);
    std::vector<uint8_t> px;
    int w, hh;
    // The device finishes a frame only when the next begins or something reads it. Reading here
    // makes each iteration pay for its own frame, plus the copy into a new buffer.
    device->readPixels(px, w, hh);
    benchmark::DoNotOptimize(px.data());
  }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);
}  // namespace
