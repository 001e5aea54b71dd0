// The market's bulk trades and its price-change panel. A bulk plan is made when the button is
// pressed; the world clock runs on while the confirmation is open, so at the answer the plan is
// checked whole against the state then and refused with nothing moved when it no longer fits.
#include <algorithm>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "dialogs/market_dialog.h"
#include "dialogs/market_rules.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/sound_manager.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/village.h"

using engine::GameObject;
using engine::Vec2;
using namespace market_rules;

// --- Buying everything that fits ---

Dictionary<int, int> MarketDialog::planBuyAll(int* cost) const {
  Dictionary<int, int> plan;
  int64_t total = 0;
  if (village && selectedCarriage) {
    int cap = selectedCarriage->remainCapacity;
    int load = selectedCarriage->remainLoading;
    int money = GameData::Instance ? GameData::Instance->money() : 0;
    for (const auto& [key, count] : village->getItemDicForTrade()) {
      int c = count;
      const int size = Item::getPrototypeSize(key);
      const int weight = Item::getPrototypeWeight(key);
      const int price = village->getItemPrice(key);
      if (cap < unitsTimes(c, size) || load < unitsTimes(c, weight) ||
          static_cast<int64_t>(price) * c >= money)
        c = std::min(
            {c, numeric::divInt(cap, size), numeric::divInt(load, weight), numeric::divInt(money, price)});
      if (c <= 0) continue;
      const int spend = costOf(c, price);
      total += spend;
      plan.set(key, c);
      load -= unitsTimes(c, weight);
      money -= spend;
      cap -= unitsTimes(c, size);
    }
  }
  if (cost)
    *cost =
        total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(total);
  return plan;
}

// Buying or selling all waits for the tutorial and needs a carriage; a refusal says why.
bool MarketDialog::mayTradeAll() {
  if (isShowingTutorial()) {
    if (BaseScene* s = baseScene()) s->alertFinishTutorialFirst();
    return false;
  }
  if (!selectedCarriage) {
    refuse("S_POPMSG_NO_CARRIAGE_TO_TRADE", true);
    return false;
  }
  return true;
}

void MarketDialog::doBuyAllItems() {
  if (!mayTradeAll()) return;
  BaseScene* s = baseScene();
  currItemDic = village ? village->getItemDicForTrade() : Dictionary<int, int>{};
  if (currItemDic.empty()) {
    refuse("S_POPMSG_MARKET_ITEM_EMPTY", true);
    SoundManager::playError(1);
    return;
  }
  int cost = 0;
  Dictionary<int, int> plan = planBuyAll(&cost);
  if (cost <= 0) {
    refuse("S_POPMSG_CARRIAGE_ITEM_FULL", true);
    SoundManager::playError(1);
    return;
  }
  if (!s) return;
  engine::Ref<MarketDialog> self(this);
  s->confirmMoney("Popup/S_POPMSG_BUY_ALL_ITEMS", cost, [self, cost, plan] {
    if (MarketDialog* d = self.get()) d->processBuyAllItems(cost, plan);
  });
}

