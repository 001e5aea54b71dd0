#pragma once
// What the online services ask of the screen, the sound and the run, in one place. The online code
// calls only these. The defaults reach the current scene's toasts and pause and the sound manager;
// alerts, masks, the loading indicator, scene changes and the video modal only log (an alert runs
// its closing action at once) until the framework installs a receiver. The run flags live in the
// game's run data (TempData); the advertisement cool-down is kept here.
#include <functional>
#include <memory>
#include <string>

class OnlineUi {
 public:
  using Callback = std::function<void()>;
  virtual ~OnlineUi() = default;

  // The receiver in use; never null.
  static OnlineUi& get();
  // Installs a receiver; nullptr brings back the logging default.
  static void install(std::shared_ptr<OnlineUi> ui);

  // --- Current scene ---
  virtual bool hasCurrentScene();
  // Modal alert of a localisation key or plain text; onClose runs when the player closes it.
  virtual void alert(const std::string& msg, Callback onClose);
  virtual bool isShowingAlert();
  // Replaces the text and closing action of the alert on screen.
  virtual void updateAlertDialog(const std::string& msg, Callback onClose);
  // Toast.
  virtual void growl(const std::string& msg);
  // The server refused the stored login (its password was changed): says so, and offers the login
  // window where the scene has one.
  virtual void loginRefused();
  virtual void showAlertMask();
  virtual void hideAlertMask();
  virtual void showLoadingIndicator();
  virtual void hideLoadingIndicator();
  virtual void hideTextMaskBlock();
  // Stops every routine of the scene object and pauses it without its pause label.
  virtual void stopAndPauseScene();
  virtual void resumeScene();
  // The scene change back to the start, behind the blinds transition.
  virtual void changeToLoadingScene();

  // --- Sound ---
  virtual void playError(int index);
  virtual void playErrorBig();
  virtual void playGet(int index);
  virtual void pauseBGM();
  virtual void resumeBGM();

  // --- The stand-in video of rewarded advertisements ---
  // A modal "video" covering the screen with a countdown and a skip button.
  virtual void showVideoModal(int secondsLeft, Callback onSkip);
  virtual void updateVideoModal(int secondsLeft);
  virtual void hideVideoModal();

  // --- Run-time flags shared with the scenes and the save road ---
  virtual bool isAppInBackground();
  virtual bool isOfflineMode();
  virtual void setSkipParseRecord();
  virtual bool isShowingReLoginAlert();
  virtual void setShowingReLoginAlert();
  virtual void setCheckDeviceIdFailed();
  // Clears the per-run flags on the way back to the loading scene.
  virtual void resetRunData();

  // --- Saved game values used by the advertisements ---
  // Seconds left of the cool-down between rewarded shows (300 s less the seconds since the last one).
  virtual int getPlayAdWaitingTime();
  virtual void updateLastPlayAdTime();

  // Unix seconds of the last rewarded show; 0 when none.
  long long lastPlayAdTime = 0;
};
