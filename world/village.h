#pragma once
// Village: one of the 30 villages. World part 1 completes this class (land, economy, people, saved
// form); the records here read only its name.
#include <string>

#include "core/my_json_object.h"

class Village : public MyJsonObject {
 public:
  std::string name;

  Village() = default;
};
