/*
 * Sizes and places UI children in rows, columns and grids. LayoutRebuilder walks the tree twice:
 * fitters first take their preferred size from the content, children before parents, then the
 * groups write position and size into their children, parents before children. What an object
 * prefers comes from its layout element, its group or its graphics, so nested groups are measured
 * recursively. The results live in the RectTransforms themselves, which is how one step passes
 * them to the next.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
// Gives 0, 0.5 or 1 for left, centre and right. This and alignYFromTop() rely on the enum running
// row by row from the top, three to a row: value 5 gives x = 1 and y = 0.5.
float alignX(TextAnchor a) {
  return (static_cast<int>(a) % 3) * 0.5f;
}
float alignYFromTop(TextAnchor a) {
  return (static_cast<int>(a) / 3) * 0.5f;
}

// Places a child so that its rectangle's top left sits at (x, yFromTop) of the parent's rect.
void place(RectTransform& parent, RectTransform& child, float x, float yFromTop, float w, float h) {
  const UiRect pr = parent.rect();
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = {w, h};
  // Anchor point is the parent's top left; pivot offsets the child's own rectangle.
  child.anchoredPosition = {x + w * child.pivot.x, -yFromTop - h * (1 - child.pivot.y)};
  (void)pr;
}

// The first source that answers wins: a layout element with a value of 0 or more, then an enabled
// group, then the largest wish among enabled graphics, then the current size. Width and height are
// decided separately, so an element may fix one and leave the other at a negative value.
float layoutValue(RectTransform& rt, bool width) {
  if (LayoutElement* le = rt.gameObject().getComponent<LayoutElement>()) {
    const float v = width ? le->preferredWidth : le->preferredHeight;
    if (v >= 0) return v;
  }
  if (LayoutGroup* g = rt.gameObject().getComponent<LayoutGroup>(); g && g->isActiveAndEnabled())
    return width ? g->preferredSize().x : g->preferredSize().y;
  float best = -1;
  for (Graphic* gr : rt.gameObject().getComponents<Graphic>()) {
    if (!gr->isActiveAndEnabled()) continue;
    best = std::max(best, width ? gr->preferredWidth() : gr->preferredHeight());
  }
  return best >= 0 ? best : (width ? rt.size().x : rt.size().y);
}
}  // namespace

float LayoutUtility::preferredWidth(RectTransform& rt) {
  return layoutValue(rt, true);
}
float LayoutUtility::preferredHeight(RectTransform& rt) {
  return layoutValue(rt, false);
}

// Children that take part in the layout, in sibling order. Measuring and arranging both use this
// list, so they agree on who counts.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* c : gameObject().children()) {
    if (!c->activeSelf()) continue;
    if (LayoutElement* le = c->getComponent<LayoutElement>(); le && le->ignoreLayout) continue;
    if (RectTransform* rt = c->getComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

// Adds up sizes along the group's direction and takes the largest across it. Three children 50
// wide in a row, with spacing 10 and padding 5 on both sides, ask for 150 + 20 + 10 = 180.
Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() {
  float along = 0, across = 0;
  const auto kids = layoutChildren();
  for (RectTransform* c : kids) {
    const float w = childControlWidth ? LayoutUtility::preferredWidth(*c) : c->size().x;
    const float h = childControlHeight ? LayoutUtility::preferredHeight(*c) : c->size().y;
    along += vertical_ ? h : w;
    across = std::max(across, vertical_ ? w : h);
  }
  if (kids.size() > 1) along += spacing * (kids.size() - 1);
  if (vertical_) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
  return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::arrange() {
  RectTransform* self = gameObject().getComponent<RectTransform>();
  if (!self) return;
  const auto kids = layoutChildren();
  // Needed before kids.size() - 1 below, which is unsigned and would wrap round for an empty list.
  if (kids.empty()) return;
  const Vec2 size = self->size();
  const float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
  std::vector<Vec2> sizes;
  float total = 0;
  for (RectTransform* c : kids) {
    Vec2 s{childControlWidth ? LayoutUtility::preferredWidth(*c) : c->size().x,
           childControlHeight ? LayoutUtility::preferredHeight(*c) : c->size().y};
    // Across the row a controlled child fills the group when forced to expand.
    if (vertical_ && childControlWidth && childForceExpandWidth) s.x = innerW;
    if (!vertical_ && childControlHeight && childForceExpandHeight) s.y = innerH;
    sizes.push_back(s);
    total += vertical_ ? s.y : s.x;
  }
  total += spacing * (kids.size() - 1);
  // Negative when the children do not fit. Then nothing is shared out or shrunk: they start at the
  // padding and run past the far side.
  const float room = (vertical_ ? innerH : innerW) - total;
  float extra = 0;  // share of spare room each child's slot gets
  const bool expand = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool control = vertical_ ? childControlHeight : childControlWidth;
  // Two children 50 wide with spacing 10 in an inner width of 300 leave 190, so each slot gets 95
  // more.
  if (expand && room > 0) extra = room / kids.size();
  float start = vertical_ ? padding.top : padding.left;
  // Without expansion the children stay together and the block as a whole is aligned: the 190 left
  // over, centred, moves the start by 95.
  if (!expand && room > 0)
    start += room * (vertical_ ? alignYFromTop(childAlignment) : alignX(childAlignment));
  float pos = start;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 s = sizes[i];
    float slot = vertical_ ? s.y : s.x;
    // A controlled child grows with its slot, to 145 in the example above. An uncontrolled one
    // stays 50 wide and is aligned inside the 145 wide slot.
    if (control && expand) {
      (vertical_ ? s.y : s.x) += extra;
      slot = vertical_ ? s.y : s.x;
    } else {
      slot += extra;
    }
    if (vertical_) {
      const float x = padding.left + (innerW - s.x) * alignX(childAlignment);
      const float y = pos + (slot - s.y) * alignYFromTop(childAlignment);
      place(*self, *kids[i], x, y, s.x, s.y);
    } else {
      const float x = pos + (slot - s.x) * alignX(childAlignment);
      const float y = padding.top + (innerH - s.y) * alignYFromTop(childAlignment);
      place(*self, *kids[i], x, y, s.x, s.y);
    }
    pos += slot + spacing;
  }
}

int GridLayoutGroup::columns() const {
  if (constraintCount > 0) return constraintCount;
  RectTransform* self = gameObject().getComponent<RectTransform>();
  const float inner = self ? self->size().x - padding.left - padding.right : cellSize.x;
  // n cells need only n - 1 gaps, so one spacing is added before dividing. Width 170 with cells of
  // 50 and spacing 10 gives 180 / 60 = 3; the 0.001 keeps rounding from turning that into 2.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::preferredSize() {
  const int n = static_cast<int>(layoutChildren().size());
  // Columns are capped at the number of children, so two children under a five column limit ask
  // for two cells of width. An empty grid still asks for one cell of width but no rows.
  const int cols = std::max(1, std::min(columns(), std::max(n, 1)));
  // Rounds up: 7 children in 3 columns need 3 rows.
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  return {padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::arrange() {
  RectTransform* self = gameObject().getComponent<RectTransform>();
  if (!self) return;
  const auto kids = layoutChildren();
  const int cols = columns();
  for (size_t i = 0; i < kids.size(); ++i) {
    // Fills row by row from the top left; with 3 columns, child 4 lands in column 1, row 1.
    // Children get the cell size whatever they prefer.
    const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    place(*self, *kids[i], padding.left + c * (cellSize.x + spacing.x),
          padding.top + r * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

void ContentSizeFitter::fit() {
  RectTransform* rt = gameObject().getComponent<RectTransform>();
  if (!rt) return;
  // Width goes first because a wrapped text's preferred height is measured at its current width.
  if (horizontalFit != FitMode::Unconstrained) rt->setWidth(LayoutUtility::preferredWidth(*rt));
  if (verticalFit != FitMode::Unconstrained) rt->setHeight(LayoutUtility::preferredHeight(*rt));
}

namespace {
void fitAll(GameObject& o) {
  if (!o.activeInHierarchy()) return;
  // Children first: a group that does not control a size adds up its children's current sizes,
  // which their own fitters must have set by then.
  for (GameObject* c : o.children()) fitAll(*c);
  if (ContentSizeFitter* f = o.getComponent<ContentSizeFitter>(); f && f->isActiveAndEnabled()) f->fit();
}
void arrangeAll(GameObject& o) {
  if (!o.activeInHierarchy()) return;
  // The parent goes first: it may resize a child, and that child's own group divides up the size
  // it finds.
  if (LayoutGroup* g = o.getComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) g->arrange();
  for (GameObject* c : o.children()) arrangeAll(*c);
}
}  // namespace

void LayoutRebuilder::rebuild(GameObject& root) {
  // Sizes come from the content, children first; then each group places its children, top down.
  // Twice: heights of wrapped text depend on the widths the first pass gave.
  for (int pass = 0; pass < 2; ++pass) {
    fitAll(root);
    arrangeAll(root);
  }
}

}  // namespace engine
