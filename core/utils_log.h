#pragma once
// Logging helpers of MyUtils: one line to the game's log sink. Never pass a password, token or key.
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/log.h"

struct MyUtilsLog {
  static void log(std::string_view str) { engine::Log::info(str); }
  static void logWarning(std::string_view str) { engine::Log::warning(str); }
  static void logError(std::string_view str) { engine::Log::error(str); }
};

// The readable name of a type ("UserPref", "std::vector<int>"), for logs and object names.
std::string demangledTypeName(const std::type_info& type);
