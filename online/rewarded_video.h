#pragma once
// The rewarded video advertising service as ADManager uses it: initialise, load an advertisement
// for a placement, ask whether it can be shown, show it with a reward notice, and its notices. All
// notices arrive on the main thread.
//
// The desktop has no such service: LocalRewardedVideo stands in with a short modal "video" and a
// countdown, drawn through OnlineUi. Watched to the end it rewards and closes; skipped it closes
// without a reward; with the developers' failure chance it fails to open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RewardedAd {
 public:
  struct Reward {
    std::string type;
    double amount = 0;
  };
  virtual ~RewardedAd() = default;
  virtual bool canShowAd() const = 0;
  virtual void show(std::function<void(const Reward&)> onReward) = 0;
  virtual std::string getResponseId() const = 0;
  virtual void destroy() = 0;

  std::function<void(long long value, const std::string& currency)> onAdPaid;
  std::function<void()> onAdImpressionRecorded;
  std::function<void()> onAdClicked;
  std::function<void()> onAdFullScreenContentOpened;
  std::function<void()> onAdFullScreenContentClosed;
  std::function<void(const std::string& error)> onAdFullScreenContentFailed;
};

class RewardedVideoService {
 public:
  struct AdapterStatus {
    std::string name;
    bool ready = false;
  };
  using InitCallback = std::function<void(const std::vector<AdapterStatus>&)>;
  // An advertisement, or none with the error.
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const std::string& error)>;

  virtual ~RewardedVideoService() = default;
  virtual void initialize(InitCallback onDone) = 0;
  virtual void load(const std::string& adUnitId, const std::string& keyword, LoadCallback onLoaded) = 0;

  // The service in use; the local stand-in unless another is installed.
  static RewardedVideoService& get();
  static void install(std::shared_ptr<RewardedVideoService> service);
};

class LocalRewardedVideo : public RewardedVideoService {
 public:
  // Seconds of the stand-in video; shorter than the manager's 7 s time-up.
  static constexpr int VIDEO_SECONDS = 5;
  static constexpr const char* FAILED_TO_OPEN = "The video could not be played.";

  void initialize(InitCallback onDone) override;
  void load(const std::string& adUnitId, const std::string& keyword, LoadCallback onLoaded) override;

  // Chance in percent that a show fails to open, from the developers' testing table.
  static int getFailedChance();
};