void MarketDialog::processBuyAllItems(int overallCost, const Dictionary<int, int>& targetDic) {
  if (!selectedCarriage || !village) {
    logWarning("selectedCarriage is null!");
    return;
  }
  MyScene* s = scene.get();
  if (overallCost <= 0) {
    if (s) s->growl("S_POPMSG_CARRIAGE_ITEM_FULL", false);
    SoundManager::playError(1);
    return;
  }
  GameData* gd = GameData::Instance.get();
  Village& v = *village;
  Carriage& cr = *selectedCarriage;
  // The plan against the state now: every good still in stock at the price confirmed, all of it
  // within the carriage's room together.
  int64_t costNow = 0, space = 0, weight = 0;
  bool bFits = isCarriageStillHere();
  for (const auto& [key, n] : targetDic) {
    if (!bFits) break;
    costNow += static_cast<int64_t>(n) * v.getItemPrice(key);
    space += static_cast<int64_t>(n) * Item::getPrototypeSize(key);
    weight += static_cast<int64_t>(n) * Item::getPrototypeWeight(key);
    bFits = n > 0 && villageHolds(v, key, n);
  }
  bFits = bFits && costNow == overallCost && space <= cr.remainCapacity && weight <= cr.remainLoading;
  if (!bFits) {
    logWarning("the market changed since the plan; nothing bought");
    if (s) s->alertError();
    return;
  }
  if (!gd || gd->money() < overallCost) {
    if (s) s->growlNoMoney();
    return;
  }
  const TradeSnapshot before(v, cr);
  if (!gd->decreaseMoney(overallCost, false)) {
    if (s) s->growlNoMoney();
    return;
  }
  for (const auto& [key, n] : targetDic) {
    const int price = v.getItemPrice(key);
    if (!cr.incrItem(key, n, costOf(n, price)) || !v.decrItem(key, static_cast<float>(n))) {
      before.restore(v, cr);
      logWarning("bulk purchase refused at " + std::to_string(key) + "; nothing bought");
      if (s) s->alertError();
      return;
    }
  }
  if (BaseScene* bs = baseScene())
    if (MyStatusBar* bar = bs->statusBar.get()) bar->showPopupedMoney(-overallCost, true);
  int amount = 0;
  for (const auto& [key, n] : targetDic) {
    addTradeHistory(&cr, key, costOf(n, v.getItemPrice(key)));
    if (isPurchaseQuestOf(v, key)) v.quest->increaseProgress(n, true);
    v.incrNeed(key, n);
    amount = numeric::addWrap(amount, n);
  }
  reset();
  SoundManager::playBuy();
  SoundManager::playPut(5);
  cr.buyCount = numeric::addWrap(cr.buyCount, 1);
  cr.buyItems = numeric::addWrap(cr.buyItems, amount);
  cr.buyMoney = numeric::addWrap(cr.buyMoney, overallCost);
}

// --- Selling everything that fits ---

Dictionary<int, int> MarketDialog::planSellAll(int* untaxed, int* earned) const {
  Dictionary<int, int> plan;
  int sumUntaxed = 0, sumEarned = 0;
  if (village && selectedCarriage) {
    int cap = numeric::toInt(village->remainCapacity);
    int load = numeric::toInt(village->remainLoading);
    for (const auto& [key, c] : selectedCarriage->getItemDic()) {
      const int size = Item::getPrototypeSize(key);
      const int weight = Item::getPrototypeWeight(key);
      int f = c;
      if (cap < unitsTimes(c, size) || load < unitsTimes(c, weight))
        f = std::min(numeric::divInt(cap, size), numeric::divInt(load, weight));
      if (f <= 0) continue;
      sumUntaxed = numeric::addWrap(sumUntaxed, getSellingMoney(key, f, false, true));
      sumEarned = numeric::addWrap(sumEarned, getSellingMoney(key, f, true, true));
      plan.set(key, f);
      load -= unitsTimes(f, weight);
      cap -= unitsTimes(f, size);
    }
  }
  if (untaxed) *untaxed = sumUntaxed;
  if (earned) *earned = sumEarned;
  return plan;
}

void MarketDialog::doSellAllItems() {
  if (!mayTradeAll()) return;
  BaseScene* s = baseScene();
  currItemDic = selectedCarriage->getItemDic();
  if (currItemDic.empty()) {
    refuse("S_POPMSG_CARRIAGE_ITEM_EMPTY", true);
    SoundManager::playError(1);
    return;
  }
  int untaxed = 0, earned = 0;
  Dictionary<int, int> plan = planSellAll(&untaxed, &earned);
  if (untaxed <= 0) {
    refuse("S_POPMSG_MARKET_ITEM_FULL", true);
    SoundManager::playError(1);
    return;
  }
  if (!s || !village) return;
  const int tax = numeric::roundToInt(village->taxRate() * static_cast<float>(untaxed));
  const std::string text = MyUtils::getString("Popup/S_POPMSG_SELL_ALL_ITEMS") +
                           MyUtils::getString("S_DEAL_MONEY") + buildTaxString(tax, 24) + ":";
  engine::Ref<MarketDialog> self(this);
  s->confirmMoney(text, untaxed, [self, earned, plan] {
    if (MarketDialog* d = self.get()) d->processSellAllItems(earned, plan);
  });
}

