#pragma once
// The trading windows on the real map scene: carriages placed at villages with their views, the
// windows built on the map's canvas, presses of a block's buttons, and the scene's confirmation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../scenes/title_test_support.h"
#include "engine/ui/event_system.h"
#include "framework/confirm_dialog.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/village.h"

namespace tradetest {

class TradeDialogTest : public titletest::GameScenesTest {
 protected:
  MapScene& openMap() {
    start("MapScene");
    h().advance(0.7);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    GameData::Instance->setTutorialCompleted();
    return *s;
  }
  static GameData& gd() { return *GameData::Instance; }
  // A carriage standing at the village (number 1..30), with its view on the map.
  std::shared_ptr<Carriage> addCarriage(MapScene& s, int villageIdx, int level = 3) {
    auto c = Carriage::getInstance(gd().getVillage(villageIdx - 1)->coordinate, level);
    gd().addCarriage(c);
    s.updateDisplay();
    h().advance(0.1);
    return c;
  }
  static CarriageView* viewOf(MapScene& s, const std::shared_ptr<Carriage>& c) {
    return s.getCarriageViewByData(c);
  }
  // The block's button as pressed: the commands read the block from it.
  static void press(engine::GameObject* btn) {
    ASSERT_NE(btn, nullptr);
    engine::EventSystem::setSelectedGameObject(btn);
  }
  // Answers the scene's open confirmation.
  void answerConfirm(MapScene& s, bool bOk) {
    h().advance(0.5);
    auto* dlg = dynamic_cast<MyConfirmDialog*>(s.confirmDlg.get());
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->isVisible());
    if (bOk) {
      dlg->doOkay();
    } else {
      dlg->doCancel();
    }
    h().advance(0.5);
  }
};

}  // namespace tradetest
