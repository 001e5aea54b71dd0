// The map's tutorial script: the welcome of a new game (with the choice to skip), the way into the
// first village, and, once a village has been built up, the tour of the map that ends with the
// first move order. The village script (village_tutorial.cpp) runs between the two.
#include <functional>
#include <memory>
#include <string>

#include "core/const.h"
#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/village_info_dialog.h"
#include "engine/ref.h"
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

// The village the welcome leads to, and the one the tour shows.
constexpr int kFirstVillage = 30;
constexpr int kTourVillage = 12;
constexpr float kEnterVillageToastSeconds = 30.0f;
constexpr float kSheetSettleSeconds = MyDialog::ANIM_DURATION_SLIDE + 0.05f;

std::string travelKey(int step) {
  const std::string n = std::to_string(step);
  return std::string("Tutorial/S_TUT_TRAVEL_MAP_") + (step < 10 ? "0" + n : n);
}

std::shared_ptr<Village> villageAt(int villageIdx) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  return gd ? gd->getVillage(villageIdx - 1) : nullptr;
}

}  // namespace

bool MapScene::triggerTutorial() {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd || gd->isTutorialCompeleted()) return false;
  if (!gd->isTutorialTriggered(Tut::TUT_WELCOME)) {
    showTutorial(1);
    return true;
  }
  // Nothing marks the tour itself: it starts over each time the map opens until it is finished.
  if (!gd->isTutorialTriggered(Tut::TUT_TRAVEL_MAP)) {
    showTutorial(201);
    return true;
  }
  return false;
}

void MapScene::showTutorial(int state) {
  BaseScene::showTutorial(state);
  engine::Ref<MapScene> self(this);
  // A click on the message that hides it and then points somewhere.
  auto thenPoint = [self](std::function<void(MapScene&)> point) -> MyCallback {
    return [self, point = std::move(point)] {
      if (!self) return;
      self->hideTutorialPanel();
      point(*self);
    };
  };
  if (state >= 201 && state <= 218) {
    const std::string key = travelKey(state - 200);
    switch (state) {
      case 203: {
        std::shared_ptr<Village> v = villageAt(kTourVillage);
        showTutMessage(MyUtils::getString(key, v ? v->name() : std::string()), true);
        revealVillage(kTourVillage, true);
        return;
      }
      case 204:
        showTutMessage(key, thenPoint([](MapScene& s) {
                         if (std::shared_ptr<Village> v = villageAt(kTourVillage))
                           s.showFingerIndicator(v->getPosition(), false);
                       }));
        break;
      case 205: {
        showTutMessage(key, true);
        // The sheet has just been asked to open: point once it has come in.
        delayProcess(kSheetSettleSeconds, [self] {
          if (!self || !self->bTutorialEnabled || self->tutorialState != 205) return;
          VillageInfoDialog* d = VillageSheetLayouts::forScene(*self);
          if (d && d->isVisible() && d->btnSetFavorite)
            self->pointAtUI(&d->btnSetFavorite->gameObject(), {-20.0f, -150.0f}, false);
        });
        break;
      }
      case 208: {
        const auto pct = [](float f) {
          return MyUtils::buildColorfulText(MyUtils::getPercentageValueStr(f, 1), MyColor::parameterColor1);
        };
        showTutMessage(MyUtils::getString(key, pct(0.75f), pct(0.2f)), true);
        break;
      }
      case 209:
        showTutMessage(key, thenPoint([](MapScene& s) {
                         VillageInfoDialog* d = VillageSheetLayouts::forScene(s);
                         if (d && d->isVisible() && d->btnPriceChange)
                           s.pointAtUI(&d->btnPriceChange->gameObject(), {-170.0f, -110.0f}, true);
                       }));
        break;
      case 210:
        showTutMessage(key, thenPoint([](MapScene& s) {
                         VillageInfoDialog* d = VillageSheetLayouts::forScene(s);
                         if (d && d->btnClose) s.pointAtUI(d->btnClose.get(), {-80.0f, -130.0f}, true);
                       }));
        break;
      case 211:
        showTutMessage(key, thenPoint([](MapScene& s) {
                         if (engine::GameObject* block = s.getCarriageBlock(0))
                           s.pointAtUI(block, {0.0f, -160.0f}, true);
                       }));
        break;
      case 218:
        showTutMessage(key, [self] {
          if (self) self->showTutorial(static_cast<int>(Tut::ALL_COMPLETED));
        });
        break;
      default:
        showTutMessage(key, true);
        break;
    }
    SoundManager::playNotify(1);
    return;
  }
  switch (state) {
    case 1:
      showTutMessage(MyUtils::getString("Tutorial/S_TUT_WELCOME", MyUtils::getString("S_GAME_NAME")), true);
      SoundManager::playNotify(1);
      break;
    case 2:
      confirm(
          "Tutorial/S_TUT_SKIP_TUTORIAL",
          [self] {
            if (self) self->showTutorial(3);
          },
          [self] {
            if (!self) return;
            if (GameData::Instance) GameData::Instance->bTutorialSkipped = true;
            self->showTutorial(static_cast<int>(Tut::ALL_COMPLETED));
          });
      SoundManager::playNotify(1);
      break;
    case 3:
      growl("Tutorial/S_TUT_ENTER_VILLAGE", true, kEnterVillageToastSeconds);
      revealVillage(kFirstVillage, true);
      if (std::shared_ptr<Village> v = villageAt(kFirstVillage))
        showFingerIndicator(v->getPosition() + engine::Vec2{0.0f, -0.15f}, false);
      break;
    case static_cast<int>(Tut::ALL_COMPLETED): {
      std::shared_ptr<GameData> gd = GameData::Instance;
      if (gd) gd->setTutorialCompleted();
      SoundManager::playYell();
      GameManager::saveData(nullptr, true, true);
      if (gd && gd->bNewGame) gd->bNewGame = false;
      alert("Tutorial/S_TUT_ALL_TUTORIAL_COMPLETED", [self] {
        if (self) self->didAllTutorialCompleted();
      });
      break;
    }
    default:
      logWarning("no map tutorial step " + std::to_string(state));
      break;
  }
}

void MapScene::didAllTutorialCompleted() {
  log("didAllTutorialCompleted");
  hideTutorial();
}
