/*
 * Checks widgets that change text over time or break it into lines. The timed ones, a counter, a
 * typewriter and a progress bar, are started and then stepped in small frames while the shown text
 * is recorded. The wrapping ones are called directly, with limits measured from the same kind of
 * text mesh, so the expected breaks do not depend on the font's exact widths. The language code is
 * shared state that sets the typing speed, so tests that rely on it set it first.
 */
#include "framework/text_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/user_pref.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_text.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;

// Starts from empty preferences and registers the typing sound, then offers watch() to record how
// a text changes frame by frame.
class TextWidgetsTest : public FrameworkTest {
 protected:
  TextWidgetsTest() {
    engine::Preferences::resetShared();
    engine::Preferences::shared().deleteAll();
    addClip("Sounds/text_typing_sound", 0.01f);
    SoundManager::init();
  }
  // Every text the object shows, in order, as it changes.
  std::vector<std::string> watch(engine::GameObject& obj, double seconds) {
    std::vector<std::string> seen;
    // Works for both kinds of text component; if an object had both, the mesh's text would count.
    // Repeats in a row are dropped, so a value that stays for several frames is listed once.
    auto read = [&] {
      std::string s;
      if (auto* t = obj.getComponent<engine::Text>()) s = t->text();
      if (auto* tm = obj.getComponent<engine::TextMesh>()) s = tm->text();
      if (seen.empty() || seen.back() != s) seen.push_back(s);
    };
    // Reading before the first step catches what the start call itself put on show.
    read();
    for (double t = 0; t < seconds; t += 0.01) {
      run(0.01);
      read();
    }
    return seen;
  }
};

TEST_F(TextWidgetsTest, CountingShowsEveryStepThenTheEndValue) {
  struct Case {
    int from, to;
    float duration;
    std::vector<std::string> shown;
  };
  // Counts from a to b with b included, in either direction. The step must not be 0, or the loop
  // would not end.
  auto range = [](int a, int b, int step) {
    std::vector<std::string> v;
    for (int i = a; step > 0 ? i <= b : i >= b; i += step) v.push_back(std::to_string(i));
    return v;
  };
  // Counting to 1000 in 2 seconds goes in tens, which makes 100 values: 10 to 990 and then the end
  // value. The start value 0 is not among them, because the first step shows at once.
  std::vector<std::string> up1000 = range(10, 990, 10);
  up1000.push_back("1000");
  std::vector<std::string> up10 = range(1, 9, 1);
  up10.push_back("10");
  std::vector<std::string> down10 = range(9, 1, -1);
  down10.push_back("0");
  const std::vector<Case> cases = {
      {0, 10, 1.0f, up10}, {0, 1000, 2.0f, up1000},       {10, 0, 1.0f, down10},
      {5, 5, 1.0f, {"5"}}, {0, 3, 0.0f, {"1", "2", "3"}},  // no time at all still counts in single steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
    engine::GameObject& obj = engine::GameObject::create("Money");
    obj.addComponent<engine::Text>();
    auto& counter = obj.addComponent<MyCountingText>();
    int finished = 0;
    counter.startCounting(
        c.from, c.to, c.duration, [&] { ++finished; }, false, false);
    // The first step shows at once.
    EXPECT_EQ(watch(obj, c.duration + 0.5), c.shown);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(counter.bProcessing);
    engine::World::destroy(obj);
    run(0.01);
  }
}

// No time passes between the calls, so the first count is still running. The last argument forces
// a restart: without it the end number stays 10, with it the new 200 is taken.
TEST_F(TextWidgetsTest, CountingRefusesASecondCountUnlessForced) {
  engine::GameObject& obj = engine::GameObject::create("Money");
  obj.addComponent<engine::Text>();
  auto& counter = obj.addComponent<MyCountingText>();
  counter.startCounting(0, 10, 1.0f, {}, false, false);
  counter.startCounting(100, 200, 1.0f, {}, false, false);
  EXPECT_EQ(counter.endNumber, 10);
  counter.startCounting(100, 200, 1.0f, {}, false, true);
  EXPECT_EQ(counter.endNumber, 200);
}

