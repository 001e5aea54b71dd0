// The route editor on the map: stop blocks and their six slots, the add button, the rule editor's
// limits and picker, deleting stops around the one the carriage works on, and the route clipboard.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.h"
#include "dialogs/router_dialog.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/route_layouts.h"
#include "trade_dialog_support.h"
#include "world/buff.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"

namespace {

using Status = Carriage::TradeRouterStatus;

// Each test follows the same path: build a carriage with its stops, open() the dialog on the
// carriage's view, let the clock run, then press a button and call its handler. Handlers such as
// doDeleteSpot() or doCopyRules() take no stop index, so the press on the stop's own button has to
// come before the call.
class RouteEditorTest : public tradetest::TradeDialogTest {
 protected:
  // The map comes first because the dialog is built on its canvas. Both pointers are plain
  // addresses of objects the fixture does not own. Immediate animation keeps fades from delaying
  // the visibility checks.
  void SetUp() override {
    map = &openMap();
    dlg = &RouteLayouts::buildRouterDialog(*map->UICanvas);
    dlg->animMode = MyDialog::AnimationMode::Immediately;
    h().advance(0.05);
  }
  // Opens the editor on the carriage and lets its blocks be built.
  void open(const std::shared_ptr<Carriage>& c) {
    // The dialog is shown for a carriage's view on the map, not for the carriage itself, so the
    // carriage must already have been added to this map. A failed ASSERT in here returns from
    // open() only.
    CarriageView* v = viewOf(*map, c);
    ASSERT_NE(v, nullptr);
    // Several tests open one carriage after another without closing, so a dialog still on screen
    // is hidden first.
    if (dlg->isVisible()) dlg->hide(MyDialog::AnimationMode::Immediately);
    ASSERT_TRUE(dlg->show(v));
    settle();
  }
  // Runs after a change to the stops and before blocks are counted or searched.
  void settle() { h().advance(0.2); }
  engine::GameObject* block(int i) const { return dlg->getBlockAt(i); }
  // Gives null when stop i has no block.
  engine::GameObject* blockButton(int i, const char* name) const {
    engine::GameObject* b = block(i);
    return b ? b->findChild(name) : nullptr;
  }
  // The add button is a child of the same panel as the stop blocks, so it has to be left out of
  // the count.
  int stopBlocks() const {
    int n = 0;
    for (engine::GameObject* c : dlg->displayPanel->children())
      if (c != &dlg->btnAdd->gameObject()) ++n;
    return n;
  }
  bool addShown() const { return dlg->btnAdd->gameObject().activeInHierarchy(); }
  // Takes village numbers that start at 1, while getVillage() takes an index from 0: {2, 3} makes
  // stops whose coordinates are those of getVillage(1) and getVillage(2). The carriage passed in
  // is changed and handed back, so the call can wrap addCarriage().
  static std::shared_ptr<Carriage> withStops(std::shared_ptr<Carriage> c,
                                             std::initializer_list<int> villages) {
    for (int v : villages) c->addTradeSpot(TradeSpot::getInstance(v));
    return c;
  }
  // Opens the rule editor on slot k of stop i.
  void editSlot(int i, int k) {
    // Both i and k count from 0. doClickTradeSlot() is told the slot but not the stop, so the slot
    // of the right block is pressed first.
    engine::GameObject* slot = block(i)->findChild("Trade Panel")->child(static_cast<size_t>(k));
    press(slot);
    dlg->doClickTradeSlot(k);
  }
  MapScene* map = nullptr;
  RouterDialog* dlg = nullptr;
};

TEST_F(RouteEditorTest, AnEmptyRouteShowsTheAddButtonAtTheTopAndNoRouteButtons) {
  auto c = addCarriage(*map, 1);
  open(c);
  EXPECT_EQ(stopBlocks(), 0);
  EXPECT_TRUE(addShown());
  // Positions grow upwards, so distances below the panel's top are negative. With no stops the
  // button sits just one padding down.
  EXPECT_NEAR(dialog_ui::uiLocalPosition(&dlg->btnAdd->gameObject()).y, -dlg->contentPadding, 0.5f);
  EXPECT_FALSE(dlg->btnSwitchStatus->gameObject().activeSelf());
  EXPECT_FALSE(dlg->btnCopy->gameObject().activeSelf());
  EXPECT_FALSE(dlg->btnPaste->gameObject().activeSelf());
}

TEST_F(RouteEditorTest, AtMostSixStopsEachWithSixSlotsAndTheAddButtonBelowTheLast) {
  // The picker offers villages with an association, so villages 1 to 3 get one here; their indices
  // are 0 to 2.
  for (int i = 1; i <= 3; ++i) gd().getVillage(i - 1)->bHasAssociation = true;
  auto c = addCarriage(*map, 1);
  open(c);
  // Seven rounds, one more than a route can hold. The choice 1 + n % 3 runs 2, 3, 1, 2, 3, 1, 2,
  // so the route also names the same village more than once. In the seventh round the picker still
  // opens, but choosing a village must leave the route at six stops.
  for (int n = 1; n <= 7; ++n) {
    dlg->doAddSpot();
    ASSERT_TRUE(dlg->popVillagePanel->isVisible());
    dlg->doChooseVillage(1 + n % 3);
    settle();
    const int expected = std::min(n, Carriage::MAX_TRADE_SPOTS);
    EXPECT_EQ(c->getTradeSpotsCount(), expected) << n;
    EXPECT_EQ(stopBlocks(), expected) << n;
    // The button goes away with the sixth stop, not with the refused seventh.
    EXPECT_EQ(addShown(), expected < Carriage::MAX_TRADE_SPOTS) << n;
    EXPECT_FALSE(dlg->popVillagePanel->isVisible());
  }
  for (int i = 0; i < Carriage::MAX_TRADE_SPOTS; ++i)
    EXPECT_EQ(block(i)->findChild("Trade Panel")->childCount(), static_cast<size_t>(TradeSpot::MAX_RULES))
        << i;
  // After a deletion the add button comes back below the last block.
  press(blockButton(5, "Delete Button"));
  dlg->doDeleteSpot();
  answerConfirm(*map, true);
  settle();
  EXPECT_EQ(stopBlocks(), 5);
  ASSERT_TRUE(addShown());
  const float y = dialog_ui::uiLocalPosition(&dlg->btnAdd->gameObject()).y;
  // Five blocks, each followed by a gap, lie above the button. With a padding of 10, a block
  // height of 100 and a gap of 5, y would be -(10 + 105 * 5) = -535.
  EXPECT_NEAR(y, -(dlg->contentPadding + (dlg->blockSize.y + dlg->contentGapY) * 5), 0.5f);
  // The village picker lists the villages with an association, in village order.
  dlg->doAddSpot();
  engine::GameObject* list = dlg->popVillagePanel->gameObject().findChild("Scrollable Panel");
  list = list->findChild("Viewport")->findChild("Display Panel");
  ASSERT_EQ(list->childCount(), 3u);
  // The button's parameter is the village number counted from 1, the same number doChooseVillage()
  // is given above.
  EXPECT_EQ(list->child(0)->getComponent<MyButton>()->targetMethodParam, 1);
  EXPECT_EQ(list->child(2)->getComponent<MyButton>()->targetMethodParam, 3);
}

// What a panel covers on screen: its rect and its drop shadow.
engine::UiRect drawnRect(engine::GameObject& o) {
  engine::UiRect r = o.getComponent<engine::RectTransform>()->worldRect();
  if (auto* sh = o.getComponent<engine::Shadow>()) {
    // The shadow's offset is in the object's own units, while worldRect() is on screen, so the
    // offset is scaled first.
    const engine::Vec3 scale = o.lossyScale();
    const float dx = sh->effectDistance.x * scale.x, dy = sh->effectDistance.y * scale.y;
    r.width += std::abs(dx);
    // y is the lower edge. A shadow falling downwards moves that edge and leaves the top where it
    // was: y 100, height 50 and dy -4 become y 96 and height 54, with the top still at 150.
    if (dy < 0) r.y += dy;
    r.height += std::abs(dy);
  }
  return r;
}

// The comparisons are strict, so rects that merely touch do not overlap: with one spanning x 0 to
// 10 and the other 10 to 20, b.x < a.xMax() is 10 < 10, which is false.
bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(RouteEditorTest, AStopsCommandsAndNameLieClearOfItsRuleSlotsAndTheirHeldNames) {
  auto c = withStops(addCarriage(*map, 1), {1, 2});
  // Slots 0 and 1 are neighbours, whose names could run into each other, and 5 is the last slot.
  // The rules are set before open() so that the blocks are built with them. The second stop gets
  // none.
  for (int k : {0, 1, 5}) {
    auto r = TradeRule::getInstance();
    r->itemKey = 101;
    r->number = 5;
    c->getTradeSpot(0)->ruleDic.set(k, r);
  }
  TempData::Instance()->copiedSpot = c->getTradeSpot(0);  // the paste button shows too
  open(c);
  // The view-info button held: the slots' names show, and the stop's village name stays in view.
  dlg->showMoreInfo();
  int names = 0;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* b = block(i);
    ASSERT_NE(b, nullptr);
    const engine::UiRect box = drawnRect(*b), name = drawnRect(*b->findChild("Name"));
    for (engine::GameObject* slot : b->findChild("Trade Panel")->children()) {
      engine::GameObject* info = slot->findChild("Info Panel");
      // A slot without a rule has no name to show.
      if (!info->activeSelf()) continue;
      ++names;
      const engine::UiRect r = drawnRect(*info);
      EXPECT_FALSE(overlap(r, name)) << i << ": " << slot->name() << "'s name over the village name";
      // Only the vertical extent is compared with the stop's box.
      EXPECT_TRUE(r.y >= box.y && r.yMax() <= box.yMax()) << i << ": " << slot->name() << " outside its stop";
      // The other slot's panel is compared even when it is hidden, so a name must also keep clear
      // of the place where an empty slot's name would appear.
      for (engine::GameObject* other : b->findChild("Trade Panel")->children())
        EXPECT_FALSE(other != slot && overlap(r, drawnRect(*other->findChild("Info Panel"))))
            << i << ": " << slot->name() << "'s name over " << other->name() << "'s";
    }
  }
  // Three rules were set, so three names must have been looked at. Without this count the loop
  // would pass with no name showing at all.
  EXPECT_EQ(names, 3);
  dlg->hideMoreInfo();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* b = block(i);
    ASSERT_NE(b, nullptr);
    engine::GameObject* slots = b->findChild("Trade Panel");
    ASSERT_EQ(slots->childCount(), static_cast<size_t>(TradeSpot::MAX_RULES));
    int commands = 0;
    for (engine::GameObject* cmd : b->children()) {
      // What remains after these two filters are the stop's visible command buttons. The location
      // button, the background and the slot panel are not held to the rule about staying clear of
      // the slots.
      if (!cmd->activeSelf() || !cmd->getComponent<MyButton>() || cmd->name() == "Location Button") continue;
      if (cmd->name() == "BG" || cmd == slots) continue;
      ++commands;
      const engine::UiRect box = drawnRect(*b), r = drawnRect(*cmd);
      EXPECT_TRUE(r.x >= box.x && r.xMax() <= box.xMax() && r.y >= box.y && r.yMax() <= box.yMax())
          << i << ": " << cmd->name() << " outside its stop";
      for (engine::GameObject* slot : slots->children())
        EXPECT_FALSE(overlap(drawnRect(*cmd), drawnRect(*slot)))
            << i << ": " << cmd->name() << " over a slot";
    }
    // Keeps the loop above from passing because hardly any command was found.
    EXPECT_GE(commands, 5) << i;
  }
}

