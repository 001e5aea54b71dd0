// Pictures of the new player's tour: the welcome on the map, the village sheet step of the map
// tour, the build step in the village and the pointer at the market button.
#include "app/screenshots.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "scenes/village/village_scene.h"
#include "world/game_data.h"

namespace {

using engine::testing::Harness;

const ShotRegistrar kTutorialShots({
    // A new game: the welcome comes up by itself.
    {"tutorial_map_welcome", "MapScene", 1.0, [](Harness&) {}},
    {"tutorial_map_village_sheet", "MapScene", 1.0,
     [](Harness& h) {
       MapScene* s = MapScene::Instance.get();
       if (!s) return;
       shots::prepareMidGame();
       // After the welcome that a new game starts with.
       h.advance(0.5);
       s->showTutorial(203);
       h.advance(1.0);
       s->doClickTutPanel();
       if (MapVillageView* vv = s->getVillageView(11)) vv->didSelect();
       s->doCmdViewVillageInfo();
     }},
    {"tutorial_village_build", "VillageScene", 1.0,
     [](Harness&) {
       shots::prepareMidGame();
       if (VillageScene* s = VillageScene::Instance.get()) s->showTutorial(105);
     }},
    // The message has been read: the pointer shows where the market opens.
    {"tutorial_village_market_button", "VillageScene", 1.0,
     [](Harness&) {
       shots::prepareMidGame();
       if (VillageScene* s = VillageScene::Instance.get()) {
         s->showTutorial(109);
         s->doClickTutPanel();
       }
     }},
});

}  // namespace
