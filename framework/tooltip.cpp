/*
 * Builds speech bubbles from two templates, one for UI controls and one for world objects. Both
 * factories go through create for the shared fields, then size and place the bubble, play its
 * sound and enter it in the static container. From there onFixedStep counts remainTime down and
 * removes the bubble, while onRemoved takes it off the list again. hide and clearAll end bubbles
 * early, by master or all together.
 */
#include "framework/tooltip.h"

#include <algorithm>
#include <cstdlib>

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/template.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "framework/effects_text.h"
#include "framework/sound_manager.h"
#include "framework/utils_sprite.h"

// Padding goes on both sides before the limits apply: a text of 100 gives 108, one of 20 gives the
// minimum 70 and one of 400 the maximum 300.
float Tooltip::uiWidthFor(float preferredTextWidth) {
  return std::clamp(preferredTextWidth + UI_PADDING * 2, UI_MIN_WIDTH, UI_MAX_WIDTH);
}

namespace {
void colourBubble(engine::GameObject* bubble, const std::string& hex) {
  if (!bubble) return;
  MyUtilsSprite::setColor(bubble, MyUtils::Hex2Color(hex));
}
}  // namespace

// A copy of the template, active, with the fields both kinds of tooltip share.
Tooltip* Tooltip::create(const char* templatePath, const std::string& aText, engine::GameObject* aMaster,
                         engine::Vec2 offset, int aMaxFontSize, const std::string& bgColorHex) {
  engine::GameObject* obj = engine::Templates::instantiate(templatePath, nullptr, false);
  if (!obj) return nullptr;
  obj->setName("Tooltip");
  auto* tip = obj->getComponent<Tooltip>();
  if (!tip) {
    logWarning(std::string(templatePath) + " has no Tooltip");
    // The copy already exists in the world here, so it is destroyed rather than left behind
    // without an owner.
    engine::World::destroy(*obj);
    return nullptr;
  }
  obj->setActive(true);
  tip->text = aText;
  tip->master = engine::Ref<engine::GameObject>(aMaster);
  tip->maxFontSize = aMaxFontSize;
  tip->offset = offset;
  colourBubble(tip->imgobj.get(), bgColorHex);
  return tip;
}

// Returns nullptr if the template cannot be used. Without a master the bubble is sized but keeps
// the template's place and gets no parent.
Tooltip* Tooltip::getInstanceUI(const std::string& aText, engine::GameObject* aMaster, engine::Vec2 offset,
                                bool bInvert, int aMaxFontSize, const std::string& bgColorHex) {
  Tooltip* tip = create("GUI/TooltipUI", aText, aMaster, offset, aMaxFontSize, bgColorHex);
  if (!tip) return nullptr;
  engine::GameObject* obj = &tip->gameObject();
  float tw = UI_MIN_WIDTH;
  if (engine::GameObject* to = tip->txtobj.get()) {
    if (auto* t = to->getComponent<engine::Text>()) {
      t->setText(aText);
      t->resizeTextMaxSize = aMaxFontSize;
      // Read after the text and the font limit are set, since both can change the preferred width.
      tw = uiWidthFor(t->preferredWidth());
    }
  }
  if (auto* rt = obj->getComponent<engine::RectTransform>()) rt->setWidth(tw);
  if (aMaster) {
    obj->setParent(aMaster);
    engine::Vec2 msize;
    float pvx = 0.5f;
    if (auto* mrt = aMaster->getComponent<engine::RectTransform>()) {
      msize = mrt->size();
      pvx = mrt->pivot.x;
    }
    const engine::Vec3 ms = aMaster->lossyScale();
    const engine::Vec2 mp = dialog_ui::uiWorldPosition(aMaster);
    // x is the bubble's left edge. A master at 200 with width 100, scale 1 and pivot 0.5 spans 150
    // to 250; a bubble 70 wide then starts at 200 + 15 - 50 = 165 and is centred on 200.
    float x = mp.x + (msize.x * ms.x - tw) * 0.5f - msize.x * ms.x * pvx + offset.x;
    float y = mp.y + msize.y * ms.y + offset.y;
    // Centred over a control near an edge, the bubble would run off the screen: it stays on it.
    const float th = obj->getComponent<engine::RectTransform>()
                         ? obj->getComponent<engine::RectTransform>()->size().y
                         : 0.0f;
    // std::clamp needs an upper bound not below the lower one. A bubble of 300 on a display of 250
    // would give -50, so the bound is raised to 0 and the bubble starts at the left edge.
    x = std::clamp(x, 0.0f, std::max(0.0f, static_cast<float>(engine::Display::width()) - tw));
    y = std::clamp(y, 0.0f, std::max(0.0f, static_cast<float>(engine::Display::height()) - th));
    // The rect keeps the object's place: a plain position would not last to the next layout.
    dialog_ui::setUiWorldPosition(obj, {x, y});
  }
  if (bInvert) {
    if (engine::GameObject* bubble = tip->imgobj.get()) {
      // The negative y scale turns the bubble upside down. The shadow's distance is negated with
      // it, so that the shadow does not change sides.
      bubble->setLocalScale({1, -1, 0});
      if (auto* sh = bubble->getComponent<engine::Shadow>()) sh->effectDistance.y = -sh->effectDistance.y;
    }
    if (engine::GameObject* to = tip->txtobj.get()) {
      engine::Vec3 p = to->localPosition();
      to->setLocalPosition({p.x, p.y - 10, p.z});
    }
    const engine::Vec2 p = dialog_ui::uiWorldPosition(obj);
    dialog_ui::setUiWorldPosition(obj, {p.x, p.y - 40});
  }
  tip->playSoundEffect();
  container.push_back(engine::Ref<Tooltip>(tip));
  return tip;
}

