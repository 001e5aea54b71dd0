// The daily reward, the return notice with its video bonus and the message log; and a day away from
// the map: the notice of what was earned, the reward claimed, and neither coming back after a save
// and a restart.
#include <memory>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/daily_reward_dialog.h"
#include "dialogs/message_list_dialog.h"
#include "dialogs/notify_dialog.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "framework/my_button.h"
#include "layouts/list_layouts.h"
#include "list_test_support.h"
#include "online/server_info.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map_route_support.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/persistent_data.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

using Reward = DailyRewardDialog::Reward;

TEST(DailyRewardTable, AmountsAndChestsByDay) {
  const struct {
    int index;
    Reward type;
    int amount;
    const char* chest;
  } cases[] = {
      {0, Reward::Money, 5000, "chest_1"},  {1, Reward::Money, 10000, "chest_1"},
      {2, Reward::Money, 15000, "chest_1"}, {3, Reward::Crystal, 3, "chest_3"},
      {4, Reward::Money, 25000, "chest_1"}, {5, Reward::Money, 30000, "chest_1"},
      {6, Reward::Crystal, 5, "chest_3"},   {-1, Reward::Money, 0, "chest_1"},
      {7, Reward::Money, 0, "chest_1"},
  };
  for (const auto& c : cases) {
    Reward type = Reward::Unknown;
    EXPECT_EQ(DailyRewardDialog::getReward(c.index, type), c.amount) << c.index;
    EXPECT_EQ(type, c.type) << c.index;
    EXPECT_EQ(DailyRewardDialog::getSpriteName(c.index, false), c.chest) << c.index;
    EXPECT_EQ(DailyRewardDialog::getSpriteName(c.index, true), std::string(c.chest) + "_op") << c.index;
  }
}

class RewardNoticeTest : public listtest::MapDialogTest {
 protected:
  static std::string spriteOf(engine::GameObject* o) {
    auto* img = o ? o->getComponent<engine::Image>() : nullptr;
    return img && img->sprite ? img->sprite->name : std::string();
  }
  // A press on the row's claim button, as the event system reports it.
  static void claim(DailyRewardDialog& d, engine::GameObject* row, int index) {
    engine::EventSystem::setSelectedGameObject(row ? row->findChild("Claim Button") : nullptr);
    d.doGetReward(index);
  }
  static ReturnNotifyDialog& notice(MapScene& s, int earned) {
    TempData::Instance()->notifyDataDic.clear();
    TempData::Instance()->notifyDataDic.set(TempData::NotifyDataType::Earned_Money, earned);
    ReturnNotifyDialog* d = ListLayouts::returnNotify(s);
    EXPECT_NE(d, nullptr);
    return *d;
  }
  static bool videoOffered(ReturnNotifyDialog& d) {
    MyButton* b = d.btnWatchAD.get();
    auto* ui = b ? b->gameObject().getComponent<engine::Button>() : nullptr;
    return b && b->gameObject().activeSelf() && ui && ui->interactable;
  }
};

TEST_F(RewardNoticeTest, UnlockedDaysAreClaimedOnceEachAndLockedDaysShowNothing) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  gd.resetDailyReward(3);
  gd.setDailyRewardClaimed(2, true);
  DailyRewardDialog& d = shown(ListLayouts::dailyReward(s));
  auto r = rows(d);
  ASSERT_EQ(r.size(), 7u);
  const struct {
    bool button, claimed;
  } want[] = {{true, false},  {false, true},  {true, false}, {false, false},
              {false, false}, {false, false}, {false, false}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(shownChild(r[i], "Claim Button"), want[i].button) << i;
    EXPECT_EQ(shownChild(r[i], "Claimed Text"), want[i].claimed) << i;
    EXPECT_EQ(text(r[i], "Day"), MyUtils::getString("S_DAY_N", i + 1)) << i;
  }
  EXPECT_EQ(spriteOf(r[1]->findChild("Image")), "chest_1_op");
  EXPECT_EQ(text(r[3], "Reward Number"), "+3");
  EXPECT_EQ(spriteOf(r[3]->findChild("Reward Icon")), "icon_crystal");

  const int money = gd.money();
  claim(d, r[0], 0);
  EXPECT_EQ(gd.money(), money + 5000);
  EXPECT_TRUE(gd.getDailyRewardClaimed(1));
  EXPECT_FALSE(shownChild(r[0], "Claim Button"));
  EXPECT_TRUE(shownChild(r[0], "Claimed Text"));
  EXPECT_EQ(spriteOf(r[0]->findChild("Image")), "chest_1_op");
  // A second press on the same day, a claimed day and a locked day pay nothing.
  claim(d, r[0], 0);
  claim(d, r[1], 1);
  claim(d, r[4], 4);
  EXPECT_EQ(gd.money(), money + 5000);
  EXPECT_FALSE(gd.getDailyRewardClaimed(5));
  // A claim without a pressed button (a key, say) only warns.
  engine::LogCapture logs;
  engine::EventSystem::setSelectedGameObject(nullptr);
  d.doGetReward(2);
  EXPECT_TRUE(logs.contains("cannot find the selected button."));
  EXPECT_FALSE(gd.getDailyRewardClaimed(3));
  EXPECT_EQ(gd.money(), money + 5000);
}

