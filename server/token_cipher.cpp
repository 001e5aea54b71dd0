/*
 * Seals short texts with AES-256-GCM and opens them again, and keeps the key in a file of
 * hexadecimal digits. seal writes nonce, cipher text and tag into one string, and open takes the
 * same layout apart. open gives the text only if key, associated data and each sealed byte match.
 * A failure shows as an empty string from seal and as no value from open.
 */
#include "server/token_cipher.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "server/util.h"

namespace wm::server {

namespace {
// Both lengths are part of the sealed layout: after a change, values sealed before can no longer
// be opened.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
}  // namespace

// The key's length is not checked here; seal and open fail when it is not 32 bytes.
TokenCipher::TokenCipher(std::string key) : key_(std::move(key)) {}

std::string TokenCipher::seal(std::string_view plain, std::string_view associated) const {
  // GCM cipher text is as long as its plain text: 10 bytes become 12 + 10 + 16 = 38.
  std::string out(kNonceBytes + plain.size() + kTagBytes, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  // Draws a new nonce for each call, straight into the front of the result. Repeating a nonce
  // under one key would break GCM.
  if (key_.size() != kKeyBytes || RAND_bytes(bytes, kNonceBytes) != 1) return {};
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0;
  // The order matters: cipher, nonce length, key and nonce, associated data, text, and the tag
  // only after the final step.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key_.data()),
                         bytes) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(associated.data()),
                        static_cast<int>(associated.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes + kNonceBytes, &len,
                        reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), bytes + kNonceBytes + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, bytes + kNonceBytes + plain.size()) !=
          1)
    return {};
  return out;
}

std::optional<std::string> TokenCipher::open(std::string_view sealed, std::string_view associated) const {
  // The minimum of 28 bytes also keeps textLen from wrapping below zero.
  if (key_.size() != kKeyBytes || sealed.size() < static_cast<std::size_t>(kNonceBytes + kTagBytes))
    return std::nullopt;
  const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
  const std::size_t textLen = sealed.size() - kNonceBytes - kTagBytes;
  std::string plain(textLen, '\0');
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0;
  std::string tag(sealed.substr(kNonceBytes + textLen));
  // The text is decrypted before it is verified; only the final call compares the tag, so `plain`
  // may not be used earlier.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key_.data()),
                         in) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(associated.data()),
                        static_cast<int>(associated.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, in + kNonceBytes,
                        static_cast<int>(textLen)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) != 1)
    return std::nullopt;
  return plain;
}

std::optional<std::string> TokenCipher::loadOrCreateKey(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string hex = trim(ss.str());
    // Also guarantees that stoi below meets nothing but digits; capitals are refused.
    if (!isLowerHex(hex, kKeyBytes * 2)) {
      error = "server key file " + path + " does not hold 64 hexadecimal digits";
      return std::nullopt;
    }
    std::string key;
    for (std::size_t i = 0; i < hex.size(); i += 2)
      key.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return key;
  }
  // A file that exists but cannot be opened also leads here, and O_EXCL then keeps it from being
  // replaced.
  std::string raw(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), kKeyBytes) != 1) {
    error = "no random bytes for the server key";
    return std::nullopt;
  }
  // O_EXCL: never overwrite a key another process created meanwhile.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create server key file " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  const std::string text = toHex(raw) + "\n";
  // A short write counts as failure. fsync comes before the key is used, since values sealed under
  // a lost key could not be opened.
  const bool ok =
      ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  // Removes the partial file, which the next start would refuse as malformed.
  if (!ok) {
    ::unlink(path.c_str());
    error = "cannot write server key file " + path;
    return std::nullopt;
  }
  return raw;
}

}  // namespace wm::server
