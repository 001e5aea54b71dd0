// The market's bulk trades and its price-change panel. A bulk plan is made when the button is
// pressed; the world clock runs on while the confirmation is open, so at the answer the world's
// trade (world/trade.h) checks the plan whole against the state then and refuses it with nothing
// moved when it no longer fits.
#include <algorithm>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "dialogs/market_dialog.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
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
using engine::Vec2;

// --- Buying everything that fits ---

Dictionary<int, int> MarketDialog::planBuyAll(int* cost) const {
  // Without a village or a carriage the plan stays as it was default-made, and the caller gets its
  // cost and goods. With no game data the player's money counts as 0. `cost` may be null.
  TradePlan plan;
  if (village && selectedCarriage)
    plan =
        Trade::planBuyAll(*village, *selectedCarriage, GameData::Instance ? GameData::Instance->money() : 0);
  if (cost) *cost = plan.cost;
  return plan.goods;
}

// Buying or selling all waits for the tutorial and needs a carriage; a refusal says why.
bool MarketDialog::mayTradeAll() {
  // isShowingTutorial is true in the two market steps alone, so bulk trades are held back there
  // and not through the rest of the tutorial.
  if (isShowingTutorial()) {
    if (BaseScene* s = baseScene()) s->alertFinishTutorialFirst();
    return false;
  }
  if (!selectedCarriage) {
    alert("S_POPMSG_NO_CARRIAGE_TO_TRADE");
    return false;
  }
  return true;
}

// Works in two stages: here the stock is checked, goods and cost are planned and the player is
// asked; processBuyAllItems then makes the trade. An empty stock is caught before planning so that
// it gets its own message.
void MarketDialog::doBuyAllItems() {
  if (!mayTradeAll()) return;
  BaseScene* s = baseScene();
  currItemDic = village ? village->getItemDicForTrade() : Dictionary<int, int>{};
  if (currItemDic.empty()) {
    refuse("S_POPMSG_MARKET_ITEM_EMPTY");
    return;
  }
  int cost = 0;
  Dictionary<int, int> plan = planBuyAll(&cost);
  if (cost <= 0) {
    refuse("S_POPMSG_CARRIAGE_ITEM_FULL");
    return;
  }
  // Without a base scene there is no one to put the question, so nothing is bought.
  if (!s) return;
  // The answer comes after this method has returned. The callback therefore holds a Ref, checked
  // before use, and its own copies of the cost and the plan.
  engine::Ref<MarketDialog> self(this);
  s->confirmMoney("Popup/S_POPMSG_BUY_ALL_ITEMS", cost, [self, cost, plan] {
    if (MarketDialog* d = self.get()) d->processBuyAllItems(cost, plan);
  });
}

// Village and carriage are read from the fields at the answer, not captured with the plan, so both
// are checked again. The confirmed cost goes along with the goods, and the result's refusal picks
// the message.
void MarketDialog::processBuyAllItems(int overallCost, const Dictionary<int, int>& targetDic) {
  if (!selectedCarriage || !village) {
    logWarning("selectedCarriage is null!");
    return;
  }
  MyScene* s = scene.get();
  const TradeResult r = Trade::buyAll(*village, *selectedCarriage, targetDic, overallCost);
  switch (r.refusal) {
    case TradeRefusal::None:
      break;
    case TradeRefusal::NothingPaid:
      if (s) s->growl("S_POPMSG_CARRIAGE_ITEM_FULL", false);
      SoundManager::playError(1);
      return;
    case TradeRefusal::NoMoney:
      if (s) s->growlNoMoney();
      return;
    // The remaining refusals mean the plan no longer fits the state. They share one alert, and the
    // lists stay as they are because nothing moved.
    default:
      logWarning("the market changed since the plan; nothing bought");
      if (s) s->alertError();
      return;
  }
  // The popup takes a signed sum: a purchase is passed negated, so 320 paid goes in as -320, while
  // a sale passes its money as it is.
  if (BaseScene* bs = baseScene())
    if (MyStatusBar* bar = bs->statusBar.get()) bar->showPopupedMoney(-r.money, true);
  // Stock and cargo have both changed, so the two lists and the remaining capacities are drawn
  // anew.
  reset();
  SoundManager::playBuy();
  SoundManager::playPut(5);
}