TEST_F(RewardNoticeTest, TheCrystalDaysPayCrystalsAndOpenTheirChest) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  gd.resetDailyReward(7);
  DailyRewardDialog& d = shown(ListLayouts::dailyReward(s));
  auto r = rows(d);
  ASSERT_EQ(r.size(), 7u);
  const int crystals = gd.crystal();
  const int money = gd.money();
  claim(d, r[3], 3);
  EXPECT_EQ(gd.crystal(), crystals + 3);
  EXPECT_EQ(spriteOf(r[3]->findChild("Image")), "chest_3_op");
  claim(d, r[4], 4);
  EXPECT_EQ(gd.money(), money + 25000);
  claim(d, r[6], 6);
  EXPECT_EQ(gd.crystal(), crystals + 8);
}

TEST_F(RewardNoticeTest, TheNoticeTellsEarningsOrLossesAndOffersTheVideoOnlyForEarnings) {
  MapScene& s = open();
  const std::string yellow800 = MyUtils::buildColorfulText("800", MyColor::yellow);
  const struct {
    int earned;
    bool videosAllowed;
    std::string text;
    bool video;
  } cases[] = {
      {800, true, MyUtils::getString("S_NOTIF_EARNED_MONEY", yellow800), true},
      {800, false, MyUtils::getString("S_NOTIF_EARNED_MONEY", yellow800), false},
      {-1200, true,
       MyUtils::getString("S_NOTIF_LOSED_MONEY", MyUtils::buildColorfulText("1200", MyColor::red)), false},
  };
  for (const auto& c : cases) {
    ServerInfo::Instance()->bPlayRewardedVideoAd = c.videosAllowed;
    ReturnNotifyDialog& d = shown(&notice(s, c.earned));
    auto r = rows(d);
    ASSERT_EQ(r.size(), 1u) << c.earned;
    EXPECT_EQ(text(r[0], "Text"), c.text) << c.earned;
    EXPECT_EQ(videoOffered(d), c.video) << c.earned << " " << c.videosAllowed;
    if (c.earned <= 0) {
      // A loss has nothing to double, whatever is pressed.
      const int money = GameData::Instance->money();
      d.doWatchAD();
      d.processDoubleEarning();
      EXPECT_EQ(GameData::Instance->money(), money);
      EXPECT_TRUE(d.isVisible());
    }
    d.hide(MyDialog::AnimationMode::Immediately);
    settle();
  }
  ServerInfo::Instance()->bPlayRewardedVideoAd = true;
  // The smallest loss there is reads as a positive amount.
  EXPECT_EQ(
      ReturnNotifyDialog::getMessageByDataType(ReturnNotifyDialog::DataType::Earned_Money, INT32_MIN),
      MyUtils::getString("S_NOTIF_LOSED_MONEY", MyUtils::buildColorfulText("2147483648", MyColor::red)));
  // Nothing changed: no row.
  ReturnNotifyDialog& none = shown(&notice(s, 0));
  EXPECT_TRUE(rows(none).empty());
  EXPECT_FALSE(videoOffered(none));
}

TEST_F(RewardNoticeTest, AWatchedVideoPaysTheEarningsOnceCountsItAndSaves) {
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  ServerInfo::Instance()->bPlayRewardedVideoAd = true;
  ReturnNotifyDialog& d = shown(&notice(s, 800));
  ASSERT_TRUE(videoOffered(d));
  const int money = gd.money();
  const int videos = gd.getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT);
  // A failed video pays nothing and lets the player try again.
  d.didFailWatchingAD();
  EXPECT_EQ(gd.money(), money);
  EXPECT_TRUE(videoOffered(d));
  d.didFinishWatchingAD();
  EXPECT_EQ(gd.money(), money + 800);
  EXPECT_EQ(gd.getStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT), videos + 1);
  settle();
  EXPECT_FALSE(d.isVisible());
  // A late second finish finds nothing left to pay.
  d.processDoubleEarning();
  EXPECT_EQ(gd.money(), money + 800);
  // What was paid is in the local save.
  GameData::Instance.reset();
  ASSERT_TRUE(GameManager::loadLocalData(false));
  ASSERT_NE(GameData::Instance, nullptr);
  EXPECT_EQ(GameData::Instance->money(), money + 800);
}

