/*
 * Builds UI and world objects through MyUtilsCreate and checks the size, position, colour and
 * children of what comes back, along with the null results and log messages for bad input. The
 * fixture supplies a sprite sheet, and tests that need a prefab register a builder under its
 * template path before making the call. Removal is deferred, so tests step the harness before
 * expecting an object to be gone. Check points and colourful panels are also held in
 * MyUtilsDelay's shared list of temporary objects, which is cleared separately.
 */
#include "framework/utils_create.h"

#include <gtest/gtest.h>

#include "core/const_colors.h"
#include "core/display_test_support.h"
#include "core/my_utils.h"
#include "engine/log.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "framework/utils_delay.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"

using displaytest::expectNear;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

class CreateTest : public displaytest::DisplayTest {
 protected:
  CreateTest() { writeSheet("main_atlas", {"white_block", "check_point"}, 100, 100); }
  // Runs before the base fixture's destructor, so temporary objects left by one test do not stay
  // listed in MyUtilsDelay for the next.
  ~CreateTest() override { MyUtilsDelay::clearAllTempObjects(); }
  // A reference can still be set while its object waits for removal at the end of the frame, so an
  // object already marked for destruction counts as dead here.
  static bool alive(const engine::Ref<GameObject>& o) { return o && !o->isBeingDestroyed(); }
};

// One side that is zero or negative discards both: {0, 50} gives the sprite's 64 x 32, not 64 x
// 50. The requested size is used only when both sides are positive.
TEST_F(CreateTest, ImageObjectTakesTheSpritesOwnSizeWhenEitherSideIsNotPositive) {
  auto sprite = displaytest::makeSprite(64, 32);
  struct Case {
    float w, h;
    Vec2 want;
  } cases[] = {{0, 50, {64, 32}}, {80, -1, {64, 32}}, {80, 50, {80, 50}}};
  for (const Case& c : cases) {
    GameObject* img = MyUtilsCreate::createImageObject(sprite, c.w, c.h);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->name(), "Image");
    expectNear(MyUtilsLayout::getUISize(img), c.want);
    // Pivot and both anchors at (0, 1) tie the image to its parent's top left corner, so positions
    // given to it are measured from there.
    auto* rt = img->getComponent<engine::RectTransform>();
    EXPECT_EQ(rt->pivot, Vec2(0, 1));
    EXPECT_EQ(rt->anchorMin, Vec2(0, 1));
    EXPECT_EQ(rt->anchorMax, Vec2(0, 1));
  }
  engine::LogCapture log;
  EXPECT_EQ(MyUtilsCreate::createImageObject(nullptr, 1, 1), nullptr);
  EXPECT_EQ(MyUtilsCreate::createSpriteObject("nope", std::nullopt), nullptr);
  EXPECT_TRUE(log.contains("cannot get correct sprite!"));
  // The empty sheet argument falls back to main_atlas, as the sheet named in the message shows.
  EXPECT_TRUE(log.contains("cannot get correct sprite! spriteName: nope, spritesheet: main_atlas"));
  GameObject* s = MyUtilsCreate::createSpriteObject("white_block");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Sprite");
}

TEST_F(CreateTest, TextObjectBestFitsBetweenHalfAndTheFullSize) {
  GameObject* o =
      MyUtilsCreate::createTextObject("hi", MyColor::white, 25, engine::TextAnchor::MiddleCenter, 1.2f);
  auto* t = o->getComponent<engine::Text>();
  EXPECT_TRUE(t->resizeTextForBestFit);
  // Half of 25 is cut down to a whole number, 12.
  EXPECT_EQ(t->resizeTextMinSize, 12);
  EXPECT_EQ(t->resizeTextMaxSize, 25);
  EXPECT_FALSE(t->raycastTarget);
  EXPECT_FLOAT_EQ(t->lineSpacing, 1.2f);
  expectNear(MyUtilsLayout::getUISize(o), {100, 29});
  // Missing text gives no object at all, unlike the image text panel below, which is still created
  // when it has neither image nor text.
  EXPECT_EQ(MyUtilsCreate::createUITextObject(std::nullopt, MyColor::white, 10), nullptr);
  GameObject* ui = MyUtilsCreate::createUITextObject("x", MyColor::white, 18);
  expectNear(MyUtilsLayout::getUISize(ui), {200, 18});
  EXPECT_NE(ui->getComponent<engine::Text>()->font(), nullptr);
}

