/*
 * Animates sprites, recolours UI vertices, builds helper objects such as ghosts, shadows and
 * lines, captures a screen region and cuts a rectangle out of a sprite. The components work alone,
 * with their public fields as settings that must be in place before their start, step or call uses
 * them. Ghosts, the shadow and the UI line are children of the component's object, so they move
 * with it. Work that finishes later, such as the delayed shadow order, goes through a weak
 * reference that is checked before use.
 */
#include "framework/effects_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/common_const.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/collider.h"
#include "engine/contacts.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/draw_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils_delay.h"
#include "framework/utils_sprite.h"

// --- MyImageAnimation ---

void MyImageAnimation::onFixedStep() {
  // No time builds up while stopped or inactive, so the animation goes on where it paused.
  if (bStopped || !gameObject().activeInHierarchy()) return;
  elapsedTime += engine::Time::fixedDeltaTime();
  if (delay > 0) {
    if (elapsedTime > delay) {
      // The first play after a delay shows the second sprite. With a single sprite, index 1 is
      // already past the end and that play takes the finish branch at once.
      index = 1;
      play();
      // Subtracting keeps the overshoot: with a delay of 1.0 reached at 1.01, the first interval
      // begins with 0.01 already counted.
      elapsedTime -= delay;
      delay = 0;
    }
  } else if (elapsedTime > interval) {
    play();
    elapsedTime -= interval;
  }
}

// index is the next sprite to show, so the end is noticed one play after the last sprite: with
// three sprites and a start at 0, the finish callback comes on the fourth play. When looping, that
// same play also shows sprite 0 again, so no interval is lost.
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
        // reset() only rewinds; without this flag the next interval would start the animation
        // again.
        bStopped = true;
        return;
      }
    }
  }
  // Tested again because the callback may have emptied or shortened the list, and because a
  // finished animation that does not loop arrives here with index past the end.
  if (index >= 0 && index < static_cast<int>(spriteList.size())) {
    MyUtilsSprite::changeSprite(&gameObject(), spriteList[index]);
    ++index;
  }
}

// Goes back to the still image: the one named by mainFilename, or the first sprite if there is no
// name. Time and index are rewound even when the lookup fails, and the picture then stays as it
// was. A delay already used up is zero and is not restored.
void MyImageAnimation::reset() {
  elapsedTime = 0;
  index = 0;
  if (mainFilename.empty()) {
    if (!spriteList.empty()) MyUtilsSprite::changeSprite(&gameObject(), spriteList[0]);
    return;
  }
  auto sp = engine::SpriteSheets::sprite("Images/" + CommonConst::SPRITE_SHEET_DEFAULT, mainFilename);
  if (!sp) {
    logWarning("cannot get the sprite! mainFilename: " + mainFilename);
    return;
  }
  MyUtilsSprite::changeSprite(&gameObject(), sp);
}

// --- MyGradient ---

