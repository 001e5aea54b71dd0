// Single trades of the market's panel: the selling sums, the slider, deal-all, trading experience
// by the first trade's sign, and trades refused whole when the state changed under the open panel.
#include <optional>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "market_test_support.h"
#include "world/quest.h"
#include "world/trade.h"

namespace {

using markettest::MarketTest;

// Ten units of `key` on each side, the carriage at the village and money to spare.
bool stockTen(MarketTest& t, int key) {
  // Both sides are cleared first, so repeated calls give exactly ten units and not a growing pile.
  // The result is a bool because ASSERT macros need a void function; the callers assert it.
  t.village().clearItems();
  t.carriage().clearItems();
  t.village().incrItem(key, 10.0f);
  if (!t.carriage().incrItem(key, 10, 100)) return false;
  // Some cases send the carriage away, so the contact is set up again for the next one.
  t.village().addContactingCarriage(t.carriage().shared_from_this());
  MarketTest::gd().setMoney(1000000);
  return true;
}

TEST_F(MarketTest, TaxRateFollowsHappiness) {
  open();
  const struct {
    int happiness;
    // The rate is 10% at happiness 0 and falls evenly to nothing at 1000: 500 gives 5%, or 50 of
    // 1000. At 999 the tax is 0.1 and rounds to 0. Above 1000 it stays at zero, while below zero
    // it goes on rising, to 150 at -500.
    int taxOf1000;
  } cases[] = {{0, 100}, {500, 50}, {999, 0}, {1000, 0}, {4000, 0}, {-500, 150}};
  for (const auto& c : cases) {
    village().happiness = c.happiness;
    EXPECT_EQ(dlg().getTaxMoney(1000), c.taxOf1000) << c.happiness;
  }
}

TEST_F(MarketTest, ASaleShowsPaysAndCountsItsSums) {
  const int key = goods(1)[0];
  // At a price of 20 the first case would have a gross of 200, a tax of 5% or 10, and an extra
  // profit of 20.
  const struct {
    int happiness;
    float extra;
    int n;
  } cases[] = {{500, 0.1f, 10}, {0, 0.0f, 3}, {200, 0.25f, 7}};
  for (const auto& c : cases) {
    village().happiness = c.happiness;
    carriage().extraProfitFactor = c.extra;
    // With the history cleared, each sale is the first trade of its good, so the stored sum is
    // this case's own.
    carriage().clearTradeHistory();
    ASSERT_TRUE(carriage().incrItem(key, c.n, 0));
    open();
    // The price is read after happiness has been set and before the sale, so it is the one the
    // panel works with.
    const int price = village().getItemPrice(key);
    const int gross = c.n * price;
    const int tax = numeric::roundToInt(village().taxRate() * static_cast<float>(gross));
    const int extra = numeric::roundToInt(c.extra * static_cast<float>(gross));
    const int paid = Trade::sellingMoney(gross, village().taxRate(), c.extra, true, true);
    // Two sums matter. The player receives the taxed one, while trade history, earned money and
    // experience go by the untaxed one.
    const int untaxed = Trade::sellingMoney(gross, village().taxRate(), c.extra, false, true);
    click(key, true);
    setAmount(c.n);
    EXPECT_EQ(dlg().lblTradeMoney->text(), std::to_string(gross));
    // The words around the number depend on the language, so just the figure and its closing
    // bracket are looked for.
    EXPECT_NE(dlg().lblTax->text().find(": " + std::to_string(tax) + ")"), std::string::npos);
    // The label is hidden when there is no extra profit, as in the second case.
    EXPECT_EQ(dlg().lblExtraProfit->gameObject().activeSelf(), extra > 0);
    if (extra > 0) {
      EXPECT_EQ(dlg().lblExtraProfit->text(), "(+" + std::to_string(extra) + ")");
    }
    const int money = gd().money(), exp = carriage().exp, earned = carriage().earnedMoney;
    dlg().doSubmitDeal();
    EXPECT_EQ(gd().money(), money + paid);
    EXPECT_EQ(carriage().getItemNumber(key), 0);
    EXPECT_EQ(carriage().tradeHistoryDic.get(key, 0), -untaxed);
    EXPECT_EQ(carriage().earnedMoney, earned + untaxed);
    // Experience is half a percent of the untaxed sum, cut down and not rounded: 390 gives 1.95
    // and so 1 point.
    EXPECT_EQ(carriage().exp, exp + static_cast<int>(static_cast<float>(untaxed) * 0.005f));
    EXPECT_FALSE(dlg().popTradePanel->isVisible());
    dlg().hide(MyDialog::AnimationMode::Immediately);
  }
}

TEST_F(MarketTest, TheFirstTradeOfAGoodSetsWhichWayEarnsExperience) {
  const int key = goods(1)[0];
  const struct { bool bFirstBuys; } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    carriage().clearTradeHistory();
    // Starting well above zero leaves room for experience to be taken away.
    carriage().exp = 100000;
    // Purchases are entered as positive sums and sales as negative ones. Half a percent of 4000 is
    // 20 points, which is the step seen in the checks below.
    const int first = c.bFirstBuys ? 4000 : -4000;
    dlg().addTradeHistory(&carriage(), key, first);
    EXPECT_EQ(carriage().tradeHistoryDic.get(key, 0), first);
    EXPECT_EQ(carriage().exp, 100020);
    dlg().addTradeHistory(&carriage(), key, -first);  // back the other way: experience goes
    EXPECT_EQ(carriage().exp, 100000);
    dlg().addTradeHistory(&carriage(), key, first);  // the first way again: it comes
    EXPECT_EQ(carriage().exp, 100020);
    EXPECT_EQ(carriage().tradeHistoryDic.get(key, 0), first);  // the stored sign never changes
  }
}

