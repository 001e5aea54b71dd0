/*
 * Creates, prints, saves and restores a single hit. The saved members are listed once in
 * writeForm(), which serves both building and matching a form, while parseJSON() names them again
 * for reading.
 */
#include "world/replay_action.h"

#include "core/json_form.h"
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

template <class Form>
void ReplayAction::writeForm(Form& f) const {
  // A new saved member must be added here and in parseJSON().
  f.member("type", type);
  f.member("ownerGuid", ownerGuid);
  f.member("targetGuid", targetGuid);
  f.member("hurtPts", hurtPts);
  f.member("bEnemyTurn", bEnemyTurn);
}
// The template body is visible only in this file, so each form type used elsewhere needs its
// instantiation here or linking fails.
template void ReplayAction::writeForm(JSONFormBuilder&) const;
template void ReplayAction::writeForm(JSONFormMatcher&) const;

JSONNode ReplayAction::toJSON() const {
  // The 5 matches the number of members writeForm() passes on, so the two change together.
  JSONFormBuilder b(5);
  writeForm(b);
  return b.take();
}

bool ReplayAction::parseJSON(const JSONNode& data) {
  JsonRead r(data);
  r.get("type", type).get("ownerGuid", ownerGuid).get("targetGuid", targetGuid).get("hurtPts", hurtPts);
  r.get("bEnemyTurn", bEnemyTurn);
  if (!r.ok()) return r.fail();
  return true;
}
