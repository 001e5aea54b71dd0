#include "core/utils_log.h"

#include <cxxabi.h>

#include <cstdlib>

std::string demangledTypeName(const std::type_info& type) {
  int status = 0;
  char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string s = (status == 0 && out) ? out : type.name();
  std::free(out);
  return s;
}
