// The village's tutorial script: the money and crystals, a wagoners' guild on the plot beside the
// beginning plot, the first carriage, a purchase in the market and a hire in the tavern, and the
// way back to the map, where the tour of the map goes on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/const.h"
#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/market_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "engine/ref.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "layouts/tavern_layouts.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/village/village_scene.h"
#include "world/building.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"
#include "world/working_job.h"

namespace {

using Tut = Const::TutorialCategory;
using Step = TutorialStep<VillageScene>;

// The village's limits the last lessons name.
constexpr int kMaxMarkets = VillageScene::MAX_MARKETS;
constexpr int kMaxTaverns = VillageScene::MAX_TAVERNS;

std::string developKey(int step) {
  return numberedTutorialKey("Tutorial/S_TUT_DEVELOP_VILLAGE_", step);
}

Cell beginPlot(VillageScene& s) {
  return s.village ? s.village->beginAxis : Cell{0, 0};
}

// A button of the scene's bottom row, found by its layout name.
engine::GameObject* sceneButton(VillageScene& s, const char* name) {
  engine::GameObject* box = s.container ? s.container.get() : s.UICanvas.get();
  return box ? box->findChild(name) : nullptr;
}

// The plot of that kind nearest the beginning plot (the hall's): a building of the type, or a wild
// plot for `Unknown`.
std::optional<Cell> nearestPlot(VillageScene& s, Building::Type type) {
  if (!s.village) return std::nullopt;
  const Cell b = beginPlot(s);
  std::optional<Cell> best;
  int bestDistance = 0;
  for (int x = 0; x < Village::DIMENSION; ++x)
    for (int y = 0; y < Village::DIMENSION; ++y) {
      std::shared_ptr<Building> bd = s.village->getBuilding({x, y});
      if (type == Building::Type::Unknown ? bd != nullptr : (!bd || bd->type != type)) continue;
      const int d = (x - b.x) * (x - b.x) + (y - b.y) * (y - b.y);
      if (!best || d < bestDistance) {
        best = Cell{x, y};
        bestDistance = d;
      }
    }
  return best;
}

MarketDialog* openMarket(VillageScene& s) {
  MarketDialog* d = s.marketDlg.get();
  return d && d->isVisible() ? d : nullptr;
}

TavernDialog* openTavern(VillageScene& s) {
  TavernDialog* d = TavernLayouts::dialogOf(s);
  return d && d->isVisible() ? d : nullptr;
}

// The guild the player just ordered is finished at once, so that it can sell a carriage. The
// pointer asked for the plot beside the beginning one, but a guild built elsewhere counts too.
void finishGuild(VillageScene& s) {
  if (!s.village) return;
  const Cell begin = beginPlot(s);
  std::shared_ptr<WorkingJob> job = s.village->getWorkingJob({begin.x - 1, begin.y});
  if (!job)
    for (const auto& [c, j] : s.village->workingJobDic)
      if (j && j->type == WorkingJob::Type::Build && j->bdType == Building::Type::Association) job = j;
  if (job && job->bCompletedResult == 0) {
    job->complete();
    s.checkJobs();
  }
}

// The lessons are marked and saved; an arrow points down at the way back to the map.
void endLessons(VillageScene& s) {
  if (std::shared_ptr<GameData> gd = GameData::Instance) {
    gd->setTutorialTriggered(Tut::TUT_WELCOME);
    gd->setTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE);
  }
  s.hideTutorial();
  GameManager::saveData(nullptr, true, true);
  if (s.btnBack) s.pointAtUI(&s.btnBack->gameObject(), false);
}

}  // namespace

