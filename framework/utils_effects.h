#pragma once
// Looks that change over time: blinking, blinking while fading out, colour fades, a material flash,
// a one-step shake and a scale pop. Each routine keeps its own copy of its arguments; stopping one
// early leaves the object as its last step left it.
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "engine/routine.h"
#include "framework/utils_delay.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

struct MyUtilsEffects {
  static inline const char* const BLINK_FADE_OUT_OBJECT_NAME = "Temp Object for blinkFadeOut";

  // Moves the world position by the offset; z stays. Immediate.
  static void shiftObject(engine::GameObject* obj, engine::Vec2 offset);
  // Stops every routine on the object's first behaviour component.
  static void stopAllRoutines(engine::GameObject* obj);
  // Duration 0 or below blinks until the routine is stopped or its host goes.
  static void blink(engine::GameObject* obj, float duration, float interval);
  static void blinkFadeOut(engine::GameObject* obj, float duration, int repeat, bool bAutoDestroy,
                           MyUtilsDelay::MyCallback callback = {});
  // Fifty steps over duration seconds, the first one interval after the call.
  static void fadeColor(engine::GameObject* obj, engine::Color32 beginColor, engine::Color32 endColor,
                        float duration);
  static void flash(engine::GameObject* obj, float duration);
  static void shakeObject(engine::GameObject* obj, float angle, float distance, float duration);
  // Shows the object at targetScale at once and tweens it back to 1 in 0.3 s.
  static void animateText(engine::GameObject* obj, float targetScale);

  // The object's first behaviour component: a framework behaviour or a UI text.
  static engine::Component* firstBehaviour(const engine::GameObject* obj);

  static engine::Routine processBlinkRoutine(engine::Ref<engine::GameObject> obj, float duration,
                                             float interval);
  static engine::Routine processBlinkFadeOutRoutine(engine::Ref<engine::GameObject> host,
                                                    engine::Ref<engine::GameObject> obj, float duration,
                                                    int repeat, bool bAutoDestroy,
                                                    MyUtilsDelay::MyCallback callback);
  static engine::Routine processFadeColor(engine::Ref<engine::GameObject> host,
                                          engine::Ref<engine::GameObject> obj, engine::Color32 beginColor,
                                          engine::Color32 endColor, float duration);
  static engine::Routine processShakeAnimation(engine::Ref<engine::GameObject> obj, float angle,
                                               float distance, float duration);
};
