#include "online/rewarded_video.h"

#include "core/utils_log.h"
#include "engine/random.h"
#include "framework/utils_delay.h"
#include "online/online_ui.h"
#include "world/game_manager.h"

namespace {
std::shared_ptr<RewardedVideoService>& slot() {
  static std::shared_ptr<RewardedVideoService> service = std::make_shared<LocalRewardedVideo>();
  return service;
}

class LocalAd : public RewardedAd, public std::enable_shared_from_this<LocalAd> {
 public:
  explicit LocalAd(std::string id) : id_(std::move(id)) {}
  bool canShowAd() const override { return !shown_ && !destroyed_; }
  std::string getResponseId() const override { return id_; }
  void destroy() override {
    destroyed_ = true;
    if (playing_) OnlineUi::get().hideVideoModal();
    playing_ = false;
  }

  void show(std::function<void(const Reward&)> onReward) override {
    if (!canShowAd()) return;
    shown_ = true;
    auto self = shared_from_this();
    if (engine::Random::range(0, 100) < LocalRewardedVideo::getFailedChance()) {
      MyUtilsDelay::delayProcess(0.0f, [self] {
        if (self->onAdFullScreenContentFailed)
          self->onAdFullScreenContentFailed(LocalRewardedVideo::FAILED_TO_OPEN);
      });
      return;
    }
    onReward_ = std::move(onReward);
    playing_ = true;
    secondsLeft_ = LocalRewardedVideo::VIDEO_SECONDS;
    OnlineUi::get().showVideoModal(secondsLeft_, [self] { self->end(false); });
    if (onAdFullScreenContentOpened) onAdFullScreenContentOpened();
    if (onAdImpressionRecorded) onAdImpressionRecorded();
    tick();
  }

 private:
  void tick() {
    auto self = shared_from_this();
    MyUtilsDelay::delayProcess(1.0f, [self] {
      if (!self->playing_) return;
      --self->secondsLeft_;
      if (self->secondsLeft_ > 0) {
        OnlineUi::get().updateVideoModal(self->secondsLeft_);
        self->tick();
      } else {
        self->end(true);
      }
    });
  }

  void end(bool watched) {
    if (!playing_) return;
    playing_ = false;
    OnlineUi::get().hideVideoModal();
    if (watched) {
      if (onAdPaid) onAdPaid(0, "USD");
      if (auto cb = std::exchange(onReward_, nullptr)) cb(Reward{"reward", 1});
    }
    onReward_ = nullptr;
    if (onAdFullScreenContentClosed) onAdFullScreenContentClosed();
  }

  std::string id_;
  bool shown_ = false;
  bool destroyed_ = false;
  bool playing_ = false;
  int secondsLeft_ = 0;
  std::function<void(const Reward&)> onReward_;
};
}  // namespace

RewardedVideoService& RewardedVideoService::get() {
  return *slot();
}

void RewardedVideoService::install(std::shared_ptr<RewardedVideoService> service) {
  slot() = service ? std::move(service) : std::make_shared<LocalRewardedVideo>();
}

void LocalRewardedVideo::initialize(InitCallback onDone) {
  if (onDone) onDone({AdapterStatus{"LocalRewardedVideo", true}});
}

void LocalRewardedVideo::load(const std::string& adUnitId, const std::string&, LoadCallback onLoaded) {
  static int counter = 0;
  auto ad = std::make_shared<LocalAd>(adUnitId + "-" + std::to_string(++counter));
  // Loading takes a frame, as a real service answers later.
  MyUtilsDelay::delayProcess(0.0f, [ad, onLoaded] {
    if (onLoaded) onLoaded(ad, "");
  });
}

int LocalRewardedVideo::getFailedChance() {
  return GameManager::getTestingDataInt("play_ad_failed_chance");
}
