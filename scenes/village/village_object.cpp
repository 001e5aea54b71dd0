/*
 * Draws one plot's content and turns a click on it into the matching action of the village scene.
 * didClick passes an accepted click to didSelect, which plays the sound, makes this view the
 * scene's selection and then branches on kind. Texts, colours and icons are read from the building
 * or job record each time they are refreshed, so the view keeps little state beyond its highlight
 * flag and the handle of the running auto-hide. Child objects are looked up by name, and a part
 * that is absent is skipped.
 */
#include "scenes/village/village_object.h"

#include <algorithm>

#include "core/my_utils.h"
#include "engine/log_level.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "framework/effects_drawing.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "framework/utils_sprite.h"
#include "scenes/village/village_scene.h"
#include "world/building.h"
#include "world/village.h"
#include "world/working_job.h"

VillageScene* VillageObject::villageScene() const {
  VillageScene* vs = VillageScene::Instance.get();
  // The open scene counts only if it is the one this view was made for; with any other, or none,
  // the result is null and clicks do nothing. Both pointers are compared as MyScene.
  return vs && static_cast<MyScene*>(vs) == scene.get() ? vs : nullptr;
}

void VillageObject::didClick() {
  // The click callback (a chest's or a recipe's) runs first, also in zoomed-out view.
  MyObject::didClick();
  VillageScene* vs = villageScene();
  if (!vs || !vs->isAbleToClickObject()) return;
  // A chest's callback may have handed it out already.
  if (!isValid() || !gameObject().activeInHierarchy()) return;
  didSelect();
}

bool VillageObject::didSelect() {
  VillageScene* vs = villageScene();
  if (!vs || vs->isZoomOut()) return false;
  playSFX();
  // The selection must be set before the switch: showBuildPopMenu reads the scene's selectedObj
  // and returns at once when it is empty.
  vs->didSelectObject(this);
  engine::Ref<VillageObject> self(*this);
  switch (kind) {
    case Kind::Grid:
      // showWorkingArea leaves its own colour on the mask when its highlight ends, so the empty
      // plot's colour is put back on each selection.
      setMaskColor(GRID_MASK_COLOR);
      vs->showBuildPopMenu();
      break;
    case Kind::Building:
      log("#### didSelect: " + gameObject().name() +
          ", building: " + (building ? std::string(enums::name(building->type)) : std::string("null")));
      vs->didSelectBuilding(this);
      break;
    case Kind::Wild:
      vs->didSelectWild(this);
      // The trees shake on every accepted click.
      if (self)
        if (auto* mia = gameObject().getComponent<MyImageAnimation>()) {
          mia->reset();
          mia->bStopped = false;
        }
      break;
    case Kind::Job:
      vs->didSelectJob(this);
      break;
    default:
      break;
  }
  return true;
}

void VillageObject::playSFX() {
  switch (kind) {
    case Kind::Grid:
      SoundManager::playClick(1);
      break;
    case Kind::Wild:
      SoundManager::play("trees_sound");
      break;
    case Kind::Chest:
      SoundManager::play("open_chest");
      break;
    default:
      break;
  }
}

