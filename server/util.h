#pragma once
// Small helpers of the server: text normalisation, encodings, random keys.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wm::server {

// User ids are compared trimmed and lower-cased.
std::string normalizeUid(std::string_view uid);
std::string trim(std::string_view text);

// Standard Base64 (with padding); decoding skips blanks and refuses anything else.
std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

// gzip inflation of whole members, refusing output longer than `maxOutput` and trailing bytes.
std::optional<std::string> gunzip(std::string_view bytes, std::size_t maxOutput);
std::string gzip(std::string_view bytes);

// What a compressed record (Base64 of gzip) holds, read in one streaming pass: the text is
// inflated a buffer at a time and checked as JSON as it comes, without building a tree.
enum class RecordContent { Object, Blank, Invalid };
RecordContent checkRecord(std::string_view data, std::string* why = nullptr);

// Cryptographically random bytes as lower-case hexadecimal.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(std::string_view text);
std::string toHex(std::string_view bytes);

// A request body as a JSON object; none when it is not one. Bodies of flat members (texts,
// booleans, null) are read straight from the checked text, which is far quicker than the general
// reader for the long record texts of saves.
std::optional<nlohmann::json> parseBody(std::string_view body);

// The fields of an HTML form body (application/x-www-form-urlencoded); a later field wins.
std::map<std::string, std::string> parseForm(std::string_view body);

bool isLowerHex(std::string_view text, std::size_t length);
bool looksLikeEmail(std::string_view uid);

// Text for HTML: "&", "<", ">", '"' and "'" as entities.
std::string htmlEscape(std::string_view text);

}  // namespace wm::server
