/*
 * Drives MyButton, TabButton and MyMouseClickHandler with hand-made pointer events and checks the
 * callbacks, the calls that reach a target window and the one-shot sounds. Events go straight to
 * the component, and the frames run between press and release make up the hold time, which decides
 * the outcome. The button finds its target by object, method name and parameter, through the call
 * table of the Receiver. Several tests hide or destroy an object between or during events, to pin
 * down what a button may still do afterwards.
 */
#include "framework/my_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/callable.h"
#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;

// What a window does with its buttons: a named handler taking the button's parameter.
class Receiver : public MyBehaviour {
 public:
  std::vector<std::pair<float, int>> calls;  // time, parameter
  std::function<void()> then;                // what the window does next, such as rebuilding its rows
  void doSelect(int index) {
    calls.push_back({engine::Time::time(), index});
    // The call is recorded first, because the follow-up may destroy the button that is calling.
    if (then) then();
  }
  const engine::CallTableBase* callTable() const override {
    // One table serves all receivers; its key must match the button's targetMethodName exactly.
    static const engine::CallTable<Receiver> table({{"doSelect", &Receiver::doSelect}});
    return &table;
  }
};

class MyButtonTest : public FrameworkTest {
 protected:
  MyButtonTest() {
    engine::Preferences::resetShared();
    // Preferences are shared by the process, so values saved by an earlier test go before the
    // sound manager starts.
    engine::Preferences::shared().deleteAll();
    // At 0.1 s the click sound is over well within the 0.5 s pauses that some tests put before
    // counting sounds.
    addClip("Sounds/click/click1_sound", 0.1f);
    SoundManager::init();
    engine::GameObject& target = engine::GameObject::create("Window");
    receiver = &target.addComponent<Receiver>();
    engine::GameObject& obj = engine::GameObject::create("Button");
    engine::GameObject& img = engine::GameObject::create("Image", &obj);
    // Unequal channels let a test see that each colour is scaled on its own and that alpha is left
    // alone.
    img.addComponent<engine::Image>().color = engine::Color(1.0f, 0.5f, 1.0f, 0.8f);
    // Inactive while its fields are filled, so code that runs on activation finds the button
    // complete.
    obj.setActive(false);
    button = &obj.addComponent<MyButton>();
    button->targetObject = engine::Ref<engine::GameObject>(target);
    button->targetMethodName = "doSelect";
    button->targetMethodParam = 3;
    button->onMouseDownCB = [this](MyButton*) { journal.push_back("down"); };
    button->onMouseUpCB = [this](MyButton*) { journal.push_back("up"); };
    button->onLongPressCB = [this](MyButton*) { journal.push_back("long"); };
    button->onRightClickCB = [this](MyButton*) { journal.push_back("right"); };
    obj.setActive(true);
  }
  void press(int b = 0) {
    // Press and release each build a new event, so the button itself has to remember the press.
    // Button 0 is the primary one, 1 the secondary.
    engine::UiPointerData e;
    e.button = b;
    button->onPointerDownUi(e);
  }
  void release(int b = 0) {
    engine::UiPointerData e;
    e.button = b;
    button->onPointerUpUi(e);
  }
  Receiver* receiver = nullptr;
  MyButton* button = nullptr;
};

