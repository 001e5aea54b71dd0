/*
 * Animates the colour or opacity of an object over time. The interval-based blinkers count fixed
 * steps and, after each change, set elapsedTime back to delay instead of 0, so the delay passes
 * only once. Fade works per frame: To adds the component, onStarted picks the direction, and
 * onFrame steps the opacity, then removes the component and runs its callback. MyFadeEffect and
 * ChangeColorByScale recompute their value each frame and have no end of their own.
 */
#include "framework/effects_color.h"

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/time.h"
#include "framework/utils_sprite.h"

void MyFlash::onFixedStep() {
  if (bStopped) return;
  elapsedTime += engine::Time::fixedDeltaTime();
  if (elapsedTime > delay + interval && (maxCount < 0 || (maxCount != 0 && count < maxCount))) {
    // From bState false with maxCount 3, the object turns color1, color2, color1 and stays there.
    MyUtilsSprite::setColor(&gameObject(), bState ? color2 : color1);
    bState = !bState;
    elapsedTime = delay;
    ++count;
  }
}

// bState is kept, so a restart goes on with whichever colour is due next.
void MyFlash::start() {
  gameObject().setActive(true);
  elapsedTime = 0;
  count = 0;
  bStopped = false;
}

void MyFlash::stop() {
  gameObject().setActive(false);
  bStopped = true;
}

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace {
// Counts that wrap before they could overflow.
int nextCount(int n) {
  // The count runs from 0 to 999999; since the last value is odd and 0 is even, the alternation in
  // MyBlink goes on unbroken.
  return n + 1 >= 1000000 ? 0 : n + 1;
}
}  // namespace

// --- Fade ---

void Fade::Set(engine::GameObject* gobj, float alphaVal) {
  MyUtilsSprite::setOpacity(gobj, alphaVal);
}

void Fade::Set(engine::Component* comp, float alphaVal) {
  if (comp) MyUtilsSprite::setOpacity(comp->owner(), alphaVal);
}

void Fade::To(engine::GameObject* gobj, float duration, float delayTime, float targetAlphaValue,
              OnFinishedDelegate aCallback) {
  // On an inactive object nothing is started and the callback is never called.
  if (!gobj || !gobj->activeInHierarchy()) return;
  // The fade it replaces goes without its callback.
  for (Fade* old : gobj->getComponents<Fade>()) {
    old->onFinishedCB = nullptr;
    old->setEnabled(false);
    engine::World::destroy(*old);
  }
  Fade& f = gobj->addComponent<Fade>();
  // Starting from the present opacity lets a new fade take over from a running one without a jump.
  f.alpha = MyUtilsSprite::getOpacity(gobj);
  f.onFinishedCB = std::move(aCallback);
  f.delayTime = delayTime;
  f.duration = duration;
  f.targetAlpha = targetAlphaValue;
}

void Fade::OutAndHide(engine::GameObject* gobj, float duration, float delayTime) {
  if (!gobj || !gobj->activeInHierarchy()) return;
  engine::Ref<engine::GameObject> ref(gobj);
  // A later To on the same object discards this callback, and the hiding with it.
  To(gobj, duration, delayTime, 0.0f, [ref] {
    if (engine::GameObject* o = ref.get()) o->setActive(false);
  });
}

void Fade::OutAndDestroy(engine::GameObject* gobj, float duration, float delayTime) {
  if (!gobj || !gobj->activeInHierarchy()) return;
  engine::Ref<engine::GameObject> ref(gobj);
  To(gobj, duration, delayTime, 0.0f, [ref] {
    if (engine::GameObject* o = ref.get()) engine::World::destroy(*o);
  });
}

void Fade::onFrame() {
  const float dt = engine::Time::deltaTime();
  if (delayTime > 0 && elapsedTime < delayTime) {
    elapsedTime += dt;
    return;
  }
  const bool reached = bDecreaseAlpha ? !(alpha > targetAlpha) : !(alpha < targetAlpha);
  if (duration > 0 && !reached) {
    // duration is the time for a full change of 1, so going from 0.5 to 0 with duration 2 takes 1
    // s. A duration of 0 or less never gets here, which keeps the division from seeing zero.
    alpha += (bDecreaseAlpha ? -dt : dt) / duration;
    Set(&gameObject(), alpha);
    return;
  }
  // Moved to a local first because the callback may destroy the object or start another fade;
  // nothing of this component is touched after the call.
  OnFinishedDelegate cb = std::move(onFinishedCB);
  onFinishedCB = nullptr;
  engine::World::destroy(*this);
  if (cb) cb();
}

// --- MyBlink ---

