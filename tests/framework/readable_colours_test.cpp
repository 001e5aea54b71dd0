// Texts made readable on what they are drawn on: their colour and the colours of their tags, against
// the panel behind them as it shows.
#include <gtest/gtest.h>

#include <string>

#include "core/const_colors.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;

TEST(ReadableTags, OnlyTagsTooFaintForTheBackgroundChange) {
  const engine::Color cyan = dialog_ui::hexColor("8CE9FF");
  const std::string green = dialog_ui::hexOf(dialog_ui::readableOn(MyColor::green, cyan));
  ASSERT_NE(green, "00FF00");
  const struct {
    std::string text, shown;
  } cases[] = {
      {"<color=#00FF00>+5</color>", "<color=#" + green + ">+5</color>"},
      {"<color=#323232>5</color>", "<color=#323232>5</color>"},  // dark enough already, as written
      {"a<color=#00ff00>b</color>c<color=#00FF00>d</color>",
       "a<color=#" + green + ">b</color>c<color=#" + green + ">d</color>"},
      {"<color=#00FF0080>x</color>", "<color=#" + green + "80>x</color>"},  // its alpha kept
      {"<color=#00FF0>x</color>", "<color=#00FF0>x</color>"},               // no colour: left alone
      {"<color=#00FF00", "<color=#00FF00"},
      {"<color=red>x</color>", "<color=red>x</color>"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(dialog_ui::readableTags(c.text, cyan), c.shown) << c.text;
}

class KeepReadableTest : public FrameworkTest {};

// A nearly opaque dark panel over a light one shows lighter than its own colour: a text kept
// readable on it reads on what shows.
TEST_F(KeepReadableTest, ReadsOnANearlyOpaquePanelAsItShowsOverWhatIsUnder) {
  engine::GameObject& light = engine::GameObject::create("Light");
  light.addComponent<engine::RectTransform>();
  light.addComponent<engine::Image>().color = dialog_ui::hexColor("8CE9FF");
  engine::GameObject& dark = engine::GameObject::create("Dark", &light);
  dark.addComponent<engine::RectTransform>();
  const engine::Color navy{0.2f, 0.235f, 0.341f, 0.94f};
  dark.addComponent<engine::Image>().color = navy;
  engine::GameObject& label = engine::GameObject::create("Text", &dark);
  label.addComponent<engine::RectTransform>();
  auto& t = label.addComponent<engine::Text>();
  t.color = dialog_ui::hexColor("CF46BD");
  t.setText("<color=#FF4040>-2400</color>");

  const engine::Color shows = dialog_ui::backdropOf(&label);
  EXPECT_GT(shows.b, navy.b);
  EXPECT_FLOAT_EQ(shows.a, 1.0f);
  dialog_ui::keepReadable(&label);
  EXPECT_GE(dialog_ui::contrastRatio(t.color, shows), 3.2f);
  const std::string tagged = t.text();
  ASSERT_EQ(tagged.rfind("<color=#", 0), 0u) << tagged;
  EXPECT_GE(dialog_ui::contrastRatio(dialog_ui::hexColor(tagged.substr(8, 6)), shows), 3.2f) << tagged;
}

}  // namespace
