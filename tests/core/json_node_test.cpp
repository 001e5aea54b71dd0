/*
 * Pins down how JSONNode turns text into typed nodes, keeps object members in order, converts
 * values and writes text again. Many tests make a round trip: they parse or build a node, read or
 * change it, then compare dump() or parse that text once more through parsed(). Two tests cover
 * the MyUtilsJson helpers for whole texts and for cells. The last group wraps one tree in
 * JSONNode::shared and checks that reads pass through to it while writes leave it untouched.
 */
#include "core/json_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/utils_json.h"
#include "engine/log.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros can't return from a function with a result; after a
// failed parse the caller still gets a node and its test goes on.
JSONNode parsed(std::string_view text) {
  JSONNode n;
  EXPECT_TRUE(JSONNode::parse(text, n)) << text;
  return n;
}

TEST(JSONNodeRead, ClassifiesNumbersByTheirText) {
  struct Case {
    const char* text;
    JSONNode::Kind kind;
  };
  // Whole numbers split at the 32-bit limits: 2147483647 is an Int, and one more makes it a Long.
  // A decimal point or an exponent makes a Real even when the value is whole, as in 2e3.
  const Case cases[] = {
      {"2", JSONNode::Kind::Int},
      {"-2147483648", JSONNode::Kind::Int},
      {"2147483647", JSONNode::Kind::Int},
      {"2147483648", JSONNode::Kind::Long},
      {"-2147483649", JSONNode::Kind::Long},
      {"9223372036854775807", JSONNode::Kind::Long},
      {"2.0", JSONNode::Kind::Real},
      {"2e3", JSONNode::Kind::Real},
      {"2E3", JSONNode::Kind::Real},
      {"-0.5", JSONNode::Kind::Real},
      {"true", JSONNode::Kind::Bool},
      {"\"2\"", JSONNode::Kind::String},
      {"null", JSONNode::Kind::None},
      {"[]", JSONNode::Kind::Array},
      {"{}", JSONNode::Kind::Object},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parsed(c.text).kind(), c.kind) << c.text;
  }
}

TEST(JSONNodeWrite, CompactTextWithRealsThatReadBackAsReals) {
  struct Case {
    JSONNode node;
    const char* text;
  };
  JSONNode obj = JSONNode::object();
  obj.set("a", 1);
  obj.set("b", JSONNode::array());
  obj.set("c", "x\"y\n");
  // A real with a whole value keeps ".0", since "2" would read back as an Int. 1e+20 needs no such
  // ending because its exponent already marks it as a Real. A Long has no mark of its own: 5 is
  // written as "5".
  const Case cases[] = {
      {JSONNode(2.0), "2.0"},
      {JSONNode(static_cast<double>(2.0f)), "2.0"},
      {JSONNode(-0.5), "-0.5"},
      {JSONNode(1e20), "1e+20"},
      {JSONNode(static_cast<long long>(5)), "5"},
      {JSONNode(7), "7"},
      {JSONNode(false), "false"},
      {JSONNode(), "null"},
      {JSONNode("caf\xc3\xa9"), "\"caf\xc3\xa9\""},
      {obj, "{\"a\":1,\"b\":[],\"c\":\"x\\\"y\\n\"}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.node.dump(), c.text);
  }
}

TEST(JSONNodeWrite, FloatsWidenedToDoubleReadBackAsTheSameFloat) {
  const float values[] = {0.1f,
                          2.0f,
                          1.0f / 3.0f,
                          123456.789f,
                          -7.25e-12f,
                          3.4028235e38f,
                          std::numeric_limits<float>::denorm_min()};
  // Widening a float to double is exact, so narrowing the value read back gives f again only if
  // the text kept enough digits. The list includes the largest finite float and the smallest
  // positive one.
  for (float f : values) {
    JSONNode back = parsed(JSONNode(static_cast<double>(f)).dump());
    ASSERT_TRUE(back.isReal()) << f;
    EXPECT_EQ(static_cast<float>(back.asDouble()), f);
  }
}

TEST(JSONNodeWrite, InvalidUtf8IsReplacedSoTheTextStillReads) {
  // The literal is split because a hex escape takes every hex digit that follows: "\xffc" would be
  // one escape, not a byte and a letter.
  JSONNode n(std::string("ab\xff") + "c");
  JSONNode back = parsed(n.dump());
  // The bytes ef bf bd are U+FFFD, the replacement character, standing in for the single bad byte;
  // the text on both sides survives.
  EXPECT_EQ(back.asString(),
            "ab\xef\xbf\xbd"
            "c");
}

TEST(JSONNodeObject, KeepsFirstSetOrderAndReplacesInPlace) {
  JSONNode o = JSONNode::object();
  o.set("z", 1);
  o.set("a", 2);
  o.set("m", 3);
  o.set("a", "again");
  EXPECT_EQ(o.dump(), "{\"z\":1,\"a\":\"again\",\"m\":3}");
  // Replacing a member keeps its place, but removing it gives the place up, so the z set
  // afterwards goes to the end.
  EXPECT_TRUE(o.remove("z"));
  o.set("z", 4);
  EXPECT_EQ(o.dump(), "{\"a\":\"again\",\"m\":3,\"z\":4}");

  // Text order is kept on reading; a repeated name keeps its first place.
  JSONNode r = parsed(R"({"b":1,"a":2,"b":3})");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.members()[0].first, "b");
  EXPECT_EQ(r["b"].asInt(), 3);

  // The same with a large object (the reader indexes names there).
  std::string big = "{";
  for (int i = 0; i < 40; ++i) big += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  big += "\"k3\":{\"again\":true},\"last\":1}";
  JSONNode b = parsed(big);
  // k0 to k39 make 40 members and "last" makes 41; the second k3 adds none and only replaces the
  // value at index 3, here with a value of another kind.
  ASSERT_EQ(b.size(), 41u);
  EXPECT_EQ(b.members()[3].first, "k3");
  EXPECT_TRUE(b["k3"]["again"].asBool());
  EXPECT_EQ(b.members().back().first, "last");
}

