#pragma once
// The window of one building on a village's grid: its name, description and product, and four
// commands: destroy it for money, upgrade it through the scene's job, light its working area, and
// switch it off or on. Switching hands the village's workers out again; closing then refreshes
// every building on the grid.
#include <memory>

#include "engine/ref.h"
#include "framework/my_dialog.h"

class Building;
class MyButton;
class VillageObject;
class VillageScene;
namespace engine {
class Image;
class Text;
}  // namespace engine

class BuildingInfoDialog : public MyDialog {
 public:
  static constexpr float WORKING_AREA_DURATION = 2.0f;

  // --- Set in the layout ---
  engine::Ref<engine::Text> lblDesc;
  engine::Ref<engine::Image> imgItem;
  engine::Ref<MyButton> btnDestroy;
  engine::Ref<MyButton> btnUpgrade;
  engine::Ref<MyButton> btnWorkingArea;
  engine::Ref<MyButton> btnSwitchWorking;
  // The building's picture, and what its next level costs ("Caption", "Gold" and "Coin", each of
  // the last two with "Icon" and "Text").
  engine::Ref<engine::Image> imgBuilding;
  engine::Ref<engine::GameObject> upgradeCostPanel;

  // The building's object on the grid and its record.
  engine::Ref<VillageObject> bv;
  std::shared_ptr<Building> data;
  bool bDidFeedWorkers = false;
  // The destroy cost and happiness loss the last confirmation announced.
  int lastAskedCost = 0;
  int lastAskedLoss = 0;

  using MyDialog::show;
  bool show() override;
  bool show(VillageObject* aView);
  using MyDialog::hide;
  bool hide(AnimationMode mode) override;
  void didHide() override;
  void updateDisplay() override;
  void onRemoved() override;
  void testing1() override;
  void testing2() override;
  const engine::CallTableBase* callTable() const override;

  VillageScene* villageScene() const;
  // The confirmation's text: the happiness loss, the cost caption and, for an Association, the
  // line that says it leaves every trade route.
  static std::string getDestroyMessage(const Building& bd);

  void doDestroy();
  // The OK of the destroy confirmation: the money checked again, then the building removed.
  bool confirmedDestroy();
  void doUpgrade();
  void doShowWorkingArea();
  void doSwitchWorking();
  void updateWorkingIcon();
  // The next level's cost under the upgrade button: gold only above 9999, coins when there are any.
  void updateUpgradeCost();
  // Developer aid: the level by 1 (10 with Shift, 100 with Alt), never below 1.
  void testing_updateLv(bool bIncr);
};
