#include "framework/utils_sprite.h"

#include <gtest/gtest.h>

#include "core/const_colors.h"
#include "core/display_test_support.h"
#include "core/my_utils.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/text/font.h"
#include "framework/utils_layout.h"

using engine::Color;
using engine::GameObject;

namespace {

class SpriteHelpersTest : public displaytest::DisplayTest {};

void expectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

TEST(ColorHelpers, TintMovesTowardTheReferenceWithinZeroToOneAndIsOpaque) {
  const Color black(0, 0, 0, 1), white(1, 1, 1, 1);
  struct Case {
    Color from;
    float percent;
    Color want;
  } cases[] = {
      {black, 0.25f, {0.25f, 0.25f, 0.25f, 1}},
      {black, 3.0f, white},
      {black, -1.0f, black},
      {Color(0, 0, 0, 0.5f), 0.5f, {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) expectColor(MyUtilsSprite::tintColor(c.from, white, c.percent), c.want);
}

TEST(TextHelpers, LineBreaksAndSpacesAreRemovedOneKindAtATime) {
  EXPECT_EQ(MyUtilsSprite::removeCRLF("a\r\nb\n"), "ab");
  EXPECT_EQ(MyUtilsSprite::removeWhiteSpace(" a b\t"), "ab\t");
  EXPECT_EQ(MyUtilsSprite::removeWhiteSpace("x\ny"), "x\ny");
}

TEST_F(SpriteHelpersTest, OpacityIsClampedAndOnlyTheAlphaChanges) {
  GameObject& s = spriteObj("s", 1, 1);
  auto* sr = s.getComponent<engine::SpriteRenderer>();
  struct Case {
    float set, want;
  } cases[] = {{2.0f, 1.0f}, {-0.5f, 0.0f}, {0.3f, 0.3f}};
  for (const Case& c : cases) {
    sr->color = Color(0.2f, 0.4f, 0.6f, 0.7f);
    MyUtilsSprite::setOpacity(&s, c.set);
    expectColor(sr->color, {0.2f, 0.4f, 0.6f, c.want});
    EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&s), c.want);
  }
}

TEST_F(SpriteHelpersTest, OpacityPrefersTheCanvasGroupThenFallsBackToUiGraphicAndCanvasRenderer) {
  GameObject& grouped = spriteObj("grouped", 1, 1);
  auto& group = grouped.addComponent<engine::CanvasGroup>();
  MyUtilsSprite::setOpacity(&grouped, 0.4f);
  EXPECT_FLOAT_EQ(group.alpha, 0.4f);
  EXPECT_FLOAT_EQ(grouped.getComponent<engine::SpriteRenderer>()->color.a, 1.0f);
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&grouped), 0.4f);

  GameObject& image = ui("image", {10, 10});
  auto& img = image.addComponent<engine::Image>();
  MyUtilsSprite::setOpacity(&image, 0.25f);
  EXPECT_FLOAT_EQ(img.color.a, 0.25f);

  GameObject& bare = ui("bare", {10, 10});
  auto& cr = bare.addComponent<engine::CanvasRenderer>();
  MyUtilsSprite::setOpacity(&bare, 0.5f);
  EXPECT_FLOAT_EQ(cr.alpha, 0.5f);
  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacityUI(&bare), 0.5f);

  EXPECT_FLOAT_EQ(MyUtilsSprite::getOpacity(&GameObject::create("nothing")), -999.0f);
}

TEST_F(SpriteHelpersTest, CanvasGroupShowWithoutInteractionKeepsPointerInputOff) {
  GameObject& panel = ui("panel", {10, 10});
  auto& group = panel.addComponent<engine::CanvasGroup>();
  MyUtilsSprite::hideUIByCanvasGroup(&panel);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_FALSE(group.interactable);
  MyUtilsSprite::showUIByCanvasGroup(&panel, false);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_FALSE(group.interactable);
  MyUtilsSprite::showUIByCanvasGroup(&panel, true);
  EXPECT_TRUE(group.blocksRaycasts);
  EXPECT_TRUE(group.interactable);

  engine::LogCapture log;
  MyUtilsSprite::hideUIByCanvasGroup(&ui("plain", {1, 1}));
  EXPECT_TRUE(log.contains("cannot get the CanvasGroup component!"));
}

