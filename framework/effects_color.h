/*
 * Lets an object change its colour or opacity by itself, configured through public fields. The
 * timers, counters and cached references are public too, but the running effect updates them. The
 * blink classes look for their target once in onStarted, so a renderer added later goes unnoticed.
 * Fade is set up through its static functions, which replace any fade already on the object.
 */
#pragma once
// Colour effects: flashing an object between two colours.
#include "core/my_behaviour.h"
#include "engine/render/color.h"

class MyFlash : public MyBehaviour {
 public:
  float interval = 0.03f;
  float delay = 0.0f;
  // Counts single colour changes, not pairs; a negative value never ends and 0 never flashes.
  int maxCount = -1;
  engine::Color color1 = engine::Color(1, 1, 1, 1);
  engine::Color color2 = engine::Color(0, 0, 0, 1);
  bool bStopped = false;
  bool bState = false;
  float elapsedTime = 0.0f;
  int count = 0;

  void onFixedStep() override;
  void start();
  void stop();
};

#include <functional>
#include <vector>

#include "engine/ref.h"

namespace engine {
// The names are enough here because this header only holds Refs to these types; code that touches
// their members needs the full definitions.
class CanvasGroup;
class SpriteRenderer;
class Image;
class Text;
}  // namespace engine

// A one-shot fade of an object's opacity, added on demand; removing it cancels the fade.
class Fade : public MyBehaviour {
 public:
  using OnFinishedDelegate = std::function<void()>;
  OnFinishedDelegate onFinishedCB;
  float alpha = 1.0f;
  float targetAlpha = 0.0f;
  float delayTime = 0.0f;
  float duration = 1.0f;
  bool bDecreaseAlpha = false;
  float elapsedTime = 0.0f;

  // Has to run after To has filled in alpha and targetAlpha; the direction then holds for the
  // whole fade.
  void onStarted() override { bDecreaseAlpha = targetAlpha < alpha; }
  void onFrame() override;

  static void Set(engine::GameObject* gobj, float alphaVal);
  static void Set(engine::Component* comp, float alphaVal);
  // duration comes before delayTime here and in the helpers below; both are floats, so a swap
  // compiles without complaint.
  static void To(engine::GameObject* gobj, float duration, float delayTime, float targetAlphaValue,
                 OnFinishedDelegate aCallback = {});
  static void In(engine::GameObject* gobj, float duration, float delayTime,
                 OnFinishedDelegate aCallback = {}) {
    To(gobj, duration, delayTime, 1.0f, std::move(aCallback));
  }
  static void Out(engine::GameObject* gobj, float duration, float delayTime,
                  OnFinishedDelegate aCallback = {}) {
    To(gobj, duration, delayTime, 0.0f, std::move(aCallback));
  }
  static void OutAndHide(engine::GameObject* gobj, float duration, float delayTime);
  static void OutAndDestroy(engine::GameObject* gobj, float duration, float delayTime);
};

class MyBlink : public MyBehaviour {
 public:
  static constexpr float DEFAULT_INTERVAL = 0.5f;
  // Seconds between switches, or the divisor of the sine's phase when bFadeEffect is set.
  // onStarted replaces 0 or less with the default.
  float interval = DEFAULT_INTERVAL;
  float delay = 0.0f;
  bool bFadeEffect = false;
  float maxOpacity = 1.0f;
  float minOpacity = 0.0f;
  float elapsedTime = 0.0f;
  // onStarted fills in at most one of these four references.
  engine::Ref<engine::CanvasGroup> cg;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::Image> imgobj;
  engine::Ref<engine::Text> textobj;
  engine::Color color = engine::Color(1, 1, 1, 1);
  int updateCount = 0;

  void onStarted() override;
  void onFixedStep() override;
  // Makes the delay run again, while updateCount goes on from where it was.
  void resetElapsedTime() { elapsedTime = 0; }

 private:
  void apply(float opacity);
};

class MyColorBlink : public MyBehaviour {
 public:
  static constexpr float DEFAULT_INTERVAL = 0.5f;
  float interval = DEFAULT_INTERVAL;
  float delay = 0.0f;
  std::vector<engine::Color> colorArray;
  float elapsedTime = 0.0f;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::Image> imgobj;
  engine::Ref<engine::Text> textobj;
  int updateCount = 0;

  void onStarted() override;
  void onFixedStep() override;
  void resetElapsedTime() { elapsedTime = 0; }
};

class MyFadeEffect : public MyBehaviour {
 public:
  // In radians per second, so 1 gives a full swing in about 6.28 s.
  float speed = 1.0f;
  float minOpacity = 0.0f;
  float maxOpacity = 1.0f;
  // Also halts elapsedTime, so the wave resumes at the same phase.
  bool bStopped = false;
  float elapsedTime = 0.0f;
  void onFrame() override;
};

class ChangeColorByScale : public MyBehaviour {
 public:
  enum class SelectedAxis { xAxis = 0, yAxis = 1, zAxis = 2 };
  SelectedAxis selectedAxis = SelectedAxis::xAxis;
  engine::Ref<engine::Image> image;
  // minValue and maxValue are the blend factors at scale 0 and scale 1, not limits on the scale
  // itself.
  float minValue = 0.0f;
  float maxValue = 1.0f;
  engine::Color minColor = engine::Color(1, 0, 0, 1);
  engine::Color maxColor = engine::Color(0, 1, 0, 1);
  void onStarted() override;
  void onFrame() override;
};
