// The village sheet headless: its figures, products, quest actions, coupon rules, favourite mark,
// pop panels, the price-change fill and the texts of every panel in every language.
#include <algorithm>
#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "core/localization_utils.h"
#include "core/user_pref.h"
#include "dialogs/village_info_dialog.h"
#include "engine/text/utf8.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/alert_dialog.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/village_sheet_layouts.h"
#include "scenes/scene_test_support.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

using engine::GameObject;
using L = MyUtilsLocalization;

// Shared ground for the sheet's tests. A test takes a scene and its sheet from here, changes the
// game data, calls the dialog's own commands and reads the built objects back by name and path.
// The helpers take blocks, texts and visibility from the object tree, so they depend on the names
// the sheet gives its children.
class VillageSheetTest : public scenetest::SceneTest {
 protected:
  scenetest::TestScene& scene() {
    auto& s = makeScene();
    // One short frame runs before the tutorial is marked complete. The flag is then turned off on
    // the scene as well, since a running tutorial can refuse to close the sheet; the tutorial test
    // turns it on again for itself.
    harness().step(0.01);
    completeTutorial();
    s.bTutorialEnabled = false;
    return s;
  }
  VillageInfoDialog& sheet(BaseScene& s) {
    VillageInfoDialog* d = VillageSheetLayouts::forScene(s);
    EXPECT_NE(d, nullptr);
    // Without an opening animation or sound, a test can read the sheet straight after show() and
    // count on hide() without stepping frames.
    d->animMode = MyDialog::AnimationMode::Immediately;
    d->bPlaySoundEffect = false;
    return *d;
  }
  // Takes a position in the village list, from 0. Quests and trade stops are made from the
  // village's own index instead, so the tests pass v->index there and never this number.
  static std::shared_ptr<Village> village(int pos) { return GameData::Instance->getVillage(pos); }
  static GameData& gd() { return *GameData::Instance; }

