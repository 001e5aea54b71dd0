// Pictures of the village scene: a new village, a developed one close and from afar, the build menu,
// the product chooser of a new workshop, a running job and a hint bubble over a control.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/screenshots.h"
#include "core/my_utils.h"
#include "dialogs/building_info_dialog.h"
#include "framework/my_button.h"
#include "layouts/building_sheet_layouts.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/village_scene.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/chest.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

VillageScene* villageScene() {
  return VillageScene::Instance.get();
}

// Plots around the village's beginning turned into a small town: a hall, an association, markets,
// taverns, homes and workshops of several levels, with the wild land cleared around them.
void develop(VillageScene& s) {
  Village* v = s.getVillage();
  if (!v) return;
  const Cell c0 = v->beginAxis;
  const Building::Type kinds[] = {Building::Type::Residence, Building::Type::Market,
                                  Building::Type::Residence, Building::Type::Tavern,
                                  Building::Type::Factory,   Building::Type::Residence};
  const std::vector<int> items = Item::getAllKeys();
  int n = 0;
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) {
      const Cell c{c0.x + dx, c0.y + dy};
      if (c.x < 0 || c.y < 0 || c.x >= VillageScene::GRID_SIZE || c.y >= VillageScene::GRID_SIZE) continue;
      auto held = v->getBuilding(c);
      if (held && held->type != Building::Type::Unknown) continue;
      // Every third plot stays empty ground for paths.
      if ((dx + 2 * dy) % 3 == 0) {
        auto empty = Building::getInstance(Building::Type::Unknown, 1, 0);
        empty->axis = c;
        v->setBuilding(c, empty);
        continue;
      }
      const Building::Type t = kinds[n % 6];
      auto bd = Building::getInstance(t, 1 + n % 3, 0);
      bd->axis = c;
      if (t == Building::Type::Factory && !items.empty())
        bd->setItemKey(items[static_cast<size_t>(n) % items.size()]);
      v->setBuilding(c, bd);
      ++n;
    }
  v->init(false);
  s.reset(true);
}

void openBuildMenu(VillageScene& s) {
  Village* v = s.getVillage();
  if (!v) return;
  for (int x = 0; x < VillageScene::GRID_SIZE; ++x)
    for (int y = 0; y < VillageScene::GRID_SIZE; ++y)
      if (auto bd = v->getBuilding({x, y}); bd && bd->type == Building::Type::Unknown) {
        if (VillageObject* g = s.getGridAt({x, y})) {
          s.focusPos(VillageScene::getGridPos({x, y}));
          g->didClick();
          return;
        }
      }
}

// The developed village with two carriages standing in it and three buffs on it.
VillageScene* developedWithVisitors() {
  shots::prepareMidGame();
  VillageScene* s = villageScene();
  GameData* gd = GameData::Instance.get();
  if (!s || !gd || !s->village) return nullptr;
  develop(*s);
  std::shared_ptr<Village> v = s->village;
  const char* names[] = {"Amber Wagon", "Blue Rover"};
  for (int i = 0; i < 2; ++i) {
    auto c = Carriage::getInstance(v->coordinate, 6 + 4 * i);
    c->name = names[i];
    c->init();
    gd->addCarriage(c);
    v->addContactingCarriage(c);
  }
  for (Buff::Type t : {Buff::Type::Exp_More, Buff::Type::Build_Cheaper, Buff::Type::Reclaim_Cheaper})
    v->addBuff(Buff::getInstance(t));
  s->updateCarriagesPanel();
  s->updateBuffPanel();
  s->focusPos(VillageScene::getGridPos(v->beginAxis));
  return s;
}

