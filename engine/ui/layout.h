#pragma once
// Automatic layout: groups place their children in a row, a column or a grid; a fitter sizes its
// element to what its content prefers; a layout element overrides a child's sizes.
#include "engine/component.h"
#include "engine/text/text_layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;  // -1: not set
  float flexibleWidth = -1, flexibleHeight = -1;
  std::unique_ptr<Component> clone() const override { return std::make_unique<LayoutElement>(*this); }
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Arranges the children (and sizes them when it controls their size).
  virtual void arrange() = 0;
  virtual Vec2 preferredSize() = 0;
  // The children that take part: active, not ignoring layout.
  std::vector<RectTransform*> layoutChildren() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  void arrange() override;
  Vec2 preferredSize() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  std::unique_ptr<Component> clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  std::unique_ptr<Component> clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  int constraintCount = 0;  // columns; 0: as many as fit the width
  void arrange() override;
  Vec2 preferredSize() override;
  int columns() const;
  std::unique_ptr<Component> clone() const override { return std::make_unique<GridLayoutGroup>(*this); }
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void fit();
  std::unique_ptr<Component> clone() const override { return std::make_unique<ContentSizeFitter>(*this); }
};

class LayoutUtility {
 public:
  // What an element prefers: a layout element's override, else its group's, else its graphics'.
  static float preferredWidth(RectTransform& rt);
  static float preferredHeight(RectTransform& rt);
};

class LayoutRebuilder {
 public:
  // Fits and arranges a subtree: children before parents for sizes, then placement top down.
  static void rebuild(GameObject& root);
};

}  // namespace engine
