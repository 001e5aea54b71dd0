#pragma once
// File wrappers of MyUtils over the persistent data folder (callers pass full paths), and the text
// resources packed with the game. Failures come back to the caller (false, nothing, -1), which
// reports them; only the deletes and readResFile warn themselves. Writes are crash-safe.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MyUtilsFiles {
  // The whole text as UTF-8 without a byte-order mark, creating or replacing the file.
  static bool writeFile(const std::string& filePath, std::string_view content);
  static bool writeBinaryFile(const std::string& filePath, const std::vector<uint8_t>& bytes);
  // The whole file as UTF-8 text; a UTF-8 or UTF-16 byte-order mark is honoured and removed.
  static std::optional<std::string> readFile(const std::string& filePath);
  static std::optional<std::vector<uint8_t>> readBinaryFile(const std::string& filePath);
  // Fails when the source is missing or the destination exists.
  static bool renameFile(const std::string& srcFilePath, const std::string& destFilePath);
  // The first file takes the place of the second; the second's content goes to the backup (none
  // when no backup path is given).
  static bool replaceFile(const std::string& fileToMoveAndDelete, const std::string& fileToReplace,
                          const std::optional<std::string>& backupOfFileToReplace);
  // Bytes; -1 when the file is missing.
  static int64_t getFileSize(const std::string& filePath);
  static void deleteFile(const std::string& filePath);
  static void deleteDir(const std::string& dirPath);
  // Text of the resource at the path (no extension). Without bKeepLineBreak every line feed is
  // removed (carriage returns stay). Nothing, with a warning, when there is no such resource.
  static std::optional<std::string> readResFile(std::string_view filepath, bool bKeepLineBreak = false);
};
