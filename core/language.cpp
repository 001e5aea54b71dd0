/*
 * Builds Language values from language codes, maps a code to its JSON file in the i18n folder of
 * the data directory, and answers questions about the current language. Display names come from
 * the localization strings. The GameManagerLanguage tests read the code from UserPref at each call
 * and keep no copy, so a changed setting shows at the next call.
 */
#include "core/language.h"

#include <cctype>

#include "core/localization_manager.h"
#include "core/localization_utils.h"
#include "core/user_pref.h"
#include "engine/files.h"
#include "engine/log.h"

// Sets only the code and the name; version and priority stay as a default-constructed Language has
// them.
Language Language::getInstance(std::string_view aCode, std::string_view aName) {
  Language lang;
  lang.code = aCode;
  lang.name = aName;
  return lang;
}

std::vector<Language> Language::getAll() {
  std::vector<Language> all;
  for (const std::string& code : LocalizationManager::getLanguageCodeList())
    all.push_back(getInstance(code, getName(code)));
  return all;
}

std::string Language::getName(std::string_view aCode) {
  std::string upper(aCode);
  // toupper() is undefined for negative values, hence the cast to unsigned char. The code "ko"
  // gives the key "Language/S_LANG_KO".
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return MyUtilsLocalization::getString("Language/S_LANG_" + upper);
}

std::string Language::getDirPath() {
  return engine::Files::dataDir() + "/i18n";
}

std::string Language::getFilePath(std::string_view aCode) {
  return getDirPath() + "/" + std::string(aCode) + ".json";
}

// The folder must exist before the write. Either failure is logged with the file layer's last
// error and returns false.
bool Language::createLanguageFile(std::string_view aCode, std::string_view content) {
  const std::string dir = getDirPath();
  if (!engine::Files::isDir(dir) && !engine::Files::createDirs(dir)) {
    engine::Log::warning("cannot create the folder: " + dir + ", e: " + engine::Files::lastError());
    return false;
  }
  const std::string path = getFilePath(aCode);
  if (!engine::Files::write(path, content)) {
    engine::Log::warning("cannot write the file: " + path + ", e: " + engine::Files::lastError());
    return false;
  }
  return true;
}

std::string Language::ToString() const {
  return "[Language: " + code + ", displayName: " + name + ", version: " + std::to_string(version) +
         ", priority: " + std::to_string(priority);
}

bool GameManagerLanguage::isChinese() {
  const std::string code = UserPref::getLanguageCode();
  return code == LocalizationManager::LANGUAGE_CODE_CHINESE_TRADITIONAL ||
         code == LocalizationManager::LANGUAGE_CODE_CHINESE_SIMPLIFIED;
}

bool GameManagerLanguage::isAsiaLanguage() {
  const std::string code = UserPref::getLanguageCode();
  return isChinese() || code == LocalizationManager::LANGUAGE_CODE_JAPANESE ||
         code == LocalizationManager::LANGUAGE_CODE_KOREAN;
}

// A prefix test accepts regional codes too: "en" and "en-US" both match.
bool GameManagerLanguage::isEnglish() {
  return UserPref::getLanguageCode().starts_with("en");
}
bool GameManagerLanguage::isJapanese() {
  return UserPref::getLanguageCode().starts_with("ja");
}
bool GameManagerLanguage::isKorean() {
  return UserPref::getLanguageCode().starts_with("ko");
}

// Meant to go between joined words: Chinese text gets no gap, other languages one space.
std::string GameManagerLanguage::getStringGapSpace() {
  return isChinese() ? "" : " ";
}

std::string GameManagerLanguage::getLevelString(int level) {
  return MyUtilsLocalization::getString("S_LEVEL") + stringGap() + std::to_string(level);
}
