#pragma once
// The online services' screen requests, carried out on the current scene: its alert, masks, loading
// indicator and blockers. Without a current scene each request falls back to the logging default.
#include <memory>
#include <string>

#include "online/online_ui.h"

class SceneOnlineUi : public OnlineUi {
 public:
  // Installs one as the online services' receiver.
  static void installForScenes();

  void alert(const std::string& msg, Callback onClose) override;
  bool isShowingAlert() override;
  void updateAlertDialog(const std::string& msg, Callback onClose) override;
  void loginRefused() override;
  void showAlertMask() override;
  void hideAlertMask() override;
  void showLoadingIndicator() override;
  void hideLoadingIndicator() override;
  void hideTextMaskBlock() override;
  void changeToLoadingScene() override;
  // The stand-in video is the scene's alert showing the seconds left; its button skips.
  void showVideoModal(int secondsLeft, Callback onSkip) override;
  void updateVideoModal(int secondsLeft) override;
  void hideVideoModal() override;

 private:
  // Shared with the alert's closing action, which may outlive this receiver.
  struct Video {
    Callback onSkip;
    bool bShowing = false;
  };
  std::shared_ptr<Video> video_ = std::make_shared<Video>();
  Callback skipAction() const;
};