namespace {
// Colour channel as 0..255, clamped first. A half goes to the even neighbour: 0.5 gives 127.5 and
// so 128.
int to8(float v) {
  return static_cast<int>(numeric::roundHalfEven(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void MyGradient::ModifyMesh(engine::UiMesh& vh) {
  if (!isActiveAndEnabled()) return;
  ModifyVertices(vh.vertices);
}

// Replaces each vertex colour, alpha included, by a blend along one axis. t is the weight of
// color1: vertically the largest y gets t = 1, horizontally the smallest x does, and color2 lies
// at the other end. The extent is measured over the whole list first, so the blend runs across the
// full mesh and not across single letters or quads.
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
    // Blending is done on whole 0..255 steps and the fraction is dropped: from 0 to 255 at t =
    // 0.25 gives 63.75, stored as 63.
    int out[4];
    for (int i = 0; i < 4; ++i)
      out[i] = static_cast<int>(static_cast<float>(c2[i]) + static_cast<float>(c1[i] - c2[i]) * t);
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
    // Dividing by count + 1 keeps the last ghost visible: with alpha 1 and three ghosts the alphas
    // are 0.75, 0.5 and 0.25.
    r.color.a = a - a / static_cast<float>(count + 1) * static_cast<float>(i + 1);
    // Later ghosts sort further behind the sprite. The clamp keeps the order within the 16-bit
    // field, where it would otherwise wrap round to the front.
    r.sortingOrder = static_cast<int16_t>(std::clamp(o - 1 - i, -32768, 32767));
    g.setLocalPosition({gapX * static_cast<float>(i), gapY * static_cast<float>(i), 0});
    g.setLocalScale({1, 1, 1});
  }
}

// --- MySpriteShadow ---

void MySpriteShadow::process() {
  // Removing the earlier child lets process() be called again without stacking shadows. The match
  // is by name, and it happens even if the sprite is now disabled, which leaves the object with no
  // shadow.
  if (engine::GameObject* old = gameObject().findChild("Shadow")) engine::World::destroy(*old);
  auto* own = gameObject().getComponent<engine::SpriteRenderer>();
  if (!own || !own->enabled()) return;
  engine::GameObject& shadow = engine::GameObject::create("Shadow", &gameObject());
  auto& r = shadow.addComponent<engine::SpriteRenderer>();
  r.sprite = own->sprite;
  // Wraps the alpha into 0..255 as a byte would: 0.3 gives 76, while 1.5 gives 382 and so 126. The
  // added 256 brings negative values into range.
  const int a8 = (static_cast<int>(opacity * 255.0f) % 256 + 256) % 256;
  r.color = engine::Color(0, 0, 0, static_cast<float>(a8) / 255.0f);
  if (bAdjustSortingOrder) {
    const int order = own->sortingOrder - 1;
    if (delayTime > 0) {
      // The shadow may be destroyed before the delay is over, hence the weak reference. The order
      // was worked out above, so later changes to the sprite's order are not picked up.
      engine::Ref<engine::SpriteRenderer> ref(r);
      MyUtilsDelay::delayProcess(delayTime, [ref, order] {
        if (engine::SpriteRenderer* sr = ref.get())
          sr->sortingOrder = static_cast<int16_t>(std::max(-32768, order));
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
    // The offset is in the rotated parent's space, so it is turned back by the parent's angle to
    // keep the shadow straight below. At 90 degrees and distance 0.4 the local offset is (-0.4,
    // 0), which the parent's rotation turns into (0, -0.4).
    float theta = std::fmod(gameObject().rotation(), 360.0f);
    if (theta < 0) theta += 360.0f;
    const float rad = theta * std::numbers::pi_v<float> / 180.0f;
    shadow.setLocalScale({targetScale, 0.6f, 0});
    shadow.setLocalPosition({-distance * std::sin(rad), -distance * std::cos(rad), zOffset});
  }
  // Zero means not set; any other value replaces the z given by zOffset.
  if (targetZ != 0) {
    engine::Vec3 p = shadow.localPosition();
    shadow.setLocalPosition({p.x, p.y, targetZ});
  }
}

// --- MyDrawUILine ---

void MyDrawUILine::onStarted() {
  engine::GameObject& line = engine::GameObject::create("Line", &gameObject());
  auto& rt = line.addComponent<engine::RectTransform>();
  auto& img = line.addComponent<engine::Image>();
  img.sprite = engine::SpriteSheets::sprite("Images/" + CommonConst::SPRITE_SHEET_DEFAULT, "white_block");
  const engine::Vec2 d = pointB - pointA;
  // The pivot at the middle of the left edge makes the line grow and turn from its starting end.
  // For a difference of (30, 40) it is 50 long and turned by about 53 degrees.
  rt.pivot = {0, 0.5f};
  rt.setSize({std::sqrt(d.x * d.x + d.y * d.y), lineWidth});
  line.setLocalRotation(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
  line.setLocalPosition({0, 0, 0});
}

// --- CaptureScreenshot ---

void CaptureScreenshot::takeScreenshot() {
  if (gameObject().activeInHierarchy()) engine::startRoutine(*this, capture());
}

engine::Routine CaptureScreenshot::capture() {
  // Waits until the frame has been drawn, so the captured pixels belong to the current frame.
  co_await engine::endOfFrame();
  if (!gameObject().getComponent<engine::RectTransform>()) co_return;
  const engine::Vec2 e = MyUtils::getBoundarySize(&gameObject());
  // The overall x scale serves both sides.
  const float sx = gameObject().lossyScale().x;
  width = numeric::toInt(sx * e.x);
  height = numeric::toInt(sx * e.y);
  // An empty region ends the routine without calling the callback, so a caller must not count on
  // an answer.
  if (width <= 0 || height <= 0) co_return;
  const engine::Vec3 p = gameObject().position();
  auto tex = engine::Screenshot::captureScreenRegion(numeric::toInt(p.x), numeric::toInt(p.y), width, height);
  if (outputTexturCB) outputTexturCB(tex);
}

// --- CropSprite ---

void CropSprite::onStarted() {
  isMousePressed = false;
  auto makeLine = [&](const char* name) {
    engine::GameObject& o = engine::GameObject::create(name);
    auto& l = o.addComponent<engine::LineRenderer>();
    // Both ends start at the origin, so the line has no length until a drag sets it.
    l.positions.assign(2, engine::Vec3{});
    l.startWidth = l.endWidth = 0.03f;
    return engine::Ref<engine::LineRenderer>(l);
  };
  leftLine = makeLine("LeftLine");
  rightLine = makeLine("RightLine");
  topLine = makeLine("TopLine");
  bottomLine = makeLine("BottomLine");
}

// Compares names rather than objects, so another collider whose object has the same name also
// counts. The target needs a collider to be hit.
bool CropSprite::isOverSprite(engine::Vec2 world) const {
  const engine::GameObject* target = spriteToCrop.get();
  if (!target) return false;
  for (engine::Collider* c : engine::Contacts::collidersAt(world))
    if (c->gameObject().name() == target->name()) return true;
  return false;
}

void CropSprite::onFrame() {
  const engine::Vec3 m = MyUtils::getMousePos();
  const engine::Vec2 w{m.x, m.y};
  if (engine::Input::getMouseButtonDown(0) && isOverSprite(w)) {
    isMousePressed = true;
    startPoint = m;
  } else if (engine::Input::getMouseButtonUp(0)) {
    if (isMousePressed) cropSprite();
    isMousePressed = false;
  }
  // Also runs in the frame of the press, so endPoint starts at startPoint and not at the end of
  // the last drag. Outside the sprite endPoint keeps its last value inside, and releasing there
  // still crops.
  if (isMousePressed && isOverSprite(w)) {
    endPoint = m;
    drawRectangle();
  }
}

void CropSprite::drawRectangle() {
  const engine::Vec3 s = startPoint, e = endPoint;
  auto set = [](engine::Ref<engine::LineRenderer>& l, engine::Vec3 a, engine::Vec3 b) {
    if (engine::LineRenderer* r = l.get()) r->positions = {a, b};
  };
  set(leftLine, {s.x, e.y, 0}, {s.x, s.y, 0});
  set(rightLine, {e.x, e.y, 0}, {e.x, s.y, 0});
  set(topLine, {s.x, s.y, 0}, {e.x, s.y, 0});
  set(bottomLine, {s.x, e.y, 0}, {e.x, e.y, 0});
}

void CropSprite::cropSprite() {
  engine::GameObject* target = spriteToCrop.get();
  if (!target) return;
  auto* sr = target->getComponent<engine::SpriteRenderer>();
  if (!sr || !sr->sprite || !sr->sprite->texture) return;
  engine::Vec3 L = startPoint, R = endPoint;
  // Whole points are swapped so that L is the left one; the drag's vertical direction is settled
  // separately by top and lower.
  if (R.x < L.x) std::swap(L, R);
  const float top = std::max(L.y, R.y), lower = std::min(L.y, R.y);
  const engine::Vec3 sc = target->localScale();
  if (sc.x == 0 || sc.y == 0) return;
  const engine::Vec3 mn = sr->bounds().min();
  // World lengths become pixels at 100 per unit with the scale taken out: 2 units at scale 2 are
  // 100 pixels. cx and cy are measured from the sprite's lower left corner, cy up to the lower
  // edge of the crop: a top 3 units up and a height of 1 at scale 1 give 300 - 100 = 200.
  const float cw = std::fabs(R.x - L.x) * 100.0f / sc.x;
  const float cx = std::fabs(L.x - mn.x) * 100.0f / sc.x;
  const float ch = std::fabs(lower - top) * 100.0f / sc.y;
  const float cy = (top - mn.y) / sc.y * 100.0f - ch;
  auto sp = std::make_shared<engine::Sprite>();
  sp->texture = sr->sprite->texture;
  sp->x = numeric::toInt(cx);
  sp->y = numeric::toInt(cy);
  sp->w = numeric::toInt(cw);
  sp->h = numeric::toInt(ch);
  // The pivot is the upper left corner, matching the position set below from L.x and top.
  sp->pivotX = 0;
  sp->pivotY = 1;
  sp->pixelsPerUnit = 100.0f;
  engine::GameObject& cropped = engine::GameObject::create("CroppedSprite", target->parent());
  cropped.addComponent<engine::SpriteRenderer>().sprite = sp;
  cropped.setPosition({L.x, top, -1});
  cropped.setLocalScale(sc);
  engine::World::destroy(*target);
  // With no target left, isOverSprite() returns false and no further drag can begin.
  spriteToCrop = nullptr;
}
