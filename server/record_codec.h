#pragma once
// The decoder of saved-game records, shared by the game and the server so the two can never
// disagree on what a record holds: standard Base64 (blanks skipped, "=" only at the end) of a gzip
// stream (concatenated members allowed) of the record's JSON text. Nothing may follow the last
// member, and the text may not inflate past a bound. Header-only like protocol.h: the game links
// no server code.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wm::record {

// No game comes near this; a record that inflates further is refused before it costs memory.
inline constexpr std::size_t kMaxTextBytes = 32 * 1024 * 1024;

enum class DecodeError { None, NotBase64, NotGzip, Truncated, TrailingBytes, TooLarge };

inline const char* describe(DecodeError e) {
  switch (e) {
    case DecodeError::None:
      return "no error";
    case DecodeError::NotBase64:
      return "the input is not a valid Base64 text";
    case DecodeError::NotGzip:
      return "the bytes are not a gzip stream";
    case DecodeError::Truncated:
      return "the gzip stream is truncated";
    case DecodeError::TrailingBytes:
      return "bytes follow the end of the gzip stream";
    case DecodeError::TooLarge:
      return "the record inflates beyond its limit";
  }
  return "unknown error";
}

namespace detail {

inline constexpr unsigned char kBlank = 64;
inline constexpr unsigned char kPad = 65;
inline constexpr unsigned char kBad = 255;

inline constexpr std::array<unsigned char, 256> kBase64Values = [] {
  std::array<unsigned char, 256> t{};
  for (auto& v : t) v = kBad;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
  for (unsigned char c : {' ', '\t', '\r', '\n'}) t[c] = kBlank;
  t['='] = kPad;
  return t;
}();

}  // namespace detail

// Base64 decoded in one pass, a buffer at a time.
class Base64Reader {
 public:
  explicit Base64Reader(std::string_view text) : text_(text) {}

  // Up to `capacity` (at least 3) bytes; 0 at the end of the text or on an error.
  std::size_t read(unsigned char* out, std::size_t capacity) {
    using namespace detail;
    std::size_t n = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t size = text_.size();
    while (!failed_ && n + 3 <= capacity && pos_ < size) {
      // The common case: four alphabet characters in a row.
      if (!ended_ && pos_ + 4 <= size) {
        const unsigned a = kBase64Values[s[pos_]], b = kBase64Values[s[pos_ + 1]],
                       c = kBase64Values[s[pos_ + 2]], d = kBase64Values[s[pos_ + 3]];
        if ((a | b | c | d) < 64) {
          const std::uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
          out[n++] = static_cast<unsigned char>(v >> 16);
          out[n++] = static_cast<unsigned char>(v >> 8);
          out[n++] = static_cast<unsigned char>(v);
          pos_ += 4;
          continue;
        }
      }
      n += slowQuartet(s, size, out + n);
    }
    if (!failed_ && pos_ >= size && count_ != 0) failed_ = true;  // a quartet left incomplete
    return failed_ ? 0 : n;
  }

  bool failed() const { return failed_; }
  bool atEnd() const { return pos_ >= text_.size(); }

 private:
  // One quartet read character by character: blanks, padding and the end of the text.
  std::size_t slowQuartet(const unsigned char* s, std::size_t size, unsigned char* out) {
    using namespace detail;
    while (pos_ < size) {
      const unsigned char v = kBase64Values[s[pos_++]];
      if (v == kBlank) continue;
      if (v == kBad || (ended_ && count_ == 0)) return fail();  // nothing after the padded quartet
      if (v == kPad) {
        if (count_ < 2) return fail();
        ++pads_;
      } else {
        if (pads_) return fail();  // data after padding
        quartet_ = (quartet_ << 6) | v;
      }
      if (++count_ == 4) break;
    }
    if (count_ < 4) return 0;  // the text ended inside the quartet; read() decides
    count_ = 0;
    const std::uint32_t v = quartet_ << (6 * pads_);
    quartet_ = 0;
    std::size_t n = 0;
    out[n++] = static_cast<unsigned char>(v >> 16);
    if (pads_ < 2) out[n++] = static_cast<unsigned char>(v >> 8);
    if (pads_ < 1) out[n++] = static_cast<unsigned char>(v);
    if (pads_) ended_ = true;
    pads_ = 0;
    return n;
  }