void VillageObject::highlight() {
  if (kind == Kind::Wild || kind == Kind::Job) return;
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
  // An earlier pending unhighlight would otherwise end this highlight too soon.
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
  // For a residence, workers counts the residents without work, so the caution appears only when
  // nobody is employed: with a value of 4, 4 idle gives the key and 3 idle gives none. For other
  // buildings the first match wins: a shutdown silences the rest, and missing workers come before
  // a missing market.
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
  // This overwrites the sprite's colour, so a mode tint has to be applied after updateDisplay, as
  // the scene does when it rebuilds the plots.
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

std::vector<float> VillageObject::personIconOffsets(int n) {
  std::vector<float> xs;
  // Icons stand 0.1 apart around the middle: n = 4 starts at 2 * -0.1 + 0.05 = -0.15 and gives
  // -0.15, -0.05, 0.05, 0.15. With n of 0 the list is empty.
  for (int i = 0; i < n; ++i)
    xs.push_back(static_cast<float>(n / 2) * -0.1f + 0.05f + 0.1f * static_cast<float>(i));
  return xs;
}

void VillageObject::showMoreInfo(bool bAutoHide) {
  engine::GameObject* name = gameObject().findChild("Name Panel");
  engine::GameObject* info = gameObject().findChild("Info Panel");
  if (name) name->setActive(true);
  // The caution's words stand where the plate of the building above lies; its sign stays.
  if (engine::GameObject* words = gameObject().findChild("Caution Panel/Caution")) words->setActive(false);
  if (info && building) {
    info->setActive(true);
    if (engine::GameObject* tmpl = info->findChild("Icon Person Template")) tmpl->setActive(false);
    if (engine::GameObject* item = info->findChild("Item Panel")) {
      // Only a commercial building has a product to show; without a sprite the item panel is
      // hidden, so no old picture stays behind.
      const auto sp = building->isCommercial() ? building->getItemSprite() : nullptr;
      if (sp) MyUtilsSprite::changeChildSprite(item, sp, "Image");
      item->setActive(sp != nullptr);
    }
    if (engine::GameObject* box = info->findChild("Info Container")) {
      // The old icons go first, or each further call would add another row on top of them.
      MyUtilsCreate::removeAllChildren(box);
      engine::GameObject* tmpl = info->findChild("Icon Person Template");
      // A home shows its idle residents, any other building its missing workers, in red.
      const bool bResidence = building->type == Building::Type::Residence;
      // A building that needs 5 workers and has 3 shows 2 icons; the lower bound keeps an
      // overstaffed one at 0.
      const int n = bResidence ? building->workers : std::max(0, building->reqWorkers() - building->workers);
      if (tmpl) {
        const std::vector<float> xs = personIconOffsets(n);
        for (float x : xs) {
          // The template itself stays inactive, so each clone is switched on only after its scale,
          // place and colour are set.
          engine::GameObject& icon = engine::cloneObject(*tmpl, box, false);
          icon.setLocalScale({0.5f, 0.5f, 1.0f});
          icon.setLocalPosition({x, 0.0f, 0.0f});
          if (!bResidence)
            if (auto* sr = icon.getComponent<engine::SpriteRenderer>()) sr->color = MISSING_WORKER_COLOR;
          icon.setActive(true);
        }
      }
    }
  }
  if (!bAutoHide) return;
  // The running timer is stopped so that a repeated call gets the full time again instead of being
  // cut short by the earlier one.
  moreInfoRoutine.stop();
  engine::Ref<VillageObject> self(*this);
  // The handle is passed as a parameter and not captured: a coroutine keeps copies of its
  // parameters in its frame, while captures live in the lambda object, which is gone once this
  // statement ends and the routine is still waiting.
  moreInfoRoutine = engine::startRoutine(*this, [](engine::Ref<VillageObject> obj) -> engine::Routine {
    co_await engine::wait(MORE_INFO_AUTO_HIDE);
    if (obj) obj->hideMoreInfo();
  }(self));
}

void VillageObject::hideMoreInfo() {
  if (engine::GameObject* name = gameObject().findChild("Name Panel")) name->setActive(false);
  if (engine::GameObject* words = gameObject().findChild("Caution Panel/Caution")) words->setActive(true);
  if (engine::GameObject* info = gameObject().findChild("Info Panel")) info->setActive(false);
  moreInfoRoutine = {};
}

void VillageObject::setSpriteColor(const engine::Color& color) {
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>()) sr->color = color;
}

void VillageObject::restoreSpriteColor() {
  setSpriteColor(engine::Color::white());
}

int VillageObject::getJobRemainTime() const {
  if (!job) return 0;
  // COUNT_FROM_START marks a job whose countdown has not been written yet; its time is worked out
  // by the job instead. A negative result is shown as 0.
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

std::vector<VillageObject*> VillageObject::getWorkingAreaGrids() const {
  std::vector<VillageObject*> out;
  VillageScene* vs = villageScene();
  if (!vs || !building || building->range <= 0) return out;
  // Cells in range that have no grid view are left out, so callers never meet a null entry.
  for (Cell c : Village::getNearbyAxisList(axis, building->range))
    if (VillageObject* g = vs->getGridAt(c)) out.push_back(g);
  return out;
}

void VillageObject::showWorkingArea() {
  for (VillageObject* g : getWorkingAreaGrids()) {
    g->setMaskColor(WORKING_AREA_COLOR);
    g->playHighlightedAnim(SHOW_WORKING_AREA_DURATION);
  }
}

void VillageObject::hideWorkingArea() {
  // The list is worked out anew from the building's range, not remembered from showWorkingArea;
  // plots that are already dark are simply put out again.
  for (VillageObject* g : getWorkingAreaGrids()) g->unhighlight();
}
