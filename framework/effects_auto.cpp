/*
 * Does small jobs on the object a component sits on, largely from onCreated or onStarted, so the
 * fields have to be set before those run. Jobs due later go through Fade, or through MyUtilsDelay
 * with an engine::Ref that yields null once its target is gone. The fitting, placing and sorting
 * classes measure the object once and do not follow later changes; where there is a process(),
 * calling it again refreshes the result. AutoLoopImage keeps working in the fixed step, and
 * MyAnimationEventTrigger makes its callbacks reachable by name.
 */
#include "framework/effects_auto.h"

#include <cmath>

#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/object.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_color.h"
#include "framework/effects_drawing.h"
#include "framework/utils_delay.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"

namespace {
// Destroys the object after `seconds`, unless it has gone by then.
void destroyLater(engine::GameObject& obj, float seconds) {
  engine::Ref<engine::GameObject> ref(obj);
  MyUtilsDelay::delayProcess(seconds, [ref] {
    if (engine::GameObject* o = ref.get()) engine::World::destroy(*o);
  });
}
}  // namespace

// The component test decides the result, so an object with only a canvas group gets false and
// keeps its opacity.
bool setOpacityOf(engine::GameObject& obj, float alpha) {
  if (!obj.getComponent<engine::SpriteRenderer>() && !obj.getComponent<engine::Image>()) return false;
  MyUtilsSprite::setOpacity(&obj, alpha);
  return true;
}

// The state length is read once: 1.2 s plus a delay of 0.3 destroys the object after 1.5 s, even
// if the animator changes state meanwhile. Without an animator the object stays.
void AnimationAutoDestroy::onStarted() {
  if (auto* a = gameObject().getComponent<engine::Animator>())
    destroyLater(gameObject(), a->currentStateLength() + delay);
}

void AutoDestroyer::onStarted() {
  destroyLater(gameObject(), delay);
}

void ParticleEffectAutoDestroy::onStarted() {
  auto* ps = gameObject().getComponent<engine::ParticleSystem>();
  // A looping system has no end to wait for, so its object is left alone.
  if (ps && !ps->main.looping) destroyLater(gameObject(), ps->main.duration + delay);
}

// With the defaults an opaque object waits 3 s and is gone about a second later. One that is
// inactive in the hierarchy gets no fade and is not destroyed.
void AutoFadeOut::onStarted() {
  Fade::OutAndDestroy(&gameObject(), duration, delay);
}

void AutoHide::onCreated() {
  if (delay > 0) {
    // Runs on a throw-away host so that it fires while the object is inactive, and not at all once
    // the object is gone.
    engine::Ref<engine::GameObject> ref(gameObject());
    MyUtilsDelay::delayProcess(delay, [ref] {
      if (engine::GameObject* o = ref.get()) o->setActive(false);
    });
  } else {
    gameObject().setActive(false);
  }
}

void AutoOpaque::onStarted() {
  if (!setOpacityOf(gameObject(), 1.0f)) log("cannot find sprite or image component...");
}

void AutoTransparent::onStarted() {
  if (!isActiveAndEnabled()) return;
  if (!setOpacityOf(gameObject(), 0.0f)) log("cannot find sprite or image component...");
}

void AutoFillScreen::onCreated() {
  if (auto* rt = gameObject().getComponent<engine::RectTransform>()) {
    rt->setSize(MyUtils::getScreenSize());
    return;
  }
  const engine::Vec2 e = MyUtils::getBoundarySize(&gameObject());
  const engine::Vec3 s = gameObject().localScale();
  const engine::Vec2 W = MyUtils::getWorldSize();
  // Nothing to measure against: leave the scale as the layout set it.
  if (e.x <= 0 || e.y <= 0 || s.x == 0 || s.y == 0) return;
  // Measured size divided by scale is the unscaled size: 4 wide at scale 2 is 2, so a world width
  // of 10 needs scale 5. Padding is added to the scale, so 0.1 makes it 5.1, or 10.2 wide.
  gameObject().setLocalScale({W.x / (e.x / s.x) + padding.x, W.y / (e.y / s.y) + padding.y, 0});
}

void AutoPositionAdjustment::process() {
  auto* rt = gameObject().getComponent<engine::RectTransform>();
  if (rt && rt->anchorMin == engine::Vec2{0, 0} && rt->anchorMax == engine::Vec2{1, 1}) return;
  using HA = CommonConst::HorizontalAlignment;
  using VA = CommonConst::VerticalAlignment;
  // A single Unknown axis is still placed: it starts at 0, takes the offset and is then checked
  // against the padding.
  if (horizonalAlignemnt == HA::Unknown && verticalAlignment == VA::Unknown) return;
  if (!rt) {
    logWarning("[AutoPositionAdjustment] " + gameObject().name() + " has no UI rectangle");
    return;
  }
  const engine::Vec2 S = MyUtils::getScreenSize();
  const engine::Vec2 e = MyUtils::getBoundarySize(&gameObject());
  const float p = padding;
  float x = 0, y = 0;
  switch (horizonalAlignemnt) {
    case HA::Left:
      x = p;
      break;
    case HA::Center:
      x = (S.x - e.x) / 2;
      break;
    case HA::Right:
      // On a screen 800 wide, an element 200 wide with padding 10 lands at 590. An offset of 50
      // makes 640, whose right edge passes 790, so the check below brings it back to 590.
      x = S.x - p - e.x;
      break;
    default:
      break;
  }
  x += offset.x;
  if (x < p) {
    x = p;
  } else if (x + e.x > S.x - p) {
    x = S.x - p - e.x;
  }
  switch (verticalAlignment) {
    case VA::Bottom:
      y = p;
      break;
    case VA::Middle:
      y = (S.y - e.y) / 2;
      break;
    case VA::Top:
      y = S.y - p - e.y;
      break;
    default:
      break;
  }
  y += offset.y;
  if (y < p) {
    y = p;
  } else if (y + e.y > S.y - p) {
    y = S.y - p - e.y;
  }
  setPosition(x, y);
}