TEST_F(RouteEditorTest, TheRuleNumberStaysWithinItsLimitsAndTheSubmitNeedsAGoodAndANumber) {
  // The steps below choose goods 101 and 102, and the picker lists unlocked goods.
  gd().unlockItem(102);
  gd().unlockItem(101);
  auto c = withStops(addCarriage(*map, 1), {1});
  open(c);
  editSlot(0, 2);
  ASSERT_TRUE(dlg->popTradePanel->isVisible());
  ASSERT_NE(dlg->currRule, nullptr);
  EXPECT_EQ(dlg->currRuleIdx, 2);
  // Reads the button afresh at each call, so the same check serves before and after each step.
  auto submitEnabled = [&] { return dlg->btnSubmitTrade->interactable; };
  EXPECT_FALSE(submitEnabled()) << "a new rule names no good yet";
  // The steps build on each other: the good and the number left by one step are the starting point
  // of the next. Within a step the good is chosen before the number is adjusted.
  struct Step {
    int item;  // 0: none chosen this step
    int adjust;
    int number;
    bool bCanSubmit;
  };
  // Traced: 0 - 1 stays at 0; 100 without a good cannot be submitted, and with good 101 it can.
  // Then 100 - 1000 stops at 0, 5000 is taken as it is, 5000 + 5000 stops at 9999 and so does a
  // further 100000, and 9999 - 9999 is 0. The clear entry may be submitted even at 0, and good 102
  // with 1 is what the slot gets in the end.
  const Step steps[] = {
      {0, -1, 0, false},       {0, 100, 100, false},  {101, 0, 100, true},
      {0, -1000, 0, false},    {0, 5000, 5000, true}, {0, 5000, 9999, true},
      {0, 100000, 9999, true}, {0, -9999, 0, false},  {RouterDialog::CLEAR_ITEM_KEY, 0, 0, true},
      {102, 1, 1, true},
  };
  for (const Step& s : steps) {
    if (s.item != 0) dlg->doChooseItem(s.item);
    if (s.adjust != 0) dlg->doAdjustTradeNumber(s.adjust);
    EXPECT_EQ(dlg->currRule->number, s.number) << s.item << " " << s.adjust;
    // std::stoi stops at the first character that is no digit, so a label written "9,999" would
    // read as 9 and fail here.
    EXPECT_EQ(std::stoi(dlg->lblPopTradeNumber->text()), s.number);
    EXPECT_EQ(submitEnabled(), s.bCanSubmit) << s.item << " " << s.adjust;
  }
  // Mode 1 makes the rule a selling one, as bSelling shows below.
  dlg->doChangeTradeMode(1);
  dlg->doSubmitTradeRule();
  // The rule lands in the slot the editor was opened on, with the good and number of the last
  // step. The second argument is what get() returns for a slot without a rule.
  auto rule = c->getTradeSpot(0)->ruleDic.get(2, nullptr);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->itemKey, 102);
  EXPECT_EQ(rule->number, 1);
  EXPECT_TRUE(rule->bSelling);
  EXPECT_FALSE(dlg->popTradePanel->isVisible());
  EXPECT_EQ(dlg->currRule, nullptr);
  engine::GameObject* slot = block(0)->findChild("Trade Panel")->child(2);
  EXPECT_TRUE(slot->findChild("Image")->activeSelf());
  EXPECT_EQ(dialog_ui::getText(slot->findChild("Number Panel")->findChild("Number")), "1");
  // The clear entry empties the slot with any number; an empty slot stays empty.
  for (int k : {2, 3}) {
    // Slot 2 holds the rule just submitted and slot 3 has none. In both cases the slot's key must
    // be missing from ruleDic afterwards, so clearing may not leave a rule with a special item key
    // behind.
    editSlot(0, k);
    dlg->doAdjustTradeNumber(7);
    dlg->doChooseItem(RouterDialog::CLEAR_ITEM_KEY);
    dlg->doSubmitTradeRule();
    EXPECT_FALSE(c->getTradeSpot(0)->ruleDic.contains(k)) << k;
  }
}

