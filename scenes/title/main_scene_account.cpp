// The title's server flows. Until the account windows and their flows arrive, each hook keeps the
// title usable offline: the flows that need a window say so in a toast.
#include "scenes/title/main_scene.h"

void MainScene::processGetServerInfo(bool bRetry) {
  log("[processGetServerInfo] offline title, retry: " + std::to_string(bRetry));
}

void MainScene::checkReviewerUID(bool bForce) {
  (void)bForce;
}

void MainScene::didInputRedeemCode(const std::string& code) {
  log("[didInputRedeemCode] code: " + code);
  showNotReady();
}

void MainScene::didLogin(bool bFrom3rdParty) {
  (void)bFrom3rdParty;
  updateUserPanel();
}

void MainScene::doClickUserPanel() {
  showNotReady();
}
void MainScene::doReconnect() {
  showNotReady();
}
void MainScene::doChangeNickname() {
  showNotReady();
}
void MainScene::doDeleteAccount() {
  showNotReady();
}
