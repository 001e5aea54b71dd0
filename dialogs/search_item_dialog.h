#pragma once
// The map's catalogue of unlocked goods; a good opens a panel that compares it across the visited
// villages: its price against the base price, whether the village makes it and whether it uses it.
#include <string>

#include "framework/my_dialog.h"

class MapScene;
class MyPopupPanel;
class Village;

class SearchItemDialog : public MyDialog {
 public:
  engine::Ref<MyPopupPanel> popDataPanel;

  using MyDialog::show;
  bool show() override;
  void reset();
  void hideAllPopPanels() override;
  void highlightBlock(engine::GameObject*) override {}
  void unhighlightBlock(engine::GameObject*) override {}
  void doClose() override;
  using MyDialog::doClose;
  void doClickBlock(int itk) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  bool processEscapeFunc() override;
  void testing1() override;
  const engine::CallTableBase* callTable() const override;

  void showPopDataPanel(int itemKey);
  void hidePopDataPanel();
  static int getBlockIndex(const engine::GameObject* block);
  // The village's price for the good against its base price, in whole percent (no buff added).
  static int getPriceChangePercent(const Village& v, int itemKey);
  // "Text" = |p| + "%"; green above 0, else red with the arrow turned down and raised by offsetY.
  static void updatePriceChangePanel(engine::GameObject* parent, int percentVal, bool bReposition,
                                     float invertOffsetY);
  MapScene* mapScene() const;
};
