// The village's tutorial script: the money and crystals, a wagoners' guild on the plot beside the
// beginning plot, the first carriage, a purchase in the market and a hire in the tavern, and the
// way back to the map, where the tour of the map goes on.
#include <functional>
#include <memory>
#include <string>

#include "core/const.h"
#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/market_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "engine/ref.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "layouts/tavern_layouts.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/village/village_scene.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"
#include "world/working_job.h"

namespace {

using Tut = Const::TutorialCategory;

constexpr float kBuildToastSeconds = 30.0f;
// The village's limits the last lessons name.
constexpr int kMaxMarkets = VillageScene::MAX_MARKETS;
constexpr int kMaxTaverns = VillageScene::MAX_TAVERNS;

std::string developKey(int step) {
  const std::string n = std::to_string(step);
  return std::string("Tutorial/S_TUT_DEVELOP_VILLAGE_") + (step < 10 ? "0" + n : n);
}

engine::Vec2 uiPos(engine::GameObject* obj, engine::Vec2 offset) {
  return dialog_ui::uiWorldPosition(obj) + offset;
}

}  // namespace

bool VillageScene::triggerTutorial() {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd || gd->isTutorialCompeleted() || gd->isTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE)) return false;
  showTutorial(101);
  return true;
}

void VillageScene::showTutorial(int state) {
  BaseScene::showTutorial(state);
  engine::Ref<VillageScene> self(this);
  const Cell begin = village ? village->beginAxis : Cell{0, 0};
  const Cell buildPlot{begin.x - 1, begin.y};
  auto thenPoint = [self](std::function<void(VillageScene&)> point) -> MyCallback {
    return [self, point = std::move(point)] {
      if (!self) return;
      self->hideTutorialPanel();
      point(*self);
    };
  };
  // A button of the scene's bottom row, found by its layout name.
  auto sceneButton = [](VillageScene& s, const char* name) -> engine::GameObject* {
    engine::GameObject* box = s.container ? s.container.get() : s.UICanvas.get();
    return box ? box->findChild(name) : nullptr;
  };
  if (state == 125) {
    if (std::shared_ptr<GameData> gd = GameData::Instance) {
      gd->setTutorialTriggered(Tut::TUT_WELCOME);
      gd->setTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE);
    }
    hideTutorial();
    GameManager::saveData(nullptr, true, true);
    // Pointing down at the way back to the map.
    if (btnBack) showArrowIndicatorUI(uiPos(&btnBack->gameObject(), {-90.0f, -80.0f}), true);
    return;
  }
  if (state < 101 || state > 124) {
    logWarning("no village tutorial step " + std::to_string(state));
    return;
  }
  const std::string key = developKey(state - 100);
  switch (state) {
    case 101:
      showTutMessage(key, true);
      if (statusBar && statusBar->moneyPanel) pointAtUI(statusBar->moneyPanel.get(), {30.0f, -120.0f}, false);
      break;
    case 102:
      showTutMessage(key, true);
      if (statusBar && statusBar->crystalPanel)
        pointAtUI(statusBar->crystalPanel.get(), {-100.0f, -120.0f}, false);
      break;
    case 105: {
      // The player acts here: a toast leaves the plots free to click.
      growl(key, true, kBuildToastSeconds);
      const engine::Vec2 p = getGridPos(buildPlot);
      focusPos(p);
      showFingerIndicator(p, false);
      return;
    }
    case 107: {
      showTutMessage(key, thenPoint([](VillageScene& s) {
                       if (s.btnAddCarriage)
                         s.pointAtUI(&s.btnAddCarriage->gameObject(), {0.0f, -160.0f}, true);
                     }));
      // The guild the player just ordered is finished at once, so that it can sell a carriage. The
      // pointer asked for the plot beside the beginning one, but a guild built elsewhere counts too.
      if (village) {
        std::shared_ptr<WorkingJob> job = village->getWorkingJob(buildPlot);
        if (!job)
          for (const auto& [c, j] : village->workingJobDic)
            if (j && j->type == WorkingJob::Type::Build && j->bdType == Building::Type::Association) job = j;
        if (job && job->bCompletedResult == 0) {
          job->complete();
          checkJobs();
        }
      }
      break;
    }
    case 109:
      showTutMessage(key, thenPoint([sceneButton](VillageScene& s) {
                       if (engine::GameObject* b = sceneButton(s, "Btn Market"))
                         s.pointAtUI(b, {0.0f, -160.0f}, true);
                     }));
      break;
    case 110:
      showTutMessage(key, thenPoint([](VillageScene& s) {
                       if (MarketDialog* d = s.marketDlg.get()) d->showTutorialIndicator();
                     }));
      break;
    case 111:
      showTutMessage(key, thenPoint([](VillageScene& s) {
                       MarketDialog* d = s.marketDlg.get();
                       if (d && d->btnClose) s.pointAtUI(d->btnClose.get(), {-80.0f, -160.0f}, true);
                     }));
      break;
    case 114:
      showTutMessage(key, thenPoint([sceneButton](VillageScene& s) {
                       if (engine::GameObject* b = sceneButton(s, "Btn Tavern"))
                         s.pointAtUI(b, {0.0f, -160.0f}, true);
                     }));
      break;
    case 115:
      showTutMessage(key, thenPoint([](VillageScene& s) {
                       TavernDialog* d = TavernLayouts::dialogOf(s);
                       if (engine::GameObject* row = d ? d->getBlockAt(0) : nullptr)
                         s.pointAtUI(row, {0.0f, -220.0f}, true);
                     }));
      break;
    case 118:
      showTutMessage(key, thenPoint([](VillageScene& s) {
                       TavernDialog* d = TavernLayouts::dialogOf(s);
                       if (d && d->btnClose) s.pointAtUI(d->btnClose.get(), {-80.0f, -160.0f}, true);
                     }));
      break;
    case 119:
    case 120:
    case 121:
      showTutMessage(key, true);
      showArrowIndicator(getGridPos({begin.x, begin.y - 1}) + engine::Vec2{0.0f, 0.4f}, false);
      break;
    case 122:
      showTutMessage(MyUtils::getString(key, kMaxMarkets, kMaxTaverns), true);
      break;
    default:
      showTutMessage(key, true);
      break;
  }
  SoundManager::playNotify(1);
}
