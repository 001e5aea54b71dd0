/*
 * Turns the root canvases into one flat list of elements, back to front, and draws it. A snapshot
 * of the tree is cached under the world's tree version, so component lookups run only after the
 * tree changes. Each walk over the snapshot then applies group alphas, masks and enabled flags as
 * they are at that moment, which is why those need no rebuild. Drawing depends on order: layout
 * first, then the walk, then one clip setting and draw call per visible element. Pointer hit tests
 * use the same walk, so what is seen and what is hit agree on order and clipping.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/render/draw_system.h"
#include "engine/tree_cache.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

// The rect transform has to be there before syncRoot(), which skips the sizing when it finds none.
void Canvas::onCreated() {
  UiSystem::ensureInstalled();
  if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
  syncRoot();
}

Vec2 Canvas::size() const {
  return {static_cast<float>(Display::width()), static_cast<float>(Display::height())};
}

void Canvas::syncRoot() {
  const Vec2 s = size();
  if (RectTransform* rt = gameObject().getComponent<RectTransform>()) {
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = s;
    rt->anchoredPosition = {};
  }
  // Only a canvas without a parent is moved; a 1920 by 1080 render size puts it at (960, 540).
  if (!gameObject().parent()) gameObject().setLocalPosition({s.x * 0.5f, s.y * 0.5f, 0});
}

GameObject& Canvas::create(const std::string& name, int sortingOrder) {
  GameObject& o = GameObject::create(name);
  o.addComponent<RectTransform>();
  o.addComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

namespace {
UiRect intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A graphic wholly outside its mask draws nothing: the rows of a long list scrolled out of view
// cost no draw. A text that may spill past its rect is always drawn.
bool outsideClip(const UiElement& e) {
  if (!e.clipped) return false;
  if (const Text* t = dynamic_cast<const Text*>(e.graphic))
    if (t->horizontalOverflow == HorizontalWrapMode::Overflow ||
        t->verticalOverflow == VerticalWrapMode::Overflow)
      return false;
  const RectTransform* rt = e.graphic->rectTransform();
  if (!rt) return false;
  const UiRect r = rt->worldRect();
  // The comparisons are strict, so a rectangle that just touches the clip's edge still counts as
  // visible.
  return r.xMax() < e.clip.x || r.x > e.clip.xMax() || r.yMax() < e.clip.y || r.y > e.clip.yMax();
}

// One object of a canvas's active tree with what the walk asks of it, in depth-first order; `end`
// is the index past its subtree.
struct UiNode {
  GameObject* object;
  size_t end;
  CanvasGroup* group;
  CanvasRenderer* renderer;
  RectMask2D* mask;
  RectTransform* maskRect;
  size_t firstGraphic, graphicCount;
};

// The pointers are raw and hold only while the tree version stands, so read them through uiTree()
// and do not keep them across a change of the tree.
struct UiTree {
  uint64_t version = 0;
  std::vector<Canvas*> canvases;  // roots only, in tree order
  std::vector<size_t> canvasNode;
  std::vector<UiNode> nodes;
  std::vector<Graphic*> graphics;
};

// Appends an object before its children, so a subtree is one unbroken run of nodes. A root with
// two leaf children takes indices 0, 1 and 2, with ends 3, 2 and 3. An inactive object is left out
// with all below it.
void addNodes(UiTree& t, GameObject& o) {
  if (!o.activeInHierarchy()) return;
  const size_t at = t.nodes.size();
  UiNode n{&o,
           0,
           o.getComponent<CanvasGroup>(),
           o.getComponent<CanvasRenderer>(),
           o.getComponent<RectMask2D>(),
           o.getComponent<RectTransform>(),
           t.graphics.size(),
           0};
  for (Graphic* g : o.getComponents<Graphic>()) t.graphics.push_back(g);
  n.graphicCount = t.graphics.size() - n.firstGraphic;
  t.nodes.push_back(n);
  for (size_t i = 0; i < o.childCount(); ++i) addNodes(t, *o.child(i));
  // Written through the index because the recursion may have reallocated the vector, and `n` is
  // only a copy.
  t.nodes[at].end = t.nodes.size();
}

const UiTree& uiTree() {
  static UiTree t;
  if (t.version == World::treeVersion()) return t;
  t.canvases.clear();
  t.canvasNode.clear();
  t.nodes.clear();
  t.graphics.clear();
  for (Canvas* c : componentsInTree<Canvas>()) {
    // A canvas with a parent is no root: its objects are walked as part of the tree above, and its
    // own sorting order plays no part.
    if (c->gameObject().parent()) continue;
    t.canvases.push_back(c);
    // An inactive canvas object adds no nodes, so this index would then belong to the next root.
    // canvases() must filter such canvases out before the index is used.
    t.canvasNode.push_back(t.nodes.size());
    addNodes(t, c->gameObject());
  }
  t.version = World::treeVersion();
  return t;
}

// The state is passed by value, so what one child changes never reaches its siblings. A group of
// alpha 0.5 inside another of 0.5 draws at 0.25, or at 0.5 if it ignores parent groups. Ignoring
// parent groups does not lift a mask's clip.
void walkNode(const UiTree& t, size_t at, float alpha, bool blocks, bool interactable, bool clipped,
              UiRect clip, std::vector<UiElement>& out) {
  const UiNode& n = t.nodes[at];
  if (CanvasGroup* g = n.group; g && g->isActiveAndEnabled()) {
    if (g->ignoreParentGroups) {
      alpha = g->alpha;
      blocks = g->blocksRaycasts;
      interactable = g->interactable;
    } else {
      alpha *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
      interactable = interactable && g->interactable;
    }
  }
  for (size_t i = 0; i < n.graphicCount; ++i) {
    Graphic* gr = t.graphics[n.firstGraphic + i];
    if (!gr->isActiveAndEnabled()) continue;
    // The renderer's alpha goes into a copy, so it fades this object's graphics but not its
    // children.
    float a = alpha;
    if (n.renderer) a *= n.renderer->alpha;
    out.push_back({gr, a, blocks, interactable, clipped, clip});
  }
  // Comes after the object's own graphics, so a mask clips its descendants and not itself. Nested
  // masks narrow the clip to their overlap.
  if (RectMask2D* m = n.mask; m && m->isActiveAndEnabled()) {
    if (RectTransform* rt = n.maskRect) {
      const UiRect r = rt->worldRect();
      clip = clipped ? intersect(clip, r) : r;
      clipped = true;
    }
  }
  // Stepping by `end` jumps over each child's subtree, so only direct children are visited here.
  for (size_t c = at + 1; c < n.end; c = t.nodes[c].end)
    walkNode(t, c, alpha, blocks, interactable, clipped, clip, out);
}

// The active root canvases, by sorting order, each with its first node.
std::vector<std::pair<Canvas*, size_t>> canvases(const UiTree& t) {
  std::vector<std::pair<Canvas*, size_t>> list;
  for (size_t i = 0; i < t.canvases.size(); ++i)
    if (t.canvases[i]->isActiveAndEnabled()) list.push_back({t.canvases[i], t.canvasNode[i]});
  // The stable sort keeps tree order between canvases of equal sorting order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.first->sortingOrder < b.first->sortingOrder;
  });
  return list;
}
}  // namespace

void UiSystem::ensureInstalled() {
  DrawSystem::ensureInstalled();
  static bool done = false;
  if (done) return;
  done = true;
  DrawSystem::addOverlay("engine.ui", 100, [](RenderDevice& d) { draw(d); });
  EventSystem::ensureInstalled();
}

std::vector<UiElement> UiSystem::walk() {
  std::vector<UiElement> out;
  const UiTree& t = uiTree();
  for (const auto& [c, node] : canvases(t)) walkNode(t, node, 1.0f, true, true, false, {}, out);
  return out;
}

// Climbs from the object and gives the answer that walkNode() reaches from the root down. A group
// that ignores its parents still counts itself, then ends the climb. With no group at all, both
// answers are true.
bool UiSystem::groupsAllow(const GameObject& object, bool& interactable) {
  bool blocks = true;
  interactable = true;
  for (const GameObject* o = &object; o; o = o->parent()) {
    CanvasGroup* g = o->getComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) continue;
    blocks = blocks && g->blocksRaycasts;
    interactable = interactable && g->interactable;
    if (g->ignoreParentGroups) break;
  }
  return blocks;
}

void UiSystem::layoutAll() {
  Display::syncWithApp();
  // Layout may add or remove objects: the list is a copy.
  std::vector<Ref<Canvas>> list;
  for (const auto& [c, node] : canvases(uiTree())) list.emplace_back(c);
  for (const Ref<Canvas>& r : list) {
    Canvas* c = r.get();
    // Rebuilding an earlier canvas may have destroyed this one, in which case its handle is empty.
    if (!c) continue;
    // The root takes the current display size before its contents are arranged within it.
    c->syncRoot();
    LayoutRebuilder::rebuild(c->gameObject());
  }
}

void UiSystem::draw(RenderDevice& device) {
  layoutAll();
  const RectTransform::Frozen frozen;
  const float h = static_cast<float>(Display::height());
  bool clipping = false;
  for (const UiElement& e : walk()) {
    if (e.alpha <= 0.0f || outsideClip(e)) continue;
    // The y axis is flipped using the clip's upper edge: with a height of 1080, a clip from y =
    // 100 to 300 starts at row 780.
    if (e.clipped) {
      // Screen rectangles are bottom up; the frame is top down.
      IntRect r{static_cast<int>(std::floor(e.clip.x)), static_cast<int>(std::floor(h - e.clip.yMax())),
                static_cast<int>(std::ceil(e.clip.width)), static_cast<int>(std::ceil(e.clip.height))};
      device.setClip(&r);
      clipping = true;
    } else if (clipping) {
      device.setClip(nullptr);
      clipping = false;
    }
    e.graphic->drawUi(device, e.alpha);
  }
  // The clip is device state and would otherwise carry over to whatever is drawn next.
  if (clipping) device.setClip(nullptr);
}

}  // namespace engine
