// On the world map with its clock running: a carriage at a village buys at the market, drives to
// the nearest village and sells there what it bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/market_dialog.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "framework/alert_dialog.h"
#include "layouts/market_layouts.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map_route_support.h"
#include "scenes/title_test_support.h"
#include "world/carriage.h"
#include "world/carriage_travel.h"
#include "world/game_data.h"
#include "world/village.h"

namespace {

// It adds nothing to the base fixture. Both unnamed namespaces below are one and the same within a
// source file, so the tests in them share this class.
class MarketMapFlowTest : public titletest::GameScenesTest {};

// A failed ASSERT returns from this helper alone and the calling test runs on, so the caller
// checks cargo and money itself.
void trade(MarketDialog& dlg, int key, bool bCargo, int n) {
  engine::GameObject* list = bCargo ? dlg.carriageDataContainer.get() : dlg.displayPanel.get();
  engine::GameObject* block = list ? list->findChild("Item " + std::to_string(key)) : nullptr;
  ASSERT_NE(block, nullptr);
  // Both lists may hold a block for the same key, so the key cannot tell buying from selling. The
  // selected object does, and it must be set while doClickBlock runs.
  engine::EventSystem::setSelectedGameObject(block);
  dlg.doClickBlock(key);
  engine::EventSystem::setSelectedGameObject(nullptr);
  ASSERT_TRUE(dlg.popTradePanel->isVisible());
  // The slider takes a fraction of the largest amount: 10 out of 40 is 0.25. The check after it
  // catches a fraction that came back as a different whole number.
  dlg.slider->setValue(static_cast<float>(n) / static_cast<float>(dlg.maxDealNumber));
  ASSERT_EQ(dlg.dealNumber, n);
  dlg.doSubmitDeal();
  EXPECT_FALSE(dlg.popTradePanel->isVisible());
}

TEST_F(MarketMapFlowTest, ACarriageBuysAtOneMarketTravelsAndSellsAtTheNext) {
  start("MapScene");
  h().advance(0.2, 0.05);
  MapScene* s = MapScene::Instance.get();
  ASSERT_NE(s, nullptr);
  GameData& gd = *GameData::Instance;
  gd.setTutorialCompleted();
  // Money is set high so that the purchase of ten is not limited by it.
  gd.setMoney(500000);
  const std::shared_ptr<Village> a = gd.villages.front();
  // Besides the village, the search returns the length of the road, which later sets how long the
  // clock must run.
  const auto [b, best] = maproute::nearestByRoad(*s, a, gd.villages);
  ASSERT_NE(b, nullptr);
  // Zero means that no good has the ten units the trade needs.
  const int good = maproute::goodInStock(*a, 10);
  ASSERT_NE(good, 0);
  auto cr = Carriage::getInstance(a->coordinate, 1);
  ASSERT_TRUE(gd.addCarriage(cr));
  s->initCarriages();
  // The contact is not set by hand, unlike in the tests on the headless scene: the running map has
  // to notice that the carriage stands at the village.
  h().advance(1.5, 0.05);
  ASSERT_GE(s->getCarriageViewByData(cr) ? 1 : 0, 1);
  ASSERT_TRUE(a->getAllContactingCarriages().end() !=
              std::find(a->getAllContactingCarriages().begin(), a->getAllContactingCarriages().end(), cr));

  MarketDialog& dlg = MarketLayouts::buildMarketDialog(*s->UICanvas, *s);
  dlg.animMode = MyDialog::AnimationMode::Immediately;
  ASSERT_TRUE(dlg.show(a, cr));
  // Price and money are noted before the trade, as the sums below are reckoned from the state the
  // player saw.
  const int price = a->getItemPrice(good);
  const int money = gd.money();
  trade(dlg, good, false, 10);
  EXPECT_EQ(cr->getItemNumber(good), 10);
  EXPECT_EQ(cr->getItemWorth(good), 10 * price);
  EXPECT_EQ(gd.money(), money - 10 * price);
  dlg.doClose();
  h().advance(0.5, 0.05);

  CarriageView* cv = s->getCarriageViewByData(cr);
  ASSERT_NE(cv, nullptr);
  cv->moveTo(b->coordinate, false);
  // Travel time grows with the road. A length of 6 would give 8 progress intervals, and 5 seconds
  // more leave room for arriving and being noticed.
  h().advance(static_cast<double>(best + 2) * CarriageTravel::getProgressInterval(cr->speed) + 5.0, 0.05);
  const auto here = b->getAllContactingCarriages();
  ASSERT_NE(std::find(here.begin(), here.end(), cr), here.end());

  // The clock keeps running under the open window.
  ASSERT_TRUE(dlg.show(b, cr));
  h().advance(2.0, 0.05);
  const int before = gd.money();
  // The payment is worked out after the clock has run and right before the sale, so that a change
  // of price in those two seconds cannot part it from what is paid.
  const int paid = dlg.getSellingMoney(good, 10, true, true);
  trade(dlg, good, true, 10);
  EXPECT_EQ(cr->getItemNumber(good), 0);
  EXPECT_EQ(gd.money(), before + paid);
  EXPECT_EQ(cr->buyCount, 1);
  EXPECT_EQ(cr->sellCount, 1);
  // The sale does not overwrite the history: it still holds the positive sum of the purchase that
  // came first.
  EXPECT_EQ(cr->tradeHistoryDic.get(good, 0), 10 * price);
}

}  // namespace

namespace {

TEST_F(MarketMapFlowTest, TheMarketClosesWhenItsCarriageLeavesTheVillageNotWhenAnotherDoes) {
  start("MapScene");
  h().advance(0.2, 0.05);
  MapScene* s = MapScene::Instance.get();
  ASSERT_NE(s, nullptr);
  GameData& gd = *GameData::Instance;
  gd.setTutorialCompleted();
  const std::shared_ptr<Village> a = gd.villages.front();
  const auto b = maproute::nearestByRoad(*s, a, gd.villages).first;
  ASSERT_NE(b, nullptr);
  auto shown = Carriage::getInstance(a->coordinate, 1);
  auto other = Carriage::getInstance(a->coordinate, 1);
  ASSERT_TRUE(gd.addCarriage(shown));
  ASSERT_TRUE(gd.addCarriage(other));
  s->initCarriages();
  h().advance(1.5, 0.05);
  // The window is stored in the scene's own pointer, since here the scene must find and close it
  // when a carriage leaves.
  s->marketDlg = &MarketLayouts::buildMarketDialog(*s->UICanvas, *s);
  MarketDialog& dlg = *s->marketDlg;
  dlg.animMode = MyDialog::AnimationMode::Immediately;
  ASSERT_TRUE(dlg.show(a, shown));

  const auto leave = [&](const std::shared_ptr<Carriage>& c) {
    CarriageView* cv = s->getCarriageViewByData(c);
    ASSERT_NE(cv, nullptr);
    cv->moveTo(b->coordinate, false);
    // Four intervals and a second are meant to break the contact, not to reach the other village.
    // The empty contact pointer on the next line proves that the carriage has left.
    h().advance(4.0 * CarriageTravel::getProgressInterval(c->speed) + 1.0, 0.05);
    ASSERT_EQ(c->tmpContactingVillage.lock(), nullptr);
  };
  // The other carriage goes first. In the reverse order the window would already be closed, and
  // its departure would show nothing.
  leave(other);
  EXPECT_TRUE(dlg.isVisible());
  leave(shown);
  EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