void MarketDialog::processSellAllItems(int earnedMoney, const Dictionary<int, int>& targetDic) {
  if (!selectedCarriage || !village) {
    logWarning("selectedCarriage is null!");
    return;
  }
  if (earnedMoney <= 0) return;
  MyScene* s = scene.get();
  Village& v = *village;
  Carriage& cr = *selectedCarriage;
  // The plan against the state now: the cargo still there, the village's room taken step by step
  // as its intake takes it, and the money still the one confirmed.
  bool bFits = isCarriageStillHere();
  float cap = v.remainCapacity, load = v.remainLoading;
  int earnedNow = 0;
  for (const auto& [key, n] : targetDic) {
    if (!bFits) break;
    const float size = static_cast<float>(Item::getPrototypeSize(key)) * static_cast<float>(n);
    const float weight = static_cast<float>(Item::getPrototypeWeight(key)) * static_cast<float>(n);
    bFits = n > 0 && cr.getItemNumber(key) >= n && !(cap < size || load < weight);
    cap -= size;
    load -= weight;
    earnedNow = numeric::addWrap(earnedNow, getSellingMoney(key, n, true, true));
  }
  if (!bFits || earnedNow != earnedMoney) {
    logWarning("the market changed since the plan; nothing sold");
    if (s) s->alertError();
    return;
  }
  const TradeSnapshot before(v, cr);
  Dictionary<int, int> untaxedDic;
  for (const auto& [key, n] : targetDic) {
    untaxedDic.set(key, getSellingMoney(key, n, false, true));
    if (!v.incrItem(key, static_cast<float>(n)) || !cr.decrItem(key, n)) {
      before.restore(v, cr);
      logWarning("bulk sale refused at " + std::to_string(key) + "; nothing sold");
      if (s) s->alertError();
      return;
    }
  }
  int amount = 0, untaxedSum = 0;
  for (const auto& [key, n] : targetDic) {
    const int a = untaxedDic.get(key, 0);
    addTradeHistory(&cr, key, numeric::negWrap(a));
    if (isPurchaseQuestOf(v, key)) v.quest->decreaseProgress(n);
    v.decrNeed(key, n);
    amount = numeric::addWrap(amount, n);
    untaxedSum = numeric::addWrap(untaxedSum, a);
  }
  if (GameData* gd = GameData::Instance.get()) gd->increaseMoney(earnedMoney);
  if (BaseScene* bs = baseScene())
    if (MyStatusBar* bar = bs->statusBar.get()) bar->showPopupedMoney(earnedMoney, true);
  reset();
  SoundManager::playCashRegister();
  SoundManager::playPut(5);
  checkVillageUnlockedItems();
  cr.sellCount = numeric::addWrap(cr.sellCount, 1);
  cr.sellItems = numeric::addWrap(cr.sellItems, amount);
  cr.earnedMoney = numeric::addWrap(cr.earnedMoney, untaxedSum);
}

// --- Price-change panel ---

void MarketDialog::doViewPriceChange() {
  showMask();
  showPopPriceOffsetPanel(0.03f, false);
}

void MarketDialog::showPopPriceOffsetPanel(float interval, bool bForce) {
  tmpPopPanelRoutine.stop();
  tmpPopPanelRoutine = engine::startRoutine(*this, _processShowPopPriceOffsetPanel(interval, bForce));
}

