// The building sheet headless, in a real village scene: its buttons by building type, the destroy
// cost and what a destroyed building takes with it, the working-area light and switching a building
// off and on.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/localization_manager.h"
#include "core/localization_utils.h"
#include "core/user_pref.h"
#include "dialogs/building_info_dialog.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/building_sheet_layouts.h"
#include "scenes/scene_test_support.h"
#include "scenes/village/village_scene.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/quest.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

using engine::GameObject;

// Shared steps for the sheet tests: get the scene and its dialog, put a building on a plot, answer
// a confirmation.
class BuildingSheetTest : public scenetest::SceneTest {
 protected:
  VillageScene& village() { return makeVillageScene(); }
  // Opening and closing are made immediate and silent, so a test can check the sheet's state
  // straight after show or hide without running frames.
  BuildingInfoDialog& sheet(VillageScene& s) {
    BuildingInfoDialog* d = BuildingSheetLayouts::forScene(s);
    EXPECT_NE(d, nullptr);
    d->animMode = MyDialog::AnimationMode::Immediately;
    d->bPlaySoundEffect = false;
    return *d;
  }
  // A building of the type on a plot of the village, with its view.
  static VillageObject* place(VillageScene& s, Building::Type type, int level, Cell at, int itemKey = 0) {
    // The order matters: the building goes into the village first, init and updatePlots then bring
    // the village and its views up to date, and only after that is the view looked up. An item key
    // of 0 means none is set.
    auto bd = Building::getInstance(type, level, 0);
    if (itemKey) bd->setItemKey(itemKey);
    s.village->setBuilding(at, bd);
    s.village->init(false);
    s.updatePlots();
    return s.getBuildingView(at);
  }
  // Scans a 12 x 12 area for the first cell that has no building or one of type Unknown, which
  // stands for an empty plot. Falls back to (0, 0) when nothing is free.
  static Cell freePlot(VillageScene& s) {
    for (int x = 0; x < 12; ++x)
      for (int y = 0; y < 12; ++y) {
        auto bd = s.village->getBuilding({x, y});
        if (!bd || bd->type == Building::Type::Unknown) return {x, y};
      }
    return {0, 0};
  }
  // The confirmation on screen answered with OK once its opening ends; false without one.
  bool okConfirm(BaseScene& s) {
    // Half a second lets the opening finish before OK is given; the wait after it covers the
    // closing and what the answer sets off.
    run(0.5);
    if (!s.isShowingConfirm()) return false;
    s.doConfirmOkay();
    run(0.6);
    return true;
  }
  // A button that does not exist counts as hidden. Only the button's own active flag is read, not
  // that of its parents.
  static bool shown(const engine::Ref<MyButton>& b) { return b && b->gameObject().activeSelf(); }
};

TEST_F(BuildingSheetTest, ButtonsFollowTheBuildingType) {
  VillageScene& s = village();
  BuildingInfoDialog& d = sheet(s);
  // The sheet cannot open without a building: both the call with no view and the call with a null
  // one must return false.
  EXPECT_FALSE(d.show()) << "the plain show is refused";
  EXPECT_FALSE(d.show(nullptr));
  const struct {
    Building::Type type;
    bool destroy, working, switchable;
  } cases[] = {
      {Building::Type::Hall, false, false, false}, {Building::Type::Residence, true, false, false},
      {Building::Type::Market, true, true, false}, {Building::Type::Association, true, false, false},
      {Building::Type::Tavern, true, false, true}, {Building::Type::Factory, true, false, true},
  };
  for (const auto& c : cases) {
    VillageObject* bv = nullptr;
    // The hall is not placed but taken from the village itself. The other types go on a free plot,
    // the factory with an item, which the item picture check below relies on.
    if (c.type == Building::Type::Hall)
      bv = s.village->hall ? s.getBuildingView(s.village->hall->axis) : nullptr;
    else
      bv = place(s, c.type, 1, freePlot(s), c.type == Building::Type::Factory ? 101 : 0);
    ASSERT_NE(bv, nullptr);
    ASSERT_TRUE(d.show(bv));
    const auto& bd = *bv->building;
    EXPECT_EQ(d.lblTitle->text(), bd.name());
    EXPECT_EQ(d.lblDesc->text(), bd.desc());
    EXPECT_EQ(shown(d.btnDestroy), c.destroy) << bd.name();
    EXPECT_EQ(shown(d.btnSwitchWorking), c.switchable) << bd.name();
    EXPECT_EQ(shown(d.btnWorkingArea), c.working) << bd.name();
    EXPECT_TRUE(shown(d.btnUpgrade));
    // The picture of the produced item belongs to factories; the other types must hide it, also
    // when a factory was shown before.
    EXPECT_EQ(d.imgItem->gameObject().activeSelf(), c.type == Building::Type::Factory);
    d.hide(MyDialog::AnimationMode::Immediately);
  }
}