  // Picks the direct children whose names start with the prefix, in child order, whether active or
  // not. A prefix such as "Item " keeps its trailing space so that it matches numbered blocks and
  // not a longer word. A null list gives an empty result, so a test that needs the list should
  // also check a count.
  static std::vector<GameObject*> blocks(GameObject* list, const std::string& prefix) {
    std::vector<GameObject*> out;
    if (!list) return out;
    for (GameObject* c : list->children())
      if (c->name().rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // The path shared by the pop panels that scroll. The recipe panel does not fit it: its tests
  // look up "Display Panel" directly under the panel.
  static GameObject* listOf(MyPopupPanel* p) {
    return p->gameObject().findChild("Scrollable Panel/Viewport/Display Panel");
  }
  static std::string text(GameObject* obj, const std::string& path) {
    GameObject* c = obj ? obj->findChild(path) : nullptr;
    return c ? dialog_ui::getText(c) : "<none>";
  }
  // Reads the object's own flag, not its parents', so a child of a hidden panel can still count as
  // shown. A wrong path gives false as well; an expected false is worth pairing with a true one on
  // the same path.
  static bool shown(GameObject* obj, const std::string& path) {
    GameObject* c = obj ? obj->findChild(path) : nullptr;
    return c && c->activeSelf();
  }
  // The offset from the anchor, where y falls as rows go down: the first row stands at -10 and
  // later ones lower. The block must have a RectTransform.
  static engine::Vec2 pos(GameObject* b) {
    return b->getComponent<engine::RectTransform>()->anchoredPosition;
  }
  static float height(GameObject* obj) { return dialog_ui::uiSize(obj).y; }
  // The alert on screen, closed after reading; empty without one.
  std::string takeAlert(BaseScene& s) {
    // Half a second lets an alert that was just asked for come up before it is read.
    run(0.5);
    auto* a = dynamic_cast<MyAlertDialog*>(s.alertDlg.get());
    if (!a || !a->isVisible()) return "";
    const std::string t = dialog_ui::getText(a->desc.get());
    // Closed at once, so that the next case of a table cannot read this alert as its own.
    s.hideAlert(MyDialogAnimationMode::Immediately, true);
    run(0.1);
    return t;
  }
  // The confirmation on screen answered with OK once its opening ends; false without one.
  bool okConfirm(BaseScene& s) {
    // The wait comes first because the answer counts once the confirmation has opened; the longer
    // run afterwards lets it close and its action take effect before the test looks at the result.
    run(0.5);
    if (!s.isShowingConfirm()) return false;
    s.doConfirmOkay();
    run(0.6);
    return true;
  }
};

// The expected texts follow 10% x (1 - happiness / 1000), rounded to one decimal, with a zero
// decimal left off. Happiness 625 gives 3.75 and shows "3.8%"; 999 gives 0.01 and shows "0%"; 1200
// is past the top and stays at "0%" instead of going negative.
TEST(VillageSheetFigures, TaxRateIsShownPerMille) {
  const struct {
    int happiness;
    const char* shown;
  } cases[] = {{0, "10%"},  {500, "5%"},   {625, "3.8%"}, {1000, "0%"},
               {999, "0%"}, {333, "6.7%"}, {1200, "0%"}};
  for (const auto& c : cases) {
    Village v;
    v.happiness = c.happiness;
    EXPECT_EQ(VillageInfoDialog::taxRateText(v.taxRate()), c.shown) << "happiness " << c.happiness;
  }
}

// An hour counts as 20 steps and the product is cut, not rounded. 0.37 x 20 = 7.4 gives 7, 0.049 x
// 20 = 0.98 gives 0, and 0.0999 x 20 = 1.998 gives 1; rounding would turn the last two into 1 and
// 2.
TEST(VillageSheetFigures, OutputPerHourTruncatesTheStepSpeed) {
  const struct {
    float perStep;
    int perHour;
  } cases[] = {{0.37f, 7}, {1.0f, 20}, {0.0f, 0}, {0.049f, 0}, {2.5f, 50}, {0.0999f, 1}};
  for (const auto& c : cases) EXPECT_EQ(VillageInfoDialog::outputPerHour(c.perStep), c.perHour) << c.perStep;
}

TEST_F(VillageSheetTest, TheSheetShowsTheVillagesFiguresAndProducts) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(0);
  ASSERT_TRUE(v);
  v->happiness = 625;
  ASSERT_GE(v->possibleItemKeys.size(), 3u);
  // Unlocking the first and third goods leaves a locked one between them, so the loop below sees
  // both kinds of card and would notice names that slide into the wrong place.
  v->unlockedItemKeys = {v->possibleItemKeys[0], v->possibleItemKeys[2]};
  // 0.37 a step is the figure behind the "7 /Hr" expected further down.
  v->itemProduceSpeedDic.set(v->possibleItemKeys[0], 0.37f);
  EXPECT_FALSE(d.show()) << "the plain show is refused";
  EXPECT_FALSE(d.show(nullptr));
  ASSERT_TRUE(d.show(v));
  EXPECT_EQ(d.lblTitle->text(), v->name());
  EXPECT_EQ(d.lblTaxRate->text(), "3.8%");
  EXPECT_EQ(d.lblPopulation->text(), std::to_string(v->maxPopulation));
  GameObject* bar = d.happinessBar.get();
  // The bar's filled part is happiness / 1000 of the full width, rounded to a whole unit: 625
  // gives 0.625 of it.
  EXPECT_FLOAT_EQ(dialog_ui::uiSize(bar->findChild("Inner")).x,
                  std::round(0.625f * dialog_ui::uiSize(bar).x));

  GameObject* list = d.productsPanel->findChild("Scrollable Panel/Viewport/Display Panel");
  const auto products = blocks(list, "Product ");
  ASSERT_EQ(products.size(), v->possibleItemKeys.size());
  int named = 0;
  for (size_t a = 0; a < products.size(); ++a) {
    GameObject* b = products[a];
    const engine::Vec2 size = dialog_ui::uiSize(d.productsPanel->findChild("Template Block"));
    // Cards run five to a row with a gap of 5 and a margin of 10. Card 7, for example, is in
    // column 7 % 5 = 2 and row 7 / 5 = 1, so it stands two card widths and gaps to the right and
    // one card height and gap down.
    EXPECT_FLOAT_EQ(pos(b).x, (size.x + 5.0f) * static_cast<float>(a % 5) + 10.0f) << "five a row";
    EXPECT_FLOAT_EQ(pos(b).y, -10.0f - (size.y + 5.0f) * static_cast<float>(a / 5));
    const int key = v->possibleItemKeys[a];
    const bool unlocked = a == 0 || a == 2;
    EXPECT_EQ(text(b, "Text"), unlocked ? Item::getNameByKey(key) : "") << key;
    // A locked card carries 0 as its button's parameter, so a press on it names no good.
    EXPECT_EQ(b->getComponent<MyButton>()->targetMethodParam, unlocked ? key : 0);
    if (unlocked) ++named;
  }
  EXPECT_EQ(named, 2);
  EXPECT_EQ(text(products[0], "Info Panel/Produce Speed"), L::getString("S_PRODUCE_SPEED") + ":\n7 /Hr");
  EXPECT_FALSE(shown(products[0], "Info Panel")) << "details show only while the info button is held";
  d.showMoreInfo();
  EXPECT_TRUE(shown(products[0], "Info Panel"));
  // The details cover neither the good's picture nor its name, on a product card as on a need.
  auto worldRect = [](GameObject* obj) { return obj->getComponent<engine::RectTransform>()->worldRect(); };
  auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
    // The comparisons are strict: rectangles that merely share an edge do not overlap, and details
    // laid flush against the picture or the name pass.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  };
  std::vector<GameObject*> cards{products[0]};
  if (GameObject* needs = d.needPanel->findChild("Display Panel"))
    for (GameObject* c : needs->children())
      if (c->activeSelf()) cards.push_back(c);
  EXPECT_GE(cards.size(), 2u) << "a need is listed";
  for (GameObject* card : cards) {
    // Measured while the details are showing, before hideMoreInfo() below puts them away.
    const engine::UiRect info = worldRect(card->findChild("Info Panel"));
    for (const char* part : {"Image", "Text"})
      EXPECT_FALSE(overlap(info, worldRect(card->findChild(part)))) << card->name() << ": " << part;
  }
  d.hideMoreInfo();
  EXPECT_FALSE(shown(products[0], "Info Panel"));
}

// The reward is 3 crystals per 100 of difficulty, with halves going to the even number: 250 gives
// 7.5 and pays 8, 150 gives 4.5 and pays 4, 50 gives 1.5 and pays 2. Each case walks one quest
// through unfinished, finished and already paid.
TEST_F(VillageSheetTest, TheQuestRewardIsPaidInCrystalsOnceFromTheCompletedQuest) {
  const struct {
    int difficulty;
    int reward;
  } cases[] = {{100, 3}, {250, 8}, {150, 4}, {50, 2}, {1000, 30}};
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(1);
  for (const auto& c : cases) {
    v->clearQuest();
    auto q = Quest::getInstance(Quest::Type::Remove_Wild, v->index);
    ASSERT_TRUE(q);
    q->difficulty = c.difficulty;
    q->progress = 0;
    v->quest = q;
    // The quest is held in two places, by its village and in the game's list, and both are filled
    // by hand here. Completing it must empty both, as checked below.
    gd().quests.push_back(q);
    // The note's key is taken while the quest is still in place, so the note can be looked for
    // after the quest has gone.
    const std::string guid = *Note::getGuidByQuest(q.get());
    ASSERT_TRUE(d.show(v));
    d.doAddNote();
    ASSERT_TRUE(gd().getNote(guid));
    gd().pinnedNoteGuid = guid;
    // Set afresh in each case, so that the sum checked is 10 plus this case's reward and not a
    // running total.
    gd().setCrystal(10);
    d.doCompleteQuest();
    EXPECT_EQ(v->quest, q) << "an unfinished quest stays";
    EXPECT_EQ(gd().crystal(), 10);
    q->progress = q->targetNum;
    // Opened after the progress is complete, since the panel's buttons depend on it: a finished
    // quest offers completion alone, without refusing or adding a note.
    d.doShowQuests();
    EXPECT_TRUE(shown(&d.popQuestsPanel->gameObject(), "Complete Button"));
    EXPECT_FALSE(shown(&d.popQuestsPanel->gameObject(), "Refuse Button"));
    EXPECT_FALSE(shown(&d.popQuestsPanel->gameObject(), "Add Note Button"));
    EXPECT_EQ(text(listOf(d.popQuestsPanel.get())->findChild("Quest 1"), "Reward Panel/Value"),
              std::to_string(c.reward));
    d.doCompleteQuest();
    EXPECT_EQ(gd().crystal(), 10 + c.reward) << "difficulty " << c.difficulty;
    EXPECT_EQ(v->quest, nullptr);
    EXPECT_EQ(std::count(gd().quests.begin(), gd().quests.end(), q), 0);
    EXPECT_FALSE(gd().getNote(guid)) << "its note goes";
    EXPECT_FALSE(gd().pinnedNoteGuid.has_value()) << "and is unpinned";
    EXPECT_FALSE(d.popQuestsPanel->isVisible());
    // A second press after the payment finds no quest on the village, and the crystals must stay
    // as they were.
    d.doCompleteQuest();
    EXPECT_EQ(gd().crystal(), 10 + c.reward) << "paid once";
    EXPECT_EQ(text(d.questPanel.get(), "Text"),
              L::getString("S_QUEST_TITLE") + ": " + L::getString("S_NONE"));
  }
}

TEST_F(VillageSheetTest, RefusingPaysNothingAndANoteIsAddedOnce) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(2);
  v->clearQuest();
  auto q = Quest::getInstance(Quest::Type::Remove_Wild, v->index);
  v->quest = q;
  gd().quests.push_back(q);
  ASSERT_TRUE(d.show(v));
  const size_t before = gd().noteDic.size();
  d.doAddNote();
  d.doAddNote();
  EXPECT_EQ(gd().noteDic.size(), before + 1) << "the second note of the quest is refused";
  gd().setCrystal(5);
  // The first call merely opens the confirmation; the quest is still there on the next line, and
  // it goes once okConfirm() has answered.
  d.doRefuseQuest();
  EXPECT_EQ(v->quest, q) << "asks first";
  ASSERT_TRUE(okConfirm(s));
  EXPECT_EQ(v->quest, nullptr);
  EXPECT_EQ(gd().crystal(), 5);
  // The test's own pointer keeps the quest alive after the village has let it go, so its note's
  // key can still be worked out.
  EXPECT_FALSE(gd().getNote(*Note::getGuidByQuest(q.get())));
}

