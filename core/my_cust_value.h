#pragma once
// A general data holder on a scene object: layouts and code put numbers, texts, a colour and any
// object on it (the fight replay hangs the fighting creature on its card here).
#include <any>
#include <string>
#include <vector>

#include "core/my_behaviour.h"
#include "engine/render/color.h"

class MyCustValue : public MyBehaviour {
 public:
  int num1 = 0, num2 = 0, num3 = 0, num4 = 0;
  std::string str1, str2, str3, str4;
  // Read back with std::any_cast to the type put in (e.g. std::shared_ptr<Creature>).
  std::any dataObj;
  std::vector<std::any> list;
  engine::Color color;

  std::string ToString() const;
};
