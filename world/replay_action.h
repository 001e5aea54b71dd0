#pragma once
// ReplayAction: one hit of a simulated fight, kept in the fight record so the fight can be replayed.
#include <memory>
#include <string>

#include "core/enum.h"
#include "core/my_json_object.h"

class ReplayAction : public MyJsonObject {
 public:
  enum class Type { Unknown = 0, Attack = 1 };
  WM_ENUM_NAMES(Type, Unknown, Attack)

  Type type = Type::Unknown;
  std::string ownerGuid;
  std::string targetGuid;
  int hurtPts = 0;
  bool bEnemyTurn = false;
  // Place in its fight, numbered by the record that holds it; not saved.
  int index = 0;

  ReplayAction() = default;
  static std::shared_ptr<ReplayAction> getInstance(Type aType, std::string aOwnerGuid,
                                                   std::string aTargetGuid);

  void init() {}
  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;
  // The saved members, for building or checking a saved form (core/json_form.h).
  template <class Form>
  void writeForm(Form& f) const;
};
