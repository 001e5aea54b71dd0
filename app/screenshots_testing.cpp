// Developer pictures: the testing panel over a village, and the testing scene with its figure
// walking and a few debug messages.
#include "app/screenshots.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "scenes/testing/testing_scene.h"
#include "scenes/village/village_scene.h"

namespace {

const ShotRegistrar kTestingShots({
    {"testing_village_panel", "VillageScene", 1.5,
     [](engine::testing::Harness&) {
       shots::prepareMidGame();
       UserPref::setDeveloperMode(true);
       if (VillageScene* s = VillageScene::Instance.get()) s->initTestingMode();
       MyUtils::log("developer mode: the village's hooks are on the panel");
     }},
    {"testing_scene", "TestingScene", 1.0,
     [](engine::testing::Harness&) {
       if (TestingScene* s = TestingScene::Instance.get()) {
         s->testing1();
         s->showDebugMessage("show ad.");
         s->showDebugMessage("play ad done.");
       }
     }},
});

}  // namespace
