#pragma once
// The exchange between two touching carriages on the world map: the own carriage's cargo or guards
// beside those of one carriage in contact (chosen by tabs). A good moves by a slider's amount with
// its share of the paid worth; a guard moves at a click. The moves are the world's (world/exchange.h),
// made on both carriages as they are then: the clock runs under the open window.
#include <memory>
#include <string>

#include "core/dictionary.h"
#include "engine/ref.h"
#include "framework/my_dialog.h"

class Carriage;
class Creature;
class Item;
class MyButton;
class MyPopupPanel;
class TabButton;
namespace engine {
class Slider;
class Text;
}  // namespace engine

class ExchangeDialog : public MyDialog {
 public:
  enum class Mode { Item = 0, Monster = 1 };

  engine::Ref<engine::GameObject> carriagesPanel;
  engine::Ref<engine::GameObject> carriageDataPanel;
  engine::Ref<engine::Text> lblMode;
  engine::Ref<engine::GameObject> monsterTemplate;
  engine::Ref<MyPopupPanel> popExchangePanel;
  engine::Ref<engine::Text> lblItemName;
  engine::Ref<engine::Text> lblAmount;
  engine::Ref<engine::Text> lblSize;
  engine::Ref<engine::Text> lblWeight;
  engine::Ref<engine::Text> lblSizeUnit;
  engine::Ref<engine::Text> lblWeightUnit;
  engine::Ref<engine::Slider> slider;
  engine::Ref<MyButton> btnCancel;
  engine::Ref<MyButton> btnSubmit;
  engine::Ref<engine::GameObject> carriageContainer;
  engine::Ref<engine::GameObject> carriageDataContainer;
  engine::Ref<TabButton> carriageTemplate;
  std::shared_ptr<Carriage> carriage;
  std::shared_ptr<Carriage> selectedCarriage;
  std::shared_ptr<Carriage> srcCarrage;
  std::shared_ptr<Carriage> dstCarriage;
  Mode mode = Mode::Item;
  Dictionary<int, int> currItemDic;
  Dictionary<int, int> currItemWorthDic;
  int maxDealNumber = 0;
  int dealNumber = 0;
  std::shared_ptr<Item> currItem;
  engine::Ref<TabButton> selectedCarriageBtn;

  void onCreated() override;
  void hideAllPopPanels() override;
  using MyDialog::show;
  bool show() override;
  bool show(const std::shared_ptr<Carriage>& aCarriage);
  void showMoreInfo();
  void hideMoreInfo();
  void highlightBlock(engine::GameObject* block) override;
  void unhighlightBlock(engine::GameObject* block) override;
  void doClickBlock(int itemKey) override;
  void initBlocks() override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  bool processEscapeFunc() override;
  void testing1() override;
  void testing2() override;
  const engine::CallTableBase* callTable() const override;

  int getCarriageIndex(const std::shared_ptr<Carriage>& c) const;
  std::shared_ptr<Carriage> getSelectedCarriage() const { return selectedCarriage; }
  std::shared_ptr<Carriage> getCarriageByIndex(int index) const;
  void highlightCarriageBtn() {}
  void unhighlightCarriageBtn() {}

  void reset();
  void initCarriageTabs(int selectedIdx);
  void updateByMode();
  void updateCarriageInfo(engine::GameObject* panel, const std::shared_ptr<Carriage>& c);
  void initItemBlocks(engine::GameObject* container, const Dictionary<int, int>& dic, bool bIsOtherCarrage);
  engine::GameObject* createItemBlock(int itemKey, int count, bool bIsOtherCarrage);
  void initMonsterBlocks(engine::GameObject* container, const std::vector<std::shared_ptr<Creature>>& list,
                         bool bIsOtherCarrage);
  engine::GameObject* createMonsterBlock(int k, const std::shared_ptr<Creature>& creature,
                                         bool bIsOtherCarrage);

  // --- Commands of the layout ---
  void doSelectCarriage(int index);
  void doClickMonsterBlock(int index);
  void doSwitchMode();
  void doSubmitDeal();
  void doCancelDeal();
  void onSliderValueChanged(float value);

  void showExchangeItemPanel(int itemKey);
  void updateExchangePanel();
  void updateSliderAsMinNumber();
  void hideTradePanel();
  // Moves the guard shown at `index` of the source's list; false when refused.
  bool processExchangeMonster(int index);

  void testing_changeCarriage(bool bNext);

 private:
  // Side and source of the pressed block: 1 for the carriage in contact, 0 for the own one.
  void takeSides(int side);
  int pressedSide() const;
  engine::GameObject* pressedBlock() const;
  void refuseMove(const std::string& reason);
  void closeDealPanel();
  int currItemKey = 0;
};
