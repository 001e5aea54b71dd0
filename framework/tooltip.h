/*
 * Declares one component that serves both kinds of bubble. Callers get instances from
 * getInstanceUI or getInstance, which return nullptr on failure; create and the sizing steps stay
 * private because they depend on the order in which the factories call them. A returned bubble
 * removes itself when its time is up, so a caller should not keep the plain pointer for long.
 */
#pragma once
// A timed speech bubble with a text, beside a UI control or above a world object.
#include <string>
#include <vector>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"

class Tooltip : public MyBehaviour {
 public:
  static constexpr int UI_DEFAULT_MAX_FONT_SIZE = 24;
  static constexpr int DEFAULT_MAX_FONT_SIZE = 80;
  static constexpr int SORTING_ORDER_OFFSET = 30;
  static constexpr float UI_MIN_WIDTH = 70;
  static constexpr float UI_MAX_WIDTH = 300;
  static constexpr float UI_PADDING = 4;
  static constexpr float DEFAULT_REMAIN_TIME = 3;
  // Turns a measured text size into the scale of the bubble image, separately for width and
  // height.
  static constexpr float IMG_SCALE_FACTOR_X = 8;
  static constexpr float IMG_SCALE_FACTOR_Y = 20;

  engine::Ref<engine::GameObject> imgobj;
  engine::Ref<engine::GameObject> txtobj;
  engine::Ref<engine::GameObject> triangle;
  bool bPlaySoundEffect = true;
  // 0 asks for an order worked out from the place on screen.
  int sortingOrderBegin = 0;
  // Shared by all tooltips of both kinds. It holds handles that can become empty, so each is
  // tested before use.
  static inline std::vector<engine::Ref<Tooltip>> container;
  // Seconds left; changing it after creation lengthens or shortens the stay.
  float remainTime = DEFAULT_REMAIN_TIME;
  std::string text;
  engine::Ref<engine::GameObject> master;
  engine::Vec2 offset;
  int maxFontSize = UI_DEFAULT_MAX_FONT_SIZE;
  // The wrapping width found by adjustSize; UI bubbles leave it at 0.
  float maxWidth = 0.0f;

  static Tooltip* getInstanceUI(const std::string& aText, engine::GameObject* aMaster, engine::Vec2 offset,
                                bool bInvert, int aMaxFontSize, const std::string& bgColorHex);
  static Tooltip* getInstance(const std::string& aText, engine::GameObject* parent,
                              engine::GameObject* aMaster, engine::Vec2 offset, int aSortingOrderBegin,
                              int aMaxFontSize, const std::string& bgColorHex);
  static void clearAll();
  void hide(engine::GameObject* refObj);
  void playSoundEffect();
  std::string ToString() const { return "[Tooltip] text: " + text; }

  void onFixedStep() override;
  void onRemoved() override;

 private:
  static Tooltip* create(const char* templatePath, const std::string& aText, engine::GameObject* aMaster,
                         engine::Vec2 offset, int aMaxFontSize, const std::string& bgColorHex);

 public:
  // The UI bubble's width for a text's preferred width.
  static float uiWidthFor(float preferredTextWidth);

 private:
  void adjustSize();
  void initSortingOrder(int base);
};