const std::vector<Step>& VillageScene::tutorialSteps() {
  static const std::vector<Step> steps = [] {
    std::vector<Step> t;
    auto add = [&t](int state, std::string text = {}) -> Step& {
      return addTutorialStep(t, state, std::move(text));
    };
    for (int n = TutorialSteps::kVillageLessons; n <= TutorialSteps::kLastLesson; ++n)
      add(n, developKey(n - 100));
    auto at = [&t](int state) -> Step& {
      return t[static_cast<size_t>(state - TutorialSteps::kVillageLessons)];
    };
    at(101).pointer = TutorialPointer::UIArrow;
    at(101).uiTarget = [](VillageScene& s) -> engine::GameObject* {
      return s.statusBar ? s.statusBar->moneyPanel.get() : nullptr;
    };
    at(102).pointer = TutorialPointer::UIArrow;
    at(102).uiTarget = [](VillageScene& s) -> engine::GameObject* {
      return s.statusBar ? s.statusBar->crystalPanel.get() : nullptr;
    };
    // The player acts here: a toast leaves the plots free to click.
    at(TutorialSteps::kBuildGuild).bToast = true;
    at(TutorialSteps::kBuildGuild).bSilent = true;
    at(TutorialSteps::kBuildGuild).pointer = TutorialPointer::WorldFinger;
    at(TutorialSteps::kBuildGuild).worldTarget = [](VillageScene& s) -> std::optional<engine::Vec2> {
      const Cell b = beginPlot(s);
      return s.getGridPos({b.x - 1, b.y});
    };
    at(TutorialSteps::kBuildGuild).onEnter = [](VillageScene& s) {
      const Cell b = beginPlot(s);
      s.focusPos(s.getGridPos({b.x - 1, b.y}));
    };
    at(TutorialSteps::kBuyCarriage).pointer = TutorialPointer::UIFinger;
    at(TutorialSteps::kBuyCarriage).uiTarget = [](VillageScene& s) -> engine::GameObject* {
      return s.btnAddCarriage ? &s.btnAddCarriage->gameObject() : nullptr;
    };
    at(TutorialSteps::kBuyCarriage).bPointOnClick = true;
    at(TutorialSteps::kBuyCarriage).onShow = finishGuild;
    // The confirmation of the purchase is the player at work.
    at(TutorialSteps::kOpenMarket).pointer = TutorialPointer::UIFinger;
    at(TutorialSteps::kOpenMarket).uiTarget = [](VillageScene& s) { return sceneButton(s, "Btn Market"); };
    at(TutorialSteps::kOpenMarket).bPointOnClick = true;
    at(TutorialSteps::kOpenMarket).redirect = [](VillageScene& s) {
      return openMarket(s) ? TutorialSteps::kBuyGoods : 0;
    };
    at(TutorialSteps::kBuyGoods).pointer = TutorialPointer::UIFinger;
    at(TutorialSteps::kBuyGoods).uiTarget = [](VillageScene& s) -> engine::GameObject* {
      MarketDialog* d = openMarket(s);
      return d ? d->getBlockAt(0) : nullptr;
    };
    at(TutorialSteps::kBuyGoods).bPointOnClick = true;
    // Choosing an amount is the player at work on the purchase.
    at(TutorialSteps::kBuyGoods).busy = [](VillageScene& s) {
      MarketDialog* d = openMarket(s);
      return d && d->popTradePanel && d->popTradePanel->isVisible();
    };
    at(TutorialSteps::kBuyGoods).redirect = [](VillageScene& s) {
      return openMarket(s) ? 0 : TutorialSteps::kOpenMarket;
    };
    pointAtCloseButton(at(TutorialSteps::kCloseMarket), openMarket, TutorialSteps::kAfterMarket);
    at(TutorialSteps::kOpenTavern).pointer = TutorialPointer::UIFinger;
    at(TutorialSteps::kOpenTavern).uiTarget = [](VillageScene& s) { return sceneButton(s, "Btn Tavern"); };
    at(TutorialSteps::kOpenTavern).bPointOnClick = true;
    at(TutorialSteps::kOpenTavern).redirect = [](VillageScene& s) {
      return openTavern(s) ? TutorialSteps::kHireGuard : 0;
    };
    at(TutorialSteps::kHireGuard).pointer = TutorialPointer::UIFinger;
    at(TutorialSteps::kHireGuard).uiTarget = [](VillageScene& s) -> engine::GameObject* {
      TavernDialog* d = openTavern(s);
      return d ? d->getBlockAt(0) : nullptr;
    };
    at(TutorialSteps::kHireGuard).bPointOnClick = true;
    at(TutorialSteps::kHireGuard).redirect = [](VillageScene& s) {
      return openTavern(s) ? 0 : TutorialSteps::kOpenTavern;
    };
    // A tavern closed before its step has done what the step asks.
    pointAtCloseButton(at(TutorialSteps::kCloseTavern), openTavern, TutorialSteps::kAfterTavern);
    // The hall, a cottage and the woods, each shown by the lesson that tells of it.
    const Building::Type shown[] = {Building::Type::Hall, Building::Type::Residence, Building::Type::Unknown};
    for (int n = TutorialSteps::kAfterTavern; n < TutorialSteps::kAfterTavern + 3; ++n) {
      const Building::Type type = shown[n - TutorialSteps::kAfterTavern];
      at(n).pointer = TutorialPointer::WorldArrow;
      at(n).worldTarget = [type](VillageScene& s) -> std::optional<engine::Vec2> {
        const std::optional<Cell> c = nearestPlot(s, type);
        if (!c) return std::nullopt;
        return s.getGridPos(*c);
      };
      at(n).onEnter = [type](VillageScene& s) {
        if (const std::optional<Cell> c = nearestPlot(s, type)) s.focusPos(s.getGridPos(*c));
      };
    }
    at(122).text.clear();
    at(122).format = [](VillageScene&) {
      return MyUtils::getString(developKey(22), kMaxMarkets, kMaxTaverns);
    };
    at(TutorialSteps::kOpenVillageSheet).askedFor = [](VillageScene& s) {
      return sceneButton(s, "Btn Village Info");
    };
    at(TutorialSteps::kLastLesson).askedFor = [](VillageScene& s) -> engine::GameObject* {
      return s.btnBack ? &s.btnBack->gameObject() : nullptr;
    };
    Step& end = add(TutorialSteps::kLessonsDone);
    end.bSilent = true;
    end.onEnter = endLessons;
    return t;
  }();
  return steps;
}

bool VillageScene::triggerTutorial() {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!gd || gd->isTutorialCompeleted() || gd->isTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE)) return false;
  showTutorial(TutorialSteps::kVillageLessons);
  return true;
}

void VillageScene::showTutorial(int state) {
  showTutorialFrom(*this, tutorialSteps(), state, "village");
}

void VillageScene::keepTutorial() {
  keepTutorialStep(*this, tutorialSteps());
}
