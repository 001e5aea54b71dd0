#pragma once
// Colour and alpha tweens of drawn components.
#include "engine/render/color.h"
#include "engine/tween.h"

namespace engine {

class Component;

// Implemented by what draws with a colour (sprites, texts, images, canvas groups), so colour and
// alpha can be tweened. A component with only an opacity reports white with that alpha and takes
// the alpha of what it is given.
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color getColor() const = 0;
  virtual void setColor(const Color& color) = 0;
};

// Colour or alpha of a component that implements ColorTarget; a warning and an empty handle for one
// that does not. The tween belongs to the component (killTweens) and dies with it.
TweenHandle tweenColor(Component& target, Color to, float duration);
TweenHandle tweenAlpha(Component& target, float to, float duration);

}  // namespace engine