Tooltip* Tooltip::getInstance(const std::string& aText, engine::GameObject* parent,
                              engine::GameObject* aMaster, engine::Vec2 offset, int aSortingOrderBegin,
                              int aMaxFontSize, const std::string& bgColorHex) {
  Tooltip* tip = create("GUI/Tooltip", aText, aMaster, offset, aMaxFontSize, bgColorHex);
  if (!tip) return nullptr;
  engine::GameObject* obj = &tip->gameObject();
  tip->sortingOrderBegin = aSortingOrderBegin;
  if (engine::GameObject* to = tip->txtobj.get()) {
    if (auto* tm = to->getComponent<engine::TextMesh>()) {
      tm->setText(aText);
      tm->setFontSize(aMaxFontSize);
    }
  }
  // Sizing comes before placing, because the wrapped text's height is part of the position below.
  tip->adjustSize();
  if (parent) obj->setParent(parent);
  const engine::Vec3 mp = aMaster ? aMaster->position() : engine::Vec3{};
  const float th = tip->txtobj ? MyUtils::getBoundarySize(tip->txtobj.get()).y : 0.0f;
  const float ph = tip->triangle ? MyUtils::getBoundarySize(tip->triangle.get()).y : 0.0f;
  // Lifted by half the text and half the triangle: a master at y = 2, a text 0.4 high and a
  // triangle 0.1 high give 2.25. Without a master, offset counts from the world's origin.
  obj->setPosition({mp.x + offset.x, mp.y + offset.y + th * 0.5f + ph * 0.5f, 0});
  // Must follow setPosition, as the order can be worked out from the bubble's height in the world.
  tip->initSortingOrder(0);
  tip->playSoundEffect();
  container.push_back(engine::Ref<Tooltip>(tip));
  return tip;
}

// Works in two passes. The bubble is first scaled from the unwrapped text, with the width capped,
// to find maxWidth; the text is then wrapped to that width, measured again and given its final
// bubble.
void Tooltip::adjustSize() {
  engine::GameObject* to = txtobj.get();
  engine::GameObject* bubble = imgobj.get();
  if (!to || !bubble) return;
  engine::Vec2 t = MyUtils::getBoundarySize(to);
  // The cap limits long texts: a width of 0.8 gives a scale of 0.5 + 0.05 = 0.55.
  bubble->setLocalScale({std::min(t.x, 0.5f) + 0.05f, t.y + 0.01f, 0});
  maxWidth = MyUtils::getBoundarySize(bubble).x * IMG_SCALE_FACTOR_X;
  if (auto* tm = to->getComponent<engine::TextMesh>()) {
    AutoWrapTextMesh* w = to->getComponent<AutoWrapTextMesh>();
    if (!w) w = &to->addComponent<AutoWrapTextMesh>();
    // text now holds the added line breaks too, and ToString shows them.
    text = w->FitToWidth(text, maxWidth);
    tm->setText(text);
  }
  t = MyUtils::getBoundarySize(to);
  bubble->setLocalScale({t.x * IMG_SCALE_FACTOR_X + 0.05f, t.y * IMG_SCALE_FACTOR_Y + 0.01f, 0});
  if (engine::GameObject* tri = triangle.get()) tri->setLocalPosition({0, -(t.y * 0.5f + 0.01f), 0});
}

void Tooltip::initSortingOrder(int) {
  int base = sortingOrderBegin;
  // An order given by the caller wins; 0 means it is derived from the position.
  if (base == 0) {
    const float th = txtobj ? MyUtils::getBoundarySize(txtobj.get()).y : 0.0f;
    const float ph = triangle ? MyUtils::getBoundarySize(triangle.get()).y : 0.0f;
    const float bottom = gameObject().position().y - th * 0.5f - ph * 0.5f;
    // The lower the bubble, the higher its order, so it draws over those above it: in a world 10
    // high, a bottom at 4 gives 6 * 300 + 30 = 1830 and one at 3 gives 2130.
    base = numeric::toInt((MyUtils::getWorldSize().y - bottom) * 300.0f) + SORTING_ORDER_OFFSET;
  }
  auto setOrder = [](engine::GameObject* o, int order) {
    if (!o) return;
    if (auto* r = o->getComponent<engine::Renderer>())
      r->sortingOrder = static_cast<int16_t>(std::clamp(order, -32768, 32767));
  };
  setOrder(imgobj.get(), base);
  setOrder(triangle.get(), base);
  // One above the bubble, or the text could be hidden behind it.
  setOrder(txtobj.get(), base + 1);
}

void Tooltip::clearAll() {
  std::vector<engine::Ref<Tooltip>> all;
  // The list is emptied before anything is destroyed, because onRemoved erases from container and
  // would disturb a loop running over it.
  all.swap(container);
  for (auto& t : all)
    if (Tooltip* tip = t.get()) engine::World::destroy(tip->gameObject());
}

void Tooltip::hide(engine::GameObject* refObj) {
  // A null refObj matches nothing, not even a tooltip that has no master.
  if (refObj && master.get() == refObj) removeSelf();
}

void Tooltip::playSoundEffect() {
  if (bPlaySoundEffect) SoundManager::playNotify(2);
}

void Tooltip::onFixedStep() {
  remainTime -= engine::Time::fixedDeltaTime();
  if (remainTime <= 0) {
    engine::stopRoutines(*this);
    removeSelf();
  }
}

void Tooltip::onRemoved() {
  // Entries whose tooltip is already gone are dropped in the same pass.
  std::erase_if(container, [this](const engine::Ref<Tooltip>& t) { return !t || t.get() == this; });
}
