#include "core/utils_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/numeric.h"
#include "core/string_utils.h"
#include "core/utils_math.h"
#include "engine/log.h"
#include "engine/render/color.h"

namespace {

// A decimal value 0.d1d2...dn x 10^exp, exact for every float, so that the game's roundings (7
// significant digits, then the decimals asked for, halves away from zero) happen on decimal digits and
// not on binary approximations.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int exp = 0;

  static Decimal of(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0) return d;
    // Every float widened to double has an exact decimal form well within this many digits.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.120e", std::fabs(v));
    std::string text(buf);
    const size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exp = std::atoi(text.c_str() + e + 1) + 1;
    d.trim();
    return d;
  }

  void trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    exp -= static_cast<int>(lead);
    if (digits.empty()) exp = 0;
  }

  // Keeps the first `keep` digits, rounding the rest off half away from zero.
  void roundToDigits(int keep) {
    if (keep >= static_cast<int>(digits.size())) return;
    if (keep < 0) {
      digits.clear();
      trim();
      return;
    }
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++exp;
      }
    }
    trim();
  }

  void roundSignificant(int n) { roundToDigits(n); }
  void roundDecimals(int n) { roundToDigits(exp + n); }

  bool isZero() const { return digits.empty(); }

  char digitAt(int pos) const {  // pos 0 is the first digit after the point at exp 0
    const int i = pos + exp;
    return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0';
  }

  std::string fixed(int decimals) const {
    std::string out = negative && !isZero() ? "-" : "";
    if (exp <= 0) {
      out += '0';
    } else {
      for (int i = 0; i < exp; ++i) out += digitAt(i - exp);
    }
    if (decimals > 0) {
      out += '.';
      for (int i = 0; i < decimals; ++i) out += digitAt(i);
    }
    return out;
  }

  // Shortest form of the digits kept: fixed notation, or exponent form far from 1.
  std::string general(int precision) const {
    if (isZero()) return "0";
    const int sciExp = exp - 1;
    if (sciExp > -5 && sciExp < precision) {
      const int decimals = std::max(0, static_cast<int>(digits.size()) - exp);
      return fixed(decimals);
    }
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += sciExp < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(sciExp));
    if (e.size() < 2) e.insert(0, "0");
    return out + e;
  }
};

constexpr int kFloatDigits = 7;

}  // namespace

// ---- money and percentages ----

std::string MyUtilsFormat::getMoneyString(int val) {
  const long long v = val;
  const std::string digits = std::to_string(v < 0 ? -v : v);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

std::string MyUtilsFormat::getApproxMoneyString(int val) {
  if (val >= 1000000001) return formatFloatFixed(static_cast<float>(val) / 1e9f, 2) + "B";
  if (val >= 1000001) return formatFloatFixed(static_cast<float>(val) / 1e6f, 2) + "M";
  return std::to_string(val);
}

std::string MyUtilsFormat::formatFloat(float val) {
  if (std::isnan(val)) return "NaN";
  if (std::isinf(val)) return val > 0 ? "Infinity" : "-Infinity";
  Decimal d = Decimal::of(val);
  d.roundSignificant(kFloatDigits);
  return d.general(kFloatDigits);
}

std::string MyUtilsFormat::formatFloatFixed(float val, int decimals) {
  if (std::isnan(val)) return "NaN";
  if (std::isinf(val)) return val > 0 ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;
  Decimal d = Decimal::of(val);
  d.roundSignificant(kFloatDigits);
  d.roundDecimals(decimals);
  return d.fixed(decimals);
}

std::string MyUtilsFormat::getFloatValueString(float val, int maxPrecise) {
  if (maxPrecise != 1) return formatFloat(val);
  const float fraction = std::fabs(val - std::trunc(val));
  return formatFloatFixed(val, fraction < 0.095f ? 0 : 1);
}

std::string MyUtilsFormat::getPercentageValueStr(int val, bool bBaseOn1000, int maxPrecise) {
  const float shown = bBaseOn1000 ? static_cast<float>(val) / 10.0f : static_cast<float>(val);
  return getFloatValueString(shown, maxPrecise) + "%";
}

std::string MyUtilsFormat::getPercentageValueStr(float val, int maxPrecise) {
  return getFloatValueString(val * 100.0f, maxPrecise) + "%";
}

// ---- rich text ----

std::string MyUtilsFormat::buildResizedText(std::string_view text, int fontSize) {
  return "<size=" + std::to_string(fontSize) + ">" + std::string(text) + "</size>";
}

std::string MyUtilsFormat::buildLevelString(int level, int fontSize) {
  return buildResizedText("L", fontSize) + std::to_string(level);
}

std::string MyUtilsFormat::buildColorfulText(std::string_view text, std::string_view colorHex) {
  return "<color=#" + std::string(colorHex) + ">" + std::string(text) + "</color>";
}

std::string MyUtilsFormat::buildValueColorfulText(std::string_view text) {
  return buildColorfulText(text, "22AAFF");
}

std::string MyUtilsFormat::buildColorfulTextByIndex(std::string_view text, int index) {
  // lightRed, skyblue, green, orange, yellow, purple, teal; white for a negative index.
  static const char* const kColors[] = {"F06464", "3CA3EC", "00FF00", "FF8000", "FFFF00", "C853FF", "75EEF9"};
  const int r = index % 7;
  return buildColorfulText(text, r < 0 ? "FFFFFF" : kColors[r]);
}

std::string MyUtilsFormat::builBoldText(std::string_view text, int) {
  return "<b>" + std::string(text) + "</b>";
}

std::string MyUtilsFormat::buildItalicText(std::string_view text, int) {
  return "<i>" + std::string(text) + "</i>";
}

// ---- hexadecimal ----

engine::Color MyUtilsFormat::Hex2Color(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  auto value = [&](size_t i) -> int {
    if (i >= hex.size()) return -1;  // short texts: a missing digit reads like a wrong one
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i])));
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const float r = static_cast<float>(16 * value(0) + value(1)) / 255.0f;
  const float g = static_cast<float>(16 * value(2) + value(3)) / 255.0f;
  const float b = static_cast<float>(16 * value(4) + value(5)) / 255.0f;
  return {r, g, b, 1.0f};
}

