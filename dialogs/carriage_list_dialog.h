#pragma once
// All carriages of the player, in their game order, by net earnings or by level, either way round;
// both choices are kept in the preferences. A row opens its carriage's route summary, from which the
// map jumps to the carriage.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/sorted_list_dialog.h"

class Carriage;
class MapScene;
class MyPopupPanel;

class CarriageListDialog : public SortedListDialog {
 public:
  enum class Sorting : int { Default = 0, By_Earned_Money = 1, By_Level = 2, MAX = 3 };

  engine::Ref<MyPopupPanel> popRouterPanel;
  Sorting sortingMode = Sorting::Default;

  CarriageListDialog();
  void initDataListBySorting() override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  void doClickBlock(int index) override;
  void showPopRouterPanel(const std::shared_ptr<Carriage>& carriage);
  void hidePopRouterPanel();
  const engine::CallTableBase* callTable() const override;

  // The carriages in the order of a mode and direction (a stable sort on 64-bit keys).
  static std::vector<std::shared_ptr<Carriage>> sortCarriages(std::vector<std::shared_ptr<Carriage>> list,
                                                              Sorting mode, bool bReverse);
  // Net earnings per hour of feeding, rounded half to even; 0 before the first second.
  static int getEarnedMoneyPerHour(const Carriage& c);
  static std::string getEarnedMoneyPerHourText(const Carriage& c);
  static std::string getEarnedMoneyText(const Carriage& c);

 protected:
  int sortingIndex() const override { return static_cast<int>(sortingMode); }
  void setSortingIndex(int mode) override { sortingMode = static_cast<Sorting>(mode); }
  MyPopupPanel* detailPanel() const override;
  void focusRow(MapScene& scene, int index) override;
};