TEST_F(BuildingSheetTest, DestroyingCostsHalfALevelLowerAndTakesItsSideEffects) {
  VillageScene& s = village();
  BuildingInfoDialog& d = sheet(s);
  GameData& gd = *GameData::Instance;
  // Every quest starts at progress 2. It drops to 1 only where a Build quest targets the type
  // being destroyed; another target or another quest type leaves it at 2.
  const struct {
    const char* what;
    Building::Type type;
    int level;
    Quest::Type questType;
    Building::Type questTarget;
    int progressAfter;
  } cases[] = {
      {"a market lowers a build-markets quest", Building::Type::Market, 3, Quest::Type::Build,
       Building::Type::Market, 1},
      {"a tavern leaves a build-markets quest", Building::Type::Tavern, 2, Quest::Type::Build,
       Building::Type::Market, 2},
      {"an association leaves the routes", Building::Type::Association, 1, Quest::Type::Remove_Wild,
       Building::Type::Market, 2},
  };
  for (const auto& c : cases) {
    const Cell at = freePlot(s);
    VillageObject* bv = place(s, c.type, c.level, at);
    ASSERT_NE(bv, nullptr);
    if (c.type == Building::Type::Association) s.village->bHasAssociation = true;
    s.village->clearQuest();
    auto q = Quest::getInstance(c.questType, s.village->index);
    q->targetKey = Building::getKey(c.questTarget, 0);
    q->targetNum = 10;
    q->progress = 2;
    s.village->quest = q;
    // A carriage with two stops, this village and a different one, to show that losing the
    // association removes the first and keeps the second.
    auto cr = Carriage::getInstance(s.village->coordinate, 1);
    cr->addTradeSpot(TradeSpot::getInstance(s.village->index));
    cr->addTradeSpot(TradeSpot::getInstance(s.village->index == 1 ? 2 : 1));
    gd.addCarriage(cr);
    s.village->happiness = 500;
    const int cost = bv->building->getDestroyCost();
    EXPECT_EQ(cost, Building::getDestroyCost(c.type, c.level));
    // Half the price of the upgrade that led to this level, so a level 3 market is charged by the
    // upgrade cost at level 2. nearbyint rounds an exact half to the even number: a price of 25
    // would give 12.5 and so 12.
    EXPECT_EQ(cost, static_cast<int>(std::nearbyint(
                        0.5f * static_cast<float>(Building::getUpgradeCost(c.type, c.level - 1, 0)))));
    // Short of money: nothing changes.
    gd.setMoney(cost - 1);
    ASSERT_TRUE(d.show(bv));
    d.doDestroy();
    // The confirmation still opens when the money is one short; the refusal comes after OK, with
    // the building and the money left as they were.
    ASSERT_TRUE(okConfirm(s));
    EXPECT_EQ(gd.money(), cost - 1) << c.what;
    EXPECT_EQ(s.village->getBuilding(at)->type, c.type);
    d.hide(MyDialog::AnimationMode::Immediately);
    run(0.5);
    // Closes any alert left from the refusal, so that it does not stand in the way of the second
    // attempt.
    s.hideAlert(MyDialogAnimationMode::Immediately, true);
    run(0.1);

    // Exactly 1000 must remain afterwards, which makes the amount taken easy to read.
    gd.setMoney(cost + 1000);
    ASSERT_TRUE(d.show(s.getBuildingView(at)));
    d.doDestroy();
    // What the confirmation asked for is what is taken, even if the level changed meanwhile.
    d.data->level += 5;
    ASSERT_TRUE(okConfirm(s));
    EXPECT_EQ(gd.money(), 1000) << c.what;
    EXPECT_EQ(s.village->getBuilding(at)->type, Building::Type::Unknown) << "an empty plot stays";
    // The plot keeps an Unknown building in the data, but no view stands on it.
    EXPECT_EQ(s.getBuildingView(at), nullptr);
    EXPECT_FALSE(d.gameObject().activeSelf());
    EXPECT_EQ(q->progress, c.progressAfter) << c.what;
    // Five points for each level the building had when the confirmation was opened. For the level
    // 3 market that is 500 - 15 = 485; the raised level 8 would have taken 40.
    EXPECT_EQ(s.village->happiness, 500 - 5 * c.level) << "the announced loss is taken";
    const bool association = c.type == Building::Type::Association;
    // Only the association takes this village's stops away with it; after a market or tavern is
    // destroyed the carriage still calls here.
    EXPECT_EQ(cr->getTradeSpotListByVillage(s.village->index).empty(), association) << c.what;
    if (association) {
      EXPECT_FALSE(s.village->bHasAssociation);
      EXPECT_EQ(cr->getTradeSpotsCount(), 1);
    }
  }
}