TEST_F(MyButtonTest, HoldTimeDecidesBetweenClickLongPressAndNothing) {
  struct Case {
    double hold;
    std::vector<std::string> journal;
    size_t sends;
    int sounds;
  };
  // A hold of 0.10 s is a click. At 0.20 s it is too long for a click and too short for a long
  // press, so only "down" and "up" remain. At 0.60 s "long" comes during the hold, before "up",
  // and replaces the click.
  const std::vector<Case> cases = {
      {0.10, {"down", "up"}, 1, 1},
      {0.20, {"down", "up"}, 0, 0},
      {0.60, {"down", "long", "up"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold);
    journal.clear();
    receiver->calls.clear();
    run(0.5);  // let earlier sounds end
    press();
    run(c.hold);
    // Counted after the hold, so the difference holds only sounds started by the release.
    const int before = oneShots();
    release();
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(receiver->calls.size(), c.sends);
    if (!receiver->calls.empty()) {
      EXPECT_EQ(receiver->calls[0].second, 3);
    }
    EXPECT_EQ(oneShots() - before, c.sounds);
  }
}

TEST_F(MyButtonTest, AButtonHiddenWhileHeldTakesItsNextClick) {
  // The window closes under the held button: its release goes nowhere.
  press();
  run(0.05);
  // Hiding has to end the hold. Otherwise the old press would be 1.25 s old by the check below,
  // well past the 0.6 s that gives a long press.
  button->gameObject().setActive(false);
  run(0.2);
  button->gameObject().setActive(true);
  run(1.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"down"})) << "no long press from the old hold";
  // The first press never got its release, and the button must still accept this one.
  press();
  run(0.05);
  release();
  EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(MyButtonTest, ASwitchedOffButtonTakesNoPressUntilSwitchedOnAgain) {
  auto* img = button->gameObject().findChild("Image")->getComponent<engine::Image>();
  button->interactable = false;
  press();
  EXPECT_EQ(img->color, engine::Color(1.0f, 0.5f, 1.0f, 0.8f)) << "no press effect";
  run(0.05);
  // The release is ignored as well: the journal stays without an "up".
  release();
  run(0.1);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(receiver->calls.empty());
  button->interactable = true;
  press();
  run(0.05);
  release();
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(MyButtonTest, PressDarkensTheImageAndReleaseRestoresIt) {
  auto* img = button->gameObject().findChild("Image")->getComponent<engine::Image>();
  press();
  // Pressing multiplies red, green and blue by 0.7, so 1.0 becomes 0.7 and 0.5 becomes 0.35; alpha
  // keeps its 0.8.
  EXPECT_FLOAT_EQ(img->color.r, 0.7f);
  EXPECT_FLOAT_EQ(img->color.g, 0.35f);
  EXPECT_FLOAT_EQ(img->color.a, 0.8f);
  release();
  EXPECT_EQ(img->color, engine::Color(1.0f, 0.5f, 1.0f, 0.8f));
}

TEST_F(MyButtonTest, RepeatsWhileHeldAccelerateDownToTheFloor) {
  std::vector<float> at;
  const float start = engine::Time::time();
  button->onKeepPressingCB = [&](MyButton*) { at.push_back(engine::Time::time() - start); };
  press();
  // Steps of 1 ms are needed here: the shortest gaps are 10 ms and the tolerance is 2.5 ms, so the
  // usual 10 ms frame would be too coarse.
  run(2.2, 0.001);
  release();
  // 1, then half as long each time: 1.5, 1.75, 1.875, 1.9375, 1.96875, 1.984375, then 0.01 apart.
  const std::vector<float> firstGaps = {1.0f, 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f, 0.015625f};
  // The seven gaps add up to 1.984 s, which leaves about 0.2 s of the hold for repeats at the
  // floor. An eighth halving would give 0.0078 s, below the floor, so 0.01 s is used instead. The
  // assertion also keeps the indexing below in range.
  ASSERT_GT(at.size(), firstGaps.size() + 3);
  float prev = 0;
  for (size_t i = 0; i < firstGaps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(at[i] - prev, firstGaps[i], 0.0025f);
    prev = at[i];
  }
  for (size_t i = firstGaps.size(); i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.01f, 0.0025f);
  // A new press starts over at a second.
  at.clear();
  const float again = engine::Time::time();
  press();
  run(0.99, 0.001);
  EXPECT_TRUE(at.empty());
  // This brings the hold to 1.02 s: past the first repeat, but far from the second at 1.5 s.
  run(0.03, 0.001);
  ASSERT_EQ(at.size(), 1u);
  // The callback still subtracts the first start time, so it is added back before measuring from
  // the second press.
  EXPECT_NEAR(at[0] + start - again, 1.0f, 0.0025f);
  release();
}

TEST_F(MyButtonTest, AHeldRepeatingButtonSendsNoClickOnRelease) {
  struct Case {
    double hold;
    bool detectDragging;
    size_t repeats;
    size_t sends;
  };
  // Repeats fall at 1.0 s and 1.5 s, so a hold of 1.05 s sees one and 1.55 s sees two. A single
  // repeat is enough to use up the click.
  const Case cases[] = {
      {0.10, false, 0, 1},                      // a tap is a click
      {1.05, false, 1, 0},                      // released just after the first repeat
      {1.55, false, 2, 0},                      // and just after the second
      {0.10, true, 0, 1},  {1.05, true, 1, 0},  // the later release decision knows about the repeat too
  };
  int repeats = 0;
  button->onKeepPressingCB = [&](MyButton*) { ++repeats; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold);
    repeats = 0;
    receiver->calls.clear();
    button->bDetectDragging = c.detectDragging;
    press();
    run(c.hold, 0.001);
    release();
    // With drag detection on, the release is decided some frames later, so the sends can be
    // counted only after this wait.
    run(0.1);
    EXPECT_EQ(static_cast<size_t>(repeats), c.repeats);
    EXPECT_EQ(receiver->calls.size(), c.sends);
  }
}

