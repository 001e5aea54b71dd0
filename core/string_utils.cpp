/*
 * Checks, measures and rewrites UTF-8 text, and holds small helpers for paths, lists and streams.
 * Work that depends on characters decodes the bytes to code points first and encodes the result
 * again, while reported lengths and positions count UTF-16 units. An e-mail check first rewrites
 * the domain to its ASCII form and then matches the whole address against one compiled pattern.
 * Placeholder colouring builds on the placeholder search and must read its positions the same way.
 */
#include "core/string_utils.h"

// Must stand before pcre2.h, which uses it to map the generic pcre2_ names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <idn2.h>
#include <pcre2.h>

#include <istream>
#include <memory>
#include <ostream>

#include "engine/log.h"

namespace {

bool isAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// An empty domain, a leading or trailing dot and two dots in a row all count: in "a..b" the second
// search starts at 2 and finds its dot at 2, so the label has no length.
bool hasEmptyLabel(std::string_view domain) {
  if (domain.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t dot = domain.find('.', start);
    const size_t end = dot == std::string_view::npos ? domain.size() : dot;
    if (end == start) return true;
    if (dot == std::string_view::npos) return false;
    start = dot + 1;
  }
}

// A compiled pattern, shared for the run (the game has one thread).
class Pattern {
 public:
  // A pattern that fails to compile is logged and leaves code_ null; match then answers nothing
  // for every text.
  Pattern(const char* pattern, uint32_t options) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, options, &error,
                          &offset, nullptr);
    if (!code_) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(error, message, sizeof message);
      engine::Log::error(std::string("pattern does not compile: ") + reinterpret_cast<const char*>(message));
    }
  }
  ~Pattern() { pcre2_code_free(code_); }
  // The destructor frees code_, so a copy would free it twice.
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  // Start and end of each group of the first match (group 0 the whole match); nothing when there is
  // none or the text is not valid UTF-8.
  std::optional<std::vector<std::pair<size_t, size_t>>> match(std::string_view text) const {
    if (!code_) return std::nullopt;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code_, nullptr), &pcre2_match_data_free);
    const int rc =
        pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(), nullptr);
    // On success rc is one more than the highest group that took part, so the result can be
    // shorter than the pattern's group count. A skipped group below that one holds PCRE2_UNSET for
    // both offsets.
    if (rc <= 0) return std::nullopt;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
    std::vector<std::pair<size_t, size_t>> groups;
    for (int i = 0; i < rc; ++i) groups.emplace_back(ov[2 * i], ov[2 * i + 1]);
    return groups;
  }

 private:
  pcre2_code* code_ = nullptr;
};

// "$" is the very end of the text: a trailing line break does not slip through.
constexpr uint32_t kUnicode = PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY;

// The address pattern. Its conditional groups test the next character with an explicit look-ahead
// ("(?(?=\")" for "starts with a quote", "(?(?=\[)" for "starts with a bracket").
const char* const kEmailPattern =
    "^(?(?=\")(\"[^\"]+?\"@)|(([0-9a-z]((\\.(?!\\.))|[-!#\\$%&'\\*\\+/"
    "=\\?\\^`\\{\\}\\|~\\w])*)(?<=[0-9a-z])@))"
    "(?(?=\\[)(\\[(\\d{1,3}\\.){3}\\d{1,3}\\])|(([0-9a-z][-\\w]*[0-9a-z]*\\.)+[a-z0-9]{2,17}))$";

// Compiled on the first call and kept, so later checks pay only for the match.
const Pattern& emailPattern() {
  static const Pattern p(kEmailPattern, kUnicode | PCRE2_CASELESS);
  return p;
}

// The match begins at the leftmost "@" that can reach the end of the text without crossing a line
// break, so a quoted name containing "@" hands part of itself over with the domain.
const Pattern& domainPattern() {
  static const Pattern p("(@)(.+)$", kUnicode);
  return p;
}

}  // namespace

