// Bulk trades of the market: the greedy buy plan, the sale within the village's room counted once,
// plans refused whole when the state changed before the confirmation, and the price-change list.
#include <functional>
#include <string>
#include <vector>

#include "market_test_support.h"

namespace {

using markettest::MarketTest;

// Trades whole stocks between one carriage and one village through the market window. A test sets
// stock, room, loading and money, and the window turns them into a plan: amounts by good plus the
// money involved. The bulk buttons show that plan in a confirmation, and goods and money move only
// when the scene's okay is called. The plan is taken from the state at the press of the button and
// checked again at the okay, so a change between the two decides whether it goes through.
class MarketBulkTest : public MarketTest {
 public:
  // The base set-up has to come first, since the village, the carriage and the goods are used
  // right after it. Four units of each good are in stock, and room and loading are so large that
  // only a limit set by a test takes effect.
  void SetUp() override {
    MarketTest::SetUp();
    keys_ = goods(2);
    for (int k : keys_) village().incrItem(k, 4.0f);
    carriage().remainCapacity = 100000;
    carriage().remainLoading = 100000;
  }
  int a() const { return keys_[0]; }
  int b() const { return keys_[1]; }
  static int size(int k) { return Item::getPrototypeSize(k); }
  static int weight(int k) { return Item::getPrototypeWeight(k); }
  // Asks the village for its price at the moment of the call, so a test that needs the price from
  // before a trade must keep it in a variable.
  int price(int k) { return village().getItemPrice(k); }
  std::vector<int> keys_;
};

// The plan takes as much of A as fits and then tries B with what is left. Room for four of A plus
// one short of a B gives 4 and 0; money for four of A and one B gives 4 and 1.
TEST_F(MarketBulkTest, TheBuyPlanServesLowerKeysFirstWithinRoomLoadingAndMoney) {
  const struct {
    const char* name;
    // A function and not a number, because each case limits something different. It runs after the
    // resets in the loop and before the window opens.
    std::function<void(MarketBulkTest&)> limit;
    int expectA, expectB;
  } cases[] = {
      {"room for all", [](MarketBulkTest&) {}, 4, 4},
      {"room for A and a part of B",
       [](MarketBulkTest& t) { t.carriage().remainCapacity = 4 * size(t.a()) + size(t.b()) - 1; }, 4, 0},
      {"room for three of A",
       [](MarketBulkTest& t) { t.carriage().remainCapacity = 3 * size(t.a()) + size(t.a()) - 1; }, 3, 0},
      {"loading for two of A", [](MarketBulkTest& t) { t.carriage().remainLoading = 2 * weight(t.a()); }, 2,
       0},
      {"money for three of A", [](MarketBulkTest& t) { t.gd().setMoney(3 * t.price(t.a()) + 1); }, 3, 0},
      {"money for A and one of B",
       [](MarketBulkTest& t) { t.gd().setMoney(4 * t.price(t.a()) + t.price(t.b())); }, 4, 1},
  };
  for (const auto& c : cases) {
    // A limit from the case before would still hold, so room, loading and money are made plentiful
    // again.
    carriage().remainCapacity = 100000;
    carriage().remainLoading = 100000;
    gd().setMoney(1000000);
    c.limit(*this);
    open();
    int cost = 0;
    const Dictionary<int, int> plan = dlg().planBuyAll(&cost);
    EXPECT_EQ(plan.get(a(), 0), c.expectA) << c.name;
    EXPECT_EQ(plan.get(b(), 0), c.expectB) << c.name;
    // A good that gets nothing must be absent from the plan, which get() with its default of 0
    // cannot tell from an entry of 0.
    EXPECT_EQ(plan.contains(b()), c.expectB > 0) << c.name;
    EXPECT_EQ(cost, c.expectA * price(a()) + c.expectB * price(b())) << c.name;
    dlg().hide(MyDialog::AnimationMode::Immediately);
  }
}

// The room ends one short of a single B, so the plan is four of A alone. Both the amounts and the
// cost must arrive unchanged on the carriage.
TEST_F(MarketBulkTest, BuyingAllAsksOnceAndMovesThePlanAndItsCost) {
  carriage().remainCapacity = 4 * size(a()) + size(b()) - 1;
  open();
  const int money = gd().money();
  // Worked out before the trade, while the price is the one the plan uses.
  const int cost = 4 * price(a());
  dlg().doBuyAllItems();
  ASSERT_TRUE(confirmShown());
  scene().doConfirmOkay();
  EXPECT_EQ(gd().money(), money - cost);
  EXPECT_EQ(carriage().getItemNumber(a()), 4);
  EXPECT_EQ(carriage().getItemWorth(a()), cost);
  EXPECT_EQ(carriage().getItemNumber(b()), 0);
  EXPECT_EQ(village().getItemNumber(a()), 0);
  // The whole plan counts as one purchase, with its four units in buyItems.
  EXPECT_EQ(carriage().buyCount, 1);
  EXPECT_EQ(carriage().buyItems, 4);
  EXPECT_EQ(carriage().buyMoney, cost);
  EXPECT_EQ(carriage().tradeHistoryDic.get(a(), 0), cost);
}

// The carriage brings 20 units and the village has room for 10, so half stays aboard.
TEST_F(MarketBulkTest, SellingAllStaysWithinTheVillagesRoomAndIsCountedOnce) {
  const int k = a();
  village().clearItems();
  ASSERT_TRUE(carriage().incrItem(k, 20, 200));
  // The extra half is less than another unit needs, so exactly ten fit. The loading on the next
  // line is large enough not to matter.
  village().remainCapacity = 10.0f * static_cast<float>(size(k)) + 0.5f;
  village().remainLoading = 100000.0f;
  open();
  // Two sums come back: the sale before tax and what the player receives after it.
  int untaxed = 0, earned = 0;
  const Dictionary<int, int> plan = dlg().planSellAll(&untaxed, &earned);
  EXPECT_EQ(plan.get(k, 0), 10);
  EXPECT_EQ(untaxed, dlg().getSellingMoney(k, 10, false, true));
  EXPECT_EQ(earned, dlg().getSellingMoney(k, 10, true, true));
  const int money = gd().money();
  dlg().doSellAllItems();
  ASSERT_TRUE(confirmShown());
  scene().doConfirmOkay();
  // The player's money grows by the taxed sum, while the carriage's own records below keep the
  // untaxed one.
  EXPECT_EQ(gd().money(), money + earned);
  EXPECT_EQ(carriage().getItemNumber(k), 10);
  EXPECT_EQ(village().getItemNumber(k), 10);
  EXPECT_EQ(carriage().sellCount, 1);
  EXPECT_EQ(carriage().sellItems, 10);
  EXPECT_EQ(carriage().earnedMoney, untaxed);
  // Sales enter the trade history as negative amounts, purchases as positive ones.
  EXPECT_EQ(carriage().tradeHistoryDic.get(k, 0), -untaxed);
}

TEST_F(MarketBulkTest, NothingToTradeOrNothingFittingIsRefusedWithItsMessage) {
  open();
  // Set after the window is open: the button must judge by the room at the press, not by the room
  // at opening.
  carriage().remainCapacity = 0;
  dlg().doBuyAllItems();
  EXPECT_EQ(alertText(), text("Popup/S_POPMSG_CARRIAGE_ITEM_FULL"));
  dismissAlert();
  dlg().doSellAllItems();
  EXPECT_EQ(alertText(), text("Popup/S_POPMSG_CARRIAGE_ITEM_EMPTY"));
  dismissAlert();
  // The carriage still has no room, yet the message must now be the one for an empty market, so
  // that check comes before the one for room.
  village().clearItems();
  dlg().doBuyAllItems();
  EXPECT_EQ(alertText(), text("Popup/S_POPMSG_MARKET_ITEM_EMPTY"));
  dismissAlert();
  // The carriage needs room again to take the one unit it is to sell; then the village is the side
  // without room.
  carriage().remainCapacity = 1000;
  ASSERT_TRUE(carriage().incrItem(a(), 1, 10));
  village().remainCapacity = 0.0f;
  dlg().doSellAllItems();
  EXPECT_EQ(alertText(), text("Popup/S_POPMSG_MARKET_ITEM_FULL"));
  EXPECT_FALSE(confirmShown());
}

// The world clock runs while the confirmation is open: a plan that no longer fits moves nothing.
TEST_F(MarketBulkTest, APlanThatNoLongerFitsAtItsConfirmationMovesNothing) {
  const struct {
    const char* name;
    bool bSelling;
    std::function<void(MarketBulkTest&)> change;
    std::string message;
  } cases[] = {
      {"the village's stock went", false, [](MarketBulkTest& t) { t.village().decrItem(t.b(), 2.0f); },
       "System/S_SYS_SOMETHING_WRONG"},
      {"money went on upkeep", false, [](MarketBulkTest& t) { t.gd().setMoney(10); },
       "Popup/S_POPMSG_MONEY_IS_NOT_ENOUGH"},
      {"the carriage filled up", false, [](MarketBulkTest& t) { t.carriage().remainCapacity = 1; },
       "System/S_SYS_SOMETHING_WRONG"},
      {"the carriage drove off", false, [](MarketBulkTest& t) { t.village().clearContactingCarriages(); },
       "System/S_SYS_SOMETHING_WRONG"},
      {"the cargo was sold at a stop", true, [](MarketBulkTest& t) { t.carriage().decrItem(t.a(), 1); },
       "System/S_SYS_SOMETHING_WRONG"},
      {"the village filled up", true, [](MarketBulkTest& t) { t.village().remainCapacity = 1.0f; },
       "System/S_SYS_SOMETHING_WRONG"},
      {"the tax moved", true, [](MarketBulkTest& t) { t.village().happiness += 500; },
       "System/S_SYS_SOMETHING_WRONG"},
  };
  for (const auto& c : cases) {
    // Every case starts from the same stock, room and happiness, because the change made by the
    // case before would otherwise carry over.
    village().clearItems();
    carriage().clearItems();
    carriage().remainCapacity = 100000;
    carriage().remainLoading = 100000;
    village().happiness = 0;
    for (int k : keys_) village().incrItem(k, 4.0f);
    if (c.bSelling) {
      ASSERT_TRUE(carriage().incrItem(a(), 6, 60));
      ASSERT_TRUE(carriage().incrItem(b(), 6, 60));
    }
    // One case takes the carriage out of contact with the village, so contact is restored before
    // each window opens.
    village().addContactingCarriage(carriage().shared_from_this());
    gd().setMoney(1000000);
    open();
    if (c.bSelling)
      dlg().doSellAllItems();
    else
      dlg().doBuyAllItems();
    ASSERT_TRUE(confirmShown()) << c.name;
    c.change(*this);
    // Taken after the change, so that any difference found later comes from the confirmation
    // itself. A plan carried out in part would show up here.
    const auto before = state();
    // Old messages are dropped, so the last toast can only come from this confirmation.
    temp().msgList.clear();
    scene().doConfirmOkay();
    EXPECT_TRUE(before == state()) << c.name;
    // A refusal may be shown as an alert or as a toast; the alert is taken if there is one.
    const std::string shown = alertText().empty() ? lastToast() : alertText();
    EXPECT_EQ(shown, text(c.message)) << c.name;
    dismissAlert();
    dlg().hide(MyDialog::AnimationMode::Immediately);
  }
}

// The list is filled a few entries at a time. Closing its panel half way must keep the entries
// already there, and opening it again must add just the missing ones.
TEST_F(MarketBulkTest, ThePriceListGoesOnWhereItStoppedAndNeverRepeatsAGood) {
  // The goods of the new game are locked again, so the list can hold no more than the twelve
  // unlocked here.
  gd().unlockedItemKeyDic.clear();
  const std::vector<int> unlocked = goods(12);
  for (int k : unlocked) gd().unlockItem(k);
  open();
  engine::GameObject* list =
      dlg().popPriceOffsetPanel->gameObject().findChild("Scrollable Panel/Viewport/Display Panel");
  ASSERT_NE(list, nullptr);
  dlg().doViewPriceChange();
  // A tenth of a second is enough for some of the twelve entries but not for all, which leaves the
  // filling interrupted.
  run(0.1, 0.01);
  const size_t early = list->childCount();
  EXPECT_GT(early, 0u);
  EXPECT_LT(early, unlocked.size());
  dlg().hidePopPriceOffsetPanel();
  dlg().doViewPriceChange();
  run(2.0, 0.01);
  // Starting over on top of the first entries would give more than twelve.
  ASSERT_EQ(list->childCount(), unlocked.size());
  for (size_t i = 0; i < unlocked.size(); ++i)
    EXPECT_EQ(list->child(i)->name(), "Item " + std::to_string(unlocked[i]));
  const float h = dialog_ui::uiSize(list).y;
  dlg().hidePopPriceOffsetPanel();
  dlg().doViewPriceChange();
  run(1.0, 0.01);
  // On a complete list another opening adds no entry and leaves the height as it was.
  EXPECT_EQ(list->childCount(), unlocked.size());
  EXPECT_EQ(dialog_ui::uiSize(list).y, h);
  // Closing the market drops the list; nothing unlocked leaves it empty and 5 high.
  dlg().hide(MyDialog::AnimationMode::Immediately);
  // Hiding the whole market, unlike hiding the panel, throws the entries away, so the next opening
  // builds from nothing.
  EXPECT_EQ(list->childCount(), 0u);
  gd().unlockedItemKeyDic.clear();
  open();
  dlg().doViewPriceChange();
  run(0.5, 0.01);
  EXPECT_EQ(list->childCount(), 0u);
  EXPECT_EQ(dialog_ui::uiSize(list).y, 5.0f);
}

}  // namespace
