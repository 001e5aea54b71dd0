/*
 * Builds short-lived objects that rise from a point and remove themselves. A factory creates the
 * object or instantiates its template, places it, fills in the component's settings, adds a shadow
 * if asked, activates the object and then starts the motion. The callback runs after that, just
 * before the factory returns, so it sees a finished object already in flight. The motion is a set
 * of independent tweens plus a delayed destroy, all running for the same duration. Blinking is a
 * separate routine that has to be started on its own.
 */
#include "framework/flying_text.h"

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/template.h"
#include "engine/tween_color.h"
#include "engine/tween_targets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_manager_scenes.h"
#include "framework/utils_delay.h"

namespace {
std::string bolded(const std::string& text, bool bBold) {
  return bBold ? "<b>" + text + "</b>" : text;
}

// A request of -9999 or lower means "on top" and isn't taken as a literal order. So -9999 gives
// top, 5 stays 5, and 40000 is clamped to 32767 because the result must fit 16 bits.
int16_t orderFor(int requested, int top) {
  const int order = requested <= FlyingMotion::ON_TOP_REQUEST ? top : requested;
  return static_cast<int16_t>(std::clamp(order, -32768, 32767));
}

// The caller's z is ignored: the object takes its parent's depth, or 0 without a parent.
engine::Vec3 atParentDepth(engine::Vec3 pos, const engine::GameObject* parent) {
  return {pos.x, pos.y, parent ? parent->position().z : 0.0f};
}

void removeAllChildren(engine::GameObject& obj) {
  for (engine::GameObject* c : obj.children()) engine::World::destroyNow(*c);
}

void fadeOut(engine::GameObject& obj, float duration) {
  if (auto* tm = obj.getComponent<engine::TextMesh>()) engine::tweenAlpha(*tm, 0.0f, duration);
  if (auto* sr = obj.getComponent<engine::SpriteRenderer>()) engine::tweenAlpha(*sr, 0.0f, duration);
  if (auto* g = obj.getComponent<engine::Graphic>()) engine::tweenAlpha(*g, 0.0f, duration);
}
}  // namespace

void FlyingMotion::start(MyBehaviour& owner, float distance, float duration, bool bAutoResize,
                         bool bAutoFadeOut) {
  engine::GameObject& obj = owner.gameObject();
  // InQuint leaves the size nearly unchanged for most of the flight: at half time only 0.5^5,
  // about 3%, of the shrink is done. The end size is 0.1 whatever the scale was before.
  if (bAutoResize) engine::tweenScale(obj, {0.1f, 0.1f, 0.1f}, duration).setEase(engine::Ease::InQuint);
  if (auto* rt = obj.getComponent<engine::RectTransform>()) {
    // A UI element is placed by its rect: the rise moves the rect, or the layout would put it back.
    const engine::Vec2 from = rt->anchoredPosition;
    // The getter and setter outlive this call, so the value they share lives on the heap.
    auto progress = std::make_shared<float>(0.0f);
    engine::Ref<engine::RectTransform> ref(rt);
    engine::tweenFloat(
        *rt, [progress] { return *progress; },
        [progress, ref, from, distance](float t) {
          *progress = t;
          // The position is computed from the start point, not added step by step: from y 100 with
          // distance 20, t = 0.5 gives 110. The Ref covers a rect destroyed while the tween runs.
          if (engine::RectTransform* r = ref.get()) r->anchoredPosition = {from.x, from.y + distance * t};
        },
        1.0f, duration)
        .setEase(engine::Ease::Linear);
  } else {
    // The target height is fixed from the current position, so the object must be placed before
    // the motion starts.
    engine::tweenMove(obj, engine::Axis::Y, obj.position().y + distance, duration)
        .setEase(engine::Ease::Linear);
  }
  if (bAutoFadeOut) {
    fadeOut(obj, duration);
    // fadeOut doesn't descend into children, so the shadow is handled here. It is found by name:
    // the factories must go on calling their copy "Shadow".
    if (engine::GameObject* s = obj.findChild("Shadow")) fadeOut(*s, duration);
  }
  engine::Ref<engine::GameObject> ref(obj);
  // Removal depends on the duration alone, not on whether a shrink or fade was asked for. The
  // object may have been destroyed earlier, hence the Ref.
  MyUtilsDelay::delayProcess(duration, [ref] {
    if (engine::GameObject* o = ref.get()) engine::World::destroy(*o);
  });
}

