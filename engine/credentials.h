#pragma once
// Secrets of the player's account (the player token), kept apart from the preferences in a file only the
// user can read (mode 0600). Values are never written to the log.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Credentials {
 public:
  // Reads the file at `path` (default: credentials.json in the data folder).
  explicit Credentials(std::string path = {});

  static Credentials& shared();
  static void resetShared();

  std::optional<std::string> get(std::string_view key) const;
  // Each change is written out at once; false when the file could not be written.
  bool set(std::string_view key, std::string_view value);
  bool erase(std::string_view key);
  bool eraseAll();
  const std::string& path() const { return path_; }

 private:
  void load();
  bool save();

  std::string path_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
