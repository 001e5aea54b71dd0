/*
 * Pins down what game and server must agree on: digests, timestamps, signed queries, Base64 and
 * gzip packing, records, form bodies and JSON bodies. Fixed literals anchor the formats. Where two
 * readers exist, the same input goes through both and the answers are compared, with
 * nlohmann::json as the reference for JSON. The tests share no state, so each can run alone. The
 * record tests build their inputs with gzip and base64Encode, whose round trip a test of its own
 * covers.
 */
#include "server/protocol.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/codec.h"
#include "server/json_check.h"
#include "server/record_codec.h"
#include "server/util.h"

namespace proto = wm::protocol;

TEST(Protocol, DigestsAreLowerHexMd5OfTheSaltedTexts) {
  // A published MD5 value anchors md5Hex itself. The checks below compare one md5Hex result with
  // another and would not notice a wrong digest function.
  EXPECT_EQ(proto::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(proto::playerToken("a@b.c", "pw", "SALT"), proto::md5Hex("a@b.c_pwSALT"));
  // Tokens come from the normal form of the id; the typed form is only for accounts made before it.
  EXPECT_EQ(proto::playerToken(" A@B.c\t", "pw", "SALT"), proto::md5Hex("a@b.c_pwSALT"));
  EXPECT_EQ(proto::playerTokenAsTyped("A@B.c", "pw", "SALT"), proto::md5Hex("A@B.c_pwSALT"));
  // Token, salt and timestamp are joined without separators; the underscore in the expected text
  // belongs to the salt "SALT_".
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
  // Both directions are checked on edges: the epoch, the leap day of 2000 (a century year
  // divisible by 400), the last second of a year, and -1, where the day must be rounded down to
  // 1969-12-31 rather than towards zero.
  for (const Case& c : {Case{0, "1970-01-01 00:00:00"}, Case{1772366400, "2026-03-01 12:00:00"},
                        Case{951782400, "2000-02-29 00:00:00"}, Case{1798761599, "2026-12-31 23:59:59"},
                        Case{-1, "1969-12-31 23:59:59"}}) {
    EXPECT_EQ(proto::formatTimestamp(c.unix), c.text);
    ASSERT_TRUE(proto::parseTimestamp(c.text)) << c.text;
    EXPECT_EQ(*proto::parseTimestamp(c.text), c.unix) << c.text;
  }
  // Nearly every text breaks a single rule. 1900 is no leap year, being divisible by 100 but not
  // by 400. "2026-3-01 12:00:000" still has the right 19 characters, so a length check alone would
  // pass it, and "+026" would pass a number parser that takes signs.
  for (const char* bad :
       {"", "2026-03-01", "2026-03-01T12:00:00", "2026-03-01 12:00:00Z", "2026-13-01 12:00:00",
        "2026-02-29 12:00:00", "1900-02-29 00:00:00", "2026-04-31 00:00:00", "2026-03-01 24:00:00",
        "2026-03-01 12:60:00", "2026-03-01 12:00:60", "2026-3-01 12:00:000", "+026-03-01 12:00:00",
        "2026-03-01 1a:00:00"})
    EXPECT_FALSE(proto::parseTimestamp(bad)) << bad;
}

TEST(Protocol, SignedQueriesEncodeEveryValue) {
  // The plus must become %2B, since a form decoder reads a bare "+" as a space and would look up
  // another id.
  EXPECT_EQ(proto::signedQuery("a+b@c.d", "0f", "2026-03-01 12:00:00"),
            "uid=a%2Bb%40c.d&access_token=0f&timestamp=2026-03-01%2012%3A00%3A00");
}

TEST(ServerUtil, Base64AndGzipRoundTripAndRefuseGarbage) {
  using namespace wm::server;
  // Lengths 0 to 3 cover Base64 with two, one and no padding characters. The binary text needs its
  // explicit length of 10 because it starts with a zero byte, where a C string would end.
  for (std::string text : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                           std::string("\0\xff\x10 binary", 10)}) {
    auto back = base64Decode(base64Encode(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, text);
    // The second argument bounds the inflated size, here 1 MiB, far above these texts.
    auto inflated = gunzip(gzip(text), 1 << 20);
    ASSERT_TRUE(inflated);
    EXPECT_EQ(*inflated, text);
  }
  EXPECT_EQ(base64Encode("abcd"), "YWJjZA==");
  // In order: data after padding, a character outside the alphabet, a lone character that cannot
  // form a byte, and one padding character too many.
  for (const char* bad : {"YW=J", "YW*J", "Y", "YWJjZA==="}) EXPECT_FALSE(base64Decode(bad)) << bad;
  EXPECT_FALSE(gunzip("not gzip at all", 1 << 20));
  const std::string packed = gzip(std::string(100000, 'x'));
  EXPECT_FALSE(gunzip(packed.substr(0, packed.size() / 2), 1 << 20)) << "a truncated stream";
  // The stream is whole and inflates to 100000 bytes, so only the bound of 50000 can refuse it.
  EXPECT_FALSE(gunzip(packed, 50000)) << "more output than allowed";
}

TEST(ServerUtil, UserIdsAreTrimmedAndLowerCased) {
  using wm::server::normalizeUid;
  EXPECT_EQ(normalizeUid("  Player@Example.COM \t"), "player@example.com");
  // An id of white space alone becomes empty instead of failing, so callers have to treat empty as
  // no id.
  EXPECT_EQ(normalizeUid("\n"), "");
  EXPECT_EQ(proto::normalizeUid("\fMIRA@example.COM\v"), "mira@example.com") << "the one helper of both ends";
  EXPECT_EQ(proto::normalizeUid("\xC3\x89mile@x.y"), "\xC3\x89mile@x.y") << "only ASCII letters change";
}

// Packs the text in the zlib container, which holds the same kind of deflate data as gzip under
// another header. It serves as input that a gzip-only decoder must refuse.
static std::string zlibOf(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  // On entry size is the room in the buffer, on return the bytes written, so the resize afterwards
  // drops the unused tail.
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           static_cast<uLong>(text.size()));
  out.resize(size);
  return out;
}

