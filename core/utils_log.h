#pragma once
// Logging helpers of MyUtils: one line to the game's log sink. Never pass a password, token or key.
#include <string_view>

#include "engine/log.h"

struct MyUtilsLog {
  static void log(std::string_view str) { engine::Log::info(str); }
  static void logWarning(std::string_view str) { engine::Log::warning(str); }
  static void logError(std::string_view str) { engine::Log::error(str); }
};
