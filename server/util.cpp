/*
 * Provides the text, encoding and checking helpers the server's other code calls. Two of them
 * judge incoming data: checkRecord streams a record through a decoder into JsonCheck, and
 * parseBody runs JsonCheck before reading a body into JSON. The others trim, encode, hash,
 * compress, split forms and escape HTML, each working on its arguments alone. Refused input mostly
 * comes back as an empty optional, false or Invalid, while randomHex throws.
 */
#include "server/util.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <stdexcept>

#include "engine/text/utf8.h"
#include "server/json_check.h"
#include "server/protocol.h"
#include "server/record_codec.h"

namespace wm::server {

// Text made only of blanks gives an empty string; blanks between words stay.
std::string trim(std::string_view text) {
  const char* ws = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(ws);
  return std::string(text.substr(first, last - first + 1));
}

std::string normalizeUid(std::string_view uid) {
  return wm::protocol::normalizeUid(uid);
}

std::string base64Encode(std::string_view bytes) {
  static constexpr char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter where char is signed: a byte above 127 would otherwise spread ones over the
    // higher bits.
    const std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                            static_cast<unsigned char>(bytes[i + 2]);
    // v has 24 bits, so this shift leaves at most 63 and needs no mask. "Man" gives "TWFu".
    out.push_back(kTable[v >> 18]);
    out.push_back(kTable[(v >> 12) & 63]);
    out.push_back(kTable[(v >> 6) & 63]);
    out.push_back(kTable[v & 63]);
  }
  // One or two bytes remain, and "=" fills the group: "M" gives "TQ==", "Ma" gives "TWE=".
  if (i < bytes.size()) {
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kTable[v >> 18]);
    out.push_back(kTable[(v >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kTable[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  std::string out;
  if (!wm::record::base64Decode(text, out)) return std::nullopt;
  return out;
}

// Any decoding error gives no value, and output collected up to then is dropped.
std::optional<std::string> gunzip(std::string_view bytes, std::size_t maxOutput) {
  std::string out;
  if (wm::record::decodeText(bytes, out, wm::record::RecordDecoder::Input::GzipBytes, maxOutput) !=
      wm::record::DecodeError::None)
    return std::nullopt;
  return out;
}

// Feeds the record on in pieces of up to 64 KiB, without gathering the whole text here. `why` may
// be null and is written only when the result is Invalid.
RecordContent checkRecord(std::string_view data, std::string* why) {
  wm::record::RecordDecoder decoder(data);
  JsonCheck check;
  char buf[65536];
  bool ok = true;
  while (ok) {
    const std::size_t n = decoder.read(buf, sizeof buf);
    // Zero can mean the end or a decoding error; the test after the loop tells them apart.
    if (n == 0) break;
    // A top value that is no object fails at its first byte: nothing more needs inflating.
    ok = check.feed(buf, n) && (check.blank() || check.topIsObject());
  }
  // Comes before the JSON verdict, because damaged data also cuts the JSON short and the decoder
  // knows the cause.
  if (decoder.error() != wm::record::DecodeError::None) {
    if (why) *why = wm::record::describe(decoder.error());
    return RecordContent::Invalid;
  }
  if (ok && decoder.finished()) {
    if (check.blank()) return RecordContent::Blank;
    if (check.finish() && check.topIsObject()) return RecordContent::Object;
  }
  if (why) *why = !check.error().empty() ? check.error() : "the record is not a JSON object";
  return RecordContent::Invalid;
}

namespace {

// Reads the members of a text that JsonCheck accepted as an object; none when a member is a
// number, an object or an array (the general reader takes those).
std::optional<nlohmann::json> readFlatObject(std::string_view t) {
  // The position all the lambdas below share and advance. Most reads have no bounds check, so this
  // function may run only on text JsonCheck has accepted.
  std::size_t i = 0;
  auto blanks = [&] {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
  };
  auto hex4 = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
      const char c = t[k];
      // `| 0x20` turns a capital into its small letter, so "E9" and "e9" both give 233.
      v = v * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
  };
  // The text is checked: every string is closed and its escapes are whole.
  auto string = [&](std::string& out) {
    ++i;  // the opening quote
    out.clear();
    while (true) {
      // Copies the run up to the next quote or backslash in one go.
      std::size_t j = i;
      while (t[j] != '"' && t[j] != '\\') ++j;
      out.append(t.data() + i, j - i);
      i = j + 1;
      if (t[j] == '"') return;
      const char e = t[i++];
      switch (e) {
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          unsigned cp = hex4(i);
          i += 4;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (hex4(i + 2) - 0xDC00);
            i += 6;
          }
          engine::appendUtf8(out, static_cast<char32_t>(cp));
          break;
        }
        default:
          out.push_back(e);  // '"', '\\' or '/'
      }
    }
  };
  nlohmann::json object = nlohmann::json::object();
  blanks();
  // A byte order mark is no blank, so i is still 0 when one is found.
  if (t.substr(0, 3) == "\xEF\xBB\xBF") i += 3;
  blanks();
  ++i;  // '{'
  std::string key, value;
  while (true) {
    blanks();
    if (t[i] == '}') return object;
    string(key);
    blanks();
    ++i;  // ':'
    blanks();
    const char c = t[i];
    if (c == '"') {
      string(value);
      // A repeated key keeps its last value.
      object[key] = value;
    } else if (c == 't' || c == 'f' || c == 'n') {
      object[key] = c == 'n' ? nlohmann::json(nullptr) : nlohmann::json(c == 't');
      // The checked text needs only its first letter looked at: "false" has five letters, "true"
      // and "null" four.
      i += c == 'f' ? 5 : 4;
    } else {
      return std::nullopt;
    }
    blanks();
    if (t[i++] == '}') return object;  // else ','
  }
}

}  // namespace

// JsonCheck must come first, as readFlatObject relies on it. {"a":"x"} is read by the quick
// reader; {"a":1} makes it give up, and the general parser starts again from the beginning.
std::optional<nlohmann::json> parseBody(std::string_view body) {
  JsonCheck check;
  if (!check.feed(body.data(), body.size()) || !check.finish() || !check.topIsObject()) return std::nullopt;
  if (auto flat = readFlatObject(body)) return flat;
  nlohmann::json node = nlohmann::json::parse(body, nullptr, false);
  if (node.is_discarded() || !node.is_object()) return std::nullopt;
  return node;
}

std::string gzip(std::string_view bytes) {
  z_stream zs{};
  // 15 is the largest window, and adding 16 asks zlib for a gzip header and trailer instead of its
  // own.
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char buf[16384];
  int rc;
  // Z_OK means the buffer filled up before the end, so deflate is called again; each round appends
  // just the bytes written.
  do {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = deflate(&zs, Z_FINISH);
    out.append(buf, sizeof buf - zs.avail_out);
  } while (rc == Z_OK);
  deflateEnd(&zs);
  return out;
}

std::string toHex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // unsigned char keeps c >> 4 within 0 to 15, inside the table.
  for (unsigned char c : bytes) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
  return out;
}

