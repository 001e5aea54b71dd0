#include "tools/mapgen/world_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <queue>
#include <stdexcept>

#include "tools/mapgen/noise.h"
#include "tools/mapgen/tile_catalog.h"

namespace mapgen {
namespace {

constexpr int N = kWorldSide;
// Monster kinds, which are also the village styles.
enum Style : int { kUndead = 1, kJungle, kSea, kForestKind, kField, kCave, kDevil, kIce };

size_t at(int x, int y) {
  return static_cast<size_t>(y) * N + static_cast<size_t>(x);
}
bool inMap(int x, int y) {
  return x >= 0 && y >= 0 && x < N && y < N;
}
int manhattan(int x0, int y0, int x1, int y1) {
  return std::abs(x0 - x1) + std::abs(y0 - y1);
}

constexpr int kDx4[4] = {0, 1, 0, -1}, kDy4[4] = {-1, 0, 1, 0};  // north, east, south, west

// A terrain that a traveller may enter, for cells that must stay open in a region.
int openTerrain(int style) {
  switch (style) {
    case kUndead:
      return kDryForest;
    case kJungle:
      return kForest;
    case kSea:
      return kPlain;
    case kForestKind:
      return kGrass;
    case kField:
      return kPlain;
    case kCave:
      return kRocky;
    case kDevil:
      return kWasteland;
    case kIce:
      return kRocky;
    default:
      return kPlain;
  }
}

// The slices of a region's noise that each of its terrains takes.
struct Band {
  int terrain;
  float lo, hi;
};

const std::vector<Band>& bands(int style) {
  static const std::vector<std::vector<Band>> all = {
      {},
      {{kSwamp, 0.0f, 0.5f}, {kDryForest, 0.5f, 1.0f}},
      {{kWetland, 0.0f, 0.42f}, {kForest, 0.42f, 1.0f}},
      {{kWetland, 0.0f, 0.42f}, {kPlain, 0.42f, 1.0f}},
      {{kGrass, 0.0f, 0.38f}, {kForest, 0.38f, 1.0f}},
      {{kPlain, 0.0f, 0.55f}, {kGrass, 0.55f, 1.0f}},
      {{kRocky, 0.0f, 0.5f}, {kHill, 0.5f, 1.0f}},
      {{kDesert, 0.0f, 0.44f}, {kWasteland, 0.44f, 0.66f}, {kLava, 0.66f, 1.0f}},
      {{kRocky, 0.0f, 0.56f}, {kMountain, 0.56f, 1.0f}},
  };
  return all.at(style >= 1 && style <= 8 ? static_cast<size_t>(style) : 0);
}

int pickTerrain(int style, float n) {
  for (const Band& b : bands(style))
    if (n >= b.lo && n < b.hi) return b.terrain;
  return openTerrain(style);
}

// How deep the noise value lies inside the terrain's slice (negative outside); the ends of the noise's
// range are no border.
float affinity(int style, int terrain, float n) {
  for (const Band& b : bands(style))
    if (b.terrain == terrain) return std::min(b.lo > 0.0f ? n - b.lo : 1.0f, b.hi < 1.0f ? b.hi - n : 1.0f);
  return -1.0f;
}

class Generator {
 public:
  Generator(const std::vector<VillageSite>& villages, uint32_t seed) : v_(villages), seed_(seed) {
    if (v_.empty()) throw std::runtime_error("the world map needs at least one village");
    for (const VillageSite& s : v_)
      if (!inMap(s.x, s.y) || s.style < 1 || s.style > 8)
        throw std::runtime_error("village " + std::to_string(s.index) + " lies off the map or has no style");
    // Each village's landform must be its own, or one of them could not match its region.
    for (size_t a = 0; a < v_.size(); ++a)
      for (size_t b = a + 1; b < v_.size(); ++b)
        if (manhattan(v_[a].x, v_[a].y, v_[b].x, v_[b].y) <= 2 * kLandformRadius)
          throw std::runtime_error("villages " + std::to_string(v_[a].index) + " and " +
                                   std::to_string(v_[b].index) + " are too close to have land of their own");
    const size_t n = static_cast<size_t>(N) * N;
    land_.assign(n, 0);
    forced_.assign(n, kFree);
    owner_.assign(n, -1);
    terrain_.assign(n, kWater);
  }

