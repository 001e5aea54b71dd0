/*
 * Tests the UI layer through a headless harness: placing rectangles, finding the element under a
 * point, buttons, sliders, text input, scrolling, automatic layout and skipping hidden graphics.
 * The fixture makes one canvas, and the tests build elements on it at known coordinates so that
 * expected numbers can be worked out by hand. Pointer and key input is queued on the harness and
 * handled by stepping a frame, so checks on events come after a step. Some tests call raycast,
 * layoutAll or draw directly instead, to look at one stage alone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

using namespace engine;

namespace {
// A UI element of a given screen rectangle (canvas 640 x 1136, origin bottom left).
template <class G = Image>
G& element(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
  GameObject& o = GameObject::create(name, &parent);
  auto& rt = o.addComponent<RectTransform>();
  // With both anchors and the pivot at the lower left corner, anchoredPosition is the distance
  // from the parent's lower left corner and sizeDelta is the plain size. For a nested element x
  // and y therefore count from its parent, not from the screen.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  rt.anchoredPosition = {x, y};
  rt.sizeDelta = {w, h};
  return o.addComponent<G>();
}

struct UiFixture : ::testing::Test {
  engine::testing::Harness h;
  GameObject* canvas = nullptr;
  void SetUp() override {
    canvas = &Canvas::create("Canvas");
    h.step();
  }
  // Presses at a screen point, moves through `path`, releases at the last point.
  void drag(std::vector<Vec2> path) {
    // The path needs at least one point, as front() is read without a check. A frame is run after
    // each input, so that the press, the moves and the release are seen one by one and a drag has
    // a speed over time.
    h.movePointer(path.front());
    h.step();
    h.pressMouse();
    h.step();
    for (size_t i = 1; i < path.size(); ++i) {
      h.movePointer(path[i]);
      h.step();
    }
    h.releaseMouse();
    h.step();
  }
};
}  // namespace

TEST_F(UiFixture, RectTransformsPlaceByAnchorsPivotAndInsets) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    UiRect expected;  // inside a 200 x 100 parent at (100, 100)
  };
  // The size is the anchors' span plus the size delta: for the stretched case 200 - 20 = 180 wide,
  // and the centred pivot leaves 10 on both sides, so x is 110. In the corner case the pivot lands
  // at 300 - 5 = 295, and a width of 20 to its left gives x = 275.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 120, 30, 40}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, {175, 125, 50, 50}},
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}, {275, 185, 20, 10}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 105, 180, 90}},  // stretched with insets
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {100, 100, 200, 30}},
  };
  Image& parent = element(*canvas, "Parent", 100, 100, 200, 100);
  for (const Case& c : cases) {
    Image& img = element(parent.gameObject(), "Child", 0, 0, 1, 1);
    auto* rt = img.rectTransform();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.pos;
    rt->sizeDelta = c.size;
    const UiRect r = rt->worldRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    World::destroyNow(img.gameObject());
  }
  // Insets name the edges' distances from the parent's edges.
  Image& inset = element(parent.gameObject(), "Inset", 0, 0, 1, 1);
  inset.rectTransform()->stretch();
  // The arguments go left, right, bottom, top. The parent spans 100 to 300, so x is 100 + 10 and
  // the width 200 - 10 - 20 = 170; in height 100 - 5 - 15 leaves 80.
  inset.rectTransform()->setInsets(10, 20, 5, 15);
  EXPECT_FLOAT_EQ(inset.rectTransform()->left(), 10);
  EXPECT_FLOAT_EQ(inset.rectTransform()->right(), 20);
  EXPECT_FLOAT_EQ(inset.rectTransform()->bottom(), 5);
  EXPECT_FLOAT_EQ(inset.rectTransform()->top(), 15);
  const UiRect r = inset.rectTransform()->worldRect();
  EXPECT_FLOAT_EQ(r.x, 110);
  EXPECT_FLOAT_EQ(r.width, 170);
  EXPECT_FLOAT_EQ(r.y, 105);
  EXPECT_FLOAT_EQ(r.height, 80);
}

TEST_F(UiFixture, RaycastTakesTheFrontElementAndRespectsGroupsMasksAndCanvasOrder) {
  Image& back = element(*canvas, "Back", 100, 100, 200, 200);
  Image& front = element(*canvas, "Front", 150, 150, 200, 200);
  const Vec2 overlap{200, 200};
  // Both squares cover this point, as they span 100 to 300 and 150 to 350. Within one canvas the
  // element created later lies in front.
  EXPECT_EQ(EventSystem::raycast(overlap), &front.gameObject());
  EXPECT_EQ(EventSystem::raycast({120, 120}), &back.gameObject());
  EXPECT_EQ(EventSystem::raycast({10, 10}), nullptr);

  front.raycastTarget = false;
  EXPECT_EQ(EventSystem::raycast(overlap), &back.gameObject());
  front.raycastTarget = true;

  auto& group = front.gameObject().addComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(EventSystem::raycast(overlap), &back.gameObject());
  group.blocksRaycasts = true;
  EXPECT_EQ(EventSystem::raycast(overlap), &front.gameObject());

  // A group on a parent blocks its children too, and an inactive element takes nothing.
  Image& child = element(back.gameObject(), "Child", 0, 0, 50, 50);
  EXPECT_EQ(EventSystem::raycast({120, 120}), &child.gameObject());
  // The parent's group must silence the child and the parent together, otherwise the ray would
  // fall through to the parent's own image.
  back.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(EventSystem::raycast({120, 120}), nullptr);
  // The element behind is still silenced by its group, so with the front one inactive nothing is
  // left at the overlap.
  front.gameObject().setActive(false);
  EXPECT_EQ(EventSystem::raycast(overlap), nullptr);
  front.gameObject().setActive(true);

  // A rect mask clips what lies outside it.
  Image& panel = element(*canvas, "Panel", 400, 400, 100, 100);
  panel.gameObject().addComponent<RectMask2D>();
  panel.raycastTarget = false;
  // Spans 450 to 650 while the panel ends at 500. The first point lies in both; the second is
  // inside this element but outside the mask and must miss.
  Image& spill = element(panel.gameObject(), "Spill", 50, 50, 200, 200);
  EXPECT_EQ(EventSystem::raycast({480, 480}), &spill.gameObject());
  EXPECT_EQ(EventSystem::raycast({550, 550}), nullptr);

  // A canvas of a higher order lies over the first whatever the object order.
  GameObject& top = Canvas::create("Top", 5);
  Image& cover = element(top, "Cover", 0, 0, 640, 1136);
  EXPECT_EQ(EventSystem::raycast(overlap), &cover.gameObject());
  // Lowering the order on a live canvas must take effect on the next raycast, which then finds the
  // first canvas on top again.
  top.getComponent<Canvas>()->sortingOrder = -5;
  EXPECT_EQ(EventSystem::raycast(overlap), &front.gameObject());
}

TEST_F(UiFixture, AFlatElementTakesOnlyTheRaysThatMeetItsRect) {
  // Flat UI objects have a z scale of 0; a plane scale of 0 takes nothing.
  const struct {
    Vec3 scale;
    Vec2 point;
    bool hit;
  } cases[] = {{{1, 1, 0}, {150, 150}, true}, {{1, 1, 0}, {400, 600}, false}, {{1, 1, 1}, {400, 600}, false},
               {{2, 2, 0}, {280, 280}, true}, {{0, 1, 1}, {100, 150}, false}, {{1, 0, 0}, {150, 100}, false}};
  // Scaling works from the pivot, here the lower left corner: at scale 2 the square covers 100 to
  // 300, so (280, 280) hits. The points for a zero x or y scale lie on the line the square
  // collapses to and must miss all the same.
  for (const auto& c : cases) {
    Image& flat = element(*canvas, "Flat", 100, 100, 100, 100);
    flat.gameObject().setLocalScale(c.scale);
    EXPECT_EQ(EventSystem::raycast(c.point) == &flat.gameObject(), c.hit)
        << c.scale.x << "," << c.scale.y << "," << c.scale.z << " at " << c.point.x << "," << c.point.y;
    World::destroyNow(flat.gameObject());
  }
}

TEST_F(UiFixture, ButtonsClickPressReleaseEnterAndExitOnlyWhenInteractable) {
  Image& img = element(*canvas, "Button", 100, 100, 100, 50);
  Button& b = img.gameObject().addComponent<Button>();
  std::vector<std::string> events;
  b.onClick.addListener([&] { events.push_back("click"); });
  b.onPress.addListener([&] { events.push_back("press"); });
  b.onRelease.addListener([&] { events.push_back("release"); });
  b.onEnter.addListener([&] { events.push_back("enter"); });
  b.onExit.addListener([&] { events.push_back("exit"); });

  // The pointer enters before it presses, and the release is reported ahead of the click. A
  // listener that changes state on release can rely on having run before the click's listener.
  ASSERT_TRUE(h.click("Canvas/Button"));
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "press", "release", "click"}));
  events.clear();
  h.movePointer({5, 5});
  h.step();
  EXPECT_EQ(events, (std::vector<std::string>{"exit"}));
  EXPECT_FALSE(EventSystem::isPointerOverGameObject());

  // Released somewhere else: no click.
  events.clear();
  // Starts at the button's centre and ends far outside its rectangle; a click needs press and
  // release on the same element.
  drag({{150, 125}, {400, 600}});
  EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 0);

  struct Case {
    const char* what;
    bool interactable;
    bool groupInteractable;
    bool clicks;
  };
  const Case cases[] = {
      {"plain", true, true, true}, {"off", false, true, false}, {"group off", true, false, false}};
  auto& group = img.gameObject().addComponent<CanvasGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.interactable = c.interactable;
    group.interactable = c.groupInteractable;
    int clicks = 0;
    // The old listener refers to the counter of the previous round, which no longer exists, so it
    // must be gone before the next click.
    b.onClick.removeAllListeners();
    b.onClick.addListener([&] { ++clicks; });
    // The harness reports success even where the button is switched off: the pointer input was
    // delivered, and it is the button that ignores it. The counter decides the case.
    ASSERT_TRUE(h.click("Canvas/Button"));
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
  }
}

// Runs an action on release, then counts the release on itself, as a button whose click rebuilds
// the list it stands on.
class ReleaseAction : public Component, public PointerUpHandler {
 public:
  std::function<void()> action;
  int releases = 0;
  void onPointerUpUi(const UiPointerData&) override {
    // The action comes first, because it may destroy the object this component stands on. The
    // count then reaches into the component itself, which is the access the test below is about.
    if (action) action();
    ++releases;
  }
};

TEST_F(UiFixture, AReleaseThatRebuildsTheRowsUnderThePointerTouchesNothingItDestroyed) {
  struct Case {
    const char* what;
    int pressed;  // -1 the header, else the row
    int releasedOver;
  };
  const Case cases[] = {
      {"header, released over a row", -1, 0},
      {"a row, released on itself", 0, 0},
      {"a row, released over another", 1, 0},
  };
  GameObject& headerObj = element<Image>(*canvas, "Header", 100, 900, 200, 60).gameObject();
  headerObj.addComponent<Button>();
  auto& header = headerObj.addComponent<ReleaseAction>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int clicks = 0;
    int rebuilds = 0;
    Ref<GameObject> rows;
    std::vector<Ref<ReleaseAction>> pressedRows;
    // Removes the old list at once and builds an equal one in the same places, so the pointer
    // finds a new row exactly where the old one was.
    std::function<void()> rebuild = [&] {
      ++rebuilds;
      if (GameObject* old = rows.get()) World::destroyNow(*old);
      Image& panel = element<Image>(*canvas, "Rows", 0, 0, 640, 800);
      // The panel covers most of the canvas; without this it would take the pointer wherever no
      // row lies.
      panel.raycastTarget = false;
      rows = &panel.gameObject();
      // These refer to rows of the list just destroyed, so they are dropped before the new ones
      // are added.
      pressedRows.clear();
      for (int i = 0; i < 2; ++i) {
        GameObject& row =
            element<Image>(panel.gameObject(), "Row " + std::to_string(i), 100, 500.0f - 100.0f * i, 200, 60)
                .gameObject();
        row.addComponent<Button>().onClick.addListener([&] { ++clicks; });
        auto& a = row.addComponent<ReleaseAction>();
        a.action = [&] { rebuild(); };
        pressedRows.emplace_back(&a);
      }
    };
    rebuild();
    // Set anew in each round, because the header outlives the round while rebuild refers to
    // counters and lists that belong to it.
    header.action = rebuild;
    header.releases = 0;
    h.step();
    // Picks the middle of an element. The header spans 900 to 960, so its centre is 930; row 0
    // spans 500 to 560, centre 530, and row 1 lies 100 lower.
    const Vec2 from = c.pressed < 0 ? Vec2{200, 930} : Vec2{200, 530.0f - 100.0f * c.pressed};
    const Vec2 to{200, 530.0f - 100.0f * c.releasedOver};
    // The call that built the first list also counted, so the counter starts again before the
    // drag.
    rebuilds = 0;
    drag({from, to});
    // The release goes to the pressed element and not to the one under the pointer. Both have an
    // action in the cases with a different target, so serving both would give 2.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(clicks, 0) << "the rows that took the old ones' place got no click";
    if (c.pressed < 0) {
      EXPECT_EQ(header.releases, 1);
    }
    // The rows stand again and take the next click as before.
    for (const auto& r : pressedRows)
      if (r) r->action = nullptr;
    // The rows' actions were taken away just above, so this release rebuilds nothing and the row
    // that was pressed is still there to receive its click.
    ASSERT_TRUE(h.click("Canvas/Rows/Row 1"));
    EXPECT_EQ(clicks, 1);
    if (GameObject* old = rows.get()) World::destroyNow(*old);
  }
}

TEST_F(UiFixture, SliderFiresItsChangeWhenSetFromCode) {
  Image& img = element(*canvas, "Slider", 100, 100, 200, 20);
  Slider& s = img.gameObject().addComponent<Slider>();
  std::vector<float> seen;
  s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  struct Case {
    float set;
    bool whole;
    float value;
    bool fires;
  };
  // The cases build on each other, since an event depends on the value left by the one before: the
  // second 0.5 is silent because the first already set it. The slider's range is 0 to 1 here, so 2
  // is cut to 1 and -1 to 0.
  const Case cases[] = {
      {0.5f, false, 0.5f, true}, {0.5f, false, 0.5f, false},  // same value: no event
      {2.0f, false, 1.0f, true}, {-1.0f, false, 0.0f, true},  // clamped
      {0.7f, true, 1.0f, true},  {0.2f, true, 0.0f, true},    // whole numbers round
  };
  for (const Case& c : cases) {
    s.wholeNumbers = c.whole;
    seen.clear();
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.value) << c.set;
    ASSERT_EQ(seen.size(), c.fires ? 1u : 0u) << c.set;
    if (c.fires) {
      EXPECT_FLOAT_EQ(seen[0], c.value);
    }
  }
  s.wholeNumbers = false;
  seen.clear();
  s.setValueWithoutNotify(0.3f);
  EXPECT_TRUE(seen.empty());
  EXPECT_FLOAT_EQ(s.value(), 0.3f);
  // Pressing sets the value from where the pointer is.
  h.movePointer({250, 110});
  h.step();
  h.pressMouse();
  h.step();
  h.releaseMouse();
  h.step();
  // The slider spans 100 to 300, so the pointer at 250 gives (250 - 100) / 200 = 0.75. One event
  // in total means that the release did not report the value again.
  EXPECT_FLOAT_EQ(s.value(), 0.75f);
  ASSERT_EQ(seen.size(), 1u);
}

TEST_F(UiFixture, InputFieldLimitsMasksEndsEditAndDeselects) {
  Image& img = element(*canvas, "Field", 100, 100, 300, 40);
  InputField& f = img.gameObject().addComponent<InputField>();
  Text& shown = element<Text>(img.gameObject(), "Text", 0, 0, 300, 40);
  Text& hint = element<Text>(img.gameObject(), "Placeholder", 0, 0, 300, 40);
  hint.setText("Name...");
  f.textComponent = &shown;
  f.placeholder = &hint;
  f.characterLimit = 5;
  std::vector<std::string> ends, deselects, changes;
  f.onEndEdit.addListener([&](const std::string& t) { ends.push_back(t); });
  f.onDeselect.addListener([&](const std::string& t) { deselects.push_back(t); });
  f.onValueChanged.addListener([&](const std::string& t) { changes.push_back(t); });

  // The limit counts characters, not bytes.
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The Korean text has seven characters of three bytes each in UTF-8; five are kept, which is
  // fifteen bytes and no broken character. The line break is removed from the single-line field
  // and does not use up the limit.
  const Case cases[] = {{"abcdefg", "abcde"}, {"한국어입니다요", "한국어입니"}, {"ab\ncd", "abcd"}, {"", ""}};
  for (const Case& c : cases) {
    f.setText(c.typed);
    EXPECT_EQ(f.text(), c.kept);
    EXPECT_EQ(shown.text(), c.kept);
    // The hint is visible exactly while the field is empty, so its state follows each new text.
    EXPECT_EQ(hint.gameObject().activeSelf(), std::string(c.kept).empty());
  }

  f.contentType = InputContentType::Password;
  f.setText("pw1");
  // The field keeps the real text and masks just what it shows, with one star per character.
  EXPECT_EQ(shown.text(), "***");
  f.setText("");
  f.contentType = InputContentType::Standard;
  changes.clear();

  // Typed text goes only to the focused field.
  EventSystem::typeText("zz");
  EXPECT_EQ(f.text(), "");
  ASSERT_TRUE(h.click("Canvas/Field"));
  EXPECT_TRUE(f.isFocused());
  EXPECT_EQ(EventSystem::currentSelected(), &img.gameObject());
  EventSystem::typeText("Tom");
  // There is room for two more characters after the first three, so "12" is kept and "3" is
  // dropped; the text is not refused as a whole.
  EventSystem::typeText("123");  // over the limit
  EXPECT_EQ(f.text(), "Tom12");
  h.tapKey(SDLK_BACKSPACE);
  EXPECT_EQ(f.text(), "Tom1");
  // One change is reported per typed piece or key, not per character. The earlier changes from
  // setText were cleared above.
  EXPECT_EQ(changes, (std::vector<std::string>{"Tom", "Tom12", "Tom1"}));
  EXPECT_EQ(h.text("Canvas/Field"), "Tom1");
  bool blinked = false;
  // The caret switches on and off with time, so a single frame may find it hidden; one visible
  // frame among sixty is enough.
  for (int i = 0; i < 60; ++i) {
    h.step();
    blinked = blinked || shown.caretVisible;
  }
  EXPECT_TRUE(blinked);

  // Enter ends the edit; clicking elsewhere then deselects without a second end.
  h.tapKey(SDLK_RETURN);
  EXPECT_FALSE(f.isFocused());
  EXPECT_FALSE(shown.caretVisible);
  EXPECT_EQ(ends, (std::vector<std::string>{"Tom1"}));
  // The point lies outside the field, which spans 100 to 400 by 100 to 140. Ending the edit and
  // losing the selection are separate: Enter did the first, this click does the second.
  h.clickAt({600, 1000});
  EXPECT_EQ(EventSystem::currentSelected(), nullptr);
  EXPECT_EQ(deselects, (std::vector<std::string>{"Tom1"}));
  EXPECT_EQ(ends.size(), 1u);

  // Clicking away from a focused field ends its edit and deselects it.
  ASSERT_TRUE(h.click("Canvas/Field"));
  EventSystem::typeText("!");
  h.clickAt({600, 1000});
  // A click outside now does both things, as the field still had the focus. The typed character
  // was added behind the existing text, so the edit carried on from "Tom1".
  EXPECT_EQ(ends, (std::vector<std::string>{"Tom1", "Tom1!"}));
  EXPECT_EQ(deselects.back(), "Tom1!");
}

TEST_F(UiFixture, ScrollViewKeepsItsVelocityAfterADragAndSlowsDown) {
  Image& view = element(*canvas, "Scroll", 100, 100, 200, 300);
  view.gameObject().addComponent<RectMask2D>();
  ScrollRect& sr = view.gameObject().addComponent<ScrollRect>();
  sr.horizontal = false;
  Image& content = element(view.gameObject(), "Content", 0, 0, 200, 1200);
  auto* crt = content.rectTransform();
  // Hung from the view's top left corner, so an offset of 0 shows the start of the content, and
  // moving the content up gives a positive offset.
  crt->anchorMin = crt->anchorMax = {0, 1};
  crt->pivot = {0, 1};
  crt->anchoredPosition = {0, 0};
  sr.content = crt;
  int begins = 0;
  sr.onBeginDrag.addListener([&] { ++begins; });

  // Four moves of 30 pull the content up by about 120. Spreading the way over several frames gives
  // the view a speed to carry on with after the release.
  drag({{200, 200}, {200, 230}, {200, 260}, {200, 290}, {200, 320}});
  EXPECT_EQ(begins, 1);
  const float afterDrag = sr.contentOffset().y;
  EXPECT_GT(afterDrag, 100.0f);
  const float v0 = sr.velocity().y;
  EXPECT_GT(v0, 0.0f);
  h.step();
  h.step();
  EXPECT_GT(sr.contentOffset().y, afterDrag);  // thrown on
  EXPECT_LT(sr.velocity().y, v0);              // and slowing
  // Five seconds are enough for the throw to die out. The speed must reach zero itself, so the
  // offset stays fixed during the half second that follows.
  h.advance(5.0);
  EXPECT_FLOAT_EQ(sr.velocity().y, 0.0f);
  const float rest = sr.contentOffset().y;
  h.advance(0.5);
  EXPECT_FLOAT_EQ(sr.contentOffset().y, rest);

  // stopMovement ends a throw at once.
  sr.setContentOffset({0, 100});
  sr.setVelocity({0, 500});
  sr.stopMovement();
  // If the speed of 500 were still there, this frame would move the content away from 100.
  h.step();
  EXPECT_FLOAT_EQ(sr.contentOffset().y, 100.0f);

  // Clamped content never leaves its range; elastic content springs back into it.
  sr.movementType = MovementType::Clamped;
  sr.setContentOffset({0, 100});
  // Pushes hard towards the start: at this speed the 100 left would be passed within a few
  // hundredths of a second. The content must stop at 0, which is a normalized position of 1, the
  // top.
  sr.setVelocity({0, -5000});
  h.advance(1.0);
  EXPECT_NEAR(sr.contentOffset().y, 0.0f, 0.01f);
  EXPECT_NEAR(sr.verticalNormalizedPosition(), 1.0f, 0.0001f);
  sr.movementType = MovementType::Elastic;
  // An offset of -80 lies before the start of the content. Elastic movement allows it for a moment
  // and pulls the content back to 0 within the second.
  sr.setContentOffset({0, -80});
  h.advance(1.0);
  EXPECT_NEAR(sr.contentOffset().y, 0.0f, 0.01f);
}

TEST_F(UiFixture, LayoutGroupsAndFittersFollowTheirContent) {
  Image& column = element(*canvas, "Column", 0, 0, 300, 10);
  auto* crt = column.rectTransform();
  crt->anchorMin = crt->anchorMax = {0, 1};
  crt->pivot = {0, 1};
  crt->anchoredPosition = {20, -20};
  auto& group = column.gameObject().addComponent<VerticalLayoutGroup>();
  group.padding = {5, 5, 10, 10};
  group.spacing = 4;
  group.childControlHeight = true;
  group.childControlWidth = true;
  group.childForceExpandHeight = false;
  column.gameObject().addComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  Text& a = element<Text>(column.gameObject(), "A", 0, 0, 10, 10);
  a.setFontSize(16);
  a.setText("one line");
  Text& b = element<Text>(column.gameObject(), "B", 0, 0, 10, 10);
  b.setFontSize(16);
  b.setText("two\nlines");
  // Runs the layout directly, without a frame, so the sizes can be read at once. The texts were
  // made 10 by 10 and get their real size here.
  UiSystem::layoutAll();
  // Padding 10 + 16 + spacing 4 + 32 + padding 10.
  EXPECT_FLOAT_EQ(crt->size().y, 72.0f);
  const UiRect ra = a.rectTransform()->worldRect(), rb = b.rectTransform()->worldRect();
  EXPECT_FLOAT_EQ(ra.x, 25.0f);
  // The column is 300 wide and has 5 of padding on both sides, which leaves 290; its left edge at
  // 20 plus the padding gives the x of 25.
  EXPECT_FLOAT_EQ(ra.width, 290.0f);
  EXPECT_FLOAT_EQ(ra.yMax(), 1136.0f - 20 - 10);
  EXPECT_FLOAT_EQ(rb.yMax(), ra.y - 4);
  EXPECT_FLOAT_EQ(rb.height, 32.0f);
  // A new text resizes the column on the next layout.
  b.setText("one");
  UiSystem::layoutAll();
  // One line less at size 16: 10 + 16 + 4 + 16 + 10 = 56. At font size 32 the second text takes 32
  // again, which brings the column back to 72.
  EXPECT_FLOAT_EQ(crt->size().y, 56.0f);
  b.setFontSize(32);
  UiSystem::layoutAll();
  EXPECT_FLOAT_EQ(crt->size().y, 72.0f);

  // A grid fills rows left to right.
  Image& grid = element(*canvas, "Grid", 0, 0, 230, 400);
  auto& g = grid.gameObject().addComponent<GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.spacing = {10, 10};
  std::vector<Image*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(&element(grid.gameObject(), "Cell", 0, 0, 1, 1));
  UiSystem::layoutAll();
  // Two cells and the gap need 100 + 10 + 100 = 210 of the 230; a third column would need 320.
  EXPECT_EQ(g.columns(), 2);
  EXPECT_FLOAT_EQ(cells[1]->rectTransform()->worldRect().x, 110.0f);
  EXPECT_FLOAT_EQ(cells[2]->rectTransform()->worldRect().x, 0.0f);
  // The third cell starts the second row, one cell height and one gap below the grid's top: 50 +
  // 10 = 60.
  EXPECT_FLOAT_EQ(cells[2]->rectTransform()->worldRect().yMax(), 400.0f - 60.0f);
}

TEST_F(UiFixture, GraphicsWhollyOutsideTheirMaskAreNotDrawn) {
  Image& view = element(*canvas, "View", 100, 100, 200, 200);
  view.gameObject().addComponent<RectMask2D>();
  const auto draws = [] {
    // A fresh device for each count, so its number covers a single pass of drawing.
    NullRenderDevice d;
    UiSystem::draw(d);
    return d.drawCalls();
  };
  // What the scene costs before any row is added. The checks compare with it, so they do not
  // depend on how much the view itself draws.
  const long base = draws();
  // Rows scrolled past any side of the view cost nothing; one that reaches into it is drawn.
  element(view.gameObject(), "Above", 0, 250, 200, 40);
  element(view.gameObject(), "Below", 0, -300, 200, 40);
  element(view.gameObject(), "Right", 260, 0, 40, 40);
  EXPECT_EQ(draws(), base);
  // Spans 190 to 230 in a view 200 high, so 10 of its height are visible and it costs one draw.
  element(view.gameObject(), "Edge", 0, 190, 200, 40);
  EXPECT_EQ(draws(), base + 1);
  // A text that may spill past its rect is drawn wherever its rect lies.
  Text& spill = element<Text>(view.gameObject(), "Spill", 0, 400, 200, 40);
  spill.setText("text");
  spill.verticalOverflow = VerticalWrapMode::Overflow;
  // Greater than, not an exact number: how many draws a text takes is not what is tested, just
  // that it is not skipped although its rectangle starts 200 above the view.
  EXPECT_GT(draws(), base + 1);
}
