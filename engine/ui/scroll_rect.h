#pragma once
// A scroll view: dragging or the wheel moves the content inside the viewport; released, it keeps its
// velocity and slows down, and is held (clamped) or pulled back (elastic) inside the content's edges.
#include "engine/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public DragHandler, public ScrollHandler, public PointerDownHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: its own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 20.0f;  // pixels per wheel step
  UiEvent<Vec2> onValueChanged;     // the normalized position
  UiEvent<> onBeginDrag;

  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0..1 on each axis: 0 at the left and bottom, 1 at the right and top.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float h) { setNormalizedPosition({h, normalizedPosition().y}); }
  // The content's offset from where it starts (its anchored position).
  Vec2 contentOffset() const;
  void setContentOffset(Vec2 p);

  void onCreated() override;
  void onFrame() override;
  void onPointerDownUi(const UiPointerData& e) override;
  void onBeginDragUi(const UiPointerData& e) override;
  void onDragUi(const UiPointerData& e) override;
  void onEndDragUi(const UiPointerData& e) override;
  void onScrollUi(const UiPointerData& e, Vec2 wheel) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<ScrollRect>(*this); }

 private:
  RectTransform* view() const;
  // How far the content is outside its allowed range (0 inside).
  Vec2 overshoot(Vec2 anchored) const;
  void moveTo(Vec2 anchored);
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 dragStartContent;
  Vec2 dragStartPointer;
  Vec2 prevContent_;
};

}  // namespace engine
