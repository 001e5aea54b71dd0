#pragma once
// File system access for saved data. Every write is crash-safe: the new bytes go to a temporary file in
// the target's folder, are flushed to disk, renamed over the target and the folder itself is flushed, so
// an interrupted write leaves the old file or the new one, never a torn mix.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileEntry {
  std::string path;  // full path
  std::string name;  // file name without folder
  int64_t size = 0;
  // Creation time in nanoseconds since the Unix epoch: the file's birth time where the file system
  // records one, else its last modification time (see Files::list).
  int64_t createdNs = 0;
  bool hasBirthTime = false;
};

class Files {
 public:
  // The persistent data folder: $WAYMARKET_HOME when set (tests), else $XDG_DATA_HOME/waymarket,
  // else ~/.local/share/waymarket. Created on first use; ends without a slash.
  static std::string dataDir();
  // dataDir() + "/" + name.
  static std::string dataPath(std::string_view name);

  // Crash-safe replace or create of a whole file; the file ends with the given permission bits.
  static bool write(const std::string& path, std::string_view bytes, unsigned mode = 0644);
  // The whole file, or nothing when it cannot be read.
  static std::optional<std::string> read(const std::string& path);

  static bool exists(const std::string& path);  // a file or folder
  static bool isFile(const std::string& path);
  static bool isDir(const std::string& path);
  // Size in bytes, -1 when the file is missing.
  static int64_t size(const std::string& path);

  // Deletes one file; false when it was not there or could not be removed.
  static bool remove(const std::string& path);
  // Deletes a folder with everything in it; false when it was not there.
  static bool removeDir(const std::string& path);
  // Moves a file. Fails when the destination exists unless overwrite is set (then it replaces atomically).
  static bool rename(const std::string& from, const std::string& to, bool overwrite = false);
  // `from` takes the place of `to`; the former content of `to` goes to `backup` (none when empty).
  // At no moment is `to` missing.
  static bool replace(const std::string& from, const std::string& to, const std::string& backup);
  // Creates the folder and its missing parents.
  static bool createDirs(const std::string& path);
  // Regular files directly inside a folder (no sub-folders), in name order. Nothing when the folder
  // is missing.
  static std::vector<FileEntry> list(const std::string& dir);

  // Deletes the temporary files that interrupted writes left in a folder (only names of the form
  // write() makes, only files last changed at least minAgeSeconds ago, so a write still running in
  // another process keeps its file). Gives the number deleted.
  static int removeStaleTemps(const std::string& dir, int64_t minAgeSeconds = 300);

  // Text of the last failure of any call above (for the caller's warning).
  static const std::string& lastError();

  // Test hook: when set, write() stops after the temporary file is written and before the rename,
  // as a crash there would, and reports failure.
  static void setFailBeforeRenameForTest(bool fail);
  // Test hook: called with the target's path after the temporary file is flushed and before the
  // rename, where a process killed in the middle of a save stops.
  static void setBeforeRenameHookForTest(std::function<void(const std::string& path)> hook);
};

}  // namespace engine
