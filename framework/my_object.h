#pragma once
// Base of every clickable object in a scene's world space (carriages, villages, buildings, cells,
// creatures...). It turns pointer input into press, release, click, double click, long press and
// right click; computes its area and drawing order from its position; jumps; switches its
// collider; and hosts the delayed calls of MyUtils so that they end with the object.
#include <functional>
#include <memory>
#include <string>

#include "core/common_const.h"
#include "core/dictionary.h"
#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"

class MyScene;

// A rectangle: left and bottom edges, width and height (world units, y up).
struct MyRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool contains(engine::Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

class MyObject : public MyBehaviour {
 public:
  using OnPointerDownDelegate = std::function<void(MyObject*)>;
  using OnPointerUpDelegate = std::function<void(MyObject*)>;
  using OnClickDelegate = std::function<void(MyObject*)>;
  using OnRightClickDelegate = std::function<void(MyObject*)>;
  using OnDoubleClickDelegate = std::function<void(MyObject*)>;
  using OnLongPressedDelegate = std::function<void(MyObject*)>;
  using MyCallback = std::function<void()>;
  using RoutineDic = Dictionary<std::string, engine::RoutineHandle>;

  // Hold limits of the gestures, seconds, and the swipe distance, pixels.
  static constexpr float SINGLE_CLICK_MAX_DURATION = CommonConst::SINGLE_CLICK_MAX_DURATION;
  static constexpr float DOUBLE_CLICK_DETECT_DURATION = CommonConst::DOUBLE_CLICK_DETECT_DURATION;
  static constexpr float LONG_PRESS_DURATION = CommonConst::LONG_PRESS_DURATION;
  static constexpr float SWIPE_DISTANCE = 15.0f;

  OnPointerDownDelegate onMouseDownCB;
  OnPointerUpDelegate onMouseUpCB;
  OnClickDelegate onClickCB;
  OnRightClickDelegate onRightClickCB;
  OnDoubleClickDelegate onDoubleClickCB;
  OnLongPressedDelegate onLongPressCB;
  // The scene controller current when the object was created.
  engine::Ref<MyScene> scene;
  int sortingOffset = 0;
  float pressedTime = 0.0f;
  int mouseDownButtonIdx = 0;
  engine::Vec2 mouseDownPos;  // screen pixels

  // Per template.
  bool _bDetectClickEvent = true;
  bool _bDetectRightClickEvent = false;
  bool _bDetectDoubleClickEvent = false;
  bool _bDetectLeftClickByMousePos = false;
  bool _bDetectLongPress = false;
  bool _bShowLongPressingIndicator = false;
  bool _bIgnoreSwipe = false;

  bool bClicking = false;
  bool bPressed = false;
  bool bLongPressTriggered = false;
  bool bTriggered = false;
  bool bSwiping = false;
  engine::RoutineHandle detectClickingRoutine;

  ~MyObject() override;

  // Engine calls.
  void onCreated() override;
  void onStarted() override {}
  void onFixedStep() override {}
  void onFrame() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onPointerClick(const engine::PointerEvent& e) override;

  virtual void didMouseDown(int buttonIdx);
  virtual void didMouseMove();
  virtual void didMouseUp(int buttonIdx);
  virtual void didClick();
  virtual void didRightClick();
  virtual void didDoubleClick();
  virtual void didLongPressed();

  virtual bool isVisible() const;

  virtual engine::Vec2 getSize();
  virtual engine::Vec2 getCenterBottomPos();
  virtual engine::Vec2 getActualCenter();
  virtual MyRect getResponsibleArea();
  virtual MyRect getResponsibleArea(engine::Vec2 posOffset, engine::Vec2 sizeOffset);

  virtual int initSortingOrder();
  virtual int initSortingOrder(int offset);
  virtual void setSortingOrder(int z);
  virtual int getSortingOrder();

  virtual void jumpTo(engine::Vec2 endPos, float power, float duration, MyCallback callback = {});
  virtual void afterJump();

  virtual void setVisible(bool bShowIt);

  virtual void setTriggerFlag(bool value);
  virtual bool isTriggerable();
  virtual void removeCollider();
  virtual void enableCollider();
  virtual void disableCollider();

  // The component and its scene object still exist.
  bool isValid() const;
  void detectClickEvent(bool bEnable) { _bDetectClickEvent = bEnable; }
  static bool chance(int successNum);
  bool isMousePosInside();

  void jump(float offsetX, float offsetY, float power, float duration, MyCallback callback = {});
  void jumpByDirection(CommonConst::Direction dir, float power, float duration, MyCallback callback = {});
  void jumpFromPos(engine::Vec2 fromPos, float distance, float power, float duration,
                   MyCallback callback = {});
  void jumpRandomly();
  void jumpRandomly(float power);
  void jumpRandomly(engine::Vec2 offset, float power);
  void jumpRandomly(engine::Vec2 offset, float powerX, float powerY);

  void restoreColliderAfter(float delay);
  engine::RoutineHandle delayProcess(float delay, MyCallback callback);

  // The object's pending delayed calls by key; nullptr until the first registration.
  const RoutineDic* getTmpRoutines() const { return tmpRoutines.get(); }
  void addTempRoutine(const std::string& key, engine::RoutineHandle handle);
  // Forgets the key; the routine is not stopped.
  void removeTempRoutine(const std::string& key);
  // Stops every registered routine and forgets them all.
  void clearAllTempRoutines();

  void removeAllChildren();
  bool removeChild(engine::GameObject* parent, const std::string& childName);

  void startDetectClickingRoutine();
  void stopDetectClickingRoutine();

 protected:
  void detectClicking();

 private:
  engine::Routine detectClickingTimeout();
  std::unique_ptr<RoutineDic> tmpRoutines;
};
