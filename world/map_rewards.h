#pragma once
// What a decided map fight leaves in the records. A won loot spot gives its cargo back and goes; a
// map event gives its coupon on a win, ends or loses its quest, loses its note and goes either way.
// Applied once, however often asked: a spot or event already settled gives nothing again.
#include <memory>
#include <vector>

#include "core/dictionary.h"
#include "world/action_result.h"
#include "world/coupon.h"

class Carriage;
class MapEvent;
class MapLootSpot;
class Quest;
class Village;

enum class RewardRefusal {
  None,
  Gone,  // the spot or event was settled already
};

struct LootOutcome : ActionResult<RewardRefusal> {
  bool bWon = false;
  // The goods that did not fit the carriage, left in a chest on the spot's cell.
  Dictionary<int, int> leftInChest;
};

struct EventOutcome : ActionResult<RewardRefusal> {
  bool bWon = false;
  Coupon::Type coupon = Coupon::Type::Unknown;  // the coupon won, if any
  bool bCouponInChest = false;                  // the stock was full: it waits on the map
  std::shared_ptr<Village> questVillage;        // the village whose quest advanced or ended
  bool bNoteRemoved = false;
};

class MapRewards {
 public:
  static LootOutcome settleLootSpot(bool bVictory, const std::shared_ptr<Carriage>& carriage,
                                    const std::shared_ptr<MapLootSpot>& spot);
  // Loads the spot's goods, kind by kind, all of a kind or none; what does not fit goes into a chest
  // on the spot's cell.
  static Dictionary<int, int> giveLoot(const MapLootSpot& spot, Carriage* carriage);

  static EventOutcome settleMapEvent(bool bVictory, const std::shared_ptr<MapEvent>& event);
  // The coupon of the event's kind, into the stock or, when that is full, a chest on its cell.
  static void giveCoupon(const MapEvent& event, EventOutcome& outcome);
  // The first quest of any village that targets the event.
  static std::shared_ptr<Quest> relatedQuest(const MapEvent& event);
};