// x and y name the lower left corner, which the pivot turns into the position: 590 with width 200
// and pivot 0.5 becomes 690.
void AutoPositionAdjustment::setPosition(float x, float y) {
  auto* rt = gameObject().getComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Vec2 e = MyUtils::getBoundarySize(&gameObject());
  gameObject().setPosition({x + e.x * rt->pivot.x, y + e.y * rt->pivot.y, 0});
}

void AutoRepositionFieldAndValue::onStarted() {
  engine::GameObject* label = refObj.get();
  if (!label) {
    logWarning("refObj is null!");
    return;
  }
  float w = 0;
  if (auto* t = label->getComponent<engine::Text>()) w = t->preferredWidth();
  const engine::Vec3 p = gameObject().localPosition();
  // A label at 20 with text 80 wide, scale 1.5 and gap 5 gives 145. Both positions are local, so
  // the two objects need a common parent to line up.
  gameObject().setLocalPosition({label->localPosition().x + w * label->localScale().x + gap, p.y, p.z});
}

void AutoResetPosition::onActivated() {
  gameObject().setLocalPosition({0, 0, 0});
}

void AutoSortingOrder::onCreated() {
  if (delayTime > 0) {
    engine::Ref<AutoSortingOrder> self(this);
    MyUtilsDelay::delayProcess(delayTime, [self] {
      if (AutoSortingOrder* s = self.get()) s->process();
    });
  } else {
    process();
  }
}

engine::Vec2 AutoSortingOrder::getCenterBottomPos() {
  const engine::Vec3 p = gameObject().position();
  return {p.x, p.y - MyUtils::getBoundarySize(&gameObject()).y / 2};
}

void AutoSortingOrder::process() {
  int order;
  if (engine::GameObject* ref = refObj.get()) {
    order = MyUtilsLayout::getSortingOrder(ref) + offset;
  } else {
    const float H = MyUtils::getWorldSize().y;
    // Lower on the screen means a higher order: with H = 10 and offset 0, a bottom edge at 2 gives
    // 2400 and one at -1 gives 3300.
    order = offset + numeric::toInt((H - getCenterBottomPos().y) * 300.0f);
  }
  MyUtilsLayout::setSortingOrder(&gameObject(), order);
  if (gameObject().getComponent<MySpriteShadow>()) {
    if (engine::GameObject* sh = gameObject().findChild("Shadow"))
      MyUtilsLayout::setSortingOrder(sh, order - 1);
  }
  if (bIncludeChildren) {
    for (engine::GameObject* c : gameObject().children()) MyUtilsLayout::setSortingOrder(c, order + 1);
  }
}

void AutoLoopImage::onStarted() {
  if (!gameObject().getComponent<engine::Image>()) engine::World::destroy(*this);
}

void AutoLoopImage::onFixedStep() {
  elapsedTime += engine::Time::fixedDeltaTime();
  if (elapsedTime > interval) {
    // The excess is dropped, not carried over: with steps of 0.3 s and an interval of 1, the image
    // changes every 1.2 s.
    elapsedTime = 0;
    changeImage();
  }
}

void AutoLoopImage::changeImage() {
  if (fileNames.empty()) return;
  // Advancing first means that entry 0 comes up only when the list wraps. The empty check above
  // keeps the modulo from dividing by zero.
  index = (index + 1) % static_cast<int>(fileNames.size());
  auto sp = engine::SpriteSheets::sprite("Images/" + CommonConst::SPRITE_SHEET_DEFAULT, fileNames[index]);
  if (sp) MyUtilsSprite::changeSprite(&gameObject(), sp);
}

const engine::CallTableBase* MyAnimationEventTrigger::callTable() const {
  // Built on the first call and shared by all instances; a new trigger needs an entry here to be
  // found by name.
  static const engine::CallTable<MyAnimationEventTrigger> table(
      {{"trigger1", &MyAnimationEventTrigger::trigger1},
       {"trigger2", &MyAnimationEventTrigger::trigger2},
       {"trigger3", &MyAnimationEventTrigger::trigger3},
       {"trigger4", &MyAnimationEventTrigger::trigger4},
       {"trigger5", &MyAnimationEventTrigger::trigger5}});
  return &table;
}
