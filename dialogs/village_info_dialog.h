#pragma once
// The information sheet of one village: its figures, products with their hourly output, needs and
// quest (complete, refuse, note), the favourite mark and village coupons, and six pop panels that
// show what the sheet only sums up (stock, a product's recipe, the carriages trading here, building
// counts, price changes, tavern monsters). It writes to the world only through the quest, the buffs,
// the favourite mark, crystals, coupons and notes.
#include <memory>
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "framework/my_dialog.h"
#include "scenes/base/tutorial_steps.h"

class Village;
class MyButton;
class MyPopupPanel;
class BaseScene;
namespace engine {
class Text;
}

class VillageInfoDialog : public MyDialog {
 public:
  // Seconds between two blocks of the price-change list opened from the sheet's button.
  static constexpr float PRICE_CHANGE_INTERVAL = 0.03f;
  static constexpr int TUTORIAL_FIRST_STATE = TutorialSteps::kFavourite;
  static constexpr int TUTORIAL_LAST_STATE = TutorialSteps::kPriceList;
  static constexpr int TUTORIAL_CLOSE_STATE = TutorialSteps::kCloseSheet;

  // --- Set in the layout ---
  engine::Ref<engine::Text> lblPopulation;
  engine::Ref<engine::Text> lblReqWorkers;
  engine::Ref<engine::Text> lblProsperity;
  engine::Ref<engine::Text> lblMonsterClass;
  engine::Ref<engine::Text> lblTaxRate;
  engine::Ref<engine::GameObject> questPanel;
  engine::Ref<engine::GameObject> needPanel;
  engine::Ref<engine::GameObject> productsPanel;
  engine::Ref<engine::GameObject> happinessBar;
  engine::Ref<MyPopupPanel> popStatisticsPanel;
  engine::Ref<MyPopupPanel> popQuestsPanel;
  engine::Ref<MyPopupPanel> popItemsPanel;
  engine::Ref<MyPopupPanel> popPriceOffsetPanel;
  engine::Ref<MyPopupPanel> popCouponsPanel;
  engine::Ref<MyPopupPanel> popRecipePanel;
  engine::Ref<MyPopupPanel> popCarriagesPanel;
  engine::Ref<MyPopupPanel> popMonstersPanel;
  engine::Ref<MyButton> btnSetFavorite;
  engine::Ref<MyButton> btnCoupon;
  engine::Ref<MyButton> btnPriceChange;
  engine::Ref<MyButton> btnBuildingStatistics;
  engine::Ref<MyButton> btnRelatedCarriages;
  engine::Ref<MyButton> btnViewItemInfo;

  std::shared_ptr<Village> village;
  engine::Ref<engine::GameObject> selectedCouponBlock;
  engine::RoutineHandle tmpPopPanelRoutine;

  // --- Dialog calls ---
  void onCreated() override;
  void hideAllPopPanels() override;
  using MyDialog::show;
  bool show() override;
  bool show(std::shared_ptr<Village> data);
  using MyDialog::hide;
  bool hide(AnimationMode mode) override;
  void showMoreInfo();
  void hideMoreInfo();
  void doClose() override;
  void updateDisplay() override;
  bool processEscapeFunc() override;
  void testing1() override;
  void testing3() override;
  const engine::CallTableBase* callTable() const override;

  BaseScene* baseScene() const;
  // The scene's tutorial points at the sheet (states 205 to 209).
  bool isShowingTutorial() const;

  // --- The sheet ---
  // The tax rate as the sheet shows it: per mille, one decimal at most ("5%", "3.8%").
  static std::string taxRateText(float taxRate);
  // Output per hour of a produce speed given per 180 s economy step.
  static int outputPerHour(float producePerStep);
  void initProductsPanel();
  void updateQuestPanel();
  void updateNeedPanel();
  void updateFavoriteButton();
  void doClickHappiness();

  // --- Quest ---
  void doShowQuests();
  void doCompleteQuest();
  void doRefuseQuest();
  void doAddNote();

  // --- Favourite and coupons ---
  void doSwitchFavorite();
  void doShowCoupons();
  void showPopCouponsPanel();
  void doClickCoupon(int param);
  void doUseCoupon();

  // --- Pop panels ---
  void doViewProductsInStorage();
  void doClickProduct(int itemKey);
  void doClickIngredient(int itemKey);
  void doViewRelatedCarriages();
  void doViewStatistics();
  void doViewPriceChange();
  void doViewMonsters();
  void showItemMoreInfo(MyButton* btn);
  void hideItemMoreInfo(MyButton* btn);
  void showPopItemsPanel();
  void updateMarketInfo();
  void showPopRecipePanel(int itemKey);
  engine::GameObject* createRecipeBlock(int i, engine::GameObject* tpl, int itKey, int number,
                                        engine::GameObject* parent, bool bIsOutput);
  void showPopCarriagesPanel();
  void showPopStatisticsPanel();
  void showPopMonstersPanel(const std::shared_ptr<Village>& v);
  void showPopPriceOffsetPanel(float interval, bool bForce);
  // The price change of a good at this village in whole percent, the Popular_Item buff's effect
  // added when it targets the good.
  int getPriceChangePercent(int itemKey) const;
  static void updatePriceChangePanel(engine::GameObject* parent, int percentVal, bool bReposition,
                                     float invertOffsetY);
  void hidePopItemsPanel();
  void hidePopRecipePanel();
  void hidePopCarriagesPanel();
  void hidePopStatisticsPanel();
  void hidePopMonstersPanel();
  void hidePopPriceOffsetPanel();
  void hidePopQuestsPanel();
  void hidePopCouponsPanel();

  // --- Developer hook ---
  // The next (or previous) village of the game, wrapping over the real number of villages.
  void testing_changeVillage(bool bNext);
  void testing2() override;
  void testing4() override;
  void testing5() override;
  void testing_addItem();
  void testing_clearCouponsAndHappiness();
  void testing_addCouponAndHappiness();
  void testing_unlockAllItems();
  void testing_priceChange();

 private:
  engine::Routine _processShowPopPriceOffsetPanel(float interval, bool bForce);
  engine::GameObject* _createPriceOffsetBlock(int index, int itemKey, int percentVal, engine::GameObject* tpl,
                                              engine::Vec2 size, engine::GameObject* parentLayer);
  // Blocks of the price-change list: how many and which goods they show.
  int priceOffsetBlockCount() const;
  void sizePriceOffsetList(int blocks);
  void destroyPriceOffsetBlocks();
};
