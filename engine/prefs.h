#pragma once
// Small typed values that belong to the device (language, volumes, one-shot flags), kept in memory and
// written as one JSON file in the data folder. A value keeps the type it was written with.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  // Reads the store at `path` (default: prefs.json in the data folder). A missing file is an empty store;
  // so is a broken one, which is moved aside to brokenPath() ("prefs(broken)") first.
  explicit Preferences(std::string path = {});

  // The store the game uses, loaded on first call. Changes to it are written out on their own a second
  // of real time after the last one (at the end of a frame) and when the app ends.
  static Preferences& shared();
  static constexpr double kFlushDelay = 1.0;
  // Drops the shared store so the next shared() reads the file again (tests, a new data folder).
  static void resetShared();

  // A key of another type, or a missing one, reads as the default.
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool has(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the store out atomically; false (and the old file kept) when the write failed.
  bool save();
  // Writes only when something changed since the last load or save.
  bool saveIfChanged();
  bool changed() const { return changed_; }
  const std::string& path() const { return path_; }
  std::string brokenPath() const;

 private:
  using Value = std::variant<int, float, std::string>;
  void load();
  void keepBroken();
  void touch();
  template <typename T>
  std::optional<T> get(std::string_view key) const;

  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  bool changed_ = false;
  double changedAt_ = 0;  // unscaled time of the last change
};

}  // namespace engine