std::string MyUtilsFormat::rgb2Hex(float r, float g, float b) {
  std::string out;
  for (float c : {r, g, b}) {
    if (!(c >= 0.0f && c <= 1.0f)) {
      engine::Log::error("colour channel out of range: " + formatFloat(c));
      c = std::isnan(c) ? 0.0f : (c < 0.0f ? 0.0f : 1.0f);
    }
    const int v = numeric::roundToInt(c * 255.0f);
    out += Int2Hex(v / 16);
    out += Int2Hex(v % 16);
  }
  return out;
}

std::string MyUtilsFormat::Int2Hex(int digit) {
  if (digit < 0 || digit > 15) {
    engine::Log::error("not a hexadecimal digit: " + std::to_string(digit));
    return "";
  }
  return std::string(1, "0123456789ABCDEF"[digit]);
}

int MyUtilsFormat::Hex2Int(char c) {
  return Hex2Int(std::string_view(&c, 1));
}

int MyUtilsFormat::Hex2Int(std::string_view text) {
  if (text.size() != 1) return -1;
  const char c = text[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string MyUtilsFormat::getGeneString(int gene, int totalBits, int sectorBits) {
  if (sectorBits <= 0) return buildColorfulTextByIndex(MyUtilsMath::getBinaryString(gene, totalBits), 0);
  std::string bits;
  for (int i = totalBits - 1; i >= 0; --i)
    bits += i < 32 && ((static_cast<uint32_t>(gene) >> i) & 1u) ? '1' : '0';
  std::string out;
  int sector = 0;
  for (size_t start = 0; start < bits.size(); start += static_cast<size_t>(sectorBits))
    out += buildColorfulTextByIndex(bits.substr(start, static_cast<size_t>(sectorBits)), sector++);
  return out;
}

// ---- e-mail addresses ----

namespace {

struct MailAddress {
  std::string user;
  std::string host;
};

bool isAtomChar(unsigned char c) {
  if (c >= 0x80) return true;  // letters of other scripts
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isDotAtom(std::string_view s) {
  if (s.empty() || s.front() == '.' || s.back() == '.') return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.') {
      if (s[i + 1] == '.') return false;
    } else if (!isAtomChar(static_cast<unsigned char>(s[i]))) {
      return false;
    }
  }
  return true;
}

bool isQuotedString(std::string_view s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\') {
      if (++i + 1 >= s.size()) return false;
    } else if (c == '"' || c == '\r' || c == '\n') {
      return false;
    }
  }
  return true;
}

