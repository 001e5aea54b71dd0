#pragma once
// Tweens of scene objects: transforms and any float of a component (colours: engine/tween_color.h).
// A tween belongs to what it changes: transform tweens to the object, colour and float tweens to the
// component, so killing an object's moves leaves its sprite's fade alone. It dies silently, without
// its completion, when that is destroyed or marked for destruction. Tweens keep running on inactive
// objects.
#include <functional>

#include "engine/object_math.h"
#include "engine/tween.h"

namespace engine {

class Component;
class GameObject;

enum class Axis { X, Y, Z };

// Position in world space.
TweenHandle tweenMove(GameObject& object, Vec3 to, float duration);
TweenHandle tweenMove(GameObject& object, Axis axis, float to, float duration);
// Position relative to the parent.
TweenHandle tweenLocalMove(GameObject& object, Vec3 to, float duration);
TweenHandle tweenLocalMove(GameObject& object, Axis axis, float to, float duration);
// Local scale.
TweenHandle tweenScale(GameObject& object, Vec3 to, float duration);
TweenHandle tweenScale(GameObject& object, Axis axis, float to, float duration);
// Rotation about z in degrees, world or local; turns through the numeric difference.
TweenHandle tweenRotate(GameObject& object, float degrees, float duration);
TweenHandle tweenLocalRotate(GameObject& object, float degrees, float duration);
// World position along `jumps` arcs rising `height` above the straight line; lands on `to`.
TweenHandle tweenJump(GameObject& object, Vec3 to, float height, int jumps, float duration);

// Any float of a component (a camera's size, a bar's fill). The getter and setter run only while
// the owner exists.
TweenHandle tweenFloat(Component& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);

// Ends every tween of the object's transform, or of the component; with complete, each jumps to its
// end and calls its completion once. Returns how many ended.
int killTweens(GameObject& object, bool complete = false);
int killTweens(Component& component, bool complete = false);
bool isTweening(GameObject& object);
bool isTweening(Component& component);

// The tween target of an object's transform, or of a component.
TweenTarget tweenTargetOf(GameObject& object);
TweenTarget tweenTargetOf(Component& component);

}  // namespace engine