TEST_F(RouteEditorTest, TheClearEntryComesFirstWithoutAPriceAndAFlatPriceShowsRedDown) {
  // Unlocked out of order on purpose, so that a picker listing goods in the order they were
  // unlocked would fail the ascending check.
  for (int key : {203, 101, 102}) gd().unlockItem(key);
  auto c = withStops(addCarriage(*map, 1), {1});
  open(c);
  editSlot(0, 0);
  engine::GameObject* list = dlg->popTradePanel->gameObject()
                                 .findChild("Scrollable Panel")
                                 ->findChild("Viewport")
                                 ->findChild("Display Panel");
  // The clear entry, then every unlocked good in ascending key order.
  const std::vector<int> unlocked = gd().getUnlockedItemList();
  // The clear entry takes place 0, so the good at unlocked[i] is entry i + 1. Entries are named
  // after their item key, which is what lets findChild("203") find one.
  ASSERT_EQ(list->childCount(), unlocked.size() + 1);
  EXPECT_EQ(list->child(0)->name(), "-999");
  for (size_t i = 0; i < unlocked.size(); ++i) {
    EXPECT_EQ(list->child(i + 1)->name(), std::to_string(unlocked[i]));
    if (i > 0) {
      EXPECT_LT(unlocked[i - 1], unlocked[i]);
    }
  }
  EXPECT_NE(list->findChild("203"), nullptr);
  dlg->showPriceChange();
  EXPECT_FALSE(list->child(0)->findChild("Info Panel")->activeSelf()) << "the clear entry has no price";
  EXPECT_TRUE(list->child(1)->findChild("Info Panel")->activeSelf());
  dlg->hidePriceChange();
  EXPECT_FALSE(list->child(1)->findChild("Info Panel")->activeSelf());
  // A popular-good buff of the stop's village adds its effect to that good only.
  Village& v = *gd().getVillage(0);
  // Both values are taken before the buff exists, since the checks below are about the difference
  // it makes.
  const int base101 = RouterDialog::getPriceChangePercent(v, 101);
  const int base102 = RouterDialog::getPriceChangePercent(v, 102);
  // A factor of 1.2 gives 20 and a factor of 0.85 gives -15.
  EXPECT_EQ(base101, numeric::roundToInt((v.getItemPriceFactor(101, true) - 1.0f) * 100.0f));
  auto buff = Buff::getInstance(Buff::Type::Popular_Item);
  buff->targetItemKey = 101;
  v.addBuff(buff);
  // With an effect of 0 the next comparison would hold even if the buff were ignored.
  ASSERT_GT(buff->buffEffect(), 0);
  EXPECT_EQ(RouterDialog::getPriceChangePercent(v, 101), base101 + buff->buffEffect());
  EXPECT_EQ(RouterDialog::getPriceChangePercent(v, 102), base102);
  // The editor is closed and opened again so that the entries are worked out with the buff in
  // force. The list panel itself outlives this; the entry is looked up again by its name.
  dlg->doCancelTradeRule();
  editSlot(0, 0);
  engine::GameObject* shown =
      list->findChild("101")->findChild("Info Panel")->findChild("Price Change Panel");
  // The label carries no sign; direction is told by colour and by the flipped image.
  EXPECT_EQ(dialog_ui::getText(shown->findChild("Text")),
            std::to_string(std::abs(base101 + buff->buffEffect())) + "%");
  // The label itself: red and flipped at 0 or below, green above.
  struct Case {
    int percent;
    const char* text;
    bool bRed;
  };
  // 0 belongs with the falling prices, and -12 is written without its minus.
  const Case cases[] = {{0, "0%", true}, {-12, "12%", true}, {25, "25%", false}};
  for (const Case& cs : cases) {
    engine::GameObject* entry = list->child(1);
    // The entry serves as a bare set of widgets here: the percentage is passed in, so no good or
    // village has a say in the result.
    RouterDialog::updatePriceChangePanel(entry->findChild("Info Panel"), cs.percent, false, 20.0f);
    engine::GameObject* panel = entry->findChild("Info Panel")->findChild("Price Change Panel");
    EXPECT_EQ(dialog_ui::getText(panel->findChild("Text")), cs.text);
    const engine::Color col = panel->findChild("Text")->getComponent<engine::Text>()->color;
    // Little green in the text colour stands for red, and a negative vertical scale means the
    // image is upside down.
    EXPECT_EQ(col.g < 0.5f, cs.bRed) << cs.percent;
    EXPECT_EQ(panel->findChild("Image")->localScale().y < 0.0f, cs.bRed) << cs.percent;
  }
}