TEST_F(CreateTest, ImageTextPanelLaysTheTextOutBehindTheImage) {
  GameObject* panel =
      MyUtilsCreate::createImageTextPanel("Price", 40, displaytest::makeSprite(10, 10), "1234");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "Price");
  GameObject* image = MyUtilsCreate::getChild(panel, "Image");
  GameObject* text = MyUtilsCreate::getChild(panel, "Text");
  ASSERT_NE(image, nullptr);
  ASSERT_NE(text, nullptr);
  expectNear(MyUtilsLayout::getUISize(image), {40, 40});
  // The 10 x 10 sprite is scaled to the panel's height of 40, and the text starts 5 further on, at
  // 45. The panel then ends where the text does, so its width is 45 plus the measured text width.
  EXPECT_FLOAT_EQ(ui_place::localPosition(*text).x, 45.0f);
  const float textWidth = MyUtilsLayout::getActualWidth(text);
  EXPECT_GT(textWidth, 0.0f);
  expectNear(MyUtilsLayout::getUISize(panel), {45 + textWidth, 40});
  EXPECT_FALSE(panel->getComponent<engine::Image>()->raycastTarget);

  // With nothing to show, the panel keeps its height of 30, has zero width and no children, and
  // its own image is transparent.
  GameObject* empty = MyUtilsCreate::createImageTextPanel("Empty", 30, nullptr, std::nullopt);
  expectNear(MyUtilsLayout::getUISize(empty), {0, 30});
  EXPECT_EQ(empty->childCount(), 0u);
  EXPECT_EQ(empty->getComponent<engine::Image>()->color, MyColor::transparent);
}

TEST_F(CreateTest, CheckPointsStayUntilClearedOrTheirDurationEnds) {
  // A duration of 0 means no time limit, so only clearing the temporary objects removes this one.
  // The other lasts 2 s, and the checks at 1.9 s and 2.1 s lie on either side of that.
  engine::Ref<GameObject> forever = MyUtilsCreate::createCheckPoint({1, 2}, 0.5f, 0.0f);
  engine::Ref<GameObject> brief = MyUtilsCreate::createCheckPoint({3, 4}, 0.5f, 2.0f);
  ASSERT_TRUE(forever && brief);
  EXPECT_EQ(forever->name(), "Check Point");
  EXPECT_EQ(MyUtilsLayout::getSortingOrder(forever.get()), 32767);
  EXPECT_EQ(MyUtilsSprite::getColor(forever.get()), MyUtilsCreate::CHECK_POINT_COLOR);
  harness.advance(1.9);
  EXPECT_TRUE(alive(brief));
  harness.advance(0.2);
  EXPECT_FALSE(alive(brief));
  EXPECT_TRUE(alive(forever));
  MyUtilsDelay::clearAllTempObjects();
  harness.step();
  EXPECT_FALSE(alive(forever));
}

TEST_F(CreateTest, ButtonFromTheTemplateHidesTheChildrenItHasNothingFor) {
  // The builder stands in for the prefab. The children must be called Text and Image, since the
  // button's label and icon end up in children looked up by those names.
  engine::Templates::add("Templates/GUI/ButtonTemplate", [](GameObject& root) {
    root.addComponent<engine::RectTransform>();
    root.addComponent<engine::Image>();
    root.addComponent<engine::Button>();
    GameObject& text = GameObject::create("Text", &root);
    text.addComponent<engine::RectTransform>();
    text.addComponent<engine::Text>();
    GameObject& image = GameObject::create("Image", &root);
    image.addComponent<engine::RectTransform>();
    image.addComponent<engine::Image>();
  });
  // Empty text and a null sprite do not stop the button from being made; the matching children
  // stay in place but are inactive.
  GameObject* plain = MyUtilsCreate::createButton("", nullptr, [] {});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->name(), "Button");
  EXPECT_FALSE(MyUtilsCreate::getChild(plain, "Text")->activeSelf());
  EXPECT_FALSE(MyUtilsCreate::getChild(plain, "Image")->activeSelf());

  int clicks = 0;
  auto sprite = displaytest::makeSprite(4, 4);
  GameObject* full = MyUtilsCreate::createButton("OK", sprite, [&] { ++clicks; });
  EXPECT_TRUE(MyUtilsCreate::getChild(full, "Text")->activeSelf());
  EXPECT_EQ(MyUtilsCreate::getChild(full, "Text")->getComponent<engine::Text>()->text(), "OK");
  EXPECT_EQ(MyUtilsCreate::getChild(full, "Image")->getComponent<engine::Image>()->sprite, sprite);
  // Invoking the event directly tests that the callback was attached, without going through
  // pointer input.
  full->getComponent<engine::Button>()->onClick.invoke();
  EXPECT_EQ(clicks, 1);

  // With the templates dropped, the same kind of call has nothing to copy and must return null
  // with a logged reason.
  engine::Templates::reset();
  engine::LogCapture log;
  EXPECT_EQ(MyUtilsCreate::createButton("OK", nullptr, [] {}), nullptr);
  EXPECT_TRUE(log.contains("cannot load the template!"));
}