// The table fixes which refusal wins when several apply. A running buff comes first, even with no
// coupon held; then a tavern coupon is turned away though three are held; then a coupon that has
// run out gives the general error. When none of these holds, one coupon is spent: 2 held become 1.
TEST_F(VillageSheetTest, CouponRulesApplyInTheirOrder) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(3);
  const std::string already =
      L::getString("Popup/S_POPMSG_HAS_COUPON_EFFECT_ALREAEDY", L::getString("S_VILLAGE"));
  const std::string tavern = L::getString("Popup/S_POPMSG_USE_COUPON_AT_TAVERN");
  const std::string wrong = L::getString("System/S_SYS_SOMETHING_WRONG");
  const struct {
    const char* what;
    Coupon::Type type;
    int held;
    bool buffRunning;
    std::string alert;
    int heldAfter;
  } cases[] = {
      {"a running buff is refused before anything else", Coupon::Type::Popular_Item, 0, true, already, 0},
      {"a running buff keeps the coupon", Coupon::Type::Build_Cheaper, 2, true, already, 2},
      {"a tavern coupon is never used here", Coupon::Type::Tavern, 3, false, tavern, 3},
      {"none held any more", Coupon::Type::Reclaim_Cheaper, 0, false, wrong, 0},
      {"one coupon becomes the buff", Coupon::Type::Build_Cheaper, 2, false, "", 1},
  };
  for (const auto& c : cases) {
    gd().clearCoupons();
    v->clearBuffs();
    // In the first case this loop adds nothing, and the extra coupon added below is then of
    // another type. Were it a Popular_Item too, the count checked at the end would be 1 and not 0.
    for (int i = 0; i < c.held; ++i) gd().addCoupon(c.type);
    // Another village coupon keeps the panel from being empty.
    gd().addCoupon(c.type == Coupon::Type::Popular_Item ? Coupon::Type::Reclaim_Cheaper
                                                        : Coupon::Type::Popular_Item);
    const Buff::Type buff = Buff::getRelatedBuffType(c.type);
    if (c.buffRunning) v->addBuff(Buff::getInstance(buff));
    ASSERT_TRUE(d.show(v));
    d.doShowCoupons();
    auto list = blocks(listOf(d.popCouponsPanel.get()), "Coupon ");
    ASSERT_FALSE(list.empty());
    // The first block is pointed at the case's type, whichever coupon it was built for, so a
    // coupon that is no longer held or belongs to the tavern can be tried without a block of its
    // own in the list.
    list[0]->getComponent<MyButton>()->targetMethodParam = static_cast<int>(c.type);
    d.doClickCoupon(static_cast<int>(c.type));
    EXPECT_TRUE(shown(&d.popCouponsPanel->gameObject(), "Use Button"));
    d.doUseCoupon();
    EXPECT_EQ(takeAlert(s), c.alert) << c.what;
    EXPECT_EQ(gd().getCouponNumber(c.type), c.heldAfter) << c.what;
    if (c.alert.empty()) {
      EXPECT_TRUE(v->hasBuff(buff)) << c.what;
      EXPECT_TRUE(d.popCouponsPanel->isVisible()) << "the panel is rebuilt";
    }
  }
}

