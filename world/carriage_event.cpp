#include "world/carriage_event.h"

#include "core/my_utils.h"
#include "world/creature.h"
#include "world/game_manager.h"
#include "world/json_read.h"
#include "world/replay_action.h"

std::shared_ptr<CarriageEvent> CarriageEvent::getInstance(Type aType) {
  auto ev = std::make_shared<CarriageEvent>();
  ev->type = aType;
  ev->init();
  return ev;
}

void CarriageEvent::init() {
  generateGUID();
  int i = 0;
  for (const auto& act : actList)
    if (act) act->index = i++;
}

std::shared_ptr<Creature> CarriageEvent::findFighter(const std::string& aGuid) const {
  for (const auto* list : {&monsterList, &enemyList})
    for (const auto& cr : *list)
      if (cr && cr->guid() == aGuid) return cr;
  return nullptr;
}

std::string CarriageEvent::ToString() const {
  auto names = [](const std::vector<std::shared_ptr<Creature>>& list) {
    std::string s;
    for (const auto& cr : list)
      if (cr)
        s += (s.empty() ? "" : ", ") + cr->guid() + ":" + std::to_string(cr->key()) + "L" +
             std::to_string(cr->level);
    return "[" + s + "]";
  };
  return "[CarriageEvent]<" + guid() + "> type: " + enums::toString(type) +
         ", bVictory: " + (bVictory ? "True" : "False") + ", time: " + MyUtils::getTimestamp(createdTime) +
         ", monsters: " + names(monsterList) + ", enemies: " + names(enemyList);
}

JSONNode CarriageEvent::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("guid", JSONNode(guid()));
  obj.set("type", JSONNode(type));
  obj.set("monsterList", GameManager::buildCreatureListJson(monsterList));
  obj.set("enemyList", GameManager::buildCreatureListJson(enemyList));
  obj.set("actList", List2JsonArray(actList));
  obj.set("createdTime", JSONNode(MyUtils::getTimestamp(createdTime)));
  obj.set("bVictory", JSONNode(bVictory));
  obj.set("lostItemNum", JSONNode(lostItemNum));
  obj.set("mapEventType", JSONNode(mapEventType));
  return obj;
}

bool CarriageEvent::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  std::string g, time;
  r.get("guid", g);
  if (r.ok()) setGuid(g);
  r.get("type", type);
  const JSONNode& monsters = r.array("monsterList");
  if (r.ok()) monsterList = GameManager::parseCreatureListJson(monsters, false);
  const JSONNode& enemies = r.array("enemyList");
  if (r.ok()) enemyList = GameManager::parseCreatureListJson(enemies, true);
  const JSONNode& acts = r.array("actList");
  if (r.ok()) actList = JsonArray2List<std::shared_ptr<ReplayAction>>(acts);
  r.get("createdTime", time);
  if (r.ok()) createdTime = MyUtils::parseTimestamp(time);
  r.get("bVictory", bVictory).get("lostItemNum", lostItemNum).get("mapEventType", mapEventType);
  if (!r.ok()) return r.fail();
  init();
  return true;
}