// --- FlyingText ---

void FlyingText::remapReferences(const engine::CloneMap& map) {
  // clone copies the members as they are, so in a copied object these still point at the
  // original's objects until they are remapped.
  map.remap(bgObj);
  map.remap(shadow);
}

engine::GameObject* FlyingText::createInstanceWithText(const std::string& text, engine::Vec3 pos,
                                                       int fontSize, engine::Color color, float distance,
                                                       float duration, engine::GameObject* parent,
                                                       bool bAutoResize, bool bAutoFadeOut, bool bBold,
                                                       bool bCreateShadow, bool bShowBG,
                                                       FlyingCallback callback) {
  engine::GameObject& obj = engine::GameObject::create("FlyingText", parent);
  // Stays inactive until the rect, text and motion settings are all in place.
  obj.setActive(false);
  obj.setLocalScale({1, 1, 1});
  auto& rt = obj.addComponent<engine::RectTransform>();
  // The rect keeps the object where its anchors say: anchored at the parent's bottom-left corner,
  // its pivot lands on `pos`.
  rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
  if (parent) {
    const engine::Vec3 local = parent->inverseTransformPoint(pos);
    engine::UiRect pr;
    if (auto* prt = parent->getComponent<engine::RectTransform>()) pr = prt->rect();
    // Converts from the parent's local origin to its bottom-left corner. If the parent's rect
    // starts at x = -400, a local x of 50 becomes 450.
    rt.anchoredPosition = {local.x - pr.x, local.y - pr.y};
  } else {
    rt.anchoredPosition = {pos.x, pos.y};
  }
  obj.setPosition(pos);
  auto& t = obj.addComponent<engine::Text>();
  t.alignment = engine::TextAnchor::MiddleCenter;
  if (auto font = GameManagerScenes::getFont()) t.setFont(font);
  t.setFontSize(fontSize);
  t.color = color;
  t.setText(bolded(text, bBold));
  // Has to follow the font, size and text, since the preferred size results from them.
  rt.setSize({t.preferredWidth(), t.preferredHeight()});
  auto& ft = obj.addComponent<FlyingText>();
  ft.bTextMesh = false;
  ft.distance = distance;
  ft.duration = duration;
  ft.bAutoResize = bAutoResize;
  ft.bAutoFadeOut = bAutoFadeOut;
  ft.bCreateShadow = bCreateShadow;
  ft.bShowBG = bShowBG;
  // It flies over whatever is drawn there: a solid shadow keeps it readable on any of it.
  if (bCreateShadow) obj.addComponent<engine::Shadow>().effectColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  obj.setActive(true);
  ft.startProcessing();
  if (callback) callback(&obj);
  return &obj;
}

