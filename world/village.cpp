#include "world/village.h"

#include <cstdio>

#include "core/localization_utils.h"

std::string Village::getNameByIndex(int aIndex) {
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%02d", aIndex);
  return MyUtilsLocalization::getString(std::string("Name/S_VILLAGE_NAME_") + digits);
}