// The game and the server read records with one decoder: whatever one accepts the other restores.
TEST(RecordCodec, GameAndServerAgreeOnEveryRecord) {
  using namespace wm::server;
  const std::string text = R"({"money":5,"villages":[{"id":1}]})";
  const std::string packed = gzip(text);
  const std::string good = base64Encode(packed);
  struct Case {
    const char* name;
    std::string data;
    bool valid;
  };
  // The truncated stream loses six of gzip's eight trailer bytes: the data is complete, but its
  // checksum and length are not. Padding exists only when the packed length is no multiple of
  // three, so the row without padding works out its own expectation; with no "=" to find, substr
  // keeps the whole text and it stays valid.
  const std::vector<Case> cases = {
      {"a whole record", good, true},
      {"line breaks and blanks inside the Base64", good.substr(0, 8) + "\r\n " + good.substr(8), true},
      {"two gzip members", base64Encode(gzip(text.substr(0, 10)) + gzip(text.substr(10))), true},
      {"Base64 after the end of the stream", base64Encode(packed + "trailing bytes"), false},
      {"a zero byte after the end", base64Encode(packed + std::string(1, '\0')), false},
      {"a second padded Base64 block", good + base64Encode("x"), false},
      {"a truncated stream", base64Encode(packed.substr(0, packed.size() - 6)), false},
      {"zlib instead of gzip", base64Encode(zlibOf(text)), false},
      {"Base64 without its padding", good.substr(0, good.find('=')), good.find('=') == std::string::npos},
      {"padding in the middle", good.substr(0, 4) + "=" + good.substr(5), false},
      {"not Base64", "%%%%", false},
  };
  for (const Case& c : cases) {
    const auto game = StringUtilsCodec::decompress(c.data);
    EXPECT_EQ(game.has_value(), c.valid) << c.name;
    if (c.valid) {
      EXPECT_EQ(*game, text) << c.name;
    }
    // Blank and Invalid both count as refusal here; the next test tells them apart.
    EXPECT_EQ(checkRecord(c.data) == RecordContent::Object, c.valid) << c.name;
  }
}

