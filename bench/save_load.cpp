// Saving and loading a game record of about 1 MB of JSON, side by side with the anchor: the library
// JSON writer or reader, zlib at its default level and the same durable file write, on the same
// text in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/aes.h"
#include "core/codec.h"
#include "core/const.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"

namespace {

// Measures saving and loading of one large game next to the same work done with nlohmann, zlib and
// engine::Files. The first call of game() builds a BigGame, which fills the global GameData and
// the temporary home, and later benchmarks in the process reuse both. Ours and the anchor run
// alone or alternate through inTurns, while BM_SaveStages, BM_DeflateLevel and BM_ObjectSet look
// at single parts of the cost. A benchmark that reads GameData must call game() first.
struct BigGame {
  BigGame() {
    engine::Resources::addRoot(WM_ASSETS_DIR);
    // Seeds and clock are pinned before anything is generated, so that each run starts from the
    // same random state and time.
    engine::Random::seed(11);
    engine::Random::seedShuffle(11);
    engine::Clock::setFixedUnix(1767225600);
    // The process id keeps two runs at once out of each other's folder, which the destructor
    // deletes whole.
    home = std::filesystem::temp_directory_path() / ("wm_bench_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("WAYMARKET_HOME", home.c_str(), 1);
    GameManager::Instance()->init(true);
    GameData::reset();
    for (const auto& v : GameData::Instance->villages) {
      v->activity = 20000;
      v->develop(200, true);
      v->init(false);
      v->checkProgress(86400);
    }
    // Carriages with full guards and a full log of fights, replays included, until ~1 MB.
    for (int i = 0; i < Const::MAX_CARRIAGES && GameData::Instance->toJSON().dump().size() < 1000000; ++i) {
      // The loop condition dumps the whole game again before each carriage and stops at the first
      // text of 1,000,000 bytes or more. The first coordinate grows with i, so no two carriages
      // share a cell: i = 9 gives {19, 12}.
      auto c = Carriage::getInstance(Cell{10 + i, 10 + i % 7}, 5);
      while (!c->isMonsterFull())
        c->addMonster(
            Creature::getInstance(Creature::getKey(Creature::Kind(1 + i % 8), 6), Creature::Rarity::Rare));
      c->init();
      for (int f = 0; f < Carriage::MAX_EVENTS; ++f)
        c->addEvent(c->triggerFight(GameManager::generateEnemies(4, 0, true), false, false));
      GameData::Instance->addCarriage(c);
    }
    // Both forms are taken once, so the anchor's input stays the same while the save benchmarks
    // move the clock.
    text = GameData::Instance->toJSON().dump();
    library = nlohmann::json::parse(text);
    GameData::save();
  }
  ~BigGame() { std::filesystem::remove_all(home); }

  // Declared first, so it exists before the constructor body uses the engine and is destroyed
  // after the other members.
  engine::testing::Harness harness;
  std::filesystem::path home;
  std::string text;
  nlohmann::json library;
};

// The static is built on the first call. Benchmarks make that call ahead of their timing loop,
// which keeps the long setup out of the figures.
BigGame& game() {
  static BigGame g;
  return g;
}

std::string zlibAt(const std::string& in, int level) {
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  std::string out(size, '\0');
  // size goes in as the buffer's capacity, the worst case from compressBound, and comes back as
  // the bytes written; the resize then cuts the rest off.
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
            static_cast<uLong>(in.size()), level);
  out.resize(size);
  return out;
}
std::string zlibDefault(const std::string& in) {
  return zlibAt(in, Z_DEFAULT_COMPRESSION);
}

// A zlib stream does not carry its plain length, so the caller has to supply it; with a smaller
// plainSize uncompress would run out of room.
std::string zlibInflate(const std::string& in, size_t plainSize) {
  std::string out(plainSize, '\0');
  uLongf size = static_cast<uLongf>(plainSize);
  uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
             static_cast<uLong>(in.size()));
  out.resize(size);
  return out;
}

