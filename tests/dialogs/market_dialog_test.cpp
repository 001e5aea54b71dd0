// The market window: opening with and without a carriage, tabs, both lists, the price labels,
// the tutorial's hold on closing, and the window's texts in every language.
#include <string>
#include <vector>

#include "core/const_colors.h"
#include "core/localization_manager.h"
#include "core/user_pref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "market_test_support.h"
#include "scenes/text_fit_support.h"
#include "world/buff.h"
#include "world/quest.h"

namespace {

using markettest::MarketTest;

// Null is accepted, and an object without a Graphic gives a default-constructed Color, so a child
// that is not found reaches the comparison as a plain value and is not dereferenced.
engine::Color colorOf(engine::GameObject* obj) {
  auto* g = obj ? obj->getComponent<engine::Graphic>() : nullptr;
  return g ? g->color : engine::Color{};
}

TEST_F(MarketTest, BothSidesListWholeUnitsOfTheSelectedCarriage) {
  const std::vector<int> keys = goods(3);
  village().incrItem(keys[0], 4.0f);
  village().incrItem(keys[1], 0.7f);  // less than one unit: not offered
  village().incrItem(keys[2], 2.5f);
  // The third argument is what the 6 units cost together, 60, which is where the average price of
  // 10 on the cargo block comes from.
  ASSERT_TRUE(carriage().incrItem(keys[1], 6, 60));
  open();
  ASSERT_NE(block(keys[0], false), nullptr);
  EXPECT_EQ(block(keys[1], false), nullptr);
  ASSERT_NE(block(keys[2], false), nullptr);
  EXPECT_EQ(childText(block(keys[2], false), "Number"), "2");
  ASSERT_NE(block(keys[1], true), nullptr);
  EXPECT_EQ(childText(block(keys[1], true), "Number"), "6");
  EXPECT_EQ(childText(block(keys[1], true), "Info Panel/Avg Price Panel/Text"), "10");
  EXPECT_EQ(childText(dlg().carriageDataPanel.get(), "Info Panel/Name"), "[Wagon A]");
  EXPECT_EQ(dlg().carriageContainer->childCount(), 1u);
  const auto* btn = block(keys[1], true)->getComponent<MyButton>();
  ASSERT_NE(btn, nullptr);
  // The button hands the good's key to the click handler, so the key has to survive the cloning of
  // the template block.
  EXPECT_EQ(btn->targetMethodParam, keys[1]);
  EXPECT_EQ(btn->tempValue, 1);
}

// Contact order decides the tab numbers: Wagon A touched first and has tab 0, Wagon B has tab 1.
// Wagon C exists in the game but does not touch the village, so it gets no tab.
TEST_F(MarketTest, TabsFollowTheTouchingCarriagesAndTheChosenOne) {
  auto second = addCarriage("Wagon B");
  auto away = addCarriage("Wagon C", false);
  const struct {
    std::shared_ptr<Carriage> shown;
    std::shared_ptr<Carriage> expect;
    // -1 means that no tab is highlighted.
    int selectedTab;
  } cases[] = {{second, second, 1}, {nullptr, village().getContactingCarriage(0), 0}, {away, away, -1}};
  // A null carriage falls back to the first one in contact. A carriage passed in explicitly is
  // kept even when it has no tab, as with Wagon C, and then no tab is marked.
  for (const auto& c : cases) {
    ASSERT_TRUE(dlg().show(village().shared_from_this(), c.shown));
    EXPECT_EQ(dlg().getSelectedCarriage(), c.expect);
    EXPECT_EQ(dlg().carriageContainer->childCount(), 2u);
    const TabButton* sel = dlg().selectedCarriageBtn.get();
    EXPECT_EQ(sel ? sel->targetMethodParam : -1, c.selectedTab);
    dlg().hide(MyDialog::AnimationMode::Immediately);
  }
  open();
  // open() chose Wagon A, so tab 1 is a real change and the name panel must follow it.
  dlg().doSelectCarriage(1);
  EXPECT_EQ(dlg().getSelectedCarriage(), second);
  EXPECT_EQ(childText(dlg().carriageDataPanel.get(), "Info Panel/Name"), "[Wagon B]");
  dlg().doSelectCarriage(7);  // no such tab: nothing changes
  EXPECT_EQ(dlg().getSelectedCarriage(), second);
}

TEST_F(MarketTest, WithoutACarriageTheCargoSideIsEmptiedAndGoodsCannotBeTraded) {
  const int key = goods(1)[0];
  village().incrItem(key, 5.0f);
  ASSERT_TRUE(carriage().incrItem(key, 3, 30));
  open();
  // The cargo block is seen here first, so the count of zero further down proves that reopening
  // removed old content, not that the list was never filled.
  ASSERT_NE(block(key, true), nullptr);
  dlg().hide(MyDialog::AnimationMode::Immediately);
  // The carriage drives off; the village scene opens the market with nobody at the village.
  village().clearContactingCarriages();
  ASSERT_TRUE(dlg().show(village().shared_from_this(), nullptr));
  EXPECT_EQ(dlg().getSelectedCarriage(), nullptr);
  EXPECT_EQ(dlg().carriageDataContainer->childCount(), 0u);
  EXPECT_EQ(dlg().carriageContainer->childCount(), 0u);
  EXPECT_EQ(childText(dlg().carriageDataPanel.get(), "Info Panel/Name"), "???");
  // The village side still lists the good and can be clicked. The click must end in the alert,
  // with the trade panel left closed.
  click(key, false);
  EXPECT_EQ(alertText(), text("Popup/S_POPMSG_NO_CARRIAGE_TO_TRADE"));
  EXPECT_FALSE(dlg().popTradePanel->isVisible());
}

TEST_F(MarketTest, PriceChangeLabelsShowTheSizeColourAndDirection) {
  // The update is handed a parent and not the panel itself, so the clone is put under a parent of
  // its own and given the name it has inside a block.
  engine::GameObject& parent = engine::GameObject::create("Parent", dlg().content.get());
  engine::GameObject* panel =
      &engine::cloneObject(*dlg().templateBlock->findChild("Info Panel/Price Change Panel"), &parent, true);
  panel->setName("Price Change Panel");
  // The sign is shown by colour and arrow, not in the text: -7 reads "7%". Zero is treated as a
  // fall, so it is red and points down.
  const struct {
    int percent;
    const char* text;
    engine::Color color;
    bool bDown;
  } cases[] = {{12, "12%", MyColor::green, false},
               {0, "0%", MyColor::red, true},
               {-7, "7%", MyColor::red, true},
               {1, "1%", MyColor::green, false},
               {-100, "100%", MyColor::red, true}};
  for (const auto& c : cases) {
    // One panel goes through the five cases in turn, so a case must also undo the one before it:
    // after -7 has flipped the arrow down, 1 has to turn it up again.
    MarketDialog::updatePriceChangePanel(&parent, c.percent, true, 20.0f);
    EXPECT_EQ(childText(panel, "Text"), c.text);
    // The rise or fall colour, as dark as the block behind needs.
    const engine::Color behind = dialog_ui::backdropOf(panel->findChild("Text"));
    // The expected colour is the raw green or red after readableOn has adjusted it to the
    // backdrop, so comparing with MyColor directly could fail on a correct label.
    EXPECT_EQ(colorOf(panel->findChild("Text")), dialog_ui::readableOn(c.color, behind)) << c.percent;
    EXPECT_GE(dialog_ui::contrastRatio(colorOf(panel->findChild("Text")), behind), 3.2f) << c.percent;
    EXPECT_EQ(colorOf(panel->findChild("Image")), colorOf(panel->findChild("Text"))) << c.percent;
    // A negative y scale mirrors the arrow image, which makes it point down.
    EXPECT_EQ(panel->findChild("Image")->localScale().y < 0.0f, c.bDown) << c.percent;
  }
}

TEST_F(MarketTest, PriceChangePercentIsTheFactorWithoutExtrasPlusAPopularBuff) {
  const std::vector<int> keys = goods(2);
  open();
  for (int offset : {-30, -5, 0, 7, 40}) {
    // The offset is written while the window is open, and the percentage must follow without
    // reopening it. A factor of 1.07 would give 7, one of 0.95 would give -5.
    village().priceOffsetDic.set(keys[0], offset);
    const float f = village().getItemPriceFactor(keys[0], true);
    EXPECT_EQ(dlg().getPriceChangePercent(keys[0]), numeric::roundToInt((f - 1.0f) * 100.0f)) << offset;
  }
  auto buff = Buff::getInstance(Buff::Type::Popular_Item);
  buff->targetItemKey = keys[1];
  village().addBuff(buff);
  // The factor is read with the buff already in place, and the buff's effect is added after
  // rounding, as a separate whole number. A rounded 5 with an effect of 20 would make 25.
  const float f = village().getItemPriceFactor(keys[1], true);
  EXPECT_EQ(dlg().getPriceChangePercent(keys[1]),
            numeric::roundToInt((f - 1.0f) * 100.0f) + buff->buffEffect());
}

TEST_F(MarketTest, APurchaseQuestMarksItsGoodOnBothLists) {
  const int key = goods(1)[0];
  village().incrItem(key, 5.0f);
  ASSERT_TRUE(carriage().incrItem(key, 2, 20));
  auto q = Quest::getInstance(Quest::Type::Purchase, village().index);
  q->targetKey = key;
  // The target lies far above the 7 units present, and with no progress the quest is still open
  // when the lists are filled.
  q->targetNum = 50;
  q->progress = 0;
  village().quest = q;
  open();
  // The quest's mark does not depend on the side: the same text and the same red are expected in
  // the village list and in the cargo.
  for (bool bCargo : {false, true}) {
    engine::GameObject* extra = block(key, bCargo)->findChild("Extra Percent Panel");
    ASSERT_TRUE(extra->activeSelf()) << bCargo;
    EXPECT_EQ(childText(extra, "Text"), "(-15%)");
    EXPECT_EQ(colorOf(extra->findChild("Text")), MyColor::red);
  }
}

TEST_F(MarketTest, TheVillageTutorialHoldsTheWindowUntilTheFirstPurchase) {
  const int key = goods(1)[0];
  village().incrItem(key, 5.0f);
  open();
  // SetUp completed the tutorial and switched it off, so it is turned on again once the window is
  // open. State 110 refuses to close, a purchase leads to 111, and closing from there leads to
  // 112.
  scene().bTutorialEnabled = true;
  scene().tutorialState = 110;
  dlg().doClose();
  EXPECT_TRUE(dlg().gameObject().activeSelf());
  EXPECT_EQ(alertText(), text("System/S_SYS_FINISH_TUTORIAL_FIRST"));
  dismissAlert();
  // Buying everything is held back in this state too: its confirmation must not appear. The alert
  // is dismissed afterwards so that the single purchase starts with nothing in front.
  dlg().doBuyAllItems();
  EXPECT_FALSE(confirmShown());
  dismissAlert();
  click(key, false);
  // One unit is enough to move the tutorial on.
  setAmount(1);
  dlg().doSubmitDeal();
  EXPECT_EQ(scene().tutorialState, 111);
  dlg().doClose();
  harness().step(0.01);
  EXPECT_EQ(MyDialog::getLastVisibleDialog(), nullptr);
  EXPECT_EQ(scene().tutorialState, 112);
}

TEST_F(MarketTest, ThePanelsButtonsNameItsSideAndTheConfirmationComesUpOverTheWindow) {
  const int key = goods(1)[0];
  village().incrItem(key, 5.0f);
  ASSERT_TRUE(carriage().incrItem(key, 3, 30));
  open();
  // Selling comes twice with buying between, so the captions have to change in both directions. A
  // caption set once and then left alone would fail the second or third case.
  const struct {
    bool bCargo;
    const char *submit, *dealAll;
  } cases[] = {{true, "S_SELL", "S_SELL_ALL"}, {false, "S_BUY", "S_BUY_ALL"}, {true, "S_SELL", "S_SELL_ALL"}};
  for (const auto& c : cases) {
    click(key, c.bCargo);
    run(0.3, 0.05);  // the texts' own translation has had its frames
    EXPECT_EQ(childText(&dlg().btnSubmit->gameObject(), "Text"), text(c.submit)) << c.bCargo;
    EXPECT_EQ(childText(&dlg().btnDealAll->gameObject(), "Text"), text(c.dealAll)) << c.bCargo;
    dlg().doCancelDeal();
  }
  dlg().doBuyAllItems();
  ASSERT_TRUE(confirmShown());
  // Both windows are compared by sibling index, and the higher one is drawn over the lower.
  EXPECT_GT(scene().getConfirmDlg()->gameObject().siblingIndex(), dlg().gameObject().siblingIndex());
}

TEST_F(MarketTest, EscapeClosesThePopPanelsFirst) {
  const int key = goods(1)[0];
  village().incrItem(key, 5.0f);
  open();
  click(key, false);
  ASSERT_TRUE(dlg().popTradePanel->isVisible());
  // The return value tells whether a pop panel used up the key. It is true while one was open and
  // false at the end, when neither panel is left to close.
  EXPECT_TRUE(dlg().processEscapeFunc());
  EXPECT_FALSE(dlg().popTradePanel->isVisible());
  // The mask behind the panel has to go with it, or it would stay over the window.
  EXPECT_FALSE(dlg().mask->activeSelf());
  dlg().doViewPriceChange();
  ASSERT_TRUE(dlg().popPriceOffsetPanel->isVisible());
  EXPECT_TRUE(dlg().processEscapeFunc());
  EXPECT_FALSE(dlg().popPriceOffsetPanel->isVisible());
  EXPECT_FALSE(dlg().processEscapeFunc());
}

// Texts meant to run on sideways (the goods' long names) are not held to their rects.
std::vector<std::string> overflowing(engine::GameObject* root) {
  return textfit::overflowing({root}, nullptr, true);
}

TEST_F(MarketTest, EveryTextFitsItsRectInEveryLanguage) {
  const std::vector<int> keys = goods(6);
  // Stock and cargo are set once, before the loop. The trade panel is cancelled and not submitted,
  // so each language is measured with the same goods.
  for (int k : keys) village().incrItem(k, 12.0f);
  ASSERT_TRUE(carriage().incrItem(keys[0], 5, 50));
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    // The language has to change before build(), because the window takes its texts when it is
    // built.
    UserPref::setLanguageCode(lang, true);
    build();
    open();
    // The extra information is opened so that its texts are measured as well.
    dlg().showMoreInfo();
    for (const auto& b : overflowing(&dlg().gameObject())) ADD_FAILURE() << lang << " market: " << b;
    dlg().hideMoreInfo();
    click(keys[0], true);
    // This is the whole cargo, so the slider stands at its end (5 / 5 = 1) and the sums in the
    // panel are at their largest for this good.
    setAmount(5);
    for (const auto& b : overflowing(&dlg().gameObject())) ADD_FAILURE() << lang << " trade panel: " << b;
    dlg().doCancelDeal();
    dlg().doViewPriceChange();
    run(4.0, 0.05);
    for (const auto& b : overflowing(&dlg().gameObject())) ADD_FAILURE() << lang << " prices: " << b;
    dlg().hidePopPriceOffsetPanel();
    dlg().hide(MyDialog::AnimationMode::Immediately);
  }
}

}  // namespace
