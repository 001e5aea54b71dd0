#pragma once
// The world map opened headless on a new game, with helpers to place carriages, read the pop menus'
// rows, the message log and the alert, and find texts under an object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/template.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "title_test_support.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace mapinteract {

class MapInteractTest : public titletest::GameScenesTest {
 protected:
  MapScene& open() {
    start("MapScene");
    h().advance(0.2, 0.05);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  static GameData& gd() { return *GameData::Instance; }

  // The map with its tour already done and put away; `bCloseWindows` also closes what it opened.
  MapScene& openDone(bool bCloseWindows = false) {
    MapScene& s = open();
    gd().setTutorialCompleted();
    h().advance(0.6, 0.05);
    s.hideTutorial();
    if (bCloseWindows) s.hideAllDialogs();
    h().advance(1.0, 0.05);
    return s;
  }

  // A new carriage standing at the village (1..30), with `guards` guards, and its view.
  CarriageView* addCarriage(MapScene& s, int villageIdx, int guards = 0) {
    auto cr = Carriage::getInstance(gd().villages[static_cast<size_t>(villageIdx - 1)]->coordinate, 1);
    for (int i = 0; i < guards; ++i) cr->monsterList.push_back(std::make_shared<Creature>());
    gd().addCarriage(cr);
    CarriageView* cv = s.createCarriageView(cr);
    EXPECT_NE(cv, nullptr);
    return cv;
  }

  // The operation names of the visible rows of a pop panel, top to bottom.
  static std::vector<std::string> rows(MyPopupPanel* panel) {
    std::vector<std::string> list;
    engine::GameObject* box = panel ? panel->gameObject().findChild("Buttons Panel") : nullptr;
    if (!box) return list;
    for (engine::GameObject* c : box->children())
      if (!c->isBeingDestroyed() && c->activeSelf()) list.push_back(c->name());
    return list;
  }
  static bool visible(MyPopupPanel* panel) { return panel && panel->isVisible(); }

  // The message log, newest first: every toast lands there.
  static bool logged(const std::string& text) {
    for (const auto& m : TempData::Instance()->msgList)
      if (m && m->text.find(text) != std::string::npos) return true;
    return false;
  }
  // The alert's text while it is up or on its way in.
  static std::string alertText(MapScene& s) {
    MyAlertDialog* d = s.getAlertDlg();
    if (!d || !d->gameObject().activeInHierarchy() || !d->desc) return "";
    auto* t = d->desc->getComponent<engine::Text>();
    return t ? t->text() : "";
  }
  // Closes the alert and waits until it has gone.
  void dismiss(MapScene& s) {
    for (int i = 0; i < 30 && !alertText(s).empty(); ++i) {
      s.hideAlert();
      h().advance(0.2, 0.05);
    }
  }
  // A text mesh or UI text under `obj` that contains `part`.
  static bool hasText(engine::GameObject* obj, const std::string& part) {
    if (!obj || obj->isBeingDestroyed()) return false;
    if (auto* t = obj->getComponent<engine::TextMesh>(); t && t->text().find(part) != std::string::npos)
      return true;
    if (auto* t = obj->getComponent<engine::Text>(); t && t->text().find(part) != std::string::npos)
      return true;
    for (engine::GameObject* c : obj->children())
      if (hasText(c, part)) return true;
    return false;
  }
  // Presses a UI object as the event system would before its button's click.
  static void press(engine::GameObject* obj) { engine::EventSystem::setSelectedGameObject(obj); }
};

}  // namespace mapinteract
