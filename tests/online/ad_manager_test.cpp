// Rewarded videos: the cool-down, the 7 s time-up and one outcome per show, over the local
// stand-in video and over a service whose notices the test sends.
#include "online/ad_manager.h"

#include "online_test_support.h"
#include "world/game_manager.h"

using namespace online_testing;

namespace {

// A service whose loads and notices the test drives.
class FakeAd : public RewardedAd {
 public:
  bool showable = true;
  int shows = 0;
  std::function<void(const Reward&)> reward;
  bool canShowAd() const override { return showable; }
  void show(std::function<void(const Reward&)> onReward) override {
    ++shows;
    reward = std::move(onReward);
  }
  std::string getResponseId() const override { return "fake"; }
  void destroy() override {}
  void pay() {
    if (reward) reward(Reward{"coins", 1});
  }
};

class FakeService : public RewardedVideoService {
 public:
  std::vector<LoadCallback> loads;
  void initialize(InitCallback onDone) override { onDone({{"fake", true}}); }
  void load(const std::string&, const std::string&, LoadCallback onLoaded) override {
    loads.push_back(onLoaded);
  }
  std::shared_ptr<FakeAd> deliver() {
    auto ad = std::make_shared<FakeAd>();
    auto cb = loads.back();
    loads.clear();
    cb(ad, "");
    return ad;
  }
};

class AdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_unique<engine::ScopedFixedClock>(1772366400);
    world = std::make_unique<OnlineWorld>();
    LocalizationService::shared().setTextReader([](const std::string& path) -> std::optional<std::string> {
      if (path == "Localization/en")
        return std::string(R"js({"Popup/S_POPMSG_CANNOT_PLAY_AD_CONTINUOUSLY":"Wait {[0]} s"})js");
      return engine::Resources::tryText(path);
    });
    LocalizationService::shared().setCurrentLanguage("en");
  }
  void TearDown() override {
    world.reset();
    clock_.reset();
  }
  ADManager& ads() { return *ADManager::Instance(); }
  void show() {
    ADManager::showAd([this] { ++finished; }, [this] { ++failed; });
  }
  // Seconds of frames of 0.1 s; the wall clock moves with them.
  void run(double seconds) {
    const int steps = static_cast<int>(seconds * 10 + 0.5);
    for (int i = 0; i < steps; ++i) {
      world->step(0.1);
      engine::Clock::advance(0.1);
    }
  }
  RecordingUi& ui() { return *world->ui; }

  std::unique_ptr<engine::ScopedFixedClock> clock_;
  std::unique_ptr<OnlineWorld> world;
  int finished = 0;
  int failed = 0;
};

TEST_F(AdTest, BeforeInitOnlyWarns) {
  engine::LogCapture logs;
  show();
  run(8);
  EXPECT_TRUE(logs.contains("it's not initialized yet!"));
  EXPECT_TRUE(ui().has("playError:1"));
  EXPECT_FALSE(ui().has("pauseBGM"));
  EXPECT_EQ(finished + failed, 0);
}

// Watched to the end: one reward, the music back, the cool-down running; a second show within
// 300 s is refused with the seconds left, without touching the music.
TEST_F(AdTest, WatchedVideoPaysOnceThenTheCoolDown) {
  ads().init();
  run(0.1);
  ASSERT_TRUE(ads().adData) << "the stand-in loads in a frame";
  show();
  EXPECT_TRUE(ui().has("pauseBGM"));
  EXPECT_TRUE(ui().has("showAlertMask"));
  EXPECT_TRUE(ui().has("showLoadingIndicator"));
  EXPECT_TRUE(ui().has("showVideo:5"));
  run(4.9);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(ui().has("video:1"));
  run(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(ui().has("hideVideo"));
  EXPECT_TRUE(ui().has("resumeBGM"));
  run(3);
  EXPECT_EQ(finished + failed, 1) << "the time-up was stopped";
  EXPECT_TRUE(ui().openAlerts.empty());
  EXPECT_TRUE(ads().adData && ads().adData->canShowAd()) << "the next one loaded";

  struct Case {
    double wait;
    bool refused;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, true, "Wait 297 s"}, {296, true, "Wait 1 s"}, {1, false, ""}}) {
    SCOPED_TRACE(c.wait);
    run(c.wait);
    ui().calls.clear();
    ui().openAlerts.clear();
    failed = 0;
    show();
    if (!c.refused) {
      EXPECT_TRUE(ui().has("pauseBGM"));
      continue;
    }
    EXPECT_FALSE(ui().has("pauseBGM"));
    ASSERT_EQ(ui().openAlerts.size(), 1u);
    EXPECT_EQ(ui().openAlerts[0].first, c.text);
    EXPECT_EQ(failed, 0) << "the failure comes when the alert closes";
    ui().closeAlert();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ui().has("resumeBGM"));
  }
}