engine::GameObject* FlyingText::createInstanceWithTextMesh(const std::string& text, engine::Vec3 pos,
                                                           int fontSize, engine::Color color, float distance,
                                                           float duration, engine::GameObject* parent,
                                                           bool bAutoResize, bool bAutoFadeOut, bool bBold,
                                                           bool bCreateShadow, bool bShowBG, int sortingOrder,
                                                           FlyingCallback callback) {
  engine::GameObject* obj = engine::Templates::instantiate("FlyingUI/FlyingTextMesh", parent, false);
  if (!obj) return nullptr;
  obj->setPosition(atParentDepth(pos, parent));
  obj->setLocalScale({1, 1, 1});
  auto* tm = obj->getComponent<engine::TextMesh>();
  auto* ft = obj->getComponent<FlyingText>();
  // A template lacking either component can't be configured; the instance is destroyed so that it
  // isn't left behind, and the caller gets null.
  if (!tm || !ft) {
    logWarning("FlyingUI/FlyingTextMesh needs a text mesh and a FlyingText");
    engine::World::destroy(*obj);
    return nullptr;
  }
  tm->setText(bolded(text, bBold));
  tm->setAlignment(engine::TextAlignment::Center);
  tm->setAnchor(engine::TextAnchor::MiddleCenter);
  if (auto font = GameManagerScenes::getFont()) tm->setFont(font);
  tm->setFontSize(fontSize);
  tm->color = color;
  tm->sortingOrder = orderFor(sortingOrder, FlyingMotion::TOP_ORDER_TEXT);
  ft->bTextMesh = true;
  ft->distance = distance;
  ft->duration = duration;
  ft->bAutoResize = bAutoResize;
  ft->bAutoFadeOut = bAutoFadeOut;
  ft->bCreateShadow = bCreateShadow;
  ft->bShowBG = bShowBG;
  // Hidden first, so that the template's own state doesn't matter; it is shown again below if
  // bShowBG asks for it.
  if (engine::GameObject* bg = ft->bgObj.get()) bg->setActive(false);
  if (bCreateShadow) {
    // Cloned after the text, font and size are set, so the shadow has the same letters. As a child
    // of the original it rises, shrinks and disappears with it.
    engine::GameObject& copy = engine::cloneObject(*obj, obj, false);
    copy.setName("Shadow");
    copy.setLocalPosition({0, -0.01f, 0});
    copy.setLocalScale({1, 1, 1});
    // Children cloned along with the text would otherwise appear a second time.
    removeAllChildren(copy);
    if (auto* stm = copy.getComponent<engine::TextMesh>()) {
      stm->color = engine::Color(0, 0, 0, FlyingMotion::SHADOW_ALPHA);
      // One step below the text: 32767 gives 32766. The lower bound keeps the subtraction from
      // leaving the 16-bit range.
      stm->sortingOrder = static_cast<int16_t>(std::max<int>(-32768, tm->sortingOrder - 1));
    }
    // The parent already carries the shadow upwards, so it gets no rise of its own.
    if (auto* sft = copy.getComponent<FlyingText>()) sft->distance = 0;
    copy.setActive(true);
    ft->shadow = engine::Ref<engine::GameObject>(copy);
  }
  if (bShowBG) {
    if (engine::GameObject* bg = ft->bgObj.get()) {
      bg->setActive(true);
      const engine::Vec3 s = bg->localScale();
      // The width follows the finished text: a mesh 0.5 wide gives an x scale of 3.5. Height and
      // depth stay as the template has them.
      bg->setLocalScale({7.0f * tm->bounds().size().x, s.y, s.z});
    }
  }
  obj->setActive(true);
  ft->startProcessing();
  if (callback) callback(obj);
  return obj;
}

void FlyingText::startProcessing() {
  // The settings are read at this moment; changing distance or the flags afterwards doesn't alter
  // a motion under way.
  FlyingMotion::start(*this, distance, duration, bAutoResize, bAutoFadeOut);
}

void FlyingText::blink(engine::Color a, engine::Color b) {
  blinkColorA = a;
  blinkColorB = b;
  engine::startRoutine(*this, blinkRoutine());
}

engine::Routine FlyingText::blinkRoutine() {
  co_await engine::wait(0.02f);
  while (elaspedTime < duration) {
    co_await engine::wait(0.02f);
    // Colours change on every third round and alternate by parity: round 0 shows A, 3 shows B, 6
    // shows A, so a colour lasts about 0.06 seconds. If both colours are equal, the text keeps its
    // own colour and the rounds are merely counted.
    if (!(blinkColorA == blinkColorB) && updateCount % 3 == 0) {
      const engine::Color c = updateCount % 2 == 0 ? blinkColorA : blinkColorB;
      if (auto* tm = gameObject().getComponent<engine::TextMesh>()) {
        tm->color = c;
      } else if (auto* t = gameObject().getComponent<engine::Text>()) {
        t->color = c;
      }
    }
    ++updateCount;
    // Adds up the nominal waits rather than measuring time; once the sum reaches duration, the
    // routine ends.
    elaspedTime += 0.02f;
  }
}

// --- FlyingSprite ---

void FlyingSprite::remapReferences(const engine::CloneMap& map) {
  map.remap(sr);
  map.remap(shadow);
}

