#pragma once
// Enumeration names as the records' keys, sprite names and texts write them.
#include <cctype>
#include <string>

#include "core/enum.h"

namespace record_names {

inline std::string upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}
inline std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
template <NamedEnum E>
std::string upperName(E v) {
  return upper(enums::toString(v));
}
template <NamedEnum E>
std::string lowerName(E v) {
  return lower(enums::toString(v));
}

}  // namespace record_names
