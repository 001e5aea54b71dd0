/*
 * Changes an object's opacity, colour, material, position or scale, mostly in steps of a coroutine
 * that waits between them. blink and shakeObject run on the object's own first behaviour, so
 * stopAllRoutines on that object ends them. blinkFadeOut and fadeColor run on a separate host
 * object, which their routine destroys as its last act, so they need no behaviour on the target
 * and stopAllRoutines on the target does not reach them. flash leaves its waiting to delayProcess.
 * The routines hold objects through Ref, because a target can disappear during a wait.
 */
#include "framework/utils_effects.h"

#include <memory>

#include "core/utils_log.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/tween_targets.h"
#include "engine/ui/graphic.h"
#include "framework/my_object.h"
#include "framework/utils_delay.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"

using engine::GameObject;
using engine::Ref;

namespace {

// A throw-away object whose MyObject hosts one routine; the routine destroys it at its end.
MyObject& newEffectHost() {
  GameObject& host = GameObject::create(MyUtilsEffects::BLINK_FADE_OUT_OBJECT_NAME);
  return host.addComponent<MyObject>();
}

}  // namespace

// Goes through the components in their stored order, and the first match wins. Starting and
// stopping must both use this choice: if a matching component came to stand before the old one,
// stopAllRoutines would look at a different host than the one blink started on.
engine::Component* MyUtilsEffects::firstBehaviour(const GameObject* obj) {
  if (!obj) return nullptr;
  for (size_t i = 0; i < obj->componentCount(); ++i) {
    engine::Component* c = obj->componentAt(i);
    if (dynamic_cast<MyBehaviour*>(c) || dynamic_cast<engine::Text*>(c)) return c;
  }
  return nullptr;
}

void MyUtilsEffects::shiftObject(GameObject* obj, engine::Vec2 offset) {
  if (!obj) {
    MyUtilsLog::logWarning("obj is null!");
    return;
  }
  const engine::Vec3 p = obj->position();
  // Goes through ui_place so that a rect transform's anchored position follows the move; setting
  // the object's position alone would leave the two out of step.
  ui_place::setPosition(*obj, {p.x + offset.x, p.y + offset.y, p.z});
}

void MyUtilsEffects::stopAllRoutines(GameObject* obj) {
  engine::Component* host = firstBehaviour(obj);
  if (!host) {
    MyUtilsLog::logWarning("cannot find behaviour component!");
    return;
  }
  // Stops whatever runs on that component, not just the effects started here, for example a
  // delayed call hosted by the same component.
  engine::stopRoutines(*host);
}

void MyUtilsEffects::blink(GameObject* obj, float duration, float interval) {
  if (!obj || !obj->activeInHierarchy()) {
    MyUtilsLog::logWarning("the game object is not visible!");
    return;
  }
  engine::Component* host = firstBehaviour(obj);
  if (!host) {
    MyUtilsLog::logWarning("there is no behaviour component...");
    return;
  }
  engine::startRoutine(*host, processBlinkRoutine(obj, duration, interval));
}

// Waits one interval before the first change, then switches on and off in turn. The time is
// checked after each change and must exceed duration: with duration 1 and interval 0.25, elapsed
// reaches 1.0 at the fourth change without ending it, and the fifth, an "on" step, is the last.
engine::Routine MyUtilsEffects::processBlinkRoutine(Ref<GameObject> obj, float duration, float interval) {
  int count = 0;
  float elapsed = 0.0f;
  co_await engine::wait(interval);
  for (;;) {
    // Asks for 255 on even steps; setOpacity clamps it to 1.
    MyUtilsSprite::setOpacity(obj.get(), count % 2 == 0 ? 255.0f : 0.0f);
    ++count;
    elapsed += interval;
    if (duration > 0.0f && elapsed > duration) co_return;
    co_await engine::wait(interval);
  }
}

void MyUtilsEffects::blinkFadeOut(GameObject* obj, float duration, int repeat, bool bAutoDestroy,
                                  MyUtilsDelay::MyCallback callback) {
  MyObject& host = newEffectHost();
  engine::startRoutine(host, processBlinkFadeOutRoutine(&host.gameObject(), obj, duration, repeat,
                                                        bAutoDestroy, std::move(callback)));
}

// Lowers a base line evenly and swings 0.2 below and above it by turns. With opacity 1, duration 2
// and repeat 4, a step comes every 0.5 s and the base line runs 1, 0.75, 0.5, 0.25, so the
// opacities asked for are 0.8, 0.95, 0.3 and 0.45.
engine::Routine MyUtilsEffects::processBlinkFadeOutRoutine(Ref<GameObject> host, Ref<GameObject> obj,
                                                           float duration, int repeat, bool bAutoDestroy,
                                                           MyUtilsDelay::MyCallback callback) {
  // Guards the divisions below; with repeat at 0 or less there is no wait at all, and the routine
  // goes straight to its closing steps.
  if (repeat > 0) {
    const float delay = duration / static_cast<float>(repeat);
    const float start = MyUtilsSprite::getOpacity(obj.get());
    const float offset = start / static_cast<float>(repeat);
    for (int i = 0; i < repeat; ++i) {
      co_await engine::wait(delay);
      if (GameObject* o = obj.get()) {
        const float line = start - offset * static_cast<float>(i);
        MyUtilsSprite::setOpacity(o, i % 2 == 0 ? line - 0.2f : line + 0.2f);
      }
    }
  }
  if (bAutoDestroy) {
    if (GameObject* o = obj.get()) engine::destroy(*o);
  }
  if (callback) callback();
  // The host comes last because it carries this very routine; the target's removal and the
  // callback have to be done before it goes.
  if (GameObject* h = host.get()) engine::destroy(*h);
}