TEST_F(CreateTest, DisabledButtonIsDimmedWithItsChildAndEnablingRestoresBoth) {
  GameObject& b = ui("button", {100, 40});
  b.addComponent<engine::Image>();
  auto& button = b.addComponent<engine::Button>();
  GameObject& icon = ui("Icon", {10, 10}, {0.5f, 0.5f}, &b);
  icon.addComponent<engine::Image>();

  // The true argument selects dimming by opacity, and the name picks the child that is dimmed
  // along with the button. Enabling has to be given the same name for the icon to return to 1.
  MyUtilsCreate::disableButton(&b, true, "Icon");
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&b), 0.5f);
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&icon), 0.5f);
  EXPECT_FALSE(button.enabled());
  MyUtilsCreate::enableButton(&b, true, "Icon");
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&b), 1.0f);
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&icon), 1.0f);
  EXPECT_TRUE(button.enabled());

  // With false as the last argument the state is shown by a grayscale material instead of opacity.
  // Enabling in the same mode takes that material off again, leaving none.
  MyUtilsCreate::updateButtonEnDisable(&button, false, false);
  ASSERT_NE(MyUtilsSprite::getMaterial(&b), nullptr);
  EXPECT_EQ(MyUtilsSprite::getMaterial(&b)->name(), "GrayscaleMaterial");
  MyUtilsCreate::updateButtonEnDisable(&button, true, false);
  EXPECT_EQ(MyUtilsSprite::getMaterial(&b), nullptr);

  engine::LogCapture log;
  MyUtilsCreate::disableButton(&ui("no button", {1, 1}), true, "");
  EXPECT_TRUE(log.contains("there is no Button component!"));
}