TEST_F(TextWidgetsTest, TypingRevealsChunksByLanguage) {
  struct Case {
    std::string lang;
    std::string msg;
    std::vector<std::string> steps;
  };
  // English text appears four characters at a time and Japanese two, whatever the letters are. The
  // 11 characters of "Hello there" thus show at 4, 8 and 11 in English, and in six chunks in
  // Japanese.
  const std::vector<Case> cases = {
      {"en", "Hello there", {"", "Hell", "Hello th", "Hello there"}},
      {"ja", "Hello there", {"", "He", "Hell", "Hello ", "Hello th", "Hello ther", "Hello there"}},
      // Markup is typed like any text: the tag shows cut until the rest arrives.
      {"en", "<b>ok</b>", {"", "<b>o", "<b>ok</b", "<b>ok</b>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang + " " + c.msg);
    UserPref::setLanguageCode(c.lang, true);
    engine::GameObject& obj = engine::GameObject::create("Bubble");
    obj.addComponent<engine::Text>().setText("old words");
    auto& typer = obj.addComponent<TextTyper>();
    int typed = 0, finished = 0;
    typer.onTypingCB = [&] { ++typed; };
    typer.onFinishCB = [&] { ++finished; };
    std::vector<std::string> seen;
    obj.getComponent<engine::Text>()->setText("old words");
    typer.begin(c.msg, 0.03f);
    // The empty start is entered by hand, and std::unique drops it if watch() saw one as well. The
    // old words would turn up in the list if begin() left them standing.
    seen.push_back("");
    std::vector<std::string> more = watch(obj, 1.0);
    seen.insert(seen.end(), more.begin(), more.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, c.steps);
    // The typing callback runs once per chunk, so the empty first entry is taken off: 4 entries
    // mean 3 calls.
    EXPECT_EQ(typed, static_cast<int>(c.steps.size()) - 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(typer.text(), c.msg);
    engine::World::destroy(obj);
    run(0.01);
  }
  // The language outlives this test, so it is put back to English.
  UserPref::setLanguageCode("en", true);
}

TEST_F(TextWidgetsTest, GrowingUiTextScrollsToKeepTheNewestLinesInView) {
  UserPref::setLanguageCode("en", true);
  engine::GameObject& obj = engine::GameObject::create("Bubble Text");
  auto& rt = obj.addComponent<engine::RectTransform>();
  rt.setSize({60, 20});
  auto& t = obj.addComponent<engine::Text>();
  auto& typer = obj.addComponent<TextTyper>();
  typer.bResizeObject = true;
  typer.maxHeight = 20;
  typer.begin("many words that wrap onto several lines here", 0.01f);
  run(2.0);
  const float h = t.preferredHeight();
  // The text must really outgrow the 20 allowed, or the scroll check below would say nothing.
  ASSERT_GT(h, 20.0f);
  // The object grows to the full text height and moves up by the part beyond maxHeight; a height
  // of 50, for example, would give a position of 30.
  EXPECT_FLOAT_EQ(rt.size().y, h);
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, h - 20.0f);
}

TEST_F(TextWidgetsTest, TypingKeepsThePauseWhenGivenNone) {
  engine::GameObject& obj = engine::GameObject::create("Bubble");
  obj.addComponent<engine::Text>();
  auto& typer = obj.addComponent<TextTyper>();
  typer.begin("abc", 0.06f);
  // A pause of 0 means no new value, so the 0.06 from the call before stays.
  typer.begin("abc", 0.0f);
  EXPECT_FLOAT_EQ(typer.letterPause, 0.06f);
}

TEST_F(TextWidgetsTest, TypingOnATextMeshDropsTheLinesAboveTheVisibleHeight) {
  UserPref::setLanguageCode("en", true);
  engine::GameObject& obj = engine::GameObject::create("Bubble");
  auto& tm = obj.addComponent<engine::TextMesh>();
  auto& typer = obj.addComponent<TextTyper>();
  // Five lines of one word; the limit lets only one word stand on a line.
  typer.lineH = 0.2f;
  // Lines of 0.2 fit twice into 0.5, since three would need 0.6, so the last two of the five lines
  // remain.
  typer.maxHeight = 0.5f;
  tm.setText("aaaa");
  // The four letters are there to be measured; begin() replaces them. One and a half times their
  // width holds one three-letter word but not two.
  typer.maxWidth = tm.bounds().size().x * 1.5f;
  typer.begin("aaa bbb ccc ddd eee", 0.01f);
  run(2.0);
  EXPECT_EQ(tm.text(), "ddd\neee");
}

TEST_F(TextWidgetsTest, ProgressBarCountsItsPercentAndEndsOnce) {
  engine::GameObject& obj = engine::GameObject::create("ProgressBar");
  engine::GameObject& barObj = engine::GameObject::create("Bar", &obj);
  engine::GameObject& lbl = engine::GameObject::create("Label", &obj);
  auto& label = lbl.addComponent<engine::Text>();
  auto& pb = obj.addComponent<MyProgressBar>();
  pb.bar = engine::Ref<engine::GameObject>(barObj);
  pb.lblText = engine::Ref<engine::Text>(label);
  pb.displayText = "Working";
  int done = 0, cancelled = 0;
  pb.begin(
      3.0f, true, [&] { ++done; }, [&] { ++cancelled; });
  std::vector<std::string> labels;
  // Frames of 0.02 in a 3 second run come to 0.67, 1.33 and 2 percent, which show as 1, 1 and 2.
  for (int i = 0; i < 3; ++i) {
    run(0.02, 0.02);
    labels.push_back(label.text());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Working... 1%", "Working... 1%", "Working... 2%"}));
  run(3.1, 0.02);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(obj.activeSelf());

  pb.begin(
      3.0f, true, [&] { ++done; }, [&] { ++cancelled; });
  run(0.5, 0.02);
  // Stopping early calls the cancel callback and leaves the finish count as it was, so a run
  // reports one outcome or the other.
  pb.stop();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancelled, 1);

  // A zero duration from a layout finishes instead of filling the bar with NaN.
  pb.begin(0.0f, true, [&] { ++done; }, {});
  run(0.1, 0.02);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(std::isnan(barObj.localScale().x));
}

// --- word wrapping ---

class WrapTest : public FrameworkTest {
 protected:
  // The wrapper shares its object with the mesh it measures by; without a mesh it returns text
  // unchanged.
  WrapTest() {
    engine::GameObject& obj = engine::GameObject::create("Words");
    tm = &obj.addComponent<engine::TextMesh>();
    wrap = &obj.addComponent<AutoWrapTextMesh>();
  }
  // Leaves the measured string on the mesh as its text.
  float widthOf(const std::string& s) {
    tm->setText(s);
    return tm->bounds().size().x;
  }
  engine::TextMesh* tm = nullptr;
  AutoWrapTextMesh* wrap = nullptr;
};

TEST_F(WrapTest, WordsAndCharactersBreakWhereTheyOverflow) {
  // The whole text as the wrapper sums it, character by character.
  const float whole = wrap->GetTextWidth("one two three");
  // Measured with the space in front, because the wrapper counts the gap along with the word. The
  // 0.001 added to limits below keeps float rounding from breaking a line that just fits.
  const float oneTwo = widthOf(" one") + widthOf(" two");
  const float threeChars = widthOf("abc");
  const float longWord = widthOf("tremendous");
  struct Case {
    bool byChar;
    std::string text;
    float limit;
    std::string expected;
  };
  // A text exactly as wide as the limit stays whole, and so does one with a limit of 0 or less.
  // Once a text is too wide, its old line breaks are dropped and it is wrapped afresh: "one\ntwo
  // three" becomes "one two\nthree". A single word wider than the limit is not cut but gets a
  // break in front, even at the start.
  const std::vector<Case> cases = {
      {false, "one two three", whole, "one two three"},
      {false, "one two three", oneTwo + 0.001f, "one two\nthree"},
      {false, "one\ntwo", 1000.0f, "one\ntwo"},
      {false, "one\ntwo three", oneTwo + 0.001f, "one two\nthree"},
      {false, "tremendous", longWord * 0.5f, "\ntremendous"},
      {false, "one two three", 0.0f, "one two three"},
      {false, "one two three", -1.0f, "one two three"},
      {true, "abcdef", threeChars + 0.001f, "abc\ndef"},
      {true, "ab\ncdef", threeChars + 0.001f, "abc\ndef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " @ " + std::to_string(c.limit));
    wrap->bSeperatedByChar = c.byChar;
    EXPECT_EQ(wrap->FitToWidth(c.text, c.limit), c.expected);
  }
}

// Splitting by word keeps the empty piece between two spaces, while splitting by character leaves
// the line break out.
TEST_F(WrapTest, TwoSpacesMakeAnEmptyWord) {
  EXPECT_EQ(wrap->toStringArray("a  b"), (std::vector<std::string>{"a", "", "b"}));
  wrap->bSeperatedByChar = true;
  EXPECT_EQ(wrap->toStringArray("a\nb"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FrameworkTest, WrappingWithoutATextMeshChangesNothing) {
  engine::GameObject& obj = engine::GameObject::create("Empty");
  auto& wrap = obj.addComponent<AutoWrapTextMesh>();
  EXPECT_EQ(wrap.FitToWidth("one two", 0.01f), "one two");
  EXPECT_EQ(wrap.GetTextWidth("one"), 0.0f);
}

TEST_F(FrameworkTest, FitWidthMovesDownOneStepPerBreak) {
  engine::GameObject& obj = engine::GameObject::create("Fit");
  auto& tm = obj.addComponent<engine::TextMesh>();
  tm.setText("aaa");
  const float three = tm.bounds().size().x;
  tm.setText("aaaaaaaaa");
  auto& fit = obj.addComponent<TextMeshFitWidth>();
  // Nine equal letters at three to a line need two breaks, and each break lowers the object by
  // 0.1, which gives -0.2.
  fit.maxWidth = three + 0.001f;
  fit.shiftDistance = 0.1f;
  fit.process();
  EXPECT_EQ(tm.text(), "aaa\naaa\naaa");
  EXPECT_NEAR(obj.localPosition().y, -0.2f, 1e-5f);
}

}  // namespace
