#include "framework/effects_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/common_const.h"
#include "core/numeric.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"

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
