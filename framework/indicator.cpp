/*
 * Drives two fill images and a text animation from the engine's frame and fixed-step calls. Both
 * fills keep their progress in percent: show() zeroes it, onFrame() moves it on through
 * advanceFill() and copies it to the image, and passing 1 leads to didFinish(), which hides the
 * object and then runs onFinishCB. The image is optional, so time runs and the callback fires
 * without one. The text block counts fixed steps instead and changes its dots and icon at each
 * interval.
 */
#include "framework/indicator.h"

#include "core/common_const.h"
#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_drawing.h"
#include "framework/effects_motion.h"
#include "framework/utils_sprite.h"

float advanceFill(float percent, float duration, float dt) {
  // Written as a negated test so that a NaN duration lands here too. The 2 trips the callers'
  // percent > 1 check in the same frame.
  if (!(duration > 0)) return 2.0f;  // past full
  return percent + dt / duration;
}

// --- MyLoadingIndicator ---

void MyLoadingIndicator::onFrame() {
  if (bControlBySelf) return;
  percent = advanceFill(percent, duration, engine::Time::deltaTime());
  if (percent > 1) {
    if (bLoop) {
      // A looping fill drops the overshoot and starts from empty.
      percent = 0;
    } else {
      percent = 1;
      if (engine::Image* img = imgComp.get()) img->setFillAmount(percent);
      // Nothing of this object is touched after the callback that didFinish() runs.
      didFinish();
      return;
    }
  }
  if (engine::Image* img = imgComp.get()) img->setFillAmount(percent);
}

void MyLoadingIndicator::show() {
  percent = 0;
  if (engine::Image* img = imgComp.get()) img->setFillAmount(0);
  gameObject().setActive(true);
}

void MyLoadingIndicator::hide() {
  gameObject().setActive(false);
}

bool MyLoadingIndicator::isVisible() const {
  return gameObject().activeInHierarchy();
}

void MyLoadingIndicator::setPercent(float val) {
  percent = val;
  if (engine::Image* img = imgComp.get()) img->setFillAmount(val);
}

void MyLoadingIndicator::didFinish() {
  // Hidden first, so that a callback which calls show() again leaves the indicator on screen.
  hide();
  if (onFinishCB) onFinishCB();
}

// --- MyPressingIndicator ---

void MyPressingIndicator::onFrame() {
  // hide() sets this flag and show() clears it, so setting percent alone does not restart a
  // stopped fill.
  if (bStopped) return;
  percent = advanceFill(percent, duration, engine::Time::deltaTime());
  if (percent > 1) {
    percent = 1;
    if (engine::Image* img = imgComp.get()) img->setFillAmount(percent);
    didFinish();
    return;
  }
  if (engine::Image* img = imgComp.get()) img->setFillAmount(percent);
}

void MyPressingIndicator::show(engine::Vec2 pos) {
  bStopped = false;
  percent = 0;
  if (engine::Image* img = imgComp.get()) img->setFillAmount(0);
  gameObject().setPosition({pos.x, pos.y, 0});
  gameObject().setActive(true);
}

void MyPressingIndicator::hide() {
  bStopped = true;
  gameObject().setActive(false);
}

bool MyPressingIndicator::isVisible() const {
  return gameObject().activeInHierarchy();
}

void MyPressingIndicator::setPercent(float val) {
  percent = val;
  if (engine::Image* img = imgComp.get()) img->setFillAmount(val);
}

void MyPressingIndicator::didFinish() {
  hide();
  if (onFinishCB) onFinishCB();
}

// --- MyAnimatingTextMaskBlock ---

void MyAnimatingTextMaskBlock::onStarted() {
  if (bRotateIcon) return;
  if (engine::GameObject* icon = imgobj.get()) {
    if (auto* r = icon->getComponent<MyRotater>()) engine::World::destroy(*r);
  }
}

void MyAnimatingTextMaskBlock::onFixedStep() {
  elapsedTime += engine::Time::fixedDeltaTime();
  // With a step of 0.02 and an interval of 0.23 the change comes on the 12th step, at 0.24.
  if (elapsedTime > interval) {
    elapsedTime = 0;
    switchIconDisplay();
  }
}

void MyAnimatingTextMaskBlock::reset() {
  counter = 0;
  elapsedTime = 0;
}

void MyAnimatingTextMaskBlock::setWidth(float width) {
  if (auto* rt = gameObject().getComponent<engine::RectTransform>()) rt->setWidth(width);
}

void MyAnimatingTextMaskBlock::switchIconDisplay() {
  // The dots run 0, 1, 2, 3 and then 0 again, while the icon alternates between its two sprites on
  // even and odd counts.
  if (engine::Text* t = txtobj.get())
    t->setText(displayText + std::string(static_cast<size_t>(counter % 4), '.'));
  if (!spriteName1.empty() && !spriteName2.empty()) {
    if (engine::GameObject* icon = imgobj.get()) {
      auto sp = engine::SpriteSheets::sprite("Images/" + CommonConst::SPRITE_SHEET_DEFAULT,
                                             counter % 2 == 0 ? spriteName1 : spriteName2);
      if (sp) MyUtilsSprite::changeSprite(icon, sp);
    }
  }
  ++counter;
}
