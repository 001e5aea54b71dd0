/*
 * Runs a scene change behind a screen overlay. SceneChanger starts the cover; onFrame then moves
 * from covering to loading to revealing, changing coverage_ on the way, and finally destroys its
 * own object. drawOverlay, called through the overlay that onCreated registers, only reads
 * coverage_, so drawing does not affect the timing.
 */
#include "engine/render/transition.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/draw_system.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

void SceneTransition::onCreated() {
  overlayName_ =
      "engine.transition." + std::to_string(objectId().slot) + "." + std::to_string(objectId().generation);
  // The callback holds a Ref, not a bare pointer, so a call after the component is gone finds null
  // and draws nothing.
  Ref<SceneTransition> self = this;
  DrawSystem::addOverlay(overlayName_, 1000, [self](RenderDevice& d) {
    if (SceneTransition* t = self.get()) t->drawOverlay(d);
  });
}

void SceneTransition::onRemoved() {
  DrawSystem::removeOverlay(overlayName_);
}

void SceneTransition::drawOverlay(RenderDevice& d) {
  if (coverage_ <= 0.0f || !isActiveAndEnabled()) return;
  const float w = static_cast<float>(d.logicalWidth()), h = static_cast<float>(d.logicalHeight());
  if (kind == TransitionKind::Blinds) {
    // Each blind closes downward from its top edge.
    const float blind = std::max(1.0f, preferredBlindsHeight * h);
    // At height 600 and fraction 0.12 a blind is 72 high, and at coverage 0.5 its strip is 36. The
    // minimum blind height of 1 keeps the loop moving when the fraction is 0.
    for (float y = 0; y < h; y += blind) d.fillRect(0, y, w, std::ceil(blind * coverage_), color);
    return;
  }
  const int block = 1 + static_cast<int>(std::lround(coverage_ * (maxPixelBlock - 1)));
  d.pixelate(block);
  // The last part fades to the colour so the load happens on a covered screen.
  const float fade = std::clamp((coverage_ - 0.7f) / 0.3f, 0.0f, 1.0f);
  if (fade > 0) d.fillRect(0, 0, w, h, color.withAlpha(color.a * fade));
}

void SceneTransition::onFrame() {
  const float dt = Time::unscaledDeltaTime();
  switch (phase_) {
    case Phase::Covering:
      t_ += dt;
      coverage_ = coverDuration > 0 ? std::min(1.0f, t_ / coverDuration) : 1.0f;
      if (coverage_ >= 1.0f) {
        // Set before the load call so the scene is asked for once; even if that fails, the loading
        // phase ends when no load is pending.
        phase_ = Phase::Loading;
        if (!SceneManager::load(target_)) Log::warning("transition: cannot load scene " + target_);
      }
      break;
    case Phase::Loading:
      // The load happens at the end of the frame that asked for it; reveal from the next.
      if (!SceneManager::loadPending()) {
        phase_ = Phase::Revealing;
        t_ = 0;
      }
      break;
    case Phase::Revealing:
      t_ += dt;
      coverage_ = revealDuration > 0 ? std::max(0.0f, 1.0f - t_ / revealDuration) : 0.0f;
      if (coverage_ <= 0.0f) {
        phase_ = Phase::Done;
        World::destroy(gameObject());
      }
      break;
    case Phase::Idle:
    case Phase::Done:
      break;
  }
}

bool SceneChanger::loadScene(const std::string& sceneName, GameObject& screen) {
  SceneTransition* t = screen.getComponent<SceneTransition>();
  // Both are checked before anything is changed, so a refused call leaves the screen as it was.
  if (!t || !SceneManager::hasScene(sceneName)) {
    Log::warning("transition: no scene " + sceneName + " or no transition on " + screen.name());
    return false;
  }
  if (screen.parent()) screen.setParent(nullptr);
  screen.setSurvivesSceneChange(true);
  t->target_ = sceneName;
  t->phase_ = SceneTransition::Phase::Covering;
  t->t_ = 0;
  return true;
}

}  // namespace engine
