// A* from corner to corner of a 100 x 100 map with 30% of its cells blocked.
#include <benchmark/benchmark.h>

#include "engine/random.h"
#include "engine/tilemap.h"

namespace {

// The seed alone decides the map: cells draw in a fixed row-by-row order from a freshly seeded
// generator, so timings of separate runs use the same blocks.
engine::TileMap makeMap(uint32_t seed) {
  engine::TileMap m(100, 100);
  m.addTileSet("terrain", {{-1, 32, false, ""}, {-1, 0, true, ""}});
  m.addLayer("Ground");
  engine::Random::seed(seed);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) m.setTile(0, {x, y}, engine::Random::range(0, 100) < 30 ? 1 : 0);
  // Cleared after the fill, since the draw may have put tile 1 on either end.
  m.setTile(0, {0, 0}, 0);
  m.setTile(0, {99, 99}, 0);
  return m;
}

// The first seed from `from` whose corners are joined under these options.
engine::TileMap connectedMap(engine::PathOptions opt) {
  std::vector<engine::GridCell> path;
  // There is no upper limit: the loop ends only at a joined map. It probes with the options that
  // are timed later, so the two benchmarks may settle on different seeds and thus different maps.
  for (uint32_t seed = 1;; ++seed) {
    engine::TileMap m = makeMap(seed);
    if (m.findPath({0, 0}, {99, 99}, path, opt)) return m;
  }
}

void run(benchmark::State& state, engine::PathOptions opt) {
  engine::TileMap m = connectedMap(opt);
  std::vector<engine::GridCell> path;
  for (auto _ : state) {
    bool found = m.findPath({0, 0}, {99, 99}, path, opt);
    benchmark::DoNotOptimize(found);
  }
  state.counters["steps"] = static_cast<double>(path.size());
}

void BM_AStarCornerToCorner8(benchmark::State& state) {
  run(state, {true, false});
}
void BM_AStarCornerToCorner4(benchmark::State& state) {
  run(state, {false, false});
}

}  // namespace

BENCHMARK(BM_AStarCornerToCorner8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStarCornerToCorner4)->Unit(benchmark::kMicrosecond);
