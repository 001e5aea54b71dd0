/*
 * Shows a message panel, waits, fades it and removes it. show fills in the text, colours and
 * times; onFrame then uses up duration before it lowers alpha. The timeout and a tap both end in
 * removeSelf, which reports the removal through the callback.
 */
#include "framework/toast.h"

#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

// Lets didClick be found by its name. The table is built on the first call and shared by every
// instance.
const engine::CallTableBase* GrowlMessage::callTable() const {
  static const engine::CallTable<GrowlMessage> table({{"didClick", &GrowlMessage::didClick}});
  return &table;
}

void GrowlMessage::onCreated() {
  gameObject().setLocalScale({1, 1, 0});
  if (!cg) cg = gameObject().getComponent<engine::CanvasGroup>();
  // The layout's own colours become the defaults for the show overload without colours.
  if (engine::Image* img = imgObj.get()) {
    bgColor = img->color;
    startAlpha = img->color.a;
  }
  if (engine::Text* t = textObj.get()) textColor = t->color;
}

float GrowlMessage::show(const std::string& msg, engine::Color aBgColor, engine::Color aTextColor,
                         float aDuration, OnRemovedDelegate aCallback, bool bAddDescShadow) {
  gameObject().setActive(true);
  bgColor = aBgColor;
  textColor = aTextColor;
  if (engine::Image* img = imgObj.get()) img->color = bgColor;
  float height = DIALOG_HEIGHT_OFFSET;
  if (engine::Text* t = textObj.get()) {
    t->color = textColor;
    t->setText(msg);
    // Measured after setText, so it fits the new message: a text 36 high gives a panel of 56.
    height = t->preferredHeight() + DIALOG_HEIGHT_OFFSET;
    if (auto* shadow = t->gameObject().getComponent<engine::Shadow>()) shadow->setEnabled(bAddDescShadow);
  }
  if (auto* rt = gameObject().getComponent<engine::RectTransform>()) rt->setHeight(height);
  // A negative duration picks the default; zero starts the fade on the next frame.
  duration = aDuration < 0 ? DEFAULT_DURATION : aDuration;
  alpha = startAlpha;
  if (engine::CanvasGroup* g = cg.get()) g->alpha = alpha;
  onRemovedCB = std::move(aCallback);
  return height;
}

float GrowlMessage::show(const std::string& msg, float aDuration, OnRemovedDelegate aCallback,
                         bool bAddDescShadow) {
  return show(msg, bgColor, textColor, aDuration, std::move(aCallback), bAddDescShadow);
}

void GrowlMessage::onFrame() {
  const float dt = engine::Time::deltaTime();
  if (duration > 0) {
    duration -= dt;
    return;
  }
  // Alpha falls by 1 per second, so a startAlpha of 0.5 fades in half a second.
  alpha -= dt;
  if (engine::CanvasGroup* g = cg.get()) g->alpha = std::max(0.0f, alpha);
  if (alpha <= 0) removeSelf();
}

void GrowlMessage::didClick() {
  removeSelf();
}

void GrowlMessage::removeSelf() {
  if (gameObject().isBeingDestroyed()) return;  // tapped while already fading out
  MyBehaviour::removeSelf();
  if (onRemovedCB) {
    // Moved out and cleared before the call, so it runs once per show.
    OnRemovedDelegate cb = std::move(onRemovedCB);
    onRemovedCB = nullptr;
    cb();
  }
}

// Keeps the object and does not call onRemovedCB. With both values at 0, activating it again
// without show removes it on its next frame.
void GrowlMessage::hide() {
  duration = 0;
  alpha = 0;
  gameObject().setActive(false);
}

bool GrowlMessage::isVisible() const {
  return gameObject().activeInHierarchy();
}