TEST_F(VillageSheetTest, APopularItemCouponIsRefusedWhileItsBuffRunsAndRenewsItAfter) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(4);
  gd().clearCoupons();
  v->clearBuffs();
  gd().addCoupon(Coupon::Type::Popular_Item);
  gd().addCoupon(Coupon::Type::Popular_Item);
  // Shows the sheet anew for each use, so that the coupon list is built from the current stock. A
  // failed ASSERT inside the lambda leaves the lambda alone, and the test goes on after the call.
  auto use = [&] {
    ASSERT_TRUE(d.show(v));
    d.doShowCoupons();
    d.doClickCoupon(static_cast<int>(Coupon::Type::Popular_Item));
    d.doUseCoupon();
  };
  use();
  EXPECT_EQ(takeAlert(s), "");
  ASSERT_TRUE(v->hasBuff(Buff::Type::Popular_Item));
  EXPECT_EQ(gd().getCouponNumber(Coupon::Type::Popular_Item), 1);
  use();
  EXPECT_NE(takeAlert(s), "");
  EXPECT_EQ(gd().getCouponNumber(Coupon::Type::Popular_Item), 1) << "kept";
  // The clock is moved to ten seconds past the buff's duration without running frames. The next
  // line therefore checks that the buff ends by the time read from the clock and needs no update
  // to remove it.
  engine::Clock::setFixedUnix(scenetest::kStartUnix + Buff::getDuration(Buff::Type::Popular_Item) + 10);
  ASSERT_FALSE(v->hasBuff(Buff::Type::Popular_Item));
  use();
  EXPECT_EQ(takeAlert(s), "");
  EXPECT_TRUE(v->hasBuff(Buff::Type::Popular_Item)) << "renewed";
  EXPECT_EQ(gd().getCouponNumber(Coupon::Type::Popular_Item), 0);
  // The expired buff must not linger beside the new one: two uses leave one entry.
  EXPECT_EQ(v->getBuffList().size(), 1u) << "renewed, not doubled";
}

TEST_F(VillageSheetTest, TheFavouriteMarkFlipsAndOnlySettingItIsAnnounced) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(5);
  v->bFavorite = false;
  ASSERT_TRUE(d.show(v));
  // Emptied first, so that the count of one below belongs to this switch alone.
  temp().clearMessage();
  d.doSwitchFavorite();
  EXPECT_TRUE(v->bFavorite);
  EXPECT_EQ(d.btnSetFavorite->gameObject().findChild("Image")->getComponent<engine::Image>()->color,
            MyColor::red);
  ASSERT_EQ(temp().getMessageList().size(), 1u);
  EXPECT_NE(temp().getMessageList()[0]->text.find(v->name()), std::string::npos);
  d.doSwitchFavorite();
  EXPECT_FALSE(v->bFavorite);
  EXPECT_EQ(temp().getMessageList().size(), 1u) << "clearing the mark is silent";
}

TEST_F(VillageSheetTest, TheStockPanelListsWholeUnitsFourARow) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(6);
  v->clearItems();
  ASSERT_TRUE(d.show(v));
  d.doViewProductsInStorage();
  GameObject* list = listOf(d.popItemsPanel.get());
  EXPECT_TRUE(d.mask->activeSelf());
  EXPECT_TRUE(blocks(list, "Item ").empty());
  // The list's height is rows x (block height + 5) - 5 + 20. With no rows that leaves 15; the two
  // rows checked below follow the same sum.
  EXPECT_FLOAT_EQ(height(list), 15.0f) << "an empty stock";
  // Five goods at four to a row: the fifth, items[4], is the first block of the second row.
  const std::vector<int> keys = {101, 102, 103, 104, 105};
  for (int k : keys) v->incrItem(k, 3.0f);
  // 0.4 of a unit is in stock but must get no block, which is why the count below is compared with
  // the five keys.
  v->incrItem(106, 0.4f);
  // The panel is still open from the empty view; the call must fill it from the stock as it is
  // now.
  d.doViewProductsInStorage();
  const auto items = blocks(list, "Item ");
  ASSERT_EQ(items.size(), keys.size()) << "less than one unit is not shown";
  const float h = dialog_ui::uiSize(d.popItemsPanel->gameObject().findChild("Template Block")).y;
  EXPECT_FLOAT_EQ(pos(items[4]).y, -10.0f - (h + 5.0f));
  EXPECT_FLOAT_EQ(height(list), (h + 5.0f) * 2 - 5.0f + 20.0f);
  EXPECT_EQ(text(items[0], "Number"), "3");
  EXPECT_EQ(text(items[0], "Price Panel/Text"), std::to_string(v->getItemPrice(101)));
  d.showItemMoreInfo(d.btnViewItemInfo.get());
  EXPECT_TRUE(shown(items[0], "Info Panel"));
  d.hideItemMoreInfo(d.btnViewItemInfo.get());
  EXPECT_FALSE(shown(items[0], "Info Panel"));
  d.doClickMask();
  EXPECT_FALSE(d.popItemsPanel->isVisible());
  EXPECT_FALSE(d.mask->activeSelf());
}

