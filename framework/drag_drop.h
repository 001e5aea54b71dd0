/*
 * Holds the state and hooks through which other code follows or steers a drag: callbacks to assign
 * or subscribe to, and flags that tell which phase a drag is in. A DraggableGUI and a DroppableGUI
 * find each other through the shared currDraggingObj and the passingObj reference, without
 * registering. Droppable only offers the colour changes and leaves it to its owner to call them.
 */
#pragma once
// Dragging and dropping: a world object that follows the pointer, a UI element dragged within the
// screen with a delayed start, click detection and a tweened return, and the areas it is dropped on.
#include <functional>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "engine/routine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

class DroppableGUI;

class Draggable : public MyBehaviour {
 public:
  static constexpr float MIN_DRAG_DISTANCE = 0.05f;
  std::function<void()> onDragCB;
  std::function<void()> onDropCB;
  std::function<void(engine::Vec2)> onDraggingCB;
  bool bDragging = false;
  float distance = 0.0f;
  engine::Vec2 offset;
  // The last position given to the object, not the pointer's; OnDragging measures its threshold
  // from here.
  engine::Vec2 lastDragPos;

  void onFrame() override;
  void onFixedStep() override { OnDragging(); }
  void OnDrag();
  void OnDrop();
  bool OnDragging();
  bool isDragging() const { return bDragging; }
  // Ends the drag without onDropCB, since onFrame calls OnDrop only while bDragging is set.
  void stopDragging() { bDragging = false; }
  // The pointer is over the object's area.
  bool isPointerInside(engine::Vec2 world) const;
};

class DraggableGUI : public MyBehaviour, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  static constexpr float REVERT_DURATION = 0.3f;
  static constexpr float CLICK_TOLERANCE = 10.0f;
  // Shared by all elements, so at most one is current, and it is set only once detectingDelay has
  // passed.
  static inline engine::Ref<DraggableGUI> currDraggingObj;
  bool bHorizontal = true;
  bool bVertical = true;
  float boundaryFactor = 1.0f;
  bool bAdjustColor = true;
  engine::Color draggingColor = engine::Color(0, 100 / 255.0f, 1, 160 / 255.0f);
  engine::Color orgColor = engine::Color(1, 1, 1, 1);
  float detectingDelay = 0.1f;
  engine::UiEvent<> onBeginCallback, onEndCallback, onDraggingCallback, onLeftClickCallback,
      onRightClickCallback;
  engine::RoutineHandle willDragRoutine;
  bool bDisableDrag = false;
  // Set from press to drop, while bDragging means that onFrame has a pointer position to measure
  // the next shift from.
  bool bWorking = false;
  bool bSkipOnce = false;
  bool bDragging = false;
  bool bReverting = false;
  // lastPos and lastDragPos belong together: the element's and the pointer's position at the last
  // step. orgPos is where the latest drag began and where revert() returns to.
  engine::Vec2 startMousePos, lastPos, lastDragPos, size, screenSize, orgPos;
  // The parent found at start; revert() puts it back only after its tween has finished.
  engine::Ref<engine::GameObject> orgParent;
  engine::Ref<DroppableGUI> passingObj;

  static DraggableGUI* getCurrentDraggingObject() { return currDraggingObj.get(); }
  void onStarted() override;
  void onFrame() override;
  // Subclasses override these two; the handlers from the event interfaces just forward here.
  virtual void onUiPointerDown(const engine::UiPointerData& e);
  virtual void onUiPointerUp(const engine::UiPointerData& e);
  void onPointerDownUi(const engine::UiPointerData& e) override { onUiPointerDown(e); }
  void onPointerUpUi(const engine::UiPointerData& e) override { onUiPointerUp(e); }
  void onDrag();
  void onDrop();
  void shiftPos(engine::Vec2 offset);
  bool isActuallyDragging() const;
  void revert(std::function<void()> callback);
  void enable() { bDisableDrag = false; }
  void disable() { bDisableDrag = true; }

 private:
  engine::Routine readyToDrag(float delay);
};

class Droppable : public MyBehaviour {
 public:
  engine::Color draggingOverColor = engine::Color(1, 1, 1, 1);
  engine::Color originalColor = engine::Color(0, 0, 0, 1);
  virtual void changeColor();
  virtual void restoreColor();
};

class DroppableGUI : public MyBehaviour {
 public:
  // When false, onFrame still records passingObj but leaves the colour alone.
  bool bUpdateColor = true;
  engine::Color draggingOverColor = engine::Color(1, 1, 1, 1);
  engine::Color originalColor = engine::Color(0, 0, 0, 1);
  engine::Ref<DraggableGUI> _relatedObj;
  DraggableGUI* relatedObj() const { return _relatedObj.get(); }
  void setRelatedObj(DraggableGUI* d) { _relatedObj = engine::Ref<DraggableGUI>(d); }
  void onFrame() override;
  bool isContainDraggableObject(DraggableGUI* obj) const;
  virtual void changeColor();
  virtual void restoreColor();
};