TEST_F(RouteEditorTest, DeletingStopsAroundTheProceedStopKeepsItOnAnExistingStop) {
  struct Case {
    int stops;
    int proceed;
    // The status decides what deleting the proceed stop does. With A, B, C and B deleted, a
    // carriage under way steps from 1 to 2 on a route now two long, which wraps to 0, stop A. A
    // stopped one keeps index 1, which now means C. Deleting C while stopped at 2 leaves an index
    // past the end, which wraps to 0.
    Status status;
    int deleted;
    int expectedProceed;  // index in the shortened route
    Status expectedStatus;
  };
  // Villages 1..n stand for stops A, B, C...; the rule for the proceed stop itself: the carriage moves
  // on by one, counted on the shortened route.
  const Case cases[] = {
      {3, 1, Status::Processing, 1, 0, Status::Processing},  // A,B,C heading B; delete B: A
      {3, 2, Status::Processing, 0, 1, Status::Processing},  // delete an earlier stop: still C
      {3, 2, Status::Stopped, 0, 1, Status::Stopped},
      {3, 0, Status::Processing, 2, 0, Status::Processing},  // a later stop: no change
      {3, 2, Status::Stopped, 2, 0, Status::Stopped},        // the last stop named: wraps to the first
      {3, 1, Status::Stopped, 1, 1, Status::Stopped},        // stopped: it names the stop after
      {1, 0, Status::Processing, 0, 0, Status::Stopped},     // the only stop: route and carriage stop
  };
  for (const Case& cs : cases) {
    auto c = addCarriage(*map, 1);
    for (int i = 1; i <= cs.stops; ++i) c->addTradeSpot(TradeSpot::getInstance(i + 1));
    // Set directly, before open(), so the case starts from the exact state without any travelling.
    c->proceedSpotIndex = cs.proceed;
    c->routerStatus = cs.status;
    open(c);
    press(blockButton(cs.deleted, "Delete Button"));
    dlg->doDeleteSpot();
    answerConfirm(*map, true);
    settle();
    // Names the case in failures from here to the end of this round.
    SCOPED_TRACE(std::to_string(cs.stops) + " stops, proceed " + std::to_string(cs.proceed) + ", delete " +
                 std::to_string(cs.deleted));
    EXPECT_EQ(c->getTradeSpotsCount(), cs.stops - 1);
    EXPECT_EQ(c->proceedSpotIndex, cs.expectedProceed);
    EXPECT_EQ(c->routerStatus, cs.expectedStatus);
    if (c->hasTradeSpots()) {
      // The block of this stop is read next, so the index must point at a real stop.
      ASSERT_NE(c->getTradeSpot(c->proceedSpotIndex), nullptr);
      // The block of the proceed stop carries the route's colour.
      const engine::Color bg =
          block(cs.expectedProceed)->findChild("BG")->getComponent<engine::Image>()->color;
      // Gold marks a route under way and red a stopped one.
      const engine::Color want = cs.expectedStatus == Status::Processing ? MyColor::gold : MyColor::red;
      EXPECT_NEAR(bg.r, want.r, 1e-3f);
      EXPECT_NEAR(bg.g, want.g, 1e-3f);
    } else {
      // With the last stop gone there is nowhere to go and nothing to start or stop.
      EXPECT_FALSE(c->hasDestination());
      EXPECT_FALSE(dlg->btnSwitchStatus->gameObject().activeSelf());
    }
  }
}