  WorldMap run() {
    shapeLand();
    cleanLand();
    assignRegions();
    paintTerrain();
    for (int pass = 0; pass < 2; ++pass) smoothSpecks();
    settleVillages();
    connectVillages();
    smoothSpecks(true);
    WorldMap out;
    out.terrain = terrain_;
    out.tiles = buildTiles();
    return out;
  }

 private:
  enum Forced : uint8_t { kFree, kLand, kSeaCell };

  int styleAt(size_t i) const { return owner_[i] < 0 ? 0 : v_[static_cast<size_t>(owner_[i])].style; }
  bool open(size_t i) const { return land_[i] && !isBlockingTerrain(terrain_[i]); }

  // Land: a band of sea round the edge with a ragged coast, bays beside the sea villages, a few lakes.
  void shapeLand() {
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        // Distance to the edge of a rounded square, so the corners are not cut square.
        const float cx = std::abs(x - (N - 1) * 0.5f), cy = std::abs(y - (N - 1) * 0.5f);
        const float edge = (N - 1) * 0.5f - std::pow(std::pow(cx, 6.0f) + std::pow(cy, 6.0f), 1.0f / 6.0f);
        float l = edge - 6.0f + (fbm(x / 17.0f, y / 17.0f, seed_ ^ 0xA1u, 4) - 0.5f) * 18.0f;
        for (const VillageSite& s : v_) {
          if (s.style != kSea) continue;
          const float dx = x - (s.x + 5.0f), dy = (y - s.y) * 0.8f;
          l -= std::max(0.0f, 7.5f - std::sqrt(dx * dx + dy * dy)) * 1.3f;
        }
        int nearest = N * 2;
        for (const VillageSite& s : v_) nearest = std::min(nearest, manhattan(x, y, s.x, s.y));
        const bool lake = edge > 9 && nearest > 7 && fbm(x / 8.0f, y / 8.0f, seed_ ^ 0x5EEDu, 2) > 0.7f;
        const bool rim = std::min({x, y, N - 1 - x, N - 1 - y}) < 2;  // the map ends at sea
        land_[at(x, y)] = l > 0 && !lake && !rim;
      }
    // The land that sets a village's prices is its own: only the sea villages look out over water.
    for (const VillageSite& s : v_)
      for (int y = s.y - kLandformRadius - 1; y <= s.y + kLandformRadius + 1; ++y)
        for (int x = s.x - kLandformRadius - 1; x <= s.x + kLandformRadius + 1; ++x) {
          if (!inMap(x, y)) continue;
          const int d = manhattan(x, y, s.x, s.y);
          if (d > kLandformRadius + 1) continue;
          if (s.style != kSea) {
            forced_[at(x, y)] = kLand;
          } else if (std::max(std::abs(x - s.x), std::abs(y - s.y)) <= 1 ||
                     (x <= s.x && d <= kLandformRadius)) {
            forced_[at(x, y)] = kLand;
          } else if (y == s.y && x >= s.x + 3) {
            forced_[at(x, y)] = kSeaCell;
          }
        }
    for (size_t i = 0; i < land_.size(); ++i)
      if (forced_[i] != kFree) land_[i] = forced_[i] == kLand;
  }

