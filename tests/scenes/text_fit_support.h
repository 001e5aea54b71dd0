#pragma once
// Texts against their rects: what a window shows must fit inside its panel in every language.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace textfit {

// Texts that show (active, not squeezed to nothing, not empty) and do not fit their rects, under the
// roots. `checked` counts the texts looked at; texts meant to run on sideways are skipped when asked.
inline std::vector<std::string> overflowing(std::vector<engine::GameObject*> stack, int* checked = nullptr,
                                            bool bSkipSideways = false) {
  std::vector<std::string> bad;
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (!o || !o->activeInHierarchy()) continue;
    for (engine::GameObject* c : o->children()) stack.push_back(c);
    auto* t = o->getComponent<engine::Text>();
    const engine::Vec3 s = o->lossyScale();
    if (!t || t->text().empty() || s.x <= 0.0f || s.y <= 0.0f) continue;
    if (bSkipSideways && t->horizontalOverflow == engine::HorizontalWrapMode::Overflow) continue;
    if (checked) ++*checked;
    const engine::TextLayout l = t->currentLayout();
    auto* r = o->getComponent<engine::RectTransform>();
    const engine::Vec2 size = r ? r->size() : engine::Vec2{};
    if (!l.fits || l.width > size.x + 0.5f || l.height > size.y + 0.5f)
      bad.push_back(o->name() + " \"" + t->text() + "\" " + std::to_string(l.width) + "x" +
                    std::to_string(l.height) + " in " + std::to_string(size.x) + "x" +
                    std::to_string(size.y));
  }
  return bad;
}

}  // namespace textfit
