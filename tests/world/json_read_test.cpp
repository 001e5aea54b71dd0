// The required-member reader of the records: which JSON kinds each member type takes, and that the
// first failure stops the chain with its reason.
#include "world/json_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace {

JSONNode parse(const std::string& json) {
  JSONNode n;
  EXPECT_TRUE(JSONNode::parse(json, n)) << json;
  return n;
}

TEST(JsonReadTest, MemberKinds) {
  struct Case {
    const char* value;
    bool asInt, asFloat, asBool, asText;
  } cases[] = {
      {"7", true, true, false, false},           {"-2147483648", true, true, false, false},
      {"4294967296", false, true, false, false},  // beyond 32 bits: no silent wrap
      {"1.5", false, true, false, false},        {"true", false, false, true, false},
      {"\"7\"", false, false, false, true},      {"null", false, false, false, false},
      {"[]", false, false, false, false},
  };
  for (const Case& c : cases) {
    const JSONNode obj = parse(std::string(R"({"m": )") + c.value + "}");
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    EXPECT_EQ(JsonRead(obj).get("m", i).ok(), c.asInt) << c.value;
    EXPECT_EQ(JsonRead(obj).get("m", f).ok(), c.asFloat) << c.value;
    EXPECT_EQ(JsonRead(obj).get("m", b).ok(), c.asBool) << c.value;
    EXPECT_EQ(JsonRead(obj).get("m", s).ok(), c.asText) << c.value;
  }
}

TEST(JsonReadTest, FirstFailureStopsTheChainAndIsLoggedWithTheHead) {
  const JSONNode obj = parse(R"({"a": 1, "b": "x", "c": 3})");
  int a = 0, b = 0, c = 0;
  JsonRead r(obj);
  r.get("a", a).get("b", b).get("c", c);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0) << "members after the failure are not read";
  engine::LogCapture log;
  EXPECT_FALSE(r.fail("[Wagon][L2] >>> "));
  EXPECT_TRUE(log.contains("[Wagon][L2] >>> get exception: the member \"b\" is ")) << log.text();

  JsonRead missing(obj);
  int d = 5;
  missing.get("d", d);
  EXPECT_NE(missing.error().find("\"d\" is missing"), std::string::npos) << missing.error();
  EXPECT_EQ(d, 5);

  JsonRead notObject(parse("[1]"));
  EXPECT_FALSE(notObject.ok());
  EXPECT_TRUE(JsonRead(obj).array("a").isNone());
}

enum class Shade { Unknown = 0, Dark = 1, Light = 3 };
WM_ENUM_NAMES_FREE(Shade, Unknown, Dark, Light)

TEST(JsonReadTest, NumbersMustFitTheirFieldAndRange) {
  struct Case {
    const char* value;
    bool inRange;  // getIn(0, 30)
    bool asShade;  // a declared value of the enumeration
    bool asFloat;
  } cases[] = {
      {"0", true, true, true},
      {"30", true, false, true},
      {"3", true, true, true},
      {"2", true, false, true},
      {"-1", false, false, true},
      {"31", false, false, true},
      {"-2147483648", false, false, true},
      {"3.4e38", false, false, true},
      {"1e39", false, false, false},
      {"-1e39", false, false, false},
  };
  for (const Case& c : cases) {
    const JSONNode obj = parse(std::string(R"({"m": )") + c.value + "}");
    int i = -7;
    Shade e = Shade::Dark;
    float f = 0;
    EXPECT_EQ(JsonRead(obj).getIn("m", i, 0, 30).ok(), c.inRange) << c.value;
    if (!c.inRange) {
      EXPECT_EQ(i, -7) << "a value out of range is not stored: " << c.value;
    }
    EXPECT_EQ(JsonRead(obj).get("m", e).ok(), c.asShade) << c.value;
    EXPECT_EQ(JsonRead(obj).get("m", f).ok(), c.asFloat) << c.value;
  }
}

TEST(JsonReadTest, MembersReadInAnyOrder) {
  // The reader guesses the next member; members out of order and repeated reads still find theirs.
  const JSONNode obj = parse(R"({"a": 1, "b": 2, "c": 3, "d": 4})");
  int a = 0, b = 0, c = 0, d = 0, again = 0;
  JsonRead r(obj);
  r.get("c", c).get("a", a).get("d", d).get("b", b).get("b", again);
  EXPECT_TRUE(r.ok()) << r.error();
  EXPECT_EQ((std::vector<int>{a, b, c, d, again}), (std::vector<int>{1, 2, 3, 4, 2}));
}

}  // namespace
