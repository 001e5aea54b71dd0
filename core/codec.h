#pragma once
// The text codec of save records and server records (UTF-8, gzip, Base64) and the MD5 digest.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Members of StringUtils.
struct StringUtilsCodec {
  // gzip of the UTF-8 text, in standard Base64 without line breaks. The empty text comes back
  // unchanged; a failure logs "e: ..." and gives nullopt.
  static std::optional<std::string> compress(std::string_view str);
  // The reverse of compress, through the record decoder the server shares (server/record_codec.h).
  // The empty text comes back unchanged; text that is not Base64, bytes that are not complete gzip
  // members or that go on after them, and a text beyond wm::record::kMaxTextBytes log "e: ..." and
  // give nullopt.
  static std::optional<std::string> decompress(std::string_view compressed);
  // gzip bytes of the text and back; nullopt on failure.
  static std::optional<std::vector<uint8_t>> zip(std::string_view str);
  static std::optional<std::string> unzip(const std::vector<uint8_t>& bytes);
  // Base64 of the text's bytes and back; a failure logs "e: ..." and gives the input unchanged.
  static std::string base64Encode(std::string_view str);
  static std::string base64Decode(std::string_view base64Str);

  // Raw Base64 (standard alphabet, "=" padding, no line breaks); decoding fails on any other byte.
  static std::string toBase64(const uint8_t* data, size_t size);
  static bool fromBase64(std::string_view text, std::vector<uint8_t>& out);
};

// Members of MyUtils.
struct MyUtilsCodec {
  // MD5 of the text's UTF-8 bytes as 32 lowercase hexadecimal digits.
  static std::string md5(std::string_view strToEncrypt);
};
