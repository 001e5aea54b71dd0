/*
 * Stateless helpers over UI objects; those that read or change an object accept null and then do
 * nothing or return a neutral value. Geometry goes through rectOf and text through textOf, so a
 * missing component is handled there. Positions are set by shifting the anchored position, which
 * leaves anchors and pivot alone. The colour helpers build up to keepReadable: it finds the
 * backdrop, then shifts the text colour and the colour tags until they contrast enough.
 */
#include "framework/dialog_ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/utils_log.h"
#include "core/utils_resources.h"
#include "engine/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

namespace dialog_ui {

using engine::GameObject;
using engine::Vec2;

// The folder the core's template loader reads common templates from.
std::string commonTemplatePath(std::string_view name) {
  return "Templates/Common/" + std::string(name);
}

GameObject* instantiateCommon(std::string_view name, GameObject* parent, bool active) {
  // Stays null unless the loader has run the callback by the time it returns.
  GameObject* out = nullptr;
  MyUtilsResources::loadTemplateFromCommon(name,
                                           [&](const MyTemplate& t) { out = t.instantiate(parent, active); });
  return out;
}

engine::RectTransform* rectOf(const GameObject* obj) {
  return obj ? obj->getComponent<engine::RectTransform>() : nullptr;
}

Vec2 uiSize(const GameObject* obj) {
  engine::RectTransform* rt = rectOf(obj);
  return rt ? rt->size() : Vec2{};
}

void setUiSize(GameObject* obj, Vec2 size) {
  if (engine::RectTransform* rt = rectOf(obj)) rt->setSize(size);
}

void setUiWidth(GameObject* obj, float w) {
  if (engine::RectTransform* rt = rectOf(obj)) rt->setWidth(w);
}

void setUiHeight(GameObject* obj, float h) {
  if (engine::RectTransform* rt = rectOf(obj)) rt->setHeight(h);
}

Vec2 boundarySize(const GameObject* obj) {
  if (!obj) return {};
  Vec2 s = uiSize(obj);
  engine::Vec3 sc = obj->localScale();
  // A zero or negative scale on either axis falls back to the unscaled size on both.
  if (sc.x > 0.0f && sc.y > 0.0f) s = {s.x * sc.x, s.y * sc.y};
  return s;
}

bool isStretched(const GameObject* obj) {
  engine::RectTransform* rt = rectOf(obj);
  return rt && rt->anchorMin.x == 0.0f && rt->anchorMin.y == 0.0f && rt->anchorMax.x == 1.0f &&
         rt->anchorMax.y == 1.0f;
}

void setUiLocalPosition(GameObject* obj, Vec2 local) {
  if (!obj) return;
  engine::RectTransform* rt = rectOf(obj);
  if (!rt) {
    engine::Vec3 p = obj->localPosition();
    obj->setLocalPosition({local.x, local.y, p.z});
    return;
  }
  // Brings the local position up to date with the anchored one; a stale value would make the
  // difference below wrong.
  rt->syncPosition();
  const engine::Vec3 now = obj->localPosition();
  // Only the difference is applied, so no anchor or pivot arithmetic is needed: going from local x
  // 10 to 15 turns an anchored x of 110 into 115. The sync after it lets callers read the new
  // position at once.
  rt->anchoredPosition = rt->anchoredPosition + Vec2{local.x - now.x, local.y - now.y};
  rt->syncPosition();
}

Vec2 uiLocalPosition(const GameObject* obj) {
  if (!obj) return {};
  if (engine::RectTransform* rt = rectOf(obj)) rt->syncPosition();
  return obj->localPosition().xy();
}

void setUiWorldPosition(GameObject* obj, Vec2 screen) {
  if (!obj) return;
  const GameObject* parent = obj->parent();
  // Without a parent, the screen point already is the local position.
  const engine::Vec3 local =
      parent ? parent->inverseTransformPoint(engine::Vec3(screen, 0.0f)) : engine::Vec3(screen, 0.0f);
  setUiLocalPosition(obj, local.xy());
}

Vec2 uiWorldPosition(const GameObject* obj) {
  if (!obj) return {};
  if (engine::RectTransform* rt = rectOf(obj)) rt->syncPosition();
  return obj->position().xy();
}

engine::Text* textOf(const GameObject* obj) {
  if (!obj) return nullptr;
  // A Text on the object itself wins over one on the child.
  if (auto* t = obj->getComponent<engine::Text>()) return t;
  if (GameObject* c = obj->findChild("Text")) return c->getComponent<engine::Text>();
  return nullptr;
}

void setText(GameObject* obj, std::string_view text) {
  if (engine::Text* t = textOf(obj)) t->setText(std::string(text));
}

std::string getText(const GameObject* obj) {
  engine::Text* t = textOf(obj);
  return t ? t->text() : std::string();
}

void setChildText(GameObject* obj, std::string_view child, std::string_view text) {
  if (!obj) return;
  if (GameObject* c = obj->findChild(child)) setText(c, text);
}

void setColor(GameObject* obj, const engine::Color& color) {
  if (!obj) return;
  // Replaces alpha as well, so a setOpacity has to come after this call to last.
  if (auto* g = obj->getComponent<engine::Graphic>()) g->color = color;
}

void setOpacity(GameObject* obj, float alpha) {
  if (!obj) return;
  for (auto* g : obj->getComponents<engine::Graphic>()) g->color.a = alpha;
}

engine::Color hexColor(std::string_view hex) {
  std::string text(hex);
  if (text.empty() || text[0] != '#') text = "#" + text;
  // Text that does not parse gives white instead of an error.
  return engine::Color::parseHtml(text).value_or(engine::Color::white());
}

namespace {
float luminance(const engine::Color& c) {
  // Undoes the sRGB curve first, because the channel weights below hold for linear light.
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
}  // namespace

float contrastRatio(const engine::Color& a, const engine::Color& b) {
  const float la = luminance(a), lb = luminance(b);
  // The order of the arguments does not matter, and the 0.05 keeps black from dividing by zero:
  // white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color readableOn(const engine::Color& color, const engine::Color& background, float ratio) {
  // Near a luminance of 0.18, black and white contrast about equally, so the chosen goal reaches
  // at least about 4.5 on any background. A higher ratio may end at plain black or white without
  // being met.
  const bool bDarkBack = luminance(background) < 0.18f;
  const engine::Color goal = bDarkBack ? engine::Color::white() : engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  engine::Color c = color;
  for (int step = 1; step <= 20 && contrastRatio(c, background) < ratio; ++step) {
    const float t = static_cast<float>(step) / 20.0f;
    // Mixed from the original colour, not the previous step, so step 20 is exactly the goal. White
    // on white stops at step 9, a grey of 0.55 with a ratio of about 3.35. Alpha is kept.
    c = engine::Color(color.r + (goal.r - color.r) * t, color.g + (goal.g - color.g) * t,
                      color.b + (goal.b - color.b) * t, color.a);
  }
  return c;
}

// The search starts at the parent, so an image on the object itself does not count. Disabled
// images and those with alpha below 0.85 are passed over entirely.
engine::Color backdropOf(const GameObject* obj) {
  for (const GameObject* p = obj ? obj->parent() : nullptr; p; p = p->parent())
    if (auto* img = p->getComponent<engine::Image>(); img && img->enabled() && img->color.a >= 0.85f) {
      const engine::Color c = img->color;
      if (c.a >= 0.999f) return c;
      // Nearly opaque: what lies under it still tints it.
      const engine::Color under = backdropOf(p);
      // Ordinary alpha blending, with the recursion supplying the colour beneath: black at alpha
      // 0.9 over white gives a grey of 0.1.
      return {under.r + (c.r - under.r) * c.a, under.g + (c.g - under.g) * c.a,
              under.b + (c.b - under.b) * c.a, 1.0f};
    }
  return engine::Color::white();
}

std::string readableTags(std::string_view text, const engine::Color& background) {
  static constexpr std::string_view kTag = "<color=#";
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(kTag); at != std::string_view::npos; at = text.find(kTag, from)) {
    const size_t hexAt = at + kTag.size();
    size_t n = 0;
    while (hexAt + n < text.size() && std::isxdigit(static_cast<unsigned char>(text[hexAt + n]))) ++n;
    // Copies up to and including the "#", so what follows only has to deal with the digits.
    out.append(text, from, hexAt - from);
    from = hexAt;
    // Only 6 or 8 digits closed by ">" make a tag to change. For anything else, from already
    // stands at the digits, and they are copied unchanged with the next piece.
    if ((n != 6 && n != 8) || hexAt + n >= text.size() || text[hexAt + n] != '>') continue;
    const engine::Color c = hexColor(text.substr(hexAt, 6));
    if (contrastRatio(c, background) < 3.2f)
      out += hexOf(readableOn(c, background));
    else
      out.append(text, hexAt, 6);
    // With 8 digits the last two are the alpha, which passes through untouched; with 6 this
    // appends nothing.
    out.append(text, hexAt + 6, n - 6);
    from = hexAt + n;
  }
  // For a string_view this second argument is a start position, so the tail is copied. With a
  // const char* the same call would take it as a length.
  out.append(text, from);
  return out;
}

void keepReadable(GameObject* obj) {
  engine::Text* t = textOf(obj);
  if (!t) return;
  // Starts from the object that holds the Text. When that is the child, an image on obj itself,
  // such as a button's face, counts as the backdrop.
  const engine::Color back = backdropOf(&t->gameObject());
  // The earlier colour is not stored, so a later call on another backdrop starts from the adjusted
  // one.
  t->color = readableOn(t->color, back);
  if (t->text().find("<color=#") != std::string::npos) t->setText(readableTags(t->text(), back));
}

std::string hexOf(const engine::Color& color) {
  // The clamp keeps each channel to two digits, which the 8-byte buffer relies on: 1.2 would
  // otherwise give 306, or "132". A channel of 0.5 rounds to 128, "80".
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
  return buf;
}

void setInteractable(GameObject* obj, bool on) {
  if (!obj) return;
  if (auto* s = obj->getComponent<engine::Selectable>()) s->interactable = on;
}

void disableRaycast(GameObject* obj) {
  if (!obj) return;
  for (auto* g : obj->getComponents<engine::Graphic>()) g->raycastTarget = false;
}

void setActive(GameObject* obj, bool on) {
  if (obj) obj->setActive(on);
}

void setActive(const engine::Ref<GameObject>& obj, bool on) {
  setActive(obj.get(), on);
}

void placeUnder(engine::GameObject* button, engine::GameObject* block) {
  if (!button || !block) return;
  const engine::Vec2 bp = uiWorldPosition(block);
  const engine::Vec2 bs = boundarySize(block);
  const engine::Vec2 ks = boundarySize(button);
  const auto* br = rectOf(block);
  const auto* kr = rectOf(button);
  // From pivots to top-left corners and back, so both templates may pivot anywhere.
  const engine::Vec2 topLeft{bp.x - (br ? br->pivot.x : 0.0f) * bs.x,
                             bp.y + (1.0f - (br ? br->pivot.y : 1.0f)) * bs.y};
  const float x = topLeft.x + (bs.x - ks.x) / 2.0f;
  // The y axis points up. A block with its top at 500 and a height of 300 ends at 200; a button 40
  // high gets its top at 227 and its bottom at 187.
  const float y = topLeft.y - (bs.y - ks.y + 13.0f);
  setUiWorldPosition(button,
                     {x + (kr ? kr->pivot.x : 0.0f) * ks.x, y - (1.0f - (kr ? kr->pivot.y : 1.0f)) * ks.y});
}

}  // namespace dialog_ui