void MyBlink::onStarted() {
  engine::GameObject& o = gameObject();
  // Only the first kind found is driven, so a canvas group takes precedence over a sprite, image
  // or text.
  if (auto* g = o.getComponent<engine::CanvasGroup>()) {
    cg = engine::Ref<engine::CanvasGroup>(g);
  } else if (auto* s = o.getComponent<engine::SpriteRenderer>()) {
    sr = engine::Ref<engine::SpriteRenderer>(s);
    color = s->color;
  } else if (auto* i = o.getComponent<engine::Image>()) {
    imgobj = engine::Ref<engine::Image>(i);
    color = i->color;
  } else if (auto* t = o.getComponent<engine::Text>()) {
    textobj = engine::Ref<engine::Text>(t);
    color = t->color;
  }
  if (interval <= 0) interval = DEFAULT_INTERVAL;
}

void MyBlink::apply(float opacity) {
  if (engine::CanvasGroup* g = cg.get()) {
    g->alpha = opacity;
    return;
  }
  // The colour cached at start is written back whole, so a tint set elsewhere in the meantime is
  // overwritten.
  color.a = opacity;
  if (auto* s = sr.get()) {
    s->color = color;
  } else if (auto* i = imgobj.get()) {
    i->color = color;
  } else if (auto* t = textobj.get()) {
    t->color = color;
  }
}

void MyBlink::onFixedStep() {
  if (bFadeEffect) {
    if (elapsedTime > delay) {
      // Maps the sine from -1..1 to minOpacity..maxOpacity. A full swing takes 2 pi times
      // interval, about 3.14 s at 0.5.
      apply(minOpacity + (maxOpacity - minOpacity) * (std::sin(elapsedTime / interval) + 1.0f) / 2.0f);
    }
  } else if (elapsedTime > delay + interval) {
    updateCount = nextCount(updateCount);
    elapsedTime = delay;
    apply(updateCount % 2 == 1 ? minOpacity : maxOpacity);
  }
  elapsedTime += engine::Time::fixedDeltaTime();
}

// --- MyColorBlink ---

void MyColorBlink::onStarted() {
  engine::GameObject& o = gameObject();
  if (auto* s = o.getComponent<engine::SpriteRenderer>()) {
    sr = engine::Ref<engine::SpriteRenderer>(s);
  } else if (auto* i = o.getComponent<engine::Image>()) {
    imgobj = engine::Ref<engine::Image>(i);
  } else if (auto* t = o.getComponent<engine::Text>()) {
    textobj = engine::Ref<engine::Text>(t);
  }
  if (interval <= 0) interval = DEFAULT_INTERVAL;
}

void MyColorBlink::onFixedStep() {
  if (elapsedTime > delay + interval) {
    elapsedTime = delay;
    updateCount = nextCount(updateCount);
    if (colorArray.empty()) {
      logWarning("colorArray is empty!");
    } else {
      // The count was raised before this, so three colours first appear in the order 1, 2, 0.
      const engine::Color c = colorArray[static_cast<size_t>(updateCount) % colorArray.size()];
      if (auto* s = sr.get()) {
        s->color = c;
      } else if (auto* i = imgobj.get()) {
        i->color = c;
      } else if (auto* t = textobj.get()) {
        t->color = c;
      }
    }
  }
  elapsedTime += engine::Time::fixedDeltaTime();
}

// --- MyFadeEffect ---

void MyFadeEffect::onFrame() {
  if (bStopped || !gameObject().activeInHierarchy()) return;
  // The midpoint plus a swing of half the range: limits of 0.2 and 1 give 0.6 plus or minus 0.4.
  MyUtilsSprite::setOpacity(&gameObject(), (maxOpacity + minOpacity) / 2 +
                                               (maxOpacity - minOpacity) / 2 * std::sin(elapsedTime * speed));
  elapsedTime += engine::Time::deltaTime();
}

// --- ChangeColorByScale ---

void ChangeColorByScale::onStarted() {
  if (!image) image = gameObject().getComponent<engine::Image>();
}

void ChangeColorByScale::onFrame() {
  engine::Image* img = image.get();
  if (!img) return;
  // Taking alpha from the image leaves only red, green and blue to the blend.
  minColor.a = img->color.a;
  maxColor.a = img->color.a;
  const engine::Vec3 sc = gameObject().localScale();
  const float s = selectedAxis == SelectedAxis::xAxis   ? sc.x
                  : selectedAxis == SelectedAxis::yAxis ? sc.y
                                                        : sc.z;
  // With minValue 0 and maxValue 2, a scale of 0.25 gives 0.5, halfway between the colours; from
  // scale 0.5 up the result stays at maxColor.
  const float v = minValue + (maxValue - minValue) * std::clamp(s, 0.0f, 1.0f);
  const float t = std::clamp(v, 0.0f, 1.0f);
  img->color =
      engine::Color(minColor.r + (maxColor.r - minColor.r) * t, minColor.g + (maxColor.g - minColor.g) * t,
                    minColor.b + (maxColor.b - minColor.b) * t, minColor.a + (maxColor.a - minColor.a) * t);
}
