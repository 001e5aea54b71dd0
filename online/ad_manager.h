#pragma once
// Rewarded video advertisements: one show at a time behind the alert mask and a 7 s time-up, the
// music paused while it runs, a 300 s cool-down between rewarded shows, and a new advertisement
// loaded after each one. Each show has one outcome: the finish callback once, or the failure
// callback once; both are cleared when the show ends, and a reward that comes after the show
// failed is ignored.
#include <functional>
#include <memory>
#include <string>

#include "core/enum.h"
#include "core/singleton.h"
#include "engine/routine.h"
#include "online/rewarded_video.h"

class ADManager : public Singleton<ADManager> {
 public:
  enum class Mode { Unknown = 0, Video = 1, Interstitial = 2, Banner = 3 };
  WM_ENUM_NAMES(Mode, Unknown, Video, Interstitial, Banner)
  using MyCallback = std::function<void()>;

  static constexpr float WAIT_VIDEO_AD_DELAY = 7.0f;
  static constexpr const char* _adUnitId = "waymarket-rewarded-video";
  static constexpr const char* AD_REQUEST_KEYWORD = "game";

  Mode mode = Mode::Unknown;
  bool bInitialized = false;
  bool bRewardable = false;
  engine::RoutineHandle timeupRoutine;
  MyCallback onFinishCB;
  MyCallback onErrorCB;
  std::shared_ptr<RewardedAd> adData;

  static void showAd(MyCallback aOnFinishCB, MyCallback aOnErrorCB);
  void init();
  void loadAd(bool bSilent = false);
  void processErrorRoutine(const std::string& msg, bool bResumeBGM, bool bSilent);
  void processFinishedRoutine();
  void stopTimeupRoutine();

  // Kept with the manager; nothing in the game calls them.
  void alert(const std::string& key, MyCallback callback);
  void growl(const std::string& key);
  void resumeGame();
  void processSkipRoutine();

  static void log(const std::string& str);
  static void logWarning(const std::string& str);
  static void logError(const std::string& str);

 private:
  void _showAd(MyCallback aOnFinishCB, MyCallback aOnErrorCB);
  void _process();
  void ShowRewardedAd();
  void RegisterEventHandlers(RewardedAd& ad);
  void onReward(const RewardedAd::Reward& reward);
  engine::Routine timeupRoutineBody();
  // Ends the current show: its callbacks go, a later reward pays nothing.
  void endShow();
};
