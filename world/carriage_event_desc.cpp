// The story of a fight, told from its record.
#include "core/const_colors.h"
#include "core/my_utils.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_event.h"
#include "world/record_names.h"
#include "world/village.h"

// The story is joined from localised texts in a fixed order: time, what happened, how it ended,
// guards lost. The ending's key carries the outcome, so a won assault ends with
// S_CARRIAGE_EVENT_ASSAULT_WIN.
std::string CarriageEvent::getDescription(bool bAppendTimestamp) const {
  std::string text;
  if (bAppendTimestamp) {
    const engine::Color grey{0.7058824f, 0.7058824f, 0.7058824f, 1.0f};
    text += MyUtils::buildResizedText(
                MyUtils::buildColorfulText("[" + MyUtils::getTimestamp(createdTime) + "] ", grey), 18) +
            "\n";
  }
  const std::string outcome = bVictory ? "_WIN" : "_LOSE";
  const std::string typeKey = "S_CARRIAGE_EVENT_" + record_names::upperName(type);
  switch (type) {
    case Type::Assault:
      text += MyUtils::getString(typeKey, GameManager::buildCreaturesDesc(enemyList));
      text += MyUtils::getString("S_CARRIAGE_EVENT_ASSAULT" + outcome, lostItemNum);
      break;
    case Type::Trigger_Loot_Spot:
      text += MyUtils::getString(typeKey, GameManager::buildCreaturesDesc(enemyList));
      text += MyUtils::getString("S_CARRIAGE_EVENT_TRIGGER_LOOT_SPOT" + outcome, lostItemNum);
      break;
    case Type::Trigger_Map_Event: {
      const auto eventType = static_cast<MapEvent::Type>(mapEventType);
      text += MyUtils::getString(typeKey, MapEvent::getNameByType(eventType));
      // A map event without a reward name passes an empty text to the ending.
      text += MyUtils::getString("S_CARRIAGE_EVENT_TRIGGER_MAP_EVENT" + outcome,
                                 MapEvent::getRewardName(eventType).value_or(""));
      break;
    }
    // An army battle has no opening text of its own; the outcome text tells it all.
    case Type::Army_Battle: {
      std::string villageName;
      if (GameData::Instance) {
        // villageIdx counts from 1 and getVillage is asked from 0, so village 3 is fetched as 2.
        // Without game data or a village the name stays empty.
        if (auto v = GameData::Instance->getVillage(villageIdx - 1)) villageName = v->name();
      }
      text += MyUtils::getString("S_CARRIAGE_EVENT_ARMY_BATTLE" + outcome, villageName,
                                 MyUtils::getPercentageValueStr(30, true, 1), std::to_string(5));
      break;
    }
    // An unknown type adds no text of its own, but the time and the guards lost are still told.
    default:
      break;
  }
  std::string dead;
  const std::string separator = GameManager::isChinese() ? "、" : ", ";
  for (const auto& cr : monsterList) {
    // Only guards lost for good are named; one who merely fell in this fight is passed over.
    if (!cr || !cr->bDeadForever) continue;
    if (!dead.empty()) dead += separator;
    dead += MyUtils::getString("S_CARRIAGE_EVENT_GUARD_DIE", cr->name());
  }
  // The closing stop and the red colour are added once, around the whole list, and not at all when
  // nobody was lost.
  if (!dead.empty()) {
    dead += GameManager::isChinese() ? "。" : ".";
    text += MyUtils::buildColorfulText(dead, MyColor::red);
  }
  return text;
}
