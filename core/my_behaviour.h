#pragma once
// Root of every behaviour the framework and the game attach to scene objects.
#include <string>
#include <string_view>

#include "core/utils_log.h"
#include "engine/component.h"

class MyBehaviour : public engine::Component {
 public:
  // Destroys the behaviour's own scene object (at the end of the frame).
  virtual void removeSelf();
  // A hook the title and testing scenes override.
  virtual void didReceiveDebugMsg(const std::string& msg);

  static void log(std::string_view str) { MyUtilsLog::log(str); }
  static void logWarning(std::string_view str) { MyUtilsLog::logWarning(str); }
  static void logError(std::string_view str) { MyUtilsLog::logError(str); }
};
