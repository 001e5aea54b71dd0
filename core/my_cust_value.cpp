/*
 * Formats the four numbers and four texts as one string, leaving out dataObj, list and color.
 */
#include "core/my_cust_value.h"

std::string MyCustValue::ToString() const {
  return "[MyCustValue] num: [" + std::to_string(num1) + "," + std::to_string(num2) + "," +
         std::to_string(num3) + "," + std::to_string(num4) + "], string: [" + str1 + "," + str2 + "," + str3 +
         "," + str4 + "]";
}
