// Pictures of the carriage sheet with each of its pop panels, on a late-game map, and of the
// village tavern with carriages standing at the village, and its hire confirmation.
#include <functional>
#include <memory>

#include "app/screenshots.h"
#include "dialogs/carriage_info_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "engine/ui/controls.h"
#include "layouts/carriage_sheet_layouts.h"
#include "layouts/tavern_layouts.h"
#include "scenes/map/map_scene.h"
#include "scenes/village/village_scene.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

std::shared_ptr<Creature> guard(int i) {
  static const Creature::Rarity rarities[] = {Creature::Rarity::Normal, Creature::Rarity::Magic,
                                              Creature::Rarity::Rare, Creature::Rarity::Epic,
                                              Creature::Rarity::Legendary};
  auto c = Creature::getInstance(i % 2 == 0 ? Creature::Kind::Forest : Creature::Kind::Sea, 1 + i % 5,
                                 rarities[i % 5], true);
  for (int k = 0; k < 3 + i; ++k) c->attemptLevelUp(true);
  return c;
}

// A well-travelled carriage: upgrades, guards, cargo bought at different prices, fights, buffs and
// coupons to use.
std::shared_ptr<Carriage> lateCarriage() {
  GameData* gd = GameData::Instance.get();
  if (!gd || gd->getCarriageNumber() == 0) return nullptr;
  auto c = gd->getCarriage(0);
  c->name = "Northern Star";
  c->assignLevel(24);
  c->upgradePts = 6;
  // The save folder lasts from picture to picture: set, never add up.
  c->clearUpgradedAttr();
  c->incrUpgradedAttr(Carriage::Attr::Capacity, 8);
  c->incrUpgradedAttr(Carriage::Attr::Speed, 5);
  c->incrUpgradedAttr(Carriage::Attr::Armor, 2);
  c->incrUpgradedAttr(Carriage::Attr::Guard, 1);
  c->init();
  c->monsterList.clear();
  for (int i = 0; i < 5 && !c->isMonsterFull(); ++i) c->addMonster(guard(i));
  c->init();
  c->clearItems();
  c->clearEvents();
  c->clearBuffs();
  int n = 0;
  for (int key : Item::getAllKeys()) {
    if (n >= 9) break;
    c->incrItem(key, 3 + 2 * n, (3 + 2 * n) * (Item::getBasePrice(key) + 7 * n));
    ++n;
  }
  c->buyCount = 148;
  c->sellCount = 131;
  c->buyItems = 5210;
  c->sellItems = 4987;
  c->buyMoney = 2841330;
  c->earnedMoney = 3920115;
  c->maintainMoney = 86400;
  c->travelTime = 412345.0f;
  c->fightWin = 23;
  c->fightLose = 4;
  c->guardDeadCount = 9;
  c->triggerEventCount = 17;
  for (int i = 0; i < 7; ++i) {
    auto ev =
        CarriageEvent::getInstance(i == 3 ? CarriageEvent::Type::Army_Battle : CarriageEvent::Type::Assault);
    ev->bVictory = i % 3 != 1;
    ev->villageIdx = 4;
    ev->lostItemNum = ev->bVictory ? 0 : 12 + i;
    for (int k = 0; k < 1 + i % 4; ++k) ev->enemyList.push_back(guard(k + i));
    c->addEvent(ev);
  }
  c->addBuff(Buff::getInstance(Buff::Type::Exp_More));
  c->extraProfitFactor = 0.15f;
  for (Coupon::Type t : Coupon::getAllTypes())
    while (gd->getCouponNumber(t) < 2 && gd->addCoupon(t)) {
    }
  return c;
}

CarriageInfoDialog* openSheet() {
  MapScene* s = MapScene::Instance.get();
  if (!s) return nullptr;
  shots::prepareLateMap(false);
  auto c = lateCarriage();
  CarriageInfoDialog* d = CarriageSheetLayouts::dialogOf(*s);
  if (!d || !c || !d->show(c, nullptr)) return nullptr;
  return d;
}

// The sheet, then one of its panels once the sheet has opened.
Shot sheetShot(const char* name, std::function<void(CarriageInfoDialog&)> panel) {
  return {name, "MapScene", 1.0, [panel](Harness& h) {
            CarriageInfoDialog* d = openSheet();
            if (!d || !panel) return;
            h.advance(0.6);
            panel(*d);
          }};
}

TavernDialog* openTavern() {
  VillageScene* s = VillageScene::Instance.get();
  GameData* gd = GameData::Instance.get();
  if (!s || !gd || !s->village) return nullptr;
  shots::prepareMidGame();
  std::shared_ptr<Village> v = s->village;
  static const char* names[] = {"Northern Star", "Saltwind", "Old Lantern"};
  for (int i = 0; i < 3; ++i) {
    auto c = Carriage::getInstance(v->coordinate, 8 + 6 * i);
    c->name = names[i];
    c->init();
    for (int k = 0; k < 1 + i && !c->isMonsterFull(); ++k) c->addMonster(guard(k + i));
    c->init();
    gd->addCarriage(c);
    v->addContactingCarriage(c);
  }
  v->clearMonsters();
  for (int i = 0; i < 7; ++i) v->addMonster(guard(i));
  while (gd->getCouponNumber(Coupon::Type::Tavern) < 2 && gd->addCoupon(Coupon::Type::Tavern)) {
  }
  TavernDialog* d = TavernLayouts::dialogOf(*s);
  if (!d || !d->show(v, nullptr)) return nullptr;
  return d;
}

Shot tavernShot(const char* name, std::function<void(TavernDialog&)> then) {
  return {name, "VillageScene", 1.0, [then](Harness& h) {
            TavernDialog* d = openTavern();
            if (!d || !then) return;
            h.advance(0.6);
            then(*d);
          }};
}