void BM_SaveGame(benchmark::State& state) {
  game();
  int64_t t = 1767225600;
  for (auto _ : state) {
    // The clock moves one second per save; the first runs at 1767225601.
    engine::Clock::setFixedUnix(++t);
    benchmark::DoNotOptimize(GameData::save());
  }
  state.counters["json_bytes"] = static_cast<double>(game().text.size());
  if (auto f = GameData::getLatestFile()) state.counters["file_bytes"] = static_cast<double>(f->size);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_SaveAnchor(benchmark::State& state) {
  BigGame& g = game();
  const std::string path = g.home.string() + "/anchor.z";
  for (auto _ : state) {
    // The library's tree is ready before the loop, so the anchor pays for text, deflate and write
    // but not for building a tree.
    std::string dumped = g.library.dump();
    benchmark::DoNotOptimize(engine::Files::write(path, zlibDefault(dumped)));
  }
}
BENCHMARK(BM_SaveAnchor)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  game();
  // Gives the loop a file made from the current state, whichever benchmarks ran before.
  GameData::save();
  for (auto _ : state) benchmark::DoNotOptimize(GameData::load(0, false, true));
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

void BM_LoadAnchor(benchmark::State& state) {
  BigGame& g = game();
  const std::string path = g.home.string() + "/anchor.z";
  // Writes its own input, so this also works when a filter leaves BM_SaveAnchor out.
  engine::Files::write(path, zlibDefault(g.text));
  for (auto _ : state) {
    auto bytes = engine::Files::read(path);
    nlohmann::json parsed = nlohmann::json::parse(zlibInflate(*bytes, g.text.size()));
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_LoadAnchor)->Unit(benchmark::kMillisecond);

// Ours and the anchor taken in turns, so that both see the same load of a shared machine; the
// counters are the mean wall and processor milliseconds of each and their ratios.
double cpuMs() {
  // This clock adds up all threads of the process and leaves out sleep, so a wait for the disk
  // shows in wallMs but not here. 2 s and 500,000 ns give 2000.5.
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
double wallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
template <class Ours, class Anchor>
void inTurns(benchmark::State& state, Ours ours, Anchor anchor) {
  double wall[2] = {0, 0}, cpu[2] = {0, 0};
  int64_t n = 0;
  for (auto _ : state) {
    // Side 0 is ours and side 1 the anchor. The benchmark's own time covers both together; only
    // the counters tell them apart.
    for (int side = 0; side < 2; ++side) {
      const double w = wallMs(), c = cpuMs();
      if (side == 0)
        ours();
      else
        anchor();
      wall[side] += wallMs() - w;
      cpu[side] += cpuMs() - c;
    }
    ++n;
  }
  // With n = 4 and wall sums of 80 and 100, k = 0.25 gives 20 and 25 ms and a ratio of 0.8; below
  // 1 means ours was faster.
  const double k = n > 0 ? 1.0 / static_cast<double>(n) : 0.0;
  state.counters["ours_ms"] = wall[0] * k;
  state.counters["anchor_ms"] = wall[1] * k;
  state.counters["ratio"] = wall[1] > 0 ? wall[0] / wall[1] : 0.0;
  state.counters["ours_cpu_ms"] = cpu[0] * k;
  state.counters["anchor_cpu_ms"] = cpu[1] * k;
  state.counters["cpu_ratio"] = cpu[1] > 0 ? cpu[0] / cpu[1] : 0.0;
}

void BM_SaveInTurns(benchmark::State& state) {
  BigGame& g = game();
  const std::string path = g.home.string() + "/anchor.z";
  // Starts 74,400 s after BM_SaveGame does, so the two use different save times unless that one
  // runs more than 74,400 saves.
  int64_t t = 1767300000;
  inTurns(
      state,
      [&] {
        engine::Clock::setFixedUnix(++t);
        benchmark::DoNotOptimize(GameData::save());
      },
      [&] { benchmark::DoNotOptimize(engine::Files::write(path, zlibDefault(g.library.dump()))); });
}
BENCHMARK(BM_SaveInTurns)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LoadInTurns(benchmark::State& state) {
  BigGame& g = game();
  GameData::save();
  const std::string path = g.home.string() + "/anchor.z";
  engine::Files::write(path, zlibDefault(g.text));
  inTurns(
      state, [&] { benchmark::DoNotOptimize(GameData::load(0, false, true)); },
      [&] {
        auto bytes = engine::Files::read(path);
        nlohmann::json parsed = nlohmann::json::parse(zlibInflate(*bytes, g.text.size()));
        benchmark::DoNotOptimize(parsed);
      });
}
BENCHMARK(BM_LoadInTurns)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Setting every member of a large object: linear in the member count, not quadratic.
void BM_ObjectSet(benchmark::State& state) {
  // The names are made up front, so formatting them is not timed.
  std::vector<std::string> names;
  for (int64_t i = 0; i < state.range(0); ++i) names.push_back("member" + std::to_string(i));
  for (auto _ : state) {
    JSONNode o = JSONNode::object();
    for (const auto& n : names) o.set(n, 1);
    benchmark::DoNotOptimize(o);
  }
  state.SetComplexityN(state.range(0));
}
// Runs 1024, 4096, 16384 and 65536 members; Complexity() fits the growth curve through these
// sizes.
BENCHMARK(BM_ObjectSet)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

// What the deflate level costs and gives on the same text.
void BM_DeflateLevel(benchmark::State& state) {
  BigGame& g = game();
  size_t bytes = 0;
  for (auto _ : state) bytes = zlibAt(g.text, static_cast<int>(state.range(0))).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DeflateLevel)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Where a save's time goes: the record's tree, its text, the deflate and the cipher (the file write
// and the tree's release come on top).
void BM_SaveStages(benchmark::State& state) {
  game();
  double tree = 0, text = 0, deflate = 0, cipher = 0;
  int n = 0;
  auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // node, json and packed live to the end of the iteration, so freeing them falls after t4 and
    // into none of the four sums.
    const JSONNode node = GameData::Instance->toJSON();
    const auto t1 = std::chrono::steady_clock::now();
    const std::string json = node.dump();
    const auto t2 = std::chrono::steady_clock::now();
    const std::optional<std::string> packed = StringUtilsCodec::compress(json);
    const auto t3 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(AES::Encrypt(packed.value_or(""), Const::PRIVATE_KEY));
    const auto t4 = std::chrono::steady_clock::now();
    tree += ms(t0, t1);
    text += ms(t1, t2);
    deflate += ms(t2, t3);
    cipher += ms(t3, t4);
    ++n;
  }
  state.counters["tree_ms"] = tree / n;
  state.counters["text_ms"] = text / n;
  state.counters["deflate_ms"] = deflate / n;
  state.counters["cipher_ms"] = cipher / n;
}
BENCHMARK(BM_SaveStages)->Unit(benchmark::kMillisecond);
}  // namespace
