#pragma once
// A JSON syntax check fed a buffer at a time, keeping nothing but the nesting: it accepts what the
// game's JSON reader accepts (RFC 8259 with strict UTF-8 and paired surrogates, an optional byte
// order mark, no number beyond double range), so a record that passes loads in the game.
#include <cstddef>
#include <string>
#include <vector>

namespace wm::server {

class JsonCheck {
 public:
  // False at the first fault; feeding stops making sense then.
  bool feed(const char* data, std::size_t size);
  // True when the text so far is one complete value followed only by blanks.
  bool finish();

  // The top value is an object (known once its first byte was read).
  bool topIsObject() const { return topIsObject_; }
  // Nothing but blanks (and a byte order mark) was fed.
  bool blank() const { return blank_; }
  const std::string& error() const { return error_; }

 private:
  enum class State : unsigned char {
    Bom,           // a byte order mark may open the text
    Value,         // a value must come
    FirstKey,      // after '{': a key or '}'
    Key,           // after ',' in an object: a key
    Colon,         // after a key
    AfterValue,    // ',' or the closing bracket, or the end of the text
    FirstValue,    // after '[': a value or ']'
    String,        // inside a string
    Escape,        // after '\'
    Unicode,       // in the four digits of \u
    LowBackslash,  // a high surrogate was read: '\' must follow
    LowU,          // ... and then 'u'
    Utf8,          // in the continuation bytes of a character
    Minus,
    Zero,
    Integer,
    Dot,
    Fraction,
    Exponent,
    ExponentSign,
    ExponentDigits,
    Literal,
    Done,
  };

  bool fail(const char* what);
  bool valueEnded();
  bool startValue(unsigned char c);
  bool numberEnded();

  State state_ = State::Bom;
  std::vector<char> stack_;  // '{' or '['
  bool inKey_ = false;
  bool topIsObject_ = false;
  bool started_ = false;
  bool blank_ = true;
  int bomAt_ = 0;
  // \u digits
  int hexCount_ = 0;
  unsigned hexValue_ = 0;
  bool wantLow_ = false;
  // UTF-8 continuation: bytes still due and the range of the next one
  int utf8Left_ = 0;
  unsigned char utf8Lo_ = 0x80, utf8Hi_ = 0xBF;
  // literals
  const char* literal_ = nullptr;
  int literalAt_ = 0;
  // numbers: kept only when they could leave double range
  std::string number_;
  bool keepNumber_ = false;
  std::size_t numberLength_ = 0;
  std::size_t offset_ = 0;
  std::string error_;
};

}  // namespace wm::server
