// The duration texts that go through the localisation tables.
#include "core/localization_utils.h"
#include "core/utils_time.h"

// A limit still belongs to the smaller unit: 60 reads as 60 seconds and 3600 as 60 minutes, while
// 61 is cut to 1 minute. Negative durations show as 0 seconds.
std::string MyUtilsTime::getApproxTimeString(int seconds) {
  if (seconds <= 0) return MyUtilsLocalization::getString("S_SECONDS", 0);
  if (seconds <= 60) return MyUtilsLocalization::getString("S_SECONDS", seconds);
  if (seconds <= 3600) return MyUtilsLocalization::getString("S_MINUTES", seconds / 60);
  if (seconds <= 86400) return MyUtilsLocalization::getString("S_HOURS", seconds / 3600);
  return MyUtilsLocalization::getString("S_DAYS", seconds / 86400);
}

// Here a limit opens the larger unit, so 60 is already 1 minute.
std::string MyUtilsTime::getTimeSinceString(int seconds) {
  std::string text;
  if (seconds >= 86400) {
    text = MyUtilsLocalization::getString("S_DAYS", seconds / 86400);
  } else if (seconds >= 3600) {
    text = MyUtilsLocalization::getString("S_HOURS", seconds / 3600);
  } else if (seconds >= 60) {
    text = MyUtilsLocalization::getString("S_MINUTES", seconds / 60);
  } else {
    text = MyUtilsLocalization::getString("S_SECONDS", seconds);
  }
  // Asian languages attach the suffix directly, without a space.
  if (!MyUtilsLocalization::isAsiaLanguage()) text += " ";
  return text + MyUtilsLocalization::getString("S_AGO_SUFFIX");
}
