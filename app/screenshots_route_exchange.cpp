// The route editor and the exchange window on the map, filled from a mid-game carriage and village.
#include <memory>

#include "app/screenshots.h"
#include "dialogs/exchange_dialog.h"
#include "dialogs/router_dialog.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "layouts/exchange_layouts.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

std::shared_ptr<TradeRule> rule(int key, int number, bool bSelling) {
  auto r = TradeRule::getInstance();
  r->itemKey = key;
  r->number = number;
  r->bSelling = bSelling;
  return r;
}

// A carriage at the fifth village with cargo and guards, and the villages it trades with.
std::shared_ptr<Carriage> prepareCarriage(Harness& h, MapScene& s, int level = 4) {
  GameData* gd = GameData::Instance.get();
  shots::prepareMidGame();
  for (int i = 0; i < 8; ++i) {
    gd->villages[static_cast<size_t>(i)]->bVisited = true;
    gd->villages[static_cast<size_t>(i)]->bHasAssociation = true;
  }
  for (int key : {101, 102, 103, 104, 105, 106, 107, 108, 201, 202, 203, 204, 301, 302}) gd->unlockItem(key);
  auto c = Carriage::getInstance(gd->villages[4]->coordinate, level);
  c->maxMonsters = 4;
  gd->addCarriage(c);
  s.updateDisplay();
  s.focusPos(gd->villages[4]->getPosition());
  h.advance(0.1);
  return c;
}

RouterDialog* openRouteEditor(Harness& h) {
  MapScene* s = MapScene::Instance.get();
  if (!s) return nullptr;
  auto c = prepareCarriage(h, *s);
  auto a = TradeSpot::getInstance(5);
  a->ruleDic.set(0, rule(101, 40, false));
  a->ruleDic.set(1, rule(203, 12, false));
  a->ruleDic.set(3, rule(302, 5, true));
  auto b = TradeSpot::getInstance(2);
  b->ruleDic.set(0, rule(101, 40, true));
  b->ruleDic.set(2, rule(104, 25, false));
  auto d = TradeSpot::getInstance(7);
  d->ruleDic.set(0, rule(104, 25, true));
  d->ruleDic.set(1, rule(203, 12, true));
  for (const auto& spot : {a, b, d}) c->addTradeSpot(spot);
  c->routerStatus = Carriage::TradeRouterStatus::Processing;
  c->proceedSpotIndex = 1;
  // As the carriage's command opens it: the scene's own editor, below the windows that ask.
  s->showRouterDlg(s->getCarriageViewByData(c));
  h.advance(0.35);
  return s->routerDlg.get();
}

ExchangeDialog* openExchange(Harness& h, bool bGuards) {
  MapScene* s = MapScene::Instance.get();
  if (!s) return nullptr;
  auto own = prepareCarriage(h, *s);
  auto other = prepareCarriage(h, *s, 3);
  own->incrItem(101, 24, 480);
  own->incrItem(203, 6, 510);
  own->incrItem(302, 3, 960);
  other->incrItem(104, 15, 330);
  other->incrItem(201, 8, 288);
  own->addMonster(Creature::getInstance(101, Creature::Rarity::Rare));
  own->addMonster(Creature::getInstance(102, Creature::Rarity::Normal));
  other->addMonster(Creature::getInstance(103, Creature::Rarity::Magic));
  own->tmpNearbyCarriages = {other};
  other->tmpNearbyCarriages = {own};
  ExchangeDialog& dlg = ExchangeLayouts::buildExchangeDialog(*s->UICanvas);
  h.advance(0.05);
  dlg.show(own);
  if (bGuards) dlg.doSwitchMode();
  h.advance(0.3);
  return &dlg;
}

const ShotRegistrar kRouteExchangeShots({
    {"route_editor", "MapScene", 0.6, [](Harness& h) { openRouteEditor(h); }},
    {"route_editor_rule", "MapScene", 0.6,
     [](Harness& h) {
       RouterDialog* dlg = openRouteEditor(h);
       engine::GameObject* block = dlg ? dlg->getBlockAt(0) : nullptr;
       engine::GameObject* slots = block ? block->findChild("Trade Panel") : nullptr;
       if (!slots) return;
       engine::EventSystem::setSelectedGameObject(slots->child(1));
       dlg->doClickTradeSlot(1);
       dlg->showPriceChange();
     }},
    // A stop clicked: its location button shows.
    {"route_editor_stop", "MapScene", 0.6,
     [](Harness& h) {
       if (RouterDialog* dlg = openRouteEditor(h)) dlg->doClickBlock(1);
     }},
    // The route copied: the paste button takes it to another carriage.
    {"route_editor_paste_route", "MapScene", 0.6,
     [](Harness& h) {
       if (RouterDialog* dlg = openRouteEditor(h)) dlg->doCopy();
     }},
    // The first stop's rules copied: the other stops offer to paste them.
    {"route_editor_paste_rules", "MapScene", 0.6,
     [](Harness& h) {
       RouterDialog* dlg = openRouteEditor(h);
       engine::GameObject* block = dlg ? dlg->getBlockAt(0) : nullptr;
       if (!block || block->childCount() == 0) return;
       engine::EventSystem::setSelectedGameObject(block->child(0));
       dlg->doCopyRules();
       engine::EventSystem::setSelectedGameObject(nullptr);
     }},
    // The view-info button held: each rule's good is named under it.
    {"route_editor_info", "MapScene", 0.6,
     [](Harness& h) {
       if (RouterDialog* dlg = openRouteEditor(h)) dlg->showMoreInfo();
     }},
    {"route_editor_villages", "MapScene", 0.6,
     [](Harness& h) {
       if (RouterDialog* dlg = openRouteEditor(h)) dlg->doAddSpot();
     }},
    {"exchange_cargo", "MapScene", 0.6, [](Harness& h) { openExchange(h, false); }},
    {"exchange_move", "MapScene", 0.6,
     [](Harness& h) {
       ExchangeDialog* dlg = openExchange(h, false);
       engine::GameObject* block = dlg ? dlg->displayPanel->findChild("Item 101") : nullptr;
       if (!block) return;
       engine::EventSystem::setSelectedGameObject(block);
       dlg->doClickBlock(101);
       dlg->slider->setValue(0.5f);
     }},
    {"exchange_guards", "MapScene", 0.6, [](Harness& h) { openExchange(h, true); }},
    // The view-info button held: the goods of both carriages with their names, size, weight and
    // paid price; the guards with their skill and figures.
    {"exchange_info", "MapScene", 0.6,
     [](Harness& h) {
       if (ExchangeDialog* dlg = openExchange(h, false)) dlg->showMoreInfo();
     }},
    {"exchange_guards_info", "MapScene", 0.6,
     [](Harness& h) {
       if (ExchangeDialog* dlg = openExchange(h, true)) dlg->showMoreInfo();
     }},
});

