#include "server/protocol.h"

#include <gtest/gtest.h>

#include "server/util.h"

namespace proto = wm::protocol;

TEST(Protocol, DigestsAreLowerHexMd5OfTheSaltedTexts) {
  EXPECT_EQ(proto::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(proto::playerToken("a@b.c", "pw", "SALT"), proto::md5Hex("a@b.c_pwSALT"));
  EXPECT_EQ(proto::accessToken("tok", "SALT_", "2026-03-01 12:00:00"),
            proto::md5Hex("tokSALT_2026-03-01 12:00:00"));
  // The timestamp enters the digest: one second later gives another token.
  EXPECT_NE(proto::accessToken("tok", "S", "2026-03-01 12:00:00"),
            proto::accessToken("tok", "S", "2026-03-01 12:00:01"));
}

TEST(Protocol, TimestampsRoundTripAndRefuseMalformedTexts) {
  struct Case {
    std::int64_t unix;
    const char* text;
  };
  for (const Case& c : {Case{0, "1970-01-01 00:00:00"}, Case{1772366400, "2026-03-01 12:00:00"},
                        Case{951782400, "2000-02-29 00:00:00"}, Case{1798761599, "2026-12-31 23:59:59"},
                        Case{-1, "1969-12-31 23:59:59"}}) {
    EXPECT_EQ(proto::formatTimestamp(c.unix), c.text);
    ASSERT_TRUE(proto::parseTimestamp(c.text)) << c.text;
    EXPECT_EQ(*proto::parseTimestamp(c.text), c.unix) << c.text;
  }
  for (const char* bad :
       {"", "2026-03-01", "2026-03-01T12:00:00", "2026-03-01 12:00:00Z", "2026-13-01 12:00:00",
        "2026-02-29 12:00:00", "1900-02-29 00:00:00", "2026-04-31 00:00:00", "2026-03-01 24:00:00",
        "2026-03-01 12:60:00", "2026-03-01 12:00:60", "2026-3-01 12:00:000", "+026-03-01 12:00:00",
        "2026-03-01 1a:00:00"})
    EXPECT_FALSE(proto::parseTimestamp(bad)) << bad;
}

TEST(Protocol, UrlEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(proto::urlEncode("Ab9-._~"), "Ab9-._~");
  EXPECT_EQ(proto::urlEncode("a+b@c.d"), "a%2Bb%40c.d");
  EXPECT_EQ(proto::urlEncode("x y/z?&=#%"), "x%20y%2Fz%3F%26%3D%23%25");
  EXPECT_EQ(proto::urlEncode("\xE4\xB8\xAD"), "%E4%B8%AD");
  EXPECT_EQ(proto::signedQuery("a+b@c.d", "0f", "2026-03-01 12:00:00"),
            "uid=a%2Bb%40c.d&access_token=0f&timestamp=2026-03-01%2012%3A00%3A00");
}

TEST(ServerUtil, Base64AndGzipRoundTripAndRefuseGarbage) {
  using namespace wm::server;
  for (std::string text : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                           std::string("\0\xff\x10 binary", 10)}) {
    auto back = base64Decode(base64Encode(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, text);
    auto inflated = gunzip(gzip(text), 1 << 20);
    ASSERT_TRUE(inflated);
    EXPECT_EQ(*inflated, text);
  }
  EXPECT_EQ(base64Encode("abcd"), "YWJjZA==");
  for (const char* bad : {"YW=J", "YW*J", "Y", "YWJjZA==="}) EXPECT_FALSE(base64Decode(bad)) << bad;
  EXPECT_FALSE(gunzip("not gzip at all", 1 << 20));
  const std::string packed = gzip(std::string(100000, 'x'));
  EXPECT_FALSE(gunzip(packed.substr(0, packed.size() / 2), 1 << 20)) << "a truncated stream";
  EXPECT_FALSE(gunzip(packed, 50000)) << "more output than allowed";
}

TEST(ServerUtil, UserIdsAreTrimmedAndLowerCased) {
  using wm::server::normalizeUid;
  EXPECT_EQ(normalizeUid("  Player@Example.COM \t"), "player@example.com");
  EXPECT_EQ(normalizeUid("\n"), "");
}
