// The map's tutorial script: the welcome of a new game (with the choice to skip), the way into the
// first village, and, once a village has been built up, the tour of the map that ends with the
// first move order. The village script (village_tutorial.cpp) runs between the two.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/const.h"
#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/village_info_dialog.h"
#include "engine/ref.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "layouts/village_sheet_layouts.h"
#include "scenes/map/map_scene.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"

namespace {

using Tut = Const::TutorialCategory;
using Step = TutorialStep<MapScene>;

// The village the welcome leads to, and the one the tour shows.
constexpr int kFirstVillage = 30;
constexpr int kTourVillage = 12;
constexpr float kSheetSettleSeconds = MyDialog::ANIM_DURATION_SLIDE + 0.05f;

std::string travelKey(int step) {
  return numberedTutorialKey("Tutorial/S_TUT_TRAVEL_MAP_", step);
}

std::shared_ptr<Village> villageAt(int villageIdx) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  return gd ? gd->getVillage(villageIdx - 1) : nullptr;
}

std::optional<engine::Vec2> villagePoint(int villageIdx, engine::Vec2 offset = {}) {
  std::shared_ptr<Village> v = villageAt(villageIdx);
  if (!v) return std::nullopt;
  return v->getPosition() + offset;
}

VillageInfoDialog* openSheet(MapScene& s) {
  VillageInfoDialog* d = VillageSheetLayouts::forScene(s);
  return d && d->isVisible() ? d : nullptr;
}

// The sheet's lessons need the sheet: without it the tour asks for it again.
int backWithoutSheet(MapScene& s) {
  return openSheet(s) ? 0 : TutorialSteps::kPickTourVillage;
}

engine::GameObject* sheetPart(MapScene& s, engine::Ref<MyButton> VillageInfoDialog::*button) {
  VillageInfoDialog* d = openSheet(s);
  MyButton* b = d ? (d->*button).get() : nullptr;
  return b ? &b->gameObject() : nullptr;
}

std::string percent(float f) {
  return MyUtils::buildColorfulText(MyUtils::getPercentageValueStr(f, 1), MyColor::parameterColor1);
}

void completeTour(MapScene& s) {
  engine::Ref<MapScene> self(&s);
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (gd) gd->setTutorialCompleted();
  SoundManager::playYell();
  GameManager::saveData(nullptr, true, true);
  if (gd && gd->bNewGame) gd->bNewGame = false;
  s.alert("Tutorial/S_TUT_ALL_TUTORIAL_COMPLETED", [self] {
    if (self) self->didAllTutorialCompleted();
  });
}

}  // namespace

