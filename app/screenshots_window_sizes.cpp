// The title and a village in desktop windows (600 x 800 and 760 x 620): the scene is opened again
// once the window has its size, as after a resize, and draws at the tablet's class, 768 x 1024.
#include <string>

#include "app/screenshots.h"
#include "engine/render/display.h"
#include "framework/game_manager_scenes.h"
#include "world/game_manager.h"

namespace {

using engine::testing::Harness;

Shot atWindow(const char* name, const char* scene, int width, int height) {
  return {name, scene, 2.5, [scene, width, height](Harness& h) {
            if (std::string(scene) == "VillageScene") shots::prepareMidGame();
            h.app().setSize(width, height);
            engine::Display::syncWithApp();
            GameManager::changeScene(scene, GameManager::TRANSITION_BLINDS);
          }};
}

const ShotRegistrar kWindowShots({
    atWindow("title_window_600x800", "MainScene", 600, 800),
    atWindow("title_window_760x620", "MainScene", 760, 620),
    atWindow("village_window_600x800", "VillageScene", 600, 800),
    atWindow("village_window_760x620", "VillageScene", 760, 620),
});

}  // namespace
