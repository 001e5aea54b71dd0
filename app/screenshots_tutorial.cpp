// Pictures of the new player's tour: the welcome on the map, the village sheet steps of the map tour,
// the move step's carriage block, and in the village the status bar, the build step, the market's
// and the tavern's buttons, rows and close buttons: each pointer on its target, each message clear of it.
#include "app/screenshots.h"
#include "dialogs/market_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "dialogs/village_info_dialog.h"
#include "layouts/tavern_layouts.h"
#include "layouts/village_sheet_layouts.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "scenes/village/village_scene.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

// A village step, its message clicked when the step points on the click.
Shot villageStep(const char* name, int state, bool bClick, std::function<void(VillageScene&)> open = {}) {
  return {name, "VillageScene", 1.0, [state, bClick, open](Harness& h) {
            shots::prepareMidGame();
            VillageScene* s = VillageScene::Instance.get();
            if (!s) return;
            if (open) {
              open(*s);
              h.advance(0.6);
            }
            s->showTutorial(state);
            if (bClick) s->doClickTutPanel();
          }};
}

void withCarriage(VillageScene& s) {
  if (!s.village || !GameData::Instance) return;
  auto c = Carriage::getInstance(s.village->coordinate, 1);
  GameData::Instance->addCarriage(c);
  s.village->addContactingCarriage(c);
}

void openMarket(VillageScene& s) {
  withCarriage(s);
  s.doMarket();
}

void openTavern(VillageScene& s) {
  withCarriage(s);
  s.doTavern();
}

// A map step with village 12's sheet open.
Shot sheetStep(const char* name, int state) {
  return {name, "MapScene", 1.0, [state](Harness& h) {
            MapScene* s = MapScene::Instance.get();
            if (!s || !GameData::Instance) return;
            shots::prepareMidGame();
            h.advance(0.5);
            s->showTutorial(203);
            h.advance(1.0);
            s->showVillageInfo(GameData::Instance->getVillage(11));
            h.advance(0.6);
            s->showTutorial(state);
            s->doClickTutPanel();
          }};
}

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
    villageStep("tutorial_village_market_button", 109, true),
    villageStep("tutorial_village_money", 101, false),
    villageStep("tutorial_village_crystals", 102, false),
    villageStep("tutorial_village_tavern_message", 114, false),
    villageStep("tutorial_village_market_row", 110, true, openMarket),
    villageStep("tutorial_village_market_close", 111, true, openMarket),
    villageStep("tutorial_village_tavern_row", 115, true, openTavern),
    villageStep("tutorial_village_tavern_close", 118, true, openTavern),
    sheetStep("tutorial_map_prices", 209),
    sheetStep("tutorial_map_sheet_close", 210),
    {"tutorial_map_carriage_block", "MapScene", 1.0,
     [](Harness& h) {
       MapScene* s = MapScene::Instance.get();
       if (!s || !GameData::Instance) return;
       shots::prepareMidGame();
       GameData::Instance->addCarriage(
           Carriage::getInstance(GameData::Instance->getVillage(29)->coordinate, 1));
       s->updateDisplay();
       h.advance(0.5);
       s->showTutorial(211);
       s->doClickTutPanel();
     }},
});

}  // namespace
