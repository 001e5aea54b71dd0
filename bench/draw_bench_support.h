// The software-drawn frame of whatever scene is open, and the floor it is measured against.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/draw_system.h"
#include "engine/render/sdl_render_device.h"

namespace drawbench {

constexpr int kWidth = 640, kHeight = 1136;

// The steady frame: the first frames build the cached blocks and scaled copies.
inline void drawSteadyFrames(benchmark::State& state) {
  auto device = engine::SdlRenderDevice::offscreen(kWidth, kHeight);
  for (int i = 0; i < 10; ++i) engine::DrawSystem::renderFrame(*device);
  long calls = 0;
  for (auto _ : state) {
    const long before = device->drawCalls();
    engine::DrawSystem::renderFrame(*device);
    calls = device->drawCalls() - before;
    benchmark::ClobberMemory();
  }
  state.counters["draw_calls"] = static_cast<double>(calls);
}

// The floor a drawn frame cannot go under: one copy of its bytes.
inline void memcpyFloor(benchmark::State& state) {
  const size_t bytes = size_t{kWidth} * kHeight * 4u;
  std::vector<uint8_t> from(bytes, 7), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
}

}  // namespace drawbench