// Skipped: no reward, and the time-up reports the failure 7 s after the tap.
TEST_F(AdTest, SkippedVideoFailsAtTheTimeUp) {
  ads().init();
  run(0.1);
  show();
  run(1);
  ASSERT_TRUE(ui().skipVideo);
  ui().skipVideo();
  EXPECT_TRUE(ui().has("hideVideo"));
  run(5.8);
  EXPECT_TRUE(ui().openAlerts.empty());
  run(0.2);
  ASSERT_EQ(ui().openAlerts.size(), 1u);
  EXPECT_EQ(ui().openAlerts[0].first, "S_SYS_PLAY_AD_FAILED");
  ui().closeAlert();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(ui().has("resumeBGM"));
}

// The developers' failure chance: the video fails to open and its message is alerted at once.
TEST_F(AdTest, FailedToOpenAlertsTheServiceMessage) {
  GameManager::Instance()->testingDatas.set("play_ad_failed_chance", 100);
  ads().init();
  run(0.1);
  show();
  run(0.1);
  ASSERT_EQ(ui().openAlerts.size(), 1u);
  EXPECT_EQ(ui().openAlerts[0].first, LocalRewardedVideo::FAILED_TO_OPEN);
  EXPECT_FALSE(ui().has("showVideo:5"));
  ui().closeAlert();
  run(8);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(ui().openAlerts.size(), 0u) << "the time-up was cancelled";
}

// One outcome per show: a reward after the time-up failed the show is ignored; two rewards pay
// once; a later failed load does not run an ended show's failure callback.
TEST_F(AdTest, OneOutcomePerShow) {
  auto service = std::make_shared<FakeService>();
  RewardedVideoService::install(service);
  ads().init();
  auto ad = service->deliver();

  struct Case {
    const char* name;
    double before;  // seconds before the reward notices
    int rewards;
    int finished, failed;
  };
  const std::vector<Case> cases = {
      {"reward after the time-up", 7.0, 1, 0, 1},
      {"two rewards", 1.0, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished = failed = 0;
    ui().openAlerts.clear();
    ads().bRewardable = false;
    OnlineUi::get().lastPlayAdTime = 0;
    ad->showable = true;
    show();
    ASSERT_EQ(ad->shows > 0, true);
    run(c.before);
    for (int i = 0; i < c.rewards; ++i) ad->pay();
    while (!ui().openAlerts.empty()) ui().closeAlert();
    run(8);
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(OnlineUi::get().getPlayAdWaitingTime() > 0, c.finished > 0)
        << "the cool-down follows a reward only";
    EXPECT_FALSE(ads().onFinishCB);
    EXPECT_FALSE(ads().onErrorCB);
  }
  service->loads.clear();
  ads().loadAd();
  service->loads.back()(nullptr, "no fill");
  EXPECT_EQ(finished + failed, 1) << "no ended show hears of it";
}

// With no advertisement held the show loads one and fails 7 s after the tap, not before.
TEST_F(AdTest, NothingLoadedFailsSevenSecondsAfterTheTap) {
  auto service = std::make_shared<FakeService>();
  RewardedVideoService::install(service);
  ads().init();
  service->loads.clear();  // the first load never finishes
  show();
  EXPECT_EQ(service->loads.size(), 1u) << "the show asks for an advertisement";
  run(6.9);
  EXPECT_TRUE(ui().openAlerts.empty());
  run(0.1);
  ASSERT_EQ(ui().openAlerts.size(), 1u);
  EXPECT_EQ(ui().openAlerts[0].first, "S_SYS_PLAY_AD_FAILED");
  service->deliver();
  EXPECT_TRUE(ads().adData) << "a late load stays for the next show";
  ui().closeAlert();
  EXPECT_EQ(failed, 1);
}

}  // namespace