// The result is twice as long as `bytes`: 16 gives 32 digits. Failure throws, so a caller cannot
// mistake the zero-filled buffer for random data.
std::string randomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
    throw std::runtime_error("no random bytes");
  return toHex(raw);
}

std::string sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  return toHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

// "a=1&b=x+y&c" gives a: "1", b: "x y" and an empty c. The last value wins when a name is
// repeated.
std::map<std::string, std::string> parseForm(std::string_view body) {
  auto decode = [](std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      auto hex = [](char h) {
        if (h >= '0' && h <= '9') return h - '0';
        if (h >= 'a' && h <= 'f') return h - 'a' + 10;
        if (h >= 'A' && h <= 'F') return h - 'A' + 10;
        return -1;
      };
      // One pass, so the "+" from "%2B" is not turned into a blank. An incomplete or malformed
      // escape stays as written: "100%" is unchanged.
      if (c == '+') {
        out.push_back(' ');
      } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
        out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
        i += 2;
      } else {
        out.push_back(c);
      }
    }
    return out;
  };
  std::map<std::string, std::string> fields;
  while (!body.empty()) {
    const auto amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    // Decoding follows the splitting, so an encoded "&" or "=" stays inside its value. Only the
    // first "=" splits: "a=b=c" gives "b=c".
    fields[decode(pair.substr(0, eq))] =
        eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
  }
  return fields;
}

bool isLowerHex(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool looksLikeEmail(std::string_view uid) {
  const auto at = uid.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= uid.size()) return false;
  if (uid.find('@', at + 1) != std::string_view::npos) return false;
  const auto domain = uid.substr(at + 1);
  const auto dot = domain.find('.');
  if (dot == std::string_view::npos || dot == 0 || domain.back() == '.') return false;
  // Refuses blanks and control characters, line breaks included. Being unsigned, bytes above 127
  // pass, so non-ASCII letters are allowed.
  for (unsigned char c : uid)
    if (c <= ' ' || c == 127) return false;
  return true;
}

// Escapes both kinds of quotes, so the result also fits inside an attribute value. Going byte by
// byte leaves UTF-8 whole, as its longer sequences contain no ASCII bytes. Text that is already
// escaped gets escaped again.
std::string htmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace wm::server
