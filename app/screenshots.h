// The pictures of scripts/screenshots. Each screenshots_*.cpp file adds its own pictures with a
// static `ShotRegistrar`, so the screens of one topic live beside each other. The files build the
// object library wm_shots, which the tool and the screens test share (an archive would drop the
// registrars).
#pragma once

#include <functional>
#include <memory>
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

// Once per process: the game's resources, layouts and scenes, the status bar's preview scene, no
// network, and `home` as the data folder.
void setUp(const std::string& home);
// A new harness with the picture's state prepared (a fresh save folder under `home`, the language,
// the first scene, the preparation, the time run); the picture is what it would draw now. The
// previous harness must be gone first.
std::unique_ptr<engine::testing::Harness> run(const Shot& shot, const std::string& lang,
                                              const std::string& home);
}  // namespace shots
