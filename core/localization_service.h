#pragma once
// The localisation tables and the lookup over them.
//
// Files (text resources "Localization/<name>", read through engine::Resources):
//   languages.json   {"languages": [{"code": "en", "name": "English"}, ...]}
//                    the selectable languages in the order they are offered, each named in itself.
//   <code>.json      one flat JSON object per language: {"Category/S_KEY": "text", "S_KEY": "text"}.
//                    A member name is the key exactly as the code looks it up, its category folder
//                    included ("Popup/S_POPMSG_TRADE_FAILED"); keys filed under no category have none
//                    ("S_SECONDS"). A flat table keeps the file's names identical to the code's literals,
//                    which the key-scan test relies on.
//   Parameters are marked "{[0]}", "{[1]}" ... in a text; a lookup fills each marker from the registered
//   parameter sources (the first that knows the name wins) and leaves markers nobody knows as they are.
//   A parameter value that is itself a key of the table is shown translated.
//   A new key goes into en.json (tests/core fail on a literal key it lacks) and, translated, into the
//   other tables; a table may lag behind English but never hold a key English lacks.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Something that can give a parameter's current value by name.
class LocalizationParamSource {
 public:
  virtual ~LocalizationParamSource() = default;
  virtual std::optional<std::string> GetParameterValue(const std::string& ParamName) = 0;
};

class LocalizationService {
 public:
  struct LanguageEntry {
    std::string code;
    std::string name;
  };
  using TextReader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

  static LocalizationService& shared();

  // Where the tables come from; by default the game's text resources.
  void setTextReader(TextReader reader);
  // Forgets the loaded tables, the language and the sources (tests).
  void reset();

  // The languages of "Localization/languages.json" whose table loads, in the file's order.
  const std::vector<LanguageEntry>& languages();
  bool hasLanguage(std::string_view code);

  // Makes `code` the current language, loading its table. An unknown code falls back to the first
  // language with a warning.
  void setCurrentLanguage(std::string_view code);
  const std::string& currentLanguage();

  // The text of `key` in the current language with its markers filled; "" when the table lacks it.
  std::string getTranslation(std::string_view key);
  // The raw table text, markers untouched; nothing when the key is missing.
  std::optional<std::string> rawText(std::string_view key);
  // Keys of one language's table (tests and content checks).
  std::vector<std::string> keysOf(std::string_view code);

  void addParamSource(LocalizationParamSource* source);
  void removeParamSource(LocalizationParamSource* source);
  bool hasParamSource(const LocalizationParamSource* source) const;

  // Texts on screen that translate themselves listen here; localizeAll(true) asks them all again.
  int addLocalizeListener(std::function<void(bool bForce)> listener);
  void removeLocalizeListener(int id);
  void localizeAll(bool bForce);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  void loadIndex();
  const Table* table(std::string_view code);
  std::string fillParameters(const std::string& text, const Table& table);

  TextReader reader_;
  bool indexLoaded_ = false;
  std::vector<LanguageEntry> languages_;
  std::map<std::string, Table, std::less<>> tables_;
  std::string current_;
  std::vector<LocalizationParamSource*> sources_;
  std::map<int, std::function<void(bool)>> listeners_;
  int nextListenerId_ = 1;
};
