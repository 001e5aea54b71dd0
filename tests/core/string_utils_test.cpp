/*
 * Fixes the exact results of the string helpers: length and e-mail checks, path pieces,
 * placeholder tagging, list and mask texts, stream copying and UTF-8 decoding. Helpers that can
 * have no answer return an optional, and the tables write that case as nullptr, which keeps it
 * apart from an empty text. Several rows use characters of more than one byte, so a helper that
 * counted bytes would fail them.
 */
#include "core/string_utils.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/log.h"

namespace {

// A type private to this test, so appendColorTagForParameter has to work with any colour that
// offers these channels. The alpha value does not appear in the tag: 1, 0, 0, 1 becomes FF0000.
struct Rgba {
  float r, g, b, a;
};

// Both length limits are inclusive: 4 and 20 pass, 3 and 21 fail. A missing text fails even with a
// minimum of 0.
TEST(StringChecks, Lengths) {
  EXPECT_TRUE(StringUtils::checkStringLength(std::string_view("abcd"), 4, 20));
  EXPECT_FALSE(StringUtils::checkStringLength(std::string_view("abc"), 4, 20));
  EXPECT_TRUE(StringUtils::checkStringLength(std::string(20, 'x'), 4, 20));
  EXPECT_FALSE(StringUtils::checkStringLength(std::string(21, 'x'), 4, 20));
  EXPECT_FALSE(StringUtils::checkStringLength(std::nullopt, 0, 20));
  // Characters, not bytes: four kana are four, one character beyond the basic plane is two.
  EXPECT_TRUE(StringUtils::checkStringLength(std::string_view("\u3042\u3044\u3046\u3048"), 4, 4));
  EXPECT_TRUE(StringUtils::checkStringLength(std::string_view("ab\U0001F600"), 4, 4));

  // An empty text passes, a missing one does not, and letters outside ASCII are rejected.
  EXPECT_TRUE(StringUtils::isAlphaNumber(std::string_view("")));
  EXPECT_TRUE(StringUtils::isAlphaNumber(std::string_view("abcXYZ019")));
  EXPECT_FALSE(StringUtils::isAlphaNumber(std::string_view("ab_c")));
  EXPECT_FALSE(StringUtils::isAlphaNumber(std::string_view("\u00e9")));
  EXPECT_FALSE(StringUtils::isAlphaNumber(std::nullopt));
}

// The whole text has to match, so even one trailing newline fails. A non-ASCII domain is first
// mapped to its xn-- form and then judged, which is why a mapped top level fails on its hyphens.
// Letter-only top levels may have 2 to 17 characters.
TEST(StringChecks, EmailAddresses) {
  struct Case {
    const char* addr;
    bool valid;
  } cases[] = {
      {"jo.an@mail.example.com", true},
      {"JO.AN@MAIL.EXAMPLE.COM", true},
      {"a@example.com", true},
      {"a_b-c+d@example.co", true},
      {"j\u00f6rg@example.com", true},                // a Unicode letter inside the local part
      {"\"john doe\"@example.com", true},             // quoted local part with a blank
      {"ab@b\u00fccher.example", true},               // maps to an xn-- label
      {"ab@\u4f8b\u3048.\u30c6\u30b9\u30c8", false},  // a mapped top level has hyphens
      {"ab@[192.168.0.1]", true},
      {"ab@[999.1.1.1]", true},                // no range check
      {"ab@example.abcdefghijklmnopq", true},  // top level of 17
      {"jo..an@example.com", false},           // two dots in a row
      {"joan.@example.com", false},            // dot before "@"
      {".joan@example.com", false},
      {"-joan@example.com", false},
      {"joan@example.c", false},                   // top level of one
      {"joan@example.abcdefghijklmnopqr", false},  // top level of 18
      {"joan@example..com", false},                // empty label
      {"joan@.example.com", false},
      {"joan@b\u00fccher..example", false},  // empty label with a mapped one
      {"joan.example.com", false},           // no "@"
      {"joan@", false},
      {"@example.com", false},
      {"joan@example", false},
      {"jo an@example.com", false},
      {"ab@[1.2.3]", false},
      {"", false},
      {"a@b@example.com", false},
      {"\xff@example.com", false},  // not UTF-8
      {"joan@example.com\n", false},
      {"joan@example.com\nBcc: x@example.com", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringUtils::isValidEmail(std::string_view(c.addr)), c.valid) << c.addr;
  EXPECT_FALSE(StringUtils::isValidEmail(std::nullopt));
}

TEST(StringChecks, DomainMapper) {
  // The leading "@" is part of the input and stays in the result. The value_or turns a missing
  // result into a plain mismatch instead of reading an empty optional.
  EXPECT_EQ(StringUtils::DomainMapper("@b\u00fccher.example").value_or("-"), "@xn--bcher-kva.example");
  EXPECT_EQ(StringUtils::DomainMapper("@Example.COM").value_or("-"), "@Example.COM");  // ASCII kept
  EXPECT_FALSE(StringUtils::DomainMapper("@a..b"));
  EXPECT_FALSE(StringUtils::DomainMapper("@"));
}

TEST(StringFiles, ExtensionsNamesAndTypes) {
  // The extension is what follows the last dot, and slashes are not considered, so
  // "backup.old/file" yields "old/file". A trailing dot gives an empty extension, no dot gives
  // none.
  struct Case {
    const char* path;
    const char* ext;  // nullptr: none
  } exts[] = {{"photo.png", "png"},
              {"archive.tar.gz", "gz"},
              {"backup.old/file", "old/file"},
              {"name.", ""},
              {"name", nullptr}};
  for (const auto& c : exts) {
    const auto ext = StringUtils::getFileExt(c.path);
    EXPECT_EQ(ext.has_value(), c.ext != nullptr) << c.path;
    // Compares only when both sides have a value; the line above has already reported a mismatch
    // in presence.
    if (ext && c.ext) {
      EXPECT_EQ(*ext, c.ext) << c.path;
    }
  }
  // A slash takes precedence: "a/b\\c.png" is cut after the slash although a backslash follows
  // later. Backslashes count only in a path without slashes, and a path with neither has no name.
  struct NameCase {
    const char* path;
    const char* name;
  } names[] = {{"a/b\\c.png", "b\\c.png"}, {"a\\b\\c.png", "c.png"}, {"dir/", ""}, {"plain.png", nullptr}};
  for (const auto& c : names) {
    const auto name = StringUtils::getFileNameFromPath(c.path);
    EXPECT_EQ(name.has_value(), c.name != nullptr) << c.path;
    if (name && c.name) {
      EXPECT_EQ(*name, c.name) << c.path;
    }
  }
  // The lookup is case-sensitive and knows "jpg" but not "jpeg"; unknown or missing extensions
  // give no type.
  struct MimeCase {
    const char* path;
    const char* type;
  } mimes[] = {{"photo.png", "image/png"}, {"a/b.jpg", "image/jpg"},    {"x.gif", "image/gif"},
               {"x.bmp", "image/bmp"},     {"notes.txt", "text/plain"}, {"PHOTO.PNG", nullptr},
               {"x.jpeg", nullptr},        {"noext", nullptr}};
  for (const auto& c : mimes) {
    const auto type = StringUtils::getMIMEType(std::string_view(c.path));
    EXPECT_EQ(type.has_value(), c.type != nullptr) << c.path;
    if (type && c.type) {
      EXPECT_EQ(*type, c.type) << c.path;
    }
  }
  EXPECT_FALSE(StringUtils::getMIMEType(std::nullopt));
}

TEST(StringParameters, LocationsAndColourTags) {
  // Each location is counted from the end of the previous placeholder, not from the start of the
  // text. {0} follows the 4 characters of "Buy ", and {1} follows the 5 characters of " for ",
  // giving 4 and 5.
  EXPECT_EQ(StringUtils::getParameterLocationInString("Buy {0} for {1} gold").value(),
            (std::vector<int>{4, 5}));
  EXPECT_EQ(StringUtils::getParameterLocationInString("{0}{1}").value(), (std::vector<int>{0, 0}));
  EXPECT_TRUE(StringUtils::getParameterLocationInString("none").value().empty());
  {
    engine::LogCapture log;
    EXPECT_FALSE(StringUtils::getParameterLocationInString("cut {0"));
    // When the placeholders cannot be located, the text comes back unchanged.
    EXPECT_EQ(StringUtils::appendColorTagForParameterHex("cut {0", "FF0000"), "cut {0");
  }
  const Rgba red{1.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(StringUtils::appendColorTagForParameter("Buy {0} for {1} gold", red),
            "Buy <color=#FF0000>{0}</color> for <color=#FF0000>{1}</color> gold");
  EXPECT_EQ(StringUtils::appendColorTagForParameter("{0} left", red), "<color=#FF0000>{0}</color> left");
  // The first character takes three bytes in UTF-8, so locating and inserting must use the same
  // unit or the tag would land inside it.
  EXPECT_EQ(StringUtils::appendColorTagForParameter("\u6751 {0}", red), "\u6751 <color=#FF0000>{0}</color>");
  EXPECT_EQ(StringUtils::appendColorTagForParameter("plain", red), "plain");
}

// Has ToString() and no stream operator, so list2Str must call ToString() for such elements.
struct Named {
  std::string n;
  std::string ToString() const { return "<" + n + ">"; }
};

TEST(StringLists, ListsAndMasks) {
  EXPECT_EQ(StringUtils::list2Str(std::vector<int>{1, 2, 3}), "[1, 2, 3]");
  EXPECT_EQ(StringUtils::list2Str(std::vector<int>{}), "[]");
  EXPECT_EQ(StringUtils::list2Str(std::vector<std::string>{"a", "b"}), "[a, b]");
  EXPECT_EQ(StringUtils::list2Str(std::vector<Named>{{"x"}, {"y"}}), "[<x>, <y>]");

  // The count applies to each end: 8 characters with 3 visible leave 8 - 2 * 3 = 2 stars. A text
  // no longer than both ends together is returned unmasked, and 0 masks everything. Stars stand
  // for characters, not bytes.
  struct Case {
    const char* text;
    int visible;
    const char* masked;
  } cases[] = {{"abcdefgh", 3, "abc**fgh"}, {"abcdef", 3, "abcdef"},
               {"abc", 3, "abc"},           {"", 3, ""},
               {"abc", 0, "***"},           {"\u6751\u838A\u6751x", 1, "\u6751**x"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtils::maskString(c.text, c.visible), c.masked) << c.text;
}

TEST(StringStreams, CopiesEveryChunk) {
  // Two blocks of 4096 bytes and a partial one, so a copy that drops the short last read would
  // fail.
  std::string data(4096 * 2 + 17, '\0');
  // 31 is odd, so every run of 256 bytes holds each byte value once, zero bytes and newlines
  // included.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31);
  std::istringstream src(data);
  std::ostringstream dest;
  StringUtils::copyTo(src, dest);
  EXPECT_EQ(dest.str(), data);
}

TEST(StringCodePoints, MalformedBytesDoNotLeak) {
  // The three-byte sequence is cut after two bytes, and each stray byte becomes its own
  // replacement character.
  EXPECT_EQ(StringUtils::toCodePoints("a\xe6\x9d"), (std::u32string{U'a', U'\uFFFD', U'\uFFFD'}));
  EXPECT_EQ(StringUtils::toCodePoints("\xc0\x80"), (std::u32string{U'\uFFFD', U'\uFFFD'}));  // overlong
  EXPECT_EQ(StringUtils::fromCodePoints(StringUtils::toCodePoints("\u6751\U0001F600")), "\u6751\U0001F600");
}

}  // namespace
