#pragma once
// The selectable languages with their display names, and the language tests other code uses to pick
// fonts, spacing and formats.
#include <string>
#include <string_view>
#include <vector>

class Language {
 public:
  static Language getInstance(std::string_view aCode, std::string_view aName);
  // One entry per language of the tables, in their order, named in the current language.
  static std::vector<Language> getAll();
  // The text of "Language/S_LANG_" + the code in upper case ("Language/S_LANG_ZH-TW").
  static std::string getName(std::string_view aCode);
  // The downloaded tables' folder in the data folder, and one table's file in it.
  static std::string getDirPath();
  static std::string getFilePath(std::string_view aCode);
  static bool createLanguageFile(std::string_view aCode, std::string_view content);

  std::string ToString() const;

  std::string code;
  std::string name;
  int version = 0;
  int priority = 0;
};

// The language tests of GameManager; all read the stored language code ("" when none is chosen).
struct GameManagerLanguage {
  static bool isChinese();
  static bool isAsiaLanguage();
  static bool isEnglish();
  static bool isJapanese();
  static bool isKorean();
  // "" for Chinese, which sets no blank between words; " " for every other language.
  static std::string stringGap() { return getStringGapSpace(); }
  static std::string getStringGapSpace();
  static std::string getLevelString(int level);
};
