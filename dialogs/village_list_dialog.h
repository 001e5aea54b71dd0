#pragma once
// The visited villages, in their order, by population or by prosperity, either way round (kept in
// the preferences), in two displays: workers and products, or free room, free loading and tavern
// monsters. A village jumps the map to it; its monsters open in a panel.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/sorted_list_dialog.h"

class MapScene;
class MyPopupPanel;
class Village;

class VillageListDialog : public SortedListDialog {
 public:
  enum class Sorting : int { Default = 0, By_Population = 1, By_Prosperity = 2, MAX = 3 };
  enum class DisplayMode : int { Default = 0, Mode1 = 1 };
  static constexpr float LOCATION_BUTTON_DURATION = 1.0f;

  engine::Ref<MyPopupPanel> popMonstersPanel;
  Sorting sortingMode = Sorting::Default;
  DisplayMode displayMode = DisplayMode::Default;

  VillageListDialog();
  void initDataListBySorting() override;
  void doClickBlock(int index) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  const engine::CallTableBase* callTable() const override;

  void doSwitchDataDisplay();
  void doViewMonsters();
  // The monsters of the village whose block holds `pressed` two levels up.
  void viewMonstersOf(engine::GameObject* pressed);
  void showPopMonstersPanel(const std::shared_ptr<Village>& village);
  void hidePopMonstersPanel();

  static std::vector<std::shared_ptr<Village>> sortVillages(std::vector<std::shared_ptr<Village>> list,
                                                            Sorting mode, bool bReverse);
  // Required workers over population, the workers in red while the village lacks people.
  static std::string getWorkersText(const Village& v);

 protected:
  int sortingIndex() const override { return static_cast<int>(sortingMode); }
  void setSortingIndex(int mode) override { sortingMode = static_cast<Sorting>(mode); }
  // A new order starts again on the first display.
  void willSwitchSortMode() override { displayMode = DisplayMode::Default; }
  MyPopupPanel* detailPanel() const override;
  void focusRow(MapScene& scene, int index) override;
};
