// The tavern headless: hire prices and refusals that cost nothing, dismissals, the three ways to
// draw a new offer, the time left, the carriage tabs and the developer hooks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/const.h"
#include "core/localization_manager.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "dialog_test_support.h"
#include "dialogs/monster_card.h"
#include "dialogs/tavern_dialog.h"
#include "framework/my_button.h"
#include "layouts/tavern_layouts.h"
#include "online/ad_manager.h"
#include "online/rewarded_video.h"
#include "online/server_info.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

// A video service whose single advertisement pays when the test says so.
class PayingAd : public RewardedAd {
 public:
  // Stays empty until show() is called, so testing it tells whether the advertisement was shown.
  // Calling it stands for the viewer having watched to the end.
  std::function<void(const Reward&)> reward;
  bool canShowAd() const override { return true; }
  void show(std::function<void(const Reward&)> onReward) override { reward = std::move(onReward); }
  std::string getResponseId() const override { return "test"; }
  void destroy() override {}
};

class PayingService : public RewardedVideoService {
 public:
  // The same advertisement is handed out at each load, which lets a test reach its reward callback
  // through the service.
  std::shared_ptr<PayingAd> ad = std::make_shared<PayingAd>();
  // Answers before returning, so the service is ready without waiting.
  void initialize(InitCallback onDone) override { onDone({}); }
  void load(const std::string&, const std::string&, LoadCallback onLoaded) override { onLoaded(ad, ""); }
};

// The tests use the game's first village. The usual order is to place a carriage, set the offer
// and the crystals, and then open(), because the tavern is shown from that state.
class TavernTest : public dialogtest::DialogTest {
 protected:
  TavernDialog& tavern() {
    TavernDialog* d = TavernLayouts::dialogOf(scene());
    EXPECT_NE(d, nullptr);
    // Silences the dialog for the headless runs.
    d->bPlaySoundEffect = false;
    return *d;
  }
  std::shared_ptr<Village> village() { return game().villages.front(); }
  // A carriage standing at the village.
  std::shared_ptr<Carriage> carriage(int level = 3) {
    // The carriage is created at the village's coordinate and entered in both the game's list and
    // the village's. Each call adds another carriage beside the earlier ones.
    auto v = village();
    auto c = Carriage::getInstance(v->coordinate, level);
    c->init();
    game().addCarriage(c);
    v->addContactingCarriage(c);
    return c;
  }
  // The default monster costs 3 crystals to hire, a figure the refusal test relies on.
  static std::shared_ptr<Creature> monster(Creature::Rarity r = Creature::Rarity::Normal, int type = 1) {
    return Creature::getInstance(Creature::Kind::Forest, type, r, false);
  }
  static void fill(Carriage& c) {
    while (!c.isMonsterFull())
      if (!c.addMonster(monster())) break;
  }
  // The village offers exactly these.
  void offer(std::initializer_list<std::shared_ptr<Creature>> list) {
    // Replaces the offer instead of adding to it, so positions in the list are the block indices
    // for doClickBlock().
    village()->clearMonsters();
    for (const auto& m : list) village()->addMonster(m);
  }
  void open(const std::shared_ptr<Carriage>& c = nullptr) {
    ASSERT_TRUE(tavern().show(village(), c));
    // Gives the tavern time to build its blocks.
    run(0.5);
  }
  // Hires the offered monster at `index` and answers the confirmation.
  void hire(int index, bool bOkay = true) {
    // The block has to be clicked first, since doHire() takes no index. When the hire is refused
    // before the question there is nothing to answer, and the alert is left for the test to read.
    tavern().doClickBlock(index);
    tavern().doHire();
    run(0.3);
    if (!scene().isShowingConfirm()) return;
    bOkay ? okay() : cancel();
  }
  // The text reads "guards / places", for example "2 / 5".
  std::string guardCount() {
    engine::GameObject* info = tavern().carriageDataPanel->findChild("Info Panel");
    return dialog_ui::getText(info->findChild("Number Panel")->findChild("Text"));
  }
};

