#pragma once
// Sets the language of the texts and feeds the numbered parameters of a lookup to the localisation
// service. Parameter values live in paramDic across lookups: setting them and reading the text is one
// step on the main thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization_service.h"
#include "core/singleton.h"

// A lookup argument as text; nothing for a null argument, which leaves that parameter as it was.
using LocArg = std::optional<std::string>;

class LocalizationManager : public Singleton<LocalizationManager>, public LocalizationParamSource {
 public:
  static constexpr const char* LANGUAGE_CODE_ENGLISH = "en";
  static constexpr const char* LANGUAGE_CODE_CHINESE_TRADITIONAL = "zh-TW";
  static constexpr const char* LANGUAGE_CODE_CHINESE_SIMPLIFIED = "zh-CN";
  static constexpr const char* LANGUAGE_CODE_JAPANESE = "ja";
  static constexpr const char* LANGUAGE_CODE_KOREAN = "ko";
  static constexpr const char* LANGUAGE_CODE_THAI = "th";
  static constexpr const char* LANGUAGE_CODE_VIETNAM = "vi";
  static constexpr const char* LANGUAGE_CODE_GERMAN = "de";
  static constexpr const char* LANGUAGE_CODE_FRENCH = "fr";
  static constexpr const char* LANGUAGE_CODE_ITALIAN = "it";
  static constexpr const char* LANGUAGE_CODE_SPANISH = "es";
  static constexpr const char* LANGUAGE_CODE_PORTUGUESE = "pt";
  static constexpr const char* LANGUAGE_CODE_RUSSIAN = "ru";

  // The stored language, or "en" when none is stored.
  void init();
  static void setLanguage(std::string_view languageCode);
  static std::string getLanguage();
  // The key's text with parameters "0".."n-1" set from args; the key itself (and a warning) when the
  // tables have no text for it.
  static std::string getString(std::string_view key, const std::vector<LocArg>& args = {});
  static void setParameterValue(const std::string& key, const std::string& val);
  void SetParameterValue(const std::string& ParamName, const std::string& ParamValue);
  std::optional<std::string> GetParameterValue(const std::string& ParamName) override;
  void initParameters() {}

  static std::vector<std::string> getLanguageCodeList();
  static std::vector<std::string> getLanguageNameList();

  static void log(std::string_view text);
  static void logWarning(std::string_view text);
  static void logError(std::string_view text);

  // Registers as a parameter source (and has the texts on screen translated again) while active.
  void onActivated() override;
  void onDeactivated() override;

  std::map<std::string, std::string, std::less<>> paramDic;
};
