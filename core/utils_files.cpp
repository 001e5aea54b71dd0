#include "core/utils_files.h"

#include "core/utils_log.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "engine/text/utf8.h"

using engine::appendUtf8;

namespace {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) -> uint32_t {
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    const auto b1 = static_cast<uint8_t>(bytes[i + 1]);
    return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
  };
  const size_t n = bytes.size() / 2 * 2;
  for (size_t i = 0; i < n; i += 2) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < n) {
      uint32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo < 0xE000) {
        appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        i += 2;
        continue;
      }
    }
    appendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
  }
  return out;
}

std::optional<std::string> resourceText(std::string_view path) {
  if (!engine::Resources::roots().empty()) return engine::Resources::tryText(path);
  // Without search folders, the game's own asset folders.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
  for (const char* root : {WM_ASSETS_DIR, WM_GENERATED_ASSETS_DIR}) {
    for (const char* ext : {"", ".json", ".txt", ".xml"}) {
      std::string full = std::string(root) + "/" + std::string(path) + ext;
      if (!engine::Files::isFile(full)) continue;
      auto text = engine::Files::read(full);
      if (text && text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
      return text;
    }
  }
  return std::nullopt;
}

}  // namespace

bool MyUtilsFiles::writeFile(const std::string& filePath, std::string_view content) {
  return engine::Files::write(filePath, content);
}

bool MyUtilsFiles::writeBinaryFile(const std::string& filePath, const std::vector<uint8_t>& bytes) {
  return engine::Files::write(filePath,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> MyUtilsFiles::readFile(const std::string& filePath) {
  auto bytes = engine::Files::read(filePath);
  if (!bytes) return std::nullopt;
  std::string_view b = *bytes;
  if (b.rfind("\xEF\xBB\xBF", 0) == 0) return std::string(b.substr(3));
  if (b.rfind("\xFF\xFE", 0) == 0) return utf16ToUtf8(b.substr(2), false);
  if (b.rfind("\xFE\xFF", 0) == 0) return utf16ToUtf8(b.substr(2), true);
  return bytes;
}

std::optional<std::vector<uint8_t>> MyUtilsFiles::readBinaryFile(const std::string& filePath) {
  auto bytes = engine::Files::read(filePath);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

bool MyUtilsFiles::renameFile(const std::string& srcFilePath, const std::string& destFilePath) {
  return engine::Files::rename(srcFilePath, destFilePath, false);
}

bool MyUtilsFiles::replaceFile(const std::string& fileToMoveAndDelete, const std::string& fileToReplace,
                               const std::optional<std::string>& backupOfFileToReplace) {
  return engine::Files::replace(fileToMoveAndDelete, fileToReplace, backupOfFileToReplace.value_or(""));
}

int64_t MyUtilsFiles::getFileSize(const std::string& filePath) {
  return engine::Files::size(filePath);
}

void MyUtilsFiles::deleteFile(const std::string& filePath) {
  if (!engine::Files::isFile(filePath)) {
    MyUtilsLog::logWarning("the file doesn't exist! " + filePath);
    return;
  }
  engine::Files::remove(filePath);
}

void MyUtilsFiles::deleteDir(const std::string& dirPath) {
  if (!engine::Files::isDir(dirPath)) {
    MyUtilsLog::logWarning("the direction doesn't exist! " + dirPath);
    return;
  }
  engine::Files::removeDir(dirPath);
}

std::optional<std::string> MyUtilsFiles::readResFile(std::string_view filepath, bool bKeepLineBreak) {
  auto text = resourceText(filepath);
  if (!text) {
    MyUtilsLog::logWarning("cannot read the resource file data! filepath: " + std::string(filepath));
    return std::nullopt;
  }
  if (!bKeepLineBreak) std::erase(*text, '\n');
  return text;
}
