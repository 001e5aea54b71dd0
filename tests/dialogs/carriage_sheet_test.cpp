// The carriage sheet headless: sale prices and refusals, upgrade point costs and the crystal
// reset, dropping cargo as a chest, the buff row, fight records and the developer hooks.
#include <gtest/gtest.h>

#include "core/localization_manager.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/user_pref.h"
#include "dialog_test_support.h"
#include "dialogs/carriage_info_dialog.h"
#include "engine/ui/controls.h"
#include "framework/my_button.h"
#include "framework/prompt_dialog.h"
#include "layouts/carriage_sheet_layouts.h"
#include "world/buff.h"
#include "world/carriage_event.h"
#include "world/chest.h"
#include "world/creature.h"
#include "world/item.h"
#include "world/temp_data.h"

namespace {

// Drives the carriage sheet through its own methods on a headless scene and checks both what it
// displays and the game state behind it. A test builds a carriage with carriage(), shows it with
// open(), then calls the do methods where a player would click. Confirms and alerts are answered
// with the helpers inherited from DialogTest. The scene and its sheet are shared by the cases of a
// table, so a case closes the sheet and runs a little time before the next one opens it.
class CarriageSheetTest : public dialogtest::DialogTest {
 protected:
  // Looks the sheet up in the scene instead of storing it. scene() builds the scene on first use,
  // so a test may begin with this call. The sound flag is cleared at each lookup, which has it off
  // before open() shows anything.
  CarriageInfoDialog& sheet() {
    CarriageInfoDialog* d = CarriageSheetLayouts::dialogOf(scene());
    EXPECT_NE(d, nullptr);
    d->bPlaySoundEffect = false;
    return *d;
  }
  // Runs init() before the game gets the carriage. Tests that change upgrades afterwards call
  // init() again to bring the derived values up to date. The default cell is shared, so tests that
  // look for a chest on the ground pass a cell of their own.
  std::shared_ptr<Carriage> carriage(int level, Cell at = {40, 40}) {
    auto c = Carriage::getInstance(at, level);
    c->init();
    game().addCarriage(c);
    return c;
  }
  // A failed ASSERT leaves only this helper, not the calling test. The half second lets the sheet
  // finish opening before it is read.
  void open(const std::shared_ptr<Carriage>& c) {
    ASSERT_TRUE(sheet().show(c, nullptr));
    run(0.5);
  }
  static std::shared_ptr<Creature> monster() {
    return Creature::getInstance(Creature::Kind::Forest, 1, Creature::Rarity::Normal, false);
  }
  // Goes one or two levels down and returns "" when a step is missing, so an absent child and an
  // empty label give the same result.
  static std::string childText(engine::GameObject* obj, const char* a, const char* b = nullptr) {
    engine::GameObject* c = obj ? obj->findChild(a) : nullptr;
    if (b && c) c = c->findChild(b);
    return c ? dialog_ui::getText(c) : "";
  }
  // The first item key of the catalogue's first tier.
  static int firstItem() { return Item::getAllKeysByTier(1).front(); }
};

TEST_F(CarriageSheetTest, SalePricesByLevelAndTheRefusalWithCargoOrGuards) {
  // The paid rows rise by 1250 a level from 2500: level 3 gives 2500 + 2 x 1250 = 5000 and level 8
  // gives 2500 + 7 x 1250 = 11250. The two refused rows share a level and differ only in what is
  // aboard.
  const struct {
    int level;
    bool cargo;
    bool guard;
    int money;  // paid for the carriage, 0 when refused
  } cases[] = {{1, false, false, 2500},  {2, false, false, 3750}, {3, false, false, 5000},
               {8, false, false, 11250}, {5, true, false, 0},     {5, false, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Carriage::getSellMoney(c.level), c.money > 0 ? c.money : Carriage::getSellMoney(c.level));
    auto car = carriage(c.level);
    if (c.cargo) {
      ASSERT_TRUE(car->incrItem(firstItem(), 2, 100));
    }
    if (c.guard) {
      ASSERT_TRUE(car->addMonster(monster()));
    }
    game().setMoney(1000);
    // Counted after this case's carriage joined. Refused carriages stay in the game from one case
    // to the next, so the count is compared with this value and not with a constant.
    const int carriages = game().getCarriageNumber();
    open(car);
    sheet().doSell();
    run(0.5);
    // A refusal comes as an alert straight from doSell(), before any question is asked. It leaves
    // the sheet open, so this branch closes it by hand, while a completed sale closes the sheet
    // itself.
    if (c.money == 0) {
      EXPECT_FALSE(scene().isShowingConfirm());
      EXPECT_NE(alertText().find(MyUtils::getString("Popup/S_POPMSG_CARRIAGE_MUST_BE_EMPTY")),
                std::string::npos);
      closeAlert();
      EXPECT_EQ(game().getCarriageNumber(), carriages);
      EXPECT_EQ(game().money(), 1000);
      EXPECT_TRUE(sheet().isVisible());
      sheet().doClose();
    } else {
      ASSERT_TRUE(scene().isShowingConfirm());
      okay();
      EXPECT_EQ(game().money(), 1000 + c.money);
      EXPECT_EQ(game().getCarriageNumber(), carriages - 1);
      // An index of -1 means the game no longer holds the carriage.
      EXPECT_EQ(game().getCarriageIndex(car), -1);
      EXPECT_FALSE(sheet().isVisible());
    }
    run(0.5);
  }
}

TEST_F(CarriageSheetTest, UpgradePointCostsAndTheEleventhCapacityPointCostsTwo) {
  // The level is the one already held, so the row for 10 prices the eleventh point. Capacity,
  // speed, armor and loading follow 1 + level / 10 in whole numbers: 9 gives 1, 10 and 19 give 2,
  // 20 gives 3, 35 gives 4. Guard is dearer, with 2 for the first level and 4 for the second.
  const struct {
    Carriage::Attr attr;
    int level;
    int cost;
  } costs[] = {{Carriage::Attr::Capacity, 0, 1},  {Carriage::Attr::Capacity, 9, 1},
               {Carriage::Attr::Capacity, 10, 2}, {Carriage::Attr::Speed, 19, 2},
               {Carriage::Attr::Armor, 20, 3},    {Carriage::Attr::Guard, 0, 2},
               {Carriage::Attr::Guard, 1, 4},     {Carriage::Attr::Loading, 35, 4}};
  for (const auto& c : costs)
    EXPECT_EQ(Carriage::getNextUpgradeAttrReqPoints(c.attr, c.level), c.cost)
        << enums::toString(c.attr) << c.level;

  // Twelve points are just enough for eleven capacity levels: ten at 1 point leave 2, and the
  // eleventh takes both.
  auto car = carriage(13);  // 12 points
  const int capacity = car->maxCapacity;
  open(car);
  CarriageInfoDialog& d = sheet();
  engine::GameObject* rows = d.upgradeContainer.get();
  // Closing the panel drops the working copy.
  d.doUpgrade();
  // Row 0 is capacity. The added level lives only in the panel's working copy, so after the mask
  // closes the panel the submit has nothing to apply and the carriage keeps its 12 points.
  d.doAddAttr(0);
  d.doClickMask();
  d.doSubmitUpgrade();
  EXPECT_EQ(car->upgradePts, 12);
  EXPECT_EQ(car->getUpgradedAttrLv(Carriage::Attr::Capacity), 0);

  // Opening the panel again starts a new working copy from the carriage's own points, so the level
  // dropped above does not count towards the ten added here.
  d.doUpgrade();
  ASSERT_EQ(rows->childCount(), 5u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(childText(rows->child(0), "Add Button", "Consume Points Panel").size() > 0, true);
    d.doAddAttr(0);
  }
  EXPECT_EQ(d.remainPts, 2);
  // The label shows the price of the next level, so it changes to 2 as soon as ten levels are
  // pending, before the eleventh is bought.
  EXPECT_EQ(dialog_ui::getText(rows->child(0)->findChild("Add Button")->findChild("Consume Points Panel")),
            "2");
  d.doAddAttr(0);
  EXPECT_EQ(d.remainPts, 0);
  d.doAddAttr(4);  // the guard's first level costs 2: refused
  EXPECT_EQ(d.remainPts, 0);
  EXPECT_EQ(d.tempUpgradeDic->get(Carriage::Attr::Guard, 0), 0);
  EXPECT_EQ(car->upgradePts, 12) << "nothing is spent before the submit";
  d.doSubmitUpgrade();
  EXPECT_EQ(car->upgradePts, 0);
  EXPECT_EQ(car->getUpgradedAttrLv(Carriage::Attr::Capacity), 11);
  // The submit must also refresh the capacity derived from the upgrades. Storing the new level
  // alone would leave maxCapacity at the value read before the panel opened.
  EXPECT_GT(car->maxCapacity, capacity);
  EXPECT_FALSE(d.popUpgradePanel->isVisible());
}

// The carriage may level up on the road while the panel is open: the submit pays for the levels
// chosen and leaves the new point.
TEST_F(CarriageSheetTest, APointEarnedWhileTheUpgradePanelIsOpenIsKept) {
  auto car = carriage(3);  // 2 points
  open(car);
  CarriageInfoDialog& d = sheet();
  d.doUpgrade();
  d.doAddAttr(0);
  EXPECT_EQ(d.remainPts, 1);
  // Copies what a level-up does while the panel holds its count of 1 remaining point. The carriage
  // now has 3 points, and the submit must take the price from those: 3 - 1 = 2. Writing the
  // panel's remainder back would leave 1 and lose the new point.
  car->level += 1;
  car->upgradePts += 1;
  d.doSubmitUpgrade();
  EXPECT_EQ(car->getUpgradedAttrLv(Carriage::Attr::Capacity), 1);
  EXPECT_EQ(car->upgradePts, 2);
  EXPECT_EQ(car->getConsumedUpgradePts(), 1);
}

// Guards may come aboard while the sale is asked: the sale is refused with the reason, and nothing is paid.
TEST_F(CarriageSheetTest, ASaleAskedOfAnEmptyCarriageIsRefusedOnceAGuardCameAboard) {
  auto car = carriage(2);
  game().setMoney(1000);
  open(car);
  sheet().doSell();
  run(0.5);
  ASSERT_TRUE(scene().isShowingConfirm());
  // The check made by doSell() has already passed at this point, so only a second check when the
  // question is answered can catch the guard.
  ASSERT_TRUE(car->addMonster(monster()));
  okay();
  EXPECT_NE(alertText().find(MyUtils::getString("Popup/S_POPMSG_CARRIAGE_MUST_BE_EMPTY")), std::string::npos);
  closeAlert();
  EXPECT_EQ(game().money(), 1000);
  EXPECT_NE(game().getCarriageIndex(car), -1);
  EXPECT_TRUE(sheet().isVisible());
}

TEST_F(CarriageSheetTest, TheCrystalResetCostsThePointsHeldInUpgrades) {
  // The price in crystals equals the points spent, which is level - 1 - freePts: 8 - 1 - 2 = 5.
  // The second row is one crystal short. In the last two rows nothing has been spent, at level 1
  // because no point was ever earned and at level 20 because all 19 are still free.
  const struct {
    int level;
    int freePts;
    int crystals;
    int cost;  // 0: the reset button is off
    bool paid;
  } cases[] = {{8, 2, 50, 5, true}, {8, 2, 4, 5, false}, {1, 0, 50, 0, false}, {20, 19, 50, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    auto car = carriage(c.level);
    // The spent points went into capacity.
    car->upgradePts = c.freePts;
    // Levels can stand for points here because each of the first ten capacity levels costs 1, so
    // five levels hold exactly five points.
    car->incrUpgradedAttr(Carriage::Attr::Capacity, c.level - 1 - c.freePts);
    car->init();
    game().setCrystal(c.crystals);
    open(car);
    CarriageInfoDialog& d = sheet();
    d.doUpgrade();
    auto* reset = d.btnResetUpgradePts->gameObject().getComponent<engine::Button>();
    EXPECT_EQ(reset->interactable, c.cost > 0);
    EXPECT_EQ(car->getConsumedUpgradePts(), c.cost);
    // Called even when the button is off, so the method itself must refuse to ask when there is
    // nothing to give back.
    d.doResetUpgradedPts();
    run(0.3);
    if (c.cost == 0) {
      EXPECT_FALSE(scene().isShowingConfirm());
    } else {
      ASSERT_TRUE(scene().isShowingConfirm());
      okay();
      if (c.paid) {
        EXPECT_EQ(game().crystal(), c.crystals - c.cost);
        // A paid reset frees every point the level has earned: at level 8 the 2 free points and
        // the 5 spent ones make 7.
        EXPECT_EQ(car->upgradePts, c.level - 1);
        EXPECT_EQ(car->getUpgradedAttrLv(Carriage::Attr::Capacity), 0);
      } else {
        EXPECT_NE(alertText(), "");
        closeAlert();
        EXPECT_EQ(game().crystal(), c.crystals);
        EXPECT_EQ(car->upgradePts, c.freePts);
      }
    }
    d.doClose();
    run(0.5);
  }
}

TEST_F(CarriageSheetTest, DroppingPartOfACargoMakesAChestWorthItsShare) {
  scene();  // the item tables load with the game
  const int key = firstItem();
  // The share is the slider's position and dropped is the whole number of units it stands for: 0.3
  // of 10 is 3, while 0.04 of 10 is 0.4 and counts as 0. The chest takes the same part of the
  // recorded worth.
  const struct {
    int held;
    int worth;
    float share;
    int dropped;
    int chestWorth;
  } cases[] = {
      {10, 1005, 0.3f, 3, 302},                       // 100.5 x 3 = 301.5, half to even
      {10, 0, 0.5f, 5, Item::getBasePrice(key) * 5},  // no recorded worth: base price
      {4, 400, 1.0f, 4, 400},                         // the last unit goes with its block
      {10, 1000, 0.04f, 0, 0},                        // fewer than one: nothing
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    // Chests are looked up by cell, so each case uses its own. Otherwise the last row, which
    // expects no chest, would find one left by an earlier row.
    const Cell at{10 + n, 20};
    ++n;
    auto car = carriage(3, at);
    ASSERT_TRUE(car->incrItem(key, c.held, c.worth));
    open(car);
    CarriageInfoDialog& d = sheet();
    ASSERT_EQ(d.dataList.size(), 1u);
    // The mode has to be on before the click, since it is in drop mode that a click on a cargo
    // block is expected to open the drop panel.
    d.doSwitchDropItemMode();
    EXPECT_TRUE(d.bDropMode);
    d.doClickBlock(0);
    ASSERT_TRUE(d.popDropPanel->isVisible());
    d.popDropSlider->setValue(c.share);
    EXPECT_EQ(d.lblPopDropNumber->text(), std::to_string(c.dropped));
    d.doSubmitDrop();
    run(0.3);
    auto chest = temp().chestDic.get(at, nullptr);
    if (c.dropped == 0) {
      EXPECT_EQ(chest, nullptr);
      EXPECT_TRUE(d.popDropPanel->isVisible()) << "the panel stays open";
      EXPECT_EQ(car->getItemNumber(key), c.held);
      d.doCancelDrop();
    } else {
      ASSERT_NE(chest, nullptr);
      EXPECT_EQ(chest->itemDic.get(key, 0), c.dropped);
      EXPECT_EQ(chest->itemWorthDic.get(key, 0), c.chestWorth);
      EXPECT_EQ(car->getItemNumber(key), c.held - c.dropped);
      // The list behind the blocks is refreshed by the drop itself: an item dropped to its last
      // unit loses its entry, and a partial drop keeps it.
      EXPECT_EQ(d.dataList.size(), c.held == c.dropped ? 0u : 1u);
      EXPECT_TRUE(d.bDropMode) << "drop mode stays on";
    }
    d.doClose();
    run(0.5);
  }
}

TEST_F(CarriageSheetTest, ADropOfCargoThatLeftMeanwhileMakesNoChest) {
  const int key = firstItem();
  auto car = carriage(3, {30, 30});
  ASSERT_TRUE(car->incrItem(key, 10, 1000));
  open(car);
  CarriageInfoDialog& d = sheet();
  d.doSwitchDropItemMode();
  d.doClickBlock(0);
  // The full slider stands for the ten units held when the panel opened. Eight of them leave
  // before the submit, and the drop is then refused whole instead of being cut down to the two
  // that remain.
  d.popDropSlider->setValue(1.0f);
  // Sold at a stop while the panel was open.
  ASSERT_TRUE(car->decrItem(key, 8));
  d.doSubmitDrop();
  EXPECT_EQ(temp().chestDic.get(Cell{30, 30}, nullptr), nullptr);
  EXPECT_EQ(car->getItemNumber(key), 2);
}

TEST_F(CarriageSheetTest, TheBuffRowShowsTheProfitBuffAndDropsExpiredBuffs) {
  const DateTime now = MyUtilsTime::getNowDate();
  // The expected icons are the running buff plus one for a profit above zero. The expired buff
  // adds none, so the third row shows 1 and the last row 2.
  const struct {
    float profit;
    bool running;
    bool expired;
    int icons;
  } cases[] = {
      {0.0f, false, false, 0}, {0.2f, false, false, 1}, {0.0f, true, true, 1}, {0.35f, true, true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icons);
    auto car = carriage(3);
    if (c.running) car->addBuff(Buff::getInstance(Buff::Type::Exp_More));
    if (c.expired) {
      auto old = Buff::getInstance(Buff::Type::Build_Cheaper);
      // Starting ten effect times ago puts the buff far beyond its end, so small clock differences
      // during the test cannot matter.
      old->startTime = MyUtilsTime::decrDateTime(now, 10.0f * Buff::EFFECT_TIME);
      car->addBuff(old);
    }
    car->init();
    // Set after init(), so nothing computed there can replace the row's value.
    car->extraProfitFactor = c.profit;
    open(car);
    CarriageInfoDialog& d = sheet();
    EXPECT_EQ(static_cast<int>(d.buffPanel->childCount()), c.icons);
    ASSERT_EQ(static_cast<int>(d.buffList.size()), c.icons);
    EXPECT_FALSE(car->getBuff(Buff::Type::Build_Cheaper)) << "an expired buff leaves the carriage";
    EXPECT_FALSE(car->getBuff(Buff::Type::Extra_Profit)) << "the profit buff is shown only";
    if (c.running) {
      // Order matters because doClickBuff() takes a position in this list: the carriage's running
      // buffs come first and the profit buff is last.
      EXPECT_EQ(d.buffList[0]->type, Buff::Type::Exp_More);
    }
    if (c.profit > 0.0f) {
      EXPECT_EQ(d.buffList.back()->type, Buff::Type::Extra_Profit);
      EXPECT_FLOAT_EQ(d.buffList.back()->targetFactor, c.profit);
    }
    // Each icon tells its own buff.
    for (int k = 0; k < c.icons; ++k) {
      // Emptied before each click so that the front message can only come from this one.
      temp().msgList.clear();
      d.doClickBuff(k);
      ASSERT_FALSE(temp().msgList.empty());
      EXPECT_NE(temp().msgList.front()->text.find(d.buffList[static_cast<size_t>(k)]->name()),
                std::string::npos);
    }
    d.doClose();
    run(0.5);
  }
}

TEST_F(CarriageSheetTest, FightRecordsListTheNewestFirstAtMostSevenInRowsOfTheirHeight) {
  auto car = carriage(3);
  for (int i = 0; i < 9; ++i) {
    auto ev = CarriageEvent::getInstance(CarriageEvent::Type::Assault);
    ev->bVictory = i % 2 == 0;
    // The lost count, the number of enemies and the creation time all grow with i, which makes the
    // records differ and lets a row in the wrong place show up in its text.
    ev->lostItemNum = i;
    for (int k = 0; k <= i; ++k) ev->enemyList.push_back(monster());
    ev->createdTime = MyUtilsTime::incrDateTime(MyUtilsTime::getNowDate(), static_cast<float>(i * 60));
    car->addEvent(ev);
  }
  open(car);
  CarriageInfoDialog& d = sheet();
  d.doViewEvent();
  engine::GameObject* rows = d.eventContainer.get();
  ASSERT_EQ(rows->childCount(), 7u);
  // The carriage lists its events from oldest to newest, so row 0 is compared with the last entry
  // and row i with the one i places before it.
  const auto events = car->getEvents();
  // Follows the layout by hand: a top margin of 10, rows as high as their text plus 10, and gaps
  // of 5. With texts 20 high the rows are 30 high and start at 10, 45 and 80. Positions are
  // negative because y grows upwards.
  float y = 10.0f;
  for (size_t i = 0; i < 7; ++i) {
    engine::GameObject* row = rows->child(i);
    EXPECT_EQ(dialog_ui::getText(row->findChild("Text")), events[events.size() - 1 - i]->desc());
    auto* text = row->findChild("Text")->getComponent<engine::Text>();
    const float h = text->preferredHeight() + 10.0f;
    EXPECT_NEAR(dialog_ui::uiSize(row).y, h, 0.5f);
    EXPECT_NEAR(row->getComponent<engine::RectTransform>()->anchoredPosition.y, -y, 0.5f);
    y += h + 5.0f;
  }
  // The last gap is already in y, and the bottom margin of 10 comes on top. Seven rows of 30 give
  // 10 + 7 x 35 + 10 = 265.
  EXPECT_NEAR(dialog_ui::uiSize(rows).y, y + 10.0f, 0.5f);
  // Outside the map a record does nothing.
  d.doClickEventBlock(0);
  EXPECT_FALSE(scene().isShowingConfirm());
}

TEST_F(CarriageSheetTest, GuardsAreCountedAndADismissalIsForGood) {
  auto car = carriage(3);
  // Set by hand so that both guards fit whatever the level allows.
  car->maxMonsters = 3;
  auto a = monster(), b = monster();
  car->addMonster(a);
  car->addMonster(b);
  open(car);
  CarriageInfoDialog& d = sheet();
  // Searching backwards from position 0 makes this a test of how the label starts. The limit after
  // the slash is left open.
  EXPECT_EQ(d.lblMonsters->text().rfind("2 / ", 0), 0u) << d.lblMonsters->text();
  d.doViewMonsterList();
  ASSERT_EQ(d.monsterContainer->childCount(), 2u);
  d.doClickMonsterBlock(1);
  // The click only selects. The guard leaves once the question raised by doKick() is answered, and
  // a is checked to have kept its place.
  EXPECT_EQ(d.selectedMonster, b);
  EXPECT_TRUE(d.btnKick->gameObject().activeSelf());
  d.doKick();
  run(0.3);
  okay();
  EXPECT_EQ(car->getMonstersNumber(), 1);
  EXPECT_EQ(car->getMonster(0), a);
  EXPECT_EQ(d.monsterContainer->childCount(), 1u);
  EXPECT_TRUE(d.popMonstersPanel->isVisible());
}

TEST_F(CarriageSheetTest, ACouponRunsOnceAndACouponWhoseBuffRunsIsKept) {
  auto car = carriage(3);
  game().addCoupon(Coupon::Type::Exp_More);
  game().addCoupon(Coupon::Type::Exp_More);
  open(car);
  CarriageInfoDialog& d = sheet();
  d.doShowCoupons();
  // A coupon is picked by the value of its type, not by its position in the list.
  d.doClickCoupon(static_cast<int>(Coupon::Type::Exp_More));
  d.doUseCoupon();
  EXPECT_TRUE(car->hasBuff(Buff::Type::Exp_More));
  EXPECT_EQ(game().getCouponNumber(Coupon::Type::Exp_More), 1);
  // The coupon is picked again because each use is a choice followed by a use. This time the buff
  // is running, so the second coupon must survive the refusal.
  d.doClickCoupon(static_cast<int>(Coupon::Type::Exp_More));
  d.doUseCoupon();
  run(0.3);
  EXPECT_NE(alertText(), "");
  EXPECT_EQ(game().getCouponNumber(Coupon::Type::Exp_More), 1) << "refused and kept";
}

TEST_F(CarriageSheetTest, ARenameTakesANonEmptyNameOfAtMostThirtyLetters) {
  auto car = carriage(3);
  car->name = "Old Name";
  open(car);
  CarriageInfoDialog& d = sheet();
  // The rows build on each other: the empty entry of the second must leave the name given by the
  // first.
  const struct {
    const char* typed;
    const char* name;  // afterwards
  } cases[] = {{"Silver Wind", "Silver Wind"}, {"", "Silver Wind"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    d.doRename();
    run(0.3);
    ASSERT_TRUE(scene().isShowingPrompt());
    MyPromptDialog* p = scene().getPromptDlg();
    // The length rule is checked through the input field's limit, so no overlong name is typed.
    EXPECT_EQ(p->inputer->characterLimit, Carriage::MAX_NAME_LENGTH);
    p->setInputtedText(c.typed);
    // The prompt is answered on its own dialog, since the inherited okay() answers a confirm.
    p->doOkay();
    run(0.5);
    EXPECT_EQ(car->name, c.name);
    EXPECT_EQ(d.lblTitle->text(), c.name);
  }
}

TEST_F(CarriageSheetTest, TheCarriageHookWrapsByTheCarriagesThereAre) {
  CarriageInfoDialog& d = sheet();
  game().clearCarriages();
  d.testing_changeCarriage(true);  // no carriage: nothing to show
  EXPECT_EQ(d.carriage, nullptr);
  auto a = carriage(2), b = carriage(3), c = carriage(4);
  open(a);
  d.testingIndex = 0;
  // The three carriages sit at indexes 0, 1 and 2 in the order they were added. Going back from 0
  // wraps to 2, and going forward from 2 wraps to 0.
  const struct {
    bool next;
    std::shared_ptr<Carriage> shown;
  } steps[] = {{false, c}, {false, b}, {true, c}, {true, a}, {true, b}};
  for (const auto& s : steps) {
    d.testing_changeCarriage(s.next);
    EXPECT_EQ(d.carriage, s.shown);
  }
}

TEST_F(CarriageSheetTest, EveryPanelFitsItsTextsInEveryLanguage) {
  auto car = carriage(30);
  car->incrUpgradedAttr(Carriage::Attr::Guard, 4);
  car->init();
  for (int i = 0; i < 6; ++i) car->addMonster(monster());
  for (int key : Item::getAllKeysByTier(2)) car->incrItem(key, 3, 300);
  car->addBuff(Buff::getInstance(Buff::Type::Exp_More));
  car->extraProfitFactor = 0.25f;
  for (int i = 0; i < 7; ++i) {
    auto ev = CarriageEvent::getInstance(CarriageEvent::Type::Assault);
    for (int k = 0; k < 3; ++k) ev->enemyList.push_back(monster());
    car->addEvent(ev);
  }
  for (Coupon::Type t : Coupon::getAllTypes()) game().addCoupon(t);
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    SCOPED_TRACE(lang);
    // The language is set before the sheet opens, so the texts are written in it as the sheet is
    // filled. Closing the sheet at the end of the pass makes the next language fill it again.
    UserPref::setLanguageCode(lang, true);
    open(car);
    CarriageInfoDialog& d = sheet();
    d.showMoreInfo();
    // ADD_FAILURE does not stop the test, so one run reports every overflowing text in all the
    // languages.
    for (const auto& b : overflowing(&d.gameObject())) ADD_FAILURE() << "sheet: " << b;
    d.hideMoreInfo();
    // Two of the openers need a second step: the drop panel needs a block clicked in drop mode,
    // and the coupon panel needs a coupon chosen before its details can be measured.
    const std::function<void()> panels[] = {[&] { d.doUpgrade(); },
                                            [&] { d.doViewStatistics(); },
                                            [&] { d.doViewMonsterList(); },
                                            [&] { d.doViewEvent(); },
                                            [&] {
                                              d.doSwitchDropItemMode();
                                              d.doClickBlock(0);
                                            },
                                            [&] {
                                              d.doShowCoupons();
                                              d.doClickCoupon(static_cast<int>(Coupon::Type::Exp_More));
                                            }};
    for (const auto& openPanel : panels) {
      openPanel();
      run(0.2);
      for (const auto& b : overflowing(&d.gameObject())) ADD_FAILURE() << b;
      d.doClickMask();
    }
    // The guard details lie over the guard list, so they are opened and closed separately, inside
    // that panel.
    d.doViewMonsterList();
    d.showMonsterInfo();
    for (const auto& b : overflowing(&d.gameObject())) ADD_FAILURE() << "guard info: " << b;
    d.hideMonsterInfo();
    d.doClickMask();
    d.doClose();
    run(0.5);
  }
}

}  // namespace

namespace {

TEST_F(CarriageSheetTest, TheUpkeepIsInTheGamesMoneyPerHourInEveryLanguage) {
  auto car = carriage(3);
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    SCOPED_TRACE(lang);
    UserPref::setLanguageCode(lang, true);
    open(car);
    const std::string shown = sheet().lblMaintainCost->text();
    EXPECT_EQ(shown.find('$'), std::string::npos) << shown;
    // The label shows twenty times maintainCost, so a cost of 15 would read 300 per hour.
    EXPECT_EQ(shown, MyUtils::getString("S_MONEY_PER_HOUR", car->maintainCost * 20));
    // The line above would still agree if a translation had no place for the number, since both
    // sides use the same text. Looking for the digits catches that.
    EXPECT_NE(shown.find(std::to_string(car->maintainCost * 20)), std::string::npos) << shown;
    sheet().doClose();
    run(0.5);
  }
}

}  // namespace