// --- Selling everything that fits ---

Dictionary<int, int> MarketDialog::planSellAll(int* untaxed, int* earned) const {
  // Two sums come back: `untaxed` is the one shown to the player, `earned` the one handed to the
  // trade. Either pointer may be null.
  TradePlan plan;
  if (village && selectedCarriage) plan = Trade::planSellAll(*village, *selectedCarriage);
  if (untaxed) *untaxed = plan.untaxed;
  if (earned) *earned = plan.earned;
  return plan.goods;
}

// The counterpart of doBuyAllItems, with the cargo as the source. mayTradeAll must pass first,
// since the carriage is used below without another check.
void MarketDialog::doSellAllItems() {
  if (!mayTradeAll()) return;
  BaseScene* s = baseScene();
  currItemDic = selectedCarriage->getItemDic();
  if (currItemDic.empty()) {
    refuse("S_POPMSG_CARRIAGE_ITEM_EMPTY");
    return;
  }
  int untaxed = 0, earned = 0;
  Dictionary<int, int> plan = planSellAll(&untaxed, &earned);
  if (untaxed <= 0) {
    refuse("S_POPMSG_MARKET_ITEM_FULL");
    return;
  }
  if (!s || !village) return;
  // The tax is worked out here for the text of the question alone: at a rate of 0.08, 1240 untaxed
  // gives 99.2, shown as 99. The trade gets `earned` from the plan instead.
  const int tax = numeric::roundToInt(village->taxRate() * static_cast<float>(untaxed));
  const std::string text = MyUtils::getString("Popup/S_POPMSG_SELL_ALL_ITEMS") +
                           MyUtils::getString("S_DEAL_MONEY") + buildTaxString(tax, 24) + ":";
  engine::Ref<MarketDialog> self(this);
  // The question shows the untaxed sum with the tax in its text, but the callback carries
  // `earned`, which sellAll takes as the agreed sum.
  s->confirmMoney(text, untaxed, [self, earned, plan] {
    if (MarketDialog* d = self.get()) d->processSellAllItems(earned, plan);
  });
}

void MarketDialog::processSellAllItems(int earnedMoney, const Dictionary<int, int>& targetDic) {
  if (!selectedCarriage || !village) {
    logWarning("selectedCarriage is null!");
    return;
  }
  const TradeResult r = Trade::sellAll(*village, *selectedCarriage, targetDic, earnedMoney);
  // Tested ahead of the general refusal because it ends quietly, without the log line and the
  // alert that the others get.
  if (r.refusal == TradeRefusal::NothingPaid) return;
  if (!r) {
    logWarning("the market changed since the plan; nothing sold");
    if (MyScene* s = scene.get()) s->alertError();
    return;
  }
  if (BaseScene* bs = baseScene())
    if (MyStatusBar* bar = bs->statusBar.get()) bar->showPopupedMoney(r.money, true);
  reset();
  SoundManager::playCashRegister();
  SoundManager::playPut(5);
  // Comes after reset, so the news of unlocked goods appears over lists that already show the
  // sale.
  showUnlockedItems(r.unlockedItems);
}

// --- Price-change panel ---

void MarketDialog::doViewPriceChange() {
  showMask();
  showPopPriceOffsetPanel(0.03f, false);
}

// A routine still filling the list is stopped first; two at once would both add blocks to the same
// list.
void MarketDialog::showPopPriceOffsetPanel(float interval, bool bForce) {
  tmpPopPanelRoutine.stop();
  tmpPopPanelRoutine = engine::startRoutine(*this, _processShowPopPriceOffsetPanel(interval, bForce));
}

