#pragma once
// Finds the localisation keys written as literals in C++ sources, so a test can check them against
// the tables. Comments are skipped; a literal followed by "+" (or by another literal) is a prefix that
// the code completes at run time ("Item/S_ITEM_" + key) and cannot be checked here.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

struct KeyLiteral {
  std::string key;
  std::string file;
  int line = 0;
  // The function the literal is passed to as first argument, or "" when it is not a call's first argument.
  std::string callee;
};

namespace keyscan {

inline bool isIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// An optional category folder of letters, then "S_" and a name of letters, digits, "_" and "-" that
// does not end in "_" (which would be a prefix).
inline bool looksLikeKey(std::string_view s) {
  const size_t slash = s.find('/');
  if (slash != std::string_view::npos) {
    if (slash == 0) return false;
    for (size_t i = 0; i < slash; ++i)
      if (!std::isalpha(static_cast<unsigned char>(s[i]))) return false;
    s.remove_prefix(slash + 1);
  }
  if (s.size() < 3 || !s.starts_with("S_") || s.back() == '_') return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

// The identifier before the "(" that opens the call whose first argument starts at `pos`, or "".
inline std::string calleeBefore(std::string_view src, size_t pos) {
  size_t i = pos;
  while (i > 0 && std::isspace(static_cast<unsigned char>(src[i - 1]))) --i;
  if (i == 0 || src[i - 1] != '(') return "";
  --i;
  while (i > 0 && std::isspace(static_cast<unsigned char>(src[i - 1]))) --i;
  size_t end = i;
  while (i > 0 && isIdentChar(src[i - 1])) --i;
  return std::string(src.substr(i, end - i));
}

inline bool continuesAfter(std::string_view src, size_t pos) {
  while (pos < src.size() && std::isspace(static_cast<unsigned char>(src[pos]))) ++pos;
  return pos < src.size() && (src[pos] == '+' || src[pos] == '"');
}

inline std::vector<KeyLiteral> scanSource(std::string_view src, const std::string& file) {
  std::vector<KeyLiteral> found;
  int line = 1;
  auto record = [&](const std::string& text, size_t start, size_t after, int atLine) {
    if (!looksLikeKey(text) || continuesAfter(src, after)) return;
    found.push_back({text, file, atLine, calleeBefore(src, start)});
  };
  for (size_t i = 0; i < src.size();) {
    const char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      const size_t end = src.find("*/", i + 2);
      const size_t stop = end == std::string_view::npos ? src.size() : end + 2;
      for (size_t k = i; k < stop; ++k) line += src[k] == '\n';
      i = stop;
    } else if (c == '"' && i > 0 && src[i - 1] == 'R' &&
               (i < 2 || !isIdentChar(src[i - 2]) || src[i - 2] == '8' || src[i - 2] == 'u' ||
                src[i - 2] == 'U' || src[i - 2] == 'L')) {
      // Raw string: R"delim( ... )delim"
      const size_t open = src.find('(', i);
      if (open == std::string_view::npos) break;
      const std::string closer = ")" + std::string(src.substr(i + 1, open - i - 1)) + "\"";
      const size_t end = src.find(closer, open);
      const size_t stop = end == std::string_view::npos ? src.size() : end;
      const int atLine = line;
      for (size_t k = i; k < stop; ++k) line += src[k] == '\n';
      const size_t after = std::min(src.size(), stop + closer.size());
      record(std::string(src.substr(open + 1, stop - open - 1)), i - 1, after, atLine);
      i = after;
    } else if (c == '"') {
      std::string text;
      size_t k = i + 1;
      for (; k < src.size() && src[k] != '"' && src[k] != '\n'; ++k) {
        if (src[k] == '\\' && k + 1 < src.size()) ++k;
        text += src[k];
      }
      record(text, i, k + 1, line);
      i = k + 1;
    } else if (c == '\'') {
      // A character literal, unless it is a digit separator (1'000).
      if (i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1]))) {
        ++i;
        continue;
      }
      size_t k = i + 1;
      for (; k < src.size() && src[k] != '\'' && src[k] != '\n'; ++k)
        if (src[k] == '\\') ++k;
      i = k + 1;
    } else {
      ++i;
    }
  }
  return found;
}

}  // namespace keyscan