TEST_F(RewardNoticeTest, TheMessageLogKeepsTheNewestHundredAndEmptiesOnClear) {
  MapScene& s = open();
  TempData& td = *TempData::Instance();
  td.clearMessage();
  for (int i = 1; i <= 105; ++i) td.addMessage("line " + std::to_string(i));
  MessageListDialog& d = shown(ListLayouts::messageList(s));
  settle(1.5);
  auto r = rows(d);
  ASSERT_EQ(r.size(), 100u);
  EXPECT_EQ(text(r[0], "Text"), "line 105");
  EXPECT_EQ(text(r[99], "Text"), "line 6");
  // Rows follow each other whatever their height.
  for (size_t i = 1; i < r.size(); ++i)
    ASSERT_NEAR(dialog_ui::uiLocalPosition(r[i]).y,
                dialog_ui::uiLocalPosition(r[i - 1]).y - dialog_ui::uiSize(r[i - 1]).y - d.contentGapY, 0.01f)
        << i;
  d.doClear();
  settle();
  EXPECT_TRUE(rows(d).empty());
  EXPECT_TRUE(td.getMessageList().empty());
  EXPECT_TRUE(d.lblEmpty->activeSelf());
  // The next toast is in the log and in the list the next time it opens.
  s.growl(std::string("Popup/S_POPMSG_NAVIGATE_FAILED"));
  d.hide(MyDialog::AnimationMode::Immediately);
  shown(&d);
  ASSERT_EQ(rows(d).size(), 1u);
  EXPECT_EQ(text(rows(d)[0], "Text"), MyUtils::getString("Popup/S_POPMSG_NAVIGATE_FAILED"));
}

// --- A day away ---

class DayAwayTest : public RewardNoticeTest {
 protected:
  // The start of the next day of the game's calendar, which counts days in UTC.
  static int64_t nextMidnight(int64_t unix) { return (unix / 86400 + 1) * 86400; }
  void restart() {
    h().pauseApp(true);
    h().step(0.05);
    GameData::Instance.reset();
    MapData::Instance.reset();
    PersistentData::Instance.reset();
  }
  static DailyRewardDialog* reward(MapScene& s) {
    return dynamic_cast<DailyRewardDialog*>(s.dailyRewardDlg.get());
  }
  static ReturnNotifyDialog* notifyOf(MapScene& s) {
    return dynamic_cast<ReturnNotifyDialog*>(s.notifyDlg.get());
  }
};

TEST_F(DayAwayTest, TheNoticeShowsTheEarningsAndTheRewardIsClaimedOnceAcrossRestarts) {
  const int64_t midnight = nextMidnight(1800000000);
  engine::Clock::setFixedUnix(midnight - 3600);
  MapScene& s = open();
  GameData& gd = *GameData::Instance;
  gd.setTutorialCompleted();
  // A carriage that buys at one village and sells at its nearest neighbour.
  auto a = gd.villages.back();
  const auto b = maproute::nearestByRoad(s, a, gd.villages).first;
  ASSERT_NE(b, nullptr);
  const int good = maproute::goodInStock(*a, 20);
  ASSERT_NE(good, 0);
  auto cr = Carriage::getInstance(a->coordinate, 1);
  ASSERT_TRUE(gd.addCarriage(cr));
  maproute::runTwoStopRoute(*cr, *a, *b, good, 10);
  s.initCarriages();
  h().advance(2.0, 0.05);
  ASSERT_EQ(reward(s), nullptr) << "the first day has nothing to claim";
  restart();

  // Two hours away, over midnight.
  engine::Clock::advance(7200);
  MapScene& back = open();
  GameData& gd2 = *GameData::Instance;
  const int loaded = gd2.money();
  DailyRewardDialog* dr = reward(back);
  ASSERT_NE(dr, nullptr);
  EXPECT_TRUE(dr->isVisible());
  EXPECT_EQ(gd2.serialLoginDays, 1);
  // The catch-up feed runs half a second after the start and ends with the notice.
  h().advance(3.0, 0.05);
  ReturnNotifyDialog* rn = notifyOf(back);
  ASSERT_NE(rn, nullptr);
  ASSERT_TRUE(rn->isVisible());
  // Bought cheap and sold dear while away: the notice tells the earnings and offers the video.
  const int earned = rn->getEarnedMoney();
  EXPECT_GT(earned, 0);
  auto r = rows(*rn);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(text(r[0], "Text"),
            ReturnNotifyDialog::getMessageByDataType(ReturnNotifyDialog::DataType::Earned_Money, earned));
  EXPECT_TRUE(rn->btnWatchAD->gameObject().activeSelf());
  rn->doClose();
  settle();

  auto dayRows = rows(*dr);
  ASSERT_EQ(dayRows.size(), 7u);
  const int beforeClaim = gd2.money();
  claim(*dr, dayRows[0], 0);
  EXPECT_EQ(gd2.money(), beforeClaim + 5000);
  const int money = gd2.money();
  EXPECT_NE(money, loaded);
  dr->doClose();
  settle();
  restart();

  // Back a minute later: nothing to claim, no notice, and the claim and the money kept.
  engine::Clock::advance(60);
  MapScene& again = open();
  h().advance(3.0, 0.05);
  GameData& gd3 = *GameData::Instance;
  EXPECT_TRUE(gd3.getDailyRewardClaimed(1));
  EXPECT_EQ(gd3.serialLoginDays, 1);
  EXPECT_TRUE(reward(again) == nullptr || !reward(again)->isVisible());
  EXPECT_TRUE(notifyOf(again) == nullptr || !notifyOf(again)->isVisible());
  // A minute of trading may have moved the money a little, never by a second reward.
  EXPECT_LT(std::abs(gd3.money() - money), 5000);
}

}  // namespace
