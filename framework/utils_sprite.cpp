/*
 * Changes or reads what an existing scene object shows, by finding a component on it and using
 * that component's text, sprite, colour, alpha, material or font. Overloads that take a component
 * or a hex string turn their arguments into an object and a colour and pass them on, so null
 * checks and warnings sit mainly in the object versions. A null object or a missing component ends
 * in a warning, a fallback value or a silent return. The font and padding calls for a whole tree
 * run the single-object helper on each descendant. The only state kept here is the cached default
 * sprite material.
 */
#include "framework/utils_sprite.h"

#include <algorithm>
#include <cctype>

#include "core/const_colors.h"
#include "core/localization_utils.h"
#include "core/utils_format.h"
#include "core/utils_log.h"
#include "core/utils_resources.h"
#include "engine/object.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_drawing.h"
#include "framework/utils_layout.h"

using engine::Color;
using engine::GameObject;

namespace {

GameObject* ownerOf(const engine::Component* comp) {
  return comp ? comp->owner() : nullptr;
}

// Looks at direct children only and takes the first exact match; a grandchild of that name is not
// found, and a later duplicate is not reached.
GameObject* childOf(const GameObject* obj, std::string_view name) {
  if (!obj) return nullptr;
  for (GameObject* c : obj->children()) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

// An empty name means "no material" and gives null without a lookup; resetMaterial relies on this
// to clear a material.
std::shared_ptr<engine::Material> loadMaterial(std::string_view name) {
  if (name.empty()) return nullptr;
  return engine::Materials::get("Materials/" + std::string(name));
}

// Walks the tree depth first, calling f on a child before going into that child's own children.
// The parent itself is left out.
template <class F>
void eachBelow(GameObject* parent, const F& f) {
  if (!parent) return;
  for (GameObject* c : parent->children()) {
    f(c);
    eachBelow(c, f);
  }
}

// Compares the squared distance, so the limit 1e-10 stands for a distance of 0.00001. A gap of
// 0.001 on one axis gives 1e-6 and counts as different.
bool nearlyEqual(engine::Vec2 a, engine::Vec2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

// ---- texts and sprites ----

void MyUtilsSprite::changeText(GameObject* obj, std::string_view text) {
  if (!obj) {
    MyUtilsLog::logWarning("the game object is null!");
    return;
  }
  if (auto* t = obj->getComponent<engine::Text>()) {
    t->setText(std::string(text));
  } else if (auto* tm = obj->getComponent<engine::TextMesh>()) {
    tm->setText(std::string(text));
  } else {
    MyUtilsLog::logWarning("cannot find text component...");
  }
}
void MyUtilsSprite::changeText(engine::Component* comp, std::string_view text) {
  changeText(ownerOf(comp), text);
}

// The key is looked up once and only the resulting string is set, so nothing here follows a later
// change of language. The lookup also runs when obj is null, before changeText logs its warning.
void MyUtilsSprite::changeTextWithKey(GameObject* obj, std::string_view key) {
  changeText(obj, MyUtilsLocalization::getString(key));
}
void MyUtilsSprite::changeTextWithKey(engine::Component* comp, std::string_view key) {
  changeTextWithKey(ownerOf(comp), key);
}

void MyUtilsSprite::changeChildText(GameObject* obj, std::string_view text, std::string_view childName) {
  if (GameObject* c = childOf(obj, childName)) changeText(c, text);
}
void MyUtilsSprite::changeChildText(engine::Component* comp, std::string_view text,
                                    std::string_view childName) {
  changeChildText(ownerOf(comp), text, childName);
}

// Puts nothing in place of the characters it drops: "a\r\nb" becomes "ab", so words split over two
// lines run together.
std::string MyUtilsSprite::removeCRLF(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

// Only the space character goes; tabs and line breaks stay.
std::string MyUtilsSprite::removeWhiteSpace(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// Returns true once a sprite has been stored. A null sprite is not checked: it is stored like any
// other and still counts as success.
bool MyUtilsSprite::changeSprite(GameObject* obj, std::shared_ptr<engine::Sprite> sprite) {
  if (!obj) {
    MyUtilsLog::logWarning("the game object is null!");
    return false;
  }
  if (auto* sr = obj->getComponent<engine::SpriteRenderer>()) {
    sr->sprite = std::move(sprite);
    return true;
  }
  if (auto* img = obj->getComponent<engine::Image>()) {
    img->sprite = std::move(sprite);
    return true;
  }
  MyUtilsLog::logWarning("cannot find SpriteRenderer or Image component! name: " + obj->name());
  return false;
}
bool MyUtilsSprite::changeSprite(engine::Component* comp, std::shared_ptr<engine::Sprite> sprite) {
  return changeSprite(ownerOf(comp), std::move(sprite));
}

void MyUtilsSprite::changeChildSprite(GameObject* obj, std::shared_ptr<engine::Sprite> sprite,
                                      std::string_view childName) {
  if (GameObject* c = childOf(obj, childName)) changeSprite(c, std::move(sprite));
}
void MyUtilsSprite::changeChildSprite(engine::Component* comp, std::shared_ptr<engine::Sprite> sprite,
                                      std::string_view childName) {
  changeChildSprite(ownerOf(comp), std::move(sprite), childName);
}

void MyUtilsSprite::setImageFillAmount(GameObject* obj, float amount) {
  if (!obj) {
    MyUtilsLog::logWarning("obj is null!");
    return;
  }
  auto* img = obj->getComponent<engine::Image>();
  if (!img) {
    MyUtilsLog::logWarning("there is no image component!");
    return;
  }
  img->setFillAmount(amount);
}

void MyUtilsSprite::changeAnimator(GameObject* obj, std::string_view controllerName) {
  auto* animator = obj ? obj->getComponent<engine::Animator>() : nullptr;
  if (!animator) {
    MyUtilsLog::logWarning("there is no animator component!");
    return;
  }
  animator->setController(MyUtilsResources::getAnimator(controllerName));
}

bool MyUtilsSprite::IsAnimatorPlaying(const engine::Animator* animator) {
  if (!animator) return false;
  const float length = animator->currentStateLength();
  const float normalizedTime = animator->currentStateNormalizedTime();
  return length > normalizedTime;
}

// ---- colours ----

void MyUtilsSprite::setColor(GameObject* obj, const Color& color) {
  if (!obj) {
    MyUtilsLog::logWarning("the object is null!");
    return;
  }
  // The whole colour is replaced, so a fade held in the old colour's alpha is lost unless the new
  // colour carries it.
  if (auto* sr = obj->getComponent<engine::SpriteRenderer>())
    sr->color = color;
  else if (auto* img = obj->getComponent<engine::Image>())
    img->color = color;
  else if (auto* t = obj->getComponent<engine::Text>())
    t->color = color;
  else if (auto* tm = obj->getComponent<engine::TextMesh>())
    tm->color = color;
  else
    MyUtilsLog::logWarning("cannot find SpriteRenderer, Image, Text or TextMesh component! name: " +
                           obj->name());
}
void MyUtilsSprite::setColor(engine::Component* comp, const Color& color) {
  setColor(ownerOf(comp), color);
}
void MyUtilsSprite::setColor(GameObject* obj, std::string_view hex) {
  setColor(obj, MyUtilsFormat::Hex2Color(hex));
}
void MyUtilsSprite::setColor(engine::Component* comp, std::string_view hex) {
  setColor(ownerOf(comp), MyUtilsFormat::Hex2Color(hex));
}

void MyUtilsSprite::setChildColor(engine::Component* comp, const Color& color, std::string_view childName) {
  if (GameObject* c = childOf(ownerOf(comp), childName)) setColor(c, color);
}
void MyUtilsSprite::setChildColor(engine::Component* comp, std::string_view hex, std::string_view childName) {
  setChildColor(comp, MyUtilsFormat::Hex2Color(hex), childName);
}

// Tests the components in setColor's order, so it reads back what setColor wrote. Transparent is
// also the answer on failure, and only the warning tells that apart from a colour that really is
// transparent.
Color MyUtilsSprite::getColor(const GameObject* obj) {
  if (!obj) {
    MyUtilsLog::logWarning("the object is null!");
    return MyColor::transparent;
  }
  if (auto* sr = obj->getComponent<engine::SpriteRenderer>()) return sr->color;
  if (auto* img = obj->getComponent<engine::Image>()) return img->color;
  if (auto* t = obj->getComponent<engine::Text>()) return t->color;
  if (auto* tm = obj->getComponent<engine::TextMesh>()) return tm->color;
  MyUtilsLog::logWarning("cannot find SpriteRenderer, Image, Text or TextMesh component! name: " +
                         obj->name());
  return MyColor::transparent;
}

Color MyUtilsSprite::getTextColor(const GameObject* obj) {
  if (!obj) {
    MyUtilsLog::logWarning("the object is null!");
    return MyColor::transparent;
  }
  if (auto* t = obj->getComponent<engine::Text>()) return t->color;
  if (auto* tm = obj->getComponent<engine::TextMesh>()) return tm->color;
  MyUtilsLog::logWarning("cannot find Text or TextMesh component! name: " + obj->name());
  return MyColor::transparent;
}

// Moves red, green and blue from color towards refColor. The percent is a fraction clamped to
// 0..1, so passing 50 gives refColor's channels. With r 0.2, a reference of 1.0 and percent 0.25,
// the result is 0.2 + 0.8 * 0.25 = 0.4. The result is opaque, whatever alpha the inputs had.
Color MyUtilsSprite::tintColor(const Color& color, const Color& refColor, float percent) {
  const float p = std::clamp(percent, 0.0f, 1.0f);
  return {color.r + (refColor.r - color.r) * p, color.g + (refColor.g - color.g) * p,
          color.b + (refColor.b - color.b) * p, 1.0f};
}

// ---- opacity and visibility ----

void MyUtilsSprite::setOpacity(GameObject* obj, float opacity) {
  if (!obj) return;
  const float a = std::clamp(opacity, 0.0f, 1.0f);
  // With a CanvasGroup present only its alpha changes, and the object's own colour keeps the alpha
  // it had. getOpacity tests in the same order, so it reads the value written here.
  if (auto* cg = obj->getComponent<engine::CanvasGroup>())
    cg->alpha = a;
  else if (auto* sr = obj->getComponent<engine::SpriteRenderer>())
    sr->color.a = a;
  else if (auto* tm = obj->getComponent<engine::TextMesh>())
    tm->color.a = a;
  else
    setOpacityUI(obj, a);
}

// Stores the value as given. The clamp to 0..1 is in setOpacity, so a direct caller has to keep to
// that range itself.
void MyUtilsSprite::setOpacityUI(GameObject* obj, float opacity) {
  if (!obj) return;
  if (auto* g = obj->getComponent<engine::Graphic>()) {
    g->color.a = opacity;
    // A two-colour gradient fades with its graphic.
    if (auto* gradient = obj->getComponent<MyGradient>()) {
      gradient->color1.a = opacity;
      gradient->color2.a = opacity;
    }
  } else if (auto* cr = obj->getComponent<engine::CanvasRenderer>()) {
    cr->alpha = opacity;
  }
}

float MyUtilsSprite::getOpacity(const GameObject* obj) {
  if (!obj) return -999.0f;
  if (auto* cg = obj->getComponent<engine::CanvasGroup>()) return cg->alpha;
  if (auto* sr = obj->getComponent<engine::SpriteRenderer>()) return sr->color.a;
  if (auto* tm = obj->getComponent<engine::TextMesh>()) return tm->color.a;
  return getOpacityUI(obj);
}

float MyUtilsSprite::getOpacityUI(const GameObject* obj) {
  if (!obj) return -999.0f;
  if (auto* g = obj->getComponent<engine::Graphic>()) return g->color.a;
  if (auto* cr = obj->getComponent<engine::CanvasRenderer>()) return cr->alpha;
  return -999.0f;
}

// When bInteractable is false the two input flags are left alone, not cleared. After
// hideUIByCanvasGroup the group is then visible but still takes no input, while a group that was
// interactive stays so.
void MyUtilsSprite::showUIByCanvasGroup(GameObject* obj, bool bInteractable) {
  auto* cg = obj ? obj->getComponent<engine::CanvasGroup>() : nullptr;
  if (!cg) {
    MyUtilsLog::logWarning("cannot get the CanvasGroup component!");
    return;
  }
  cg->alpha = 1.0f;
  if (bInteractable) {
    cg->blocksRaycasts = true;
    cg->interactable = true;
  }
}

// Zero alpha alone would not stop the group from catching presses, so both input flags are cleared
// as well. The object itself stays active.
void MyUtilsSprite::hideUIByCanvasGroup(GameObject* obj) {
  auto* cg = obj ? obj->getComponent<engine::CanvasGroup>() : nullptr;
  if (!cg) {
    MyUtilsLog::logWarning("cannot get the CanvasGroup component!");
    return;
  }
  cg->alpha = 0.0f;
  cg->blocksRaycasts = false;
  cg->interactable = false;
}

// ---- materials ----

std::shared_ptr<engine::Material> MyUtilsSprite::changeMaterial(GameObject* obj,
                                                                std::string_view materialName) {
  // The load comes before the component search, and the material is returned even when no
  // component took it. A result that is not null therefore does not prove that the object changed.
  std::shared_ptr<engine::Material> mat = loadMaterial(materialName);
  engine::Renderer* r = obj ? obj->getComponent<engine::Renderer>() : nullptr;
  engine::Graphic* g = nullptr;
  if (!r && obj) {
    g = obj->getComponent<engine::Image>();
    if (!g) g = obj->getComponent<engine::Text>();
  }
  if (r)
    r->material = mat;
  else if (g)
    g->material = mat;
  else
    MyUtilsLog::logWarning("cannot get the render or image or text compoent!");
  return mat;
}
std::shared_ptr<engine::Material> MyUtilsSprite::changeMaterial(engine::Component* comp,
                                                                std::string_view materialName) {
  return changeMaterial(ownerOf(comp), materialName);
}

// The empty name makes loadMaterial give null, and that null is stored on the component.
// resetSpriteMaterial differs: it assigns the default sprite material.
void MyUtilsSprite::resetMaterial(GameObject* obj) {
  changeMaterial(obj, {});
}
void MyUtilsSprite::resetMaterial(engine::Component* comp) {
  changeMaterial(comp, {});
}

std::shared_ptr<engine::Material> MyUtilsSprite::getMaterial(const GameObject* obj) {
  if (obj) {
    if (auto* r = obj->getComponent<engine::Renderer>()) return r->material;
    if (auto* img = obj->getComponent<engine::Image>()) return img->material;
  }
  MyUtilsLog::logWarning("cannot get the render or image compoent!");
  return nullptr;
}

void MyUtilsSprite::grayscale(GameObject* obj) {
  if (obj && obj->getComponent<engine::Image>()) changeMaterial(obj, "GrayscaleMaterial");
}
void MyUtilsSprite::grayscale(engine::Component* comp) {
  grayscale(ownerOf(comp));
}

// Sets the material to null; one that the image had before grayscale is not remembered and does
// not come back.
void MyUtilsSprite::ungrayscale(GameObject* obj) {
  if (obj && obj->getComponent<engine::Image>()) resetMaterial(obj);
}
void MyUtilsSprite::ungrayscale(engine::Component* comp) {
  ungrayscale(ownerOf(comp));
}

void MyUtilsSprite::fillColor(GameObject* obj) {
  fillColor(obj, MyColor::filledColor);
}

void MyUtilsSprite::fillColor(GameObject* obj, const Color& color) {
  // changeMaterial has already stored its result when the check below runs, so a failed load
  // leaves the object with a null material.
  std::shared_ptr<engine::Material> mat = changeMaterial(obj, "FillColorMaterial");
  if (!mat) {
    MyUtilsLog::logWarning("cannot load the material FillColorMaterial!");
    return;
  }
  mat->setColor("_Color", color);
}

const std::shared_ptr<engine::Material>& MyUtilsSprite::spriteDefaultMat() {
  // Fetched once, on the first call, and then kept, so each sprite that is reset gets the same
  // material. Changing its properties would show on all of them.
  static const std::shared_ptr<engine::Material> mat = engine::Materials::spriteDefault();
  return mat;
}

bool MyUtilsSprite::resetSpriteMaterial(GameObject* obj) {
  // An object that is inactive, or below an inactive parent, is not reset, so activate it before
  // calling.
  if (!obj || !obj->activeInHierarchy()) return false;
  auto* sr = obj->getComponent<engine::SpriteRenderer>();
  if (!sr) return false;
  sr->material = spriteDefaultMat();
  return true;
}
bool MyUtilsSprite::resetSpriteMaterial(engine::Component* comp) {
  return resetSpriteMaterial(ownerOf(comp));
}

// ---- fonts, text margins, particles ----

void MyUtilsSprite::setTextObjectFont(GameObject* obj, std::shared_ptr<engine::Font> font) {
  // Finding no text component is normal here and logs nothing, because resetAllObjectsFont calls
  // this for each object in a tree.
  if (!obj) return;
  if (auto* t = obj->getComponent<engine::Text>())
    t->setFont(std::move(font));
  else if (auto* tm = obj->getComponent<engine::TextMesh>())
    tm->setFont(std::move(font));
}

void MyUtilsSprite::resetAllObjectsFont(GameObject* parent, std::shared_ptr<engine::Font> font) {
  // The font is captured by reference but copied into each call's parameter. The move inside
  // setTextObjectFont empties only that copy, so the next object still gets the font.
  eachBelow(parent, [&](GameObject* o) { setTextObjectFont(o, font); });
}

void MyUtilsSprite::resetTextPadding(GameObject* obj, float padding) {
  if (!obj || !obj->getComponent<engine::Text>()) return;
  auto* rt = obj->getComponent<engine::RectTransform>();
  if (!rt) return;
  // Margins to four sides describe a rect only when it is stretched over its parent, so a text
  // with other anchors keeps its place and size.
  if (!nearlyEqual(rt->anchorMin, {0.0f, 0.0f}) || !nearlyEqual(rt->anchorMax, {1.0f, 1.0f})) return;
  // The third value, the bottom margin, is 5 smaller: the padding of 10 from
  // resetAllObjectsTextPadding is passed on as 10, 10, 5, 10. A padding below 5 makes it negative.
  MyUtilsLayout::setRTLeftRightBottomTop(obj, padding, padding, padding - 5.0f, padding);
}

void MyUtilsSprite::resetAllObjectsTextPadding(GameObject* parent) {
  eachBelow(parent, [](GameObject* o) { resetTextPadding(o, 10.0f); });
}

// The object's scale is set outright, but speed and gravity are multiplied from their current
// values, so repeated calls build up. With scale 0.5, a speed of 3 becomes 3 * 0.5 * 2 = 3 and a
// gravity of 1 becomes 0.25; the same call again takes the gravity to 0.0625.
void MyUtilsSprite::adjustParticleEffectScale(GameObject* obj, float scale) {
  if (!obj) return;
  obj->setLocalScale({scale, scale, 1.0f});
  auto* ps = obj->getComponent<engine::ParticleSystem>();
  if (!ps) {
    MyUtilsLog::logWarning("there is no particle system component!");
    return;
  }
  if (ps->main.startSpeed > 0.0f) ps->main.startSpeed = ps->main.startSpeed * scale * 2.0f;
  if (ps->main.gravityModifier > 0.0f) ps->main.gravityModifier = scale * 0.5f * ps->main.gravityModifier;
}
void MyUtilsSprite::adjustParticleEffectScale(engine::Component* comp, float scale) {
  adjustParticleEffectScale(ownerOf(comp), scale);
}
