/*
 * Builds complete PNG and WAV files as byte vectors in memory, then hands them to writeFile. PNG
 * numbers go through put32, high byte first, and WAV numbers through putLe, low byte first. A
 * false result means that compressing, opening, writing or closing failed, while a folder that
 * cannot be created throws from makeParentDirs.
 */
#include "tools/common/image_file.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>

namespace tools {
namespace {
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The CRC covers the type and the data but not the length, so those two are joined in body first.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  makeParentDirs(path);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write; it also flushes, so a
  // full disk may show only here.
  return std::fclose(f) == 0 && ok;
}
}  // namespace

void makeParentDirs(const std::string& path) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> raw;
  // A row is one filter byte plus four bytes per pixel: 2 by 3 pixels take 3 * (2 * 4 + 1) = 27
  // bytes. rgba must hold width * height * 4 bytes.
  raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + static_cast<long>(y) * width * 4,
               rgba.begin() + static_cast<long>(y + 1) * width * 4);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(packedSize);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return writeFile(path, out);
}

bool writeWav(const std::string& path, int sampleRate, const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // Counts the bytes after this field: 36 of header plus the samples, so three samples give 36 + 6
  // = 42.
  putLe(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, 1, 2);  // mono
  putLe(out, static_cast<uint32_t>(sampleRate), 4);
  putLe(out, static_cast<uint32_t>(sampleRate * 2), 4);
  putLe(out, 2, 2);
  putLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  putLe(out, dataBytes, 4);
  for (int16_t s : samples) putLe(out, static_cast<uint16_t>(s), 2);
  return writeFile(path, out);
}

}  // namespace tools