TEST_F(BuildingSheetTest, TheDestroyMessageAnnouncesTheLossAndTheAssociationsRoutes) {
  for (int level : {1, 3}) {
    auto market = Building::getInstance(Building::Type::Market, level, 0);
    const std::string msg = BuildingInfoDialog::getDestroyMessage(*market);
    // The number is searched together with the tag brackets around it, so that a 5 is not found
    // inside a 15. Level 1 announces 5 and level 3 announces 15.
    EXPECT_NE(msg.find(">" + std::to_string(5 * level) + "<"), std::string::npos) << msg;
    EXPECT_EQ(msg.find(MyUtilsLocalization::getString("Popup/S_POPMSG_DESTROY_ASSOCIATION")),
              std::string::npos);
  }
  auto assoc = Building::getInstance(Building::Type::Association, 1, 0);
  const std::string msg = BuildingInfoDialog::getDestroyMessage(*assoc);
  EXPECT_NE(msg.find("(" + MyUtilsLocalization::getString("Popup/S_POPMSG_DESTROY_ASSOCIATION") + ")"),
            std::string::npos);
  EXPECT_NE(msg.find("<size=24>"), std::string::npos);
  // The warning stands before "Cost:", which the cost follows.
  EXPECT_LT(msg.find(MyUtilsLocalization::getString("Popup/S_POPMSG_DESTROY_ASSOCIATION")),
            msg.find(MyUtilsLocalization::getString("S_REQ_COST") + ":"));
  // The message stops at the colon: the price is not part of this text.
  EXPECT_TRUE(msg.ends_with(MyUtilsLocalization::getString("S_REQ_COST") + ":")) << msg;
}

TEST_F(BuildingSheetTest, SwitchingOffAndOnHandsTheWorkersOutAgain) {
  VillageScene& s = village();
  BuildingInfoDialog& d = sheet(s);
  const Cell at = freePlot(s);
  VillageObject* bv = place(s, Building::Type::Factory, 2, at, 101);
  ASSERT_NE(bv, nullptr);
  // Taken with the factory running, so the same number must come back once it is switched on
  // again.
  const int before = s.village->reqWorkers;
  ASSERT_TRUE(d.show(bv));
  // The button's child image shows the state: white while the building works, red while it is shut
  // down.
  GameObject* icon = d.btnSwitchWorking->gameObject().findChild("Image");
  EXPECT_EQ(icon->getComponent<engine::Image>()->color, MyColor::white);
  d.doSwitchWorking();
  EXPECT_TRUE(bv->building->bShutdown);
  EXPECT_EQ(icon->getComponent<engine::Image>()->color, MyColor::red);
  EXPECT_LT(s.village->reqWorkers, before) << "a shut-down factory needs nobody";
  // The building in the village is greyed at once, while the sheet is still open.
  EXPECT_EQ(bv->gameObject().getComponent<engine::SpriteRenderer>()->color, MyColor::gray);
  d.doSwitchWorking();
  EXPECT_FALSE(bv->building->bShutdown);
  EXPECT_EQ(icon->getComponent<engine::Image>()->color, MyColor::white);
  EXPECT_EQ(s.village->reqWorkers, before);
  // Leaves the factory shut down, so the sheet now closes with a switch made since it was opened.
  d.doSwitchWorking();
  d.hide(MyDialog::AnimationMode::Immediately);
  // The rebuild replaces the views, so a view pointer held from before the close must not be used
  // again; the lines below ask the scene for the new one.
  EXPECT_NE(s.getBuildingView(at), bv) << "closing after a switch rebuilds every building";
  ASSERT_TRUE(d.show(s.getBuildingView(at)));
  VillageObject* again = s.getBuildingView(at);
  d.hide(MyDialog::AnimationMode::Immediately);
  // The second visit pressed nothing, so the same view object has to be there after closing.
  EXPECT_EQ(s.getBuildingView(at), again) << "no switch: the grid is left alone";
}

TEST_F(BuildingSheetTest, TheWorkingAreaLightsEmptyPlotsForTwoSeconds) {
  VillageScene& s = village();
  BuildingInfoDialog& d = sheet(s);
  const Cell at = freePlot(s);
  VillageObject* bv = place(s, Building::Type::Market, 1, at);
  ASSERT_NE(bv, nullptr);
  ASSERT_TRUE(bv->building->hasWorkingArea());
  // The empty plots in the building's reach are collected beforehand. Plots with a real building
  // and cells without any entry are not part of this check.
  std::vector<Cell> empty;
  for (Cell c : bv->building->getNearbyAxisList())
    if (auto p = s.village->getBuilding(c); p && p->type == Building::Type::Unknown) empty.push_back(c);
  ASSERT_TRUE(d.show(bv));
  d.doShowWorkingArea();
  EXPECT_FALSE(d.gameObject().activeSelf()) << "the sheet goes at once";
  for (Cell c : empty) EXPECT_TRUE(s.getGridAt(c)->bHighlighted);
  // Slightly more than the two seconds, so the light has had time to go out.
  run(2.2);
  for (Cell c : empty) EXPECT_FALSE(s.getGridAt(c)->bHighlighted);
}