TEST_F(SpriteHelpersTest, SpriteAndColourGoToTheSpriteRendererBeforeTheImage) {
  GameObject& both = ui("both", {10, 10});
  auto& sr = both.addComponent<engine::SpriteRenderer>();
  auto& img = both.addComponent<engine::Image>();
  auto sprite = displaytest::makeSprite(4, 4);
  EXPECT_TRUE(MyUtilsSprite::changeSprite(&both, sprite));
  EXPECT_EQ(sr.sprite, sprite);
  EXPECT_EQ(img.sprite, nullptr);
  MyUtilsSprite::setColor(&both, "#FF0000");
  expectColor(sr.color, {1, 0, 0, 1});
  expectColor(img.color, Color::white());

  GameObject& imageOnly = ui("image", {10, 10});
  auto& onlyImg = imageOnly.addComponent<engine::Image>();
  onlyImg.sprite = sprite;
  EXPECT_TRUE(MyUtilsSprite::changeSprite(&imageOnly, nullptr));  // a null sprite clears the picture
  EXPECT_EQ(onlyImg.sprite, nullptr);

  engine::LogCapture log;
  EXPECT_FALSE(MyUtilsSprite::changeSprite(&GameObject::create("none"), sprite));
  expectColor(MyUtilsSprite::getColor(&GameObject::create("none2")), MyColor::transparent);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

TEST_F(SpriteHelpersTest, TextGoesToTheUiTextElseTheTextMeshAndChildrenByDirectName) {
  GameObject& label = ui("label", {100, 20});
  auto& text = label.addComponent<engine::Text>();
  GameObject& world = GameObject::create("world");
  auto& mesh = world.addComponent<engine::TextMesh>();
  MyUtilsSprite::changeText(&label, "ui");
  MyUtilsSprite::changeText(&world, "mesh");
  EXPECT_EQ(text.text(), "ui");
  EXPECT_EQ(mesh.text(), "mesh");

  GameObject& parent = ui("parent", {10, 10});
  GameObject& child = ui("Text", {10, 10}, {0.5f, 0.5f}, &parent);
  auto& childText = child.addComponent<engine::Text>();
  GameObject& grandchild = ui("Deep", {10, 10}, {0.5f, 0.5f}, &child);
  auto& deepText = grandchild.addComponent<engine::Text>();
  MyUtilsSprite::changeChildText(&parent, "child", "Text");
  MyUtilsSprite::changeChildText(&parent, "never", "Deep");  // not a direct child
  EXPECT_EQ(childText.text(), "child");
  EXPECT_EQ(deepText.text(), "");

  engine::LogCapture log;
  MyUtilsSprite::changeText(&GameObject::create("plain"), "x");
  MyUtilsSprite::changeText(static_cast<GameObject*>(nullptr), "x");
  EXPECT_TRUE(log.contains("cannot find text component..."));
  EXPECT_TRUE(log.contains("the game object is null!"));
}

TEST_F(SpriteHelpersTest, MaterialsComeFromTheMaterialsFolderAndTheFillMaterialIsShared) {
  GameObject& a = ui("a", {10, 10});
  auto& imgA = a.addComponent<engine::Image>();
  GameObject& b = spriteObj("b", 1, 1);
  auto* srB = b.getComponent<engine::SpriteRenderer>();

  MyUtilsSprite::grayscale(&a);
  ASSERT_NE(imgA.material, nullptr);
  EXPECT_EQ(imgA.material->name(), "GrayscaleMaterial");
  MyUtilsSprite::ungrayscale(&a);
  EXPECT_EQ(imgA.material, nullptr);
  MyUtilsSprite::grayscale(&b);  // only UI images turn grey
  EXPECT_EQ(srB->material, nullptr);

  MyUtilsSprite::fillColor(&a, Color(1, 0, 0, 1));
  MyUtilsSprite::fillColor(&b, Color(0, 0, 1, 1));
  ASSERT_NE(srB->material, nullptr);
  EXPECT_EQ(imgA.material, srB->material);
  expectColor(imgA.material->getColor("_Color"), {0, 0, 1, 1});
  MyUtilsSprite::fillColor(&b);
  expectColor(srB->material->getColor("_Color"), MyColor::filledColor);

  EXPECT_EQ(MyUtilsSprite::changeMaterial(&b, "NoSuchMaterial"), nullptr);
  EXPECT_EQ(srB->material, nullptr);
  EXPECT_TRUE(MyUtilsSprite::resetSpriteMaterial(&b));
  EXPECT_EQ(srB->material, MyUtilsSprite::spriteDefaultMat());
  b.setActive(false);
  EXPECT_FALSE(MyUtilsSprite::resetSpriteMaterial(&b));
  EXPECT_FALSE(MyUtilsSprite::resetSpriteMaterial(&a));  // no sprite renderer
}

TEST_F(SpriteHelpersTest, TextPaddingOnlyChangesTextsStretchedOverTheirParent) {
  GameObject& parent = ui("parent", {200, 100});
  GameObject& stretched = ui("stretched", {0, 0}, {0.5f, 0.5f}, &parent);
  stretched.addComponent<engine::Text>();
  stretched.getComponent<engine::RectTransform>()->stretch();
  GameObject& corner = ui("corner", {50, 20}, {0, 1}, &parent);
  corner.addComponent<engine::Text>();
  auto* cornerRt = corner.getComponent<engine::RectTransform>();
  cornerRt->anchorMin = cornerRt->anchorMax = {0, 1};
  const engine::Vec2 cornerMin = cornerRt->offsetMin();

  MyUtilsSprite::resetAllObjectsTextPadding(&parent);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTLeft(&stretched), 10.0f);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTRight(&stretched), 10.0f);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTBottom(&stretched), 5.0f);
  EXPECT_FLOAT_EQ(MyUtilsLayout::getRTTop(&stretched), 10.0f);
  EXPECT_EQ(cornerRt->offsetMin(), cornerMin);
}