// Both bounds are inclusive. Missing text fails even when min is 0, unlike empty text.
bool StringUtils::checkStringLength(std::optional<std::string_view> str, int min, int max) {
  if (!str) return false;
  const int length = utf16Length(*str);
  return min <= length && length <= max;
}

// Only ASCII letters and digits pass, since each byte of a longer UTF-8 character falls outside
// the ranges. Empty text passes, missing text does not.
bool StringUtils::isAlphaNumber(std::optional<std::string_view> str) {
  if (!str) return false;
  for (char c : *str)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Takes the domain with its "@" and gives it back the same way. Plain ASCII is returned unchanged,
// without a call to the IDN library; other text is normalised and converted to its "xn--" form.
std::optional<std::string> StringUtils::DomainMapper(std::string_view match) {
  if (match.empty() || match.front() != '@') return std::nullopt;
  const std::string_view domain = match.substr(1);
  if (isAscii(domain)) {
    if (hasEmptyLabel(domain)) return std::nullopt;
    return "@" + std::string(domain);
  }
  // The library reads up to a terminating zero, which a string_view does not promise.
  const std::string input(domain);
  char* output = nullptr;
  const int rc = idn2_to_ascii_8z(input.c_str(), &output, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
  if (rc != IDN2_OK || !output) {
    if (output) idn2_free(output);
    return std::nullopt;
  }
  std::string ascii(output);
  // The library allocated the output, so it is copied first and then released with the library's
  // own function.
  idn2_free(output);
  if (hasEmptyLabel(ascii)) return std::nullopt;
  return "@" + ascii;
}

bool StringUtils::isValidEmail(std::optional<std::string_view> str) {
  if (!str || str->empty()) return false;
  std::string text(*str);
  if (const auto m = domainPattern().match(text)) {
    // Group 0 spans the "@" and all that follows, which is the form DomainMapper expects.
    const auto [start, end] = (*m)[0];
    const auto mapped = DomainMapper(std::string_view(text).substr(start, end - start));
    // A domain that cannot be mapped drops out with its "@", so the check below fails.
    text = text.substr(0, start) + mapped.value_or("") + text.substr(end);
  }
  return emailPattern().match(text).has_value();
}

// The dot is not part of the result: "a.tar.gz" gives "gz". A name ending in a dot gives an empty
// text, while one without a dot gives nothing.
std::optional<std::string> StringUtils::getFileExt(std::string_view filePath) {
  const size_t dot = filePath.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return std::string(filePath.substr(dot + 1));
}

std::optional<std::string> StringUtils::getFileNameFromPath(std::string_view filePath) {
  size_t sep = filePath.rfind('/');
  // A backslash separates only when the path has no "/" at all. A path without either gives
  // nothing, not the path itself.
  if (sep == std::string_view::npos) sep = filePath.rfind('\\');
  if (sep == std::string_view::npos) return std::nullopt;
  return std::string(filePath.substr(sep + 1));
}

// The comparison is case-sensitive, so "PNG" has no type here.
std::optional<std::string> StringUtils::getMIMEType(std::optional<std::string_view> filePath) {
  if (!filePath) return std::nullopt;
  const auto ext = getFileExt(*filePath);
  if (!ext) return std::nullopt;
  if (*ext == "png") return "image/png";
  if (*ext == "jpg") return "image/jpg";
  if (*ext == "gif") return "image/gif";
  if (*ext == "bmp") return "image/bmp";
  if (*ext == "txt") return "text/plain";
  return std::nullopt;
}

// Each position counts from the end of the previous placeholder, not from the start of the text:
// "a{0}bc{1}" gives 1 and 2. A placeholder takes three code points from its brace. Fewer than
// three left, as in "x{0", discards the positions already found and gives nothing.
std::optional<std::vector<int>> StringUtils::getParameterLocationInString(std::string_view text) {
  // Positions count UTF-16 units, like every other text length here.
  std::u32string rest = toCodePoints(text);
  std::vector<int> locations;
  for (size_t brace = rest.find(U'{'); brace != std::u32string::npos; brace = rest.find(U'{')) {
    if (brace + 3 > rest.size()) {
      engine::Log::error("placeholder cut short in: " + std::string(text));
      return std::nullopt;
    }
    locations.push_back(utf16Length(fromCodePoints(rest.substr(0, brace))));
    rest = rest.substr(brace + 3);
  }
  return locations;
}

std::string StringUtils::appendColorTagForParameterHex(std::string_view text, std::string_view colorHex) {
  const auto locations = getParameterLocationInString(text);
  // A text with a cut-short placeholder or with none at all comes back unchanged.
  if (!locations || locations->empty()) return std::string(text);
  const std::u32string units = toCodePoints(text);
  std::string out;
  size_t start = 0;
  for (int location : *locations) {
    // Each location counts from the end of the previous placeholder, in UTF-16 units.
    size_t pos = start;
    // Turns UTF-16 units into an index of code points. For an emoji, a letter and then "{0}" the
    // location is 3, yet the loop stops after two steps, because the emoji alone counts 2.
    for (int u = 0; u < location; ++pos) u += units[pos] > 0xFFFF ? 2 : 1;
    out += fromCodePoints(std::u32string_view(units).substr(start, pos - start));
    out +=
        MyUtilsFormat::buildColorfulText(fromCodePoints(std::u32string_view(units).substr(pos, 3)), colorHex);
    // Skips the same three code points as the search did; the two must agree, or every later
    // location would be off.
    start = pos + 3;
  }
  out += fromCodePoints(std::u32string_view(units).substr(start));
  return out;
}

std::string StringUtils::list2Str(const std::vector<int>& list) {
  std::vector<std::string> texts;
  texts.reserve(list.size());
  for (int v : list) texts.push_back(std::to_string(v));
  return list2Str(texts);
}

// Elements are joined as they are, without quotes or escapes; an empty list gives "[]".
std::string StringUtils::list2Str(const std::vector<std::string>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    out += list[i];
  }
  return out + "]";
}

// Keeps visibleLen code points at each end: "abcdef" with 2 becomes "ab**ef". A text of at most
// twice that length stays fully readable, and 0 or less masks everything.
std::string StringUtils::maskString(std::string_view str, int visibleLen) {
  std::u32string chars = toCodePoints(str);
  // Signed, so that length - visibleLen can go below zero for a short text instead of wrapping
  // round.
  const long long length = static_cast<long long>(chars.size());
  for (long long i = 0; i < length; ++i)
    if (!(i < visibleLen || i >= length - visibleLen)) chars[i] = U'*';
  return fromCodePoints(chars);
}

void StringUtils::copyTo(std::istream& src, std::ostream& dest) {
  char buffer[4096];
  while (true) {
    src.read(buffer, sizeof buffer);
    // The last block usually falls short and puts the stream in a failed state, so the loop goes
    // by the count read and not by the state; otherwise that block would be lost.
    const std::streamsize n = src.gcount();
    if (n <= 0) break;
    dest.write(buffer, n);
  }
}

// Decodes strictly but never fails: a byte that starts no valid sequence becomes U+FFFD and
// decoding resumes at the very next byte. A three-byte character cut to two bytes therefore gives
// two replacements.
std::u32string StringUtils::toCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    bool ok = i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest value that needs each number of extra bytes. A lower one is an overlong form,
    // such as C0 80 for zero, and is refused like surrogates and values above 0x10FFFF.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += cp;
    i += extra + 1;
  }
  return out;
}

// Encodes without checking the values, so callers pass valid code points, as toCodePoints yields.
// Bytes it replaced come out as an encoded U+FFFD, not as they were.
std::string StringUtils::fromCodePoints(std::u32string_view codePoints) {
  std::string out;
  for (char32_t cp : codePoints) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

int StringUtils::utf16Length(std::string_view text) {
  int length = 0;
  // Code points above 0xFFFF need a surrogate pair and count 2; a replaced bad byte counts 1.
  for (char32_t c : toCodePoints(text)) length += c > 0xFFFF ? 2 : 1;
  return length;
}