TEST_F(BuildingSheetTest, ThePictureAndTheNextLevelsCostAreTheOnesTheUpgradeAsksFor) {
  VillageScene& s = village();
  BuildingInfoDialog& d = sheet(s);
  // One plot serves every row; each building placed replaces the one before it.
  const Cell at = freePlot(s);
  const struct {
    Building::Type type;
    int level, itemKey;
  } cases[] = {
      {Building::Type::Market, 1, 0}, {Building::Type::Factory, 6, 305}, {Building::Type::Tavern, 12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    VillageObject* bv = place(s, c.type, c.level, at, c.itemKey);
    ASSERT_NE(bv, nullptr);
    ASSERT_TRUE(d.show(bv));
    // One short frame before the picture and the price labels are read.
    harness().step(0.05);
    const Building& bd = *bv->building;
    EXPECT_EQ(d.imgBuilding->sprite, bd.sprite());
    EXPECT_TRUE(d.imgBuilding->gameObject().activeInHierarchy());
    // What the sheet reads, in gold and coins.
    int shown = 0;
    // The price is split over two labels, one gold being worth 10000 coins: 3 gold and 250 coins
    // read as 30250. A hidden label may hold old text, so it is skipped and counts as zero.
    for (const auto& [part, factor] : {std::pair{"Gold", 10000}, {"Coin", 1}}) {
      GameObject* p = d.upgradeCostPanel->findChild(part);
      if (p->activeSelf()) shown += factor * std::stoi(dialog_ui::getText(p->findChild("Text")));
    }
    EXPECT_EQ(shown, Building::getUpgradeCost(c.type, c.level, c.itemKey));
    // The upgrade button, pressed as a player does: its confirmation asks for the same amount.
    const std::optional<engine::Vec2> pt = engine::testing::Harness::locate(d.btnUpgrade->gameObject());
    ASSERT_TRUE(pt.has_value());
    harness().clickAt(*pt);
    run(0.5);
    ASSERT_TRUE(s.isShowingConfirm());
    // The amount asked for must equal the amount the labels showed, so the player is never quoted
    // two prices.
    EXPECT_EQ(s.lastAskedCost, shown);
    // Closed without an answer, so the upgrade is not carried out before the next row.
    s.hideConfirm(MyDialogAnimationMode::Immediately, true);
    d.hide(MyDialog::AnimationMode::Immediately);
    run(0.1);
  }
}

TEST_F(BuildingSheetTest, EveryTextFitsInEveryLanguage) {
  VillageScene& s = village();
  const Cell at = freePlot(s);
  VillageObject* bv = place(s, Building::Type::Factory, 12, at, 305);
  ASSERT_NE(bv, nullptr);
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    UserPref::setLanguageCode(lang, true);
    // The sheet is fetched after the language is set and again for every language, so the texts
    // measured belong to that language.
    BuildingInfoDialog& d = sheet(s);
    // Two different contents: a factory, which has the item picture, and the hall, which has fewer
    // buttons. Without a hall the factory's plot is used again.
    for (VillageObject* view : {bv, s.getBuildingView(s.village->hall ? s.village->hall->axis : at)}) {
      ASSERT_TRUE(d.show(view));
      harness().step(0.05);
      // Walks the whole sheet with an explicit stack. Children are pushed only after their parent
      // has passed the visibility check, so hidden branches are never measured.
      std::vector<GameObject*> stack = {&d.gameObject()};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (GameObject* c : o->children()) stack.push_back(c);
        auto* t = o->getComponent<engine::Text>();
        if (!t || t->text().empty()) continue;
        const engine::TextLayout l = t->currentLayout();
        const engine::Vec2 size = dialog_ui::uiSize(o);
        // The layout must report that it fits, and its measured size may exceed the box by at most
        // half a unit, which allows for rounding. The message names the language, the object and
        // the text that overflowed.
        EXPECT_TRUE(l.fits && l.width <= size.x + 0.5f && l.height <= size.y + 0.5f)
            << lang << " " << o->path() << " \"" << t->text() << "\"";
      }
      d.hide(MyDialog::AnimationMode::Immediately);
    }
  }
}

}  // namespace
