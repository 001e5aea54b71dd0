// Pictures of the village sheet with each of its pop panels, over the late map, and of the building
// sheet in a village scene.
#include <memory>
#include <vector>

#include "app/screenshots.h"
#include "dialogs/building_info_dialog.h"
#include "dialogs/village_info_dialog.h"
#include "layouts/building_sheet_layouts.h"
#include "layouts/village_sheet_layouts.h"
#include "scenes/map/map_scene.h"
#include "scenes/village/village_object.h"
#include "scenes/village/village_scene.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

constexpr int kVillagePos = 14;

// The village the late map looks at, grown up: goods known, a quest half done, a favourite with a
// running buff, coupons in hand, monsters in its tavern and two carriages trading there.
std::shared_ptr<Village> lateVillage() {
  GameData* gd = GameData::Instance.get();
  if (!gd || gd->villages.size() <= static_cast<size_t>(kVillagePos)) return nullptr;
  gd->setTutorialCompleted();
  auto v = gd->getVillage(kVillagePos);
  for (int k : v->possibleItemKeys) v->unlockItem(k, false, false);
  for (const auto& [key, offset] : v->priceOffsetDic) {
    (void)offset;
    gd->unlockItem(key);
  }
  v->happiness = 625;
  v->bFavorite = true;
  if (!v->quest) v->generateQuest(100);
  if (Quest* q = v->quest.get()) q->progress = q->targetNum / 2;
  // A few offers of the tavern side by side.
  std::vector<std::shared_ptr<Creature>> offer;
  for (int i = 0; i < 6 && offer.size() < 5; ++i) {
    v->generateMonsters(false);
    offer.insert(offer.end(), v->monsterList.begin(), v->monsterList.end());
  }
  if (offer.size() > 5) offer.resize(5);
  v->monsterList = offer;
  auto buff = Buff::getInstance(Buff::Type::Popular_Item);
  buff->targetItemKey = v->decidePopularItemKey();
  v->addBuff(buff);
  // Pictures run one after another on the same saved game: the coupons are set, not added.
  gd->clearCoupons();
  for (Coupon::Type t : Coupon::getAllWorkingOnVillageTypes())
    for (int i = 0; i < 2; ++i) gd->addCoupon(t);
  for (size_t c = 0; c < 2 && c < gd->carriages.size(); ++c) {
    auto spot = TradeSpot::getInstance(v->index);
    const int keys[] = {101, 102, 103};
    for (int k = 0; k < 3; ++k) {
      auto rule = TradeRule::getInstance();
      rule->itemKey = keys[k];
      rule->bSelling = (k + static_cast<int>(c)) % 2 == 0;
      spot->ruleDic.set(k * 2, rule);
    }
    gd->carriages[c]->addTradeSpot(spot);
  }
  return v;
}

VillageInfoDialog* lateSheet(Harness& h) {
  shots::prepareLateMap(false);
  h.advance(0.3);
  MapScene* s = MapScene::Instance.get();
  auto v = lateVillage();
  if (!s || !v) return nullptr;
  s->bTutorialEnabled = false;
  s->hideTutorial();
  VillageInfoDialog* d = VillageSheetLayouts::forScene(*s);
  if (d && !d->show(v)) return nullptr;
  return d;
}

// The sheet with one of its panels opened through the button that opens it.
Shot sheetShot(const std::string& name, void (*open)(VillageInfoDialog&)) {
  return {name, "MapScene", 1.2, [open](Harness& h) {
            if (VillageInfoDialog* d = lateSheet(h); d && open) open(*d);
          }};
}