const ShotRegistrar kCarriageTavernShots({
    sheetShot("carriage_sheet", {}),
    sheetShot("carriage_sheet_info", [](CarriageInfoDialog& d) { d.showMoreInfo(); }),
    sheetShot("carriage_sheet_armor", [](CarriageInfoDialog& d) { d.doViewArmorInfo(); }),
    sheetShot("carriage_upgrade",
              [](CarriageInfoDialog& d) {
                d.doUpgrade();
                d.doAddAttr(static_cast<int>(Carriage::Attr::Loading));
              }),
    sheetShot("carriage_upgrade_info",
              [](CarriageInfoDialog& d) {
                d.doUpgrade();
                d.doClickUpgradeBlock(static_cast<int>(Carriage::Attr::Guard));
              }),
    sheetShot("carriage_statistics", [](CarriageInfoDialog& d) { d.doViewStatistics(); }),
    sheetShot("carriage_guards",
              [](CarriageInfoDialog& d) {
                d.doViewMonsterList();
                d.doClickMonsterBlock(1);
              }),
    sheetShot("carriage_guards_info",
              [](CarriageInfoDialog& d) {
                d.doViewMonsterList();
                d.showMonsterInfo();
              }),
    sheetShot("carriage_fights", [](CarriageInfoDialog& d) { d.doViewEvent(); }),
    sheetShot("carriage_drop",
              [](CarriageInfoDialog& d) {
                d.doSwitchDropItemMode();
                d.doClickBlock(2);
                if (d.popDropSlider) d.popDropSlider->setValue(0.4f);
              }),
    sheetShot("carriage_coupons",
              [](CarriageInfoDialog& d) {
                d.doShowCoupons();
                d.doClickCoupon(static_cast<int>(Coupon::Type::Exp_More));
              }),
    tavernShot("tavern", {}),
    tavernShot("tavern_hire", [](TavernDialog& d) { d.doClickBlock(1); }),
    tavernShot("tavern_hire_confirm",
               [](TavernDialog& d) {
                 d.doClickBlock(1);
                 d.doHire();
               }),
    tavernShot("tavern_kick", [](TavernDialog& d) { d.doClickBlock(TavernDialog::GUARD_PARAM_BASE); }),
    tavernShot("tavern_info", [](TavernDialog& d) { d.showMoreInfo(nullptr); }),
    // Calling new monsters asks first.
    tavernShot("tavern_refresh_confirm", [](TavernDialog& d) { d.doRefresh(); }),
});

// --- More states of the carriage sheet and the tavern: the rename prompt, the confirmations of a
// sale, a dismissal, buying the points back and a replay, a buff's tip, and a refresh paid in crystals.

// The sheet of a carriage emptied for sale: no guard, no cargo.
CarriageInfoDialog* openEmptySheet() {
  MapScene* s = MapScene::Instance.get();
  if (!s) return nullptr;
  shots::prepareLateMap(false);
  auto c = lateCarriage();
  if (!c) return nullptr;
  c->monsterList.clear();
  c->clearItems();
  c->init();
  CarriageInfoDialog* d = CarriageSheetLayouts::dialogOf(*s);
  if (!d || !d->show(c, nullptr)) return nullptr;
  return d;
}

const ShotRegistrar kCarriageTavernStateShots({
    sheetShot("carriage_rename", [](CarriageInfoDialog& d) { d.doRename(); }),
    {"carriage_sell_confirm", "MapScene", 1.0,
     [](Harness& h) {
       CarriageInfoDialog* d = openEmptySheet();
       if (!d) return;
       h.advance(0.6);
       d->doSell();
     }},
    // A carriage with guards or cargo cannot be sold.
    sheetShot("carriage_sell_refused", [](CarriageInfoDialog& d) { d.doSell(); }),
    sheetShot("carriage_kick_confirm",
              [](CarriageInfoDialog& d) {
                d.doViewMonsterList();
                d.doClickMonsterBlock(1);
                d.doKick();
              }),
    // The points spent on upgrades bought back for crystals.
    sheetShot("carriage_reset_points_confirm",
              [](CarriageInfoDialog& d) {
                d.doUpgrade();
                d.doResetUpgradedPts();
              }),
    sheetShot("carriage_replay_confirm",
              [](CarriageInfoDialog& d) {
                d.doViewEvent();
                d.doClickEventBlock(0);
              }),
    // A buff's icon clicked: its name and the time it has left.
    sheetShot("carriage_buff_tip", [](CarriageInfoDialog& d) { d.doClickBuff(0); }),
    // The sale confirmed: the money flies from the middle of the screen to the status bar.
    {"status_bar_flying_coins", "MapScene", 0.9,
     [](Harness& h) {
       CarriageInfoDialog* d = openEmptySheet();
       MapScene* s = MapScene::Instance.get();
       if (!d || !s) return;
       h.advance(0.6);
       d->doSell();
       h.advance(0.6);
       s->doConfirmOkay();
     }},
    // A hire confirmed: its price pops beside the crystals.
    {"status_bar_pop_crystals", "VillageScene", 0.05,
     [](Harness& h) {
       TavernDialog* d = openTavern();
       VillageScene* s = VillageScene::Instance.get();
       if (!d || !s) return;
       h.advance(0.6);
       d->doClickBlock(1);
       d->doHire();
       h.advance(0.6);
       s->doConfirmOkay();
     }},
    // No tavern coupon: the refresh costs crystals.
    tavernShot("tavern_refresh_crystals",
               [](TavernDialog& d) {
                 if (GameData* gd = GameData::Instance.get())
                   while (gd->consumeCoupon(Coupon::Type::Tavern)) {
                   }
                 d.updateFreeCount();
                 d.doRefresh();
               }),
});

}  // namespace