engine::GameObject* FlyingSprite::createInstance(std::shared_ptr<engine::Sprite> sprite, engine::Vec3 pos,
                                                 float scale, float distance, float duration,
                                                 engine::GameObject* parent, bool bCreateShadow,
                                                 bool bAutoResize, bool bAutoFadeOut, int sortingOrder,
                                                 FlyingCallback callback) {
  engine::GameObject* obj = engine::Templates::instantiate("FlyingUI/FlyingSprite", parent, false);
  if (!obj) return nullptr;
  obj->setPosition(atParentDepth(pos, parent));
  obj->setLocalScale({scale, scale, 1});
  auto* fs = obj->getComponent<FlyingSprite>();
  auto* r = obj->getComponent<engine::SpriteRenderer>();
  if (!fs || !r) {
    logWarning("FlyingUI/FlyingSprite needs a sprite renderer and a FlyingSprite");
    engine::World::destroy(*obj);
    return nullptr;
  }
  fs->distance = distance;
  fs->duration = duration;
  fs->bAutoResize = bAutoResize;
  fs->bAutoFadeOut = bAutoFadeOut;
  fs->sr = engine::Ref<engine::SpriteRenderer>(r);
  // Set before the shadow is cloned, so that the copy shows the same sprite.
  r->sprite = std::move(sprite);
  r->sortingOrder = orderFor(sortingOrder, FlyingMotion::TOP_ORDER_SPRITE);
  if (bCreateShadow) {
    engine::GameObject& copy = engine::cloneObject(*obj, obj, false);
    copy.setName("Shadow");
    // The offset is in the parent's units and grows with it: at scale 2 the shadow lies 0.04
    // lower. The local scale of 1 below likewise avoids applying the sprite's scale twice.
    copy.setLocalPosition({0, -0.02f, 0});
    copy.setLocalScale({1, 1, 1});
    if (auto* sr2 = copy.getComponent<engine::SpriteRenderer>()) {
      sr2->color = engine::Color(0, 0, 0, FlyingMotion::SHADOW_ALPHA);
      sr2->sortingOrder = static_cast<int16_t>(std::max<int>(-32768, r->sortingOrder - 1));
    }
    if (auto* sfs = copy.getComponent<FlyingSprite>()) sfs->distance = 0;
    copy.setActive(true);
    fs->shadow = engine::Ref<engine::GameObject>(copy);
  }
  obj->setActive(true);
  fs->startProcessing();
  if (callback) callback(obj);
  return obj;
}

void FlyingSprite::startProcessing() {
  FlyingMotion::start(*this, distance, duration, bAutoResize, bAutoFadeOut);
}

// --- FlyingImage ---

engine::GameObject* FlyingImage::createInstance(std::shared_ptr<engine::Sprite> sprite, engine::Vec3 pos,
                                                engine::Vec2 size, float distance, float duration,
                                                engine::GameObject* parent, bool bCreateShadow,
                                                bool bAutoResize, bool bAutoFadeOut,
                                                FlyingCallback callback) {
  engine::GameObject* obj = engine::Templates::instantiate("FlyingUI/FlyingImage", parent, false);
  if (!obj) return nullptr;
  obj->setPosition(atParentDepth(pos, parent));
  obj->setLocalScale({1, 1, 1});
  auto* fi = obj->getComponent<FlyingImage>();
  if (!fi) {
    logWarning("FlyingUI/FlyingImage needs a FlyingImage");
    engine::World::destroy(*obj);
    return nullptr;
  }
  fi->distance = distance;
  fi->duration = duration;
  fi->bAutoResize = bAutoResize;
  fi->bAutoFadeOut = bAutoFadeOut;
  // An image already assigned in the template wins; otherwise the one on the object itself is
  // used.
  if (!fi->img) fi->img = obj->getComponent<engine::Image>();
  if (engine::Image* i = fi->img.get()) i->sprite = std::move(sprite);
  if (auto* rt = obj->getComponent<engine::RectTransform>()) rt->setSize(size);
  // This shadow is an effect on the same object, not a child copy, so there is no second object to
  // order or fade.
  if (bCreateShadow) obj->addComponent<engine::Shadow>().effectDistance = {0, -3};
  obj->setActive(true);
  fi->startProcessing();
  if (callback) callback(obj);
  return obj;
}

void FlyingImage::startProcessing() {
  FlyingMotion::start(*this, distance, duration, bAutoResize, bAutoFadeOut);
}
