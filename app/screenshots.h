// The pictures of scripts/screenshots. Each screenshots_*.cpp file adds its own pictures with a
// static `ShotRegistrar`, so the screens of one topic live beside each other.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/harness.h"

struct Shot {
  std::string name;
  const char* firstScene;
  // Seconds to run before the picture, and what to do first.
  double seconds;
  std::function<void(engine::testing::Harness&)> prepare;
};

std::vector<Shot>& allShots();

struct ShotRegistrar {
  explicit ShotRegistrar(std::vector<Shot> shots) {
    for (Shot& s : shots) allShots().push_back(std::move(s));
  }
};

namespace shots {
// A game in the middle of its run: money in gold and coins, crystals, full stamina.
void prepareMidGame();
// A late game on the map: every village visited (the whole map revealed) and twenty carriages with
// full guards standing at the villages; then the camera close on a village or over the whole map.
void prepareLateMap(bool bZoomOut);
}  // namespace shots
