#include "core/korean_particles.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

// The last sound of a word: has it a final consonant, and is that consonant ㄹ (which takes "로").
struct Ending {
  bool bConsonant;
  bool bRieul;
};

// Decodes the UTF-8 code point that ends before `end`; sets `start` to its first byte.
std::optional<char32_t> codePointBefore(const std::string& s, size_t end, size_t& start) {
  if (end == 0) return std::nullopt;
  size_t i = end - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + i);
  const size_t n = end - i;
  char32_t cp;
  if (n == 1 && p[0] < 0x80)
    cp = p[0];
  else if (n == 2 && (p[0] & 0xE0) == 0xC0)
    cp = ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
  else if (n == 3 && (p[0] & 0xF0) == 0xE0)
    cp = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  else if (n == 4 && (p[0] & 0xF8) == 0xF0)
    cp = ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
  else
    return std::nullopt;
  start = i;
  return cp;
}

// The ending of the word that stops at `end`, looking back through rich-text tags ("</color>") and
// closing brackets ("[구리 광석: 3]" ends in 3).
std::optional<Ending> endingBefore(const std::string& s, size_t end) {
  while (end > 0 && (s[end - 1] == '>' || s[end - 1] == ']' || s[end - 1] == ')')) {
    if (s[end - 1] != '>') {
      --end;
      continue;
    }
    const size_t open = s.rfind('<', end - 1);
    if (open == std::string::npos) return std::nullopt;
    end = open;
  }
  size_t start = 0;
  const auto cp = codePointBefore(s, end, start);
  if (!cp) return std::nullopt;
  if (*cp >= 0xAC00 && *cp <= 0xD7A3) {
    const int final = static_cast<int>((*cp - 0xAC00) % 28);
    return Ending{final != 0, final == 8};
  }
  if (*cp >= '0' && *cp <= '9') {
    // Read as Sino-Korean numbers: 영 일 이 삼 사 오 육 칠 팔 구.
    static constexpr std::array<Ending, 10> kDigits = {{{true, false},
                                                        {true, true},
                                                        {false, false},
                                                        {true, false},
                                                        {false, false},
                                                        {false, false},
                                                        {true, false},
                                                        {true, true},
                                                        {true, true},
                                                        {false, false}}};
    return kDigits[*cp - '0'];
  }
  return std::nullopt;
}

struct Pair {
  std::string_view written;  // as the tables write it
  std::string_view afterConsonant;
  std::string_view afterVowel;
};

constexpr std::array<Pair, 8> kPairs = {{
    {"을(를)", "을", "를"},
    {"를(을)", "을", "를"},
    {"이(가)", "이", "가"},
    {"가(이)", "이", "가"},
    {"은(는)", "은", "는"},
    {"는(은)", "은", "는"},
    {"과(와)", "과", "와"},
    {"와(과)", "과", "와"},
}};

constexpr std::string_view kEuro = "(으)로";

}  // namespace

namespace KoreanParticles {

std::string resolve(std::string text) {
  if (text.find('(') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest(text.data() + i, text.size() - i);
    bool bReplaced = false;
    for (const Pair& pair : kPairs) {
      if (!rest.starts_with(pair.written)) continue;
      if (const auto ending = endingBefore(out, out.size())) {
        out += ending->bConsonant ? pair.afterConsonant : pair.afterVowel;
        i += pair.written.size();
        bReplaced = true;
      }
      break;
    }
    if (!bReplaced && rest.starts_with(kEuro)) {
      if (const auto ending = endingBefore(out, out.size())) {
        out += ending->bConsonant && !ending->bRieul ? "으로" : "로";
        i += kEuro.size();
        bReplaced = true;
      }
    }
    if (!bReplaced) out += text[i++];
  }
  return out;
}

}  // namespace KoreanParticles