TEST(JSONNodeObject, ReadingNeverInserts) {
  JSONNode o = parsed(R"({"a":null})");
  EXPECT_TRUE(o["a"].isNone());
  EXPECT_TRUE(o["missing"].isNone());
  // Indexing a None node by name or by position gives None again, so a chain of lookups needs no
  // check at each step. The dump below shows that none of these reads added a member.
  EXPECT_TRUE(o["missing"]["deeper"][3].isNone());
  EXPECT_EQ(o.dump(), "{\"a\":null}");
}

TEST(JSONNodeValues, KindsStayApartAndConversionsAreDefined) {
  EXPECT_TRUE(JSONNode(5).isInt());
  // The C++ type picks the kind, not the size of the value: 5L fits an Int but stays a Long. That
  // is why JSONNode(5) and JSONNode(5L) compare unequal further down.
  EXPECT_TRUE(JSONNode(5L).isLong());
  EXPECT_TRUE(JSONNode(5.0).isReal());
  enum class E { A = 3 };
  EXPECT_TRUE(JSONNode(E::A).isInt());
  EXPECT_EQ(JSONNode(E::A).asInt(), 3);
  EXPECT_NE(JSONNode(5), JSONNode(5L));

  // Conversion to int is defined for each real tried here: NaN gives 0, a value too large stops at
  // the int32 maximum, and a fraction is cut towards zero, so -2.9 gives -2.
  EXPECT_EQ(JSONNode(std::nan("")).asInt(), 0);
  EXPECT_EQ(JSONNode(1e30).asInt(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(JSONNode(-2.9).asInt(), -2);
  // Digits in a string are not parsed as a number; the caller's default comes back, here 9 and not
  // 7.
  EXPECT_EQ(JSONNode("7").asInt(9), 9);
  EXPECT_EQ(JSONNode(1).asBool(true), true);  // only a boolean node is a boolean
  EXPECT_EQ(JSONNode(3).asString("x"), "x");
}

TEST(JSONNodeRead, MalformedOrHostileTextFailsCleanly) {
  // Nesting this deep could exhaust the stack of a reader that recurses without a limit; the parse
  // is expected to return false instead.
  const std::string deep(100000, '[');
  // "1 2" and the last case start with a complete value, so they fail only because text after the
  // first value is refused.
  const char* cases[] = {"", "{", "{\"a\":}", "[1,]", "1 2", "nul", "\"\\x\"", "{\"a\":1}}"};
  for (const char* text : cases) {
    // Starts as an object so that the isNone check proves a failed parse resets its output and
    // doesn't leave the old value there.
    JSONNode n = JSONNode::object();
    std::string error;
    EXPECT_FALSE(JSONNode::parse(text, n, &error)) << text;
    EXPECT_TRUE(n.isNone());
    EXPECT_FALSE(error.empty());
  }
  JSONNode n;
  EXPECT_FALSE(JSONNode::parse(deep, n));
}

TEST(MyUtilsJsonText, ParseReportsFailureAndRoundTrips) {
  engine::LogCapture log;
  bool ok = true;
  EXPECT_TRUE(MyUtilsJson::parseJSON("{oops", &ok).isNone());
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);

  ok = true;
  // 4294967296 is 2^32, too big for an Int, so it has to pass through as a Long. The texts compare
  // equal only because the writer adds no spaces and keeps the order of the members.
  const char* text = R"({"k":[1,2.5,"s",true,null,{"x":-3}],"big":4294967296})";
  EXPECT_EQ(MyUtilsJson::toJSON(MyUtilsJson::parseJSON(text, &ok)), text);
  EXPECT_TRUE(ok);
}

TEST(MyUtilsJsonCell, CellTexts) {
  struct Case {
    const char* text;
    bool ok;
    Cell cell;
  };
  // The parentheses may be left out, but one that is opened must be closed: "3,11" reads and
  // "(1,2" does not. A third number is accepted and dropped. Failed texts give a default Cell.
  const Case cases[] = {
      {"(3, 11)", true, {3, 11}},
      {"3,11", true, {3, 11}},
      {"(3,11,5)", true, {3, 11}},
      {"( -1 , +0 )", true, {-1, 0}},
      {"(3 11)", false, {}},
      {"(3,x)", false, {}},
      {"", false, {}},
      {"(3,)", false, {}},
      {"(1,2", false, {}},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    bool ok = true;
    Cell got = MyUtilsJson::string2Cell(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(got, c.cell) << c.text;
  }
  EXPECT_EQ(cellText(Cell{-1, 0}), "(-1, 0)");
}

TEST(JSONNodeWrite, LargeObjectsKeepOrderAndReplaceInPlace) {
  // Across the size where the name index starts: order of first set, replacement in place,
  // lookups, removal and copies all behave as in a small object.
  for (int n : {3, 15, 16, 17, 40, 1000}) {
    JSONNode o = JSONNode::object();
    for (int i = 0; i < n; ++i) o.set("k" + std::to_string(i), i);
    // Sets every third key again with its negative, so k3 holds -3 while k4 keeps 4. The size and
    // the positions checked next must not change.
    for (int i = 0; i < n; i += 3) o.set("k" + std::to_string(i), -i);
    ASSERT_EQ(o.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(o.members()[static_cast<size_t>(i)].first, "k" + std::to_string(i)) << n;
      EXPECT_EQ(o["k" + std::to_string(i)].asInt(), i % 3 == 0 ? -i : i) << n;
    }
    EXPECT_FALSE(o.has("k" + std::to_string(n)));
    EXPECT_TRUE(o.remove("k1"));
    EXPECT_FALSE(o.has("k1"));
    // Removing k1 moves each later member down one place, so a name index that kept old positions
    // would miss here. For n = 16 the last key is k15, and 15 divides by 3, so -15 is expected.
    EXPECT_EQ(o["k" + std::to_string(n - 1)].asInt(), (n - 1) % 3 == 0 ? 1 - n : n - 1) << n;
    JSONNode copy = o;
    copy.set("extra", true);
    EXPECT_TRUE(copy["extra"].asBool());
    EXPECT_FALSE(o.has("extra"));
    copy.remove("extra");
    EXPECT_EQ(copy, o);
    // A repeated name in the text keeps its first place and takes the last value.
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"m0\":99}";
    const JSONNode p = parsed(text);
    EXPECT_EQ(p.size(), static_cast<size_t>(n));
    EXPECT_EQ(p.members()[0].first, "m0");
    EXPECT_EQ(p["m0"].asInt(), 99);
  }
}

TEST(JSONNodeWrite, NumbersAreNeverWrittenAsNull) {
  struct Case {
    double value;
    double readBack;
  };
  // JSON has no text for infinity or NaN, so infinities become the largest finite double of their
  // sign and NaN becomes 0. 1e39 is beyond float but within double, and must come back unchanged.
  const Case cases[] = {
      {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()},
      {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::lowest()},
      {std::numeric_limits<double>::quiet_NaN(), 0.0},
      {1e39, 1e39},
  };
  for (const auto& c : cases) {
    JSONNode o = JSONNode::object();
    o.set("v", JSONNode(c.value));
    const std::string text = o.dump();
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const JSONNode back = parsed(text);
    ASSERT_TRUE(back["v"].isReal()) << text;
    EXPECT_EQ(back["v"].asDouble(), c.readBack) << text;
  }
  const float inf = std::numeric_limits<float>::infinity();
  // fromFloat stops at float's own limit, not double's, so the number read back still fits a
  // float.
  EXPECT_EQ(parsed(JSONNode::fromFloat(inf).dump()).asDouble(), std::numeric_limits<float>::max());
  EXPECT_EQ(parsed(JSONNode::fromFloat(-inf).dump()).asDouble(), std::numeric_limits<float>::lowest());
  EXPECT_EQ(JSONNode::fromFloat(std::numeric_limits<float>::quiet_NaN()).dump(), "0.0");
  EXPECT_EQ(JSONNode::fromFloat(0.1f).asFloat(), 0.1f);
}

}  // namespace

namespace {

// Builds a new tree on each call, so a write that leaked into one case's tree could not affect the
// next case.
std::shared_ptr<const JSONNode> sharedTree() {
  return std::make_shared<const JSONNode>(parsed(R"({"a":1,"b":[1,2],"c":{"d":"x"}})"));
}

TEST(JSONNodeShared, ReadsThroughToTheTree) {
  const auto tree = sharedTree();
  const JSONNode n = JSONNode::shared(tree);
  EXPECT_TRUE(n.isObject());
  EXPECT_EQ(n.size(), 3u);
  EXPECT_EQ(n["b"][1].asInt(), 2);
  EXPECT_EQ(n["c"]["d"].asString(), "x");
  EXPECT_EQ(n.members().front().first, "a");
  EXPECT_EQ(n, *tree);
  // Compared both ways round, because the shared node can be on either side of the comparison.
  EXPECT_EQ(*tree, n);
  EXPECT_EQ(n.dump(), tree->dump());
  EXPECT_EQ(JSONNode::fromNlohmann(n.toNlohmann()), *tree);
  // Inside another tree it writes and compares as the tree it stands for.
  JSONNode outer = JSONNode::object();
  outer.set("s", n);
  // A shared node that wraps another shared node; reading has to go through both layers.
  outer.set("t", JSONNode::shared(std::make_shared<const JSONNode>(JSONNode::shared(tree))));
  EXPECT_EQ(outer.dump(), R"({"s":{"a":1,"b":[1,2],"c":{"d":"x"}},"t":{"a":1,"b":[1,2],"c":{"d":"x"}}})");
  JSONNode plain = JSONNode::object();
  plain.set("s", *tree);
  plain.set("t", *tree);
  EXPECT_EQ(outer, plain);
  EXPECT_TRUE(JSONNode::shared(nullptr).isNone());
}

TEST(JSONNodeShared, WritingNeverChangesTheSharedTree) {
  struct Case {
    const char* what;
    void (*write)(JSONNode&);
    const char* after;
  };
  // The find and elementAt cases write through a pointer to a child, so the node must already have
  // its own copy of that part when the pointer is handed out. Appending to an object discards its
  // members and starts an array.
  const Case cases[] = {
      {"set", [](JSONNode& n) { n.set("a", 5); }, R"({"a":5,"b":[1,2],"c":{"d":"x"}})"},
      {"remove", [](JSONNode& n) { n.remove("b"); }, R"({"a":1,"c":{"d":"x"}})"},
      {"through find", [](JSONNode& n) { n.find("c")->set("d", "y"); }, R"({"a":1,"b":[1,2],"c":{"d":"y"}})"},
      {"into an array", [](JSONNode& n) { n.find("b")->append(3); }, R"({"a":1,"b":[1,2,3],"c":{"d":"x"}})"},
      {"through elementAt", [](JSONNode& n) { *n.find("b")->elementAt(0) = 9; },
       R"({"a":1,"b":[9,2],"c":{"d":"x"}})"},
      {"append on an object", [](JSONNode& n) { n.append(1); }, "[1]"},
  };
  for (const Case& c : cases) {
    const auto tree = sharedTree();
    const std::string before = tree->dump();
    JSONNode n = JSONNode::shared(tree);
    // A second handle on the same tree, taken before the write: it must keep the old content just
    // as the tree itself does.
    JSONNode other = n;
    c.write(n);
    EXPECT_EQ(n.dump(), c.after) << c.what;
    EXPECT_EQ(tree->dump(), before) << c.what;
    EXPECT_EQ(other.dump(), before) << c.what;
  }
  // A shared array read and written the same way.
  const auto arr = std::make_shared<const JSONNode>(parsed("[1,{\"k\":2}]"));
  JSONNode a = JSONNode::shared(arr);
  EXPECT_EQ(a[1]["k"].asInt(), 2);
  // The write goes to an object inside the array, so giving the array its own list of elements
  // isn't enough if the element itself is still shared.
  a.elementAt(1)->set("k", 3);
  EXPECT_EQ(a.dump(), R"([1,{"k":3}])");
  EXPECT_EQ(arr->dump(), R"([1,{"k":2}])");
}

}  // namespace