TEST_F(RouteEditorTest, AStaleProceedIndexIsWrappedWhereverItIsUsed) {
  auto c = withStops(addCarriage(*map, 1), {2, 3});
  c->proceedSpotIndex = 5;  // as a damaged or stale save might hold it
  // An index past the end counts as the first stop, not as the remainder: 5 % 2 would be 1, while
  // 0 is expected.
  EXPECT_EQ(c->getProceedSpotIndex(), 0);
  EXPECT_EQ(c->getProceedinigTradeSpot(), c->getTradeSpot(0));
  open(c);
  dlg->doSwitchStatus();
  EXPECT_EQ(c->routerStatus, Status::Processing);
  // Starting the route also writes the repaired index back into the field.
  EXPECT_EQ(c->proceedSpotIndex, 0);
  EXPECT_EQ(c->destAxis, gd().getVillage(1)->coordinate);
  c->routerStatus = Status::Processing;
  c->proceedSpotIndex = 9;
  // 9 is first taken as 0, then moved on by one. Using the remainder, 9 % 2 = 1, would have led on
  // to 0 instead.
  c->proceedNextSpot();
  EXPECT_EQ(c->proceedSpotIndex, 1) << "moves on from the stop it worked on, the first";
}

TEST_F(RouteEditorTest, PastingRulesFillsOnlyTheEmptySlots) {
  auto c = withStops(addCarriage(*map, 1), {2, 3});
  // Makes a new rule at each call, so no two slots share one.
  auto rule = [](int key, int n, bool sell) {
    auto r = TradeRule::getInstance();
    r->itemKey = key;
    r->number = n;
    r->bSelling = sell;
    return r;
  };
  // The source has rules in slots 0 and 2, the target in slot 2. Slot 0 is therefore free to be
  // filled and slot 2 is contested, which leaves the target with two rules rather than three.
  c->getTradeSpot(0)->ruleDic.set(0, rule(101, 5, false));
  c->getTradeSpot(0)->ruleDic.set(2, rule(102, 6, true));
  c->getTradeSpot(1)->ruleDic.set(2, rule(103, 7, false));
  open(c);
  press(blockButton(0, "Copy Rule Button"));
  dlg->doCopyRules();
  ASSERT_NE(TempData::Instance()->copiedSpot, nullptr);
  // The stop that was copied stops offering the copy, and the other one offers the paste.
  EXPECT_FALSE(blockButton(0, "Copy Rule Button")->activeSelf());
  EXPECT_TRUE(blockButton(1, "Paste Rule Button")->activeSelf());
  press(blockButton(1, "Paste Rule Button"));
  dlg->doPasteRules();
  answerConfirm(*map, true);
  const auto& rules = c->getTradeSpot(1)->ruleDic;
  EXPECT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules.get(0, nullptr)->itemKey, 101);
  EXPECT_EQ(rules.get(2, nullptr)->itemKey, 103) << "an occupied slot keeps its rule";
  // A shared rule would make a later edit at one stop change the other as well.
  EXPECT_NE(rules.get(0, nullptr), c->getTradeSpot(0)->ruleDic.get(0, nullptr))
      << "a copy, not the same rule";
  // The copy is used up by one paste.
  EXPECT_EQ(TempData::Instance()->copiedSpot, nullptr);
}

