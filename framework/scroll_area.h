/*
 * Declares components that report to their users through std::function members, which may stay
 * empty. A Scrollable needs its content size from reset before it can move: both totals start at
 * zero, and shift drops movement along an axis where the content is no larger than the area.
 */
#pragma once
// Scrolling: the UI scroll view with an automatic upward scroll, a world-space area scrolled by
// dragging within fixed content bounds, and the text field that reports losing the selection.
#include <functional>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/routine.h"
#include "engine/ui/controls.h"
#include "engine/ui/scroll_rect.h"

class MyScrollRect : public engine::ScrollRect {
 public:
  std::function<void()> onBeginDragCB;
  engine::RoutineHandle autoScrollingRoutine;
  float autoScrollingSpeed = 1.0f;

  void onBeginDragUi(const engine::UiPointerData& e) override { onUiDragBegin(e); }
  virtual void onUiDragBegin(const engine::UiPointerData& e);
  void startAutoScrolling(float speed, float delay);
  void stopAutoScrolling() { autoScrollingRoutine.stop(); }

 private:
  engine::Routine autoScroll(float distance, float delay);
};

class Scrollable : public MyBehaviour {
 public:
  static constexpr float SHIFT_DISTANCE = 5.0f;
  static constexpr float SHIFT_DURATION = 0.3f;
  std::function<void(engine::Vec2)> onShift;
  bool bHorizontal = true;
  bool bVertical = true;
  bool bDisableMouseScrolling = false;
  float totalWidth = 0.0f;
  float totalHeight = 0.0f;
  bool bScrolling = false;
  bool bDisable = false;
  // Set while a tweened shift runs; a further animated shift in that time is dropped, not queued.
  bool bAnimating = false;
  engine::Vec2 lastPos;
  engine::Vec2 overallDiffPos;

  void onFrame() override;
  void reset(float aTotalWidth, float aTotalHeight) {
    totalWidth = aTotalWidth;
    totalHeight = aTotalHeight;
  }
  void shift(engine::Vec2 distance, bool bAnimate);
  // The names tell where the view goes, so the object moves the opposite way: right is -5 in x,
  // upper is -5 in y.
  void shiftRight() { shift({-SHIFT_DISTANCE, 0}, true); }
  void shiftLeft() { shift({SHIFT_DISTANCE, 0}, true); }
  void shiftUpper() { shift({0, -SHIFT_DISTANCE}, true); }
  void shiftDown() { shift({0, SHIFT_DISTANCE}, true); }
  void onStart(engine::Vec2 pos);
  void onScrolling(engine::Vec2 pos);
  void onEnd(engine::Vec2 pos);
  void enable() { bDisable = false; }
  void disable() {
    bDisable = true;
    // Without this, enable would resume the old drag and jump by the whole distance from a stale
    // lastPos.
    bScrolling = false;
  }
  bool isAnimating() const { return bAnimating; }
  engine::Vec2 getOverallDiffPos() const { return overallDiffPos; }
  // Clears only the count. The object stays where it is, and later limits are measured from there.
  void resetOverallDiffPos() { overallDiffPos = {}; }

  // The area's own size; tests and layouts without a renderer may set it.
  engine::Vec2 areaSize() const;
  engine::Vec2 sizeOverride;
};

class MyInputField : public engine::InputField {
 public:
  std::function<void(MyInputField*)> deselectCB;
  void onDeselectUi() override { onUiDeselect(); }
  virtual void onUiDeselect();
};
