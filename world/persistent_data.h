/*
 * Declares the record, its one shared instance and the static calls that load, save and replace
 * it; the language versions are the only data it stores.
 */
#pragma once
// PersistentData: the small record that outlives new games (language table versions).
#include <memory>
#include <string>

#include "core/dictionary.h"
#include "core/my_json_object.h"

class PersistentData : public MyJsonObject {
 public:
  // Null until load(), reset() or parseJsonData() installs a record.
  static inline std::shared_ptr<PersistentData> Instance;

  Dictionary<std::string, int> languageDic;

  PersistentData() = default;

  static std::string getDirPath();
  static std::string getFilePath();
  static void reset();
  static void save();
  static std::shared_ptr<PersistentData> load(bool bForce);
  static std::string getJsonString(bool bCompressed);
  static bool parseJsonString(const std::string& content);
  static bool parseJsonData(const JSONNode& node);

  void setLanguageVersion(const std::string& locale, int version) { languageDic.set(locale, version); }
  // The fallback of 0 stands for a locale that has no version recorded yet.
  int getLanguageVersion(const std::string& locale) const { return languageDic.get(locale, 0); }
  void clearLanguageDic() { languageDic.clear(); }

  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
};
