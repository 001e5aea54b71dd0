#pragma once
// Village: one of the 30 villages: its land, economy, people and saved form.
#include <memory>
#include <string>

#include "core/my_json_object.h"

class Village : public MyJsonObject, public std::enable_shared_from_this<Village> {
 public:
  // Village number, 1 to 30.
  int index = 0;

  Village() = default;

  // The localised name of village number n: "Name/S_VILLAGE_NAME_" + n as two digits.
  static std::string getNameByIndex(int aIndex);
  std::string name() const { return getNameByIndex(index); }
};
