#pragma once
// The UI canvas: a root at the logical render size drawn over the world, its subtree in hierarchy
// order. Canvas groups fade and block parts of it, rect masks clip them.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"
#include "engine/tween_color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  void onCreated() override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Canvas>(*this); }
  // The logical render size.
  Vec2 size() const;
  // Puts the canvas's centre at the centre of the screen.
  void syncRoot();
  // A new canvas object with its rect transform.
  static GameObject& create(const std::string& name, int sortingOrder = 0);
};

class CanvasGroup : public Component, public ColorTarget {
 public:
  // Tweens see only the alpha.
  Color getColor() const override { return Color(1, 1, 1, alpha); }
  void setColor(const Color& c) override { alpha = c.a; }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  std::unique_ptr<Component> clone() const override { return std::make_unique<CanvasGroup>(*this); }
};

// A vertex handed to a canvas renderer; positions are local to the element.
struct CanvasVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv0;
  Color color = Color(0, 0, 0, 0);
};

// The alpha of one element's own drawing, and optionally vertices (groups of four, drawn as two
// triangles each) with a material that the element's graphic draws instead of its own mesh.
class CanvasRenderer : public Component, public ColorTarget {
 public:
  Color getColor() const override { return Color(1, 1, 1, alpha); }
  void setColor(const Color& c) override { alpha = c.a; }
  float alpha = 1.0f;
  std::vector<CanvasVertex> vertices;
  std::shared_ptr<Material> material;
  void setMesh(std::vector<CanvasVertex> list, std::shared_ptr<Material> mat) {
    vertices = std::move(list);
    material = std::move(mat);
  }
  void clear() {
    vertices.clear();
    material.reset();
  }
  bool hasMesh() const { return !vertices.empty(); }
  std::unique_ptr<Component> clone() const override { return std::make_unique<CanvasRenderer>(*this); }
};

// Clips its children's drawing and pointer hits to its rectangle.
class RectMask2D : public Component {
 public:
  std::unique_ptr<Component> clone() const override { return std::make_unique<RectMask2D>(*this); }
};

// One drawable element as the UI walk finds it, in draw order.
struct UiElement {
  Graphic* graphic;
  float alpha;          // groups times the element's canvas renderer
  bool blocksRaycasts;  // no group above says otherwise
  bool interactable;
  bool clipped;
  UiRect clip;  // screen rectangle, when clipped
};

class UiSystem {
 public:
  static void ensureInstalled();
  // Every element of every canvas, back to front.
  static std::vector<UiElement> walk();
  // Arranges layout groups and fitters, then places every rect (before events and drawing).
  static void layoutAll();
  // Whether an object's groups let it take pointer input and be used.
  static bool groupsAllow(const GameObject& object, bool& interactable);
  static void draw(RenderDevice& device);
};

}  // namespace engine
