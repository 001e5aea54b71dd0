// The market's trade panel and its single trades. On the world map the clock keeps running under
// the window, so a trade reads the stock, cargo, room, price and money again when it is confirmed,
// checks every step first and only then moves anything: goods and money move together or not at all.
#include <algorithm>
#include <limits>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "dialogs/market_dialog.h"
#include "dialogs/market_rules.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/village.h"

using engine::GameObject;

using namespace market_rules;

bool MarketDialog::isCarriageStillHere() const {
  return selectedCarriage && village && getCarriageIndex(selectedCarriage) >= 0;
}

void MarketDialog::refuse(const std::string& key, bool bAlert) {
  MyScene* s = scene.get();
  if (!s) return;
  if (bAlert)
    s->alert(key);
  else
    s->growl(key, false);
}

void MarketDialog::showTradePanel(int itemKey) {
  currItem = Item::getInstance(itemKey);
  if (currItem && village) currItem->price = village->getItemPrice(itemKey);
  if (MyPopupPanel* p = popTradePanel.get()) p->show();
  if (engine::Slider* s = slider.get()) s->setValueWithoutNotify(0.0f);
  maxDealNumber = currItemDic.get(itemKey, 0);
  dealNumber = 0;
  if (MyButton* b = btnSubmit.get())
    dialog_ui::setChildText(&b->gameObject(), "Text", MyUtils::getString(bSelling ? "S_SELL" : "S_BUY"));
  if (MyButton* b = btnDealAll.get())
    dialog_ui::setChildText(&b->gameObject(), "Text",
                            MyUtils::getString(bSelling ? "S_SELL_ALL" : "S_BUY_ALL"));
  updateTradePanel();
  updateTradeButtons();
}

void MarketDialog::hideTradePanel() {
  MyPopupPanel* p = popTradePanel.get();
  const bool bWasVisible = p && p->isVisible();
  if (p) p->hide(true);
  unhighlightBlock(currClickedBlock.get());
  if (bWasVisible && isShowingTutorial()) {
    engine::Ref<MarketDialog> self(this);
    delayProcess(0.2f, [self] {
      if (MarketDialog* d = self.get()) d->showTutorialIndicator();
    });
  }
}

void MarketDialog::doCancelDeal() {
  hideMask();
  hideTradePanel();
}

void MarketDialog::onSliderValueChanged(engine::Slider* aSlider, float value) {
  (void)aSlider;
  dealNumber = numeric::roundToInt(static_cast<float>(maxDealNumber) * value);
  updateTradePanel();
  SoundManager::playWithCheck("counting_sound", 1, 0.1f);
  updateTradeButtons();
}

int MarketDialog::getTaxMoney(int totalMoney) const {
  return village ? numeric::roundToInt(village->taxRate() * static_cast<float>(totalMoney)) : 0;
}

int MarketDialog::getExtraProfitMoney(int totalMoney) const {
  return selectedCarriage
             ? numeric::roundToInt(selectedCarriage->extraProfitFactor * static_cast<float>(totalMoney))
             : 0;
}

std::string MarketDialog::buildTaxString(int tax, int fontSize) {
  const std::string text = "(" + MyUtils::getString("S_TAX_FIELD") + ": " + std::to_string(tax) + ")";
  return MyUtils::buildResizedText(MyUtils::buildColorfulText(text, "E73333"), fontSize);
}

int MarketDialog::getSellingMoney(int itemKey, int number, bool bConsiderTax,
                                  bool bConsiderExtraProfit) const {
  if (!village) return 0;
  return sellingMoney(costOf(number, village->getItemPrice(itemKey)), village->taxRate(),
                      selectedCarriage ? selectedCarriage->extraProfitFactor : 0.0f, bConsiderTax,
                      bConsiderExtraProfit && selectedCarriage);
}

void MarketDialog::updateTradePanel() {
  const Item* it = currItem.get();
  if (!it) return;
  const int n = dealNumber;
  const int gross = costOf(n, it->price);
  if (engine::Text* t = lblItemName.get()) t->setText(Item::getNameByKey(it->key));
  if (engine::Text* t = lblAmount.get()) t->setText(std::to_string(n));
  if (engine::Text* t = lblSize.get())
    t->setText(std::to_string(unitsTimes(n, Item::getPrototypeSize(it->key))));
  if (engine::Text* t = lblWeight.get())
    t->setText(std::to_string(unitsTimes(n, Item::getPrototypeWeight(it->key))));
  if (engine::Text* t = lblTradeMoney.get()) t->setText(std::to_string(gross));
  if (bSelling) {
    if (engine::Text* t = lblTax.get()) {
      t->gameObject().setActive(true);
      // As high as the panel's other texts: smaller, the tax does not read.
      t->setText(buildTaxString(getTaxMoney(gross), 20));
    }
    const int extra = getExtraProfitMoney(gross);
    if (engine::Text* t = lblExtraProfit.get()) {
      t->gameObject().setActive(extra > 0);
      if (extra > 0) {
        t->setText("(+" + std::to_string(extra) + ")");
        if (engine::Text* money = lblTradeMoney.get())
          MyUtils::repositionFieldAndValue(&money->gameObject(), &t->gameObject(), 10.0f);
      }
    }
  } else {
    if (engine::Text* t = lblTax.get()) t->gameObject().setActive(false);
    if (engine::Text* t = lblExtraProfit.get()) t->gameObject().setActive(false);
  }
}

