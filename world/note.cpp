/*
 * Builds, compares, saves and reads notebook entries, and makes message lines and local notices.
 * The guid of a quest's note is derived from the quest's own, so whoever finishes the quest can
 * remove the note without holding a link to it. Reading keeps the defaults for absent or null
 * fields and lets the errors gathered by JsonRead decide the result. Texts are found by keys built
 * from the upper-case enum name.
 */
#include "world/note.h"

#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/json_read.h"
#include "world/quest.h"
#include "world/village.h"

namespace {
std::string upperName(std::string_view n) {
  std::string s(n);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// The given guid becomes the note's own guid, so the note can later be removed by the same text.
std::shared_ptr<Note> Note::getInstance(Type aType, const std::string& providerGuid) {
  auto n = std::make_shared<Note>();
  n->type = aType;
  n->setGuid(providerGuid);
  n->time = MyUtils::getNowDate();
  return n;
}

std::shared_ptr<Note> Note::getInstanceFromJSON(const JSONNode& data) {
  auto n = std::make_shared<Note>();
  n->parseJSON(data);
  return n;
}

// A quest with guid abc gives q-abc. Payouts::completeQuest removes the note by this text, so a
// note stored under another form would not be matched there.
std::optional<std::string> Note::getGuidByQuest(const Quest* quest) {
  if (!quest) return std::nullopt;
  return "q-" + quest->guid();
}

std::string Note::getTypeString(Type aType) {
  return MyUtilsLocalization::getString("S_NOTE_TYPE_" + upperName(enums::name(aType)));
}

Note::Type Note::getRandomType() {
  return static_cast<Type>(1 + MyUtils::randomInt(TOTAL_TYPE));
}

std::vector<Note::Type> Note::getAllTypes() {
  return {Type::Recipe};
}

std::string Note::desc() const {
  std::string villageName;
  // The stored index starts at 1 while getVillage counts from 0; without game data or a matching
  // village the name stays empty.
  if (GameData::Instance && GameData::Instance->getVillage(providerVillageIdx - 1))
    villageName = Village::getNameByIndex(providerVillageIdx);
  const std::string providerName =
      providerKey > 0
          ? MyUtilsLocalization::getString("Creature/S_CREATURE_NAME_" + std::to_string(providerKey))
          : std::string();
  return MyUtilsLocalization::getString("S_NOTE_DESC_" + upperName(enums::name(type)), villageName,
                                        providerName, message.value_or(""), MyUtils::getTimestamp(time));
}

int Note::compareTo(const Note* other) const {
  if (!other) return 0;
  if (time.ticks() == other->time.ticks()) return 0;
  // An older note returns 1 and so goes after a newer one: ticks 100 against 200 gives 1, the
  // reverse gives -1.
  return time.ticks() < other->time.ticks() ? 1 : -1;
}

std::string Note::ToString() const {
  return "[Note]<" + guid() + "> type: " + enums::toString(type) +
         ", village: " + std::to_string(providerVillageIdx) + ", message: " + message.value_or("") +
         ", time: " + MyUtils::getTimestamp(time) +
         ", targetVillageIdx: " + std::to_string(targetVillageIdx) +
         ", targetGuid: " + targetGuid.value_or("");
}

JSONNode Note::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("guid", guid());
  obj.set("type", type);
  obj.set("providerVillageIdx", providerVillageIdx);
  obj.set("providerKey", providerKey);
  obj.set("targetVillageIdx", targetVillageIdx);
  // No target leaves the key out, while a missing message is written as null; parseJSON takes both
  // as absent.
  if (targetGuid) obj.set("targetGuid", *targetGuid);
  obj.set("message", message ? JSONNode(*message) : JSONNode());
  obj.set("time", MyUtils::getTimestamp(time));
  return obj;
}

bool Note::parseJSON(const JSONNode& obj) {
  if (!obj.isObject()) {
    logError("get exception: the note is not an object");
    return false;
  }
  JsonRead r(obj);
  auto optional = [&](std::string_view name) { return obj.has(name) && !obj[name].isNone(); };
  if (optional("guid")) {
    std::string g;
    r.get("guid", g);
    if (r.ok()) setGuid(g);
  }
  if (optional("type")) r.get("type", type);
  if (optional("providerVillageIdx")) r.get("providerVillageIdx", providerVillageIdx);
  if (optional("providerKey")) r.get("providerKey", providerKey);
  if (optional("targetVillageIdx")) r.get("targetVillageIdx", targetVillageIdx);
  if (optional("targetGuid")) {
    std::string g;
    r.get("targetGuid", g);
    if (r.ok()) targetGuid = g;
  }
  if (optional("message")) {
    std::string m;
    r.get("message", m);
    if (r.ok()) message = m;
  }
  if (optional("time")) {
    std::string t;
    r.get("time", t);
    // Without a readable time the note keeps the value it had, which in a new note is the moment
    // of its construction.
    if (r.ok()) time = MyUtils::parseTimestamp(t, MyUtilsTime::TIMESTAMP_FORMAT);
  }
  return r.ok() || r.fail();
}

std::shared_ptr<MessageLog> MessageLog::getInstance(const std::string& aText) {
  auto m = std::make_shared<MessageLog>();
  m->text = aText;
  return m;
}

std::shared_ptr<Notification> Notification::getInstance(Type aType, float aAfterSeconds) {
  auto n = std::make_shared<Notification>();
  n->identifier = generateIdentifier();
  n->type = aType;
  n->afterSecodns = aAfterSeconds;
  // Must come after type is set, because init builds the title key from it.
  n->init();
  return n;
}

int Notification::generateIdentifier() {
  // Starts at 1, which keeps clear of 0, the field's default.
  return 1 + MyUtils::randomInt(999999999);
}

void Notification::init() {
  title = MyUtilsLocalization::getString("S_NOTIF_TITLE_" + upperName(enums::name(type)));
  desc.clear();
}
