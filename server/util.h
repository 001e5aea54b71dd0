#pragma once
// Small helpers of the server: text normalisation, encodings, random keys.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wm::server {

// User ids are compared trimmed and lower-cased.
std::string normalizeUid(std::string_view uid);
std::string trim(std::string_view text);

// Standard Base64 (with padding); decoding skips line breaks and refuses anything else.
std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

// gzip (or zlib) inflation, refusing output longer than `maxOutput`.
std::optional<std::string> gunzip(std::string_view bytes, std::size_t maxOutput);
std::string gzip(std::string_view bytes);

// Cryptographically random bytes as lower-case hexadecimal.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(std::string_view text);
std::string toHex(std::string_view bytes);

bool isLowerHex(std::string_view text, std::size_t length);
bool looksLikeEmail(std::string_view uid);

}  // namespace wm::server
