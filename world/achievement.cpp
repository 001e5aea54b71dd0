/*
 * Builds an achievement record from its table row, measures it against a statistic of the running
 * game and raises its level. The row supplies the goal and reward lists, and `level` is the index
 * into both. Only the progress is saved: parseJSON reads the type first, then fetches the lists
 * again by it.
 */
#include "world/achievement.h"

#include "core/my_utils.h"
#include "world/game_data.h"
#include "world/game_tables.h"
#include "world/json_read.h"
#include "world/record_names.h"

std::shared_ptr<Achievement> Achievement::getInstance(Type aType, const GameTables& tables) {
  if (aType != Type::CRAFT_ITEM_COUNT) {
    MyUtils::logWarning("type value is wrong! aType: " + enums::toString(aType));
    return nullptr;
  }
  auto a = std::make_shared<Achievement>();
  a->type = aType;
  a->loadPrototypeData(tables);
  return a;
}

bool Achievement::loadPrototypeData(const GameTables& tables) {
  const JSONNode& row = tables.getAchievementBasicData(type);
  if (!row.isObject()) {
    MyUtils::logWarning("cannot get achievement basic data! type: " + enums::toString(type));
    return true;
  }
  JsonRead r(row);
  if (r.has("goal")) {
    const JSONNode& goals = r.array("goal");
    // The list is replaced only while the reader is ok, so a column that fails to read leaves the
    // old goals in place.
    if (r.ok()) goalList = JsonArray2IntList(goals);
  }
  if (r.has("reward")) {
    const JSONNode& rewards = r.array("reward");
    if (r.ok()) rewardList = JsonArray2IntList(rewards);
  }
  if (!r.ok()) return r.fail();
  return true;
}

int Achievement::getGoalByLevel(int aLevel) const {
  if (aLevel < 0 || goalList.empty()) return 0;
  // Past the last entry the last goal stays in force: with goals 10, 50 and 200, level 1 gives 50
  // and level 3 still gives 200.
  if (aLevel < static_cast<int>(goalList.size())) return goalList[aLevel];
  return goalList.back();
}

int Achievement::getRewardByLevel(int aLevel) const {
  // Unlike goals, rewards do not repeat: a level past the end gives 0.
  if (aLevel < 0 || aLevel >= static_cast<int>(rewardList.size())) return 0;
  return rewardList[aLevel];
}

bool Achievement::isReachedGoal() const {
  const int goal = getGoal();
  // Without the test for a positive goal, an empty list (goal 0) would count as reached at value
  // 0.
  return goal > 0 && value() >= goal;
}

bool Achievement::levelUp() {
  // One level a call: with goals 10, 50 and 200 and a value of 60, two calls go from level 0 to 2
  // and the third returns false.
  if (!isReachedGoal()) return false;
  level += 1;
  updatedTime = MyUtils::getNowDate();
  return true;
}

std::string Achievement::ToString() const {
  auto join = [](const std::vector<int>& list) {
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + std::to_string(list[i]);
    return s;
  };
  return "[Achievement: " + enums::toString(type) + "], name: " + name() + ", desc: " + desc() +
         ", goals: [" + join(goalList) + "], rewards: [" + join(rewardList) + "]";
}

JSONNode Achievement::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("type", JSONNode(type));
  obj.set("level", JSONNode(level));
  obj.set("updatedTime", JSONNode(MyUtils::getTimestamp(updatedTime)));
  return obj;
}

bool Achievement::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  std::string time;
  r.get("type", type).get("level", level).get("updatedTime", time);
  if (!r.ok()) return r.fail();
  updatedTime = MyUtils::parseTimestamp(time);
  loadPrototypeData();
  return true;
}

int Achievement::value() const {
  return GameData::Instance ? GameData::Instance->getStatisticsData(getRelatedStatisticsType()) : 0;
}

std::string Achievement::getNameByType(Type aType, int) {
  return MyUtils::getString("Achievement/S_ACH_NAME_" + record_names::upperName(aType));
}

std::string Achievement::desc() const {
  return MyUtils::getString("Achievement/S_ACH_DESC_" + record_names::upperName(type), getGoal());
}
