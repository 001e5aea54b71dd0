#pragma once
// Deterministic PNG and WAV writers for the generators: same input, same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// RGBA rows top first.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// 16-bit mono PCM.
bool writeWav(const std::string& path, int sampleRate, const std::vector<int16_t>& samples);
// Creates the folders above a file path.
void makeParentDirs(const std::string& path);

}  // namespace tools
