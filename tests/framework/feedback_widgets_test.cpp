/*
 * Runs the small feedback widgets and visual effects frame by frame and checks when they change,
 * finish and remove themselves. Widgets come from templates the fixture registers, while most
 * plain effects are added straight to new objects. Timing is checked just before and just after
 * the expected moment, and effects that alternate are recorded as a list of distinct values. An
 * engine::Ref tells whether an object still exists, since it turns false once the object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_color.h"
#include "framework/effects_drawing.h"
#include "framework/effects_motion.h"
#include "framework/flying_text.h"
#include "framework/indicator.h"
#include "framework/toast.h"
#include "framework/tooltip.h"
#include "framework_test_support.h"
#include "layouts/common_widgets.h"

namespace {

using fwtest::FrameworkTest;

class FeedbackTest : public FrameworkTest {
 protected:
  // GoogleTest builds a new fixture for each test, so stored preferences and templates start
  // afresh even after a test that removed a template. The reset has to come before the
  // registration, not after it.
  FeedbackTest() {
    engine::Preferences::resetShared();
    engine::Preferences::shared().deleteAll();
    SoundManager::init();
    engine::Templates::reset();
    CommonWidgetLayouts::registerAll();
  }
  ~FeedbackTest() override {
    // The container is shared by all tooltips and outlives a test, so entries left here would
    // upset the size checks of a later one.
    Tooltip::container.clear();
    engine::Templates::reset();
  }
  // Makes a new toast each time; the fixture must have registered the template first.
  GrowlMessage& toast() {
    engine::GameObject* obj = engine::Templates::instantiate("Common/GrowlMessage");
    return *obj->getComponent<GrowlMessage>();
  }
};

TEST_F(FeedbackTest, ToastStaysItsDurationThenFadesForASecond) {
  struct Case {
    float duration;
    double stillThere;  // seconds after the show at which it is still up
    double gone;
  };
  // The last second is the fade. A negative duration falls back to 3 seconds, so the toast goes at
  // 3 + 1 = 4; zero leaves just the fade and goes at 1; 1.5 goes at 2.5.
  for (const Case& c : {Case{-1, 3.9, 4.1}, Case{0, 0.9, 1.1}, Case{1.5f, 2.4, 2.6}}) {
    SCOPED_TRACE(c.duration);
    GrowlMessage& g = toast();
    engine::Ref<engine::GameObject> obj(g.gameObject());
    int removed = 0;
    g.show("Saved", c.duration, [&] { ++removed; });
    run(c.stillThere);
    ASSERT_TRUE(obj);
    EXPECT_EQ(removed, 0);
    run(c.gone - c.stillThere);
    EXPECT_FALSE(obj);
    EXPECT_EQ(removed, 1);
  }
}

TEST_F(FeedbackTest, ToastTappedAwayRunsItsCallbackOnceAndItsHeightFollowsTheText) {
  GrowlMessage& g = toast();
  auto* text = g.textObj.get();
  // show() returns the height it settled on, so it can be compared with the text as it stands
  // right after the call.
  const float h1 = g.show("One line", 3, {});
  EXPECT_FLOAT_EQ(h1, text->preferredHeight() + GrowlMessage::DIALOG_HEIGHT_OFFSET);
  const float h3 = g.show("One line\nTwo\nThree", 3, {});
  EXPECT_FLOAT_EQ(h3, text->preferredHeight() + GrowlMessage::DIALOG_HEIGHT_OFFSET);
  EXPECT_GT(h3, h1);
  int removed = 0;
  g.show("Tap me", 3, [&] { ++removed; });
  // A tap ends the toast well before its 3 seconds, and the callback is still due. The second tap
  // arrives while the toast is leaving and must not run it again.
  g.didClick();
  g.didClick();  // a second tap while it goes
  run(0.1);
  EXPECT_EQ(removed, 1);
}

TEST_F(FeedbackTest, FlyingTextMeshOnTopWithItsShadowJustBelow) {
  engine::GameObject& layer = engine::GameObject::create("Effects");
  layer.setPosition({0, 0, -2});
  engine::GameObject* obj = FlyingText::createInstanceWithTextMesh(
      "+100", {1, 2, 5}, 120, engine::Color(1, 1, 0, 1), 1.0f, 0.5f, &layer, false, true, false, true, true,
      FlyingMotion::ON_TOP_REQUEST);
  ASSERT_NE(obj, nullptr);
  // The z of 5 in the requested position gives way to that of the layer, which is -2.
  EXPECT_FLOAT_EQ(obj->position().z, -2.0f);
  auto* tm = obj->getComponent<engine::TextMesh>();
  EXPECT_EQ(tm->sortingOrder, 32767);
  engine::GameObject* shadow = obj->findChild("Shadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getComponent<engine::TextMesh>()->sortingOrder, 32766);
  // The shadow must not carry a shadow or background of its own.
  EXPECT_TRUE(shadow->children().empty());
  auto* ft = obj->getComponent<FlyingText>();
  engine::GameObject* bg = ft->bgObj.get();
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->activeSelf());
  EXPECT_FLOAT_EQ(bg->localScale().x, 7.0f * tm->bounds().size().x);
  engine::Ref<engine::GameObject> ref(obj);
  // Past the 0.5 seconds passed in above, so the text has removed itself.
  run(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(FeedbackTest, FlyingSpriteRisesShrinksAndGoesOnTime) {
  struct Case {
    bool resize;
    float endScale;
  };
  // Without resizing the sprite keeps its scale of 1.5 to the end; with it the scale runs down to
  // 0.1.
  for (const Case& c : {Case{false, 1.5f}, Case{true, 0.1f}}) {
    SCOPED_TRACE(c.resize);
    engine::GameObject* obj = FlyingSprite::createInstance(
        nullptr, {0, 0, 0}, 1.5f, 1.0f, 0.4f, nullptr, true, c.resize, false, FlyingMotion::ON_TOP_REQUEST);
    ASSERT_NE(obj, nullptr);
    // One below the on-top text, which has 32767, so flying text stays in front of flying sprites;
    // the shadow again goes one lower.
    EXPECT_EQ(obj->getComponent<engine::SpriteRenderer>()->sortingOrder, 32766);
    EXPECT_EQ(obj->findChild("Shadow")->getComponent<engine::SpriteRenderer>()->sortingOrder, 32765);
    engine::Ref<engine::GameObject> ref(obj);
    run(0.39, 0.01);
    ASSERT_TRUE(ref);
    run(0.01, 0.01);
    // Forty steps of 0.01 add up to 0.4 only roughly, so the sprite may or may not be gone on this
    // frame. The end values are checked if it is still there, and two more frames settle the
    // matter.
    if (ref) {
      EXPECT_NEAR(obj->position().y, 1.0f, 0.01f);
      EXPECT_NEAR(obj->localScale().x, c.endScale, 0.01f);
    }
    run(0.02, 0.01);
    EXPECT_FALSE(ref);
  }
}

// Without its template the factory returns null, and the callback that would receive the new
// object is not run.
TEST_F(FeedbackTest, MissingFlyingTemplateShowsNothingAndSkipsTheCallback) {
  engine::Templates::remove("FlyingUI/FlyingSprite");
  int called = 0;
  EXPECT_EQ(FlyingSprite::createInstance(nullptr, {}, 1, 1, 1, nullptr, false, false, false, 0,
                                         [&](engine::GameObject*) { ++called; }),
            nullptr);
  EXPECT_EQ(called, 0);
}

TEST_F(FeedbackTest, IndicatorsFillOverTheirDuration) {
  auto* li = engine::Templates::instantiate("Common/LoadingIndicator")->getComponent<MyLoadingIndicator>();
  int finished = 0;
  li->onFinishCB = [&] { ++finished; };
  li->duration = 2.0f;
  li->show();
  // Half of the 2 seconds gives 0.5. The next 1.1 seconds carry it past the end, where it hides
  // and reports once.
  run(1.0);
  EXPECT_NEAR(li->percent, 0.5f, 0.02f);
  run(1.1);
  EXPECT_FALSE(li->isVisible());
  EXPECT_EQ(finished, 1);

  li->bLoop = true;
  li->show();
  // 2.5 seconds are one and a quarter rounds of 2, hence 0.25. A looping indicator stays visible
  // and its completed round does not call the finish callback, so the count remains 1.
  run(2.5);
  EXPECT_TRUE(li->isVisible());
  EXPECT_NEAR(li->percent, 0.25f, 0.02f);
  EXPECT_EQ(finished, 1);

  // A zero duration from a layout: full at once, never NaN.
  li->bLoop = false;
  li->duration = 0.0f;
  li->show();
  run(0.02);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(std::isnan(li->percent));

  auto* pi = engine::Templates::instantiate("Common/PressingIndicator")->getComponent<MyPressingIndicator>();
  pi->show({10, 20});
  run(0.3);
  // Showing it again while it is filling starts over at the new place. The 0.55 seconds below
  // therefore count from here and not from the first show.
  pi->show({50, 60});
  EXPECT_FLOAT_EQ(pi->percent, 0.0f);
  EXPECT_EQ(pi->gameObject().position(), (engine::Vec3{50, 60, 0}));
  run(0.55);
  EXPECT_FALSE(pi->isVisible());
}

TEST_F(FeedbackTest, TextMaskCyclesItsDots) {
  auto* m = engine::Templates::instantiate("Common/AnimatingTextMaskBlock")
                ->getComponent<MyAnimatingTextMaskBlock>();
  m->displayText = "Saving";
  std::vector<std::string> seen;
  // The first switch shows the bare text, the next three add a dot each, and the fifth wraps round
  // to the bare text, so the cycle has four states.
  for (int i = 0; i < 5; ++i) {
    m->switchIconDisplay();
    seen.push_back(m->txtobj->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Saving", "Saving.", "Saving..", "Saving...", "Saving"}));
}

TEST_F(FeedbackTest, UiTooltipWidthIsClampedAndClearingLeavesOnlyTheNewest) {
  struct Case {
    float textWidth, width;
  };
  // The width is the text plus 8, held between 70 and 300: 61.9 + 8 = 69.9 is raised to 70, 100
  // gives 108, 292 lands exactly on 300 and 500 is cut to 300.
  for (const Case& c : {Case{10, 70}, Case{61.9f, 70}, Case{100, 108}, Case{292, 300}, Case{500, 300}}) {
    EXPECT_FLOAT_EQ(Tooltip::uiWidthFor(c.textWidth), c.width);
  }
  engine::GameObject& master = engine::GameObject::create("Stamina");
  Tooltip::getInstanceUI("first", &master, {0, 0}, false, 24, "FFFFFF");
  // The second tooltip is made in the same frame as the clearing and must survive it, while the
  // first must be out of the container by the next frame.
  Tooltip::clearAll();
  Tooltip* second = Tooltip::getInstanceUI("second", &master, {0, 0}, false, 24, "FFFFFF");
  run(0.02);
  ASSERT_EQ(Tooltip::container.size(), 1u);
  EXPECT_EQ(Tooltip::container[0].get(), second);
  EXPECT_EQ(second->ToString(), "[Tooltip] text: second");
  run(3.1);
  // An expired tooltip also takes itself out of the shared container.
  EXPECT_TRUE(Tooltip::container.empty());
}

TEST_F(FeedbackTest, WorldTooltipTakesTheGivenSortingBase) {
  engine::GameObject& carriage = engine::GameObject::create("Carriage");
  Tooltip* tip = Tooltip::getInstance("Hi", nullptr, &carriage, {0, 0}, 500, 80, "FFFFFF");
  ASSERT_NE(tip, nullptr);
  // Bubble and pointer share the base order, and the text goes one above so that the bubble does
  // not cover it.
  EXPECT_EQ(tip->imgobj->getComponent<engine::SpriteRenderer>()->sortingOrder, 500);
  EXPECT_EQ(tip->triangle->getComponent<engine::SpriteRenderer>()->sortingOrder, 500);
  EXPECT_EQ(tip->txtobj->getComponent<engine::TextMesh>()->sortingOrder, 501);
}

TEST_F(FeedbackTest, FlashChangesColourItsCountAndThenStays) {
  engine::GameObject* panel = engine::Templates::instantiate("Flash Panel");
  auto* f = panel->getComponent<MyFlash>();
  auto* img = panel->getComponent<engine::Image>();
  f->interval = 0.03f;
  f->maxCount = 3;
  f->color1 = engine::Color(1, 0, 0, 1);
  f->color2 = engine::Color(0, 0, 1, 1);
  std::vector<engine::Color> seen;
  for (int i = 0; i < 20; ++i) {
    // A frame of 0.02 is shorter than the interval of 0.03, so no colour is skipped. Twenty frames
    // make 0.4 seconds, far beyond three changes, so a fourth would be seen.
    run(0.02, 0.02);
    if (seen.empty() || !(seen.back() == img->color)) seen.push_back(img->color);
  }
  EXPECT_EQ(f->count, 3);
  // An odd count ends on color1; an even one would end on color2.
  EXPECT_EQ(seen.back(), f->color1);
  EXPECT_EQ(seen.size(), 4u);  // the start colour, then red, blue, red
}

TEST_F(FrameworkTest, MotionEffectsStepAsTheyShould) {
  engine::GameObject& icon = engine::GameObject::create("Icon");
  auto& r = icon.addComponent<MyRotater>();
  r.bSmooth = false;
  r.bClockwise = true;
  // With smoothing off the angle moves in jumps: one by 0.55 seconds and a second by 1.05.
  // Clockwise is negative.
  run(0.55, 0.01);
  EXPECT_NEAR(r.angle, -16.666668f, 1e-3f);
  run(0.5, 0.01);
  EXPECT_NEAR(r.angle, -33.333336f, 1e-3f);

  engine::GameObject& pulse = engine::GameObject::create("Note Button");
  auto& sc = pulse.addComponent<MyScaleChanger>();
  // The first frame still shows full size; after that the scale swaps between 1 and 0.5 about
  // every half second.
  run(0.02);
  EXPECT_FLOAT_EQ(pulse.localScale().x, 1.0f);
  run(0.5);
  EXPECT_FLOAT_EQ(pulse.localScale().x, 0.5f);
  run(0.5);
  EXPECT_FLOAT_EQ(pulse.localScale().x, 1.0f);
  (void)sc;

  engine::GameObject& arrow = engine::GameObject::create("Arrow");
  auto& sh = arrow.addComponent<MyShaker>();
  sh.bShiftPos = true;
  std::vector<float> xs;
  for (int i = 0; i < 40; ++i) {
    run(0.02, 0.02);
    // Keeps a reading only when it differs from the last, so the list holds the shift's states
    // however many frames each one lasts.
    if (xs.empty() || xs.back() != arrow.position().x) xs.push_back(arrow.position().x);
  }
  ASSERT_GE(xs.size(), 4u);
  EXPECT_FLOAT_EQ(xs[1], 1.0f);
  EXPECT_FLOAT_EQ(xs[2], 0.0f);
  EXPECT_FLOAT_EQ(xs[3], 1.0f);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, FadeReachesItsTargetThenCallsBackOnceAndAReplacedFadeNever) {
  engine::GameObject& chest = engine::GameObject::create("Chest");
  auto& sr = chest.addComponent<engine::SpriteRenderer>();
  int first = 0, second = 0;
  Fade::Out(&chest, 1.0f, 0.0f, [&] { ++first; });
  run(0.5);
  EXPECT_NEAR(sr.color.a, 0.5f, 0.05f);
  // Takes over from the running fade at its present opacity of about 0.5. The duration is for the
  // full range, so the remaining half needs about 0.5 seconds and is done within the 0.7 below;
  // starting from zero would not be.
  Fade::In(&chest, 1.0f, 0.0f, [&] { ++second; });
  run(0.7);
  EXPECT_FLOAT_EQ(sr.color.a, 1.0f);
  run(0.1);
  // The replaced fade never reports, and the finished one removes its component as well as calling
  // back.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(chest.getComponent<Fade>(), nullptr);

  // Fading out and destroying, with no time at all: gone after the first frame.
  engine::Ref<engine::GameObject> ref(chest);
  Fade::OutAndDestroy(&chest, 0.0f, 0.0f);
  run(0.05);
  EXPECT_FALSE(ref);
}

TEST_F(FrameworkTest, BlinkShowsTheLowOpacityFirstThenAlternates) {
  engine::GameObject& obj = engine::GameObject::create("Star");
  auto& sr = obj.addComponent<engine::SpriteRenderer>();
  auto& b = obj.addComponent<MyBlink>();
  b.interval = 0.1f;
  b.minOpacity = 0.2f;
  // Starts with the untouched opacity, so seen[1] is the first value the blink itself sets.
  std::vector<float> seen{sr.color.a};
  for (int i = 0; i < 40; ++i) {
    run(0.02, 0.02);
    if (seen.back() != sr.color.a) seen.push_back(sr.color.a);
  }
  ASSERT_GE(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[1], 0.2f);
  EXPECT_FLOAT_EQ(seen[2], 1.0f);
  EXPECT_FLOAT_EQ(seen[3], 0.2f);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, GhostsFadeAndFallBehindAndTheShadowFollowsTheTurn) {
  engine::GameObject& obj = engine::GameObject::create("Carriage");
  obj.setActive(false);
  auto& sr = obj.addComponent<engine::SpriteRenderer>();
  sr.sortingOrder = 50;
  obj.addComponent<MyGhostSprite>().count = 3;
  obj.setActive(true);
  run(0.02);
  engine::GameObject* panel = obj.findChild("Ghost Images Panel");
  ASSERT_NE(panel, nullptr);
  // Three ghosts divide the opacity into quarters: ghost i gets 1 - (i + 1) / 4. The orders fall
  // 49, 48, 47, so fainter ghosts lie further behind the sprite.
  const float alphas[] = {0.75f, 0.5f, 0.25f};
  for (int i = 0; i < 3; ++i) {
    auto* g = panel->findChild("Ghost " + std::to_string(i))->getComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(g->color.a, alphas[i]);
    EXPECT_EQ(g->sortingOrder, 50 - 1 - i);
  }

  engine::GameObject& turned = engine::GameObject::create("Turned");
  turned.setActive(false);
  turned.setRotation(90);
  turned.addComponent<engine::SpriteRenderer>().sortingOrder = 10;
  auto& shadow = turned.addComponent<MySpriteShadow>();
  turned.setActive(true);
  run(0.02);
  engine::GameObject* s = turned.findChild("Shadow");
  ASSERT_NE(s, nullptr);
  // The shadow falls straight down in the world. Under a parent turned by 90 degrees that
  // direction is local -x, so the whole distance shows up there and local y stays 0.
  EXPECT_NEAR(s->localPosition().x, -shadow.distance, 1e-5f);
  EXPECT_NEAR(s->localPosition().y, 0.0f, 1e-5f);
  auto* ssr = s->getComponent<engine::SpriteRenderer>();
  EXPECT_FLOAT_EQ(ssr->color.a, 76.0f / 255.0f);
  EXPECT_EQ(ssr->sortingOrder, 9);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, GradientRunsBetweenItsColoursInWholeBytes) {
  engine::GameObject& obj = engine::GameObject::create("Title Bar");
  auto& g = obj.addComponent<MyGradient>();
  // Builds a new quad for each case, because ModifyVertices changes the colours in place.
  auto quad = [] {
    std::vector<engine::UiVertex> v(4);
    v[0].position = {0, 0};
    v[1].position = {0, 10};
    v[2].position = {20, 10};
    v[3].position = {20, 0};
    return v;
  };
  struct Case {
    MyGradient::Type type;
    engine::Color c1, c2;
    float v0, v1, v2;  // red of vertices 0 (bottom left), 1 (top left), 2 (top right)
  };
  // Vertical runs from color1 at the top to color2 at the bottom, horizontal from color1 on the
  // left to color2 on the right. Colours pass through whole bytes, so 0.5 becomes 127.5 and is
  // rounded up to 128 / 255.
  const std::vector<Case> cases = {
      {MyGradient::Type::Vertical, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.0f, 1.0f, 1.0f},
      {MyGradient::Type::Vertical, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, 0.0f, 128 / 255.0f, 128 / 255.0f},
      {MyGradient::Type::Horizontal, {1, 1, 1, 1}, {0, 0, 0, 1}, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    g.TextType = c.type;
    g.color1 = c.c1;
    g.color2 = c.c2;
    std::vector<engine::UiVertex> v = quad();
    g.ModifyVertices(v);
    EXPECT_FLOAT_EQ(v[0].color.r, c.v0);
    EXPECT_FLOAT_EQ(v[1].color.r, c.v1);
    EXPECT_FLOAT_EQ(v[2].color.r, c.v2);
  }
  // A flat mesh takes the start colour instead of NaN.
  std::vector<engine::UiVertex> flat(3);
  g.TextType = MyGradient::Type::Vertical;
  // The three vertices share one position, so the height to divide by is zero.
  g.ModifyVertices(flat);
  EXPECT_FALSE(std::isnan(flat[0].color.r));
}

}  // namespace

namespace {

TEST_F(FrameworkTest, CaptureTakesTheOverallXScaleForBothSides) {
  engine::GameObject& parent = engine::GameObject::create("Panel");
  // Stretched across only, so the two axes differ: the 100 x 50 area gives 200 x 100. Using each
  // side's own scale would leave the height at 50.
  parent.setLocalScale({2, 1, 1});
  engine::GameObject& obj = engine::GameObject::create("Capture Area", &parent);
  obj.addComponent<engine::RectTransform>().setSize({100, 50});
  auto& cap = obj.addComponent<CaptureScreenshot>();
  std::shared_ptr<engine::Texture> got;
  int calls = 0;
  cap.outputTexturCB = [&](std::shared_ptr<engine::Texture> t) {
    got = std::move(t);
    ++calls;
  };
  cap.takeScreenshot();
  EXPECT_EQ(calls, 0);  // at the end of the frame, not now
  run(0.02);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cap.width, 200);
  EXPECT_EQ(cap.height, 100);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->width(), 200);
}

}  // namespace
