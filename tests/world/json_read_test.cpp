// The required-member reader of the records: which JSON kinds each member type takes, and that the
// first failure stops the chain with its reason.
#include "world/json_read.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"

namespace {

// Parses short JSON texts and reads them through `JsonRead`, checking the success flag, the target
// variables and the reason for a failure. A `get` that fails leaves its target alone and makes the
// later ones in the chain do nothing. `parse` feeds both tests; bad JSON is reported but a node is
// still returned, because a fatal assertion cannot be used in a function with a return value.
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
    // A new reader for each type: after one failed `get`, a shared reader would also fail the
    // types that follow.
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
  // `b` holds text and is read into an int, so the chain stops there and the valid 3 of `c` is not
  // fetched.
  r.get("a", a).get("b", b).get("c", c);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0) << "members after the failure are not read";
  // Capture starts after the chain has failed, so the line it finds was written by `fail`, not by
  // `get`.
  engine::LogCapture log;
  EXPECT_FALSE(r.fail("[Wagon][L2] >>> "));
  EXPECT_TRUE(log.contains("[Wagon][L2] >>> get exception: the member \"b\" is ")) << log.text();

  JsonRead missing(obj);
  int d = 5;
  missing.get("d", d);
  EXPECT_NE(missing.error().find("\"d\" is missing"), std::string::npos) << missing.error();
  EXPECT_EQ(d, 5);

  // An array at the root fails at once, before a member is asked for.
  JsonRead notObject(parse("[1]"));
  EXPECT_FALSE(notObject.ok());
  EXPECT_TRUE(JsonRead(obj).array("a").isNone());
}

}  // namespace
