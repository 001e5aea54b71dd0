#include "scenes/village/village_object.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "scenes/village/village_scene.h"
#include "world/working_job.h"

VillageScene* VillageObject::villageScene() const {
  VillageScene* vs = VillageScene::Instance.get();
  return vs && static_cast<MyScene*>(vs) == scene.get() ? vs : nullptr;
}

void VillageObject::didClick() {
  VillageScene* vs = villageScene();
  if (!vs || !vs->isAbleToClickObject()) return;
  switch (kind) {
    case Kind::Grid:
      if (vs->isZoomOut()) return;
      vs->didSelectObject(this);
      vs->showBuildPopMenu();
      break;
    case Kind::Building:
      if (vs->isZoomOut()) return;
      vs->didSelectBuilding(this);
      break;
    case Kind::Wild:
      if (vs->isZoomOut()) return;
      vs->didSelectWild(this);
      break;
    case Kind::Job:
      vs->didSelectJob(this);
      break;
    default:
      break;
  }
}

void VillageObject::highlight() {
  bHighlighted = true;
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>())
    sr->color = engine::Color(1.0f, 1.0f, 0.6f, 1.0f);
}

void VillageObject::unhighlight() {
  bHighlighted = false;
  restoreSpriteColor();
}

void VillageObject::setSpriteColor(const engine::Color& color) {
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>()) sr->color = color;
}

void VillageObject::restoreSpriteColor() {
  setSpriteColor(engine::Color::white());
}

int VillageObject::getJobRemainTime() const {
  if (!job) return 0;
  const int t =
      job->remainTime == WorkingJob::COUNT_FROM_START ? job->getStartingRemainTime() : job->remainTime;
  return std::max(t, 0);
}

std::string VillageObject::getJobText() const {
  return std::to_string(getJobRemainTime()) + "s";
}

void VillageObject::updateJobText() {
  engine::GameObject* t = gameObject().findChild("Time");
  if (auto* tm = t ? t->getComponent<engine::TextMesh>() : nullptr) tm->setText(getJobText());
}
