#pragma once
// The route editor of the world map: the stops of one carriage's route (at most six, each with six
// buy or sell rule slots), the rule editor with its item picker, the village picker for a new stop,
// start and stop of the whole route, and copy and paste of a route or of one stop's rules.
#include <memory>
#include <string>

#include "engine/ref.h"
#include "framework/my_dialog.h"

class Carriage;
class CarriageView;
class MapScene;
class MyButton;
class MyPopupPanel;
class TradeRule;
class TradeSpot;
class Village;
namespace engine {
class Text;
}

class RouterDialog : public MyDialog {
 public:
  // The item key of the picker's first entry, which empties a slot.
  static constexpr int CLEAR_ITEM_KEY = -999;
  static constexpr int MAX_TRADE_NUMBER = 9999;

  engine::Ref<engine::Text> lblPopTradeNumber;
  engine::Ref<MyPopupPanel> popVillagePanel;
  engine::Ref<MyPopupPanel> popTradePanel;
  engine::Ref<MyButton> btnSwitchStatus;
  engine::Ref<MyButton> btnAdd;
  engine::Ref<MyButton> btnSellMode;
  engine::Ref<MyButton> btnBuyMode;
  engine::Ref<MyButton> btnSubmitTrade;
  engine::Ref<MyButton> btnCopy;
  engine::Ref<MyButton> btnPaste;
  engine::Ref<MyButton> btnViewPriceChange;
  engine::Ref<CarriageView> cv;
  engine::Ref<engine::GameObject> lastSelectedItemBlock;
  int currSpotIdx = -1;
  int currRuleIdx = -1;
  std::shared_ptr<TradeRule> currRule;

  void onCreated() override;
  void hideAllPopPanels() override;
  using MyDialog::show;
  bool show() override;
  bool show(CarriageView* aCv);
  void showMoreInfo();
  void hideMoreInfo();
  void highlightBlock(engine::GameObject* block) override { (void)block; }
  void unhighlightBlock(engine::GameObject* block) override { (void)block; }
  void doClose() override;
  void doClickBlock(int index) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  void didFinishCreateBlocks() override;
  bool processEscapeFunc() override;
  void testing1() override;
  void testing2() override;
  const engine::CallTableBase* callTable() const override;

  std::shared_ptr<Carriage> carriage() const;
  MapScene* mapScene() const;
  int getBlockIndex(const engine::GameObject* block) const;
  void reset();

  // --- Stop blocks ---
  void initTradePanel(engine::GameObject* block, const TradeSpot& stop);
  void updateBlock(int index, const TradeSpot& stop);
  void updateCarriageInfo();
  void updateSwitchStatusButton();
  void updateBlockFuncButtons(int copiedIndex);

  // --- Commands of the layout ---
  void doNavigate();
  void doClickTradeSlot(int ruleIdx);
  void doShiftUp();
  void doShiftDown();
  void doProceedSpot();
  void doDeleteSpot();
  void doCopyRules();
  void doPasteRules();
  void doAddSpot();
  void doSwitchStatus();
  void doCopy();
  void doPaste();
  void doChooseVillage(int index);
  void doChooseItem(int itKey);
  void doAdjustTradeNumber(int val);
  void doChangeTradeMode(int param);
  void doCancelTradeRule();
  void doSubmitTradeRule();
  void hidePopVillagePanel();
  void hidePopTradePanel();

  // --- Rule editor ---
  void showPopVillagePanel();
  void showPopTradePanel(const std::shared_ptr<TradeSpot>& stop, const std::shared_ptr<TradeRule>& rule);
  void showPriceChange();
  void hidePriceChange();
  void updateTradeItemName(int key);
  void updateBuySellModeButton(bool bSelling);
  void updateTradeNumber();
  void updateSubmitButton();

  // The price change of a good at a village as the picker shows it, in percent.
  static int getPriceChangePercent(const Village& v, int itemKey);
  // The "Price Change Panel" of `parent`: |percent| + "%", green above 0, red with the arrow turned
  // down at 0 or below (raised by invertOffsetY).
  static void updatePriceChangePanel(engine::GameObject* parent, int percentVal, bool bReposition,
                                     float invertOffsetY);

  // --- Developer hooks ---
  void testing_clearSpots();
  void testing_AddSpot();

 private:
  // The stop index of the block holding the pressed button, -1 for none.
  int pressedBlockIndex(int levelsUp) const;
  void clearEditedRule();
  void regeneratePath();
  void proceedSpot(int index);
  void refreshMapBlocks();
  engine::GameObject* popDisplayPanel(MyPopupPanel* panel) const;
  engine::Ref<engine::GameObject> pendingLocationBlock;
};