  int landNeighbours8(int x, int y) const {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx || dy) && inMap(x + dx, y + dy) && land_[at(x + dx, y + dy)]) ++n;
    return n;
  }

  // Labels the 4-connected cells for which `member` holds; returns the label per cell (-1 outside) and
  // the size of each label.
  template <typename Pred>
  std::vector<int> label(Pred member, std::vector<int>& sizes) const {
    std::vector<int> lab(land_.size(), -1);
    sizes.clear();
    std::vector<int> stack;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        if (lab[at(x, y)] >= 0 || !member(at(x, y))) continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        stack.push_back(static_cast<int>(at(x, y)));
        lab[at(x, y)] = id;
        while (!stack.empty()) {
          const int i = stack.back();
          stack.pop_back();
          ++sizes[static_cast<size_t>(id)];
          const int cx = i % N, cy = i / N;
          for (int d = 0; d < 4; ++d) {
            const int nx = cx + kDx4[d], ny = cy + kDy4[d];
            if (!inMap(nx, ny) || lab[at(nx, ny)] >= 0 || !member(at(nx, ny))) continue;
            lab[at(nx, ny)] = id;
            stack.push_back(static_cast<int>(at(nx, ny)));
          }
        }
      }
    return lab;
  }

  // No lone cells of land or water, no puddles, no specks of islands.
  void cleanLand() {
    for (int pass = 0; pass < 3; ++pass) {
      std::vector<uint8_t> next = land_;
      for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
          if (forced_[at(x, y)] != kFree || std::min({x, y, N - 1 - x, N - 1 - y}) < 2) continue;
          const int n = landNeighbours8(x, y);
          if (land_[at(x, y)] && n <= 2) next[at(x, y)] = 0;
          if (!land_[at(x, y)] && n >= 6) next[at(x, y)] = 1;
        }
      land_ = next;
    }
    std::vector<int> sizes;
    std::vector<int> water = label([&](size_t i) { return !land_[i]; }, sizes);
    for (size_t i = 0; i < land_.size(); ++i)
      if (!land_[i] && sizes[static_cast<size_t>(water[i])] < 12 && forced_[i] == kFree) land_[i] = 1;
    std::vector<int> ground = label([&](size_t i) { return land_[i] != 0; }, sizes);
    const int home = ground[at(v_[0].x, v_[0].y)];
    for (size_t i = 0; i < land_.size(); ++i)
      if (land_[i] && ground[i] != home && sizes[static_cast<size_t>(ground[i])] < 30 && forced_[i] == kFree)
        land_[i] = 0;
  }

  // Each land cell belongs to a village: its own surroundings outright, the rest by a warped nearness so
  // the borders between regions wander.
  void assignRegions() {
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        int best = -1;
        for (size_t k = 0; k < v_.size(); ++k)
          if (manhattan(x, y, v_[k].x, v_[k].y) <= kLandformRadius + 1) best = static_cast<int>(k);
        if (best < 0) {
          const float px = x + (fbm(x / 11.0f, y / 11.0f, seed_ + 1, 2) - 0.5f) * 16.0f;
          const float py = y + (fbm(x / 11.0f, y / 11.0f, seed_ + 2, 2) - 0.5f) * 16.0f;
          float bestD = 1e30f;
          for (size_t k = 0; k < v_.size(); ++k) {
            const float dx = px - v_[k].x, dy = py - v_[k].y, d = dx * dx + dy * dy;
            if (d < bestD) {
              bestD = d;
              best = static_cast<int>(k);
            }
          }
        }
        owner_[at(x, y)] = best;
      }
  }

  // Smooth noise per region, warped so its patches do not line up with the axes.
  float terrainNoise(int x, int y, int style) const {
    const uint32_t k = seed_ + static_cast<uint32_t>(style) * 7919u;
    const float wx = (fbm(x / 9.0f, y / 9.0f, k + 11, 2) - 0.5f) * 8.0f;
    const float wy = (fbm(x / 9.0f, y / 9.0f, k + 13, 2) - 0.5f) * 8.0f;
    return fbm((x + wx) / 6.5f, (y + wy) / 6.5f, k, 2);
  }

  void paintTerrain() {
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const size_t i = at(x, y);
        if (!land_[i]) {
          terrain_[i] = kWater;
          continue;
        }
        const int style = styleAt(i);
        terrain_[i] = pickTerrain(style, terrainNoise(x, y, style));
      }
  }

  bool isVillageCell(int x, int y) const {
    for (const VillageSite& s : v_)
      if (s.x == x && s.y == y) return true;
    return false;
  }

  // A land cell none of whose four neighbours shares its terrain takes the commonest terrain of its
  // region among its eight neighbours.
  // `late`: after the villages are settled and joined, so their landforms and the passes stay as they are.
  void smoothSpecks(bool late = false) {
    std::vector<int> next = terrain_;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const size_t i = at(x, y);
        if (!land_[i] || (late && inAnyLandform(x, y))) continue;
        bool alone = true;
        for (int d = 0; d < 4 && alone; ++d) {
          const int nx = x + kDx4[d], ny = y + kDy4[d];
          if (inMap(nx, ny) && terrain_[at(nx, ny)] == terrain_[i]) alone = false;
        }
        if (!alone) continue;
        // The region's own terrains first; a speck on a border between regions may take the other's.
        const std::vector<int>& allowed = regionTerrains(styleAt(i));
        std::array<int, kTerrainCount> own{}, any{};
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if ((!dx && !dy) || !inMap(x + dx, y + dy)) continue;
            const int t = terrain_[at(x + dx, y + dy)];
            if (t == kWater || t == terrain_[i]) continue;  // diagonal kin do not make a speck belong
            ++any[static_cast<size_t>(t)];
            if (std::find(allowed.begin(), allowed.end(), t) != allowed.end()) ++own[static_cast<size_t>(t)];
          }
        auto commonest = [](const std::array<int, kTerrainCount>& count) {
          int best = -1;
          for (int t = 0; t < kTerrainCount; ++t)
            if (count[static_cast<size_t>(t)] > 0 &&
                (best < 0 || count[static_cast<size_t>(t)] > count[static_cast<size_t>(best)]))
              best = t;
          return best;
        };
        int best = commonest(own);
        if (best < 0 && !inAnyLandform(x, y)) best = commonest(any);
        if (best >= 0 && !(late && isBlockingTerrain(best))) next[i] = best;
      }
    terrain_ = next;
  }

  // Every village stands on open land with open cells round it, and sees every terrain of its region.
  void settleVillages() {
    for (size_t k = 0; k < v_.size(); ++k) {
      const VillageSite& s = v_[k];
      std::vector<size_t> painted;  // a later patch never paints over an earlier one
      for (int y = s.y - 1; y <= s.y + 1; ++y)
        for (int x = s.x - 1; x <= s.x + 1; ++x)
          if (inMap(x, y) && land_[at(x, y)] && isBlockingTerrain(terrain_[at(x, y)]))
            terrain_[at(x, y)] = openTerrain(s.style);
      for (int t : regionTerrains(s.style)) {
        if (t == kWater) continue;  // the bays see to that
        bool present = false;
        for (int y = s.y - kLandformRadius; y <= s.y + kLandformRadius && !present; ++y)
          for (int x = s.x - kLandformRadius; x <= s.x + kLandformRadius && !present; ++x)
            if (inMap(x, y) && manhattan(x, y, s.x, s.y) <= kLandformRadius && terrain_[at(x, y)] == t)
              present = true;
        if (present) continue;
        // A small patch where the region's noise leans most toward the missing terrain, so it joins the
        // land as if it had grown there; a blocking one stays clear of the ring round the village.
        const int nearest = isBlockingTerrain(t) ? 3 : 2;
        struct Candidate {
          float affinity;
          uint32_t tie;
          int x, y;
        };
        std::vector<Candidate> candidates;
        for (int y = s.y - kLandformRadius; y <= s.y + kLandformRadius; ++y)
          for (int x = s.x - kLandformRadius; x <= s.x + kLandformRadius; ++x) {
            const int d = manhattan(x, y, s.x, s.y);
            if (!inMap(x, y) || d < nearest || d > kLandformRadius || !land_[at(x, y)] ||
                std::find(painted.begin(), painted.end(), at(x, y)) != painted.end())
              continue;
            const uint32_t tie =
                mix(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed_ + static_cast<uint32_t>(t));
            candidates.push_back({affinity(s.style, t, terrainNoise(x, y, s.style)), tie, x, y});
          }
        auto better = [](const Candidate& a, const Candidate& b) {
          return a.affinity != b.affinity ? a.affinity > b.affinity : a.tie > b.tie;
        };
        // The best cell, then its best neighbours, so the patch is one piece.
        std::vector<Candidate> patch;
        while (patch.size() < 4) {
          const Candidate* pick = nullptr;
          for (const Candidate& c : candidates) {
            bool taken = false, touches = patch.empty();
            for (const Candidate& p : patch) {
              taken = taken || (p.x == c.x && p.y == c.y);
              touches = touches || manhattan(p.x, p.y, c.x, c.y) == 1;
            }
            if (!taken && touches && (!pick || better(c, *pick))) pick = &c;
          }
          if (!pick) break;
          patch.push_back(*pick);
        }
        for (const Candidate& c : patch) {
          terrain_[at(c.x, c.y)] = t;
          painted.push_back(at(c.x, c.y));
        }
      }
    }
  }

  bool inAnyLandform(int x, int y) const {
    for (const VillageSite& s : v_)
      if (manhattan(x, y, s.x, s.y) <= kLandformRadius) return true;
    return false;
  }

  // Cuts passes (through mountains, lava, and as a last resort causeways over water) until every
  // village's open land joins the first village's.
  void connectVillages() {
    for (int round = 0; round < 200; ++round) {
      std::vector<int> sizes;
      const std::vector<int> comp = label([&](size_t i) { return open(i); }, sizes);
      const int home = comp[at(v_[0].x, v_[0].y)];
      const VillageSite* cut = nullptr;
      for (const VillageSite& s : v_)
        if (comp[at(s.x, s.y)] != home) {
          cut = &s;
          break;
        }
      if (!cut) return;
      // Cheapest way from the stranded village's land to the first village's.
      const int from = comp[at(cut->x, cut->y)];
      std::vector<int> cost(land_.size(), -1), back(land_.size(), -1);
      using Entry = std::pair<int, int>;
      std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
      for (size_t i = 0; i < land_.size(); ++i)
        if (comp[i] == from) {
          cost[i] = 0;
          queue.push({0, static_cast<int>(i)});
        }
      int reached = -1;
      while (!queue.empty()) {
        const auto [c, i] = queue.top();
        queue.pop();
        if (c != cost[static_cast<size_t>(i)]) continue;
        if (comp[static_cast<size_t>(i)] == home) {
          reached = i;
          break;
        }
        const int cx = i % N, cy = i / N;
        for (int d = 0; d < 4; ++d) {
          const int nx = cx + kDx4[d], ny = cy + kDy4[d];
          if (!inMap(nx, ny)) continue;
          const size_t j = at(nx, ny);
          int step = open(j) ? 1 : (land_[j] ? 6 : 40);
          if (!open(j) && inAnyLandform(nx, ny)) step += 1000;
          const int nc = c + step;
          if (cost[j] < 0 || nc < cost[j]) {
            cost[j] = nc;
            back[j] = i;
            queue.push({nc, static_cast<int>(j)});
          }
        }
      }
      if (reached < 0)
        throw std::runtime_error("cannot join village " + std::to_string(cut->index) + " to the others");
      for (int i = reached; i >= 0 && comp[static_cast<size_t>(i)] != from;
           i = back[static_cast<size_t>(i)]) {
        const size_t j = static_cast<size_t>(i);
        if (open(j)) continue;
        land_[j] = 1;
        terrain_[j] = openTerrain(styleAt(j));
      }
    }
    throw std::runtime_error("the villages could not be joined");
  }

  int terrainOr(int x, int y, int fallback) const { return inMap(x, y) ? terrain_[at(x, y)] : fallback; }

  // The ground of a terrain drawn under its overlay: the overlay decides the terrain, the ground only the
  // look.
  engine::TileMap buildTiles() const {
    engine::TileMap map(N, N, engine::TileMap::kDefaultCellSize);
    map.name = "Tile Map";
    map.fogName = "Fog of War";
    const TileSetIndexes sets = addTerrainTileSets(map);
    const int groundLayer = map.addLayer("Ground");
    const int overlayLayer = map.addLayer("Overlay");
    const int detailLayer = map.addLayer("Detail");  // a second overlay, for looks only
    auto g = [&](const char* sprite) { return sets.groundFirst + groundTile(sprite); };
    auto o = [&](const std::string& sprite) { return sets.overlayFirst + overlayTile(sprite); };
    const int none = sets.overlayFirst;  // the clear overlay: the ground decides
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        const size_t i = at(x, y);
        const int t = terrain_[i], style = styleAt(i);
        const uint32_t h = mix(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed_ ^ 0x7E1Eu);
        const bool alt = h % 5 == 0;                          // a second look here and there
        const std::string b = (h >> 8) % 3 == 0 ? "_b" : "";  // overlays vary more often
        int ground = g("plain_a"), over = none;
        auto neighbours = [&](auto pred) {
          int n = 0;
          for (int d = 0; d < 4; ++d) n += pred(terrainOr(x + kDx4[d], y + kDy4[d], kWater)) ? 1 : 0;
          return n;
        };
        switch (t) {
          case kWater:
            ground = g(h % 4 == 0 ? "water_b" : "water_a");
            break;
          case kPlain:
            ground = g(alt ? "plain_b" : "plain_a");
            break;
          case kGrass:
            ground = g("plain_a");
            over = o(h % 2 ? "grass_b" : "grass_a");
            break;
          case kForest:
            ground = g(style == kJungle ? "wetland_a" : "plain_a");
            over = o((style == kJungle ? "jungle" : "forest") + b);
            break;
          case kDryForest:
            ground = g("wasteland_a");
            over = o("dry_forest");
            break;
          case kWasteland:
            // Beside green land a wasteland cell is a bare patch on grass, so the border is not ruled.
            if (neighbours([](int n) { return n == kPlain || n == kGrass || n == kForest; }) >= 3) {
              ground = g("plain_a");
              over = o("waste_patch");
            } else {
              ground = g(alt ? "wasteland_b" : "wasteland_a");
            }
            break;
          case kWetland:
            ground = g(alt ? "wetland_b" : "wetland_a");
            break;
          case kSwamp:
            ground = g(fbm(x / 4.0f, y / 4.0f, seed_ ^ 0x5A4Du, 1) > 0.6f ? "swamp_b" : "swamp_a");
            break;
          case kDesert:
            ground = g(alt ? "desert_b" : "desert_a");
            if (fbm(x / 5.0f, y / 5.0f, seed_ ^ 0xD0Eu, 2) > 0.55f) over = o("dunes");
            break;
          case kHill:
            ground = g(style == kCave ? "wasteland_a" : "plain_a");
            over = o((style == kCave ? "hill_rock" : "hill") + b);
            break;
          case kRocky:
            ground = g(style == kIce ? "stone" : "wasteland_a");
            over = o((style == kIce ? "rocks_snow" : "rocks") + b);
            break;
          case kMountain:
            ground = g(style == kIce ? "stone" : "wasteland_a");
            over = o((style == kIce ? "mountain_snow" : "mountain") + b);
            break;
          case kLava:
            if (neighbours([](int n) { return n == kLava; }) == 0) {
              ground = g("wasteland_a");
              over = o("lava_pool");
            } else {
              ground = g(alt ? "lava_b" : "lava_a");
            }
            break;
          default:
            break;
        }
        map.setTile(groundLayer, {x, y}, ground);
        map.setTile(overlayLayer, {x, y}, over);
      }
    drawShores(map, sets, overlayLayer, detailLayer,
               [&](int x, int y) { return terrainOr(x, y, kWater) == kWater; });
    return map;
  }

  const std::vector<VillageSite>& v_;
  uint32_t seed_;
  std::vector<uint8_t> land_, forced_;
  std::vector<int> owner_, terrain_;
};

}  // namespace

