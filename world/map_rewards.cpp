/*
 * Turns the result of a map fight into goods, coupons and quest changes. Each settle method first
 * makes sure that the spot or event it pays for is still registered, then pays, and takes what is
 * settled off the map last, so a second call finds nothing and answers Gone. What the carriage or
 * the coupon stock cannot take goes to TempData as a chest.
 */
#include "world/map_rewards.h"

#include <algorithm>

#include "core/my_utils.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/temp_data.h"

Dictionary<int, int> MapRewards::giveLoot(const MapLootSpot& spot, Carriage* carriage) {
  Dictionary<int, int> overflow, overflowWorth;
  if (spot.itemDic.empty()) {
    MyUtils::log("the item is empty!");
    return overflow;
  }
  for (const auto& [key, count] : spot.itemDic) {
    // Goods without a recorded worth are handed over at worth 0.
    const int worth = spot.itemWorthDic.get(key, 0);
    if (carriage && carriage->incrItem(key, count, worth)) continue;
    overflow.set(key, count);
    overflowWorth.set(key, worth);
  }
  if (!overflow.empty())
    if (TempData* td = TempData::Instance()) td->addChest(spot.axis, overflow, overflowWorth);
  return overflow;
}

LootOutcome MapRewards::settleLootSpot(bool bVictory, const std::shared_ptr<Carriage>& carriage,
                                       const std::shared_ptr<MapLootSpot>& spot) {
  LootOutcome r;
  TempData* td = TempData::Instance();
  // Only a spot still on the map pays out; a defeat changes nothing here either way.
  if (!spot || !td || (bVictory && td->lootSpotDic.get(spot->axis, nullptr) != spot)) {
    r.refusal = RewardRefusal::Gone;
    return r;
  }
  r.bWon = bVictory;
  // A defeat leaves the spot and its goods on the map, where a later win can still settle it.
  if (!bVictory) return r;
  // Without its carriage (sold meanwhile) the cargo still is not lost: all of it waits in the chest.
  r.leftInChest = giveLoot(*spot, carriage.get());
  td->removeLootSpot(spot->axis);
  return r;
}

// Compares guids, since a quest holds its target as text; a quest without a target is passed over.
std::shared_ptr<Quest> MapRewards::relatedQuest(const MapEvent& event) {
  for (const auto& q : GameManager::getAllQuests())
    if (q && q->targetGuid && *q->targetGuid == event.guid()) return q;
  return nullptr;
}

void MapRewards::giveCoupon(const MapEvent& event, EventOutcome& outcome) {
  GameData* gd = GameData::Instance.get();
  const Coupon::Type type = MapEvent::getRewardCouponType(event.type);
  if (!gd || type == Coupon::Type::Unknown) return;
  // Set before the stock is tried, so the outcome names the coupon even when it ends in a chest.
  outcome.coupon = type;
  if (gd->addCoupon(type)) return;
  // The stock is full: the coupon waits on the map instead.
  outcome.bCouponInChest = true;
  if (TempData* td = TempData::Instance()) td->addChest(event.axis, type);
}

EventOutcome MapRewards::settleMapEvent(bool bVictory, const std::shared_ptr<MapEvent>& event) {
  EventOutcome r;
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!event || !gd || std::find(gd->mapEvents.begin(), gd->mapEvents.end(), event) == gd->mapEvents.end()) {
    r.refusal = RewardRefusal::Gone;
    return r;
  }
  r.bWon = bVictory;
  if (bVictory) giveCoupon(*event, r);
  if (std::shared_ptr<Quest> q = relatedQuest(*event)) {
    // Taken before the quest advances or is removed, while its village can still be asked for.
    r.questVillage = q->village();
    if (bVictory) {
      MyUtils::logOrange("bingo! complete quest.");
      q->increaseProgress(1, true);
    } else {
      MyUtils::logPurple("bingo! remove quest.");
      q->remove();
    }
  }
  for (const auto& n : gd->getNoteList(Note::Type::Unknown)) {
    if (!n || !n->targetGuid || *n->targetGuid != event->guid()) continue;
    MyUtils::logGreen("bingo! remove note.");
    gd->removeNote(n->guid());
    r.bNoteRemoved = true;
    // Only the first matching note goes; leaving at once also avoids stepping on through the list
    // after removeNote.
    break;
  }
  gd->removeMapEvent(event);
  return r;
}
