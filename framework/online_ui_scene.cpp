/*
 * Looks up the current scene on every request, so a change of scene needs no new installation. The
 * video modal is the one part with state of its own: showVideoModal() stores the skip callback,
 * updateVideoModal() refreshes the alert, and the modal ends either through skipAction(), when the
 * alert is closed, or through hideVideoModal(), which drops the callback unused.
 */
#include "framework/online_ui_scene.h"

#include <memory>
#include <utility>

#include "framework/game_manager_scenes.h"
#include "framework/my_dialog.h"
#include "framework/my_scene.h"

void SceneOnlineUi::installForScenes() {
  OnlineUi::install(std::make_shared<SceneOnlineUi>());
}

void SceneOnlineUi::alert(const std::string& msg, Callback onClose) {
  MyScene* scene = MyScene::getCurrScene();
  if (!scene) return OnlineUi::alert(msg, std::move(onClose));
  scene->alert(msg, std::move(onClose));
}

bool SceneOnlineUi::isShowingAlert() {
  MyScene* scene = MyScene::getCurrScene();
  return scene ? scene->isShowingAlert() : OnlineUi::isShowingAlert();
}

void SceneOnlineUi::updateAlertDialog(const std::string& msg, Callback onClose) {
  MyScene* scene = MyScene::getCurrScene();
  if (!scene) return OnlineUi::updateAlertDialog(msg, std::move(onClose));
  scene->updateAlertDialog(msg, std::move(onClose));
}

void SceneOnlineUi::loginRefused() {
  MyScene* scene = MyScene::getCurrScene();
  if (!scene) return OnlineUi::loginRefused();
  // A scene that cannot offer the login window just tells the user; otherwise the confirm's okay
  // opens it.
  if (!scene->canOfferLoginWindow()) return scene->alert("System/S_SYS_PASSWORD_CHANGED", nullptr);
  // The answer may come after the scene has gone, so the callback checks a Ref.
  engine::Ref<MyScene> ref(scene);
  scene->confirm("System/S_SYS_PASSWORD_CHANGED_LOGIN", [ref] {
    if (MyScene* s = ref.get()) s->openLoginWindow();
  });
}

void SceneOnlineUi::showAlertMask() {
  if (MyScene* scene = MyScene::getCurrScene()) return scene->showAlertMask();
  OnlineUi::showAlertMask();
}

void SceneOnlineUi::hideAlertMask() {
  if (MyScene* scene = MyScene::getCurrScene()) return scene->hideAlertMask();
  OnlineUi::hideAlertMask();
}

void SceneOnlineUi::showLoadingIndicator() {
  if (MyScene* scene = MyScene::getCurrScene()) return scene->showLoadingIndicator();
  OnlineUi::showLoadingIndicator();
}

void SceneOnlineUi::hideLoadingIndicator() {
  if (MyScene* scene = MyScene::getCurrScene()) return scene->hideLoadingIndicator();
  OnlineUi::hideLoadingIndicator();
}

void SceneOnlineUi::hideTextMaskBlock() {
  if (MyScene* scene = MyScene::getCurrScene()) return scene->hideAnimatingTextMaskBlock();
  OnlineUi::hideTextMaskBlock();
}

void SceneOnlineUi::changeToLoadingScene() {
  GameManagerScenes::changeScene("LoadingScene", GameManagerScenes::TRANSITION_BLINDS);
}

SceneOnlineUi::Callback SceneOnlineUi::skipAction() const {
  // Copies the shared pointer and not `this`, so the action works without the receiver.
  return [video = video_] {
    video->bShowing = false;
    // The callback is emptied before it is called: it runs once at most, and may itself start
    // another video.
    if (auto cb = std::exchange(video->onSkip, nullptr)) cb();
  };
}

void SceneOnlineUi::showVideoModal(int secondsLeft, Callback onSkip) {
  MyScene* scene = MyScene::getCurrScene();
  if (!scene) return OnlineUi::showVideoModal(secondsLeft, std::move(onSkip));
  video_->onSkip = std::move(onSkip);
  video_->bShowing = true;
  scene->alert(std::to_string(secondsLeft), skipAction());
}

void SceneOnlineUi::updateVideoModal(int secondsLeft) {
  MyScene* scene = MyScene::getCurrScene();
  if (!scene || !video_->bShowing) return OnlineUi::updateVideoModal(secondsLeft);
  // updateAlertDialog() replaces the closing callback, so the skip action has to be passed with
  // every update.
  scene->updateAlertDialog(std::to_string(secondsLeft), skipAction());
}

void SceneOnlineUi::hideVideoModal() {
  MyScene* scene = MyScene::getCurrScene();
  // The flag is cleared before the alert is touched, and its old value tells whether there is an
  // alert to hide.
  const bool wasShowing = std::exchange(video_->bShowing, false);
  video_->onSkip = nullptr;
  if (!scene || !wasShowing) return OnlineUi::hideVideoModal();
  // The video ended by itself: closing it is no skip.
  scene->hideAlert(MyDialogAnimationMode::Immediately, true);
}