namespace {

void sizePriceList(GameObject* list, Vec2 size) {
  if (!list) return;
  const int blocks = static_cast<int>(list->childCount());
  const int rows = MyUtils::getRows(blocks, MarketDialog::PRICE_PANEL_PER_ROW);
  const float m = MarketDialog::PRICE_PANEL_MARGIN;
  dialog_ui::setUiHeight(list, 2.0f * m + (size.y + m) * static_cast<float>(rows) - m);
  dialog_ui::setUiLocalPosition(list, {0.0f, 0.0f});
}

}  // namespace

engine::Routine MarketDialog::_processShowPopPriceOffsetPanel(float interval, bool bForce) {
  MyPopupPanel* panel = popPriceOffsetPanel.get();
  if (!panel) co_return;
  panel->show();
  GameObject* templ = panel->gameObject().findChild("Template Block");
  GameObject* list = panel->gameObject().findChild("Scrollable Panel/Viewport/Display Panel");
  dialog_ui::setActive(templ, false);
  if (!templ || !list) co_return;
  if (bForce)
    for (GameObject* c : list->children()) engine::World::destroyNow(*c);
  const Vec2 size = dialog_ui::uiSize(templ);
  const std::shared_ptr<Village> v = village;
  const GameData* gd = GameData::Instance.get();
  int unlocked = 0;
  if (v && gd)
    for (const auto& [key, offset] : v->priceOffsetDic)
      if (gd->isItemUnlocked(key)) ++unlocked;
  int i = static_cast<int>(list->childCount());
  if (v && gd && i < unlocked) {
    dialog_ui::setUiHeight(list, 100.0f);
    dialog_ui::setUiLocalPosition(list, {0.0f, 0.0f});
    // The keys first: the table may change while the routine waits.
    std::vector<int> keys;
    for (const auto& [key, offset] : v->priceOffsetDic)
      if (gd->isItemUnlocked(key)) keys.push_back(key);
    for (size_t k = static_cast<size_t>(i); k < keys.size(); ++k) {
      _createPriceOffsetBlock(i, keys[k], getPriceChangePercent(keys[k]), templ, size, list);
      ++i;
      if (i % 10 == 0) sizePriceList(list, size);
      co_await engine::wait(interval);
    }
  }
  sizePriceList(list, size);
  co_await engine::nextFrame();
}

GameObject* MarketDialog::_createPriceOffsetBlock(int index, int itemKey, int percentVal, GameObject* templ,
                                                  Vec2 size, GameObject* parentLayer) {
  if (!templ || !parentLayer) return nullptr;
  GameObject& block = engine::cloneObject(*templ, parentLayer, false);
  block.setActive(true);
  block.setName("Item " + std::to_string(itemKey));
  block.setLocalScale({1.0f, 1.0f, 1.0f});
  const float m = PRICE_PANEL_MARGIN;
  dialog_ui::setUiLocalPosition(&block,
                                {(size.x + m) * static_cast<float>(index % PRICE_PANEL_PER_ROW) + m,
                                 -m - (size.y + m) * static_cast<float>(index / PRICE_PANEL_PER_ROW)});
  if (GameObject* img = block.findChild("Image"))
    if (auto* i = img->getComponent<engine::Image>()) i->sprite = Item::getSpriteByKey(itemKey);
  if (GameObject* info = block.findChild("Info Panel")) {
    dialog_ui::setChildText(info, "Name", Item::getNameByKey(itemKey));
    updatePriceChangePanel(info, percentVal, true, 20.0f);
  }
  dialog_ui::setActive(block.findChild("Icon Production"), village && village->isItemUnlocked(itemKey));
  return &block;
}

void MarketDialog::hidePopPriceOffsetPanel() {
  tmpPopPanelRoutine.stop();
  tmpPopPanelRoutine = {};
  MyPopupPanel* p = popPriceOffsetPanel.get();
  if (!p || !p->isVisible()) return;
  p->hide(true);
  if (BaseScene* s = baseScene()) {
    log("tutorial state: " + std::to_string(s->getTutorialState()));
    s->attemptShowNextTutorial(209, false);
  }
}