TEST_F(TavernTest, HireCostsByRarityAndTypeArePaidOnceTheGuardIsAboard) {
  // For a Normal monster the price goes up with the type: 3 for type 1 and 4 * 3 = 12 for type 4.
  // Rarity raises it further, from 6 for Magic to 84 for Legendary at type 1.
  const struct {
    Creature::Rarity rarity;
    int type;
    int cost;
  } cases[] = {{Creature::Rarity::Normal, 1, 3}, {Creature::Rarity::Normal, 4, 12},
               {Creature::Rarity::Magic, 1, 6},  {Creature::Rarity::Rare, 2, 15},
               {Creature::Rarity::Epic, 3, 36},  {Creature::Rarity::Legendary, 1, 84}};
  auto car = carriage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost);
    // The guard hired in the previous round has to go, or the count of 1 below would not hold.
    car->monsterList.clear();
    car->init();
    auto m = monster(c.rarity, c.type);
    ASSERT_EQ(m->getHireCost(), c.cost);
    // The wanted monster is second, so a hire that took the first block would be caught by the
    // comparison with m.
    offer({monster(), m});
    // Enough for the dearest case, 84.
    game().setCrystal(100);
    open(car);
    tavern().doClickBlock(1);
    EXPECT_TRUE(tavern().btnHire->gameObject().activeSelf());
    EXPECT_EQ(
        dialog_ui::getText(tavern().btnHire->gameObject().findChild("Req Crystal Panel")->findChild("Text")),
        std::to_string(c.cost));
    // Clicks block 1 a second time, so a repeated click must leave it selected.
    hire(1);
    EXPECT_EQ(game().crystal(), 100 - c.cost);
    ASSERT_EQ(car->getMonstersNumber(), 1);
    EXPECT_EQ(car->getMonster(0), m);
    EXPECT_EQ(village()->monsterList.size(), 1u) << "the hired monster leaves the offer";
    EXPECT_EQ(tavern().carriageMonsterContainer->childCount(), 1u);
    // The block that was clicked is gone with the hire, and the selection must not outlive it.
    EXPECT_EQ(tavern().currClickedBlock.get(), nullptr);
    tavern().doClose();
    run(0.5);
  }
}