TEST_F(CreateTest, HotKeySitsOnTheCornerAwayFromThePivot) {
  engine::Templates::add("Templates/Hotkey", [](GameObject& root) {
    root.addComponent<engine::RectTransform>();
    GameObject& text = GameObject::create("Text", &root);
    text.addComponent<engine::RectTransform>();
    text.addComponent<engine::Text>();
  });
  struct Case {
    Vec2 pivot, want;
  } cases[] = {{{0.5f, 0.5f}, {-50, -20}}, {{0, 0}, {50, 20}}};
  for (const Case& c : cases) {
    GameObject& b = ui("button", {100, 40}, c.pivot);
    MyUtilsCreate::showHotKey(&b, "Q", true);
    GameObject* hotkey = MyUtilsCreate::getChild(&b, "Hotkey");
    ASSERT_NE(hotkey, nullptr);
    expectNear(ui_place::localPosition(*hotkey).xy(), c.want);
    expectNear(MyUtilsLayout::getUISize(hotkey), {100, 40});
    EXPECT_EQ(MyUtilsCreate::getChild(hotkey, "Text")->getComponent<engine::Text>()->text(), "Q");
    MyUtilsCreate::showHotKey(&b, "Q", false);
    EXPECT_FALSE(hotkey->activeSelf());
    // Showing again must wake the hidden hotkey and change its text. A child count of 1 proves
    // that no second one was added.
    MyUtilsCreate::showHotKey(&b, "W", true);
    EXPECT_TRUE(hotkey->activeSelf());
    EXPECT_EQ(b.childCount(), 1u);
    EXPECT_EQ(MyUtilsCreate::getChild(hotkey, "Text")->getComponent<engine::Text>()->text(), "W");
  }
  engine::LogCapture log;
  MyUtilsCreate::showHotKey(nullptr, "Q", true);
  // This object is neither null nor given a RectTransform, so it takes a different path from the
  // call above; together they account for the two warnings.
  MyUtilsCreate::showHotKey(&GameObject::create("world"), "Q", true);
  EXPECT_TRUE(log.contains("button is null!"));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

TEST_F(CreateTest, InfoPanelWithACanvasGroupFadesOtherwiseItIsActivated) {
  GameObject& block = ui("block", {100, 100});
  GameObject& faded = ui("Info Panel", {10, 10}, {0.5f, 0.5f}, &block);
  // The canvas group decides how the panel is hidden: with it the object stays active and its
  // alpha goes to 0, while the halo, which has none, is deactivated.
  auto& group = faded.addComponent<engine::CanvasGroup>();
  GameObject& halo = ui("Halo", {10, 10}, {0.5f, 0.5f}, &block);
  MyUtilsCreate::hideInfoPanel(&block);
  EXPECT_TRUE(faded.activeSelf());
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  MyUtilsCreate::showInfoPanel(&block);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  MyUtilsCreate::hideHalo(&block);
  EXPECT_FALSE(halo.activeSelf());
  MyUtilsCreate::showHalo(&block);
  EXPECT_TRUE(halo.activeSelf());
}

TEST_F(CreateTest, ChildrenAreRemovedAtTheEndOfTheFrame) {
  GameObject& parent = GameObject::create("parent");
  for (const char* n : {"a", "b", "c"}) GameObject::create(n, &parent);
  EXPECT_FALSE(MyUtilsCreate::removeChild(&parent, "missing"));
  MyUtilsCreate::hideAllChildren(&parent);
  for (GameObject* c : parent.children()) EXPECT_FALSE(c->activeSelf());
  MyUtilsCreate::removeAllChildren(&parent);
  // Removal only marks the children, so the parent still counts 3 until the step completes the
  // frame. Code that reads the child count straight after removing must allow for this.
  EXPECT_EQ(parent.childCount(), 3u);
  harness.step();
  EXPECT_EQ(parent.childCount(), 0u);
  // The cast gives the null pointer a definite type for the call; a null parent has to be
  // tolerated.
  MyUtilsCreate::removeAllChildren(static_cast<GameObject*>(nullptr));

  GameObject::create("x", &parent);
  EXPECT_TRUE(MyUtilsCreate::removeChild(&parent, "x"));
  harness.step();
  EXPECT_EQ(MyUtilsCreate::getChild(&parent, "x"), nullptr);
}

TEST_F(CreateTest, ReplacedUiObjectTakesTheOldNameRectAndFirstPlace) {
  GameObject& list = ui("list", {300, 300});
  ui("first", {10, 10}, {0.5f, 0.5f}, &list);
  GameObject& old = ui("Slot", {80, 30}, {0, 1}, &list);
  ui_place::setLocalPosition(old, {12, -8, 0});
  GameObject& fresh = ui("fresh", {5, 5});
  engine::Ref<GameObject> oldRef(old);
  // The old object was second in the list, at index 1, yet the replacement goes to index 0. It
  // also gives up its own name and its 5 x 5 size for those of the object it replaces.
  MyUtilsCreate::replaceObject(&old, &fresh);
  EXPECT_EQ(fresh.parent(), &list);
  EXPECT_EQ(fresh.name(), "Slot");
  EXPECT_EQ(fresh.siblingIndex(), 0);
  expectNear(MyUtilsLayout::getUISize(&fresh), {80, 30});
  expectNear(ui_place::localPosition(fresh).xy(), {12, -8});
  harness.step();
  EXPECT_FALSE(oldRef);
}

TEST_F(CreateTest, LineRunsFromAToBAtItsWidth) {
  // The canvas has to exist before the line is made, because the call is not given a parent.
  canvas();
  GameObject* line = MyUtilsCreate::createUILine({10, 10}, {10, 60}, {255, 0, 0, 255}, 3);
  ASSERT_NE(line, nullptr);
  // From (10, 10) to (10, 60) the length is 60 - 10 = 50. The object is 50 wide and 3 high, turned
  // by 90 degrees, and its position is the starting point, not the middle.
  expectNear(MyUtilsLayout::getUISize(line), {50, 3});
  EXPECT_NEAR(line->rotation(), 90.0f, 1e-3f);
  expectNear(line->position().xy(), {10, 10});
  EXPECT_EQ(MyUtilsSprite::getColor(line), Color(1, 0, 0, 1));
}

TEST_F(CreateTest, WorldTextIsCentredOnThePointAndDrawnOnTop) {
  GameObject* o = MyUtilsCreate::createTextMeshObject("Hello", {3, 1}, MyColor::gold, 32, 0.1f);
  auto* mesh = o->getComponent<engine::TextMesh>();
  EXPECT_EQ(mesh->sortingOrder, 32767);
  // Centring is measured on the drawn bounds rather than the object's position, since the
  // alignment of the text decides where the glyphs fall around it.
  EXPECT_NEAR(mesh->bounds().center.x, 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(o->position().y, 1.0f);
}

TEST_F(CreateTest, ColourfulPanelsCoverTheirRectangleAndAreTemporary) {
  engine::Ref<GameObject> p = MyUtilsCreate::createColorfulPanel(MyUtils::Rect{0, 0, 4, 2});
  ASSERT_TRUE(p);
  // The world panel is positioned by its centre, (0 + 4 / 2, 0 + 2 / 2) = (2, 1), whereas the UI
  // panel below sits at its rectangle's own x and y, (20, 30).
  expectNear(p->position().xy(), {2, 1});
  expectNear(MyUtils::getBoundarySize(p.get()), {4, 2});
  EXPECT_EQ(MyUtilsSprite::getColor(p.get()), MyUtilsCreate::COLORFUL_PANEL_COLOR);
  engine::Ref<GameObject> u = MyUtilsCreate::createUIColorfulPanel(MyUtils::Rect{20, 30, 50, 40}, &canvas());
  ASSERT_TRUE(u);
  expectNear(u->position().xy(), {20, 30});
  expectNear(MyUtilsLayout::getUISize(u.get()), {50, 40});
  MyUtilsDelay::clearAllTempObjects();
  harness.step();
  EXPECT_FALSE(p);
  EXPECT_FALSE(u);
}

TEST_F(CreateTest, UiCheckPointIsCentredOnThePointUnderTheNamedParent) {
  GameObject& parent = canvas();
  GameObject* mark = MyUtilsCreate::createCheckPointUI({200, 300}, 0.5f);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->parent(), &parent);
  expectNear(MyUtils::getBoundarySize(mark), {50, 50});
  // The mark is 50 wide, so to be centred on (200, 300) its position must be 25 less on both axes:
  // (175, 275).
  expectNear(mark->position().xy(), {175, 275});
  EXPECT_EQ(MyUtilsSprite::getColor(mark), MyUtilsCreate::CHECK_POINT_COLOR);
  // A parent name that matches nothing gives null rather than a mark placed somewhere else.
  EXPECT_EQ(MyUtilsCreate::createCheckPointUI({0, 0}, MyUtilsCreate::CHECK_POINT_COLOR, 1, "No Such Canvas"),
            nullptr);
}

TEST_F(CreateTest, ParticleEffectIsCopiedAtThePointUnderTheParent) {
  engine::Templates::add("Templates/Sparkle", [](GameObject&) {});
  GameObject& parent = GameObject::create("effects");
  // The parent is moved off the origin so that a point wrongly taken as local would show up: the
  // effect would land at x = 13 instead of 3.
  parent.setPosition({10, 0, 0});
  MyUtilsCreate::createParticleEffectObject("Sparkle", {3, 4}, &parent);
  ASSERT_EQ(parent.childCount(), 1u);
  expectNear(parent.child(0)->position().xy(), {3, 4});
  engine::LogCapture log;
  MyUtilsCreate::createParticleEffectObject("Missing", {0, 0}, &parent);
  EXPECT_EQ(parent.childCount(), 1u);
  EXPECT_TRUE(log.contains("filepath: Templates/Missing"));
}

}  // namespace