TEST_F(RouteEditorTest, TheRouteClipboardFollowsTheCopiedCarriageNotItsListPosition) {
  // List positions start as first 0, source 1, other 2. Once the first is sold they are source 0
  // and other 1, so a clipboard that remembered position 1 would now take the other carriage for
  // the source.
  auto first = withStops(addCarriage(*map, 1), {4});
  auto source = withStops(addCarriage(*map, 2), {5, 6});
  auto other = addCarriage(*map, 3);
  open(source);
  dlg->doCopy();
  EXPECT_FALSE(dlg->btnCopy->gameObject().activeSelf());
  // Selling the first carriage moves every later one up the list.
  gd().removeCarriage(first);
  map->removeCarriage(first);
  h().advance(0.2);
  ASSERT_EQ(gd().getCarriageIndex(source), 0);
  open(other);
  EXPECT_TRUE(dlg->btnPaste->gameObject().activeSelf()) << "the carriage now at the source's old position";
  open(source);
  // The source can neither be copied again nor have its own route pasted onto itself.
  EXPECT_FALSE(dlg->btnCopy->gameObject().activeSelf());
  EXPECT_FALSE(dlg->btnPaste->gameObject().activeSelf());
  open(other);
  dlg->doPaste();
  answerConfirm(*map, true);
  ASSERT_EQ(other->getTradeSpotsCount(), 2);
  EXPECT_EQ(other->getTradeSpot(0)->villageIdx, 5);
  EXPECT_EQ(other->getTradeSpot(1)->villageIdx, 6);
  // The stops are copies, so the two routes can be edited apart.
  EXPECT_NE(other->getTradeSpot(0), source->getTradeSpot(0));
  EXPECT_TRUE(TempData::Instance()->copiedCarriageGuid.empty());
  EXPECT_FALSE(TempData::Instance()->copiedTradeSpotList.has_value());
  // A cancelled paste discards the copy too.
  open(source);
  dlg->doCopy();
  open(other);
  dlg->doPaste();
  answerConfirm(*map, false);
  EXPECT_FALSE(TempData::Instance()->copiedTradeSpotList.has_value());
  // The two stops are those of the first paste; the cancelled one added nothing.
  EXPECT_EQ(other->getTradeSpotsCount(), 2);
}

