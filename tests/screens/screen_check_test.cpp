// The screen checks themselves: on a small canvas of two windows they report a text too long for
// its rect, two texts on top of each other (in one window or across two), a text out of its panel or
// cut by the screen's edge, and a toast or tip over a list row or a labelled value; and they leave
// alone what the screen does not show that way (empty rect space, a panel between, a mask, a fade).
#include <algorithm>
#include <functional>
#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "layouts/layout_builders.h"
#include "screens_support.h"

namespace {

using engine::GameObject;
using engine::Vec2;

struct Expected {
  size_t notFitting, overlapping, outside;
  size_t across = 0, cut = 0, flyovers = 0;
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

// A toast's panel (or a tooltip's) at `pos` in the window, with its message.
GameObject& toast(GameObject& window, Vec2 pos, bool bTip = false) {
  GameObject& t = layout::rect("Toast", &window, {0.0f, 0.0f}, {0.0f, 0.0f}, pos, {260.0f, 50.0f});
  layout::image(t, engine::Color(0.5f, 0.35f, 0.27f, 1.0f));
  if (bTip)
    t.addComponent<Tooltip>();
  else
    t.addComponent<GrowlMessage>();
  label(t, "Text", "Sold.", {10, 5}).color = engine::Color::white();
  return t;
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
     {0, 0, 0, 1}},
    {"a panel of the upper window hides the lower text",
     [](GameObject& l, GameObject& r) {
       label(l, "A", "Gold", {210, 10});
       GameObject& pop = layout::rect("Pop", &r, {0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}, {250.0f, 100.0f});
       layout::image(pop, engine::Color::white());
       label(pop, "B", "Gold", {20, 14});
     },
     {0, 0, 0}},
    {"cut at the edge of the screen",
     [](GameObject&, GameObject& r) {
       label(r, "A", "Gold and coins", {290, 200});
     },
     {0, 0, 0, 0, 1}},
    {"wholly off the screen",
     [](GameObject&, GameObject& r) {
       label(r, "A", "Gold", {400, 200});
     },
     {0, 0, 0}},
    {"a toast over a list row",
     [](GameObject& l, GameObject& r) {
       GameObject& view = layout::rect("View", &l, {0.0f, 0.0f}, {0.0f, 0.0f}, {10, 10}, {300.0f, 200.0f});
       view.addComponent<engine::RectMask2D>();
       GameObject& rows = layout::rect("Rows", &view, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {300.0f, 200.0f});
       auto& sr = view.addComponent<engine::ScrollRect>();
       sr.content = rows.getComponent<engine::RectTransform>();
       layout::rect("Row 1", &rows, {0.0f, 0.0f}, {0.0f, 0.0f}, {0, 150}, {300.0f, 40.0f});
       label(*rows.findChild("Row 1"), "Name", "Gold", {10, 0});
       toast(r, {0, 150});
     },
     {0, 0, 0, 0, 0, 1}},
    {"a toast over a lone text",
     [](GameObject& l, GameObject& r) {
       label(l, "A", "Gold", {210, 10});
       toast(r, {0, 0});
     },
     {0, 0, 0}},
    {"a tip over a labelled value",
     [](GameObject& l, GameObject& r) {
       GameObject& cell = layout::rect("Cell", &l, {0.0f, 0.0f}, {0.0f, 0.0f}, {10, 100}, {380.0f, 40.0f});
       label(cell, "Caption", "Armour", {0, 0}, {150.0f, 40.0f});
       label(cell, "Value", "12", {220, 0}, {150.0f, 40.0f});
       toast(r, {0, 95}, true);
     },
     {0, 0, 0, 0, 0, 1}},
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
  const auto across = textfit::overlappingAcrossWindows(screen, screens::windowOf);
  const auto cut = textfit::cutAtScreenEdge(screen);
  const auto flyovers = screens::flyoversOverReadParts(screen);
  auto all = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& b : v) s += "\n  " + b;
    return s;
  };
  EXPECT_EQ(notFitting.size(), c.expected.notFitting) << all(notFitting);
  EXPECT_EQ(overlapping.size(), c.expected.overlapping) << all(overlapping);
  EXPECT_EQ(outside.size(), c.expected.outside) << all(outside);
  EXPECT_EQ(across.size(), c.expected.across) << all(across);
  EXPECT_EQ(cut.size(), c.expected.cut) << all(cut);
  EXPECT_EQ(flyovers.size(), c.expected.flyovers) << all(flyovers);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

class ScreenPixelCheckTest : public screens::ShotsTest {};

