/*
 * Turns objects and components into tween targets and their properties into float channels for
 * Tweens. Each public tween function picks a getter and setter pair, a helper wraps them in
 * callbacks that go through a Ref, and Tweens::add copies the end values before it returns. The
 * start value is read later, when the tween begins. Killing and querying rebuild the same key from
 * the object id, so they find what creation stored.
 */
#include "engine/tween_targets.h"

#include <utility>

#include "engine/object.h"

namespace engine {
namespace {

// Objects and components take their ids from one registry, so their keys never meet.
uint64_t key(ObjectId id) {
  // The slot is widened before the shift so its bits land in the upper half: slot 2, generation 7
  // gives 2 * 2^32 + 7 = 8589934599. A different generation in the same slot gives a different
  // key.
  return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

}  // namespace

// An object already being destroyed counts as gone, so its tweens end without a further write or a
// completion call. The channel callbacks need this check to run before them, since they use the
// Ref without testing it.
TweenTarget tweenTargetOf(GameObject& o) {
  Ref<GameObject> ref(o);
  return {key(o.objectId()), [ref] {
            GameObject* g = ref.get();
            return g && !g->isBeingDestroyed();
          }};
}

TweenTarget tweenTargetOf(Component& c) {
  Ref<Component> ref(c);
  return {key(c.objectId()), [ref] {
            Component* p = ref.get();
            return p && !p->isBeingDestroyed();
          }};
}

namespace {

int index(Axis a) {
  return static_cast<int>(a);
}

// Reads and writes go through the Ref: the tween holds no pointer of its own.
using Read = Vec3 (GameObject::*)() const;
using Write = void (GameObject::*)(Vec3);

TweenChannels vec3Channels(GameObject& o, Read read, Write write) {
  Ref<GameObject> ref(o);
  return {3,
          [ref, read](float* out) {
            Vec3 v = (ref.get()->*read)();
            out[0] = v.x;
            out[1] = v.y;
            out[2] = v.z;
          },
          [ref, write](const float* in) { (ref.get()->*write)(Vec3(in[0], in[1], in[2])); }};
}

// Each write reads the whole vector, replaces one component and writes it back: with y chosen and
// 5 coming in, (1, 2, 3) becomes (1, 5, 3). Tweens on different axes of one object can therefore
// run together, whereas a three-channel tween overwrites all of them.
TweenChannels axisChannel(GameObject& o, Read read, Write write, Axis axis) {
  Ref<GameObject> ref(o);
  const int i = index(axis);
  return {1,
          [ref, read, i](float* out) {
            Vec3 v = (ref.get()->*read)();
            out[0] = i == 0 ? v.x : i == 1 ? v.y : v.z;
          },
          [ref, read, write, i](const float* in) {
            GameObject* g = ref.get();
            Vec3 v = (g->*read)();
            (i == 0 ? v.x : i == 1 ? v.y : v.z) = in[0];
            (g->*write)(v);
          }};
}

TweenHandle vec3Tween(GameObject& o, Read read, Write write, Vec3 to, float duration) {
  const float t[3] = {to.x, to.y, to.z};
  return Tweens::add(tweenTargetOf(o), vec3Channels(o, read, write), t, duration);
}

TweenHandle axisTween(GameObject& o, Read read, Write write, Axis axis, float to, float duration) {
  return Tweens::add(tweenTargetOf(o), axisChannel(o, read, write, axis), &to, duration);
}

// The angle is interpolated as a plain number with no wrap to the shorter way: from a reading of
// 350 to a target of 10, the halfway value is 180.
TweenHandle rotateTween(GameObject& o, float (GameObject::*read)() const, void (GameObject::*write)(float),
                        float to, float duration) {
  Ref<GameObject> ref(o);
  TweenChannels ch{1, [ref, read](float* out) { out[0] = (ref.get()->*read)(); },
                   [ref, write](const float* in) { (ref.get()->*write)(in[0]); }};
  return Tweens::add(tweenTargetOf(o), std::move(ch), &to, duration);
}

}  // namespace

TweenHandle tweenMove(GameObject& o, Vec3 to, float duration) {
  return vec3Tween(o, &GameObject::position, &GameObject::setPosition, to, duration);
}

TweenHandle tweenMove(GameObject& o, Axis axis, float to, float duration) {
  return axisTween(o, &GameObject::position, &GameObject::setPosition, axis, to, duration);
}

TweenHandle tweenLocalMove(GameObject& o, Vec3 to, float duration) {
  return vec3Tween(o, &GameObject::localPosition, &GameObject::setLocalPosition, to, duration);
}

TweenHandle tweenLocalMove(GameObject& o, Axis axis, float to, float duration) {
  return axisTween(o, &GameObject::localPosition, &GameObject::setLocalPosition, axis, to, duration);
}

TweenHandle tweenScale(GameObject& o, Vec3 to, float duration) {
  return vec3Tween(o, &GameObject::localScale, &GameObject::setLocalScale, to, duration);
}

TweenHandle tweenScale(GameObject& o, Axis axis, float to, float duration) {
  return axisTween(o, &GameObject::localScale, &GameObject::setLocalScale, axis, to, duration);
}

TweenHandle tweenRotate(GameObject& o, float degrees, float duration) {
  return rotateTween(o, &GameObject::rotation, &GameObject::setRotation, degrees, duration);
}

TweenHandle tweenLocalRotate(GameObject& o, float degrees, float duration) {
  return rotateTween(o, &GameObject::localRotation, &GameObject::setLocalRotation, degrees, duration);
}

// Axis 1 is the y channel, which gets the arc on top of the straight line. With two jumps the full
// height is reached at eased progress 0.25 and 0.75, and the arc adds nothing at 0.5 and at the
// end.
TweenHandle tweenJump(GameObject& o, Vec3 to, float height, int jumps, float duration) {
  const float t[3] = {to.x, to.y, to.z};
  return Tweens::addJump(tweenTargetOf(o), vec3Channels(o, &GameObject::position, &GameObject::setPosition),
                         t, duration, 1, height, jumps);
}

TweenHandle tweenFloat(Component& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
  // Calling an empty std::function throws, so a missing getter or setter is turned down here,
  // before a tween exists. The owner supplies only the key and the lifetime check; anything else
  // the two callables capture must stay valid as long as the owner does.
  if (!get || !set) return {};
  TweenChannels ch{1, [get = std::move(get)](float* out) { out[0] = get(); },
                   [set = std::move(set)](const float* in) { set(in[0]); }};
  return Tweens::add(tweenTargetOf(owner), std::move(ch), &to, duration);
}

// Reaches only tweens keyed to the object itself; those made on its components, such as colour
// tweens, have the component's key and keep running.
int killTweens(GameObject& o, bool complete) {
  return Tweens::killAll(key(o.objectId()), complete);
}

int killTweens(Component& c, bool complete) {
  return Tweens::killAll(key(c.objectId()), complete);
}

bool isTweening(GameObject& o) {
  return Tweens::isTweening(key(o.objectId()));
}

bool isTweening(Component& c) {
  return Tweens::isTweening(key(c.objectId()));
}

}  // namespace engine