namespace {

// Height is a margin above and below, the rows, and a gap between rows. With 3 rows of blocks 60
// high and a margin of 5: 10 + 65 * 3 - 5 = 200. The last `- m` drops the gap after the final row.
void sizePriceList(GameObject* list, Vec2 size) {
  if (!list) return;
  const int blocks = static_cast<int>(list->childCount());
  const int rows = MyUtilsLayout::getRows(blocks, MarketDialog::PRICE_PANEL_PER_ROW);
  const float m = MarketDialog::PRICE_PANEL_MARGIN;
  dialog_ui::setUiHeight(list, 2.0f * m + (size.y + m) * static_cast<float>(rows) - m);
  dialog_ui::setUiLocalPosition(list, {0.0f, 0.0f});
}

}  // namespace

// Fills the list one block per interval, so that a long list doesn't build in one frame. Blocks
// already there are kept unless bForce is set, and filling goes on after them.
engine::Routine MarketDialog::_processShowPopPriceOffsetPanel(float interval, bool bForce) {
  MyPopupPanel* panel = popPriceOffsetPanel.get();
  if (!panel) co_return;
  panel->show();
  GameObject* templ = panel->gameObject().findChild("Template Block");
  GameObject* list = panel->gameObject().findChild("Scrollable Panel/Viewport/Display Panel");
  dialog_ui::setActive(templ, false);
  if (!templ || !list) co_return;
  // Destroyed at once, not later: the child count read below decides where filling begins and must
  // be 0 by then.
  if (bForce)
    for (GameObject* c : list->children()) engine::World::destroyNow(*c);
  const Vec2 size = dialog_ui::uiSize(templ);
  // A shared pointer of its own keeps this village alive across the waits, even if the window
  // moves to another.
  const std::shared_ptr<Village> v = village;
  const GameData* gd = GameData::Instance.get();
  int unlocked = 0;
  if (v && gd)
    for (const auto& [key, offset] : v->priceOffsetDic)
      if (gd->isItemUnlocked(key)) ++unlocked;
  // The number of blocks present is also the next index. If 7 of 12 were built before the panel
  // was closed, work resumes at keys[7]; with 12 present the loop is skipped.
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
      // Ten blocks are two full rows of five, so the height grows in steps while filling; the call
      // after the loop sets the final one.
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
  // The index gives column and row: 7 with five per row is column 2, row 1. For blocks of 50 by 60
  // and a margin of 5 that is x = 55 * 2 + 5 = 115 and y = -5 - 65 = -70. Rows go down, hence the
  // minus.
  dialog_ui::setUiLocalPosition(&block,
                                {(size.x + m) * static_cast<float>(index % PRICE_PANEL_PER_ROW) + m,
                                 -m - (size.y + m) * static_cast<float>(index / PRICE_PANEL_PER_ROW)});
  if (GameObject* img = block.findChild("Image"))
    if (auto* i = img->getComponent<engine::Image>()) i->sprite = Item::getSpriteByKey(itemKey);
  if (GameObject* info = block.findChild("Info Panel")) {
    dialog_ui::setChildText(info, "Name", Item::getNameByKey(itemKey));
    updatePriceChangePanel(info, percentVal, true, 20.0f);
  }
  // The list holds goods unlocked in the game data; this icon marks those unlocked in this
  // village.
  dialog_ui::setActive(block.findChild("Icon Production"), village && village->isItemUnlocked(itemKey));
  return &block;
}

// The filling routine is stopped even when the panel is hidden. The tutorial moves on only if a
// visible panel was closed here, so hideAllPopPanels can call this without advancing a step.
void MarketDialog::hidePopPriceOffsetPanel() {
  tmpPopPanelRoutine.stop();
  tmpPopPanelRoutine = {};
  MyPopupPanel* p = popPriceOffsetPanel.get();
  if (!p || !p->isVisible()) return;
  p->hide(true);
  if (BaseScene* s = baseScene()) {
    log("tutorial state: " + std::to_string(s->getTutorialState()));
    s->attemptShowNextTutorial(TutorialSteps::kPriceList, false);
  }
}
