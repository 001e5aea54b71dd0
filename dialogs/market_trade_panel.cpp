// The market's trade panel and its single trades. The trade itself is the world's (world/trade.h):
// the panel asks for it, then shows what it did or why it was refused.
#include <algorithm>
#include <limits>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "dialogs/market_dialog.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_layout.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/trade.h"
#include "world/village.h"

using engine::GameObject;

// The price is taken afresh from the village before anything is drawn, because updateTradePanel
// multiplies by the item's own price. The amount starts at 0, so the panel opens with "deal all"
// enabled and submit disabled.
void MarketDialog::showTradePanel(int itemKey) {
  currItem = Item::getInstance(itemKey);
  if (currItem && village) currItem->price = village->getItemPrice(itemKey);
  if (MyPopupPanel* p = popTradePanel.get()) p->show();
  // Moved without a notification: a change sent here would be worked out with the maxDealNumber of
  // the item shown before, and would play the counting sound.
  if (engine::Slider* s = slider.get()) s->setValueWithoutNotify(0.0f);
  // An item absent from currItemDic gives 0, which keeps the amount at 0 wherever the slider
  // stands.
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

// Used after a cancel and after a completed trade. The visible state is read before hiding, so the
// tutorial indicator comes back only when a panel was really open, not on a repeated call.
void MarketDialog::hideTradePanel() {
  MyPopupPanel* p = popTradePanel.get();
  const bool bWasVisible = p && p->isVisible();
  if (p) p->hide(true);
  unhighlightBlock(currClickedBlock.get());
  if (bWasVisible && isShowingTutorial()) {
    // The callback runs 0.2 s later, when the dialog may be gone, so it goes through a Ref and
    // checks it instead of using a bare this.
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
  // The slider's value is a share of maxDealNumber, rounded to whole units: with 10 units and a
  // value of 0.33, 3.3 becomes 3. The amount must be set before the panel and the buttons are
  // refreshed, as both read it.
  dealNumber = numeric::roundToInt(static_cast<float>(maxDealNumber) * value);
  updateTradePanel();
  SoundManager::playWithCheck("counting_sound", 1, 0.1f);
  updateTradeButtons();
}

// A figure for display: the tax is rounded on its own, apart from the extra profit, while the sum
// announced after a sale comes from the trade's result. A rate of 0.1 on 250 shows 25.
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

// Extra profit is left out by passing a null carriage, so a call that asks for it while no
// carriage is selected gets the same result as one that does not.
int MarketDialog::getSellingMoney(int itemKey, int number, bool bConsiderTax,
                                  bool bConsiderExtraProfit) const {
  if (!village) return 0;
  return Trade::sellingMoney(*village, itemKey, number, bConsiderTax,
                             bConsiderExtraProfit ? selectedCarriage.get() : nullptr);
}

// Redraws from currItem, dealNumber and bSelling without changing them, so callers set those
// first. The money label shows the amount before tax and extra profit, which stand beside it in
// their own labels: 3 units at 40 show 120 whatever the tax is.
void MarketDialog::updateTradePanel() {
  const Item* it = currItem.get();
  if (!it) return;
  const int n = dealNumber;
  const int gross = Trade::costOf(n, it->price);
  if (engine::Text* t = lblItemName.get()) t->setText(Item::getNameByKey(it->key));
  if (engine::Text* t = lblAmount.get()) t->setText(std::to_string(n));
  if (engine::Text* t = lblSize.get())
    t->setText(std::to_string(Trade::costOf(n, Item::getPrototypeSize(it->key))));
  if (engine::Text* t = lblWeight.get())
    t->setText(std::to_string(Trade::costOf(n, Item::getPrototypeWeight(it->key))));
  if (engine::Text* t = lblTradeMoney.get()) t->setText(std::to_string(gross));
  if (bSelling) {
    if (engine::Text* t = lblTax.get()) {
      t->gameObject().setActive(true);
      // As high as the panel's other texts: smaller, the tax does not read.
      t->setText(buildTaxString(getTaxMoney(gross), 20));
      dialog_ui::keepReadable(&t->gameObject());
    }
    const int extra = getExtraProfitMoney(gross);
    if (engine::Text* t = lblExtraProfit.get()) {
      // Zero or a negative figure hides the label, and only a visible one is placed next to the
      // money.
      t->gameObject().setActive(extra > 0);
      if (extra > 0) {
        t->setText("(+" + std::to_string(extra) + ")");
        if (engine::Text* money = lblTradeMoney.get())
          MyUtilsLayout::repositionFieldAndValue(&money->gameObject(), &t->gameObject(), 10.0f);
      }
    }
  } else {
    // The same panel serves both modes, so labels left on by a sale must be switched off for a
    // purchase.
    if (engine::Text* t = lblTax.get()) t->gameObject().setActive(false);
    if (engine::Text* t = lblExtraProfit.get()) t->gameObject().setActive(false);
  }
}

// The two buttons exclude each other: at amount 0 only "deal all" works, and from 1 upwards only
// submit does.
void MarketDialog::updateTradeButtons() {
  if (MyButton* b = btnSubmit.get()) updateButtonEnDisable(&b->gameObject(), dealNumber > 0, false);
  if (MyButton* b = btnDealAll.get()) updateButtonEnDisable(&b->gameObject(), dealNumber == 0, false);
}

// A refused trade leaves the panel open, often with an amount that showTradeRefusal has just
// lowered, so the player can submit again. An amount of 0 trades nothing but still closes the
// panel, since bOk starts true.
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

namespace {

// Gives a missing village or carriage the same form as a refusal by the trade itself, so sellItem
// and buyItem need only one failure path.
TradeResult notAtVillage() {
  TradeResult r;
  r.refusal = TradeRefusal::NotAtVillage;
  return r;
}

}  // namespace

// Why a single trade was refused, told the player's way.
bool MarketDialog::showTradeRefusal(const TradeResult& r, bool bSellingMode) {
  MyScene* s = scene.get();
  // The result tells the caller whether the error alert was already raised here: true only for the
  // default branch, false for the refusals explained by a message, a sound or a log line.
  switch (r.refusal) {
    // The message names the side that takes the goods in, the village for a sale and the carriage
    // for a purchase. The slider then moves to the number that fits.
    case TradeRefusal::VillageFull:
    case TradeRefusal::CarriageFull:
      if (s)
        s->growl(MyUtils::getString("Popup/S_POPMSG_TRADE_FAILED") +
                     MyUtils::getString("Popup/S_POPMSG_CAPACITY_NOT_ENOUGH",
                                        MyUtils::getString(bSellingMode ? "S_VILLAGE" : "S_CARRIAGE")),
                 false);
      SoundManager::playError(1);
      updateSliderAsMaxNumber(bSellingMode);
      break;
    // The slider is refitted in buying mode whatever bSellingMode says.
    case TradeRefusal::NoMoney:
      if (s) s->growlNoMoney();
      updateSliderAsMaxNumber(false);
      break;
    // The player gets only a sound here, so doDealAll still adds its alert.
    case TradeRefusal::NothingPaid:
      logWarning(bSellingMode ? "earnedMoney is negative! earnedMoney: " + std::to_string(r.money)
                              : "cost is negative! cost: " + std::to_string(r.money));
      SoundManager::playError(1);
      break;
    default:
      logWarning(r.refusal == TradeRefusal::NotAtVillage ? "the carriage is not at the village!"
                 : bSellingMode                          ? "carriage decrease item error!"
                                                         : "village decrease item error!");
      if (s) s->alertError();
      return true;
  }
  return false;
}

// pAlerted is written only when the trade is refused. With a null item it stays untouched, so the
// caller must initialise it.
bool MarketDialog::sellItem(const Item* item, int number, bool* pAlerted) {
  if (!item) {
    logWarning("item is null!");
    return false;
  }
  const int key = item->key;
  // The condition comes first because both pointers are dereferenced for the call. The goods and
  // money are the trade's business; what follows only reports r.
  const TradeResult r =
      village && selectedCarriage ? Trade::sell(*village, *selectedCarriage, key, number) : notAtVillage();
  if (!r) {
    const bool bAlerted = showTradeRefusal(r, true);
    if (pAlerted) *pAlerted = bAlerted;
    return false;
  }
  if (BaseScene* s = baseScene())
    if (MyStatusBar* bar = s->statusBar.get()) bar->showPopupedMoney(r.money, true);
  if (MyScene* s = scene.get())
    s->growl(MyUtils::getString("Popup/S_POPMSG_HAS_SELL_ITEM", number, Item::getNameByKey(key)), false);
  SoundManager::playCashRegister();
  showUnlockedItems(r.unlockedItems);
  return true;
}

bool MarketDialog::buyItem(const Item* item, int number, bool* pAlerted) {
  if (!item) {
    logWarning("item is null!");
    return false;
  }
  const int key = item->key;
  // The price is refreshed so that a panel redrawn after a refusal counts with the village's
  // present price.
  if (currItem && currItem->key == key && village) currItem->price = village->getItemPrice(key);
  const TradeResult r =
      village && selectedCarriage ? Trade::buy(*village, *selectedCarriage, key, number) : notAtVillage();
  if (!r) {
    const bool bAlerted = showTradeRefusal(r, false);
    if (pAlerted) *pAlerted = bAlerted;
    return false;
  }
  // The money is negated because a purchase takes it from the player; sellItem passes it as it is.
  if (BaseScene* s = baseScene())
    if (MyStatusBar* bar = s->statusBar.get()) bar->showPopupedMoney(-r.money, true);
  if (MyScene* s = scene.get())
    s->growl(MyUtils::getString("Popup/S_POPMSG_HAS_BUY_ITEM", number, Item::getNameByKey(key)), false);
  SoundManager::playBuy();
  // Reached only after a successful purchase, so a refused one does not advance the tutorial.
  if (BaseScene* s = baseScene()) s->attemptShowNextTutorial(TutorialSteps::kBuyGoods, false);
  return true;
}

// Sets the amount to what can really be traded, expressed as a share of maxDealNumber: a fit of 5
// out of 20 puts the slider at 0.25 and the amount back at 5. Without a slider the lesser of the
// two numbers is used directly.
void MarketDialog::updateSliderAsMaxNumber(bool bSellingMode) {
  const Item* it = currItem.get();
  if (!it || !village) return;
  const int money = GameData::Instance ? GameData::Instance->money() : 0;
  int fit = Trade::fitNumber(*village, selectedCarriage.get(), it->key, bSellingMode, money);
  fit = std::max(0, fit);
  // The test avoids a division by zero when there is nothing to trade.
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

// Ignores the slider and trades the lesser of what the giving side holds and what fits: 12 held
// with room for 8 trades 8.
void MarketDialog::doDealAll() {
  const Item* it = currItem.get();
  if (!it || !village || !selectedCarriage) return;
  const int key = it->key;
  const int money = GameData::Instance ? GameData::Instance->money() : 0;
  const int held = bSelling ? selectedCarriage->getItemNumber(key) : village->getItemNumber(key);
  const int n = std::min(held, Trade::fitNumber(*village, selectedCarriage.get(), key, bSelling, money));
  log("doDealAll: " + std::to_string(n) + (bSelling ? " to sell" : " to buy"));
  // Nothing can be traded, so the panel stays open and the button is disabled until
  // updateTradeButtons next sets it.
  if (n <= 0) {
    if (MyScene* s = scene.get()) s->growl("S_POPMSG_TRADE_FAILED_DETAIL", false);
    SoundManager::playNotify(1);
    if (MyButton* b = btnDealAll.get()) disableButton(&b->gameObject(), false);
    return;
  }
  // Must start false, since a trade that ends without a refusal result never writes it.
  bool bAlerted = false;
  const bool bOk = bSelling ? sellItem(it, n, &bAlerted) : buyItem(it, n, &bAlerted);
  if (bOk) {
    dealNumber = 0;
    hideMask();
    hideTradePanel();
    reset();
  } else if (MyScene* s = scene.get(); s && !bAlerted) {
    // The error alert once, not a second time behind the trade's own.
    s->alertError();
  }
}

void MarketDialog::addTradeHistory(Carriage* cr, int itemKey, int tradingMoney) {
  if (cr) Trade::addTradeHistory(*cr, itemKey, tradingMoney);
}

// Runs the unlock check by itself, outside a sale; sellItem instead shows the list that came with
// its trade result.
void MarketDialog::checkVillageUnlockedItems() {
  if (village) showUnlockedItems(village->checkUnlockedProducts());
}

void MarketDialog::showUnlockedItems(const std::vector<int>& keys) {
  for (int key : keys)
    if (MyScene* s = scene.get())
      s->growl(MyUtils::getString("Popup/S_POPMSG_HAS_UNLOCKED_ITEM", Item::getNameByKey(key)), false);
}
