#pragma once
// Sign-in with outside accounts. Switched off: it never produces an account, and callers treat an
// answer without a user id as a failed sign-in.
#include <functional>
#include <optional>
#include <string>

#include "core/enum.h"
#include "core/singleton.h"

class UserManager : public Singleton<UserManager> {
 public:
  enum class Platform { Unknown = 0, Google = 1, Apple = 2, Facebook = 3 };
  WM_ENUM_NAMES(Platform, Unknown, Google, Apple, Facebook)
  using LoginCallback = std::function<void(Platform, const std::optional<std::string>& userId,
                                           const std::optional<std::string>& dispName)>;

  LoginCallback loginCB;
  Platform platform = Platform::Unknown;

  // Apple answers at once with no user id; the others never answer.
  void login(Platform aPlatform, LoginCallback callback);
  void loginWithApple();
  void loginWithGoogle() {}
  void loginWithFB() {}
  void attemptQuickLoginWithApple() {}
  void init() {}
  void update() {}
  void logout() {}

  static std::optional<std::string> getPlatformName(Platform p);
  // An alert on the title screen, when it is open.
  static void alert(const std::string& msg);

  static void log(const std::string& str);
  static void info(const std::string& str) { log(str); }
  static void logWarning(const std::string& str);
  static void logError(const std::string& str);
};
