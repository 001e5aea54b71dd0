#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/render/draw_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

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
  return r.xMax() < e.clip.x || r.x > e.clip.xMax() || r.yMax() < e.clip.y || r.y > e.clip.yMax();
}

void walkObject(GameObject& o, float alpha, bool blocks, bool interactable, bool clipped, UiRect clip,
                std::vector<UiElement>& out) {
  if (!o.activeInHierarchy()) return;
  if (CanvasGroup* g = o.getComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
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
  for (Graphic* gr : o.getComponents<Graphic>()) {
    if (!gr->isActiveAndEnabled()) continue;
    float a = alpha;
    if (CanvasRenderer* cr = o.getComponent<CanvasRenderer>()) a *= cr->alpha;
    out.push_back({gr, a, blocks, interactable, clipped, clip});
  }
  if (RectMask2D* m = o.getComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
    if (RectTransform* rt = o.getComponent<RectTransform>()) {
      const UiRect r = rt->worldRect();
      clip = clipped ? intersect(clip, r) : r;
      clipped = true;
    }
  }
  for (GameObject* c : o.children()) walkObject(*c, alpha, blocks, interactable, clipped, clip, out);
}

std::vector<Canvas*> canvases() {
  std::vector<Canvas*> list;
  for (GameObject* root : World::roots())
    for (Canvas* c : root->getComponentsInChildren<Canvas>())
      if (c->isActiveAndEnabled() && !c->gameObject().parent()) list.push_back(c);
  std::stable_sort(list.begin(), list.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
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
  for (Canvas* c : canvases()) walkObject(c->gameObject(), 1.0f, true, true, false, {}, out);
  return out;
}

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
  for (Canvas* c : canvases()) {
    c->syncRoot();
    LayoutRebuilder::rebuild(c->gameObject());
  }
}

void UiSystem::draw(RenderDevice& device) {
  layoutAll();
  const float h = static_cast<float>(Display::height());
  bool clipping = false;
  for (const UiElement& e : walk()) {
    if (e.alpha <= 0.0f || outsideClip(e)) continue;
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
  if (clipping) device.setClip(nullptr);
}

}  // namespace engine