// --- More states of the route editor: an empty route, a full one, the copied route pasted onto
// another carriage, and the confirmations of its commands.

// A second carriage at the same village, without a route.
std::shared_ptr<Carriage> secondCarriage(MapScene& s) {
  GameData* gd = GameData::Instance.get();
  auto c = Carriage::getInstance(gd->villages[4]->coordinate, 2);
  c->name = "Blue Rover";
  gd->addCarriage(c);
  s.updateDisplay();
  return c;
}

RouterDialog* openEditorOf(Harness& h, MapScene& s, const std::shared_ptr<Carriage>& c) {
  s.showRouterDlg(s.getCarriageViewByData(c));
  h.advance(0.35);
  return s.routerDlg.get();
}

// The route copied on the first carriage, its editor closed, and the second carriage's editor open.
RouterDialog* openPasteTarget(Harness& h) {
  RouterDialog* first = openRouteEditor(h);
  MapScene* s = MapScene::Instance.get();
  if (!first || !s) return nullptr;
  first->doCopy();
  first->doClose();
  h.advance(0.5);
  return openEditorOf(h, *s, secondCarriage(*s));
}

// A stop's own button pressed: the command reads the block from the pressed button.
void pressStopButton(RouterDialog& dlg, int stop, const char* button, void (RouterDialog::*command)()) {
  engine::GameObject* block = dlg.getBlockAt(stop);
  engine::GameObject* btn = block ? block->findChild(button) : nullptr;
  if (!btn) return;
  engine::EventSystem::setSelectedGameObject(btn);
  (dlg.*command)();
  engine::EventSystem::setSelectedGameObject(nullptr);
}

const ShotRegistrar kRouteEditorStateShots({
    // No stop yet: the empty text, the add button on top, neither start nor copy.
    {"route_editor_empty", "MapScene", 0.6,
     [](Harness& h) {
       MapScene* s = MapScene::Instance.get();
       if (!s) return;
       prepareCarriage(h, *s);
       openEditorOf(h, *s, secondCarriage(*s));
     }},
    // Six stops: the route is full and the add button has gone.
    {"route_editor_six_stops", "MapScene", 0.8,
     [](Harness& h) {
       MapScene* s = MapScene::Instance.get();
       if (!s) return;
       auto c = prepareCarriage(h, *s);
       const int villages[] = {5, 2, 7, 1, 3, 6};
       for (int i = 0; i < 6; ++i) {
         auto spot = TradeSpot::getInstance(villages[i]);
         spot->ruleDic.set(i % 6, rule(101 + i, 10 + 5 * i, i % 2 == 0));
         c->addTradeSpot(spot);
       }
       // Scrolled to its end, where no add button follows the last stop.
       if (RouterDialog* dlg = openEditorOf(h, *s, c))
         if (engine::ScrollRect* sr =
                 dlg->scrollablePanel ? dlg->scrollablePanel->getComponent<engine::ScrollRect>() : nullptr)
           sr->setVerticalNormalizedPosition(0.0f);
     }},
    // Another carriage's route copied: this one offers to paste it.
    {"route_editor_paste_other", "MapScene", 0.6, [](Harness& h) { openPasteTarget(h); }},
    {"route_editor_paste_confirm", "MapScene", 0.6,
     [](Harness& h) {
       if (RouterDialog* dlg = openPasteTarget(h)) dlg->doPaste();
     }},
    {"route_editor_delete_confirm", "MapScene", 0.6,
     [](Harness& h) {
       if (RouterDialog* dlg = openRouteEditor(h))
         pressStopButton(*dlg, 1, "Delete Button", &RouterDialog::doDeleteSpot);
     }},
    // The first stop's rules copied and pasted onto the second: the paste asks first.
    {"route_editor_paste_rules_confirm", "MapScene", 0.6,
     [](Harness& h) {
       RouterDialog* dlg = openRouteEditor(h);
       if (!dlg) return;
       pressStopButton(*dlg, 0, "Copy Rule Button", &RouterDialog::doCopyRules);
       h.advance(0.3);
       pressStopButton(*dlg, 1, "Paste Rule Button", &RouterDialog::doPasteRules);
     }},
});

}  // namespace
