#pragma once
// The rectangle of a UI object inside its parent's: anchors (0..1 of the parent), a pivot (0..1 of its
// own rectangle), the pivot's offset from the anchors and the size beyond the anchors' span. Insets
// are the offsets of the edges. It keeps its object's local position in step, so UI positions are
// screen pixels (origin bottom left) through the canvas.
#include <cstdint>

#include "engine/component.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom left
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0f, 100.0f};

  std::unique_ptr<Component> clone() const override { return std::make_unique<RectTransform>(*this); }

  // Edge offsets: offsetMin is (left, bottom), offsetMax is (-right, -top).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);
  // Insets from the parent's edges (stretched anchors).
  void setInsets(float left, float right, float bottom, float top);
  float left() const { return offsetMin().x; }
  float bottom() const { return offsetMin().y; }
  float right() const { return -offsetMax().x; }
  float top() const { return -offsetMax().y; }

  // The size the parent's rectangle and the anchors give.
  Vec2 size() const;
  void setSize(Vec2 size);  // changes sizeDelta to reach it
  void setWidth(float w);
  void setHeight(float h);
  // The rectangle in local coordinates (the pivot at the origin).
  UiRect rect() const;
  // Corners in world (screen) coordinates, bottom left, top left, top right, bottom right.
  void worldCorners(Vec2 out[4]) const;
  // The axis-aligned box around the world corners.
  UiRect worldRect() const;
  // Places the object where the anchors say (the parents first).
  void syncPosition();
  // The size of the parent's rectangle (the canvas's for a top-level element).
  Vec2 parentSize() const;
  RectTransform* parentRect() const;
  // Stretches over the whole parent.
  void stretch();

  // While one lives, no rectangle changes (the UI's draw pass after layout): sizes and placements
  // are worked out once per object instead of once per descendant that asks.
  class Frozen {
   public:
    Frozen();
    ~Frozen();
    Frozen(const Frozen&) = delete;
    Frozen& operator=(const Frozen&) = delete;
  };

 private:
  mutable uint64_t sizePass_ = 0;
  mutable Vec2 size_;
  uint64_t syncPass_ = 0;
};

}  // namespace engine