const std::vector<Step>& MapScene::tutorialSteps() {
  static const std::vector<Step> steps = [] {
    std::vector<Step> t;
    auto add = [&t](int state, std::string text = {}) -> Step& {
      return addTutorialStep(t, state, std::move(text));
    };
    add(TutorialSteps::kWelcome).format = [](MapScene&) {
      return MyUtils::getString("Tutorial/S_TUT_WELCOME", MyUtils::getString("S_GAME_NAME"));
    };
    // The question's buttons read as its text names them.
    add(TutorialSteps::kSkipQuestion).onShow = [](MapScene& s) {
      engine::Ref<MapScene> self(&s);
      s.confirm(
          "Tutorial/S_TUT_SKIP_TUTORIAL",
          [self] {
            if (self) self->showTutorial(TutorialSteps::kEnterVillage);
          },
          [self] {
            if (!self) return;
            if (GameData::Instance) GameData::Instance->bTutorialSkipped = true;
            self->showTutorial(static_cast<int>(Tut::ALL_COMPLETED));
          },
          MyUtils::getString("S_OKAY"), MyUtils::getString("S_CANCEL"));
    };
    {
      Step& enter = add(TutorialSteps::kEnterVillage, "Tutorial/S_TUT_ENTER_VILLAGE");
      enter.pointer = TutorialPointer::WorldFinger;
      enter.worldTarget = [](MapScene&) { return villagePoint(kFirstVillage, {0.0f, -0.15f}); };
      enter.bToast = true;
      enter.bSilent = true;
      enter.onEnter = [](MapScene& s) { s.revealVillage(kFirstVillage, true); };
    }
    for (int n = TutorialSteps::kMapTour; n <= TutorialSteps::kMapTourEnd; ++n) add(n, travelKey(n - 200));
    auto at = [&t](int state) -> Step& {
      return t[static_cast<size_t>(TutorialSteps::kEnterVillage + state - TutorialSteps::kMapTour)];
    };
    at(203).text.clear();
    at(203).format = [](MapScene&) {
      std::shared_ptr<Village> v = villageAt(kTourVillage);
      return MyUtils::getString(travelKey(3), v ? v->name() : std::string());
    };
    at(203).bSilent = true;
    at(203).onEnter = [](MapScene& s) { s.revealVillage(kTourVillage, true); };
    at(TutorialSteps::kPickTourVillage).pointer = TutorialPointer::WorldFinger;
    at(TutorialSteps::kPickTourVillage).worldTarget = [](MapScene&) { return villagePoint(kTourVillage); };
    at(TutorialSteps::kPickTourVillage).bPointOnClick = true;
    // The sheet has just been asked to open: the arrow waits until it has come in.
    at(TutorialSteps::kFavourite).pointer = TutorialPointer::UIArrow;
    at(TutorialSteps::kFavourite).uiTarget = [](MapScene& s) {
      return sheetPart(s, &VillageInfoDialog::btnSetFavorite);
    };
    at(TutorialSteps::kFavourite).pointDelay = kSheetSettleSeconds;
    for (int n = TutorialSteps::kFavourite; n <= TutorialSteps::kPriceList; ++n)
      at(n).redirect = backWithoutSheet;
    at(208).text.clear();
    at(208).format = [](MapScene&) {
      return MyUtils::getString(travelKey(8), percent(0.75f), percent(0.2f));
    };
    at(TutorialSteps::kPriceList).pointer = TutorialPointer::UIFinger;
    at(TutorialSteps::kPriceList).uiTarget = [](MapScene& s) {
      return sheetPart(s, &VillageInfoDialog::btnPriceChange);
    };
    at(TutorialSteps::kPriceList).bPointOnClick = true;
    // The price list open is the player at work on the step.
    at(TutorialSteps::kPriceList).busy = [](MapScene& s) {
      VillageInfoDialog* d = openSheet(s);
      return d && d->popPriceOffsetPanel && d->popPriceOffsetPanel->isVisible();
    };
    pointAtCloseButton(at(TutorialSteps::kCloseSheet), openSheet, TutorialSteps::kMoveCarriage);
    at(TutorialSteps::kMoveCarriage).pointer = TutorialPointer::UIFinger;
    at(TutorialSteps::kMoveCarriage).uiTarget = [](MapScene& s) { return s.getCarriageBlock(0); };
    at(TutorialSteps::kMoveCarriage).bPointOnClick = true;
    // Picking the destination is the player at work on the step.
    at(TutorialSteps::kMoveCarriage).busy = [](MapScene& s) {
      return s.bMovingMode || s.selectedCarriage() != nullptr;
    };
    at(TutorialSteps::kMapTourEnd).next = static_cast<int>(Tut::ALL_COMPLETED);
    add(static_cast<int>(Tut::ALL_COMPLETED)).onEnter = completeTour;
    return t;
  }();
  return steps;
}

bool MapScene::triggerTutorial() {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd || gd->isTutorialCompeleted()) return false;
  if (!gd->isTutorialTriggered(Tut::TUT_WELCOME)) {
    showTutorial(TutorialSteps::kWelcome);
    return true;
  }
  // Nothing marks the tour itself: it starts over each time the map opens until it is finished.
  if (!gd->isTutorialTriggered(Tut::TUT_TRAVEL_MAP)) {
    showTutorial(TutorialSteps::kMapTour);
    return true;
  }
  return false;
}

void MapScene::showTutorial(int state) {
  showTutorialFrom(*this, tutorialSteps(), state, "map");
}

void MapScene::keepTutorial() {
  keepTutorialStep(*this, tutorialSteps());
}

void MapScene::didAllTutorialCompleted() {
  log("didAllTutorialCompleted");
  hideTutorial();
}