TEST_F(TavernTest, ARefusedHireCostsNothing) {
  // The first two are refused before the question. The last two change the world between question
  // and answer, so the conditions have to be tested again when the answer comes.
  enum class Why { NoCarriage, FullBeforeAsking, NoCrystals, GoneMeanwhile, FilledMeanwhile };
  const struct {
    Why why;
    bool bAsked;  // the crystal confirmation showed
    // Null for the monster that has gone: no particular message is expected then.
    const char* alert;
  } cases[] = {{Why::NoCarriage, false, "Popup/S_POPMSG_NO_CARRIAGE_TO_HIRE_MONSTER"},
               {Why::FullBeforeAsking, false, "Popup/S_POPMSG_CARRIAGE_MONSTER_FULL"},
               {Why::NoCrystals, true, "Popup/S_POPMSG_CRYSTAL_IS_NOT_ENOUGH"},
               {Why::GoneMeanwhile, true, nullptr},
               {Why::FilledMeanwhile, true, "Popup/S_POPMSG_CARRIAGE_MONSTER_FULL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.why));
    // Carriages from earlier rounds would otherwise still stand here, and the case without a
    // carriage would find one.
    for (const auto& old : village()->getAllContactingCarriages()) village()->removeContactingCarriage(old);
    std::shared_ptr<Carriage> car = c.why == Why::NoCarriage ? nullptr : carriage();
    if (c.why == Why::FullBeforeAsking) fill(*car);
    auto m = monster();
    offer({m});
    // 2 is one short of the default monster's price of 3; the other cases have plenty.
    game().setCrystal(c.why == Why::NoCrystals ? 2 : 50);
    const int crystals = game().crystal();
    open(car);
    tavern().doClickBlock(0);
    tavern().doHire();
    run(0.3);
    EXPECT_EQ(scene().isShowingConfirm(), c.bAsked);
    if (c.bAsked) {
      // The question is on screen at this point, and okay() answers it afterwards.
      if (c.why == Why::GoneMeanwhile) village()->removeMonster(m);
      if (c.why == Why::FilledMeanwhile) fill(*car);
      okay();
    }
    if (c.alert) {
      EXPECT_NE(alertText().find(MyUtils::getString(c.alert)), std::string::npos) << alertText();
      closeAlert();
    }
    EXPECT_EQ(game().crystal(), crystals);
    if (car) {
      // Looks for this very monster, since a full carriage holds others of the same kind.
      EXPECT_EQ(std::count(car->monsterList.begin(), car->monsterList.end(), m), 0);
    }
    // In the excepted case the test itself took the monster away.
    if (c.why != Why::GoneMeanwhile) {
      EXPECT_EQ(village()->monsterList.size(), 1u) << "still on offer";
    }
    tavern().doClose();
    run(0.5);
  }
}

TEST_F(TavernTest, KicksAndHiresKeepTheGuardCountRightAndHiringFillsTheLastPlace) {
  auto car = carriage();
  while (car->getMonstersNumber() < car->maxMonsters - 1) ASSERT_TRUE(car->addMonster(monster()));
  // The carriage now has one free place. The count then runs max - 1, max - 2 after the dismissal,
  // max - 1 after one hire and max after the second.
  const int max = car->maxMonsters;
  // Held so it can be compared with the selection.
  const auto kicked = car->getMonster(0);
  offer({monster(), monster(), monster()});
  game().setCrystal(100);
  open(car);
  EXPECT_EQ(guardCount(), std::to_string(max - 1) + " / " + std::to_string(max));
  // Guards and offers share doClickBlock(). Offers count from 0 and guards from GUARD_PARAM_BASE,
  // so the base itself means the first guard.
  tavern().doClickBlock(TavernDialog::GUARD_PARAM_BASE);
  EXPECT_EQ(tavern().selectedMonster, kicked);
  EXPECT_TRUE(tavern().btnKick->gameObject().activeSelf());
  EXPECT_FALSE(tavern().btnHire->gameObject().activeSelf());
  tavern().doKick();
  run(0.3);
  okay();
  EXPECT_EQ(guardCount(), std::to_string(max - 2) + " / " + std::to_string(max));
  EXPECT_EQ(village()->monsterList.size(), 3u) << "a dismissed guard does not come back to the offer";
  // The offer shrinks from three to one over the two hires. That leaves a monster at block 0 for
  // the refused attempt below.
  hire(0);
  EXPECT_EQ(guardCount(), std::to_string(max - 1) + " / " + std::to_string(max));
  hire(0);
  EXPECT_EQ(guardCount(), std::to_string(max) + " / " + std::to_string(max));
  EXPECT_TRUE(car->isMonsterFull());
  // Full now: refused before any question, and the crystals stay.
  const int crystals = game().crystal();
  tavern().doClickBlock(0);
  tavern().doHire();
  run(0.3);
  EXPECT_FALSE(scene().isShowingConfirm());
  EXPECT_NE(alertText().find(MyUtils::getString("Popup/S_POPMSG_CARRIAGE_MONSTER_FULL")), std::string::npos);
  closeAlert();
  EXPECT_EQ(game().crystal(), crystals);
}

TEST_F(TavernTest, ARefreshTakesACouponFirstThenEightCrystalsOrAVideo) {
  auto service = std::make_shared<PayingService>();
  // Installed before init(), so that the manager starts with this service.
  RewardedVideoService::install(service);
  ADManager::Instance()->init();
  ServerInfo::Instance()->bPlayRewardedVideoAd = true;
  carriage();
  // Returns a copy of the list, which therefore still holds the old offer after a refresh has
  // replaced the village's own.
  const auto draw = [&] {
    offer({monster(), monster()});
    return village()->monsterList;
  };
  const struct {
    // The rows must go from more coupons to fewer. The loop only adds coupons up to this number
    // and removes none: the first row leaves 1 and the second leaves 0, which is what the rows
    // after them start with.
    int coupons;
    int crystals;
    bool bVideo;  // the middle button is pressed
    // A coupon leaves the crystals alone: 2 coupons and 20 crystals become 1 and 20. Without one,
    // 20 - 8 = 12, while 5 is too few and stays 5 with the offer unchanged. The video costs
    // neither.
    int couponsAfter;
    int crystalsAfter;
    bool bNewOffer;
  } cases[] = {{2, 20, false, 1, 20, true},
               {1, 20, false, 0, 20, true},
               {0, 20, false, 0, 12, true},
               {0, 5, false, 0, 5, false},
               {0, 0, true, 0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coupons * 100 + c.crystals);
    while (game().getCouponNumber(Coupon::Type::Tavern) < c.coupons) game().addCoupon(Coupon::Type::Tavern);
    game().setCrystal(c.crystals);
    const auto before = draw();
    open();
    EXPECT_EQ(tavern().couponPanel->activeSelf(), c.coupons > 0);
    // The statistic runs on across rounds, so the check is on its growth by one.
    const int videos = game().getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT);
    tavern().doRefresh();
    run(0.3);
    ASSERT_TRUE(scene().isShowingConfirm());
    MyConfirmDialog* cfm = scene().getConfirmDlg();
    const bool bMiddle = cfm->btnMiddle && cfm->btnMiddle->activeSelf();
    EXPECT_EQ(bMiddle, c.coupons == 0) << "a coupon holder is offered neither crystals nor a video";
    if (c.bVideo) {
      ASSERT_TRUE(bMiddle);
      cfm->doMiddleFunc();
      run(0.5);
      // Set once the advertisement has been shown; calling an empty function would throw.
      ASSERT_TRUE(service->ad->reward);
      // Pays the reward, upon which the refresh goes through.
      service->ad->reward({"coins", 1});
      run(1.0);
      EXPECT_EQ(game().getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT), videos + 1);
    } else {
      okay();
      if (!c.bNewOffer) {
        // Running out of crystals is reported after the question is accepted.
        EXPECT_NE(alertText(), "");
        closeAlert();
      }
    }
    EXPECT_EQ(game().getCouponNumber(Coupon::Type::Tavern), c.couponsAfter);
    EXPECT_EQ(game().crystal(), c.crystalsAfter);
    // The lists hold pointers, so a new draw counts as new even if its monsters look the same as
    // before.
    EXPECT_EQ(village()->monsterList != before, c.bNewOffer);
    EXPECT_EQ(tavern().couponPanel->activeSelf(), c.couponsAfter > 0);
    if (c.couponsAfter > 0) {
      EXPECT_EQ(dialog_ui::getText(tavern().couponPanel->findChild("Number")),
                "x" + std::to_string(c.couponsAfter));
    }
    tavern().doClose();
    run(0.5);
  }
  // The installed service is shared by the whole program, so the paying one is replaced before
  // later tests run.
  RewardedVideoService::install(std::make_shared<LocalRewardedVideo>());
}

