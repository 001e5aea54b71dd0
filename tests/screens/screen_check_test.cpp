// The screen checks themselves: on a small canvas of two windows they report a text too long for
// its rect, two texts on top of each other and a text out of its panel, and leave alone what the
// screen does not show that way (empty rect space, a panel between, another window, a mask, a fade).
#include <functional>
#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "layouts/layout_builders.h"
#include "screens_support.h"

namespace {

using engine::GameObject;
using engine::Vec2;

struct Expected {
  size_t notFitting, overlapping, outside;
};

struct Case {
  const char* name;
  // Adds texts (and whatever covers them) to the two windows.
  std::function<void(GameObject& left, GameObject& right)> build;
  Expected expected;
};

// A text of one line in a rect of `size`, its bottom left at `pos` in the window.
engine::Text& label(GameObject& window, const char* name, const std::string& value, Vec2 pos,
                    Vec2 size = {200.0f, 40.0f}) {
  GameObject& o = layout::rect(name, &window, {0.0f, 0.0f}, {0.0f, 0.0f}, pos, size);
  return layout::text(o, value, 24, layout::kTextDark, engine::TextAnchor::MiddleLeft);
}

const Case kCases[] = {
    {"apart",
     [](GameObject& l, GameObject&) {
       label(l, "A", "Gold", {10, 10});
       label(l, "B", "Coins", {10, 60});
     },
     {0, 0, 0}},
    {"too long for its rect",
     [](GameObject& l, GameObject&) {
       label(l, "A", "A good deal more than one short line can hold", {10, 10}, {120.0f, 30.0f});
     },
     {1, 0, 0}},
    {"on top of each other",
     [](GameObject& l, GameObject&) {
       label(l, "A", "Gold", {10, 10});
       label(l, "B", "Gold", {20, 14});
     },
     {0, 1, 0}},
    {"empty rect space may overlap",
     [](GameObject& l, GameObject&) {
       label(l, "A", "Gold", {10, 10}, {300.0f, 40.0f});
       engine::Text& b = label(l, "B", "Coins", {10, 10}, {300.0f, 40.0f});
       b.alignment = engine::TextAnchor::MiddleRight;
     },
     {0, 0, 0}},
    {"a panel drawn between hides the lower text",
     [](GameObject& l, GameObject&) {
       label(l, "A", "Gold", {10, 10});
       GameObject& pop = layout::rect("Pop", &l, {0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}, {250.0f, 100.0f});
       layout::image(pop, engine::Color::white());
       label(pop, "B", "Gold", {20, 14});
     },
     {0, 0, 0}},
    {"a faint panel hides nothing",
     [](GameObject& l, GameObject&) {
       label(l, "A", "Gold", {10, 10});
       GameObject& pop = layout::rect("Pop", &l, {0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}, {250.0f, 100.0f});
       layout::image(pop, engine::Color(1, 1, 1, 0.2f));
       label(pop, "B", "Gold", {20, 14});
     },
     {0, 1, 0}},
    {"texts of two windows",
     [](GameObject& l, GameObject& r) {
       label(l, "A", "Gold", {210, 10});
       label(r, "B", "Gold", {20, 14});
     },
     {0, 0, 0}},
    {"cut away by a mask",
     [](GameObject& l, GameObject&) {
       GameObject& view = layout::rect("View", &l, {0.0f, 0.0f}, {0.0f, 0.0f}, {0, 100}, {300.0f, 100.0f});
       view.addComponent<engine::RectMask2D>();
       label(l, "A", "Gold", {10, 10});
       label(view, "B", "Gold", {20, -86});
     },
     {0, 0, 0}},
    {"out of its panel",
     [](GameObject& l, GameObject&) {
       label(l, "A", "Gold", {-30, 10});
     },
     {0, 0, 1}},
    {"faded out",
     [](GameObject& l, GameObject&) {
       label(l, "A", "Gold", {10, 10});
       label(l, "B", "Gold", {20, 14}).color.a = 0.0f;
     },
     {0, 0, 0}},
};

class ScreenCheckTest : public screens::ShotsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScreenCheckTest, ReportsWhatTheScreenShows) {
  const Case& c = GetParam();
  engine::testing::Harness h;
  GameObject& canvas = engine::Canvas::create("UICanvas");
  GameObject& left = layout::rect("Left", &canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {100, 100}, {400.0f, 300.0f});
  layout::panel(left, engine::Color::white());
  // A window of its own without a panel (as a toast's text), over the left one's right half.
  GameObject& right =
      layout::rect("Right", &canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {300, 100}, {400.0f, 300.0f});
  c.build(left, right);
  h.frames(2);
  const textfit::Screen screen = textfit::readScreen();
  const auto notFitting = textfit::notFitting(screen);
  const auto overlapping = textfit::overlapping(screen, screens::windowOf);
  const auto outside = textfit::outsidePanels(screen, screens::windowOf);
  auto all = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& b : v) s += "\n  " + b;
    return s;
  };
  EXPECT_EQ(notFitting.size(), c.expected.notFitting) << all(notFitting);
  EXPECT_EQ(overlapping.size(), c.expected.overlapping) << all(overlapping);
  EXPECT_EQ(outside.size(), c.expected.outside) << all(outside);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