TEST_F(RouteEditorTest, ARouteStartedInTheEditorRunsByItself) {
  auto c = withStops(addCarriage(*map, 1), {2, 3});
  // The cargo is needed for the selling rule to have something to sell.
  ASSERT_TRUE(c->incrItem(102, 5, 50));
  open(c);
  // The second stop sells the five units, set up through the rule editor.
  editSlot(1, 0);
  dlg->doChooseItem(102);
  dlg->doAdjustTradeNumber(5);
  dlg->doChangeTradeMode(1);
  dlg->doSubmitTradeRule();
  ASSERT_NE(c->getTradeSpot(1)->ruleDic.get(0, nullptr), nullptr);
  // Read before the carriage sets off, for comparison after the sale.
  const int moneyBefore = gd().money();
  press(blockButton(1, "Proceed Button"));
  // Sends the carriage straight to the second stop, village 3, without visiting the first.
  dlg->doProceedSpot();
  EXPECT_EQ(c->routerStatus, Status::Processing);
  EXPECT_EQ(c->proceedSpotIndex, 1);
  EXPECT_EQ(c->destAxis, gd().getVillage(2)->coordinate);
  // Stopping drops the destination but keeps the proceed index at 1, which is how the next switch
  // finds the way back to the same stop.
  dlg->doSwitchStatus();
  EXPECT_EQ(c->routerStatus, Status::Stopped);
  EXPECT_FALSE(c->hasDestination());
  dlg->doSwitchStatus();
  EXPECT_EQ(c->destAxis, gd().getVillage(2)->coordinate) << "resumes towards the stop it was working on";
  dlg->doClose();
  // The clock carries the carriage to its stop and on to the next.
  for (int i = 0; i < 600 && c->proceedSpotIndex == 1; ++i) h().advance(1.0, 0.05);
  EXPECT_EQ(c->proceedSpotIndex, 0);
  EXPECT_EQ(c->routerStatus, Status::Processing);
  EXPECT_EQ(c->getItemNumber(102), 0) << "the stop's rule sold the cargo";
  EXPECT_GT(gd().money(), moneyBefore);
}

TEST_F(RouteEditorTest, PlainShowIsRefused) {
  // The editor needs a carriage's view to work on, so both calls must return false rather than
  // show an empty dialog.
  EXPECT_FALSE(dlg->show());
  EXPECT_FALSE(dlg->show(nullptr));
}

}  // namespace
