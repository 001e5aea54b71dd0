#pragma once
// The save-file cipher: AES-256-CBC with PKCS #7 padding, the key derived from a pass phrase by
// PBKDF2-HMAC-SHA1 (1000 iterations), a fixed initialisation vector, Base64 text. The default salt
// and vector are build settings; files written under one set of values only read under the same.
//
// Failures (a salt under 8 bytes, a vector that is not 16 bytes, text that is not Base64, a wrong
// length or padding - the usual sign of a wrong pass phrase or a damaged file) give nullopt and a
// warning; the save loaders treat the file as broken.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AES {
 public:
  AES() = delete;

  // An empty salt or vector takes the default.
  static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view password,
                                            std::string_view salt = {}, std::string_view initialVector = {});
  static std::optional<std::vector<uint8_t>> EncryptToBytes(std::string_view plainText,
                                                            std::string_view password,
                                                            std::string_view salt = {},
                                                            std::string_view initialVector = {});
  static std::optional<std::vector<uint8_t>> EncryptToBytes(const std::vector<uint8_t>& plainTextBytes,
                                                            std::string_view password,
                                                            std::string_view salt = {},
                                                            std::string_view initialVector = {});
  // Blanks in the text read as "+" (a Base64 text whose plus signs became blanks on the way);
  // trailing NUL characters are removed from the result.
  static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view password,
                                            std::string_view salt = {}, std::string_view initialVector = {});
  static std::optional<std::string> Decrypt(const std::vector<uint8_t>& cipherTextBytes,
                                            std::string_view password, std::string_view salt = {},
                                            std::string_view initialVector = {});

  // The default salt and vector bytes (from the build settings).
  static const std::vector<uint8_t>& saltBytes();
  static const std::vector<uint8_t>& initVectorBytes();
};
