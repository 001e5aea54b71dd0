#pragma once
// Text checks and small text operations: account input checks, file names for uploads, masking and
// list texts. Texts are UTF-8; lengths count UTF-16 units, as the account rules were written for them.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec.h"
#include "core/utils_format.h"

class StringUtils : public StringUtilsCodec {
 public:
  StringUtils() = default;

  // min <= length <= max, in UTF-16 units; false for a missing text.
  static bool checkStringLength(std::optional<std::string_view> str, int min, int max);
  // Only ASCII letters and digits (the empty text passes); false for a missing text.
  static bool isAlphaNumber(std::optional<std::string_view> str);
  // The domain is mapped to its ASCII form first, then the whole address checked against the pattern.
  static bool isValidEmail(std::optional<std::string_view> str);
  // "@" and the ASCII form of the domain that follows it; nothing when the domain cannot be mapped.
  static std::optional<std::string> DomainMapper(std::string_view match);

  // The text after the last "."; nothing without one (the dot may be a folder's).
  static std::optional<std::string> getFileExt(std::string_view filePath);
  // After the last "/", else after the last backslash; nothing when there is neither.
  static std::optional<std::string> getFileNameFromPath(std::string_view filePath);
  static std::optional<std::string> getMIMEType(std::optional<std::string_view> filePath);

  // Positions of the three-character placeholders such as {0}, each counted from the end of the
  // previous one. Nothing (an error, logged) when a "{" has fewer than two characters after it.
  static std::optional<std::vector<int>> getParameterLocationInString(std::string_view text);
  // Each placeholder wrapped in a colour tag; the rest of the text unchanged.
  template <RgbColor Color>
  static std::string appendColorTagForParameter(std::string_view text, const Color& color) {
    return appendColorTagForParameterHex(text, MyUtilsFormat::Color2Hex(color));
  }
  static std::string appendColorTagForParameterHex(std::string_view text, std::string_view colorHex);

  // "[" + elements joined by ", " + "]".
  static std::string list2Str(const std::vector<int>& list);
  static std::string list2Str(const std::vector<std::string>& list);
  template <class T>
  static std::string list2Str(const std::vector<T>& list) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const auto& e : list) texts.push_back(e.ToString());
    return list2Str(texts);
  }

  // Keeps the first and last `visibleLen` characters, every other one becomes "*".
  static std::string maskString(std::string_view str, int visibleLen);

  // Copies a stream in chunks of up to 4096 bytes until a read gives nothing.
  static void copyTo(std::istream& src, std::ostream& dest);

  // UTF-8 to code points and back; a malformed byte reads as U+FFFD.
  static std::u32string toCodePoints(std::string_view text);
  static std::string fromCodePoints(std::u32string_view codePoints);
  static int utf16Length(std::string_view text);
};