std::string_view trimmed(std::string_view s) {
  const auto ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Parses an address; on failure `error` says why.
std::optional<MailAddress> parseMailAddress(std::string_view text, std::string& error) {
  std::string_view addr = trimmed(text);
  if (!addr.empty() && addr.back() == '>') {
    const size_t open = addr.rfind('<');
    if (open == std::string_view::npos) {
      error = "unmatched '>'";
      return std::nullopt;
    }
    addr = trimmed(addr.substr(open + 1, addr.size() - open - 2));
  }
  // The last "@" outside a quoted local part separates the domain.
  const size_t at = addr.rfind('@');
  if (at == std::string_view::npos) {
    error = "no '@' in the address";
    return std::nullopt;
  }
  const std::string_view user = addr.substr(0, at);
  const std::string_view host = addr.substr(at + 1);
  if (user.empty()) {
    error = "the local part is empty";
    return std::nullopt;
  }
  if (!isDotAtom(user) && !isQuotedString(user)) {
    error = "the local part has characters not allowed there";
    return std::nullopt;
  }
  if (host.empty()) {
    error = "the domain is empty";
    return std::nullopt;
  }
  const bool literal = host.size() >= 2 && host.front() == '[' && host.back() == ']' &&
                       host.find_first_of("[]\\ ", 1) == host.size() - 1;
  if (!literal && !isDotAtom(host)) {
    error = "the domain has characters not allowed there";
    return std::nullopt;
  }
  return MailAddress{std::string(user), std::string(host)};
}

void warnUnparsable(std::string_view fullAddr, const std::string& error) {
  engine::Log::warning("cannot parse the email address: " + std::string(fullAddr) + ", e: " + error);
}

}  // namespace

std::optional<std::string> MyUtilsFormat::getEmailDomain(std::optional<std::string_view> fullAddr,
                                                         bool bSilent) {
  if (!fullAddr || fullAddr->empty()) return std::nullopt;
  std::string error;
  const auto parsed = parseMailAddress(*fullAddr, error);
  if (!parsed) {
    if (!bSilent) warnUnparsable(*fullAddr, error);
    return std::nullopt;
  }
  return parsed->host;
}

std::optional<std::string> MyUtilsFormat::getEmailUsername(std::optional<std::string_view> fullAddr,
                                                           bool bSilent) {
  if (!fullAddr || fullAddr->empty()) return std::nullopt;
  std::string error;
  const auto parsed = parseMailAddress(*fullAddr, error);
  if (!parsed) {
    if (!bSilent) warnUnparsable(*fullAddr, error);
    return std::string(*fullAddr);
  }
  return parsed->user;
}

std::string MyUtilsFormat::encryptEmail(std::optional<std::string_view> email) {
  if (!email || email->empty()) return "";
  std::string error;
  const auto parsed = parseMailAddress(*email, error);
  if (!parsed) {
    warnUnparsable(*email, error);
    return std::string(*email);
  }
  const std::u32string host = StringUtils::toCodePoints(parsed->host);
  std::string masked = parsed->user + "@" + StringUtils::fromCodePoints(host.substr(0, 1));
  masked.append(host.size() - 1, '*');
  return masked;
}

// ---- measures and literals ----

bool MyUtilsFormat::isChineseChar(char32_t c) {
  return c >= 0x4E00 && c <= 0x9FFF;
}

int MyUtilsFormat::calculateStringMixedLength(std::string_view text) {
  int length = 0;
  for (char32_t c : StringUtils::toCodePoints(text)) length += c > 0xFFFF ? 2 : (isChineseChar(c) ? 2 : 1);
  return length;
}

std::string MyUtilsFormat::toLiteral(std::string_view input) {
  std::string out = "\"";
  // One UTF-16 unit: at most four hexadecimal digits, so "\\uXXXX" always fits its buffer.
  auto unit = [&out](char16_t u) {
    switch (u) {
      case 0:
        out += "\\0";
        return;
      case '\a':
        out += "\\a";
        return;
      case '\b':
        out += "\\b";
        return;
      case '\t':
        out += "\\t";
        return;
      case '\n':
        out += "\\n";
        return;
      case '\v':
        out += "\\v";
        return;
      case '\f':
        out += "\\f";
        return;
      case '\r':
        out += "\\r";
        return;
      case '"':
        out += "\\\"";
        return;
      case '\\':
        out += "\\\\";
        return;
      default:
        break;
    }
    if (u >= 32 && u <= 126) {
      out += static_cast<char>(u);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
      out += buf;
    }
  };
  for (char32_t c : StringUtils::toCodePoints(input)) {
    if (c > 0xFFFF) {  // a surrogate pair, one escape per unit
      const char32_t v = c - 0x10000;
      unit(static_cast<char16_t>(0xD800 + (v >> 10)));
      unit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(c));
    }
  }
  return out + "\"";
}
