#pragma once
// The return notice: what the carriages earned or lost while the player was away, with a rewarded
// video that pays the earnings once more.
#include <map>
#include <string>

#include "framework/my_dialog.h"

class MyButton;

class ReturnNotifyDialog : public MyDialog {
 public:
  enum class DataType : int { Earned_Money = 0, TOTAL = 1 };

  engine::Ref<MyButton> btnWatchAD;

  void onCreated() override;
  using MyDialog::show;
  bool show() override;
  using MyDialog::hide;
  bool hide(AnimationMode mode) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  void didFinishCreateBlocks() override;
  const engine::CallTableBase* callTable() const override;

  static std::string getMessageByDataType(DataType type, int number);
  void doWatchAD();
  void processDoubleEarning();
  // The video's outcomes: watched to the end it pays, counts and saves; failed, it may be tried again.
  void didFinishWatchingAD();
  void didFailWatchingAD();
  void testing_clear();
  int getEarnedMoney() const { return earnedMoney; }

 private:
  // A copy of the run's amounts at the show.
  std::map<DataType, int> dataDic;
  int earnedMoney = 0;
  bool bHasBless = false;
};