TEST_F(VillageSheetTest, RecipeBlocksPutTheProductAfterItsIngredients) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  ASSERT_TRUE(d.show(village(0)));
  // One good without a recipe, one with fewer than three ingredients and one with more.
  int none = 0, few = 0, many = 0;
  // Zero in these three variables means not found yet, so the first match is kept. A good with
  // exactly three ingredients falls in neither group, and a long recipe is optional: its check at
  // the end runs only if there is one.
  for (int k : Item::getAllKeys()) {
    const auto* r = Item::findPrototypeRecipe(k);
    const size_t n = r ? r->size() : 0;
    if (n == 0 && !none) none = k;
    if (n > 0 && n < 3 && !few) few = k;
    if (n > 3 && !many) many = k;
  }
  ASSERT_TRUE(none && few);
  GameObject* panel = &d.popRecipePanel->gameObject();
  GameObject* list = panel->findChild("Display Panel");
  d.doClickProduct(none);
  EXPECT_TRUE(shown(panel, "Empty Text"));
  EXPECT_TRUE(blocks(list, "Ingredient ").empty());
  d.doClickProduct(few);
  EXPECT_FALSE(shown(panel, "Empty Text"));
  const size_t n = Item::findPrototypeRecipe(few)->size();
  // One block per ingredient and one for the product.
  ASSERT_EQ(blocks(list, "Ingredient ").size(), n + 1);
  // The product of a short recipe stands at index 2 whatever the number of ingredients. With one
  // ingredient the blocks are therefore "Ingredient 0" and "Ingredient 2" with no 1 between them,
  // which is why index 1 is looked up only when n is 2.
  GameObject* out = list->findChild("Ingredient 2");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(text(out, "Symbol Text"), "=");
  EXPECT_EQ(text(out, "Text"),
            Item::getNameByKey(few) + " x " + std::to_string(Item::getPrototypeOutput(few)));
  EXPECT_FALSE(shown(list->findChild("Ingredient 0"), "Symbol Text")) << "column 0 has no joining sign";
  if (n == 2) {
    EXPECT_TRUE(shown(list->findChild("Ingredient 1"), "Symbol Text"));
  }
  if (many) {
    d.doClickProduct(many);
    EXPECT_NE(list->findChild("Ingredient 5"), nullptr) << "the product of a long recipe sits at index 5";
  }
}

// A label reads as the good's name followed by " x " and a count. If it is too wide, the name must
// give way and never the count: an "Iron Sword" made in twos may become "Iron S… x 2". The test
// goes through all recipes in all languages at two label widths.
TEST_F(VillageSheetTest, ARecipesNamesKeepTheirCountsOnTheirLineInEveryLanguage) {
  auto& s = scene();
  std::vector<int> keys;
  for (int k : Item::getAllKeys())
    if (const auto* r = Item::findPrototypeRecipe(k); r && !r->empty()) keys.push_back(k);
  ASSERT_FALSE(keys.empty());
  const std::u32string dots = U"\u2026";
  int cut = 0;
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    UserPref::setLanguageCode(lang, true);
    VillageInfoDialog& d = sheet(s);
    ASSERT_TRUE(d.show(village(0)));
    GameObject* panel = &d.popRecipePanel->gameObject();
    GameObject* label = panel->findChild("Template Block")->findChild("Text");
    const float width = dialog_ui::uiSize(label).x;
    // The layout's width, and one so narrow that most names must be cut.
    for (float w : {width, 60.0f}) {
      // Set on the template's label before the panel is filled, so that the blocks built next are
      // laid out at this width.
      dialog_ui::setUiWidth(label, w);
      for (int k : keys) {
        d.showPopRecipePanel(k);
        // The expected blocks in child order: the ingredients as the recipe lists them, then the
        // product with its output.
        std::vector<std::pair<int, int>> shown;  // good, count
        for (const auto& [key, count] : *Item::findPrototypeRecipe(k)) shown.emplace_back(key, count);
        shown.emplace_back(k, Item::getPrototypeOutput(k));
        const std::vector<GameObject*> blocksShown = blocks(panel->findChild("Display Panel"), "Ingredient ");
        ASSERT_EQ(blocksShown.size(), shown.size()) << lang << " " << k;
        for (size_t i = 0; i < shown.size(); ++i) {
          GameObject* t = blocksShown[i]->findChild("Text");
          const std::string name = Item::getNameByKey(shown[i].first);
          const std::string suffix = " x " + std::to_string(shown[i].second);
          const std::string txt = text(blocksShown[i], "Text");
          SCOPED_TRACE(lang + " " + std::to_string(w) + " \"" + txt + "\"");
          const engine::TextLayout l = t->getComponent<engine::Text>()->currentLayout();
          EXPECT_EQ(l.lines.size(), 1u) << "the count never goes onto a line of its own";
          // Joins the code points of the glyphs actually laid out. Compared with the label's own
          // text, this shows that the layout dropped nothing, which the text alone could not tell.
          const std::u32string drawn = [&] {
            std::u32string out;
            for (const auto& g : l.glyphs) out += g.cp;
            return out;
          }();
          EXPECT_EQ(drawn, engine::utf8ToCodepoints(txt)) << "drawn whole, the count included";
          EXPECT_LE(l.width, w + 0.5f);
          ASSERT_TRUE(txt.ends_with(suffix));
          // Takes the count off the end; what remains is the name, whole or cut. Code points are
          // compared from here on, so that a letter of several bytes is not split.
          const std::u32string head = engine::utf8ToCodepoints(txt.substr(0, txt.size() - suffix.size()));
          const std::u32string full = engine::utf8ToCodepoints(name);
          if (head == full) continue;
          // Cut: a start of the name and the ellipsis.
          ++cut;
          ASSERT_TRUE(head.ends_with(dots));
          // The ellipsis is one code point, so dropping the last one leaves the kept part, which
          // must be a start of the full name.
          EXPECT_TRUE(full.starts_with(head.substr(0, head.size() - 1)));
        }
      }
    }
    // Puts the layout's width back, so that nothing built later from this template is left with
    // the narrow one.
    dialog_ui::setUiWidth(label, width);
    d.hide(MyDialog::AnimationMode::Immediately);
  }
  // Without a single cut name the checks on the ellipsis would never have run, and the test would
  // pass without testing them.
  EXPECT_GT(cut, 0) << "the narrow labels cut some names";
}

