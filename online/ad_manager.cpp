#include "online/ad_manager.h"

#include <cstdio>

#include "core/localization_utils.h"
#include "core/utils_log.h"
#include "online/online_ui.h"

void ADManager::showAd(MyCallback aOnFinishCB, MyCallback aOnErrorCB) {
  if (ADManager* m = Instance()) m->_showAd(std::move(aOnFinishCB), std::move(aOnErrorCB));
}

void ADManager::init() {
  log("[ADManager] init");
  try {
    RewardedVideoService::get().initialize(
        [](const std::vector<RewardedVideoService::AdapterStatus>& adapters) {
          for (const auto& a : adapters)
            log("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
        });
    loadAd();
  } catch (const std::exception& e) {
    logError(std::string("error! e: ") + e.what());
  }
  bInitialized = true;
  log(std::string("[ADManager] bInitialized: ") + (bInitialized ? "True" : "False"));
}

void ADManager::loadAd(bool) {
  if (adData) {
    adData->destroy();
    adData.reset();
  }
  log("Loading the rewarded ad.");
  engine::Ref<ADManager> self(this);
  RewardedVideoService::get().load(_adUnitId, AD_REQUEST_KEYWORD,
                                   [self](std::shared_ptr<RewardedAd> ad, const std::string& error) {
                                     ADManager* m = self.get();
                                     if (!m) return;
                                     if (!ad) {
                                       logError("Rewarded ad failed to load an ad with error : " + error);
                                       m->processErrorRoutine("", true, true);
                                       return;
                                     }
                                     m->adData = ad;
                                     m->RegisterEventHandlers(*ad);
                                   });
}

void ADManager::RegisterEventHandlers(RewardedAd& ad) {
  log("RegisterEventHandlers");
  engine::Ref<ADManager> self(this);
  ad.onAdPaid = [](long long value, const std::string& currency) {
    log("Rewarded ad paid " + std::to_string(value) + " " + currency + ".");
  };
  ad.onAdImpressionRecorded = [] { log("Rewarded ad recorded an impression."); };
  ad.onAdClicked = [] { log("Rewarded ad was clicked."); };
  ad.onAdFullScreenContentOpened = [] { log("Rewarded ad full screen content opened."); };
  ad.onAdFullScreenContentClosed = [self] {
    log("Rewarded ad full screen content closed.");
    if (ADManager* m = self.get()) m->loadAd();
  };
  ad.onAdFullScreenContentFailed = [self](const std::string& error) {
    logError("Rewarded ad failed to open full screen content with error : " + error);
    if (ADManager* m = self.get()) {
      m->loadAd();
      m->processErrorRoutine(error, true, false);
    }
  };
}

void ADManager::_showAd(MyCallback aOnFinishCB, MyCallback aOnErrorCB) {
  log("---------- show ad: [" + (adData ? adData->getResponseId() : std::string("EMPTY")) +
      "] --------------");
  OnlineUi& ui = OnlineUi::get();
  if (!bInitialized) {
    logWarning("it's not initialized yet!");
    ui.playError(1);
    return;
  }
  onFinishCB = std::move(aOnFinishCB);
  onErrorCB = std::move(aOnErrorCB);
  bRewardable = true;
  mode = Mode::Video;
  const int w = ui.getPlayAdWaitingTime();
  if (w > 0) {
    processErrorRoutine(MyUtilsLocalization::getString("Popup/S_POPMSG_CANNOT_PLAY_AD_CONTINUOUSLY", w),
                        false, false);
    return;
  }
  ui.pauseBGM();
  _process();
}

void ADManager::_process() {
  stopTimeupRoutine();
  timeupRoutine = engine::startRoutine(*this, timeupRoutineBody());
  OnlineUi& ui = OnlineUi::get();
  if (ui.hasCurrentScene()) {
    ui.showAlertMask();
    ui.showLoadingIndicator();
  }
  if (!adData) {
    log("ad data is empty, load ad data first.");
    loadAd();
  }
  ShowRewardedAd();
}

engine::Routine ADManager::timeupRoutineBody() {
  co_await engine::wait(WAIT_VIDEO_AD_DELAY);
  timeupRoutine = {};
  processErrorRoutine("S_SYS_PLAY_AD_FAILED", true, false);
}

void ADManager::ShowRewardedAd() {
  if (!adData || !adData->canShowAd()) return;
  engine::Ref<ADManager> self(this);
  adData->show([self](const RewardedAd::Reward& reward) {
    if (ADManager* m = self.get()) m->onReward(reward);
  });
}

void ADManager::onReward(const RewardedAd::Reward& reward) {
  char amount[32];
  std::snprintf(amount, sizeof amount, "%g", reward.amount);
  log("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + amount + ".");
  if (!bRewardable) return;
  bRewardable = false;
  processFinishedRoutine();
}

void ADManager::processFinishedRoutine() {
  OnlineUi& ui = OnlineUi::get();
  if (ui.hasCurrentScene()) {
    ui.hideAlertMask();
    ui.hideLoadingIndicator();
  }
  stopTimeupRoutine();
  ui.resumeBGM();
  MyCallback finish = std::move(onFinishCB);
  endShow();
  if (finish) {
    finish();
    ui.updateLastPlayAdTime();
  }
}

void ADManager::processErrorRoutine(const std::string& msg, bool bResumeBGM, bool bSilent) {
  OnlineUi& ui = OnlineUi::get();
  if (ui.hasCurrentScene()) {
    ui.hideAlertMask();
    ui.hideLoadingIndicator();
  }
  stopTimeupRoutine();
  MyCallback error = std::move(onErrorCB);
  endShow();
  if (bSilent || msg.empty()) {
    logError("play ad failed!");
    if (error) error();
    if (bResumeBGM) ui.resumeBGM();
    if (bSilent) return;
    ui.playError(1);
    return;
  }
  ui.alert(msg, [error, bResumeBGM] {
    if (error) error();
    if (bResumeBGM) OnlineUi::get().resumeBGM();
  });
  ui.playError(1);
}

void ADManager::endShow() {
  bRewardable = false;
  onFinishCB = nullptr;
  onErrorCB = nullptr;
}

void ADManager::stopTimeupRoutine() {
  if (timeupRoutine) timeupRoutine.stop();
  timeupRoutine = {};
}

void ADManager::alert(const std::string& key, MyCallback callback) {
  OnlineUi& ui = OnlineUi::get();
  if (ui.hasCurrentScene()) ui.alert(key, std::move(callback));
}

void ADManager::growl(const std::string& key) {
  OnlineUi& ui = OnlineUi::get();
  if (ui.hasCurrentScene()) ui.growl(key);
}

void ADManager::resumeGame() {
  OnlineUi& ui = OnlineUi::get();
  if (ui.hasCurrentScene()) ui.resumeScene();
}

void ADManager::processSkipRoutine() {
  log("The ad was skipped before reaching the end.");
  OnlineUi& ui = OnlineUi::get();
  if (ui.hasCurrentScene()) {
    ui.hideAlertMask();
    ui.hideLoadingIndicator();
    ui.growl("S_SYS_SKIP_REWARD_VIDEO");
  }
  MyCallback error = std::move(onErrorCB);
  endShow();
  if (error) error();
}

void ADManager::log(const std::string& str) {
  MyUtilsLog::log(str);
}
void ADManager::logWarning(const std::string& str) {
  MyUtilsLog::logWarning(str);
}
void ADManager::logError(const std::string& str) {
  MyUtilsLog::logError(str);
}
