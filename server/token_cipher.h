#pragma once
// Player tokens are password equivalents: at rest they are sealed with AES-256-GCM under the
// server key, bound to their account by the associated data.
#include <optional>
#include <string>
#include <string_view>

namespace wm::server {

class TokenCipher {
 public:
  static constexpr std::size_t kKeyBytes = 32;

  // `key` holds 32 raw bytes.
  explicit TokenCipher(std::string key);

  // Nonce (12 bytes) + cipher text + tag (16 bytes).
  std::string seal(std::string_view plain, std::string_view associated) const;
  std::optional<std::string> open(std::string_view sealed, std::string_view associated) const;

  // Reads the hexadecimal key at `path`, or creates it (mode 0600) when the file is missing.
  // Gives no value, with `error` set, when the file cannot be read or written or is malformed.
  static std::optional<std::string> loadOrCreateKey(const std::string& path, std::string& error);

 private:
  std::string key_;
};

}  // namespace wm::server
