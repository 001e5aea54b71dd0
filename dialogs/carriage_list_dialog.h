#pragma once
// All carriages of the player, in their game order, by net earnings or by level, either way round;
// both choices are kept in the preferences. A row opens its carriage's route summary, from which the
// map jumps to the carriage.
#include <memory>
#include <string>
#include <vector>

#include "framework/my_dialog.h"

class Carriage;
class MapScene;
class MyButton;
class MyPopupPanel;

class CarriageListDialog : public MyDialog {
 public:
  enum class Sorting : int { Default = 0, By_Earned_Money = 1, By_Level = 2, MAX = 3 };

  engine::Ref<engine::GameObject> sortingPanel;
  engine::Ref<MyPopupPanel> popRouterPanel;
  engine::Ref<engine::GameObject> iconSortDir;
  Sorting sortingMode = Sorting::Default;
  bool bSortingDirectionReverse = false;

  using MyDialog::show;
  bool show() override;
  void reset();
  void initDataListBySorting();
  void updateSortingMode();
  void updateSortingDirection();
  engine::GameObject* createBlock(int index, const std::any& data) override;
  void doSwitchSortMode();
  void doSwitchSortDirection();
  void doClickBlock(int index) override;
  void showPopRouterPanel(const std::shared_ptr<Carriage>& carriage);
  void hidePopRouterPanel();
  void hideAllPopPanels() override;
  void doNavigate();
  bool processEscapeFunc() override;
  void doClose() override;
  using MyDialog::doClose;
  void highlightBlock(engine::GameObject*) override {}
  void unhighlightBlock(engine::GameObject*) override {}
  void testing1() override;
  const engine::CallTableBase* callTable() const override;

  static int getBlockIndex(const engine::GameObject* block);
  static void updateLocationButton(engine::GameObject* block, bool bVisible);
  // The carriages in the order of a mode and direction (a stable sort on 64-bit keys).
  static std::vector<std::shared_ptr<Carriage>> sortCarriages(std::vector<std::shared_ptr<Carriage>> list,
                                                              Sorting mode, bool bReverse);
  // Net earnings per hour of feeding, rounded half to even; 0 before the first second.
  static int getEarnedMoneyPerHour(const Carriage& c);
  static std::string getEarnedMoneyPerHourText(const Carriage& c);
  static std::string getEarnedMoneyText(const Carriage& c);
  MapScene* mapScene() const;
};
