/*
 * Carries a quest through its life once its target is set: progress, completion notice, texts,
 * reward and saved form. Progress is counted up and down against targetNum, and bHasNotified keeps
 * the completion message from being shown again while the quest stays complete. The village is
 * reached through a 1-based index and a cached weak pointer, since the village itself holds the
 * quest. Restoring goes through getInstanceFromJSON(), which adds the demand for a village to what
 * parseJSON() accepts.
 */
#include "world/quest.h"

#include "core/const_colors.h"
#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"
#include "world/building.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/json_read.h"
#include "world/village.h"

namespace {
std::string upperName(std::string_view n) {
  std::string s(n);
  // The cast to unsigned char is required: std::toupper is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

Quest::Type Quest::getRandomType() {
  // The random number starts at 0, so adding 1 skips Unknown and gives 1 to 7. New types must stay
  // contiguous and TOTAL_TYPE must grow with them.
  return static_cast<Type>(1 + MyUtils::randomInt(TOTAL_TYPE));
}

std::shared_ptr<Quest> Quest::getInstanceFromJSON(const JSONNode& data) {
  auto q = std::make_shared<Quest>();
  if (!q->parseJSON(data)) return nullptr;
  // parseJSON() accepts 0 as an index, so the quest without a village is turned away here.
  if (q->villageIdx == 0) {
    logError("Error! villageIdx is empty.");
    return nullptr;
  }
  return q;
}

std::shared_ptr<Village> Quest::village() const {
  // The weak pointer avoids an ownership cycle with the village. Once the village is gone the lock
  // fails and the lookup runs again in the current game.
  if (auto v = _village.lock()) return v;
  if (!GameData::Instance) return nullptr;
  // Indexes are 1-based in the quest and 0-based in this lookup: villageIdx 3 asks for village 2.
  auto v = GameData::Instance->getVillage(villageIdx - 1);
  _village = v;
  return v;
}

std::string Quest::name() const {
  return MyUtilsLocalization::getString("Special/S_QUEST_NAME_" + upperName(enums::name(type)));
}

std::string Quest::desc() const {
  // Types whose target is neither an item nor a building keep this filler, so the text arguments
  // stay in their places.
  std::string target = "x";
  if (type == Type::Purchase) {
    target = Item::getNameByKey(targetKey);
  } else if (type == Type::Build || type == Type::Upgrade) {
    target = Building::getNameByKey(targetKey);
  }
  return MyUtilsLocalization::getString(
      "Special/S_QUEST_DESC_" + upperName(enums::name(type)),
      MyUtils::buildColorfulText(target, MyColor::parameterColor1),
      MyUtils::buildColorfulText(std::to_string(targetNum), MyColor::parameterColor1),
      // A quest without extra information shows nothing there: a skipped argument would leave the
      // placeholder, or an earlier lookup's value, in the text.
      extraInfo.value_or(""));
}

// Returns true when the target is reached, and again on later positive increases while it stays
// reached. A val of 0 or less changes nothing and returns false, even for a complete quest.
bool Quest::increaseProgress(int val, bool bNotify) {
  log("increase quest progress: " + std::to_string(val) + ", type: " + enums::toString(type));
  if (val <= 0) return false;
  progress = numeric::addWrap(progress, val);
  if (progress < targetNum) return false;
  if (bNotify && !bHasNotified) {
    // Set even when there is no current scene to show the message, so the notice is then not
    // repeated later.
    bHasNotified = true;
    if (MyScene* scene = MyScene::getCurrScene()) {
      scene->growl(
          MyUtilsLocalization::getString("Popup/S_POPMSG_ACHIEVE_QUEST", Village::getNameByIndex(villageIdx)),
          false, -1.0f, {}, 0.0f, false);
    }
    SoundManager::playGain(3);
  } else {
    log("has complete the quest: " + name());
  }
  return true;
}

void Quest::decreaseProgress(int val) {
  log("decrease quest progress: " + std::to_string(val) + ", type: " + enums::toString(type));
  if (val > 0) progress = numeric::subWrap(progress, val);
  if (progress < 0) progress = 0;
  // Falling below the target arms the notice again, so completing the quest a second time is
  // announced too.
  if (progress < targetNum) bHasNotified = false;
}

// A fraction, not a number out of 100, and not capped: progress 6 of 4 gives 1.5.
float Quest::getCompletePercent() const {
  if (targetNum <= 0) return 0.0f;
  return static_cast<float>(progress) / static_cast<float>(targetNum);
}

int Quest::getReward() const {
  // Difficulty scales the base reward of 3: difficulty 100 pays 3 and 200 pays 6.
  return numeric::roundToInt(static_cast<float>(difficulty) / 100.0f * static_cast<float>(BASE_REWARD));
}

void Quest::remove() {
  auto v = village();
  // Comparing the pointers keeps an outdated quest object from clearing the quest that replaced
  // it.
  if (v && v->quest.get() == this) v->clearQuest();
}

std::string Quest::ToString() const {
  return "[Quest] type: " + enums::toString(type) + ", village: " + std::to_string(villageIdx) +
         ", targetKey: " + std::to_string(targetKey) + ", targetNum: " + std::to_string(targetNum) +
         ", progress: " + std::to_string(progress) + ", difficulty: " + std::to_string(difficulty) +
         ", reward: " + std::to_string(getReward()) + ", extraInfo: " + extraInfo.value_or("");
}

JSONNode Quest::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("guid", guid());
  obj.set("type", type);
  obj.set("targetKey", targetKey);
  // Optional members are left out when unset, so reading the record back leaves them unset as
  // well.
  if (targetGuid) obj.set("targetGuid", *targetGuid);
  obj.set("targetNum", targetNum);
  obj.set("progress", progress);
  obj.set("difficulty", difficulty);
  obj.set("villageIdx", villageIdx);
  if (extraInfo) obj.set("extraInfo", *extraInfo);
  return obj;
}

bool Quest::parseJSON(const JSONNode& obj) {
  if (!obj.isObject()) {
    logError("get exception: the quest is not an object");
    return false;
  }
  JsonRead r(obj);
  auto present = [&](std::string_view name) { return obj.has(name) && !obj[name].isNone(); };
  auto optText = [&](std::string_view name, std::optional<std::string>& out) {
    if (!present(name)) return;
    // Reading into a local first keeps the optional unset when the read fails.
    std::string s;
    r.get(name, s);
    if (r.ok()) out = s;
  };
  if (present("guid")) {
    std::string g;
    r.get("guid", g);
    if (r.ok()) setGuid(g);
  }
  // A member that is absent or none keeps its current value, which for a new quest is the default
  // in the class.
  if (present("type")) r.get("type", type);
  if (present("targetKey")) r.get("targetKey", targetKey);
  optText("targetGuid", targetGuid);
  if (present("targetNum")) r.get("targetNum", targetNum);
  if (present("progress")) r.get("progress", progress);
  if (present("difficulty")) r.get("difficulty", difficulty);
  // 0 is a quest without a village (dropped by the game); other numbers must name a village.
  if (present("villageIdx")) r.getIn("villageIdx", villageIdx, 0, Village::TOTAL);
  optText("extraInfo", extraInfo);
  // The flag is not saved, so a quest restored as complete can announce itself once more on its
  // next increase.
  bHasNotified = false;
  return r.ok() || r.fail();
}