TEST_F(TavernTest, TheTimeLeftCountsDownAcrossVisitsAndNeverBelowZero) {
  carriage();
  // Leaves exactly 65 seconds of the period.
  village()->devElaspedTime = Village::DEVELOP_PERIOD - 65;
  open();
  EXPECT_EQ(tavern().lblRemainTime->text(), MyUtils::getTimeStringShort(65, false));
  run(3.0);
  const std::string after3 = tavern().lblRemainTime->text();
  // The expected text follows the dialog's own tick count, because the exact number of ticks in
  // the run may vary. The next line makes sure that at least three took place.
  EXPECT_EQ(after3, MyUtils::getTimeStringShort(65 - tavern().localElapsedTime, false));
  EXPECT_GE(tavern().localElapsedTime, 3);
  tavern().doClose();
  run(5.0);  // hidden: no ticks
  const int ticked = tavern().localElapsedTime;
  // Calls show() directly: open() would run the clock and add ticks before the comparison.
  ASSERT_TRUE(tavern().show(village(), nullptr));
  EXPECT_EQ(tavern().localElapsedTime, ticked) << "reopening keeps the count";
  EXPECT_EQ(tavern().lblRemainTime->text(), MyUtils::getTimeStringShort(65 - ticked, false));
  // Together with the earlier ticks this goes past 65, so the remainder would be negative without
  // a lower limit.
  run(80.0, 0.5);
  EXPECT_EQ(tavern().lblRemainTime->text(), MyUtils::getTimeStringShort(0, false));
}

