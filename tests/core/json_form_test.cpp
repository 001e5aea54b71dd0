/*
 * Checks that one walk over a record's fields can both build a JSON tree and test an existing tree
 * against the record. Hit::writeForm makes the calls once; build() runs them on a JSONFormBuilder
 * and matches() on a JSONFormMatcher. The tests then change the record or the tree and expect the
 * match to fail.
 */
#include "core/json_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small record with a nested list, written through one form for both uses.
struct Hit {
  std::string owner = "1";
  int hurt = 4;
  float share = 0.5f;
  bool enemy = false;
  std::vector<int> marks{1, 2};

  // The order of these calls is the member order of the built text, and a match requires the same
  // order.
  template <class Form>
  void writeForm(Form& f) const {
    f.member("owner", owner);
    f.member("hurt", hurt);
    f.member("share", share);
    f.member("enemy", enemy);
    // The count goes in ahead of the elements, so it must equal the number of a.object calls:
    // marks {1, 2} passes 2.
    f.array("marks", marks.size(), [&](auto& a) {
      for (int m : marks) a.object([&](auto& o) { o.member("m", m); });
    });
  }
  JSONNode build() const {
    JSONFormBuilder b;
    writeForm(b);
    return b.take();
  }
  bool matches(const JSONNode& n) const {
    JSONFormMatcher m(n);
    writeForm(m);
    return m.matches();
  }
};

TEST(JSONForm, BuildsTheMembersInOrder) {
  EXPECT_EQ(Hit{}.build().dump(),
            R"({"owner":"1","hurt":4,"share":0.5,"enemy":false,"marks":[{"m":1},{"m":2}]})");
}

TEST(JSONForm, MatchesOnlyTheNodeItWouldBuild) {
  const Hit hit;
  const JSONNode built = hit.build();
  EXPECT_TRUE(hit.matches(built));
  EXPECT_TRUE(hit.matches(JSONNode::shared(std::make_shared<const JSONNode>(built))));

  struct Case {
    const char* what;
    void (*change)(Hit&);
  };
  const Case changed[] = {
      {"text", [](Hit& h) { h.owner = "1001"; }},
      {"int", [](Hit& h) { h.hurt = 5; }},
      {"float", [](Hit& h) { h.share = 0.25f; }},
      {"bool", [](Hit& h) { h.enemy = true; }},
      {"nested value", [](Hit& h) { h.marks[1] = 3; }},
      {"one more element", [](Hit& h) { h.marks.push_back(3); }},
      {"one element less", [](Hit& h) { h.marks.pop_back(); }},
  };
  for (const Case& c : changed) {
    Hit h;
    c.change(h);
    // The tree comes from the unchanged record; the next line shows that the edited record still
    // matches its own tree.
    EXPECT_FALSE(h.matches(built)) << c.what;
    EXPECT_TRUE(h.matches(h.build())) << c.what;
  }

  // A node with a member more, one less, another order or another kind is not the record's.
  const char* others[] = {
      R"({"owner":"1","hurt":4,"share":0.5,"enemy":false,"marks":[{"m":1},{"m":2}],"x":1})",
      R"({"owner":"1","hurt":4,"share":0.5,"enemy":false})",
      R"({"hurt":4,"owner":"1","share":0.5,"enemy":false,"marks":[{"m":1},{"m":2}]})",
      R"({"owner":1,"hurt":4,"share":0.5,"enemy":false,"marks":[{"m":1},{"m":2}]})",
      R"({"owner":"1","hurt":4.0,"share":0.5,"enemy":false,"marks":[{"m":1},{"m":2}]})",
      R"({"owner":"1","hurt":4,"share":0.5,"enemy":false,"marks":[{"m":1},{"m":2,"n":0}]})",
      R"([1])",
  };
  for (const char* text : others) {
    JSONNode n;
    ASSERT_TRUE(JSONNode::parse(text, n)) << text;
    EXPECT_FALSE(hit.matches(n)) << text;
  }
  EXPECT_FALSE(hit.matches(JSONNode()));

  // Equal reals of another text: a zero's sign.
  Hit zero;
  zero.share = 0.0f;
  const JSONNode unsigned_ = zero.build();
  zero.share = -0.0f;
  // 0.0f == -0.0f is true in C++, so comparing by value alone would accept this node.
  EXPECT_FALSE(zero.matches(unsigned_));
}

}  // namespace
