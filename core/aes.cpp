/*
 * Encrypts and decrypts save data with OpenSSL under a key derived from a pass phrase. Every
 * public overload ends in crypt(), which picks the salt and vector, derives the key afresh and
 * runs the cipher in either direction. The text overloads are layers on top: Encrypt wraps the
 * cipher bytes in Base64, and the text Decrypt undoes that before calling the byte one. crypt()
 * hands back a reason on failure, which its direct callers log before returning nullopt. The state
 * kept between calls is the pair of default byte vectors.
 */
#include "core/aes.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "build_settings.h"
#include "core/codec.h"
#include "core/utils_log.h"

namespace {

// Part of the file format: a different count derives a different key from the same pass phrase, so
// existing files would no longer open.
constexpr int kIterations = 1000;
// AES-256 takes a 256-bit key, which is 32 bytes.
constexpr int kKeyBytes = 32;

std::vector<uint8_t> bytesOf(std::string_view s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Lets unique_ptr free the context on each return path of crypt().
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Runs the cipher one way; false with a reason (never key material) on failure.
bool crypt(bool encrypt, const uint8_t* in, size_t size, std::string_view password, std::string_view salt,
           std::string_view initialVector, std::vector<uint8_t>& out, std::string& error) {
  const std::vector<uint8_t> saltBytes = salt.empty() ? AES::saltBytes() : bytesOf(salt);
  const std::vector<uint8_t> ivBytes =
      initialVector.empty() ? AES::initVectorBytes() : bytesOf(initialVector);
  if (saltBytes.size() < 8) {
    error = "the salt is shorter than 8 bytes";
    return false;
  }
  // CBC mixes the vector into the first 16-byte block. OpenSSL gets only a pointer to it, with no
  // length, so the size has to be checked here.
  if (ivBytes.size() != 16) {
    error = "the initialisation vector is not 16 bytes";
    return false;
  }
  unsigned char key[kKeyBytes];
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), saltBytes.data(),
                             static_cast<int>(saltBytes.size()), kIterations, kKeyBytes, key) != 1) {
    error = "the key derivation failed";
    return false;
  }
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  // The null test on ctx comes first, so a failed allocation never reaches the init call. The last
  // argument picks the direction: 1 encrypts, 0 decrypts.
  bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, ivBytes.data(),
                                     encrypt ? 1 : 0) == 1;
  // The context holds its own copy of the key by now, so the local one is wiped before the result
  // is looked at, on success and failure alike.
  OPENSSL_cleanse(key, sizeof(key));
  if (!ok) {
    error = "the cipher cannot start";
    return false;
  }
  // CBC output is made of 16-byte blocks, so 40 bytes are refused here. An empty input passes this
  // test and fails in the final step, which finds no padding block.
  if (!encrypt && size % 16 != 0) {
    error = "the cipher text is not a whole number of blocks";
    return false;
  }
  // Padding adds 1 to 16 bytes: 20 bytes of text become 32, and 32 become 48. The 32 spare bytes
  // cover that and what the update call may write.
  out.resize(size + 32);
  int n1 = 0;
  int n2 = 0;
  // The final call writes straight after the n1 bytes of the update. When decrypting, the last
  // block is held back until then, because its padding must be checked and removed.
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in, static_cast<int>(size)) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) {
    error = encrypt ? "the cipher failed" : "the padding is invalid";
    // The update may already have written output, so it is dropped rather than left for the
    // caller.
    out.clear();
    return false;
  }
  // Cuts off the spare room: encrypting 20 bytes gives n1 = 16 and n2 = 16, so 32 bytes remain.
  out.resize(static_cast<size_t>(n1 + n2));
  return true;
}

}  // namespace

// Converted on the first call and kept until the program ends, so the returned reference stays
// valid.
const std::vector<uint8_t>& AES::saltBytes() {
  static const std::vector<uint8_t> bytes = bytesOf(wm::build::kSaveSalt);
  return bytes;
}

const std::vector<uint8_t>& AES::initVectorBytes() {
  static const std::vector<uint8_t> bytes = bytesOf(wm::build::kSaveIv);
  return bytes;
}

std::optional<std::vector<uint8_t>> AES::EncryptToBytes(const std::vector<uint8_t>& plainTextBytes,
                                                        std::string_view password, std::string_view salt,
                                                        std::string_view initialVector) {
  std::vector<uint8_t> out;
  std::string error;
  if (!crypt(true, plainTextBytes.data(), plainTextBytes.size(), password, salt, initialVector, out, error)) {
    MyUtilsLog::logWarning("AES: " + error);
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<uint8_t>> AES::EncryptToBytes(std::string_view plainText, std::string_view password,
                                                        std::string_view salt,
                                                        std::string_view initialVector) {
  return EncryptToBytes(bytesOf(plainText), password, salt, initialVector);
}

std::optional<std::string> AES::Encrypt(std::string_view plainText, std::string_view password,
                                        std::string_view salt, std::string_view initialVector) {
  auto bytes = EncryptToBytes(plainText, password, salt, initialVector);
  if (!bytes) return std::nullopt;
  return StringUtilsCodec::toBase64(bytes->data(), bytes->size());
}

// Returns the bytes exactly as decrypted, trailing NULs included; the text overload is the one
// that strips them.
std::optional<std::string> AES::Decrypt(const std::vector<uint8_t>& cipherTextBytes,
                                        std::string_view password, std::string_view salt,
                                        std::string_view initialVector) {
  std::vector<uint8_t> out;
  std::string error;
  if (!crypt(false, cipherTextBytes.data(), cipherTextBytes.size(), password, salt, initialVector, out,
             error)) {
    MyUtilsLog::logWarning("AES: " + error);
    return std::nullopt;
  }
  return std::string(out.begin(), out.end());
}

std::optional<std::string> AES::Decrypt(std::string_view cipherText, std::string_view password,
                                        std::string_view salt, std::string_view initialVector) {
  std::string text(cipherText);
  // Must run before the Base64 decoding, which rejects a blank: "ab c" is read as "ab+c".
  std::replace(text.begin(), text.end(), ' ', '+');
  std::vector<uint8_t> bytes;
  if (!StringUtilsCodec::fromBase64(text, bytes)) {
    MyUtilsLog::logWarning("AES: the cipher text is not Base64");
    return std::nullopt;
  }
  // A failure has already been logged by the byte overload, so it is passed on without a second
  // warning.
  auto plain = Decrypt(bytes, password, salt, initialVector);
  if (!plain) return std::nullopt;
  while (!plain->empty() && plain->back() == '\0') plain->pop_back();
  return plain;
}