TEST_F(MarketTest, TheSliderSpansTheWholeStockAndARefusalMovesItToWhatFits) {
  const int key = goods(1)[0];
  village().incrItem(key, 40.0f);
  const int size = Item::getPrototypeSize(key);
  // There is room for exactly 15 units of this good, while the village has 40.
  carriage().remainCapacity = size * 15;
  open();
  click(key, false);
  // The range comes from the stock, not from what fits, so the player can ask for 40 and be told
  // why it fails.
  EXPECT_EQ(dlg().maxDealNumber, 40);
  dlg().slider->setValue(1.0f);
  EXPECT_EQ(dlg().dealNumber, 40);
  const auto before = state();
  // The refusal leaves goods and money alone and changes the panel's amount from 40 to 15. The
  // toast names the carriage as the limit.
  dlg().doSubmitDeal();
  EXPECT_TRUE(dlg().popTradePanel->isVisible());
  EXPECT_EQ(dlg().dealNumber, 15);
  EXPECT_TRUE(before == state());
  EXPECT_NE(lastToast().find(text("S_CARRIAGE")), std::string::npos);
  // The corrected amount goes through on the second submit without touching the slider again.
  dlg().doSubmitDeal();
  EXPECT_EQ(carriage().getItemNumber(key), 15);
}

TEST_F(MarketTest, DealAllTakesWholeUnitsWithinRoomAndMoney) {
  const std::vector<int> keys = goods(2);
  village().incrItem(keys[0], 3.7f);
  open();
  click(keys[0], false);
  // Of 3.7 units the 3 whole ones are taken and the fraction stays with the village.
  dlg().doDealAll();
  EXPECT_EQ(carriage().getItemNumber(keys[0]), 3);
  EXPECT_NEAR(village().itemDic.get(keys[0], 0.0f), 0.7f, 1e-4f);
  // Money for two units only.
  village().incrItem(keys[1], 10.0f);
  gd().setMoney(village().getItemPrice(keys[1]) * 2 + 1);
  // Stock and money were changed directly in the game data, so the window is refreshed before the
  // new good's block is clicked.
  dlg().reset();
  click(keys[1], false);
  dlg().doDealAll();
  EXPECT_EQ(carriage().getItemNumber(keys[1]), 2);
  // Nothing fits: the deal-all button is switched off.
  gd().setMoney(0);
  dlg().reset();
  click(keys[1], false);
  // The method is called directly here, past the button, and must still buy nothing.
  dlg().doDealAll();
  EXPECT_EQ(carriage().getItemNumber(keys[1]), 2);
  EXPECT_FALSE(dlg().btnDealAll->interactable);
}

TEST_F(MarketTest, DealAllAnswersAPressOnlyWhileItIsSwitchedOn) {
  const int key = goods(1)[0];
  village().clearItems();
  carriage().clearItems();
  village().incrItem(key, 6.0f);
  gd().setMoney(1000000);
  open();
  click(key, false);
  engine::GameObject& btn = dlg().btnDealAll->gameObject();
  // The press goes through the screen position of the button, so it is the button that accepts or
  // ignores it. Calling doDealAll directly would skip that.
  const auto pressDealAll = [&] {
    const std::optional<engine::Vec2> at = engine::testing::Harness::locate(btn);
    ASSERT_TRUE(at.has_value());
    harness().clickAt(*at);
    run(0.3);
  };
  // An amount chosen: the panel's own button deals it, and deal-all is off, to the eye and the hand.
  setAmount(2);
  EXPECT_FALSE(dlg().btnDealAll->interactable);
  pressDealAll();
  // A press on the switched-off button must not deal the chosen 2 units either.
  EXPECT_EQ(carriage().getItemNumber(key), 0);
  EXPECT_TRUE(dlg().popTradePanel->isVisible());
  // Back at zero no amount is chosen, so deal-all comes on again and the next press takes all 6.
  dlg().slider->setValue(0.0f);
  EXPECT_TRUE(dlg().btnDealAll->interactable);
  pressDealAll();
  EXPECT_EQ(carriage().getItemNumber(key), 6);
}