TEST(RecordCodec, WhatARecordHoldsIsCheckedWithoutKeepingIt) {
  using namespace wm::server;
  struct Case {
    std::string json;
    RecordContent content;
  };
  // Blank is kept for text with nothing but white space. A well-formed array or string is still
  // Invalid, because a record must be an object.
  const Case cases[] = {
      {"{}", RecordContent::Object},        {" \n{\"a\":[1,2,{\"b\":null}]}\t", RecordContent::Object},
      {"   ", RecordContent::Blank},        {"[1,2]", RecordContent::Invalid},
      {"\"text\"", RecordContent::Invalid}, {"{\"a\":1} {}", RecordContent::Invalid},
      {"{\"a\":", RecordContent::Invalid},  {"{\"a\":1,}", RecordContent::Invalid},
  };
  for (const Case& c : cases) EXPECT_EQ(checkRecord(base64Encode(gzip(c.json))), c.content) << c.json;

  // A small record that inflates past the bound is refused once the bound is reached.
  const std::string bomb =
      base64Encode(gzip("{\"a\":\"" + std::string(wm::record::kMaxTextBytes, 'x') + "\"}"));
  // The repeated letter packs tightly, so the encoded size gives no hint of the inflated one. The
  // text is a well-formed object, eight bytes longer than the bound, which leaves its size as the
  // only ground for refusal.
  EXPECT_LT(bomb.size(), 200u * 1024);
  std::string why;
  EXPECT_EQ(checkRecord(bomb, &why), RecordContent::Invalid);
  EXPECT_NE(why.find("limit"), std::string::npos) << why;
  std::string out;
  EXPECT_EQ(wm::record::decodeText(base64Encode(gzip(std::string(5000, 'y'))), out,
                                   wm::record::RecordDecoder::Input::Base64, 4096),
            wm::record::DecodeError::TooLarge);
  // The output must stay empty after a failure, so a caller never sees the part decoded before the
  // bound of 4096.
  EXPECT_TRUE(out.empty());
}

TEST(ServerUtil, FormBodiesAreDecoded) {
  // A field without "=" reads like one with an empty value, and an escape that is not hexadecimal
  // stays as written.
  const auto fields = wm::server::parseForm("key=ab%2Fc&password=new+pass%21&empty=&flag&bad=%zz");
  EXPECT_EQ(fields.at("key"), "ab/c");
  EXPECT_EQ(fields.at("password"), "new pass!");
  EXPECT_EQ(fields.at("empty"), "");
  EXPECT_EQ(fields.at("flag"), "");
  EXPECT_EQ(fields.at("bad"), "%zz");
}