TEST_F(TavernTest, TabsFollowTheCarriagesAtTheVillage) {
  // None there: the empty text, no summary, and a hire has nobody to go to.
  offer({monster()});
  open();
  engine::GameObject* tabs = tavern().carriagesPanel.get();
  EXPECT_TRUE(tabs->findChild("Empty Text")->activeSelf());
  EXPECT_FALSE(tavern().carriageDataPanel->findChild("Info Panel")->activeSelf());
  EXPECT_EQ(tavern().carriageMonsterContainer->childCount(), 0u);
  tavern().doClose();
  run(0.5);

  // a is added first and so gets tab 0, and b tab 1. One guard on b and none on a let the number
  // of guard cards tell which carriage is shown.
  auto a = carriage(), b = carriage();
  ASSERT_TRUE(b->addMonster(monster()));
  open(b);
  engine::GameObject* display =
      tabs->findChild("Scrollable Panel")->findChild("Viewport")->findChild("Display Panel");
  ASSERT_EQ(display->childCount(), 2u);
  EXPECT_FALSE(tabs->findChild("Empty Text")->activeSelf());
  // Opening with a given carriage picks its tab, not the first one.
  EXPECT_EQ(tavern().selectedCarriageBtn.get(), display->child(1)->getComponent<TabButton>());
  EXPECT_EQ(tavern().carriageMonsterContainer->childCount(), 1u);
  // The chosen tab stands raised, through the layout pass too.
  const auto raised = [&](size_t i) {
    auto* tab = display->child(i)->getComponent<TabButton>();
    // A raised tab stands shiftDistance above its normal place; half a unit is allowed for
    // rounding.
    return std::abs(dialog_ui::uiLocalPosition(display->child(i)).y -
                    (tab->normalPos.y + tab->shiftDistance)) < 0.5f;
  };
  // The layout pass places the tabs itself, so the raise is checked only after it had a chance to
  // run.
  run(0.2);
  EXPECT_TRUE(raised(1));
  EXPECT_FALSE(raised(0));
  tavern().doSelectCarriage(0);
  run(0.2);
  EXPECT_TRUE(raised(0));
  EXPECT_FALSE(raised(1));
  EXPECT_EQ(tavern().selectedCarriage, a);
  EXPECT_EQ(tavern().carriageMonsterContainer->childCount(), 0u);
  tavern().doSelectCarriage(5);  // no such tab: nothing changes
  EXPECT_EQ(tavern().selectedCarriage, a);
  tavern().doClose();
  run(0.5);

  // A carriage elsewhere: its guards, no tab.
  auto away = Carriage::getInstance({1, 1}, 3);
  away->init();
  ASSERT_TRUE(away->addMonster(monster()));
  open(away);
  EXPECT_EQ(tavern().selectedCarriageBtn.get(), nullptr);
  EXPECT_EQ(tavern().selectedCarriage, away);
  EXPECT_EQ(tavern().carriageMonsterContainer->childCount(), 1u);
}

