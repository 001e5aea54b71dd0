#pragma once
// The run's message log, newest first: every toast of a game scene, rows as tall as their texts.
#include <memory>

#include "framework/my_dialog.h"

class MessageLog;

class MessageListDialog : public MyDialog {
 public:
  engine::Ref<engine::GameObject> searchPanel;

  using MyDialog::show;
  bool show() override;
  void reset();
  void highlightBlock(engine::GameObject*) override {}
  void unhighlightBlock(engine::GameObject*) override {}
  void doClose() override;
  using MyDialog::doClose;
  void doClickBlock(int index) override;
  void createNextBlock(int index) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  bool processEscapeFunc() override;
  void testing1() override;
  const engine::CallTableBase* callTable() const override;

  static int getBlockIndex(const engine::GameObject* block);
  void doClear();
  void testing_add();
  void testing_clear();

 private:
  float nextBlockOffsetY = 0.0f;
  float totalHeight = 0.0f;
  int testingCount = 0;
};