const ShotRegistrar kVillageShots({
    // The carriages standing in the village in their rows, the buffs by the village's name.
    // A quest waits (its sign under the name) and a villager at the screen's right edge speaks: the
    // bubble stays on the screen.
    {"village_carriages_buffs", "VillageScene", 1.2,
     [](Harness&) {
       VillageScene* s = developedWithVisitors();
       if (!s || s->monsters.empty() || !s->monsters.front()) return;
       if (!s->village->quest) s->village->generateQuest(100);
       s->updateNotifIcons();
       const engine::Vec2 at = VillageScene::getGridPos(s->village->beginAxis);
       CreatureView* talker = s->monsters.front().get();
       talker->setPosition({at.x + 2.1f, at.y - 1.0f});
       talker->didClick();
     }},
    // The view-info button held: every building shows its name plate and its info.
    {"village_more_info", "VillageScene", 1.0,
     [](Harness& h) {
       VillageScene* s = developedWithVisitors();
       if (!s) return;
       h.advance(0.3);
       s->showMoreInfo(nullptr);
     }},
    // The upgrade mode and the reclaim mode, each with its highlight on the plots it acts on.
    {"village_upgrade_mode", "VillageScene", 1.0,
     [](Harness& h) {
       VillageScene* s = developedWithVisitors();
       if (!s) return;
       h.advance(0.3);
       s->doSwitchUpgradeMode();
     }},
    // On a young village: its woods, the land the mode clears, are in view.
    {"village_reclaim_mode", "VillageScene", 1.0,
     [](Harness& h) {
       shots::prepareMidGame();
       h.advance(0.3);
       if (VillageScene* s = villageScene()) s->doSwitchReclaimMode();
     }},
    {"village_new", "VillageScene", 1.5, [](Harness&) { shots::prepareMidGame(); }},
    {"village_developed_in", "VillageScene", 2.0,
     [](Harness&) {
       shots::prepareMidGame();
       if (VillageScene* s = villageScene()) {
         develop(*s);
         Village* v = s->getVillage();
         if (!v) return;
         const engine::Vec2 at = VillageScene::getGridPos(v->beginAxis);
         s->focusPos(at);
         // The villager nearest the middle says something.
         CreatureView* talker = nullptr;
         for (auto& m : s->monsters)
           if (m && (!talker || m->getDistance(at) < talker->getDistance(at))) talker = m.get();
         if (talker) talker->didClick();
       }
     }},
    {"village_developed_out", "VillageScene", 1.5,
     [](Harness&) {
       shots::prepareMidGame();
       if (VillageScene* s = villageScene()) {
         develop(*s);
         s->focusPos({8.5f, -8.5f});
         s->didMouseScrollWheel(false);
         s->didMouseScrollWheel(false);
       }
     }},
    {"village_build_menu", "VillageScene", 1.0,
     [](Harness&) {
       shots::prepareMidGame();
       if (VillageScene* s = villageScene()) openBuildMenu(*s);
     }},
    {"village_item_chooser", "VillageScene", 1.0,
     [](Harness&) {
       shots::prepareMidGame();
       if (VillageScene* s = villageScene()) {
         openBuildMenu(*s);
         s->doSelectBuildingCommercial();
       }
     }},
    {"village_job", "VillageScene", 1.2,
     [](Harness&) {
       shots::prepareMidGame();
       if (VillageScene* s = villageScene()) {
         openBuildMenu(*s);
         if (s->selectedObj) {
           const Cell c = s->selectedObj->axis;
           s->hidePopMenu(true);
           s->orderBuild(c, Building::Type::Residence, 0);
         }
       }
     }},
    // A hint bubble over a control of the screen.
    {"village_tooltip", "VillageScene", 0.6,
     [](Harness&) {
       shots::prepareMidGame();
       VillageScene* s = villageScene();
       // The bubble is drawn in its control's place among the controls: one with none after it.
       if (s && s->btnAddCarriage)
         s->tooltipUI(MyUtils::getString("S_SPEAK_MSG_TIP_1"), &s->btnAddCarriage->gameObject());
     }},
});

// --- More states of the village: the confirmations of its orders with their costs, and chests on
// its plots.

// A mid game in the village, its tour over.
VillageScene* playingVillage() {
  shots::prepareMidGame();
  VillageScene* s = villageScene();
  if (!s || !s->village) return nullptr;
  s->bTutorialEnabled = false;
  s->hideTutorial();
  return s;
}

// The empty plot nearest to `from` other than `other`, or `from` itself.
Cell emptyPlotNear(Village& v, Cell from, Cell other = {-1, -1}) {
  for (int r = 1; r < VillageScene::GRID_SIZE; ++r)
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy) {
        const Cell c{from.x + dx, from.y + dy};
        if (std::max(std::abs(dx), std::abs(dy)) != r || (c.x == other.x && c.y == other.y)) continue;
        if (auto bd = v.getBuilding(c); bd && bd->type == Building::Type::Unknown) return c;
      }
  return from;
}

// A working Association of level 3 on an empty plot: it sells carriages up to level 3.
void withAssociation(VillageScene& s) {
  Village* v = s.getVillage();
  if (!v) return;
  if (!v->association) {
    auto bd = Building::getInstance(Building::Type::Association, 3, 0);
    bd->axis = emptyPlotNear(*v, v->beginAxis);
    v->setBuilding(bd->axis, bd);
  } else {
    v->association->level = 3;
  }
  v->init(false);
  s.reset(true);
}