  std::size_t fail() {
    failed_ = true;
    return 0;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::uint32_t quartet_ = 0;
  int count_ = 0;
  int pads_ = 0;
  bool ended_ = false;  // a padded quartet was read: only blanks may follow
  bool failed_ = false;
};

// Whole-text Base64; false on any malformed input.
inline bool base64Decode(std::string_view text, std::string& out) {
  out.resize(text.size() / 4 * 3 + 3);
  Base64Reader reader(text);
  std::size_t n = 0;
  while (true) {
    const std::size_t got = reader.read(reinterpret_cast<unsigned char*>(out.data()) + n, out.size() - n);
    n += got;
    if (got == 0 || out.size() - n < 3) break;
  }
  out.resize(n);
  return !reader.failed() && reader.atEnd();
}

// Inflates a record a buffer at a time, so that a caller can validate the text as it comes and
// never holds more of it than it wants.
class RecordDecoder {
 public:
  enum class Input { Base64, GzipBytes };

  RecordDecoder(std::string_view input, Input kind = Input::Base64, std::size_t maxText = kMaxTextBytes)
      : base64_(kind == Input::Base64 ? input : std::string_view()),
        raw_(kind == Input::GzipBytes),
        max_(maxText) {
    if (raw_) {
      zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
      zs_.avail_in = static_cast<uInt>(input.size());
      if (input.size() != zs_.avail_in) error_ = DecodeError::TooLarge;
    }
    // 15 window bits + 16: gzip only, as the game writes it.
    if (inflateInit2(&zs_, 15 + 16) != Z_OK)
      error_ = DecodeError::NotGzip;
    else
      started_ = true;
  }
  ~RecordDecoder() {
    if (started_) inflateEnd(&zs_);
  }
  RecordDecoder(const RecordDecoder&) = delete;
  RecordDecoder& operator=(const RecordDecoder&) = delete;

  // Up to `size` bytes of the text; 0 once it ended or failed (then see error()).
  std::size_t read(char* out, std::size_t size) {
    if (done_ || error_ != DecodeError::None || size == 0) return 0;
    zs_.next_out = reinterpret_cast<Bytef*>(out);
    zs_.avail_out = static_cast<uInt>(size);
    while (zs_.avail_out > 0) {
      if (zs_.avail_in == 0 && !refill()) {
        if (error_ == DecodeError::None) {
          if (memberEnded_)
            done_ = true;
          else
            error_ = DecodeError::Truncated;
        }
        break;
      }
      if (memberEnded_) {
        // More bytes after a member: they must be another whole member.
        inflateReset(&zs_);
        memberEnded_ = false;
      }
      const int rc = inflate(&zs_, Z_NO_FLUSH);
      if (rc == Z_STREAM_END) {
        memberEnded_ = true;
        ++members_;
      } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
        error_ = members_ > 0 ? DecodeError::TrailingBytes : DecodeError::NotGzip;
        break;
      }
    }
    const std::size_t produced = size - zs_.avail_out;
    produced_ += produced;
    if (produced_ > max_) {
      error_ = DecodeError::TooLarge;
      return 0;
    }
    return error_ == DecodeError::None ? produced : 0;
  }

  // True once the whole input was read as complete gzip members.
  bool finished() const { return done_ && error_ == DecodeError::None; }
  DecodeError error() const { return error_; }

 private:
  bool refill() {
    if (raw_) return false;
    const std::size_t n = base64_.read(in_, sizeof in_);
    if (base64_.failed()) {
      error_ = DecodeError::NotBase64;
      return false;
    }
    if (n == 0) return false;
    zs_.next_in = in_;
    zs_.avail_in = static_cast<uInt>(n);
    return true;
  }

  Base64Reader base64_;
  bool raw_;
  std::size_t max_;
  z_stream zs_{};
  bool started_ = false;
  bool memberEnded_ = false;
  bool done_ = false;
  int members_ = 0;
  std::size_t produced_ = 0;
  DecodeError error_ = DecodeError::None;
  unsigned char in_[24576];
};

// The whole text of a record into `out`.
inline DecodeError decodeText(std::string_view input, std::string& out,
                              RecordDecoder::Input kind = RecordDecoder::Input::Base64,
                              std::size_t maxText = kMaxTextBytes) {
  RecordDecoder decoder(input, kind, maxText);
  out.clear();
  // Records shrink to about a fifth; start near that and grow.
  std::size_t have = 0;
  out.resize(std::min<std::size_t>(std::max<std::size_t>(input.size() * 4, 4096), maxText + 1));
  while (true) {
    if (out.size() - have < 4096) out.resize(std::min<std::size_t>(out.size() * 2, maxText + 4096));
    const std::size_t got = decoder.read(out.data() + have, out.size() - have);
    have += got;
    if (got == 0) break;
  }
  out.resize(decoder.finished() ? have : 0);
  if (decoder.finished()) return DecodeError::None;
  return decoder.error() == DecodeError::None ? DecodeError::TooLarge : decoder.error();
}

}  // namespace wm::record
