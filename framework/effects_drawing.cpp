#include "framework/effects_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/common_const.h"
#include "core/numeric.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "core/my_utils.h"
#include "engine/time.h"
#include <numbers>

// --- MyImageAnimation ---

void MyImageAnimation::changeSprite(engine::GameObject& obj, std::shared_ptr<engine::Sprite> sp) {
  if (auto* r = obj.getComponent<engine::SpriteRenderer>()) {
    r->sprite = std::move(sp);
  } else if (auto* img = obj.getComponent<engine::Image>()) {
    img->sprite = std::move(sp);
  }
}

void MyImageAnimation::onFixedStep() {
  if (bStopped || !gameObject().activeInHierarchy()) return;
  elapsedTime += engine::Time::fixedDeltaTime();
  if (delay > 0) {
    if (elapsedTime > delay) {
      index = 1;
      play();
      elapsedTime -= delay;
      delay = 0;
    }
  } else if (elapsedTime > interval) {
    play();
    elapsedTime -= interval;
  }
}

void MyImageAnimation::play() {
  if (spriteList.empty()) return;
  if (index >= static_cast<int>(spriteList.size())) {
    if (bLoop) {
      index = 0;
      if (onFinishCB) onFinishCB(&gameObject(), mainFilename, spriteSheetName);
    } else {
      if (onFinishCB) onFinishCB(&gameObject(), mainFilename, spriteSheetName);
      if (bAutoDestroy) {
        engine::World::destroy(gameObject());
      } else if (bAutoReset) {
        reset();
        bStopped = true;
        return;
      }
    }
  }
  if (index >= 0 && index < static_cast<int>(spriteList.size())) {
    changeSprite(gameObject(), spriteList[index]);
    ++index;
  }
}

void MyImageAnimation::reset() {
  elapsedTime = 0;
  index = 0;
  if (mainFilename.empty()) {
    if (!spriteList.empty()) changeSprite(gameObject(), spriteList[0]);
    return;
  }
  auto sp = engine::SpriteSheets::sprite("Images/" + CommonConst::SPRITE_SHEET_DEFAULT, mainFilename);
  if (!sp) {
    logWarning("cannot get the sprite! mainFilename: " + mainFilename);
    return;
  }
  changeSprite(gameObject(), sp);
}

// --- MyGradient ---

namespace {
int to8(float v) { return static_cast<int>(numeric::roundHalfEven(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void MyGradient::ModifyMesh(engine::UiMesh& vh) {
  if (!isActiveAndEnabled()) return;
  ModifyVertices(vh.vertices);
}

void MyGradient::ModifyVertices(std::vector<engine::UiVertex>& list) {
  if (!isActiveAndEnabled() || list.empty()) return;
  const int c1[4] = {to8(color1.r), to8(color1.g), to8(color1.b), to8(color1.a)};
  const int c2[4] = {to8(color2.r), to8(color2.g), to8(color2.b), to8(color2.a)};
  float lo = TextType == Type::Vertical ? list[0].position.y : list[0].position.x;
  float hi = lo;
  for (const auto& v : list) {
    const float p = TextType == Type::Vertical ? v.position.y : v.position.x;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  const float span = hi - lo;
  for (auto& v : list) {
    float t = 0.0f;
    // A flat mesh has no run to spread the colours over: it takes the start colour.
    if (span > 0.0f) t = TextType == Type::Vertical ? (v.position.y - lo) / span : (hi - v.position.x) / span;
    t = std::clamp(t, 0.0f, 1.0f);
    int out[4];
    for (int i = 0; i < 4; ++i) out[i] = static_cast<int>(static_cast<float>(c2[i]) + static_cast<float>(c1[i] - c2[i]) * t);
    v.color = engine::Color(out[0] / 255.0f, out[1] / 255.0f, out[2] / 255.0f, out[3] / 255.0f);
  }
}

// --- MyGhostSprite ---

void MyGhostSprite::onStarted() {
  engine::GameObject& panel = engine::GameObject::create("Ghost Images Panel", &gameObject());
  panel.setLocalPosition({0, 0, 0});
  panel.setLocalScale({1, 1, 1});
  auto* own = gameObject().getComponent<engine::SpriteRenderer>();
  if (!own) return;
  const float a = own->color.a;
  const int o = own->sortingOrder;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& g = engine::GameObject::create("Ghost " + std::to_string(i), &panel);
    auto& r = g.addComponent<engine::SpriteRenderer>();
    r.sprite = own->sprite;
    r.color = own->color;
    r.color.a = a - a / static_cast<float>(count + 1) * static_cast<float>(i + 1);
    r.sortingOrder = static_cast<int16_t>(std::clamp(o - 1 - i, -32768, 32767));
    g.setLocalPosition({gapX * static_cast<float>(i), gapY * static_cast<float>(i), 0});
    g.setLocalScale({1, 1, 1});
  }
}

// --- MySpriteShadow ---

void MySpriteShadow::process() {
  if (engine::GameObject* old = gameObject().findChild("Shadow")) engine::World::destroy(*old);
  auto* own = gameObject().getComponent<engine::SpriteRenderer>();
  if (!own || !own->enabled()) return;
  engine::GameObject& shadow = engine::GameObject::create("Shadow", &gameObject());
  auto& r = shadow.addComponent<engine::SpriteRenderer>();
  r.sprite = own->sprite;
  const int a8 = (static_cast<int>(opacity * 255.0f) % 256 + 256) % 256;
  r.color = engine::Color(0, 0, 0, static_cast<float>(a8) / 255.0f);
  if (bAdjustSortingOrder) {
    const int order = own->sortingOrder - 1;
    if (delayTime > 0) {
      engine::Ref<engine::SpriteRenderer> ref(r);
      MyUtils::delayProcess(delayTime, [ref, order] {
        if (engine::SpriteRenderer* sr = ref.get()) sr->sortingOrder = static_cast<int16_t>(std::max(-32768, order));
      });
    } else {
      r.sortingOrder = static_cast<int16_t>(std::max(-32768, order));
    }
  }
  shadow.setLocalScale({1, 1, 0});
  shadow.setLocalRotation(0);
  if (mode == Mode::TopDown) {
    shadow.setLocalScale({targetScale, targetScale, 0});
    shadow.setLocalPosition({0, 0, zOffset});
  } else {
    float theta = std::fmod(gameObject().rotation(), 360.0f);
    if (theta < 0) theta += 360.0f;
    const float rad = theta * std::numbers::pi_v<float> / 180.0f;
    shadow.setLocalScale({targetScale, 0.6f, 0});
    shadow.setLocalPosition({-distance * std::sin(rad), -distance * std::cos(rad), zOffset});
  }
  if (targetZ != 0) {
    engine::Vec3 p = shadow.localPosition();
    shadow.setLocalPosition({p.x, p.y, targetZ});
  }
}
