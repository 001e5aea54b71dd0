#pragma once
// Tweens of scene objects: transforms, colours of drawn components, any float of a component.
// Every tween here belongs to a scene object (killTweens kills them all) and dies silently, without
// its completion, when its object or component is destroyed or marked for destruction. Tweens keep
// running on inactive objects.
#include <functional>

#include "engine/object_math.h"
#include "engine/render/color.h"
#include "engine/tween.h"

namespace engine {

class Component;
class GameObject;

// Implemented by what draws with a colour (sprites, texts, images, canvas groups), so colour and
// alpha can be tweened. A component with only an opacity reports white with that alpha and takes
// the alpha of what it is given.
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color getColor() const = 0;
  virtual void setColor(const Color& color) = 0;
};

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

// Colour or alpha of a component that implements ColorTarget; a warning and an empty handle for
// one that does not.
TweenHandle tweenColor(Component& target, Color to, float duration);
TweenHandle tweenAlpha(Component& target, float to, float duration);

// Any float of a component (a camera's size, a bar's fill). The getter and setter run only while
// the owner exists.
TweenHandle tweenFloat(Component& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);

// Ends every tween of the object (transform, colour and float tweens of its components); with
// complete, each jumps to its end and calls its completion once. Returns how many ended.
int killTweens(GameObject& object, bool complete = false);
bool isTweening(GameObject& object);

}  // namespace engine
