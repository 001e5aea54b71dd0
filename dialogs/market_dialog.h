#pragma once
// The market window: a village's stock beside the cargo of one touching carriage, chosen by tab.
// A good block opens the trade panel (market_trade_panel.cpp); buy-all, sell-all and the village's
// price changes are in market_bulk.cpp. The trades themselves are the world's (world/trade.h).
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "framework/my_dialog.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine
class BaseScene;
class Carriage;
class Item;
class MyButton;
class MyPopupPanel;
class TabButton;
class Village;
struct TradeResult;

class MarketDialog : public MyDialog {
 public:
  static constexpr int PRICE_PANEL_PER_ROW = 5;
  static constexpr float PRICE_PANEL_MARGIN = 5.0f;

  engine::Ref<engine::Image> iconMode;
  engine::Ref<engine::GameObject> marketInfoPanel;
  engine::Ref<engine::GameObject> carriagesPanel;
  engine::Ref<engine::GameObject> carriageDataPanel;
  engine::Ref<MyPopupPanel> popTradePanel;
  engine::Ref<MyPopupPanel> popPriceOffsetPanel;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> lblMode;
  engine::Ref<engine::Text> lblItemName, lblAmount, lblSize, lblWeight, lblTradeMoney, lblTax, lblExtraProfit;
  engine::Ref<engine::Text> lblSizeUnit, lblWeightUnit;
  engine::Ref<engine::Image> imgTradeMoneyUnit;
  engine::Ref<MyButton> btnCancel, btnSubmit, btnDealAll, btnBuyAll, btnSellAll;
  engine::Ref<engine::GameObject> carriageContainer;
  engine::Ref<engine::GameObject> carriageDataContainer;
  engine::Ref<TabButton> carriageTemplate;
  std::shared_ptr<Village> village;
  std::shared_ptr<Carriage> selectedCarriage;
  Dictionary<int, int> currItemDic;
  int maxDealNumber = 0;
  int dealNumber = 0;
  std::shared_ptr<Item> currItem;
  engine::Ref<TabButton> selectedCarriageBtn;
  bool bSelling = false;
  engine::RoutineHandle tmpPopPanelRoutine;

  // --- Window (market_dialog.cpp) ---
  void onCreated() override;
  void onStarted() override;
  void hideAllPopPanels() override;
  void detectKeyCode() override;
  using MyDialog::show;
  bool show() override;
  using MyDialog::hide;
  bool hide(AnimationMode mode) override;
  void showMoreInfo();
  void hideMoreInfo();
  void highlightBlock(engine::GameObject* block) override;
  void unhighlightBlock(engine::GameObject* block) override;
  using MyDialog::doClose;
  void doClose() override;
  void doClickBlock(int itemKey) override;
  void initBlocks() override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  bool processEscapeFunc() override;
  void testing1() override;
  void testing2() override;
  void testing3() override;
  const engine::CallTableBase* callTable() const override;

  bool show(const std::shared_ptr<Village>& aVillage, const std::shared_ptr<Carriage>& aCarriage);
  int getCarriageIndex(const std::shared_ptr<Carriage>& cr) const;
  std::shared_ptr<Carriage> getSelectedCarriage() const { return selectedCarriage; }
  std::shared_ptr<Carriage> getCarriageByIndex(int index) const;
  void highlightCarriageBtn() {}
  void unhighlightCarriageBtn() {}
  bool isShowingTutorial() const;
  void showTutorialIndicator();
  void doSelectCarriage(int index);
  void reset();
  void initCarriageTabs(int selectedIdx);
  void updateMarketInfo();
  void updateCarriageInfo();
  void initItemBlocks(engine::GameObject* container, const Dictionary<int, int>& map, bool bIsCarriage);
  engine::GameObject* createItemBlock(engine::GameObject* container, int itemKey, int count,
                                      bool bIsCarriage);
  // The price change of a good here, in whole percent: the price factor without quest and buff
  // extras, plus the effect of a popular-item buff on the good.
  int getPriceChangePercent(int itemKey) const;
  static void updatePriceChangePanel(engine::GameObject* parent, int percentVal, bool bReposition,
                                     float invertOffsetY);
  void testing_changeVillage(bool bNext);
  void testing_clearAll();
  void testing_checkProgress();

  // --- Trade panel and single trades (market_trade_panel.cpp) ---
  void showTradePanel(int itemKey);
  void hideTradePanel();
  void doSubmitDeal();
  void doCancelDeal();
  void doDealAll();
  void onSliderValueChanged(engine::Slider* aSlider, float value);
  int getSellingMoney(int itemKey, int number, bool bConsiderTax, bool bConsiderExtraProfit) const;
  static std::string buildTaxString(int tax, int fontSize);
  void addTradeHistory(Carriage* cr, int itemKey, int tradingMoney);
  void checkVillageUnlockedItems();
  void updateTradePanel();
  void updateTradeButtons();
  int getTaxMoney(int totalMoney) const;
  int getExtraProfitMoney(int totalMoney) const;
  // A refused trade is told the player; `pAlerted` is set when that took the alert.
  bool sellItem(const Item* it, int number, bool* pAlerted = nullptr);
  bool buyItem(const Item* it, int number, bool* pAlerted = nullptr);
  void updateSliderAsMaxNumber(bool bSellingMode);
  // True when the refusal was told with the error alert.
  bool showTradeRefusal(const TradeResult& r, bool bSellingMode);
  void showUnlockedItems(const std::vector<int>& keys);
  bool mayTradeAll();

  // --- Bulk trades and the price-change panel (market_bulk.cpp) ---
  void doBuyAllItems();
  void doSellAllItems();
  void doViewPriceChange();
  void hidePopPriceOffsetPanel();
  void processBuyAllItems(int overallCost, const Dictionary<int, int>& targetDic);
  void processSellAllItems(int earnedMoney, const Dictionary<int, int>& targetDic);
  void showPopPriceOffsetPanel(float interval, bool bForce);
  engine::GameObject* _createPriceOffsetBlock(int index, int itemKey, int percentVal,
                                              engine::GameObject* templ, engine::Vec2 size,
                                              engine::GameObject* parentLayer);
  // The plans of the two bulk trades from the state now (also run again at their confirmation).
  Dictionary<int, int> planBuyAll(int* cost) const;
  Dictionary<int, int> planSellAll(int* untaxed, int* earned) const;

 private:
  BaseScene* baseScene() const;
  engine::Routine _processShowPopPriceOffsetPanel(float interval, bool bForce);
};
