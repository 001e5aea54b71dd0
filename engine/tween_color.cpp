/*
 * Builds colour and alpha tweens as four float channels or one over a component's ColorTarget
 * interface. Both entry points check for that interface first, then hand Tweens::add a getter and
 * a setter. These use the lookup result without a null test, relying on the tween update to ask
 * the target's alive function before it reads or writes.
 */
#include "engine/tween_color.h"

#include <utility>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/tween_targets.h"

namespace engine {
namespace {

// Resolved through the Ref each time: the tween keeps no pointer of its own.
ColorTarget* colorOf(const Ref<Component>& ref) {
  return dynamic_cast<ColorTarget*>(ref.get());
}

bool hasColor(Component& c) {
  if (dynamic_cast<ColorTarget*>(&c)) return true;
  Log::warning("tween: '" + c.name() + "' has no colour to tween");
  return false;
}

}  // namespace

TweenHandle tweenColor(Component& c, Color to, float duration) {
  if (!hasColor(c)) return {};
  Ref<Component> ref(c);
  TweenChannels ch{4,
                   [ref](float* out) {
                     Color v = colorOf(ref)->getColor();
                     out[0] = v.r;
                     out[1] = v.g;
                     out[2] = v.b;
                     out[3] = v.a;
                   },
                   [ref](const float* in) { colorOf(ref)->setColor(Color(in[0], in[1], in[2], in[3])); }};
  const float t[4] = {to.r, to.g, to.b, to.a};
  return Tweens::add(tweenTargetOf(c), std::move(ch), t, duration);
}

TweenHandle tweenAlpha(Component& c, float to, float duration) {
  if (!hasColor(c)) return {};
  Ref<Component> ref(c);
  TweenChannels ch{1, [ref](float* out) { out[0] = colorOf(ref)->getColor().a; },
                   [ref](const float* in) {
                     ColorTarget* t = colorOf(ref);
                     // Red, green and blue are read afresh on each write, so changes other code
                     // makes to them during an alpha tween are kept.
                     t->setColor(t->getColor().withAlpha(in[0]));
                   }};
  return Tweens::add(tweenTargetOf(c), std::move(ch), &to, duration);
}

}  // namespace engine