TEST_F(MyButtonTest, DelayedSendArrivesLaterAndNotAtAllOnceTheTargetIsGone) {
  button->delay = 0.5f;
  const float t0 = engine::Time::time();
  press();
  run(0.05);
  release();
  EXPECT_TRUE(receiver->calls.empty());
  run(0.6);
  ASSERT_EQ(receiver->calls.size(), 1u);
  // Measured from the press: 0.05 s of hold plus 0.5 s of delay. The tolerance is three frames of
  // 0.01 s.
  EXPECT_NEAR(receiver->calls[0].first - t0, 0.55f, 0.03f);

  // A window closed during the wait gets nothing, and nothing crashes.
  press();
  run(0.05);
  release();
  // The target goes while the send is still waiting, so the button has to find out at the due time
  // that it no longer exists.
  engine::World::destroy(receiver->gameObject());
  receiver = nullptr;
  run(0.6);
}

TEST_F(MyButtonTest, SecondaryReleaseIsARightClickOnly) {
  press(1);
  run(0.05);
  release(1);
  // The secondary button still reports "down" and "up", but ends in the right-click callback and
  // sends nothing to the target.
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "right"}));
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(MyButtonTest, MissingTargetWarnsButStillSoundsAndMarksTheTrigger) {
  button->targetMethodName.clear();
  const int before = oneShots();
  // Called directly, so no hold time comes into it. The target object is still set; only the
  // method name is empty.
  button->didClick();
  EXPECT_TRUE(button->bTriggered);
  EXPECT_EQ(oneShots() - before, 1);
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(MyButtonTest, DragDecisionComesLaterAndSurvivesTheButtonGoing) {
  button->bDetectDragging = true;
  press();
  run(0.05);
  release();
  // With drag detection on, the release alone reports nothing yet; "up" and the click both wait
  // for the later decision.
  EXPECT_EQ(journal, (std::vector<std::string>{"down"}));
  run(0.1);
  // The pointer did not move: a release and a click, even though the press was decided late.
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(receiver->calls.size(), 1u);

  journal.clear();
  press();
  run(0.05);
  release();
  // The button goes while that decision is pending, so neither "up" nor a click may follow.
  engine::World::destroy(button->gameObject());
  button = nullptr;
  run(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"down"}));
}

