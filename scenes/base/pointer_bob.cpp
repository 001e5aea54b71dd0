/*
 * Starts an endless back-and-forth tween on the picture at each activation and kills it at
 * deactivation.
 */
#include "scenes/base/pointer_bob.h"

#include "engine/object.h"
#include "engine/tween_targets.h"
#include "engine/ui/rect_transform.h"

void PointerBob::onActivated() {
  engine::GameObject* img = image.get();
  if (!img) return;
  tween_.kill();
  if (auto* rt = img->getComponent<engine::RectTransform>()) {
    // Read on the first activation only: a later one may find the picture stopped in mid-bob, and
    // each reading would then shift it. From rest 5 with distance 12 it swings between 5 and 17.
    if (!bRestKnown_) restY_ = rt->anchoredPosition.y;
    rt->anchoredPosition.y = restY_;
    engine::Ref<engine::RectTransform> ref(rt);
    tween_ = engine::tweenFloat(
        *rt, [ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
        [ref](float v) {
          if (ref) ref->anchoredPosition.y = v;
        },
        restY_ + distance, duration);
  } else {
    if (!bRestKnown_) restY_ = img->localPosition().y;
    engine::Vec3 p = img->localPosition();
    p.y = restY_;
    img->setLocalPosition(p);
    tween_ = engine::tweenLocalMove(*img, engine::Axis::Y, restY_ + distance, duration);
  }
  bRestKnown_ = true;
  tween_.setLoops(-1, engine::LoopType::Yoyo).setEase(engine::Ease::InOutSine);
}

void PointerBob::onDeactivated() {
  tween_.kill();
}
