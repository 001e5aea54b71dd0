// What the player's clicks reach: the map's window buttons open their windows, every name a layout or
// a menu binds reaches a handler on its target, and every window and command of the map and the
// village is bound to some button or menu row.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/callable.h"
#include "engine/component.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "map_interact_support.h"
#include "scenes/map/map_scene.h"
#include "scenes/village/village_scene.h"
#include "world/game_data.h"
#include "world/temp_data.h"

namespace {

using mapinteract::MapInteractTest;

bool resolves(const engine::GameObject& target, const std::string& method) {
  for (size_t i = 0; i < target.componentCount(); ++i) {
    const engine::Component* c = target.componentAt(i);
    const engine::CallTableBase* table = c ? c->callTable() : nullptr;
    if (table && table->find(method)) return true;
  }
  return false;
}

void eachObject(engine::GameObject& obj, const std::function<void(engine::GameObject&)>& fn) {
  if (obj.isBeingDestroyed()) return;
  fn(obj);
  for (engine::GameObject* c : obj.children()) eachObject(*c, fn);
}

// The names bound by every button of the world (inactive ones and templates included); a name whose
// target has no handler for it is a failure.
std::set<std::string> boundNames(const std::string& scene) {
  std::set<std::string> names;
  for (engine::GameObject* root : engine::World::roots())
    eachObject(*root, [&](engine::GameObject& o) {
      auto* b = o.getComponent<MyButton>();
      if (!b || b->bHandleClickBySelf || b->targetMethodName.empty()) return;
      // A button that only shows while held carries the inert default; a template's rows get theirs
      // when they are made from it.
      if (b->targetMethodName == "dummyClick") {
        if (!b->targetObject) return;
        for (engine::GameObject* a = &o; a; a = a->parent())
          if (a->name().find("Template") != std::string::npos) return;
      }
      engine::GameObject* target = b->targetObject.get();
      EXPECT_TRUE(target && resolves(*target, b->targetMethodName))
          << scene << ": '" << o.path() << "' binds '" << b->targetMethodName << "' on "
          << (target ? target->path() : std::string("nothing"));
      names.insert(b->targetMethodName);
    });
  return names;
}

class BoundNamesTest : public MapInteractTest {
 protected:
  // The rows of a menu the scene builds: each must reach the scene.
  static void addMenu(std::set<std::string>& names, BaseScene& s, const BaseScene::PopMenuOptions& options) {
    for (const auto& [label, method] : options) {
      EXPECT_TRUE(resolves(s.gameObject(), method)) << label << " -> " << method;
      names.insert(method);
    }
  }
  // Opens each window once so that the windows built on first use are there to be walked.
  void openEach(BaseScene& s, const std::vector<std::string>& openers) {
    for (const std::string& name : openers) {
      s.hideAllDialogs();
      h().advance(0.6, 0.05);
      engine::callByName(s.gameObject(), name, 0);
      h().advance(0.6, 0.05);
    }
    s.hideAllDialogs();
    h().advance(0.6, 0.05);
  }
  // Every opener of the scene (any one name of a group will do) is bound by some button or menu.
  static void expectReached(const std::set<std::string>& names,
                            const std::vector<std::vector<std::string>>& openers, const std::string& scene) {
    for (const auto& group : openers) {
      bool any = false;
      for (const std::string& n : group) any = any || names.count(n) > 0;
      EXPECT_TRUE(any) << scene << ": no click reaches " << group.front();
    }
  }
};

TEST_F(BoundNamesTest, TheMapsWindowButtonsOpenTheirWindowsByAClick) {
  MapScene& s = openDone(true);
  struct Case {
    const char* button;
    engine::Ref<MyDialog> MapScene::*dialog;
  };
  for (const Case& c : {Case{"UICanvas/Container/Btn Search", &MapScene::searchItemDlg},
                        Case{"UICanvas/Container/Btn Carriage List", &MapScene::carriageListDlg},
                        Case{"UICanvas/Container/Btn Village List", &MapScene::villageListDlg},
                        Case{"UICanvas/Status Bar/Btn Message", &MapScene::msgListDlg}}) {
    SCOPED_TRACE(c.button);
    s.hideAllDialogs();
    h().advance(0.6, 0.05);
    ASSERT_TRUE(h().click(c.button));
    h().advance(0.6, 0.05);
    MyDialog* d = (s.*c.dialog).get();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(MyDialog::getLastVisibleDialog(), d);
  }
}

TEST_F(BoundNamesTest, EveryBoundNameHasAHandlerAndEveryOpenerIsBound) {
  MapScene& map = openDone(true);
  CarriageView* cv = addCarriage(map, 30, 1);
  CarriageView* other = addCarriage(map, 30);
  ASSERT_TRUE(cv && other);
  openEach(map, {"doSearchItem", "doViewCarriageList", "doViewVillageList", "doViewMessageList",
                 "showNoteDialog"});
  map.showCarriageInfo(cv);
  h().advance(0.6, 0.05);
  map.hideAllDialogs();
  map.showRouterDlg(cv);
  h().advance(0.6, 0.05);
  map.hideAllDialogs();
  map.showExchangeDlg(cv->dataobj);
  h().advance(0.6, 0.05);
  map.hideAllDialogs();
  map.showVillageInfo(gd().getVillage(29));
  h().advance(0.6, 0.05);
  map.hideAllDialogs();
  h().advance(0.6, 0.05);
  // The short panel beside a carriage block gets its rows.
  map.didSelectObject(cv);
  map.showPopCarriageUIPanel(map.getCarriageBlock(0));
  std::set<std::string> names = boundNames("MapScene");
  addMenu(names, map, map.getVillageMenuOptions());
  // The carriage menu in each of its forms: touching a village and others, then in a battle.
  cv->contactingVillage = map.getVillageView(29);
  cv->nearbyCarriages.push_back(engine::Ref<CarriageView>(other));
  addMenu(names, map, map.getCarriageMenuOptions(cv));
  gd().villages[29]->bUnderAttack = true;
  addMenu(names, map, map.getCarriageMenuOptions(cv));
  cv->dataobj->bJoinBattle = true;
  addMenu(names, map, map.getCarriageMenuOptions(cv));
  cv->dataobj->bJoinBattle = false;
  gd().villages[29]->bUnderAttack = false;
  expectReached(names,
                {{"doSearchItem", "showSearchItemDlg"},
                 {"doViewCarriageList", "showCarriageListDlg"},
                 {"doViewVillageList", "showVillageListDlg"},
                 {"doViewMessageList", "showMessageListDlg"},
                 {"doViewNote", "showNoteDialog"},
                 {"doMainMenu"},
                 {"doSwitchZoomInOutMode"},
                 {"doAdjustUI"},
                 {"doAdjustPanelSize"},
                 {"doClickCarriageBlock"},
                 {"doClickVillageBlock"},
                 {"doClosePopCarriageUI"},
                 {"doClickPinnedMsg"},
                 {"doNavigatePinnedMsg"},
                 {"doCmdMove"},
                 {"doCmdCameraFollow"},
                 {"doCmdSetupRoute"},
                 {"doCmdViewCarriageInfo"},
                 {"doCmdJoinBattle"},
                 {"doCmdLeaveBattle"},
                 {"doCmdRescueVillage"},
                 {"doCmdTrade"},
                 {"doCmdViewVillageInfo"},
                 {"doCmdInspectVillage"},
                 {"doCmdExchange"}},
                "MapScene");

  // The village, entered from the map.
  map.hideUIs(false);
  TempData::Instance()->currVillage = gd().getVillage(29);
  ASSERT_TRUE(map.getVillageView(29)->didSelect());
  map.doCmdInspectVillage();
  h().advance(2.0, 0.05);
  VillageScene* vs = VillageScene::Instance.get();
  ASSERT_NE(vs, nullptr);
  openEach(*vs, {"doVillageInfo", "doMarket", "doTavern", "showNoteDialog"});
  std::set<std::string> vnames = boundNames("VillageScene");
  for (const auto& [label, method] :
       std::vector<std::pair<std::string, std::string>>{{"association", "doSelectBuildingAssociation"},
                                                        {"market", "doSelectBuildingMarket"},
                                                        {"tavern", "doSelectBuildingTavern"},
                                                        {"residence", "doSelectBuildingResidence"},
                                                        {"commercial", "doSelectBuildingCommercial"}}) {
    EXPECT_TRUE(resolves(vs->gameObject(), method)) << label;
  }
  expectReached(vnames,
                {{"doVillageInfo"},
                 {"doMarket"},
                 {"doTavern"},
                 {"doClickCarriageBlock"},
                 {"doClickBuff"},
                 {"doAddCarriage"},
                 {"doSwitchUpgradeMode"},
                 {"doSwitchReclaimMode"},
                 {"doBack"},
                 {"doViewNote", "showNoteDialog"},
                 {"doMainMenu"}},
                "VillageScene");
}

}  // namespace