// A village scene with a few buildings, the sheet open on the one of `type`.
Shot buildingShot(const std::string& name, Building::Type type, int level) {
  return {name, "VillageScene", 1.0, [type, level](Harness& h) {
            VillageScene* s = VillageScene::Instance.get();
            GameData* gd = GameData::Instance.get();
            if (!s || !s->village || !gd) return;
            shots::prepareMidGame();
            gd->setTutorialCompleted();
            s->bTutorialEnabled = false;
            s->hideTutorial();
            Cell at{5, 5};
            auto bd = Building::getInstance(type, level, 0);
            if (type == Building::Type::Factory && !s->village->possibleItemKeys.empty())
              bd->setItemKey(s->village->possibleItemKeys.front());
            s->village->setBuilding(at, bd);
            s->village->init(false);
            s->updatePlots();
            h.advance(0.2);
            BuildingInfoDialog* d = BuildingSheetLayouts::forScene(*s);
            VillageObject* view = s->getBuildingView(at);
            if (!d || !view) return;
            d->show(view);
            if (type == Building::Type::Factory) d->doSwitchWorking();
          }};
}

const ShotRegistrar kVillageSheetShots({
    sheetShot("village_sheet", nullptr),
    // The sheet in a window scaled by a fraction: the phone layout fitted to a small screen.
    {"village_sheet_window_scaled", "MapScene", 1.2,
     [](Harness& h) {
       h.app().setSize(530, 942);
       lateSheet(h);
     }},
    // Always a purchase quest: its amount and good are the coloured words of the text.
    sheetShot("village_sheet_quest",
              [](VillageInfoDialog& d) {
                if (d.village && GameData::Instance) {
                  d.village->clearQuest();
                  auto q = Quest::getInstance(Quest::Type::Purchase, d.village->index);
                  GameData::Instance->addQuest(q);
                  d.village->quest = q;
                  d.updateQuestPanel();
                }
                d.doShowQuests();
              }),
    sheetShot("village_sheet_coupons",
              [](VillageInfoDialog& d) {
                d.doShowCoupons();
                d.doClickCoupon(static_cast<int>(Coupon::getAllWorkingOnVillageTypes().front()));
              }),
    sheetShot("village_sheet_stock", [](VillageInfoDialog& d) { d.doViewProductsInStorage(); }),
    sheetShot("village_sheet_stock_details",
              [](VillageInfoDialog& d) {
                d.doViewProductsInStorage();
                d.showItemMoreInfo(d.btnViewItemInfo.get());
              }),
    sheetShot("village_sheet_recipe",
              [](VillageInfoDialog& d) {
                if (d.village && !d.village->possibleItemKeys.empty())
                  d.doClickProduct(d.village->possibleItemKeys.back());
              }),
    sheetShot("village_sheet_carriages", [](VillageInfoDialog& d) { d.doViewRelatedCarriages(); }),
    sheetShot("village_sheet_buildings", [](VillageInfoDialog& d) { d.doViewStatistics(); }),
    sheetShot("village_sheet_prices", [](VillageInfoDialog& d) { d.doViewPriceChange(); }),
    sheetShot("village_sheet_monsters", [](VillageInfoDialog& d) { d.doViewMonsters(); }),
    sheetShot("village_sheet_details", [](VillageInfoDialog& d) { d.showMoreInfo(); }),
    sheetShot("village_sheet_happiness", [](VillageInfoDialog& d) { d.doClickHappiness(); }),
    buildingShot("building_sheet_factory", Building::Type::Factory, 3),
    buildingShot("building_sheet_association", Building::Type::Association, 2),
    // A market's sheet: of all buildings only a market reaches the plots around it, so only its
    // sheet has the working-area button.
    buildingShot("building_sheet_working_area", Building::Type::Market, 2),
    // That button pressed: the sheet gives way to the market's area lit on the grid.
    {"building_sheet_working_area_lit", "VillageScene", 1.0,
     [](Harness& h) {
       buildingShot("", Building::Type::Market, 2).prepare(h);
       h.advance(0.5);  // the sheet fully open, as when its button can be pressed
       if (VillageScene* s = VillageScene::Instance.get())
         if (BuildingInfoDialog* d = BuildingSheetLayouts::forScene(*s)) d->doShowWorkingArea();
     }},
    {"building_sheet_destroy", "VillageScene", 1.0,
     [](Harness& h) {
       buildingShot("", Building::Type::Association, 2).prepare(h);
       if (VillageScene* s = VillageScene::Instance.get())
         if (BuildingInfoDialog* d = BuildingSheetLayouts::forScene(*s)) d->doDestroy();
     }},
});

}  // namespace
