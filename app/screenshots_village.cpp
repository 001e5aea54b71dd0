// Pictures of the village scene: a new village, a developed one close and from afar, the build menu,
// the product chooser of a new workshop, a running job and a hint bubble over a control.
#include "app/screenshots.h"
#include "core/my_utils.h"
#include "framework/my_button.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/village_scene.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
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

}  // namespace
