#pragma once
// Note: one entry of the player's notebook (a villager's recipe hint or a written-down quest);
// MessageLog: one line of the map's message log; Notification: a local notice record.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/my_json_object.h"
#include "core/utils_time.h"

class Quest;

class Note : public MyJsonObject {
 public:
  enum class Type { Unknown = 0, Recipe = 1, Quest = 2 };
  WM_ENUM_NAMES(Type, Unknown, Recipe, Quest)
  static constexpr int TOTAL_TYPE = 1;

  Type type = Type::Unknown;
  int providerVillageIdx = 0;
  int providerKey = 0;
  int targetVillageIdx = 0;
  std::optional<std::string> targetGuid;
  std::optional<std::string> message;
  DateTime time = MyUtilsTime::getNowDate();

  Note() = default;

  static std::shared_ptr<Note> getInstance(Type aType, const std::string& providerGuid);
  static std::shared_ptr<Note> getInstanceFromJSON(const JSONNode& data);
  static std::optional<std::string> getGuidByQuest(const Quest* quest);
  static std::string getTypeString(Type aType);
  static Type getRandomType();
  static std::vector<Type> getAllTypes();

  std::string desc() const;
  // Newer notes sort first; 0 for none or the same time.
  int compareTo(const Note* other) const;

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
};

class MessageLog {
 public:
  std::string text;
  static std::shared_ptr<MessageLog> getInstance(const std::string& aText);
  std::string ToString() const { return "[MessageLog] msg: " + text; }
};

class Notification {
 public:
  enum class Type { Unknown = 0, Arrived = 1 };
  WM_ENUM_NAMES(Type, Unknown, Arrived)
  static constexpr int JOBS_COMPLETED_IDENTIFIER = 777;

  int identifier = 0;
  Type type = Type::Unknown;
  float afterSecodns = 0.0f;
  std::string title;
  std::string desc;

  static std::shared_ptr<Notification> getInstance(Type aType, float aAfterSeconds);
  static int generateIdentifier();
  void init();
};
