// Developer mode: the testing panel and the log console over the title and the map.
#include "app/screenshots.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "scenes/map/map_scene.h"
#include "scenes/title/main_scene.h"

namespace {

// The flag is read when a scene is made: switch it on, then let the open scene read it again.
void developerMode(BaseScene* scene) {
  UserPref::setDeveloperMode(true);
  if (scene) scene->initTestingMode();
  MyUtils::log("developer mode: the console shows the newest log lines");
  MyUtils::logWarning("a warning line");
}

const ShotRegistrar kDevtoolsShots({
    {"devtools_title_testing_panel", "MainScene", 1.0,
     [](engine::testing::Harness&) { developerMode(MainScene::Instance.get()); }},
    {"devtools_map_testing_panel", "MapScene", 1.5,
     [](engine::testing::Harness&) { developerMode(MapScene::Instance.get()); }},
});

}  // namespace