void MyUtilsEffects::fadeColor(GameObject* obj, engine::Color32 beginColor, engine::Color32 endColor,
                               float duration) {
  MyObject& host = newEffectHost();
  engine::startRoutine(host, processFadeColor(&host.gameObject(), obj, beginColor, endColor, duration));
}

engine::Routine MyUtilsEffects::processFadeColor(Ref<GameObject> host, Ref<GameObject> obj,
                                                 engine::Color32 beginColor, engine::Color32 endColor,
                                                 float duration) {
  constexpr int count = 50;
  // Whole steps, the fraction dropped toward zero: the fade may stop short of endColor.
  const int diffR = (static_cast<int>(endColor.r) - beginColor.r) / count;
  const int diffG = (static_cast<int>(endColor.g) - beginColor.g) / count;
  const int diffB = (static_cast<int>(endColor.b) - beginColor.b) / count;
  const int diffA = (static_cast<int>(endColor.a) - beginColor.a) / count;
  const float interval = duration / static_cast<float>(count);
  for (int i = 1; i <= count; ++i) {
    co_await engine::wait(interval);
    // Dropping the fraction keeps beginColor + i * diff between the two end values, so the cast to
    // a byte cannot wrap.
    const engine::Color32 c{
        static_cast<uint8_t>(beginColor.r + i * diffR), static_cast<uint8_t>(beginColor.g + i * diffG),
        static_cast<uint8_t>(beginColor.b + i * diffB), static_cast<uint8_t>(beginColor.a + i * diffA)};
    MyUtilsSprite::setColor(obj.get(), engine::Color::fromBytes(c));
  }
  if (GameObject* h = host.get()) engine::destroy(*h);
}

void MyUtilsEffects::flash(GameObject* obj, float duration) {
  if (!obj) return;
  // A renderer is preferred and the image is tried only without one, so exactly one of the two
  // Refs is filled when the callback is built.
  Ref<engine::Renderer> renderer(obj->getComponent<engine::Renderer>());
  Ref<engine::Image> image;
  std::shared_ptr<engine::Material> former;
  if (renderer) {
    // The former material has to be read before changeMaterial replaces it; the shared pointer in
    // the callback keeps it alive during the wait.
    former = renderer->material;
  } else if (auto* img = obj->getComponent<engine::Image>()) {
    image = Ref<engine::Image>(img);
    former = img->material;
  } else {
    return;
  }
  MyUtilsSprite::changeMaterial(obj, "FlashMaterial");
  // May be null, in which case delayProcess hosts the wait on a temporary object.
  MyObject* reference = obj->getComponent<MyObject>();
  MyUtilsDelay::delayProcess(
      duration,
      [renderer, image, former] {
        if (engine::Renderer* r = renderer.get())
          r->material = former;
        else if (engine::Image* i = image.get())
          i->material = former;
      },
      reference);
}

void MyUtilsEffects::shakeObject(GameObject* obj, float angle, float distance, float duration) {
  engine::Component* host = firstBehaviour(obj);
  if (!host) {
    MyUtilsLog::logWarning("there is no behaviour component!");
    return;
  }
  engine::startRoutine(*host, processShakeAnimation(obj, angle, distance, duration));
}

// Tilts and moves the object left, waits, then moves it back by the same distance from wherever it
// is by then. A move made by other code during the wait is therefore kept: from x 100 with
// distance 5 it goes to 95, and if something shifts it to 115, it ends at 120. The rotation ends
// at 0.
engine::Routine MyUtilsEffects::processShakeAnimation(Ref<GameObject> obj, float angle, float distance,
                                                      float duration) {
  if (GameObject* o = obj.get()) {
    o->setRotation(angle);
    engine::Vec3 p = ui_place::localPosition(*o);
    ui_place::setLocalPosition(*o, {p.x - distance, p.y, p.z});
  }
  co_await engine::wait(duration);
  if (GameObject* o = obj.get()) {
    o->setRotation(0.0f);
    engine::Vec3 p = ui_place::localPosition(*o);
    ui_place::setLocalPosition(*o, {p.x + distance, p.y, p.z});
  }
}

void MyUtilsEffects::animateText(GameObject* obj, float targetScale) {
  if (!obj) return;
  // Has to come before the tween, which is given just its end scale and time.
  obj->setLocalScale({targetScale, targetScale, targetScale});
  engine::tweenScale(*obj, {1.0f, 1.0f, 1.0f}, 0.3f);
}