// A wild plot beside the cleared land, clicked.
void clickWildBeside(VillageScene& s) {
  Village* v = s.getVillage();
  if (!v) return;
  for (const auto& [c, view] : s.wildDic)
    if (view && v->isWildConnected(c)) {
      s.focusPos(VillageScene::getGridPos(c));
      view->didClick();
      return;
    }
}

// An item chest and a recipe lying on two empty plots near the beginning.
VillageScene* withChests() {
  VillageScene* s = playingVillage();
  if (!s) return nullptr;
  std::shared_ptr<Village> v = s->village;
  v->chestDic.clear();
  const Cell a = emptyPlotNear(*v, v->beginAxis), b = emptyPlotNear(*v, a, a);
  v->addChest(a, 203, 6, 0);
  std::vector<int> locked;
  for (int k : v->possibleItemKeys)
    if (!v->isItemUnlocked(k)) locked.push_back(k);
  v->addRecipeChest(b, locked.empty() ? v->possibleItemKeys.back() : locked.front());
  s->updateChests();
  s->focusPos((VillageScene::getGridPos(a) + VillageScene::getGridPos(b)) * 0.5f);
  return s;
}

const ShotRegistrar kVillageOrderShots({
    {"village_build_confirm", "VillageScene", 1.0,
     [](Harness&) {
       if (VillageScene* s = playingVillage()) {
         openBuildMenu(*s);
         s->doSelectBuildingMarket();
       }
     }},
    // A workshop's product chosen: the question names the good it will make.
    {"village_build_workshop_confirm", "VillageScene", 1.0,
     [](Harness& h) {
       VillageScene* s = playingVillage();
       if (!s) return;
       openBuildMenu(*s);
       s->doSelectBuildingCommercial();
       h.advance(0.3);
       const std::vector<int> keys = s->village->getUnlockedItems(0);
       if (!keys.empty()) s->doChooseItemTypeToBuild(keys.front());
     }},
    // A new carriage at the Association: its level can be lowered for a smaller price.
    {"village_new_carriage_confirm", "VillageScene", 1.0,
     [](Harness& h) {
       VillageScene* s = playingVillage();
       if (!s) return;
       withAssociation(*s);
       h.advance(0.3);
       s->doAddCarriage();
     }},
    {"village_reclaim_confirm", "VillageScene", 1.0,
     [](Harness& h) {
       if (VillageScene* s = playingVillage()) {
         h.advance(0.3);
         clickWildBeside(*s);
       }
     }},
    // The building sheet's upgrade button: the price of the next level.
    {"village_upgrade_confirm", "VillageScene", 1.0,
     [](Harness& h) {
       VillageScene* s = playingVillage();
       if (!s) return;
       withAssociation(*s);
       h.advance(0.3);
       if (VillageObject* view = s->getBuildingView(s->village->association->axis)) {
         view->didClick();
         h.advance(0.6);
         if (BuildingInfoDialog* d = BuildingSheetLayouts::forScene(*s)) d->doUpgrade();
       }
     }},
    // A build job done: its price pops beside the money.
    {"status_bar_pop_money", "VillageScene", 0.05,
     [](Harness& h) {
       VillageScene* s = playingVillage();
       if (!s) return;
       openBuildMenu(*s);
       if (s->selectedObj) {
         const Cell c = s->selectedObj->axis;
         s->hidePopMenu(true);
         s->orderBuild(c, Building::Type::Residence, 0);
       }
       // Up to the tick that ends the job: the pop is shown from then on, fading as it rises.
       GameData* gd = GameData::Instance.get();
       const int before = gd ? gd->money() : 0;
       for (int i = 0; i < 100 && gd && gd->money() == before; ++i) h.advance(0.05);
     }},
    // One step out, so that both lie in view.
    {"village_chests", "VillageScene", 1.0,
     [](Harness&) {
       if (VillageScene* s = withChests()) s->didMouseScrollWheel(false);
     }},
    // The chest clicked with a carriage in the village: the goods go aboard and rise from the chest.
    {"village_chest_opened", "VillageScene", 0.5,
     [](Harness& h) {
       VillageScene* s = withChests();
       GameData* gd = GameData::Instance.get();
       if (!s || !gd) return;
       auto c = Carriage::getInstance(s->village->coordinate, 3);
       c->name = "Amber Wagon";
       gd->addCarriage(c);
       s->village->addContactingCarriage(c);
       s->updateCarriagesPanel();
       h.advance(0.3);
       for (auto& view : s->chestList)
         if (view && view->chest && view->chest->type == Chest::Type::Items) {
           s->focusPos(VillageScene::getGridPos(view->axis));
           h.advance(0.3);
           view->didClick();
           break;
         }
     }},
});

}  // namespace
