/*
 * Packs text into gzip and Base64, unpacks it again, and computes MD5 digests. The packing side is
 * written here, with zlib for the gzip and a hand-made Base64 encoder, while the unpacking side
 * hands its input to the wm::record decoder. compress() runs gzipBytes() and then toBase64();
 * decompress() gives the decoder the whole text in one call. No state is kept between calls.
 */
#include "core/codec.h"

#include <openssl/evp.h>
#include <zlib.h>

#include "core/utils_log.h"
#include "server/record_codec.h"

namespace {

// The position of a character is the 6-bit value it stands for: 0 is "A", 26 is "a", 52 is "0" and
// 63 is "/".
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Records are written often: level 3 deflates a save in about half the time of the default level
// for a record about a third larger. Every gzip reader takes any level, so older builds read these
// records as before.
constexpr int kSaveLevel = 3;

bool gzipBytes(std::string_view in, std::vector<uint8_t>& out, std::string& error) {
  z_stream zs{};
  // 15 window bits + 16: a gzip wrapper (header and CRC trailer) around the deflate stream.
  if (deflateInit2(&zs, kSaveLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    error = "cannot start the compressor";
    return false;
  }
  // deflateBound() depends on the level and wrapper, so it must follow deflateInit2(). A buffer of
  // that size lets one Z_FINISH call complete the stream without a loop.
  out.resize(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
  // zlib's input pointer is not const, but deflate() only reads through it, so the caller's text
  // is not changed.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  size_t produced = zs.total_out;
  // Ended before rc is examined, so zlib's memory is released on both outcomes.
  deflateEnd(&zs);
  // With Z_FINISH, only Z_STREAM_END means the trailer was written; Z_OK would mean the output ran
  // out of room and the record is cut short.
  if (rc != Z_STREAM_END) {
    error = "the compressor did not finish";
    return false;
  }
  out.resize(produced);
  return true;
}

}  // namespace

std::string StringUtilsCodec::toBase64(const uint8_t* data, size_t size) {
  std::string out;
  // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap to a huge unsigned number for 0 or 1
  // bytes.
  for (; i + 2 < size; i += 3) {
    // Joins three bytes into 24 bits and cuts them into four 6-bit values: "Man" is 0x4D616E,
    // giving 19, 22, 5, 46 and so "TWFu".
    uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  // One byte left over fills two characters, the second padded with four zero bits: "M" gives
  // "TQ==".
  if (size - i == 1) {
    uint32_t v = uint32_t(data[i]) << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out += "==";
  } else if (size - i == 2) {
    // Two bytes left over fill three characters: "Ma" gives "TWE=".
    uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

// out is overwritten even on failure, so callers must test the result before using the bytes.
bool StringUtilsCodec::fromBase64(std::string_view text, std::vector<uint8_t>& out) {
  std::string bytes;
  const bool ok = wm::record::base64Decode(text, bytes);
  out.assign(bytes.begin(), bytes.end());
  return ok;
}

// Unlike compress(), this drops the error text and logs nothing; nullopt is the whole report.
std::optional<std::vector<uint8_t>> StringUtilsCodec::zip(std::string_view str) {
  std::vector<uint8_t> out;
  std::string error;
  if (!gzipBytes(str, out, error)) return std::nullopt;
  return out;
}

std::optional<std::string> StringUtilsCodec::unzip(const std::vector<uint8_t>& bytes) {
  std::string out;
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // GzipBytes tells the decoder that the input is bare gzip; decompress() leaves that argument out
  // because its input is Base64 text.
  if (wm::record::decodeText(raw, out, wm::record::RecordDecoder::Input::GzipBytes) !=
      wm::record::DecodeError::None)
    return std::nullopt;
  return out;
}

std::optional<std::string> StringUtilsCodec::compress(std::string_view str) {
  // Gzip of an empty text would still carry a header and trailer, so the empty case is handled
  // apart, and decompress() mirrors it.
  if (str.empty()) return std::string();
  std::vector<uint8_t> bytes;
  std::string error;
  if (!gzipBytes(str, bytes, error)) {
    MyUtilsLog::logWarning("e: " + error);
    return std::nullopt;
  }
  return toBase64(bytes.data(), bytes.size());
}

std::optional<std::string> StringUtilsCodec::decompress(std::string_view compressed) {
  if (compressed.empty()) return std::string();
  // The server checks records with this same decoder, so what it keeps the game can restore.
  std::string out;
  const wm::record::DecodeError error = wm::record::decodeText(compressed, out);
  if (error != wm::record::DecodeError::None) {
    MyUtilsLog::logWarning(std::string("e: ") + wm::record::describe(error));
    return std::nullopt;
  }
  return out;
}

std::string StringUtilsCodec::base64Encode(std::string_view str) {
  return toBase64(reinterpret_cast<const uint8_t*>(str.data()), str.size());
}

std::string StringUtilsCodec::base64Decode(std::string_view base64Str) {
  std::vector<uint8_t> bytes;
  if (!fromBase64(base64Str, bytes)) {
    MyUtilsLog::logWarning("e: the input is not a valid Base64 text");
    return std::string(base64Str);
  }
  return std::string(bytes.begin(), bytes.end());
}

std::string MyUtilsCodec::md5(std::string_view strToEncrypt) {
  // Sized for the longest digest OpenSSL offers. MD5 sets len to 16, which makes the 32 digits.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &len, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string s;
  s.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: the byte 0x3F becomes "3" and then "f".
    s.push_back(hex[digest[i] >> 4]);
    s.push_back(hex[digest[i] & 0x0F]);
  }
  return s;
}
