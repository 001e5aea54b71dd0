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

// Times the draw of one frame per iteration; `step` runs one frame without drawing before each
// (untimed when `bStepping`). The device finishes a frame when the next begins (or something reads
// or shows it), so each iteration pays for one whole frame; showing it is not counted, as before.
template <class Step>
void drawFrames(benchmark::State& state, Step step, bool bStepping) {
  auto device = engine::SdlRenderDevice::offscreen(kWidth, kHeight);
  for (int i = 0; i < 10; ++i) {
    step();
    engine::DrawSystem::renderFrame(*device);
  }
  long calls = 0, drawn = 0;
  long long covered = 0;
  for (auto _ : state) {
    if (bStepping) {
      state.PauseTiming();
      step();
      state.ResumeTiming();
    }
    const long before = device->drawCalls(), drawnBefore = device->callsDrawn();
    const long long coveredBefore = device->pixelsCovered();
    engine::DrawSystem::renderFrame(*device);
    calls = device->drawCalls() - before;
    drawn = device->callsDrawn() - drawnBefore;
    covered = device->pixelsCovered() - coveredBefore;
    benchmark::ClobberMemory();
  }
  state.counters["draw_calls"] = static_cast<double>(calls);
  state.counters["calls_drawn"] = static_cast<double>(drawn);
  // The frame's pixels written over, in frames: its floor is this many copies of the frame's bytes.
  state.counters["overdraw"] = static_cast<double>(covered) / (static_cast<double>(kWidth) * kHeight);
}

// The steady frame, the same again and again: the first frames build the cached blocks and scaled
// copies. A frame that begins like the last one starts from the kept picture of that beginning, and
// one that agrees with it wholly is not drawn again at all, so `calls_drawn` (the calls the renderer
// really drew) says how much of the frame was drawn.
inline void drawSteadyFrames(benchmark::State& state) {
  const auto still = [] {};
  drawFrames(state, still, false);
}

// The scene moving between frames, each frame's draw timed alone.
template <class Step>
void drawMovingFrames(benchmark::State& state, Step step) {
  drawFrames(state, step, true);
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