TEST_F(SpriteHelpersTest, FontsChangeOnEveryObjectBelowTheParentButNotOnTheParent) {
  auto font = engine::Fonts::get(engine::Fonts::kPixelFont);
  ASSERT_NE(font, nullptr);
  GameObject& parent = ui("parent", {10, 10});
  auto& own = parent.addComponent<engine::Text>();
  GameObject& child = ui("child", {10, 10}, {0.5f, 0.5f}, &parent);
  auto& childText = child.addComponent<engine::Text>();
  GameObject& grandchild = GameObject::create("grandchild", &child);
  auto& mesh = grandchild.addComponent<engine::TextMesh>();
  MyUtilsSprite::resetAllObjectsFont(&parent, font);
  EXPECT_EQ(own.font(), nullptr);
  EXPECT_EQ(childText.font(), font);
  EXPECT_EQ(mesh.font(), font);
}

TEST_F(SpriteHelpersTest, ParticleScaleAdaptsOnlyPositiveSpeedAndGravity) {
  GameObject& fx = GameObject::create("fx");
  auto& ps = fx.addComponent<engine::ParticleSystem>();
  struct Case {
    float speed, gravity, scale, wantSpeed, wantGravity;
  } cases[] = {{3, 0, 2, 12, 0}, {3, 4, 0.5f, 3, 1}, {0, -1, 2, 0, -1}};
  for (const Case& c : cases) {
    ps.main.startSpeed = c.speed;
    ps.main.gravityModifier = c.gravity;
    MyUtilsSprite::adjustParticleEffectScale(&fx, c.scale);
    EXPECT_FLOAT_EQ(ps.main.startSpeed, c.wantSpeed);
    EXPECT_FLOAT_EQ(ps.main.gravityModifier, c.wantGravity);
    EXPECT_EQ(fx.localScale(), engine::Vec3(c.scale, c.scale, 1));
  }
}

TEST_F(SpriteHelpersTest, FillAmountAndAnimatorPlayState) {
  GameObject& bar = ui("bar", {10, 10});
  auto& img = bar.addComponent<engine::Image>();
  MyUtilsSprite::setImageFillAmount(&bar, 0.3f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 0.3f);

  EXPECT_FALSE(MyUtilsSprite::IsAnimatorPlaying(nullptr));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "walk";
  engine::AnimationState state;
  state.name = "walk";
  state.frames = {displaytest::makeSprite(2, 2), displaytest::makeSprite(2, 2)};
  state.frameRate = 10.0f;
  state.loop = false;
  controller->states.push_back(state);
  engine::AnimatorControllers::registerController("Animations/AnimController/walk", controller);

  GameObject& walker = spriteObj("walker", 1, 1);
  auto& animator = walker.addComponent<engine::Animator>();
  MyUtilsSprite::changeAnimator(&walker, "walk");
  ASSERT_EQ(animator.controller(), controller);
  EXPECT_TRUE(MyUtilsSprite::IsAnimatorPlaying(&animator));
  MyUtilsSprite::changeAnimator(&walker, "missing");
  EXPECT_EQ(animator.controller(), nullptr);
}

}  // namespace