void MarketDialog::updateTradeButtons() {
  if (MyButton* b = btnSubmit.get()) updateButtonEnDisable(&b->gameObject(), dealNumber > 0, false);
  if (MyButton* b = btnDealAll.get()) updateButtonEnDisable(&b->gameObject(), dealNumber == 0, false);
}

void MarketDialog::doSubmitDeal() {
  const int n = dealNumber;
  bool bOk = true;
  if (n > 0) bOk = bSelling ? sellItem(currItem.get(), n) : buyItem(currItem.get(), n);
  if (!bOk) return;
  dealNumber = 0;
  hideMask();
  hideTradePanel();
  reset();
}

// A good to trade and the carriage still at the village; a refusal says why.
bool MarketDialog::isTradePossible(const Item* item) {
  if (!item) {
    logWarning("item is null!");
    return false;
  }
  if (!village || !selectedCarriage || !isCarriageStillHere()) {
    logWarning("the carriage is not at the village!");
    if (MyScene* s = scene.get()) s->alertError();
    return false;
  }
  return true;
}

bool MarketDialog::sellItem(const Item* item, int number) {
  if (!isTradePossible(item)) return false;
  const int key = item->key;
  Village& v = *village;
  Carriage& cr = *selectedCarriage;
  if (!villageHasRoom(v, key, number)) {
    if (MyScene* s = scene.get())
      s->growl(MyUtils::getString("Popup/S_POPMSG_TRADE_FAILED") +
                   MyUtils::getString("Popup/S_POPMSG_CAPACITY_NOT_ENOUGH", MyUtils::getString("S_VILLAGE")),
               false);
    SoundManager::playError(1);
    updateSliderAsMaxNumber(true);
    return false;
  }
  if (cr.getItemNumber(key) < number) {
    if (MyScene* s = scene.get()) s->alertError();
    logWarning("carriage decrease item error!");
    return false;
  }
  const int untaxed = getSellingMoney(key, number, false, true);
  const int paid = getSellingMoney(key, number, true, true);
  if (paid <= 0) {
    // Nothing moves: goods are never given away for nothing.
    logWarning("earnedMoney is negative! earnedMoney: " + std::to_string(paid));
    SoundManager::playError(1);
    return false;
  }
  const TradeSnapshot before(v, cr);
  if (!v.incrItem(key, static_cast<float>(number))) {
    logWarning("village increase item error!");
    if (MyScene* s = scene.get()) s->alertError();
    return false;
  }
  if (!cr.decrItem(key, number)) {
    before.restore(v, cr);
    if (MyScene* s = scene.get()) s->alertError();
    logWarning("carriage decrease item error!");
    return false;
  }
  if (GameData* gd = GameData::Instance.get()) gd->increaseMoney(paid);
  if (BaseScene* s = baseScene())
    if (MyStatusBar* bar = s->statusBar.get()) bar->showPopupedMoney(paid, true);
  addTradeHistory(&cr, key, numeric::negWrap(untaxed));
  if (isPurchaseQuestOf(v, key)) v.quest->decreaseProgress(number);
  v.decrNeed(key, number);
  if (MyScene* s = scene.get())
    s->growl(MyUtils::getString("Popup/S_POPMSG_HAS_SELL_ITEM", number, Item::getNameByKey(key)), false);
  SoundManager::playCashRegister();
  checkVillageUnlockedItems();
  cr.sellCount = numeric::addWrap(cr.sellCount, 1);
  cr.sellItems = numeric::addWrap(cr.sellItems, number);
  cr.earnedMoney = numeric::addWrap(cr.earnedMoney, untaxed);
  return true;
}

