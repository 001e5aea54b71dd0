/*
 * Follows the main camera at a reduced rate and shifts the layer by its own width once the camera
 * has outrun it.
 */
#include "framework/parallax.h"

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "framework/my_scene.h"

void MyParallax::onCreated() {
  scene = engine::Ref<MyScene>(MyScene::getCurrScene());
  const engine::Vec3 p = gameObject().position();
  orgPos = {p.x, p.y};
}

void MyParallax::onStarted() {
  startPos = gameObject().position().x;
  size = MyUtils::getBoundarySize(&gameObject());
  length = size.x;
}

void MyParallax::onFrame() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const float cx = cam->gameObject().position().x;
  const engine::Vec3 p = gameObject().position();
  gameObject().setPosition({cx * (1.0f - speed) + startPos, p.y, p.z});
  const float t = cx * speed;
  // With speed 0.5 and length 10, a camera at 21 gives t = 10.5, so startPos goes from 0 to 10 and
  // the next frame places the layer at 20.5.
  if (t > startPos + length) {
    startPos += length;
  } else if (t < startPos - length) {
    startPos -= length;
  }
}

void MyParallax::reset() {
  gameObject().setPosition({orgPos.x, orgPos.y, 0});
}