// The pixel checks on one window drawn for a window scaled by a fraction: a text drawn as it should
// be passes; the same frame scaled down from the logical size, as a window would show it when drawn
// at the logical size, loses glyph columns; a pale text on a pale panel is reported for contrast.
TEST_F(ScreenPixelCheckTest, PixelChecksSeeBrokenGlyphsAndPaleTexts) {
  engine::testing::Harness h;
  GameObject& canvas = engine::Canvas::create("UICanvas");
  GameObject& win = layout::rect("Window", &canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {60, 300}, {520.0f, 300.0f});
  layout::panel(win, engine::Color(0.95f, 0.95f, 0.9f, 1.0f));
  label(win, "Dark", "Population Workers needed Happiness", {10, 200}, {480.0f, 40.0f}).setFontSize(16);
  label(win, "Pale", "Population", {10, 100}, {480.0f, 40.0f}).color =
      engine::Color(0.85f, 0.85f, 0.8f, 1.0f);
  h.frames(2);
  auto count = [](const std::vector<std::string>& v, const char* name) {
    return std::count_if(v.begin(), v.end(),
                         [&](const std::string& b) { return b.find(name) != std::string::npos; });
  };

  const textfit::Frame whole = textfit::captureFrame();
  ASSERT_EQ(whole.width, 640);
  h.app().setSize(screens::kScaledWindowWidth, screens::kScaledWindowHeight);
  const textfit::Screen screen = textfit::readScreen();
  const textfit::Frame scaled = textfit::captureFrame();
  EXPECT_EQ(scaled.width, screens::kScaledWindowWidth);
  EXPECT_LT(scaled.height, whole.height);
  EXPECT_TRUE(textfit::brokenGlyphs(screen, scaled).empty());
  const auto pale = textfit::lowContrast(screen, scaled);
  EXPECT_EQ(count(pale, "Pale"), 1);
  EXPECT_EQ(count(pale, "Dark"), 0);

  // The logical frame scaled to the window pixel by pixel (nearest), as it was shown before.
  textfit::Frame squeezed = scaled;
  for (int y = 0; y < squeezed.height; ++y)
    for (int x = 0; x < squeezed.width; ++x) {
      const int sx = x * whole.width / squeezed.width, sy = y * whole.height / squeezed.height;
      std::copy_n(whole.at(sx, sy), 4,
                  squeezed.rgba.data() + (static_cast<size_t>(y) * squeezed.width + x) * 4);
    }
  EXPECT_EQ(count(textfit::brokenGlyphs(screen, squeezed), "Dark"), 1);
}

// Where lines break, in the languages that break differently, and a button's label that wraps.
TEST_F(ScreenPixelCheckTest, LineBreakChecksSeeCutWordsAndStrandedMarks) {
  struct Case {
    const char* text;
    float width;
    size_t bad;
  };
  const Case cases[] = {
      {"Workers needed here", 90.0f, 0},
      {"화물 내려놓기", 70.0f, 0},
      {"労働者が必要です。幸福", 144.0f, 0},
      {"你好世界。和平", 64.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::testing::Harness h;
    GameObject& canvas = engine::Canvas::create("UICanvas");
    GameObject& win =
        layout::rect("Window", &canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {60, 300}, {520.0f, 300.0f});
    layout::panel(win, engine::Color::white());
    engine::Text& t = label(win, "Lines", c.text, {10, 10}, {c.width, 200.0f});
    t.setFontSize(16);
    h.frames(2);
    EXPECT_EQ(textfit::badLineBreaks(textfit::readScreen()).size(), c.bad);
  }
  // A word wider than its line is cut, and the check says so; a line break of the text's own is no cut.
  engine::testing::Harness h;
  GameObject& canvas = engine::Canvas::create("UICanvas");
  GameObject& win = layout::rect("Window", &canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {60, 300}, {520.0f, 300.0f});
  layout::panel(win, engine::Color::white());
  label(win, "Own", "Work\ners", {10, 10}, {300.0f, 60.0f});
  label(win, "Long", "Workersneeded", {10, 80}, {60.0f, 60.0f}).setFontSize(16);
  GameObject& btn =
      layout::button("Button", &win, {0.0f, 0.0f}, {200, 150}, {120.0f, 60.0f}, layout::kButtonFill, {});
  h.frames(2);
  const auto cut = textfit::badLineBreaks(textfit::readScreen());
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_NE(cut.front().find("Long"), std::string::npos) << cut.front();
  engine::Text* caption = btn.children().front()->getComponent<engine::Text>();
  caption->setText("Unload all of the cargo here now");
  h.frames(1);
  const textfit::Screen screen = textfit::readScreen();
  EXPECT_TRUE(textfit::wrappedButtonLabels(screen, screens::isButtonLabel).empty());
  caption->fitOneLine = false;
  h.frames(1);
  EXPECT_EQ(textfit::wrappedButtonLabels(textfit::readScreen(), screens::isButtonLabel).size(), 1u);
}

}  // namespace