// The world clock runs under the open panel: what changed is found at the submit, and nothing moves.
TEST_F(MarketTest, ASingleTradeRefusedForAChangedStateMovesNothing) {
  const int key = goods(1)[0];
  // The changes are functions taking the test, so they can be run after the amount was chosen.
  // Taking 8 of the 10 units leaves 2, too few for the chosen ten.
  const struct {
    const char* name;
    bool bSelling;
    std::function<void(MarketTest&)> change;
  } cases[] = {
      {"the village sold its stock", false, [](MarketTest& t) { t.village().decrItem(goods(1)[0], 8.0f); }},
      {"the cargo was sold at a stop", true, [](MarketTest& t) { t.carriage().decrItem(goods(1)[0], 8); }},
      {"the carriage drove off (buying)", false,
       [](MarketTest& t) { t.village().clearContactingCarriages(); }},
      {"the carriage drove off (selling)", true,
       [](MarketTest& t) { t.village().clearContactingCarriages(); }},
      {"money went on upkeep", false, [](MarketTest& t) { t.gd().setMoney(1); }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(stockTen(*this, key));
    open();
    click(key, c.bSelling);
    setAmount(10);
    c.change(*this);
    // The snapshot is taken after the change, so the comparison sees nothing but what the submit
    // did.
    const auto before = state();
    dlg().doSubmitDeal();
    EXPECT_TRUE(before == state()) << c.name;
    // The panel stays open after a refusal, so the player can choose again. The case has to close
    // it by hand.
    EXPECT_TRUE(dlg().popTradePanel->isVisible()) << c.name;
    dismissAlert();
    dlg().doCancelDeal();
    dlg().hide(MyDialog::AnimationMode::Immediately);
  }
}

// A deal-all that the trade refuses with the error alert shows that alert once, none queued behind it.
TEST_F(MarketTest, ARefusedDealAllTellsTheErrorOnce) {
  for (const bool bSelling : {false, true}) {
    SCOPED_TRACE(bSelling ? "selling" : "buying");
    const int key = goods(1)[0];
    ASSERT_TRUE(stockTen(*this, key));
    open();
    // No amount is set, as deal-all works from the slider's zero position.
    click(key, bSelling);
    // The carriage drives off under the open panel.
    village().clearContactingCarriages();
    const auto before = state();
    dlg().doDealAll();
    EXPECT_TRUE(before == state());
    // The alert needs some frames before its text is looked at.
    run(0.5, 0.05);
    ASSERT_NE(alertText(), "");
    EXPECT_NE(alertText().find(text("System/S_SYS_SOMETHING_WRONG")), std::string::npos) << alertText();
    EXPECT_TRUE(scene().pendingAlerts.empty()) << "a second alert waits behind the first";
    dismissAlert();
    // A queued alert would have time to appear here, so an empty text confirms that there was just
    // one.
    run(0.5, 0.05);
    EXPECT_EQ(alertText(), "");
    dlg().doCancelDeal();
    dlg().hide(MyDialog::AnimationMode::Immediately);
  }
}

TEST_F(MarketTest, APurchaseAndASaleMoveGoodsMoneyQuestAndNeedsTogether) {
  const int key = goods(1)[0];
  village().incrItem(key, 20.0f);
  auto q = Quest::getInstance(Quest::Type::Purchase, village().index);
  q->targetKey = key;
  // The target is far above what is traded, so the quest stays open through both trades.
  q->targetNum = 1000;
  q->progress = 0;
  village().quest = q;
  open();
  const int price = village().getItemPrice(key);
  const int money = gd().money();
  click(key, false);
  setAmount(6);
  dlg().doSubmitDeal();
  EXPECT_EQ(gd().money(), money - 6 * price);
  EXPECT_EQ(carriage().getItemNumber(key), 6);
  EXPECT_EQ(carriage().getItemWorth(key), 6 * price);
  EXPECT_NEAR(village().itemDic.get(key, 0.0f), 14.0f, 1e-4f);
  // Progress follows the goods in both directions: buying 6 raises it to 6, and selling 2 of them
  // back lowers it to 4.
  EXPECT_EQ(q->progress, 6);
  // The counters differ in kind: buyCount counts trades, buyItems units and buyMoney the sum, so
  // six units in one deal give 1, 6 and six times the price.
  EXPECT_EQ(carriage().buyCount, 1);
  EXPECT_EQ(carriage().buyItems, 6);
  EXPECT_EQ(carriage().buyMoney, 6 * price);
  EXPECT_EQ(lastToast(), MyUtils::getString("Popup/S_POPMSG_HAS_BUY_ITEM", 6, Item::getNameByKey(key)));
  // The cargo block must already exist, although the window was not reopened after the purchase.
  click(key, true);
  setAmount(2);
  dlg().doSubmitDeal();
  EXPECT_EQ(carriage().getItemNumber(key), 4);
  EXPECT_EQ(q->progress, 4);
  EXPECT_EQ(carriage().sellCount, 1);
  EXPECT_EQ(carriage().sellItems, 2);
}

}  // namespace
