#pragma once
// The result window: what the player just received (the content of an opened chest, the result of
// an exploration or of an unlock) as a grid of icons with their amounts, in ascending key order. The
// caller fills TempData::tmpResultDic just before showing it.
#include <any>

#include "core/dictionary.h"
#include "framework/my_dialog.h"

class ResultDialog : public MyDialog {
 public:
  enum class WorkingMode : int { Unknown = 0, Explore = 1, Unlock_Something = 2, Open_Chest = 3 };

  WorkingMode mode = WorkingMode::Unknown;
  // The amounts shown, in ascending key order.
  Dictionary<int, int> resultDic;

  using MyDialog::hide;
  using MyDialog::show;
  bool show(WorkingMode aMode, float percent);
  // Refused: the window shows one result, given through show(mode, percent).
  bool show() override;
  bool hide(AnimationMode mode) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  const engine::CallTableBase* callTable() const override;

  void testing_clear();
};
