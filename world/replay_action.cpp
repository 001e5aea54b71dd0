#include "world/replay_action.h"

#include "world/json_read.h"

std::shared_ptr<ReplayAction> ReplayAction::getInstance(Type aType, std::string aOwnerGuid,
                                                        std::string aTargetGuid) {
  auto a = std::make_shared<ReplayAction>();
  a->type = aType;
  a->ownerGuid = std::move(aOwnerGuid);
  a->targetGuid = std::move(aTargetGuid);
  return a;
}

std::string ReplayAction::ToString() const {
  return "[" + std::to_string(index) + "][ReplayAction: " + enums::toString(type) + "] " + ownerGuid +
         " -> " + targetGuid + ", hurtPts: " + std::to_string(hurtPts);
}

JSONNode ReplayAction::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("type", JSONNode(type));
  obj.set("ownerGuid", JSONNode(ownerGuid));
  obj.set("targetGuid", JSONNode(targetGuid));
  obj.set("hurtPts", JSONNode(hurtPts));
  obj.set("bEnemyTurn", JSONNode(bEnemyTurn));
  return obj;
}

bool ReplayAction::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  r.get("type", type).get("ownerGuid", ownerGuid).get("targetGuid", targetGuid).get("hurtPts", hurtPts);
  r.get("bEnemyTurn", bEnemyTurn);
  if (!r.ok()) return r.fail();
  return true;
}
