/*
 * Creates a fight record, looks up its fighters, and turns it into its saved form and back. One
 * template, writeForm, lays out that form for two users: a matcher that compares the record with
 * the cached form, and a builder that makes a new one when they differ. parseJSON reads the same
 * members by name, so a member added to writeForm has to be read there too. It ends by numbering
 * the hits and caching the data it was given.
 */
#include "world/carriage_event.h"

#include <type_traits>

#include "core/json_form.h"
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

// Hits are numbered from 0 in list order and empty places get no number: a hit, an empty place and
// a hit become 0 and 1, so an index can be lower than the position in actList.
void CarriageEvent::init() {
  generateGUID();
  int i = 0;
  for (const auto& act : actList)
    if (act) act->index = i++;
}

// Guards are searched before enemies, and the first match is returned.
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

template <class Form>
void CarriageEvent::writeForm(Form& f) const {
  // Fighters as GameManager::buildCreatureListJson writes them: the short form, empty places left out.
  auto fighters = [](const std::vector<std::shared_ptr<Creature>>& list) {
    return [&list](auto& a) {
      for (const auto& cr : list)
        if (cr) a.object([&](auto& o) { cr->writeSimpleForm(o); });
    };
  };
  f.member("guid", guid());
  f.member("type", type);
  f.array("monsterList", monsterList.size(), fighters(monsterList));
  f.array("enemyList", enemyList.size(), fighters(enemyList));
  f.array("actList", actList.size(), [&](auto& a) {
    for (const auto& act : actList) {
      // Unlike a missing fighter, a missing hit is written as an empty node, so the hits after it
      // keep their positions.
      if (act) {
        a.object([&](auto& o) { act->writeForm(o); });
        continue;
      }
      // Only the building pass warns; otherwise a save that first compares and then builds would
      // log the same gap twice.
      if constexpr (std::is_same_v<Form, JSONFormBuilder>) logWarning("jsonobj is null!");
      a.value(JSONNode());
    }
  });
  f.member("createdTime", MyUtils::getTimestamp(createdTime));
  f.member("bVictory", bVictory);
  f.member("lostItemNum", lostItemNum);
  f.member("mapEventType", mapEventType);
}

JSONNode CarriageEvent::toJSON() const {
  if (_savedForm) {
    JSONFormMatcher m(*_savedForm);
    writeForm(m);
    if (m.matches()) return JSONNode::shared(_savedForm);
  }
  // Nine is the number of members writeForm writes. A changed record gets a new node, and the old
  // one is not edited.
  JSONFormBuilder b(9);
  writeForm(b);
  _savedForm = std::make_shared<const JSONNode>(b.take());
  return JSONNode::shared(_savedForm);
}

// Fields are filled as they are read, so a false return can leave the record partly overwritten.
bool CarriageEvent::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  std::string g, time;
  r.get("guid", g);
  if (r.ok()) setGuid(g);
  r.get("type", type);
  auto fighters = [&](const char* name, bool bEnemy, std::vector<std::shared_ptr<Creature>>& out) {
    const JSONNode& arr = r.array(name);
    if (!r.ok()) return;
    bool elementsOk = true;
    out = GameManager::parseCreatureListJson(arr, bEnemy, &elementsOk);
    // One broken fighter fails the whole record, because the error set here is what the check
    // before init sees.
    if (!elementsOk) r.setError(std::string("a fighter of ") + name + " is broken");
  };
  fighters("monsterList", false, monsterList);
  fighters("enemyList", true, enemyList);
  r.list("actList", actList);
  r.get("createdTime", time);
  if (r.ok()) createdTime = MyUtils::parseTimestamp(time);
  r.get("bVictory", bVictory).get("lostItemNum", lostItemNum).get("mapEventType", mapEventType);
  if (!r.ok()) return r.fail();
  // Has to follow the reading of actList, since it numbers the hits found there.
  init();
  // What was read is what the next save writes unless the record changes or was written by an
  // older version: the first save after a load checks it instead of building it again.
  _savedForm = std::make_shared<const JSONNode>(data);
  return true;
}
