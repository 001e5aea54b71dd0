#pragma once
// The sheet of one carriage: its figures, buffs and cargo, with pop panels to spend and buy back
// upgrade points, read its statistics, dismiss guards, replay its last fights, drop cargo as a map
// chest and use coupons; it also renames and sells the carriage.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dictionary.h"
#include "engine/ref.h"
#include "framework/my_dialog.h"
#include "world/carriage.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class BaseScene;
class Buff;
class CarriageEvent;
class CarriageView;
class Creature;
class MyButton;
class MyPopupPanel;

class CarriageInfoDialog : public MyDialog {
 public:
  engine::Ref<engine::Text> lblLevel, lblCapacity, lblLoading, lblSpeed, lblArmor, lblMonsters,
      lblMaintainCost, lblUpgradePts;
  engine::Ref<engine::GameObject> iconArmorInfo, iconMonsters;
  engine::Ref<engine::GameObject> coordinatePanel;
  engine::Ref<engine::GameObject> buffPanel;
  engine::Ref<MyButton> btnRename, btnKick, btnViewMonsterInfo, btnDropItem, btnCoupon;
  engine::Ref<engine::GameObject> upgradeContainer, upgradeTemplate;
  engine::Ref<engine::GameObject> statisticsContainer, statisticsTemplate;
  engine::Ref<engine::GameObject> monsterContainer, monsterTemplate;
  engine::Ref<engine::GameObject> eventContainer, eventTemplate;
  engine::Ref<MyPopupPanel> popUpgradePanel, popStatisticsPanel, popMonstersPanel, popEventPanel,
      popDropPanel, popCouponsPanel;
  engine::Ref<engine::Slider> popDropSlider;
  engine::Ref<engine::Text> lblPopDropNumber;
  engine::Ref<MyButton> btnSubmitUpgrade, btnResetUpgradePts;

  engine::Ref<CarriageView> cv;
  std::shared_ptr<Carriage> carriage;
  // The upgrade levels while the upgrade panel is open; empty otherwise.
  std::optional<Dictionary<Carriage::Attr, int>> tempUpgradeDic;
  int remainPts = 0;
  engine::Ref<engine::GameObject> selectedMonsterBlock;
  std::shared_ptr<Creature> selectedMonster;
  bool bDropMode = false;
  int selectedItemKey = 0;
  int selectedItemMaxNumber = 0;
  engine::Ref<engine::GameObject> selectedCouponBlock;
  std::vector<std::shared_ptr<Buff>> buffList;

  BaseScene* baseScene() const;

  // --- Dialog base ---
  void onCreated() override;
  void hideAllPopPanels() override;
  using MyDialog::show;
  bool show() override;
  bool show(const std::shared_ptr<Carriage>& data, CarriageView* theCv);
  void highlightBlock(engine::GameObject*) override {}
  void unhighlightBlock(engine::GameObject*) override {}
  void doClickBlock(int index) override;
  void updateDisplay() override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  bool processEscapeFunc() override;
  void testing1() override;
  void testing2() override;
  const engine::CallTableBase* callTable() const override;

  void reset();
  void initBuffPanel();
  void doClickBuff(int index);
  void doViewArmorInfo();
  void doRename();

  // --- Drop mode ---
  void doSwitchDropItemMode();
  void updateByDropMode();
  void onSliderValueChanged(float value);
  void doSubmitDrop();
  void doCancelDrop();

  // --- Upgrades ---
  void doUpgrade();
  void showPopUpgradePanel();
  void doClickUpgradeBlock(int param);
  void doAddAttr(int param);
  void doSubmitUpgrade();
  void doResetUpgradedPts();

  // --- Coupons ---
  void doShowCoupons();
  void showPopCouponsPanel();
  void doClickCoupon(int param);
  void doUseCoupon();

  // --- Guards ---
  void doViewMonsterList();
  void showPopMonstersPanel();
  void showMonsterInfo();
  void hideMonsterInfo();
  void doClickMonsterBlock(int index);
  void doKick();

  // --- Statistics, fights, sale ---
  void doViewStatistics();
  void doViewEvent();
  void doClickEventBlock(int index);
  void doSell();
  void willShowPopPanel() { hidePopInfo(); }

  // --- Developer hooks ---
  void testing_addCoupon();
  void testing_changeCarriage(bool bNext);
  void testing_incrLv();
  void testing_decrLv();
  // The scene's modifier flags for the hooks (nothing sets them in the game).
  bool bShiftPressed = false;
  bool bCtrlPressed = false;

  // The fight record of an event block.
  std::vector<std::shared_ptr<CarriageEvent>> shownEvents;
  std::optional<int> selectedCouponType;

 private:
  void rowsClear(engine::GameObject* container);
  // The pop info for `control`, its text centred in the panel: it hangs just below the text it
  // explains (`explained`, with the control), or below `under` when that reaches lower, in line
  // with their outer edge, or just above where the screen has no room below, so neither the
  // control nor that text is covered.
  void popInfoAt(engine::GameObject* control, engine::GameObject* explained, const std::string& text,
                 float duration, engine::GameObject* under = nullptr);
  void updateUpgradeRow(int attr);
  void placeUnder(engine::GameObject* button, engine::GameObject* block);
  void changeLevel(int delta);
};