TEST_F(VillageSheetTest, ACarriageIsListedOncePerStopAtTheVillage) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(7);
  ASSERT_TRUE(d.show(v));
  d.doViewRelatedCarriages();
  GameObject* panel = &d.popCarriagesPanel->gameObject();
  EXPECT_TRUE(shown(panel, "Empty Text"));
  auto c = Carriage::getInstance(v->coordinate, 2);
  c->name = "Wanderer";
  // Adds a stop that sells in slot 0 and buys in slot 3. The gap between the slots is deliberate:
  // it shows that a rule is placed by its slot number and not by its order in the list.
  auto stop = [&](int idx) {
    auto spot = TradeSpot::getInstance(idx);
    auto sell = TradeRule::getInstance();
    sell->itemKey = 101;
    sell->bSelling = true;
    auto buy = TradeRule::getInstance();
    buy->itemKey = 102;
    spot->ruleDic.set(0, sell);
    spot->ruleDic.set(3, buy);
    c->addTradeSpot(spot);
  };
  // Three stops, two of them at this village: the panel must list the carriage twice, and the stop
  // elsewhere must add no row.
  stop(v->index);
  stop(village(8)->index);
  stop(v->index);
  gd().addCarriage(c);
  d.doViewRelatedCarriages();
  EXPECT_FALSE(shown(panel, "Empty Text"));
  const auto rows = blocks(listOf(d.popCarriagesPanel.get()), "Carriage ");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(text(rows[1], "Name"), "Wanderer");
  const auto slots = blocks(rows[0], "Trade Data Panel");
  ASSERT_EQ(slots.size(), 2u);
  const float ws = dialog_ui::uiSize(rows[0]->findChild("Trade Slot Template")).x;
  EXPECT_FLOAT_EQ(pos(slots[1]).x - pos(slots[0]).x, 3.0f * ws) << "slot 3 sits three widths on";
  // Selling is marked green and buying red.
  EXPECT_EQ(slots[0]->findChild("Icon")->getComponent<engine::Image>()->color, MyColor::green);
  EXPECT_EQ(slots[1]->findChild("Icon")->getComponent<engine::Image>()->color, MyColor::red);
}

TEST_F(VillageSheetTest, TheBuildingPanelCountsBuildingsWithoutEmptyPlots) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(0);
  ASSERT_TRUE(d.show(v));
  d.doViewStatistics();
  const auto rows = blocks(listOf(d.popStatisticsPanel.get()), "Building ");
  // The expected count is worked out from the village's own figures: key 0 stands for the empty
  // plots and is left out, as is any key with a count below one.
  const Dictionary<int, int> dic = v->getAllBuildingKeyNumberDic(true);
  size_t expected = 0;
  for (const auto& [k, n] : dic)
    if (k != 0 && n >= 1) ++expected;
  ASSERT_EQ(rows.size(), expected);
  ASSERT_FALSE(rows.empty());
  for (GameObject* r : rows) EXPECT_NE(r->name(), "Building 0");
  // The key starts after the nine characters of "Building ". It is compared as a number, since as
  // text "10" would come before "9".
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_LT(std::stoi(rows[i - 1]->name().substr(9)), std::stoi(rows[i]->name().substr(9))) << "by key";
}

TEST_F(VillageSheetTest, TheMonsterPanelShowsTheTavernOffer) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(9);
  // Cleared first so that the empty text can be seen; generating monsters and opening the panel
  // again must then replace it with rows.
  v->clearMonsters();
  ASSERT_TRUE(d.show(v));
  d.doViewMonsters();
  EXPECT_TRUE(shown(&d.popMonstersPanel->gameObject(), "Empty Text"));
  v->generateMonsters(false);
  ASSERT_FALSE(v->monsterList.empty());
  d.doViewMonsters();
  const auto list = blocks(listOf(d.popMonstersPanel.get()), "Monster ");
  ASSERT_EQ(list.size(), v->monsterList.size());
  EXPECT_EQ(text(list[0], "Name Panel/Level"), "L" + std::to_string(v->monsterList[0]->level));
  EXPECT_EQ(text(list[0], "Type Panel/Text"), v->monsterList[0]->getTypeDisplayStr());
  EXPECT_FALSE(shown(&d.popMonstersPanel->gameObject(), "Empty Text"));
}