TEST_F(TavernTest, TheHireStepOfTheTutorialHoldsTheTavernOpenUntilAHire) {
  auto car = carriage();
  offer({monster(), monster()});
  game().setCrystal(50);
  open(car);
  scene().bTutorialEnabled = true;
  // State 115 is the step that waits for a hire. In it both closing and refreshing are turned down
  // with an alert, and the refresh does not get as far as its question.
  scene().tutorialState = 115;
  tavern().doClose();
  run(0.3);
  EXPECT_TRUE(tavern().isVisible());
  EXPECT_NE(alertText(), "");
  closeAlert();
  tavern().doRefresh();
  run(0.3);
  EXPECT_FALSE(scene().isShowingConfirm());
  EXPECT_NE(alertText(), "");
  closeAlert();
  hire(0);
  EXPECT_EQ(car->getMonstersNumber(), 1);
  // The hire itself moves the tutorial on by one.
  EXPECT_EQ(scene().getTutorialState(), 116);
  // In this state the tavern may be closed, and closing it is what leads on to 119.
  scene().tutorialState = 118;
  tavern().doClose();
  run(0.5);
  EXPECT_FALSE(tavern().isVisible());
  EXPECT_EQ(scene().getTutorialState(), 119);
}

TEST_F(TavernTest, TheVillageHookWrapsByTheVillagesThereAre) {
  carriage();
  open();
  TavernDialog& d = tavern();
  const int count = static_cast<int>(game().villages.size());
  d.testingIndex = 0;
  // false steps back and true forward. From 0 a step back lands on the last village, and the step
  // forward from there returns to the first.
  d.testing_changeVillage(false);
  EXPECT_EQ(d.village, game().villages.back());
  d.testing_changeVillage(true);
  EXPECT_EQ(d.village, game().villages.front());
  d.testingIndex = count - 1;
  d.testing_changeVillage(true);
  EXPECT_EQ(d.testingIndex, 0);
  // With no villages there is no count to wrap by, so the call has to leave the index alone.
  game().villages.clear();
  d.testing_changeVillage(true);  // nothing to show: nothing changes
  EXPECT_EQ(d.testingIndex, 0);
}

// The names of one row of cards: all drawn at one size, the largest at which every one of them fits.
// Returns whether some name alone would have been drawn larger.
bool expectOneNameSizePerRow(engine::GameObject* container, engine::GameObject* templ) {
  // The cards may carry a lowered maximum, so the upper limit is read from the template.
  const int largest = dialog_ui::textOf(monster_card::nameOf(templ))->resizeTextMaxSize;
  // Cards at the same height form a row.
  std::map<float, std::vector<engine::Text*>> rows;
  for (engine::GameObject* card : container->children())
    rows[dialog_ui::uiLocalPosition(card).y].push_back(dialog_ui::textOf(monster_card::nameOf(card)));
  bool bShrunk = false;
  for (const auto& [y, texts] : rows) {
    SCOPED_TRACE(y);
    const int size = texts.front()->currentLayout().fontSize;
    // Holds from the start when the row is drawn at full size, as nothing can then be too small.
    bool bNeeded = size == largest;
    for (engine::Text* t : texts) {
      EXPECT_EQ(t->currentLayout().fontSize, size) << t->text();
      EXPECT_TRUE(t->currentLayout().fits) << t->text();
      // Alone, with the template's largest size to choose from.
      const int kept = t->resizeTextMaxSize;
      // The card's maximum is raised just for this measurement and put back before the next card
      // is looked at. With a largest size of 20 and names that fit alone at 20, 16 and 20, the row
      // must be drawn at 16: the second name shows that 16 was needed, the other two that they
      // were shrunk.
      t->resizeTextMaxSize = largest;
      const int alone = t->currentLayout().fontSize;
      t->resizeTextMaxSize = kept;
      bNeeded = bNeeded || alone == size;
      bShrunk = bShrunk || alone > size;
    }
    EXPECT_TRUE(bNeeded) << "the row is no smaller than its longest name needs";
  }
  return bShrunk;
}