bool isBlockingTerrain(int terrain) {
  return terrain == kWater || terrain == kLava || terrain == kMountain;
}

const std::vector<int>& regionTerrains(int style) {
  static const std::vector<std::vector<int>> sets = {
      {},
      {kSwamp, kDryForest},          // undead
      {kForest, kWetland},           // jungle
      {kWater, kPlain, kWetland},    // sea
      {kForest, kGrass},             // forest
      {kPlain, kGrass},              // field
      {kHill, kRocky},               // cave
      {kLava, kWasteland, kDesert},  // devil
      {kMountain, kRocky},           // ice
  };
  return sets.at(style >= 1 && style <= 8 ? static_cast<size_t>(style) : 0);
}

std::vector<VillageSite> readVillageSites(const std::string& json) {
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) throw std::runtime_error("the villages table is not a JSON object");
  std::vector<VillageSite> out;
  for (const auto& [key, row] : doc.items()) {
    VillageSite s;
    try {
      size_t used = 0;
      s.index = std::stoi(key, &used);
      if (used != key.size()) throw std::invalid_argument("not a village number");
      const auto& axis = row.at("axis");
      s.x = axis.at(0).get<int>();
      s.y = axis.at(1).get<int>();
      s.style = row.at("style").get<int>();
    } catch (const std::exception& e) {
      throw std::runtime_error("village " + key + " is malformed: " + e.what());
    }
    out.push_back(s);
  }
  std::sort(out.begin(), out.end(),
            [](const VillageSite& a, const VillageSite& b) { return a.index < b.index; });
  return out;
}

WorldMap generateWorldMap(const std::vector<VillageSite>& villages, uint32_t seed) {
  return Generator(villages, seed).run();
}

}  // namespace mapgen
