#include "online/online_ui.h"

#include "core/utils_log.h"
#include "engine/clock.h"
#include "engine/routine.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"
#include "world/temp_data.h"

namespace {
std::shared_ptr<OnlineUi>& slot() {
  static std::shared_ptr<OnlineUi> ui = std::make_shared<OnlineUi>();
  return ui;
}
void note(const std::string& what) {
  MyUtilsLog::log("[OnlineUi] " + what);
}
constexpr int PLAY_AD_COOL_DOWN = 300;
}  // namespace

OnlineUi& OnlineUi::get() {
  return *slot();
}

void OnlineUi::install(std::shared_ptr<OnlineUi> ui) {
  slot() = ui ? std::move(ui) : std::make_shared<OnlineUi>();
}

bool OnlineUi::hasCurrentScene() {
  return MyScene::getCurrScene() != nullptr;
}
void OnlineUi::alert(const std::string& msg, Callback onClose) {
  note("alert: " + msg);
  if (onClose) onClose();
}
bool OnlineUi::isShowingAlert() {
  return false;
}
void OnlineUi::updateAlertDialog(const std::string& msg, Callback onClose) {
  alert(msg, std::move(onClose));
}
void OnlineUi::loginRefused() {
  alert("System/S_SYS_PASSWORD_CHANGED", nullptr);
}

void OnlineUi::growl(const std::string& msg) {
  if (MyScene* scene = MyScene::getCurrScene()) scene->growl(msg);
}
void OnlineUi::showAlertMask() {
  note("show alert mask");
}
void OnlineUi::hideAlertMask() {
  note("hide alert mask");
}
void OnlineUi::showLoadingIndicator() {
  note("show loading indicator");
}
void OnlineUi::hideLoadingIndicator() {
  note("hide loading indicator");
}
void OnlineUi::hideTextMaskBlock() {
  note("hide text mask block");
}
void OnlineUi::stopAndPauseScene() {
  if (MyScene* scene = MyScene::getCurrScene()) {
    engine::stopRoutines(*scene);
    scene->pause(false);
  }
}
void OnlineUi::resumeScene() {
  if (MyScene* scene = MyScene::getCurrScene()) scene->resume();
}
void OnlineUi::changeToLoadingScene() {
  note("change to LoadingScene");
}
void OnlineUi::playError(int index) {
  SoundManager::playError(index);
}
void OnlineUi::playErrorBig() {
  SoundManager::playErrorBig();
}
void OnlineUi::playGet(int index) {
  SoundManager::playGet(index);
}
void OnlineUi::pauseBGM() {
  SoundManager::pauseBGM();
}
void OnlineUi::resumeBGM() {
  SoundManager::resumeBGM();
}
void OnlineUi::showVideoModal(int secondsLeft, Callback) {
  note("show video " + std::to_string(secondsLeft));
}
void OnlineUi::updateVideoModal(int secondsLeft) {
  note("video " + std::to_string(secondsLeft));
}
void OnlineUi::hideVideoModal() {
  note("hide video");
}

bool OnlineUi::isAppInBackground() {
  TempData* td = TempData::Instance();
  return td && td->bAppEnterBackground;
}
bool OnlineUi::isOfflineMode() {
  TempData* td = TempData::Instance();
  return td && td->bOfflineMode;
}
void OnlineUi::setSkipParseRecord() {
  if (TempData* td = TempData::Instance()) td->bSkipParseRecord = true;
}
bool OnlineUi::isShowingReLoginAlert() {
  TempData* td = TempData::Instance();
  return td && td->bShowingReLoginAlert;
}
void OnlineUi::setShowingReLoginAlert() {
  if (TempData* td = TempData::Instance()) td->bShowingReLoginAlert = true;
}
void OnlineUi::setCheckDeviceIdFailed() {
  if (TempData* td = TempData::Instance()) td->bCheckDeviceIdFailed = true;
}

void OnlineUi::resetRunData() {
  // The run starts afresh (the login and the news are done again) but keeps what the map left:
  // chests, loot spots, messages and a copied route.
  TempData::reset();
  if (TempData* td = TempData::Instance()) td->resetRunFlags();
}

int OnlineUi::getPlayAdWaitingTime() {
  if (lastPlayAdTime == 0) return 0;
  const long long elapsed = engine::Clock::unixSeconds() - lastPlayAdTime;
  const long long w = PLAY_AD_COOL_DOWN - elapsed;
  return w > 0 ? static_cast<int>(w) : 0;
}

void OnlineUi::updateLastPlayAdTime() {
  lastPlayAdTime = engine::Clock::unixSeconds();
}
