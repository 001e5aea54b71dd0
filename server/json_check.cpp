/*
 * Checks JSON text with a state machine, so a buffer may end anywhere, even inside an escape, a
 * character or a number. feed() dispatches on state_; startValue() picks the state for a new
 * value, and valueEnded() uses the stack of open brackets to choose what may follow. Whatever a
 * cut token needs stays in the members between calls. finish() must come after the last buffer,
 * since a number at the top level may have no byte after it to end it.
 */
#include "server/json_check.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace wm::server {

namespace {

// Bytes a string may hold as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  // Bytes from 0x80 up stay false, so they leave the fast run in feed() and reach the UTF-8
  // checks.
  for (int c = 0x20; c < 0x80; ++c) t[c] = c != '"' && c != '\\';
  return t;
}();

bool isBlank(unsigned char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool isDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

int hexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool JsonCheck::fail(const char* what) {
  // The message is never empty, so error_ doubles as the failed flag that feed() and finish()
  // test.
  error_ = std::string(what) + " at byte " + std::to_string(offset_);
  return false;
}

// A closing bracket must be popped before this call. For [[1]] the inner ] leaves one '[' and
// gives AfterValue; the outer one empties the stack and gives Done. AfterValue therefore implies a
// non-empty stack, which the back() calls in feed() need.
bool JsonCheck::valueEnded() {
  state_ = stack_.empty() ? State::Done : State::AfterValue;
  return true;
}

bool JsonCheck::startValue(unsigned char c) {
  if (!started_) {
    started_ = true;
    topIsObject_ = c == '{';
  }
  blank_ = false;
  switch (c) {
    case '{':
      stack_.push_back('{');
      state_ = State::FirstKey;
      return true;
    case '[':
      stack_.push_back('[');
      state_ = State::FirstValue;
      return true;
    case '"':
      inKey_ = false;
      state_ = State::String;
      return true;
    case 't':
      literal_ = "true";
      break;
    case 'f':
      literal_ = "false";
      break;
    case 'n':
      literal_ = "null";
      break;
    default:
      if (c == '-' || isDigit(c)) {
        number_.assign(1, static_cast<char>(c));
        keepNumber_ = false;
        // Zero has its own state because no digit may follow it: in 01 the number ends at 0, and
        // the 1 is refused as text after a value.
        state_ = c == '-' ? State::Minus : c == '0' ? State::Zero : State::Integer;
        return true;
      }
      return fail("unexpected character");
  }
  literalAt_ = 1;
  state_ = State::Literal;
  return true;
}

// The reader refuses a number that does not fit a double; only long ones or ones with an
// exponent can be that large.
bool JsonCheck::numberEnded() {
  // Without an exponent, 300 characters stay below 1e300, inside double range, so strtod is
  // skipped. 1e400 becomes infinity and is refused; 1e-400 stays finite and passes.
  if (keepNumber_ || number_.size() > 300) {
    if (!std::isfinite(std::strtod(number_.c_str(), nullptr))) return fail("number out of range");
  }
  return valueEnded();
}

bool JsonCheck::feed(const char* data, std::size_t size) {
  if (!error_.empty()) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const auto* const end = p + size;
  const auto* const begin = p;
  // Inside the loop offset_ counts only the bytes of earlier buffers. The early returns call this
  // before fail(): after a 10-byte buffer, a fault at index 2 of the next one is reported at byte
  // 12.
  auto at = [&] { offset_ += static_cast<std::size_t>(p - begin); };
  bool ok = true;
  while (ok && p < end) {
    const unsigned char c = *p;
    switch (state_) {
      case State::Bom: {
        static constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
        // The byte is not consumed here, so it is read again as the start of a value.
        if (bomAt_ == 0 && c != kBom[0]) {
          state_ = State::Value;
          continue;
        }
        if (c != kBom[bomAt_]) {
          at();
          return fail("broken byte order mark");
        }
        ++p;
        if (++bomAt_ == 3) state_ = State::Value;
        continue;
      }
      case State::Value:
      case State::FirstValue:
        if (isBlank(c)) break;
        // Only FirstValue takes ']'. A comma leads to Value instead, so [] passes and [1,] does
        // not.
        if (state_ == State::FirstValue && c == ']') {
          stack_.pop_back();
          valueEnded();
          break;
        }
        ok = startValue(c);
        break;
      case State::FirstKey:
      case State::Key:
        if (isBlank(c)) break;
        if (state_ == State::FirstKey && c == '}') {
          stack_.pop_back();
          valueEnded();
        } else if (c == '"') {
          inKey_ = true;
          state_ = State::String;
        } else {
          ok = false;
          at();
          return fail("a key must come");
        }
        break;
      case State::Colon:
        if (isBlank(c)) break;
        if (c != ':') {
          at();
          return fail("':' must come");
        }
        state_ = State::Value;
        break;
      case State::AfterValue:
        if (isBlank(c)) break;
        if (c == ',') {
          state_ = stack_.back() == '{' ? State::Key : State::Value;
        } else if ((c == '}' && stack_.back() == '{') || (c == ']' && stack_.back() == '[')) {
          stack_.pop_back();
          valueEnded();
        } else {
          at();
          return fail("',' or a closing bracket must come");
        }
        break;
      case State::String:
        while (p < end && kPlain[*p]) ++p;
        // The string goes on in the next buffer. The tests below read *p, since c is still the
        // byte where the run began.
        if (p == end) continue;
        if (*p == '"') {
          if (inKey_)
            state_ = State::Colon;
          else
            valueEnded();
        } else if (*p == '\\') {
          state_ = State::Escape;
        } else if (*p < 0x20) {
          at();
          return fail("control character in a string");
        } else {
          // The lead byte of a UTF-8 sequence decides the count and the range of the next byte.
          const unsigned char b = *p;
          utf8Lo_ = 0x80;
          utf8Hi_ = 0xBF;
          if (b >= 0xC2 && b <= 0xDF) {
            utf8Left_ = 1;
          } else if (b >= 0xE0 && b <= 0xEF) {
            utf8Left_ = 2;
            // E0 before a byte under A0, or F0 before one under 90, would be an overlong form; ED
            // above 9F would encode a surrogate, and F4 above 8F would pass U+10FFFF.
            if (b == 0xE0) utf8Lo_ = 0xA0;
            if (b == 0xED) utf8Hi_ = 0x9F;
          } else if (b >= 0xF0 && b <= 0xF4) {
            utf8Left_ = 3;
            if (b == 0xF0) utf8Lo_ = 0x90;
            if (b == 0xF4) utf8Hi_ = 0x8F;
          } else {
            at();
            return fail("invalid UTF-8");
          }
          state_ = State::Utf8;
        }
        break;
      case State::Utf8:
        if (c < utf8Lo_ || c > utf8Hi_) {
          at();
          return fail("invalid UTF-8");
        }
        // The narrowed range holds for the second byte only. In E2 82 AC, 82 lowers the count from
        // 2 to 1 and AC ends the character.
        utf8Lo_ = 0x80;
        utf8Hi_ = 0xBF;
        if (--utf8Left_ == 0) state_ = State::String;
        break;
      case State::Escape:
        if (c == 'u') {
          hexCount_ = 0;
          hexValue_ = 0;
          state_ = State::Unicode;
        } else if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' ||
                   c == 't') {
          state_ = State::String;
        } else {
          at();
          return fail("invalid escape");
        }
        break;
      case State::Unicode: {
        const int d = hexDigit(c);
        if (d < 0) {
          at();
          return fail("invalid \\u escape");
        }
        hexValue_ = hexValue_ * 16 + static_cast<unsigned>(d);
        if (++hexCount_ < 4) break;
        const bool high = hexValue_ >= 0xD800 && hexValue_ <= 0xDBFF;
        const bool low = hexValue_ >= 0xDC00 && hexValue_ <= 0xDFFF;
        if (wantLow_ != low || (wantLow_ && high)) {
          at();
          return fail("unpaired surrogate");
        }
        wantLow_ = high;
        state_ = high ? State::LowBackslash : State::String;
        break;
      }
      case State::LowBackslash:
      case State::LowU:
        if (c != (state_ == State::LowBackslash ? '\\' : 'u')) {
          at();
          return fail("unpaired surrogate");
        }
        if (state_ == State::LowU) {
          hexCount_ = 0;
          hexValue_ = 0;
          state_ = State::Unicode;
        } else {
          state_ = State::LowU;
        }
        break;
      case State::Minus:
        if (!isDigit(c)) {
          at();
          return fail("invalid number");
        }
        number_.push_back(static_cast<char>(c));
        state_ = c == '0' ? State::Zero : State::Integer;
        break;
      case State::Integer:
      case State::Fraction:
      case State::ExponentDigits: {
        const auto* digits = p;
        while (p < end && isDigit(*p)) ++p;
        number_.append(reinterpret_cast<const char*>(digits), static_cast<std::size_t>(p - digits));
        // More digits may follow in the next buffer, so the number is not ended here.
        if (p == end) continue;
      }
        [[fallthrough]];
      case State::Zero: {
        const unsigned char d = *p;
        if (d == '.' && (state_ == State::Zero || state_ == State::Integer)) {
          state_ = State::Dot;
        } else if ((d == 'e' || d == 'E') && state_ != State::ExponentDigits) {
          keepNumber_ = true;
          state_ = State::Exponent;
        } else {
          // offset_ moves forward only for the message numberEnded() may write, then back, because
          // the at() after the loop adds the same bytes.
          at();
          ok = numberEnded();
          offset_ -= static_cast<std::size_t>(p - begin);
          continue;  // the byte after the number is read in the new state
        }
        number_.push_back(static_cast<char>(d));
        break;
      }
      case State::Dot:
      case State::Exponent:
      case State::ExponentSign:
        if (state_ == State::Exponent && (c == '+' || c == '-')) {
          state_ = State::ExponentSign;
        } else if (isDigit(c)) {
          // At least one digit is required here, so "1.," and "1e+]" fail.
          state_ = state_ == State::Dot ? State::Fraction : State::ExponentDigits;
        } else {
          at();
          return fail("invalid number");
        }
        number_.push_back(static_cast<char>(c));
        break;
      case State::Literal:
        if (c != static_cast<unsigned char>(literal_[literalAt_])) {
          at();
          return fail("invalid literal");
        }
        // The terminating null marks a full match; in "truex" the value ends at e and the next
        // state refuses the x.
        if (literal_[++literalAt_] == '\0') valueEnded();
        break;
      case State::Done:
        if (isBlank(c)) break;
        at();
        return fail("text after the end of the value");
    }
    ++p;
  }
  at();
  return ok;
}

bool JsonCheck::finish() {
  if (!error_.empty()) return false;
  // In these states the number is already complete. A text ending in "-", "1." or "1e" is in none
  // of them and fails below.
  if (state_ == State::Zero || state_ == State::Integer || state_ == State::Fraction ||
      state_ == State::ExponentDigits) {
    if (!numberEnded()) return false;
  }
  if (state_ != State::Done) return fail(blank_ ? "no value" : "the text ends inside a value");
  return true;
}

}  // namespace wm::server
