/*
 * Declares components that hold the settings of one flight, with static factories that build,
 * configure and launch the object. They all hand their settings to one shared motion, which also
 * schedules the object's removal. A pointer returned by a factory is therefore good only until
 * duration has passed, and must not be kept beyond that without a Ref.
 */
#pragma once
// Feedback that rises from a point and vanishes: a text (UI text or world text mesh), a world sprite
// or a UI image, optionally shrinking, fading and with a shadow.
#include <functional>
#include <memory>
#include <string>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/routine.h"

namespace engine {
class SpriteRenderer;
class Image;
}  // namespace engine

using FlyingCallback = std::function<void(engine::GameObject*)>;

// Shared by the three kinds: shrink, rise, fade, then go after `duration`.
struct FlyingMotion {
  // A threshold, not just one value: any requested order at or below it is replaced by the top
  // order of its kind.
  static constexpr int ON_TOP_REQUEST = -9999;
  static constexpr int TOP_ORDER_TEXT = 32767;
  // One below the text's top order, so that a text on top is drawn over a sprite on top.
  static constexpr int TOP_ORDER_SPRITE = 32766;
  static constexpr float SHADOW_ALPHA = 200.0f / 255.0f;
  // Call it once the object has its final start position, because the rise is measured from there.
  // It destroys the owner's whole object at the end, not just the component.
  static void start(MyBehaviour& owner, float distance, float duration, bool bAutoResize, bool bAutoFadeOut);
};

class FlyingText : public MyBehaviour {
 public:
  engine::Ref<engine::GameObject> bgObj;
  float distance = 0.0f;
  float duration = 2.0f;
  // Tells which factory made the object: true for the world text mesh, false for UI text.
  bool bTextMesh = false;
  bool bCreateShadow = true;
  bool bShowBG = false;
  // Filled for the text mesh, whose shadow is a child object. UI text uses a shadow effect instead
  // and leaves this empty.
  engine::Ref<engine::GameObject> shadow;
  bool bAutoResize = false;
  bool bAutoFadeOut = false;
  // Equal colours mean no blinking, which is the state until blink is given two different ones.
  engine::Color blinkColorA = engine::Color(0, 0, 0, 1);
  engine::Color blinkColorB = engine::Color(0, 0, 0, 1);
  int updateCount = 0;
  float elaspedTime = 0.0f;

  static engine::GameObject* createInstanceWithText(const std::string& text, engine::Vec3 pos, int fontSize,
                                                    engine::Color color, float distance, float duration,
                                                    engine::GameObject* parent, bool bAutoResize,
                                                    bool bAutoFadeOut, bool bBold, bool bCreateShadow,
                                                    bool bShowBG, FlyingCallback callback = {});
  // Returns null if the template can't be instantiated or lacks a needed component, so check the
  // result; the UI text variant builds its object itself.
  static engine::GameObject* createInstanceWithTextMesh(const std::string& text, engine::Vec3 pos,
                                                        int fontSize, engine::Color color, float distance,
                                                        float duration, engine::GameObject* parent,
                                                        bool bAutoResize, bool bAutoFadeOut, bool bBold,
                                                        bool bCreateShadow, bool bShowBG, int sortingOrder,
                                                        FlyingCallback callback = {});
  void startProcessing();
  void blink(engine::Color a, engine::Color b);
  // Goes by the parity of updateCount: 0 gives A, 1 gives B.
  engine::Color getBlinkColor() const { return updateCount % 2 == 1 ? blinkColorB : blinkColorA; }
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<FlyingText>(*this); }
  void remapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine blinkRoutine();
};

class FlyingSprite : public MyBehaviour {
 public:
  float distance = 0.0f;
  float duration = 2.0f;
  bool bAutoResize = false;
  bool bAutoFadeOut = false;
  // The factory sets this to the renderer on the same object; a cloned shadow gets its own through
  // remapReferences.
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::GameObject> shadow;

  static engine::GameObject* createInstance(std::shared_ptr<engine::Sprite> sprite, engine::Vec3 pos,
                                            float scale, float distance, float duration,
                                            engine::GameObject* parent, bool bCreateShadow, bool bAutoResize,
                                            bool bAutoFadeOut, int sortingOrder,
                                            FlyingCallback callback = {});
  void startProcessing();
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<FlyingSprite>(*this); }
  void remapReferences(const engine::CloneMap& map) override;
};

class FlyingImage : public MyBehaviour {
 public:
  float distance = 20.0f;
  float duration = 2.0f;
  engine::Ref<engine::Image> img;
  bool bAutoResize = false;
  bool bAutoFadeOut = false;

  static engine::GameObject* createInstance(std::shared_ptr<engine::Sprite> sprite, engine::Vec3 pos,
                                            engine::Vec2 size, float distance, float duration,
                                            engine::GameObject* parent, bool bCreateShadow, bool bAutoResize,
                                            bool bAutoFadeOut, FlyingCallback callback = {});
  void startProcessing();
};
