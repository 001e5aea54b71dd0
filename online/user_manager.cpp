#include "online/user_manager.h"

#include "core/utils_log.h"
#include "online/online_ui.h"

void UserManager::login(Platform aPlatform, LoginCallback callback) {
  platform = aPlatform;
  loginCB = std::move(callback);
  log("[login] platform: " + enums::toString(aPlatform));
  if (aPlatform == Platform::Apple) loginWithApple();
}

void UserManager::loginWithApple() {
  if (LoginCallback cb = loginCB) cb(platform, std::nullopt, std::nullopt);
}

std::optional<std::string> UserManager::getPlatformName(Platform p) {
  switch (p) {
    case Platform::Google:
      return "Google";
    case Platform::Apple:
      return "Apple";
    case Platform::Facebook:
      return "Facebook";
    default:
      return std::nullopt;
  }
}

void UserManager::alert(const std::string& msg) {
  OnlineUi& ui = OnlineUi::get();
  if (ui.hasCurrentScene()) ui.alert(msg, nullptr);
}

void UserManager::log(const std::string& str) {
  MyUtilsLog::log("[UserManager]" + str);
}
void UserManager::logWarning(const std::string& str) {
  MyUtilsLog::logWarning("[UserManager]" + str);
}
void UserManager::logError(const std::string& str) {
  MyUtilsLog::logError("[UserManager]" + str);
}
