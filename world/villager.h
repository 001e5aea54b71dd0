/*
 * Describes a creature that can hold up to three kinds of hint at once, each in its own fields: a
 * remark on an item in a village, a map event with its cell, and a village to guide to. The has...
 * checks tell a filled hint from an empty one by the fields' default values, so those defaults
 * must stay outside the range of real data.
 */
#pragma once
// Villager: a person walking in a village, who may carry a hint about another village.
#include <memory>
#include <optional>
#include <string>

#include "core/cell.h"
#include "core/enum.h"
#include "world/creature.h"
#include "world/map_event.h"

class Village;

class Villager : public Creature {
 public:
  enum class EvaluateMode { Unknown = 0, High_Price_Item = 1, Low_Price_Item = 2, Locked_Item = 3 };
  WM_ENUM_NAMES(EvaluateMode, Unknown, High_Price_Item, Low_Price_Item, Locked_Item)
  static constexpr int IDENTIFIY_VILLAGE_CHANCE = 10;

  bool bUseful = false;
  EvaluateMode evalMode = EvaluateMode::Unknown;
  int evalVillageIdx = 0;
  int evalItemKey = 0;
  int guideVillageIdx = 0;
  Cell eventAxis{-9999, -9999};
  MapEvent::Type eventType = MapEvent::Type::Unknown;
  // A weak link: it does not keep the village alive, so lock it and test the result before use.
  std::weak_ptr<Village> currVillage;

  Villager() = default;

  static std::shared_ptr<Villager> getInstance(Kind aKind, int aType);
  static std::shared_ptr<Villager> getInstance(int aKey);
  static std::shared_ptr<Villager> getInstanceFromJSON(const JSONNode& data);

  bool attemptToBeUseful();
  bool identifyVillage();
  bool evaluateVillage();
  void guideVillage();
  std::shared_ptr<Village> getRandomOtherVillage() const;
  bool hasEvalItemData() const { return evalVillageIdx > 0 && evalItemKey > 0; }
  // One missing part is enough for no event: a cell of 5, -9999 fails even when the type is known.
  bool hasEventData() const {
    return eventAxis.x != -9999 && eventAxis.y != -9999 && eventType != MapEvent::Type::Unknown;
  }
  bool hasGuideVillage() const { return guideVillageIdx > 0; }
  std::optional<std::string> getMessage();
  static std::optional<std::string> getMessage(EvaluateMode mode, int villageIdx, int itemKey);
  static std::optional<std::string> getMessage(Cell axis, MapEvent::Type type);
  static std::optional<std::string> getMessage(int guideIdx);

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;

 private:
  std::optional<std::string> _msg;
};