TEST_F(TavernTest, TheNamesOfARowOfCardsShareOneSize) {
  auto car = carriage(12);
  // Different kinds of monster give names of different lengths.
  for (int key : {101, 206, 312, 404, 509}) {
    if (!car->isMonsterFull()) {
      ASSERT_TRUE(car->addMonster(Creature::getInstance(key, Creature::Rarity::Normal)));
    }
  }
  // One card alone could not show that a size is shared.
  ASSERT_GE(car->getMonstersNumber(), 2);
  village()->clearMonsters();
  for (int key : {102, 203, 305, 407, 508, 611, 703, 810})
    village()->addMonster(Creature::getInstance(key, Creature::Rarity::Magic));
  ASSERT_GT(village()->monsterList.size(), 4u) << "two rows";
  bool bShrunk = false;
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    SCOPED_TRACE(lang);
    // Set before the tavern is opened, so that its cards are made in this language.
    UserPref::setLanguageCode(lang, true);
    open(car);
    run(0.5);  // one block a frame
    TavernDialog& d = tavern();
    ASSERT_EQ(d.displayPanel->childCount(), village()->monsterList.size());
    // The call stands to the left of ||, so it still runs once bShrunk is true and no row is
    // skipped.
    bShrunk = expectOneNameSizePerRow(d.displayPanel.get(), d.templateBlock.get()) || bShrunk;
    bShrunk = expectOneNameSizePerRow(d.carriageMonsterContainer.get(), d.templateBlock.get()) || bShrunk;
    d.doClose();
    run(0.5);
  }
  // If no name had been held back in any language, equal sizes would prove nothing about sharing.
  EXPECT_TRUE(bShrunk) << "some name fits larger alone than its row allows";
}

TEST_F(TavernTest, EveryTextFitsInEveryLanguage) {
  auto car = carriage(12);
  while (!car->isMonsterFull()) ASSERT_TRUE(car->addMonster(monster(Creature::Rarity::Epic, 3)));
  // A seasoned monster: three-digit level, four-digit health.
  auto veteran = monster(Creature::Rarity::Legendary, 5);
  veteran->assignLevel(150);
  veteran->reset();
  // Guards the purpose of the case: the health must really have four digits.
  ASSERT_GE(veteran->hp, 1000) << veteran->hp;
  // The carriage was filled above, so a guard has to leave before the veteran can join.
  car->removeMonster(car->getMonsterList().front());
  ASSERT_TRUE(car->addMonster(veteran));
  // The veteran is both on offer and aboard, so its long numbers are tried in both groups of
  // cards.
  offer({veteran, monster(Creature::Rarity::Rare, 2), monster(), monster()});
  // With a coupon in hand the coupon panel shows, and its text is measured too.
  game().addCoupon(Coupon::Type::Tavern);
  for (const std::string& lang : LocalizationManager::getLanguageCodeList()) {
    SCOPED_TRACE(lang);
    UserPref::setLanguageCode(lang, true);
    open(car);
    TavernDialog& d = tavern();
    // Each text that does not fit is reported as a failure of its own, and the check goes on with
    // the other states and languages.
    for (const auto& b : overflowing(&d.gameObject())) ADD_FAILURE() << b;
    d.showMoreInfo(nullptr);
    for (const auto& b : overflowing(&d.gameObject())) ADD_FAILURE() << "info: " << b;
    // Copies of the block template keep their translated captions.
    run(0.1);
    for (engine::GameObject* area : {d.displayPanel.get(), d.carriageMonsterContainer.get()}) {
      // An empty area would have no first card to read.
      ASSERT_GT(area->childCount(), 0u);
      engine::GameObject* info = area->child(0)->findChild("Info Panel");
      EXPECT_EQ(dialog_ui::getText(info->findChild("HP Value Caption")), MyUtils::getString("S_HP"));
    }
    d.hideMoreInfo(nullptr);
    // Selecting an offer brings up the hire button with its price, whose texts are then measured
    // as well.
    d.doClickBlock(0);
    for (const auto& b : overflowing(&d.gameObject())) ADD_FAILURE() << "hire: " << b;
    d.doClose();
    run(0.5);
  }
}

}  // namespace
