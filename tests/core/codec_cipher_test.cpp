/*
 * Checks the text codec and the save cipher, first apart and then chained as a save record is
 * stored: compress, encrypt, decrypt, decompress. One table of texts feeds both round trips, so a
 * text added there is tried by the codec and the cipher alike. Fixed digests and cipher texts pin
 * the output itself, since a change made to both directions at once would still pass a round trip.
 * Failing input has to give an empty optional and a logged line, except in the Base64 text
 * decoder, which hands its input back.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/aes.h"
#include "core/codec.h"
#include "core/const.h"
#include "engine/log.h"

namespace {

// The last entry needs its explicit length: 3 letters, the zero byte and 6 more letters make 10,
// while a plain literal would end after "nul".
const std::string kTexts[] = {
    "",
    "a",
    "{\"money\":100000}",
    "caf\xc3\xa9 \xe8\xb2\xbf\xe6\x98\x93 \xed\x95\x9c\xea\xb5\xad\xec\x96\xb4",  // non-ASCII
    std::string(100000, 'x') + "end",
    std::string("nul\0inside", 10),
};

TEST(Codec, CompressRoundTripsWithoutLineBreaks) {
  for (const auto& t : kTexts) {
    auto c = StringUtilsCodec::compress(t);
    ASSERT_TRUE(c.has_value());
    // A decoder that skips line breaks would let the round trip pass, so they are looked for
    // separately.
    EXPECT_EQ(c->find_first_of("\r\n"), std::string::npos);
    auto d = StringUtilsCodec::decompress(*c);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, t);
  }
  // The loop shows only that empty text comes back; here its compressed form must be empty too,
  // not a gzip stream holding nothing.
  EXPECT_EQ(StringUtilsCodec::compress(""), std::string());
  EXPECT_EQ(StringUtilsCodec::decompress(""), std::string());
}

TEST(Codec, ReadsAnyGzipStream) {
  // Written by the gzip tool ("hello"), not by us.
  EXPECT_EQ(StringUtilsCodec::decompress("H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA=="), "hello");
}

TEST(Codec, BrokenInputGivesNothingAfterAWarning) {
  const std::string good = *StringUtilsCodec::compress("some record text");
  const char* cases[] = {
      "not base64 at all!",
      "aGVsbG8=",                  // Base64 of bytes that are no gzip stream
      "H4sIAAAAAAAAA8tIzcnJBw==",  // a truncated stream
      "H4sI=AAA",                  // padding in the middle
  };
  for (const char* c : cases) {
    // A fresh capture for each input, so a line logged for one cannot satisfy the check of the
    // next.
    engine::LogCapture log;
    EXPECT_FALSE(StringUtilsCodec::decompress(c).has_value()) << c;
    EXPECT_TRUE(log.contains("e: ")) << c;
  }
  engine::LogCapture log;
  std::string flipped = good;
  // Puts another valid Base64 letter in the middle, so the text still decodes and the damage must
  // be noticed in the gzip data. The condition guarantees a real change: an A becomes B, anything
  // else becomes A.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(StringUtilsCodec::decompress(flipped).has_value());
}

TEST(Codec, Base64TextHelpers) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // One byte needs two padding signs, two bytes need one and three need none; the last row holds
  // bytes that are not valid UTF-8.
  const Case cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtilsCodec::base64Encode(c.plain), c.encoded);
    EXPECT_EQ(StringUtilsCodec::base64Decode(c.encoded), c.plain);
  }
  // Three characters are no whole group of four, so decoding fails. Only the log tells the caller.
  engine::LogCapture log;
  EXPECT_EQ(StringUtilsCodec::base64Decode("abc"), "abc");  // failure gives the input back
  EXPECT_TRUE(log.contains("e: "));
}

TEST(Md5, DigestTexts) {
  struct Case {
    const char* text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"h\xc3\xa9llo", "be50e8478cf24ff3595bc7307fb91b50"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyUtilsCodec::md5(c.text), c.digest);
}

TEST(SaveCipher, KnownCipherTextUnderTheShippedSettings) {
  // Computed independently (PBKDF2-HMAC-SHA1 x1000 key, AES-256-CBC, the shipped salt and vector).
  EXPECT_EQ(Const::PRIVATE_KEY, "TAMrek+WuSOLiv@19970411");
  // The text is 16 bytes, exactly one AES block, yet the result is 32 bytes (44 Base64
  // characters), because padding adds a whole block.
  EXPECT_EQ(AES::Encrypt("{\"money\":100000}", Const::PRIVATE_KEY),
            "tFTsdKSu8QiTWrYqV9cB0KNc370P+kadv22E+MvxDqw=");
  EXPECT_EQ(AES::Encrypt("", Const::PRIVATE_KEY), "m9LEQ2NvW9X5JWCXbl6V9A==");
  // Passing the salt and vector explicitly must match leaving them out, which pins the defaults.
  EXPECT_EQ(AES::Encrypt("{\"money\":100000}", Const::PRIVATE_KEY, "kWp19760412mq", "+TAMrek@19880617"),
            "tFTsdKSu8QiTWrYqV9cB0KNc370P+kadv22E+MvxDqw=");
}

TEST(SaveCipher, RoundTripsAndTheSaveEnvelope) {
  for (const auto& t : kTexts) {
    auto c = AES::Encrypt(t, "pass phrase");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(AES::Encrypt(t, "pass phrase"), c) << "fixed vector: same text, same cipher text";
    // Decrypt drops zero bytes at the end, so the expected text does too; a zero byte further in
    // must survive.
    std::string stripped = t;
    while (!stripped.empty() && stripped.back() == '\0') stripped.pop_back();
    EXPECT_EQ(AES::Decrypt(*c, "pass phrase"), stripped);
  }
  const std::string record = "{\"villages\":[1,2,3],\"name\":\"\xe6\x9d\x91\"}";
  // Compression has to come before encryption, as cipher text hardly shrinks; reading undoes the
  // two in reverse.
  auto file = AES::Encrypt(*StringUtilsCodec::compress(record), Const::PRIVATE_KEY);
  ASSERT_TRUE(file.has_value());
  auto plain = AES::Decrypt(*file, Const::PRIVATE_KEY);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(StringUtilsCodec::decompress(*plain), record);
}

TEST(SaveCipher, BlanksReadAsPlusAndTrailingNulsGo) {
  std::string c = *AES::Encrypt("{\"money\":100000}", Const::PRIVATE_KEY);
  // Without a plus sign in the cipher text the loop below would change nothing and the test would
  // show nothing.
  ASSERT_NE(c.find('+'), std::string::npos);
  for (char& ch : c)
    if (ch == '+') ch = ' ';
  EXPECT_EQ(AES::Decrypt(c, Const::PRIVATE_KEY), "{\"money\":100000}");
  EXPECT_EQ(AES::Decrypt(*AES::Encrypt(std::string("abc\0\0", 5), "p"), "p"), "abc");
}

TEST(SaveCipher, FailuresAreReportedNotThrown) {
  const std::string good = *AES::Encrypt("some save text that spans blocks", "right");
  struct Case {
    const char* what;
    std::string cipher;
    std::string password;
    std::string salt;
    std::string iv;
  };
  // The salt has 7 characters and the vector 15 bytes. "AAAA" is valid Base64 but decodes to 3
  // bytes, not a multiple of 16.
  const Case cases[] = {
      {"short salt", good, "right", "1234567", ""},
      {"vector not 16 bytes", good, "right", "", "0123456789abcde"},
      {"not Base64", "%%%%", "right", "", ""},
      {"not whole blocks", "AAAA", "right", "", ""},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(AES::Decrypt(c.cipher, c.password, c.salt, c.iv).has_value()) << c.what;
    EXPECT_TRUE(log.contains("AES: ")) << c.what;
    EXPECT_FALSE(log.contains("right")) << "no secret in the log";
  }
  engine::LogCapture log;
  EXPECT_FALSE(AES::Encrypt("x", "p", "short").has_value());
  // A wrong pass phrase either fails the padding check or gives text that is not the original.
  auto wrong = AES::Decrypt(good, "wrong");
  EXPECT_TRUE(!wrong || *wrong != "some save text that spans blocks");
}

}  // namespace
