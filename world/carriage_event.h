#pragma once
// CarriageEvent: the record of one fight on a carriage's road: both sides as copies, every hit in
// order, when it happened and who won. The copies are numbered "1", "2", ... for guards and "1001",
// "1002", ... for enemies, and the hits name them by those guids.
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary.h"
#include "core/enum.h"
#include "core/my_json_object.h"
#include "core/utils_time.h"

class Creature;
class ReplayAction;

class CarriageEvent : public MyJsonObject {
 public:
  enum class Type { Unknown = 0, Assault = 1, Trigger_Map_Event = 2, Trigger_Loot_Spot = 3, Army_Battle = 4 };
  WM_ENUM_NAMES(Type, Unknown, Assault, Trigger_Map_Event, Trigger_Loot_Spot, Army_Battle)

  Type type = Type::Unknown;
  std::vector<std::shared_ptr<Creature>> monsterList;
  std::vector<std::shared_ptr<Creature>> enemyList;
  std::vector<std::shared_ptr<ReplayAction>> actList;
  DateTime createdTime = MyUtilsTime::getNowDate();
  bool bVictory = true;
  int lostItemNum = 0;
  // The map event's kind (a MapEvent type number) of a map-event fight.
  int mapEventType = 0;
  // The defended village's number of an army battle; not saved.
  int villageIdx = 0;
  // Guard position -> experience earned; filled by the fight and used at once; not saved.
  Dictionary<int, int> expDic;
  // An army battle's outcome has been applied to the game; not saved.
  bool bResultApplied = false;

  CarriageEvent() = default;
  static std::shared_ptr<CarriageEvent> getInstance(Type aType);

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;
  virtual void init();

  // The story of the fight as the player reads it; desc() has the timestamp in front.
  std::string getDescription(bool bAppendTimestamp) const;
  std::string desc() const { return getDescription(true); }

  // The fighter of either side with that guid, or none.
  std::shared_ptr<Creature> findFighter(const std::string& aGuid) const;

 private:
  template <class Form>
  void writeForm(Form& f) const;
  // The saved form last built. A recorded fight does not change, so every save after the first
  // reuses it, once it is checked to still hold the record as it is now.
  mutable std::shared_ptr<const JSONNode> _savedForm;
};
