// Pictures of the market window on the map: a mid-game village beside a loaded carriage, the
// trade panel buying and selling, the bulk sale's confirmation, the extra percents of a popular good
// and of a purchase quest's good, and the price changes.
#include <memory>
#include <vector>

#include "app/screenshots.h"
#include "dialogs/market_dialog.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "framework/my_button.h"
#include "layouts/market_layouts.h"
#include "scenes/map/map_scene.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

MarketDialog* gMarket = nullptr;

// The market of the map's first village, two carriages at its gate, the first one loaded.
MarketDialog* openMarket() {
  gMarket = nullptr;
  MapScene* s = MapScene::Instance.get();
  GameData* gd = GameData::Instance.get();
  if (!s || !gd || gd->villages.empty() || !s->UICanvas) return nullptr;
  shots::prepareMidGame();
  const std::shared_ptr<Village> v = gd->villages[0];
  const std::vector<int> keys = Item::getAllKeysByTier(1);
  v->clearItems();
  v->happiness = 420;
  for (size_t i = 0; i < keys.size() && i < 9; ++i) v->incrItem(keys[i], static_cast<float>(12 + 7 * i));
  for (size_t i = 0; i < keys.size() && i < 14; ++i) gd->unlockItem(keys[i]);
  const char* names[] = {"Amber Wagon", "Blue Rover"};
  // The game of an earlier picture may be read back from its save: its carriages go first.
  for (const auto& c : v->getAllContactingCarriages())
    if (c && (c->name == names[0] || c->name == names[1])) gd->removeCarriage(c);
  v->clearContactingCarriages();
  std::shared_ptr<Carriage> first;
  for (const char* name : names) {
    auto c = Carriage::getInstance(v->coordinate, 3);
    c->name = name;
    c->extraProfitFactor = 0.12f;
    gd->addCarriage(c);
    v->addContactingCarriage(c);
    if (!first) first = c;
  }
  for (size_t i = 3; i < keys.size() && i < 6; ++i)
    first->incrItem(keys[i], 8 + static_cast<int>(i), 90 * static_cast<int>(i));
  MarketDialog& dlg = MarketLayouts::buildMarketDialog(*s->UICanvas, *s);
  dlg.animMode = MyDialog::AnimationMode::Immediately;
  if (!dlg.show(v, first)) return nullptr;
  gMarket = &dlg;
  return gMarket;
}

void openTrade(bool bCargo) {
  MarketDialog* d = openMarket();
  if (!d) return;
  engine::GameObject* list = bCargo ? d->carriageDataContainer.get() : d->displayPanel.get();
  engine::GameObject* block = list && list->childCount() > 0 ? list->child(0) : nullptr;
  const auto* btn = block ? block->getComponent<MyButton>() : nullptr;
  if (!btn) return;
  engine::EventSystem::setSelectedGameObject(block);
  d->doClickBlock(btn->targetMethodParam);
  engine::EventSystem::setSelectedGameObject(nullptr);
  if (engine::Slider* s = d->slider.get()) s->setValue(0.6f);
}

const ShotRegistrar kMarketShots({
    {"market", "MapScene", 1.0, [](Harness&) { openMarket(); }},
    {"market_info", "MapScene", 1.0,
     [](Harness&) {
       if (MarketDialog* d = openMarket()) d->showMoreInfo();
     }},
    {"market_trade_buy", "MapScene", 1.0, [](Harness&) { openTrade(false); }},
    {"market_trade_sell", "MapScene", 1.0, [](Harness&) { openTrade(true); }},
    {"market_sell_all", "MapScene", 1.0,
     [](Harness&) {
       if (MarketDialog* d = openMarket()) d->doSellAllItems();
     }},
    // A popular good and the good of an unfinished purchase quest: their blocks show the extra
    // percent (the quest's good is in the cargo too, and both sides show it).
    {"market_extra_percent", "MapScene", 1.0,
     [](Harness&) {
       MarketDialog* d = openMarket();
       GameData* gd = GameData::Instance.get();
       const std::vector<int> keys = Item::getAllKeysByTier(1);
       if (!d || !gd || gd->villages.empty() || keys.size() < 5) return;
       const std::shared_ptr<Village> v = gd->villages[0];
       auto buff = Buff::getInstance(Buff::Type::Popular_Item);
       buff->targetItemKey = keys[1];
       v->addBuff(buff);
       auto quest = Quest::getInstance(Quest::Type::Purchase, v->index);
       quest->targetKey = keys[4];
       quest->targetNum = 50;
       quest->progress = 10;
       v->quest = quest;
       d->reset();
     }},
    {"market_prices", "MapScene", 1.5,
     [](Harness&) {
       if (MarketDialog* d = openMarket()) d->doViewPriceChange();
     }},
});

}  // namespace