// The server's streaming check accepts exactly what the game's JSON reader accepts, however the
// text is cut into buffers.
TEST(JsonCheck, AgreesWithTheGamesReader) {
  // Entries 1, 4 and 5 are reused by index below, so new texts belong after them. 1e308 fits a
  // double and 1e309 does not, while 1e-400 merely sinks to zero. The bad bytes include an
  // overlong slash, an encoded surrogate and a code point above U+10FFFF.
  const std::vector<std::string> texts = {
      "{}",
      "{\"a\":[1,-0,0.5,-1.25e+3,2E-2,true,false,null,\"x\"]}",
      " {\"k\" : { \"n\" : [ ] } } \n",
      "\xEF\xBB\xBF{\"bom\":1}",
      "{\"u\":\"\\u00e9\\ud83d\\ude00\\n\\\"\\\\\\/\"}",
      "{\"cjk\":\"\xE8\xB2\xBF\xE6\x98\x93\"}",
      "{\"emoji\":\"\xF0\x9F\x98\x80\"}",
      "{\"big\":1e308,\"small\":1e-400}",
      "{\"int\":123456789012345678901234567890}",
      // refused
      "{\"over\":1e309}",
      "{\"over\":-2e308}",
      "{\"a\":01}",
      "{\"a\":1.}",
      "{\"a\":.5}",
      "{\"a\":1e}",
      "{\"a\":+1}",
      "{\"a\":-}",
      "{\"a\":tru}",
      "{\"a\":nul}",
      "{'a':1}",
      "{\"a\":1,}",
      "[1,]",
      "{\"a\" 1}",
      "{\"a\":1}}",
      "{\"a\":\"\x01\"}",
      "{\"a\":\"\\x\"}",
      "{\"a\":\"\\ud83d\"}",
      "{\"a\":\"\\ude00\"}",
      "{\"a\":\"\\ud83d\\u0041\"}",
      "{\"a\":\"\xC0\xAF\"}",
      "{\"a\":\"\xED\xA0\x80\"}",
      "{\"a\":\"\xF4\x90\x80\x80\"}",
      "{\"a\":\"\xE8\xB2\"}",
      "{\"a\":\"\xFF\"}",
      "\xEF\xBB{}",
      "{\"a\":1} x",
      "{\"a\":\"open",
      "{",
      "",
      "  ",
      "[]",
      "\"s\"",
      "7",
  };
  // accept comes first because parse throws on malformed text.
  auto accepted = [](const std::string& t) {
    return nlohmann::json::accept(t) && nlohmann::json::parse(t).is_object();
  };
  // A piece must be at least 1, or the loop would not advance. finish catches text that ends too
  // early, such as "{", and topIsObject turns away "[]" and "7".
  auto checked = [](const std::string& t, std::size_t piece) {
    wm::server::JsonCheck check;
    for (std::size_t i = 0; i < t.size(); i += piece)
      if (!check.feed(t.data() + i, std::min(piece, t.size() - i))) return false;
    return check.finish() && check.topIsObject();
  };
  // Pieces of one byte split every escape, number and UTF-8 sequence; 4096 hands each text over
  // whole.
  for (const std::string& t : texts)
    for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(4096)})
      EXPECT_EQ(checked(t, piece), accepted(t)) << t << " in pieces of " << piece;

  // Seeded mutations of a rich text: replaced, inserted and dropped bytes.
  std::mt19937 rng(20260301);
  const std::string rich = "{\"v\":" + texts[1] + ",\"w\":" + texts[4] + ",\"x\":" + texts[5] + "}";
  // Mostly bytes that mean something to JSON or UTF-8, so a mutation often lands near the border
  // between valid and invalid. The "- 1" below leaves out the terminating zero.
  const char alphabet[] = "{}[]:,\"\\-+.0123456789eEtrufalsn u\x80\xC3\xA9\xED\xF0";
  for (int n = 0; n < 3000; ++n) {
    std::string t = rich;
    for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) {
      // At most three bytes are dropped from a much longer text, so the size never reaches zero
      // and the modulo stays defined.
      const std::size_t at = rng() % t.size();
      const char b = alphabet[rng() % (sizeof alphabet - 1)];
      switch (rng() % 3) {
        case 0:
          t[at] = b;
          break;
        case 1:
          t.insert(t.begin() + static_cast<std::ptrdiff_t>(at), b);
          break;
        default:
          t.erase(at, 1);
      }
    }
    ASSERT_EQ(checked(t, 1 + rng() % 7), accepted(t)) << t;
  }
}

// Bodies read by the quick path come out as the general reader reads them.
TEST(ServerUtil, BodiesReadLikeTheGeneralReader) {
  // The second body repeats the key "k"; the reference keeps the later value "w", so parseBody
  // must too. The last two hold a number and nested values beside plain strings.
  const std::vector<std::string> bodies = {
      R"({"uid":"a@b.c","check_device_id":true,"verified":false,"lang":null,"data":"H4sI+/=="})",
      " {\"e\" : \"\\\"q\\\\ \\/ \\b\\f\\n\\r\\t \\u00e9 \\ud83d\\ude00 \xE8\xB2\xBF\" , \"k\":\"v\", "
      "\"k\":\"w\" } ",
      "\xEF\xBB\xBF{\"bom\":\"x\"}",
      "{}",
      R"({"n":1,"s":"x"})",
      R"({"o":{"a":[1]},"s":"x"})",
  };
  for (const std::string& b : bodies) {
    const auto quick = wm::server::parseBody(b);
    ASSERT_TRUE(quick) << b;
    EXPECT_EQ(*quick, nlohmann::json::parse(b)) << b;
  }
  // Valid JSON whose top is an array or a string is refused like broken text, since a body must be
  // an object.
  for (const char* bad : {"", "[1]", "{\"a\":", "{\"a\":\"\xFF\"}", "{\"a\":1} {}", "\"s\""})
    EXPECT_FALSE(wm::server::parseBody(bad)) << bad;
}
