#pragma once
// What the game asks the platform about the app, the device and the scenes. The game is built for the
// mobile target, so the target answers (getPlatform, isPlatformPC, isPlatformMobile) stay those of
// that target on every desktop; the device facts come from the machine it runs on.
#include <string>
#include <string_view>

#include "core/common_const.h"
#include "core/enum.h"

enum class SystemLanguage {
  Unknown,
  English,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  French,
  German,
  Italian,
  Spanish,
  Portuguese,
  Russian,
  Thai,
  Vietnamese,
};
WM_ENUM_NAMES_FREE(SystemLanguage, Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Japanese,
                   Korean, French, German, Italian, Spanish, Portuguese, Russian, Thai, Vietnamese)

struct MyUtilsDevice {
  static std::string getCurrVersion();
  static int getBundleVersionCode() { return 0; }
  static std::string getOSVersion();
  static std::string getDeviceName();
  // A stable identifier of the machine, in upper case.
  static std::string getDeviceId();
  static SystemLanguage getSystemLanguage();
  static bool isSystemLangChinese();
  static bool isSystemLangJapanese();
  static bool isSystemLangKorean();

  static std::string getCurrentSceneName();
  // The scene's name without folder and extension; "" for a position outside the build's list.
  static std::string getSceneNameByIndex(int index);
  // Neighbours in the build's list, wrapping; a scene not in the list counts as position -1.
  static std::string getPrevSceneName();
  static std::string getNextSceneName();

  static bool isDebugMode() { return true; }
  // False only when no network is reachable at all.
  static bool isNetworkAvailable();
  // The running platform: neither on a desktop.
  static bool isAndroid() { return false; }
  static bool isIOS() { return false; }
  static CommonConst::Platform getPlatform() { return CommonConst::Platform::Android; }
  static bool isPlatformPC() { return getPlatform() == CommonConst::Platform::PC; }
  static bool isPlatformMobile() {
    return getPlatform() == CommonConst::Platform::Android || getPlatform() == CommonConst::Platform::iOS;
  }
  static bool isEditorBuild() { return false; }

  // Hands the address to the desktop's opener as a single argument, never through a shell.
  // False when no opener could be started.
  static bool openURL(std::string_view url);
  // The system clipboard's text ("" when there is none or no display).
  static std::string getClipboard();
  static void setClipboard(std::string_view text);
};