bool MarketDialog::buyItem(const Item* item, int number) {
  if (!isTradePossible(item)) return false;
  const int key = item->key;
  Village& v = *village;
  Carriage& cr = *selectedCarriage;
  GameData* gd = GameData::Instance.get();
  const int price = v.getItemPrice(key);
  if (currItem && currItem->key == key) currItem->price = price;
  const int cost = costOf(number, price);
  if (cost <= 0) {
    logWarning("cost is negative! cost: " + std::to_string(cost));
    SoundManager::playError(1);
    return false;
  }
  if (!gd || gd->money() < cost) {
    if (MyScene* s = scene.get()) s->growlNoMoney();
    updateSliderAsMaxNumber(false);
    return false;
  }
  if (!carriageHasRoom(cr, key, number)) {
    if (MyScene* s = scene.get())
      s->growl(MyUtils::getString("Popup/S_POPMSG_TRADE_FAILED") +
                   MyUtils::getString("Popup/S_POPMSG_CAPACITY_NOT_ENOUGH", MyUtils::getString("S_CARRIAGE")),
               false);
    SoundManager::playError(1);
    updateSliderAsMaxNumber(false);
    return false;
  }
  if (!villageHolds(v, key, number)) {
    if (MyScene* s = scene.get()) s->alertError();
    logWarning("village decrease item error!");
    return false;
  }
  const TradeSnapshot before(v, cr);
  if (!gd->decreaseMoney(cost, false)) {
    if (MyScene* s = scene.get()) s->growlNoMoney();
    return false;
  }
  if (!cr.incrItem(key, number, cost) || !v.decrItem(key, static_cast<float>(number))) {
    before.restore(v, cr);
    if (MyScene* s = scene.get()) s->alertError();
    logWarning("village decrease item error!");
    return false;
  }
  if (BaseScene* s = baseScene())
    if (MyStatusBar* bar = s->statusBar.get()) bar->showPopupedMoney(-cost, true);
  addTradeHistory(&cr, key, cost);
  if (isPurchaseQuestOf(v, key)) v.quest->increaseProgress(number, true);
  v.incrNeed(key, number);
  if (MyScene* s = scene.get())
    s->growl(MyUtils::getString("Popup/S_POPMSG_HAS_BUY_ITEM", number, Item::getNameByKey(key)), false);
  SoundManager::playBuy();
  cr.buyCount = numeric::addWrap(cr.buyCount, 1);
  cr.buyItems = numeric::addWrap(cr.buyItems, number);
  cr.buyMoney = numeric::addWrap(cr.buyMoney, cost);
  if (BaseScene* s = baseScene()) s->attemptShowNextTutorial(110, false);
  return true;
}

void MarketDialog::updateSliderAsMaxNumber(bool bSellingMode) {
  const Item* it = currItem.get();
  if (!it || !village) return;
  const int size = Item::getPrototypeSize(it->key);
  const int weight = Item::getPrototypeWeight(it->key);
  int fit = 0;
  if (bSellingMode) {
    fit = std::min(numeric::divInt(numeric::toInt(village->remainCapacity), size),
                   numeric::divInt(numeric::toInt(village->remainLoading), weight));
  } else if (selectedCarriage) {
    const int money = GameData::Instance ? GameData::Instance->money() : 0;
    fit = std::min({numeric::divInt(selectedCarriage->remainCapacity, size),
                    numeric::divInt(selectedCarriage->remainLoading, weight),
                    numeric::divInt(money, village->getItemPrice(it->key))});
  }
  fit = std::max(0, fit);
  const float value = maxDealNumber > 0 ? static_cast<float>(fit) / static_cast<float>(maxDealNumber) : 0.0f;
  log("updateSliderAsMaxNumber: fit " + std::to_string(fit) + " of " + std::to_string(maxDealNumber));
  if (engine::Slider* s = slider.get()) {
    s->setValue(value);
    // An unchanged value sends no change: the amount follows the slider either way.
    dealNumber = numeric::roundToInt(static_cast<float>(maxDealNumber) * s->value());
  } else {
    dealNumber = std::min(fit, maxDealNumber);
  }
  updateTradePanel();
  updateTradeButtons();
}

void MarketDialog::doDealAll() {
  const Item* it = currItem.get();
  if (!it || !village || !selectedCarriage) return;
  const int key = it->key;
  const int size = Item::getPrototypeSize(key);
  const int weight = Item::getPrototypeWeight(key);
  int n = 0;
  if (bSelling) {
    n = std::min({selectedCarriage->getItemNumber(key),
                  numeric::divInt(numeric::toInt(village->remainCapacity), size),
                  numeric::divInt(numeric::toInt(village->remainLoading), weight)});
  } else {
    const int money = GameData::Instance ? GameData::Instance->money() : 0;
    n = std::min({village->getItemNumber(key), numeric::divInt(selectedCarriage->remainCapacity, size),
                  numeric::divInt(selectedCarriage->remainLoading, weight),
                  numeric::divInt(money, village->getItemPrice(key))});
  }
  log("doDealAll: " + std::to_string(n) + (bSelling ? " to sell" : " to buy"));
  if (n <= 0) {
    if (MyScene* s = scene.get()) s->growl("S_POPMSG_TRADE_FAILED_DETAIL", false);
    SoundManager::playNotify(1);
    if (MyButton* b = btnDealAll.get()) disableButton(&b->gameObject(), false);
    return;
  }
  const bool bOk = bSelling ? sellItem(it, n) : buyItem(it, n);
  if (bOk) {
    dealNumber = 0;
    hideMask();
    hideTradePanel();
    reset();
  } else if (MyScene* s = scene.get()) {
    s->alertError();
  }
}

void MarketDialog::addTradeHistory(Carriage* cr, int itemKey, int tradingMoney) {
  log("add trade history >>> " + std::to_string(itemKey) + ": " + std::to_string(tradingMoney));
  if (cr) cr->gainTradeExp(itemKey, tradingMoney);
}

void MarketDialog::checkVillageUnlockedItems() {
  if (!village) return;
  for (int key : village->checkUnlockedProducts())
    if (MyScene* s = scene.get())
      s->growl(MyUtils::getString("Popup/S_POPMSG_HAS_UNLOCKED_ITEM", Item::getNameByKey(key)), false);
}
