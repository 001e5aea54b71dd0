#include "core/codec.h"

#include <openssl/evp.h>
#include <zlib.h>

#include "core/utils_log.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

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
  out.resize(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  size_t produced = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    error = "the compressor did not finish";
    return false;
  }
  out.resize(produced);
  return true;
}

bool gunzipBytes(const uint8_t* data, size_t size, std::string& out, std::string& error) {
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) {
    error = "cannot start the decompressor";
    return false;
  }
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(size);
  char buf[16384];
  out.clear();
  while (true) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof(buf);
    int rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, sizeof(buf) - zs.avail_out);
    if (rc == Z_STREAM_END) {
      // Concatenated gzip members are one stream to gzip readers.
      if (zs.avail_in == 0) break;
      if (inflateReset(&zs) != Z_OK) {
        error = "cannot restart the decompressor";
        inflateEnd(&zs);
        return false;
      }
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
      error = "the gzip stream is truncated";
    } else {
      error = zs.msg ? zs.msg : "the bytes are not a gzip stream";
    }
    inflateEnd(&zs);
    return false;
  }
  inflateEnd(&zs);
  return true;
}

}  // namespace

std::string StringUtilsCodec::toBase64(const uint8_t* data, size_t size) {
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < size; i += 3) {
    uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  if (size - i == 1) {
    uint32_t v = uint32_t(data[i]) << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out += "==";
  } else if (size - i == 2) {
    uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

bool StringUtilsCodec::fromBase64(std::string_view text, std::vector<uint8_t>& out) {
  // White space is ignored, as the usual decoders do; padding only at the end.
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    clean.push_back(c);
  }
  if (clean.size() % 4 != 0) return false;
  size_t pad = 0;
  if (!clean.empty() && clean.back() == '=')
    pad = (clean.size() >= 2 && clean[clean.size() - 2] == '=') ? 2 : 1;
  out.clear();
  out.reserve(clean.size() / 4 * 3);
  for (size_t i = 0; i < clean.size(); i += 4) {
    bool last = i + 4 == clean.size();
    uint32_t v = 0;
    for (size_t j = 0; j < 4; ++j) {
      unsigned char c = static_cast<unsigned char>(clean[i + j]);
      int d;
      if (last && j >= 4 - pad) {
        d = 0;
      } else {
        d = base64Value(c);
        if (d < 0) return false;
      }
      v = (v << 6) | static_cast<uint32_t>(d);
    }
    out.push_back(static_cast<uint8_t>(v >> 16));
    if (!(last && pad == 2)) out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    if (!(last && pad >= 1)) out.push_back(static_cast<uint8_t>(v & 0xFF));
  }
  return true;
}

std::optional<std::vector<uint8_t>> StringUtilsCodec::zip(std::string_view str) {
  std::vector<uint8_t> out;
  std::string error;
  if (!gzipBytes(str, out, error)) return std::nullopt;
  return out;
}

std::optional<std::string> StringUtilsCodec::unzip(const std::vector<uint8_t>& bytes) {
  std::string out;
  std::string error;
  if (!gunzipBytes(bytes.data(), bytes.size(), out, error)) return std::nullopt;
  return out;
}

std::optional<std::string> StringUtilsCodec::compress(std::string_view str) {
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
  std::vector<uint8_t> bytes;
  if (!fromBase64(compressed, bytes)) {
    MyUtilsLog::logWarning("e: the input is not a valid Base64 text");
    return std::nullopt;
  }
  std::string out;
  std::string error;
  if (!gunzipBytes(bytes.data(), bytes.size(), out, error)) {
    MyUtilsLog::logWarning("e: " + error);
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
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &len, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string s;
  s.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    s.push_back(hex[digest[i] >> 4]);
    s.push_back(hex[digest[i] & 0x0F]);
  }
  return s;
}