TEST_F(VillageSheetTest, ThePriceChangeListGoesOnWhereItStoppedAndNeverRepeatsAGood) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(10);
  v->clearBuffs();
  // Only the goods unlocked below may be listed, so the number of blocks is known: seven, which
  // fill two rows.
  gd().unlockedItemKeyDic.clear();
  std::vector<int> keys;
  for (const auto& [k, off] : v->priceOffsetDic)
    if (keys.size() < 7) keys.push_back(k);
  ASSERT_EQ(keys.size(), 7u);
  for (int k : keys) gd().unlockedItemKeyDic.set(k, true);
  ASSERT_TRUE(d.show(v));
  GameObject* list = listOf(d.popPriceOffsetPanel.get());
  d.doViewPriceChange();
  EXPECT_EQ(blocks(list, "Item ").size(), 1u) << "one block at a time";
  // Steps of 0.01 s catch the fill part of the way. Both bounds matter: more than one block shows
  // that it moves on, fewer than seven that it has not finished.
  run(0.07, 0.01);
  const size_t partial = blocks(list, "Item ").size();
  EXPECT_GT(partial, 1u);
  EXPECT_LT(partial, 7u);
  // Hiding the panel must pause the fill. The half second that follows would be enough to finish
  // it, as the run after reopening shows.
  d.hidePopPriceOffsetPanel();
  run(0.5, 0.01);
  EXPECT_EQ(blocks(list, "Item ").size(), partial) << "the fill stops with the panel";
  d.doViewPriceChange();
  run(0.5, 0.01);
  const auto all = blocks(list, "Item ");
  ASSERT_EQ(all.size(), 7u);
  std::vector<std::string> names;
  for (GameObject* b : all) names.push_back(b->name());
  // std::unique finds equal names only when they stand next to each other, so the list is sorted
  // first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "no good twice";
  const float h = dialog_ui::uiSize(d.popPriceOffsetPanel->gameObject().findChild("Template Block")).y;
  EXPECT_FLOAT_EQ(height(list), 2 * 5.0f + 2 * (h + 5.0f) - 5.0f);
  d.doViewPriceChange();
  run(0.3, 0.01);
  EXPECT_EQ(blocks(list, "Item ").size(), 7u) << "a second opening adds nothing";
  // Hiding the whole sheet drops the blocks, unlike hiding the panel, which keeps them for the
  // fill to go on from.
  d.hide(MyDialog::AnimationMode::Immediately);
  EXPECT_TRUE(blocks(list, "Item ").empty()) << "closing the sheet drops them";
}

TEST_F(VillageSheetTest, APriceChangeShowsItsSignAndThePopularItemBuff) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  auto v = village(11);
  v->clearBuffs();
  const int key = v->priceOffsetDic.begin()->first;
  ASSERT_TRUE(d.show(v));
  const int base = d.getPriceChangePercent(key);
  auto b = Buff::getInstance(Buff::Type::Popular_Item);
  b->targetItemKey = key;
  v->addBuff(b);
  // The buff's effect is added in percentage points to the good it targets: a change of 4 with an
  // effect of 20 would show 24.
  EXPECT_EQ(d.getPriceChangePercent(key), base + b->buffEffect());
  ASSERT_TRUE(d.show(village(12)));
  if (village(12)->priceOffsetDic.contains(key)) {
    // The factor is turned into a percentage and rounded before the cast; a cast alone would turn
    // a float such as 11.9999 into 11. A good that this village does not price is skipped.
    EXPECT_EQ(d.getPriceChangePercent(key),
              static_cast<int>(std::nearbyint((village(12)->getItemPriceFactor(key, true) - 1.0f) * 100.0f)))
        << "other villages show it without";
  }
  GameObject* tpl = d.popPriceOffsetPanel->gameObject().findChild("Template Block");
  // The text carries no sign: -7 reads "7%", and the colour and the direction of the picture tell
  // a fall from a rise. Zero is treated as a fall, red and flipped.
  const struct {
    int p;
    const char* text;
    engine::Color color;
    bool flipped;
  } cases[] = {
      {12, "12%", MyColor::green, false}, {0, "0%", MyColor::red, true}, {-7, "7%", MyColor::red, true}};
  for (const auto& c : cases) {
    // Each case works on its own copy of the template, which is destroyed at the end of the pass,
    // so no colour or flip carries over to the next.
    GameObject& blk = engine::cloneObject(*tpl, tpl->parent(), true);
    GameObject* info = blk.findChild("Info Panel");
    VillageInfoDialog::updatePriceChangePanel(info, c.p, true, 20.0f);
    EXPECT_EQ(text(info, "Price Change Panel/Text"), c.text);
    GameObject* img = info->findChild("Price Change Panel/Image");
    // The rise or fall colour, as dark as the panel behind needs.
    const engine::Color behind = dialog_ui::backdropOf(info->findChild("Price Change Panel/Text"));
    EXPECT_EQ(img->getComponent<engine::Image>()->color, dialog_ui::readableOn(c.color, behind)) << c.p;
    EXPECT_GE(dialog_ui::contrastRatio(img->getComponent<engine::Image>()->color, behind), 3.2f) << c.p;
    // The picture is turned over by a negative y scale and not by another image.
    EXPECT_EQ(img->localScale().y < 0.0f, c.flipped) << c.p;
    engine::World::destroyNow(blk);
  }
}

TEST_F(VillageSheetTest, TheTutorialKeepsTheSheetOpenUntilItsLastStep) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  // scene() turned the tutorial off; closing is refused only with it on.
  s.bTutorialEnabled = true;
  ASSERT_TRUE(d.show(village(0)));
  s.tutorialState = 207;
  d.doClose();
  EXPECT_TRUE(d.gameObject().activeSelf()) << "refused at 207";
  // Reading the alert also closes it, so that it is out of the way before the next step.
  EXPECT_EQ(takeAlert(s), L::getString("System/S_SYS_FINISH_TUTORIAL_FIRST"));
  s.tutorialState = 209;
  d.doViewPriceChange();
  d.doClickMask();
  // Clicking the mask hides the price changes, and at step 209 that is what moves the tutorial on.
  // Closing the sheet is then allowed at 210 and moves it to 211.
  EXPECT_EQ(s.tutorialState, 210) << "hiding the price changes moves 209 on";
  d.doClose();
  EXPECT_FALSE(d.gameObject().activeSelf());
  EXPECT_EQ(s.tutorialState, 211);
}

