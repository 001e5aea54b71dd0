#include "scenes/village/village_object.h"

#include <algorithm>

#include "core/my_utils.h"
#include "engine/log_level.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "scenes/village/village_scene.h"
#include "world/building.h"
#include "world/working_job.h"

VillageScene* VillageObject::villageScene() const {
  VillageScene* vs = VillageScene::Instance.get();
  return vs && static_cast<MyScene*>(vs) == scene.get() ? vs : nullptr;
}

void VillageObject::didClick() {
  // The click callback (a chest's or a recipe's) runs first, also in zoomed-out view.
  MyObject::didClick();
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
  if (engine::GameObject* mask = gameObject().findChild("Mask")) {
    mask->setActive(true);
    return;
  }
  // Wild plots and jobs show no mask; buildings brighten.
  if (kind == Kind::Building)
    if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>())
      sr->color = engine::Color(1.0f, 1.0f, 0.6f, 1.0f);
}

void VillageObject::unhighlight() {
  bHighlighted = false;
  if (engine::GameObject* mask = gameObject().findChild("Mask")) {
    mask->setActive(false);
    return;
  }
  if (kind == Kind::Building) restoreSpriteColor();
}

void VillageObject::playHighlightedAnim(float duration) {
  highlight();
  clearAllTempRoutines();
  engine::Ref<VillageObject> self(*this);
  delayProcess(duration, [self] {
    if (self) self->unhighlight();
  });
}

void VillageObject::setMaskColor(const engine::Color& color) {
  engine::GameObject* mask = gameObject().findChild("Mask");
  if (auto* sr = mask ? mask->getComponent<engine::SpriteRenderer>() : nullptr) sr->color = color;
}

std::string VillageObject::getCautionKey() const {
  if (!building) return "";
  if (building->type == Building::Type::Residence)
    return building->workers == building->getValue() && building->workers > 0 ? "S_NOTIF_VILLAGER_NOT_WORKING"
                                                                              : "";
  if (building->bShutdown) return "";
  if (building->workers < building->reqWorkers()) return "S_NOTIF_WORKERS_NOT_ENOUGH";
  if (building->type == Building::Type::Factory && !building->bHasMarket) return "S_NOTIF_NO_MARKET";
  return "";
}

void VillageObject::updateDisplay() {
  if (kind != Kind::Building) return;
  // Rebuilds make up to 144 of these a time: the line is built only when it is shown.
  if (engine::logEnabled(engine::LogLevel::Info))
    MyUtils::logGreen("[" + gameObject().name() +
                      "] updateDisplay, dataobj: " + (building ? building->ToString() : std::string("null")));
  if (!building) {
    logWarning("dataobj is null!");
    return;
  }
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>())
    sr->color = building->bShutdown ? MyColor::gray : engine::Color::white();
  if (engine::GameObject* name = gameObject().findChild("Name Panel/Name"))
    if (auto* tm = name->getComponent<engine::TextMesh>())
      tm->setText(building->name() + " L" + std::to_string(building->level));
  const std::string caution = getCautionKey();
  if (engine::GameObject* panel = gameObject().findChild("Caution Panel")) {
    panel->setActive(!caution.empty());
    if (engine::GameObject* lbl = panel->findChild("Caution"))
      if (auto* tm = lbl->getComponent<engine::TextMesh>())
        tm->setText(caution.empty() ? "" : MyUtils::getStringWithDetection(caution));
  }
}

void VillageObject::showMoreInfo(bool bAutoHide) {
  if (engine::GameObject* name = gameObject().findChild("Name Panel")) name->setActive(true);
  if (!bAutoHide) return;
  engine::Ref<VillageObject> self(*this);
  delayProcess(MORE_INFO_AUTO_HIDE, [self] {
    if (self) self->hideMoreInfo();
  });
}

void VillageObject::hideMoreInfo() {
  if (engine::GameObject* name = gameObject().findChild("Name Panel")) name->setActive(false);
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
  return MyUtils::getTimeStringShort(getJobRemainTime(), false);
}

void VillageObject::updateJobText() {
  engine::GameObject* t = gameObject().findChild("Time");
  if (auto* tm = t ? t->getComponent<engine::TextMesh>() : nullptr) tm->setText(getJobText());
}