TEST_F(MyButtonTest, AButtonDestroyedByItsOwnReleaseStillSoundsOnceAndReadsNothingOfItself) {
  struct Case {
    const char* what;
    bool byClick;  // the click's handler destroys it, else the release callback
    bool tab;
  };
  const Case cases[] = {
      {"the click rebuilds the row", true, false},
      {"the release callback rebuilds the row", false, false},
      {"a tab's click rebuilds the bar", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(0.5);  // let earlier sounds end
    // Each pass needs its own row and button, since the handler destroys them.
    engine::GameObject& row = engine::GameObject::create("Row");
    engine::GameObject& obj = engine::GameObject::create("Button", &row);
    MyButton& b = c.tab ? obj.addComponent<TabButton>() : obj.addComponent<MyButton>();
    b.targetObject = engine::Ref<engine::GameObject>(receiver->gameObject());
    b.targetMethodName = "doSelect";
    b.targetMethodParam = 5;
    b.scene = nullptr;
    engine::Ref<engine::GameObject> rowRef(row);
    // The handler holds a weak reference by value, so a second call finds null and does nothing.
    auto rebuild = [rowRef] {
      // destroyNow() removes the button in the middle of its own event. From then on the reference
      // b is dead, which is why the checks below use only the row reference, the receiver and the
      // sound count.
      if (engine::GameObject* r = rowRef.get()) engine::World::destroyNow(*r);
    };
    receiver->calls.clear();
    receiver->then = c.byClick ? std::function<void()>(rebuild) : nullptr;
    if (!c.byClick) b.onMouseUpCB = [rebuild](MyButton*) { rebuild(); };
    engine::UiPointerData e;
    b.onPointerDownUi(e);
    run(0.05);
    const int before = oneShots();
    b.onPointerUpUi(e);
    EXPECT_FALSE(rowRef) << "the row went at once";
    // If the click destroys the row, the send has been made and its sound still plays once. If the
    // release callback does, the button is gone before the click, so there is neither send nor
    // sound.
    EXPECT_EQ(receiver->calls.size(), c.byClick ? 1u : 0u);
    EXPECT_EQ(oneShots() - before, c.byClick ? 1 : 0);
    receiver->then = nullptr;
  }
}

TEST_F(FrameworkTest, TabButtonRisesBySelectionFromItsSavedPlace) {
  engine::GameObject& obj = engine::GameObject::create("Carriage 1");
  TabButton& tab = obj.addComponent<TabButton>();
  obj.setLocalPosition({100, -30, 0});
  // Must come before select(), as unselect() returns to the saved place. Selecting changes only y,
  // here from -30 to 0, and leaves x at 100.
  tab.savePosition();
  tab.select();
  EXPECT_EQ(obj.localPosition(), (engine::Vec3{100, 0, 0}));
  EXPECT_TRUE(tab.isSelected());
  tab.unselect();
  EXPECT_EQ(obj.localPosition(), (engine::Vec3{100, -30, 0}));
  EXPECT_FALSE(tab.isSelected());
}

TEST_F(FrameworkTest, ClickHandlerLongPressReplacesTheLeftClick) {
  engine::GameObject& obj = engine::GameObject::create("Cell");
  MyMouseClickHandler& h = obj.addComponent<MyMouseClickHandler>();
  int left = 0, longs = 0;
  h.leftClick.addListener([&](engine::GameObject*) { ++left; });
  h.longPress.addListener([&](engine::GameObject*) { ++longs; });
  struct Case {
    double hold;
    int left, longs;
  };
  // The long press fires during the 0.7 s hold; 0.1 s is too short for it.
  for (const Case& c : {Case{0.1, 1, 0}, Case{0.7, 0, 1}}) {
    SCOPED_TRACE(c.hold);
    left = longs = 0;
    engine::UiPointerData e;
    h.onPointerDownUi(e);
    run(c.hold);
    h.onPointerUpUi(e);
    // The click event is sent after both holds, so it is the handler that has to drop it once a
    // long press has fired.
    h.onPointerClickUi(e);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(longs, c.longs);
  }
}

}  // namespace