TEST_F(VillageSheetTest, EscapeHidesTheFirstVisiblePanelThenCloses) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  ASSERT_TRUE(d.show(village(0)));
  d.doViewStatistics();
  // Shown directly, because two panels must be open at once. The monsters were opened last, yet
  // the buildings must go first: the order is fixed and does not follow the opening.
  d.popMonstersPanel->show();
  EXPECT_TRUE(d.processEscapeFunc());
  EXPECT_FALSE(d.popStatisticsPanel->isVisible()) << "buildings come first";
  EXPECT_TRUE(d.popMonstersPanel->isVisible());
  EXPECT_TRUE(d.processEscapeFunc());
  EXPECT_FALSE(d.popMonstersPanel->isVisible());
  // With no panel left the answer is false, meaning that escape was not used up here. When the
  // sheet may not be escaped it is true even so, which keeps the press from going further.
  EXPECT_FALSE(d.processEscapeFunc());
  d.bEscapable = false;
  EXPECT_TRUE(d.processEscapeFunc());
}

TEST_F(VillageSheetTest, TheVillageSwitchWrapsOverTheRealVillages) {
  auto& s = scene();
  VillageInfoDialog& d = sheet(s);
  ASSERT_TRUE(d.show(village(0)));
  const int n = static_cast<int>(gd().villages.size());
  // Starting at the last village, one step forward must land on position 0, and one step back from
  // there on n - 1 again.
  d.testingIndex = n - 1;
  d.testing_changeVillage(true);
  EXPECT_EQ(d.village, village(0));
  d.testing_changeVillage(false);
  EXPECT_EQ(d.village, village(n - 1));
  // A copy of the list, put back at the end because the game data is shared. With the list empty,
  // the switch must leave the sheet's village as it was instead of taking a remainder by zero.
  auto keep = gd().villages;
  gd().villages.clear();
  d.testing_changeVillage(true);
  EXPECT_EQ(d.village, keep[static_cast<size_t>(n - 1)]) << "no villages: nothing to switch to";
  gd().villages = keep;
}

// Texts that show: active, not squeezed to nothing, not empty.
std::vector<std::string> overflowing(GameObject* root) {
  std::vector<std::string> bad;
  // Walks the tree with a stack of its own instead of recursion, and returns the path and text of
  // each label that does not fit, ready to be put in a failure message.
  std::vector<GameObject*> stack = {root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // An inactive object ends its branch: its children are not pushed, so hidden panels and
    // templates are not measured.
    if (!o->activeInHierarchy()) continue;
    for (GameObject* c : o->children()) stack.push_back(c);
    auto* t = o->getComponent<engine::Text>();
    const engine::Vec3 sc = o->lossyScale();
    // The children are already on the stack at this point, so an object without a text is passed
    // over without losing what lies below it.
    if (!t || t->text().empty() || sc.x <= 0.0f || sc.y <= 0.0f) continue;
    const engine::TextLayout l = t->currentLayout();
    const engine::Vec2 size = dialog_ui::uiSize(o);
    // Half a unit is allowed for rounding in the layout. The layout's own verdict is checked as
    // well as its measured width and height.
    if (!l.fits || l.width > size.x + 0.5f || l.height > size.y + 0.5f)
      bad.push_back(o->path() + " \"" + t->text() + "\"");
  }
  return bad;
}

TEST_F(VillageSheetTest, EveryTextOfTheSheetAndItsPanelsFitsInEveryLanguage) {
  auto& s = scene();
  auto v = village(14);
  v->happiness = 480;
  // The village is filled before any panel opens, with goods, stock, monsters, a quest and
  // coupons, so that the panels show rows to measure and not merely their empty texts.
  for (int k : v->possibleItemKeys) v->unlockItem(k, false, false);
  for (int k : Item::getAllKeysByTier(1)) {
    gd().unlockedItemKeyDic.set(k, true);
    v->incrItem(k, 12.0f);
  }
  v->generateMonsters(false);
  v->generateQuest(100);
  for (auto type : Coupon::getAllWorkingOnVillageTypes()) gd().addCoupon(type);
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    UserPref::setLanguageCode(lang, true);
    // Fetched and shown after the language is set, so that the texts are written in that language.
    VillageInfoDialog& d = sheet(s);
    ASSERT_TRUE(d.show(v));
    harness().step(0.05);
    for (const auto& b : overflowing(&d.gameObject())) ADD_FAILURE() << lang << " sheet: " << b;
    // Built inside the language loop because the openers hold d by reference, and d belongs to one
    // pass.
    const struct {
      const char* name;
      std::function<void()> open;
    } panels[] = {
        {"quests", [&] { d.doShowQuests(); }},
        {"coupons", [&] { d.doShowCoupons(); }},
        {"stock", [&] { d.doViewProductsInStorage(); }},
        {"stock details",
         [&] {
           d.doViewProductsInStorage();
           d.showItemMoreInfo(nullptr);
         }},
        {"recipe", [&] { d.doClickProduct(v->possibleItemKeys.back()); }},
        {"carriages", [&] { d.doViewRelatedCarriages(); }},
        {"buildings", [&] { d.doViewStatistics(); }},
        {"monsters", [&] { d.doViewMonsters(); }},
        {"price changes", [&] { d.showPopPriceOffsetPanel(0.0f, true); }},
        {"sheet details", [&] { d.showMoreInfo(); }},
    };
    for (const auto& p : panels) {
      // Puts away the panel left open by the entry before, so that a failure is reported under the
      // name of the panel it comes from.
      d.doClickMask();
      p.open();
      // One frame lets the panel settle before its texts are measured.
      harness().step(0.05);
      for (const auto& b : overflowing(&d.gameObject())) ADD_FAILURE() << lang << " " << p.name << ": " << b;
    }
    d.hide(MyDialog::AnimationMode::Immediately);
  }
}

}  // namespace
