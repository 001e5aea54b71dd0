// The exchange between two touching carriages: the worth that moves with the units, the refusals
// when the destination has no room, and the moves refused whole when the carriages changed under
// the open window.
#include "world/exchange.h"

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/exchange_dialog.h"
#include "engine/ui/controls.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/exchange_layouts.h"
#include "trade_dialog_support.h"
#include "world/creature.h"
#include "world/item.h"

namespace {

// Tests the exchange window by moving cargo and guards between two carriages on a map scene.
// SetUp() puts own and other in contact, open() shows the window from own's side, and offer()
// picks a good and an amount for doSubmitDeal() to move. Several tests change the carriages
// between the choice and the submit, to check that the window acts only on what it displayed. The
// carriages and the window last for the whole test, so tables clear the cargo and reopen the
// window for each row.
class ExchangeTest : public tradetest::TradeDialogTest {
 protected:
  void SetUp() override {
    map = &openMap();
    dlg = &ExchangeLayouts::buildExchangeDialog(*map->UICanvas);
    // Without animation the panels show and hide at once, so visibility can be checked right after
    // a call.
    dlg->animMode = MyDialog::AnimationMode::Immediately;
    h().advance(0.05);
    own = addCarriage(*map, 1);
    other = addCarriage(*map, 1);
    touch(own, other);
  }
  // Contact is a list held by each carriage, so it is written on both sides. The old lists are
  // replaced, which also ends contact with any other carriage.
  static void touch(const std::shared_ptr<Carriage>& a, const std::shared_ptr<Carriage>& b) {
    a->tmpNearbyCarriages = {b};
    b->tmpNearbyCarriages = {a};
  }
  // Hides a window still open from an earlier row first, so that show() starts afresh with the
  // carriages' present cargo.
  void open() {
    if (dlg->isVisible()) dlg->hide(MyDialog::AnimationMode::Immediately);
    ASSERT_TRUE(dlg->show(own));
    h().advance(0.05);
  }
  engine::GameObject* ownBlock(int key) const {
    return dlg->displayPanel->findChild("Item " + std::to_string(key));
  }
  engine::GameObject* otherBlock(int key) const {
    return dlg->carriageDataContainer->findChild("Item " + std::to_string(key));
  }
  // Clicks the good's block and sets the slider to n of the source's units.
  void offer(engine::GameObject* block, int key, int n) {
    // The press has to come first: doClickBlock() receives only the key, which does not tell which
    // of the two carriages gives.
    press(block);
    dlg->doClickBlock(key);
    ASSERT_TRUE(dlg->popExchangePanel->isVisible());
    ASSERT_GT(dlg->maxDealNumber, 0);
    // The slider takes a fraction, so 3 of 10 units is 0.3. The check above rules out a division
    // by zero, and the one below proves that the fraction came back as the same whole number.
    dlg->slider->setValue(static_cast<float>(n) / static_cast<float>(dlg->maxDealNumber));
    ASSERT_EQ(dlg->dealNumber, n);
  }
  // The worth is the total for all the units, not a price for one.
  struct Cargo {
    int units, worth;
  };
  static Cargo cargo(const std::shared_ptr<Carriage>& c, int key) {
    return {c->getItemNumber(key), c->getItemWorth(key)};
  }
  static void expectCargo(const std::shared_ptr<Carriage>& c, int key, Cargo want) {
    EXPECT_EQ(c->getItemNumber(key), want.units) << c->name;
    EXPECT_EQ(c->getItemWorth(key), want.worth) << c->name;
  }
  MapScene* map = nullptr;
  ExchangeDialog* dlg = nullptr;
  std::shared_ptr<Carriage> own, other;
};

TEST_F(ExchangeTest, UnitsCarryTheirShareOfThePaidWorth) {
  struct Case {
    int units, worth, moved;
    int movedWorth;
  };
  const Case cases[] = {
      {10, 1000, 3, 300},                 // both keep an average of 100
      {3, 100, 1, 33},                    // 33.33... rounded half to even
      {3, 100, 2, 67},    {4, 10, 1, 2},  // 2.5 -> 2
      {4, 14, 1, 4},                      // 3.5 -> 4
      {5, 100, 5, 100},                   // all of it
  };
  for (const Case& c : cases) {
    // The same row is checked on the calculation alone and then through the window, which tells a
    // rounding error from an error in the move.
    EXPECT_EQ(Exchange::shareOfWorth(c.units, c.worth, c.moved), c.movedWorth);
    own->clearItems();
    other->clearItems();
    ASSERT_TRUE(own->incrItem(101, c.units, c.worth));
    open();
    offer(ownBlock(101), 101, c.moved);
    dlg->doSubmitDeal();
    SCOPED_TRACE(std::to_string(c.units) + " worth " + std::to_string(c.worth) + ", moving " +
                 std::to_string(c.moved));
    expectCargo(other, 101, {c.moved, c.movedWorth});
    // The giver keeps what is left after the subtraction, so rounding neither adds nor loses
    // worth: of 3 units worth 100, one takes 33 and the two that stay keep 67.
    expectCargo(own, 101, {c.units - c.moved, c.worth - c.movedWorth});
    EXPECT_FALSE(dlg->popExchangePanel->isVisible());
  }
  // The other way round: a block of the carriage in contact gives to the own one.
  open();
  // The last row left five units worth 100 with the other carriage, so giving them all back must
  // restore exactly those figures.
  const Cargo before = cargo(other, 101);
  offer(otherBlock(101), 101, before.units);
  dlg->doSubmitDeal();
  expectCargo(own, 101, {5, 100});
  expectCargo(other, 101, {0, 0});
}

TEST_F(ExchangeTest, WithoutRoomNothingMovesAndTheSliderJumpsToWhatFits) {
  ASSERT_TRUE(own->incrItem(101, 10, 500));
  const int size = Item::getPrototypeSize(101);
  const int weight = Item::getPrototypeWeight(101);
  ASSERT_GT(size, 0);
  ASSERT_GT(weight, 0);
  // Room for four: the loading is the tighter limit.
  other->remainCapacity = size * 6;
  // Capacity would take six units but loading only four and a half, so the smaller limit, rounded
  // down to four, decides.
  other->remainLoading = weight * 4 + weight / 2;
  open();
  offer(ownBlock(101), 101, 10);
  // Ten units could be offered because the slider follows the giver's stock, not the receiver's
  // room. This first submit moves nothing and only lowers the amount to 4. The second one moves
  // them with 4 x 50 = 200 of the worth.
  dlg->doSubmitDeal();
  expectCargo(own, 101, {10, 500});
  expectCargo(other, 101, {0, 0});
  EXPECT_TRUE(dlg->popExchangePanel->isVisible()) << "the panel stays open";
  EXPECT_EQ(dlg->dealNumber, 4);
  dlg->doSubmitDeal();
  expectCargo(other, 101, {4, 200});
  expectCargo(own, 101, {6, 300});
}

TEST_F(ExchangeTest, ACargoChangeUnderTheOpenPanelRefusesTheMoveWhole) {
  struct Case {
    const char* what;
    std::function<void(const std::shared_ptr<Carriage>& own, const std::shared_ptr<Carriage>& other)> change;
  };
  using C = const std::shared_ptr<Carriage>&;
  // The second row would still have enough units, but their worth has changed: five of 6 worth 600
  // carry 500, while five of 8 worth 1500 would carry 938. The move shown to the player no longer
  // exists, so it is refused as well.
  const Case cases[] = {
      {"the source sold units", [](C own, C) { ASSERT_TRUE(own->decrItem(101, 4)); }},
      {"the source bought more", [](C own, C) { ASSERT_TRUE(own->incrItem(101, 2, 900)); }},
      {"the carriages parted",
       [](C own, C other) {
         own->tmpNearbyCarriages.clear();
         other->tmpNearbyCarriages.clear();
       }},
      {"the receiver was sold", [](C, C other) { GameData::Instance->removeCarriage(other); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    own->clearItems();
    other->clearItems();
    // Puts back a receiver sold by an earlier row, so the rows do not depend on their order.
    if (GameData::Instance->getCarriageIndex(other) < 0) GameData::Instance->addCarriage(other);
    touch(own, other);
    ASSERT_TRUE(own->incrItem(101, 6, 600));
    open();
    offer(ownBlock(101), 101, 5);
    // The clock goes on under the window.
    c.change(own, other);
    // Taken after the change and before the submit, so the comparison covers only what the submit
    // does.
    const Cargo ownBefore = cargo(own, 101), otherBefore = cargo(other, 101);
    const int room = other->remainCapacity, loading = other->remainLoading;
    dlg->doSubmitDeal();
    expectCargo(own, 101, ownBefore);
    expectCargo(other, 101, otherBefore);
    EXPECT_EQ(other->remainCapacity, room);
    EXPECT_EQ(other->remainLoading, loading);
    EXPECT_FALSE(dlg->popExchangePanel->isVisible()) << "the window shows the carriages as they are now";
  }
}

TEST_F(ExchangeTest, GuardsMoveAtAClickUpToTheReceiversLimit) {
  own->maxMonsters = 2;
  other->maxMonsters = 2;
  auto g1 = Creature::getInstance(101, Creature::Rarity::Normal);
  auto g2 = Creature::getInstance(102, Creature::Rarity::Normal);
  ASSERT_NE(g1, nullptr);
  ASSERT_NE(g2, nullptr);
  ASSERT_TRUE(own->addMonster(g1));
  ASSERT_TRUE(other->addMonster(g2));
  open();
  dlg->doSwitchMode();
  ASSERT_EQ(dlg->mode, ExchangeDialog::Mode::Monster);
  // The own carriage's last guard moves.
  press(dlg->displayPanel->findChild("Monster 1"));
  // Blocks are named from 1 but indexed from 0, so "Monster 1" goes with index 0.
  dlg->doClickMonsterBlock(0);
  EXPECT_EQ(own->getMonstersNumber(), 0);
  ASSERT_EQ(other->getMonstersNumber(), 2);
  // A guard that moves joins the end of the receiver's list, behind the one already there.
  EXPECT_EQ(other->getMonster(1), g1);
  EXPECT_EQ(dialog_ui::getText(dlg->carriageDataPanel->findChild("Info Panel")->findChild("Monsters Number"))
                    .find("2 / 2") != std::string::npos,
            true);
  // Back again, then the receiver is full.
  press(dlg->carriageDataContainer->findChild("Monster 2"));
  dlg->doClickMonsterBlock(1);
  EXPECT_EQ(own->getMonster(0), g1);
  // Fills own to its limit of 2 behind the window's back, which is why the window is reset before
  // the next press.
  ASSERT_TRUE(own->addMonster(Creature::getInstance(103, Creature::Rarity::Normal)));
  dlg->reset();
  press(dlg->carriageDataContainer->findChild("Monster 1"));
  EXPECT_FALSE(dlg->processExchangeMonster(0));
  EXPECT_EQ(own->getMonstersNumber(), 2);
  EXPECT_EQ(other->getMonstersNumber(), 1);
  // A guard gone under the open window is not replaced by the one that took its place.
  own->removeMonsterAt(0);
  dlg->reset();
  press(dlg->displayPanel->findChild("Monster 1"));
  // The list was drawn with this guard at index 0. It is removed and g1 takes the same index. The
  // receiver holds one guard of two, so lack of room cannot explain the refusal.
  auto shown = own->getMonster(0);
  own->removeMonsterAt(0);
  ASSERT_TRUE(own->addMonster(g1));
  EXPECT_FALSE(dlg->processExchangeMonster(0));
  EXPECT_EQ(own->getMonster(0), g1);
  EXPECT_EQ(other->getMonstersNumber(), 1);
  (void)shown;
  // Carriages that parted under the open window swap no guard.
  own->tmpNearbyCarriages.clear();
  other->tmpNearbyCarriages.clear();
  press(dlg->displayPanel->findChild("Monster 1"));
  EXPECT_FALSE(dlg->processExchangeMonster(0));
  EXPECT_EQ(own->getMonster(0), g1);
  EXPECT_EQ(other->getMonstersNumber(), 1);
  touch(own, other);
  // Back to cargo: both lists rebuilt, the tab kept.
  dlg->doSwitchMode();
  EXPECT_EQ(dlg->mode, ExchangeDialog::Mode::Item);
  // The other carriage must still be selected after both mode switches.
  EXPECT_EQ(dlg->selectedCarriage, other);
  EXPECT_EQ(dlg->displayPanel->findChild("Monster 1"), nullptr);
}

TEST_F(ExchangeTest, TheTabsListTheCarriagesInContact) {
  auto third = addCarriage(*map, 1);
  // The tabs follow the order of this list, so tab 0 is other and tab 1 is third.
  own->tmpNearbyCarriages = {other, third};
  third->tmpNearbyCarriages = {own};
  ASSERT_TRUE(third->incrItem(102, 3, 30));
  open();
  ASSERT_EQ(dlg->carriageContainer->childCount(), 2u);
  EXPECT_EQ(dlg->selectedCarriage, other);
  dlg->doSelectCarriage(1);
  EXPECT_EQ(dlg->selectedCarriage, third);
  EXPECT_NE(otherBlock(102), nullptr);
  dlg->doSelectCarriage(5);
  EXPECT_EQ(dlg->selectedCarriage, third) << "a missing tab changes nothing";
  // Called without a carriage, show() reports that it has nothing to open.
  EXPECT_FALSE(dlg->show());
}

}  // namespace
