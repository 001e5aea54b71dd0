/*
 * Carries a job from its creation to its effect on the village. complete() takes the cost, hands
 * the finished work to the village found through GameData and records the outcome, so that asking
 * again neither charges nor builds twice. The rest turns a job into localised text, log text and
 * JSON.
 */
#include "world/working_job.h"

#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "framework/sound_manager.h"
#include "world/game_data.h"
#include "world/json_read.h"
#include "world/village.h"

namespace {
std::string upperName(std::string_view n) {
  std::string s(n);
  // toupper is undefined for negative values other than EOF, so each char passes through unsigned
  // char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::shared_ptr<WorkingJob> WorkingJob::getInstance(Type aType) {
  auto j = std::make_shared<WorkingJob>();
  j->type = aType;
  return j;
}

std::shared_ptr<WorkingJob> WorkingJob::getInstanceFromJSON(const JSONNode& data) {
  auto j = std::make_shared<WorkingJob>();
  j->parseJSON(data);
  return j;
}

// Counts down from DEFAULT_DURATION by the clock and does not read remainTime: 1 second after
// startTime gives 3 - 1 = 2, and after 5 seconds the result is -2, as nothing stops it at 0.
int WorkingJob::getStartingRemainTime() const {
  return numeric::subWrap(DEFAULT_DURATION, MyUtils::getElapsedSeconds(startTime));
}

std::shared_ptr<Village> WorkingJob::getVillage() const {
  // villageIdx counts from 1 and the lookup from 0, so village 1 is asked for as 0.
  return GameData::Instance ? GameData::Instance->getVillage(villageIdx - 1) : nullptr;
}

bool WorkingJob::complete() {
  log("complete >>> " + ToString());
  // A failure is as final as a success: a job that could not be paid keeps 2 and returns false
  // even if money has come in since.
  if (bCompletedResult != 0) {
    log("already process complete routine, skip it!");
    return bCompletedResult == 1;
  }
  // Payment comes before any change to the village, so an unpaid job leaves the cell as it was.
  if (!GameData::Instance || !GameData::Instance->decreaseMoney(cost, false)) {
    bCompletedResult = 2;
    return false;
  }
  if (auto v = getVillage()) {
    switch (type) {
      case Type::Upgrade:
        v->didUpgrade(axis);
        SoundManager::playLevelUp(1);
        break;
      case Type::Build:
        v->didBuild(axis, bdType, targetItemKey);
        break;
      case Type::Reclaim:
        v->didRemoveWild(axis);
        break;
      default:
        break;
    }
  }
  bCompletedResult = 1;
  return true;
}

std::string WorkingJob::getNameByType(Type aType) {
  // The key ends in the enum name in capitals: Build gives S_MAP_EVENT_NAME_BUILD, so renaming an
  // enum value also changes the text it finds.
  return MyUtilsLocalization::getString("Name/S_MAP_EVENT_NAME_" + upperName(enums::name(aType)));
}

std::string WorkingJob::getDescByType(Type aType) {
  return MyUtilsLocalization::getString("S_MAP_EVENT_DESC_" + upperName(enums::name(aType)), nullptr);
}

std::string WorkingJob::ToString() const {
  return "[WorkingJob]<" + cellText(axis) + "> type: " + enums::toString(type) +
         ", remainTime: " + std::to_string(remainTime) + ", bdType: " + enums::toString(bdType) +
         ", targetItemKey: " + std::to_string(targetItemKey) + ", cost: " + std::to_string(cost);
}

JSONNode WorkingJob::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("type", type);
  obj.set("axis_x", axis.x);
  obj.set("axis_y", axis.y);
  obj.set("remainTime", remainTime);
  obj.set("villageIdx", villageIdx);
  obj.set("bdType", bdType);
  obj.set("targetItemKey", targetItemKey);
  obj.set("cost", cost);
  return obj;
}

bool WorkingJob::parseJSON(const JSONNode& obj) {
  JsonRead r(obj);
  r.get("type", type);
  if (r.has("axis_x")) r.get("axis_x", axis.x);
  if (r.has("axis_y")) r.get("axis_y", axis.y);
  r.get("remainTime", remainTime).get("villageIdx", villageIdx).get("bdType", bdType);
  r.get("targetItemKey", targetItemKey).get("cost", cost);
  return r.ok() || r.fail();
}
