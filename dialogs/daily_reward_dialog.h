#pragma once
// The seven-day login reward: each unlocked day is claimed once, money on most days and crystals on
// the fourth and the seventh.
#include <string>

#include "framework/my_dialog.h"
#include "world/payouts.h"

class DailyRewardDialog : public MyDialog {
 public:
  static constexpr int MONEY_REWARD_BASE = Payouts::MONEY_REWARD_BASE;
  static constexpr int DAYS = Payouts::LOGIN_DAYS;
  enum class Reward : int { Unknown = 0, Money = 1, Crystal = 2 };

  using MyDialog::show;
  bool show() override;
  void reset();
  engine::GameObject* createBlock(int index, const std::any& data) override;
  void testing2() override;
  void testing6() override;
  const engine::CallTableBase* callTable() const override;

  static int getReward(int index, Reward& type);
  static std::string getSpriteName(int index, bool bClaimed);
  // Shows what the claim of the day paid.
  void earnReward(int index, const PayoutResult& paid);
  void doGetReward(int index);
  void testing_incrSerialLoginDays();
  int getUnlockedDays() const { return unlockedDays; }

 private:
  engine::Ref<engine::GameObject> selectedBlock;
  int unlockedDays = 0;
};
