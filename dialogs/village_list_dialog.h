#pragma once
// The visited villages, in their order, by population or by prosperity, either way round (kept in
// the preferences), in two displays: workers and products, or free room, free loading and tavern
// monsters. A village jumps the map to it; its monsters open in a panel.
#include <memory>
#include <string>
#include <vector>

#include "framework/my_dialog.h"

class MapScene;
class MyPopupPanel;
class Village;

class VillageListDialog : public MyDialog {
 public:
  enum class Sorting : int { Default = 0, By_Population = 1, By_Prosperity = 2, MAX = 3 };
  enum class DisplayMode : int { Default = 0, Mode1 = 1 };
  static constexpr float LOCATION_BUTTON_DURATION = 1.0f;

  engine::Ref<engine::GameObject> sortingPanel;
  engine::Ref<MyPopupPanel> popMonstersPanel;
  engine::Ref<engine::GameObject> iconSortDir;
  Sorting sortingMode = Sorting::Default;
  bool bSortingDirectionReverse = false;
  DisplayMode displayMode = DisplayMode::Default;

  using MyDialog::show;
  bool show() override;
  void reset();
  void initDataListBySorting();
  void updateSortingMode();
  void updateSortingDirection();
  void hideAllPopPanels() override;
  void highlightBlock(engine::GameObject*) override {}
  void unhighlightBlock(engine::GameObject*) override {}
  void doClose() override;
  using MyDialog::doClose;
  void doClickBlock(int index) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  bool processEscapeFunc() override;
  void testing1() override;
  const engine::CallTableBase* callTable() const override;

  void doNavigate();
  void doSwitchSortDirection();
  void doSwitchSortMode();
  void doSwitchDataDisplay();
  void doViewMonsters();
  // The monsters of the village whose block holds `pressed` two levels up.
  void viewMonstersOf(engine::GameObject* pressed);
  void showPopMonstersPanel(const std::shared_ptr<Village>& village);
  void hidePopMonstersPanel();

  static int getBlockIndex(const engine::GameObject* block);
  static std::vector<std::shared_ptr<Village>> sortVillages(std::vector<std::shared_ptr<Village>> list,
                                                            Sorting mode, bool bReverse);
  // Required workers over population, the workers in red while the village lacks people.
  static std::string getWorkersText(const Village& v);
  MapScene* mapScene() const;
};
