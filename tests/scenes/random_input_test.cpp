// Seeded random input over the game's real scenes: clicks on whatever can be clicked, presses on
// one place released over another, clicks anywhere, drags, the wheel, Escape and other keys,
// typing, waits, and now and then a trip to the world map or a village, so that their windows are
// reached too; on the map the list windows and the route editor are opened often, and the
// carriages work trade routes. A crash or a sanitizer report ends the run; a frame over one
// second, or the alert mask up with no window above it, fails it. Each case is one seed at one
// frame rate, so that ctest runs them side by side. WM_RANDOM_INPUT_SEEDS (seeds per frame rate)
// and WM_RANDOM_INPUT_EVENTS (events per case) make a longer run on demand.
#include <SDL.h>
#include <time.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "framework/my_dialog.h"
#include "framework/my_object.h"
#include "framework/my_scene.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "title_test_support.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

namespace {

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : fallback;
}

// One case: a seed and the frame rate its input and short waits run at.
struct RunCase {
  int seed;
  int fps;
};

std::vector<RunCase> cases() {
  std::vector<RunCase> list;
  const int n = envInt("WM_RANDOM_INPUT_SEEDS", 3);
  for (int fps : {60, 120, 30})
    for (int i = 1; i <= n; ++i) list.push_back({i + 100 * (fps / 30), fps});
  return list;
}

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string pathOf(const engine::GameObject* o) {
  std::string p;
  for (; o; o = o->parent()) p = o->name() + (p.empty() ? "" : "/" + p);
  return p;
}

void collect(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* b = o.getComponent<engine::Button>(); b && b->isInteractable()) out.push_back(&o);
  if (o.getComponent<MyObject>()) out.push_back(&o);
  for (engine::GameObject* c : o.children()) collect(*c, out);
}

class RandomInputTest : public titletest::GameScenesTest, public ::testing::WithParamInterface<RunCase> {
 protected:
  static constexpr double kMaxFrameSeconds = 1.0;
  // A wait for the server may hold the mask a while; a lock holds it for good.
  static constexpr double kMaskAloneSeconds = 8.0;

  std::mt19937 rng;
  std::deque<std::string> recent;  // the last events, for the failure's report
  double maskAlone = 0.0;
  bool bFailed = false;
  std::set<std::string> windows;  // the windows the run opened, for its summary
  double dt1 = 1.0 / 60;          // one frame at the case's rate

  int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  engine::Vec2 randomPoint() {
    const engine::AppConfig c = engine::testing::Harness::defaultConfig();
    return {static_cast<float>(pick(c.width)), static_cast<float>(pick(c.height))};
  }
  void note(const std::string& event) {
    recent.push_back(currentScene() + ": " + event);
    if (recent.size() > 12) recent.pop_front();
  }
  std::string report() const {
    std::ostringstream s;
    s << "seed " << GetParam().seed << " at " << GetParam().fps << " fps, last events:";
    for (const auto& e : recent) s << "\n  " << e;
    return s.str();
  }

  // The scene's alert mask is up and no modal window is up above it.
  static bool maskWithoutWindow() {
    MyScene* s = MyScene::getCurrScene();
    engine::GameObject* mask = s ? s->alertMask.get() : nullptr;
    if (!mask || !mask->activeInHierarchy()) return false;
    for (MySceneDialog* d :
         {s->alertDlg.get(), s->confirmDlg.get(), s->promptDlg.get(), s->popDescDlg.get()}) {
      if (!d || !d->gameObject().activeInHierarchy()) continue;
      engine::GameObject& o = d->gameObject();
      if (o.parent() != mask->parent() || o.siblingIndex() > mask->siblingIndex()) return false;
    }
    return true;
  }

  void frame(double dt) {
    if (bFailed) return;
    // The time the frame took of this thread, so that other work on the machine does not count.
    const double t0 = threadSeconds();
    h().step(dt);
    const double took = threadSeconds() - t0;
    if (took > kMaxFrameSeconds) {
      ADD_FAILURE() << "a frame took " << took << " s\n" << report();
      bFailed = true;
    }
    for (const engine::Ref<MyDialog>& d : MyDialog::getVisibleDialogs())
      if (d) windows.insert(currentScene() + "/" + d->gameObject().name());
    maskAlone = maskWithoutWindow() ? maskAlone + dt : 0.0;
    if (maskAlone > kMaskAloneSeconds) {
      ADD_FAILURE() << "the alert mask is up with no window above it\n" << report();
      bFailed = true;
    }
  }
  void wait(double seconds, double dt) {
    for (double t = 0; t < seconds && !bFailed; t += dt) frame(dt);
  }
  void clickAt(engine::Vec2 p, int button = 0) {
    h().movePointer(p);
    h().pressMouse(button);
    frame(dt1);
    h().releaseMouse(button);
    frame(dt1);
  }
  // Pressed on one place, moved over a few frames and released on another.
  void pressAndReleaseAt(engine::Vec2 from, engine::Vec2 to) {
    h().movePointer(from);
    h().pressMouse(0);
    frame(dt1);
    const int steps = pick(3);
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps + 1);
      h().movePointer({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      frame(dt1);
    }
    h().movePointer(to);
    frame(dt1);
    h().releaseMouse(0);
    frame(dt1);
  }
  void tap(engine::KeyCode key) {
    h().pressKey(key);
    frame(dt1);
    h().releaseKey(key);
    frame(dt1);
  }

  // What a player far into the game has: the tours done, money, and carriages with guards.
  static void grownUp() {
    GameData& gd = *GameData::Instance;
    gd.setTutorialCompleted();
    gd.bNewGame = false;
    gd.setMoney(50000000);
    gd.increaseCrystal(5000);
    if (gd.getCarriageNumber() < 3) GameManager::feedCarriages(3, true);
    onRoutes();
  }

  // On the map every carriage works a route: two or three stops buying a good at the first and
  // selling it at the others, so that carriages move, trade and rebuild their blocks meanwhile.
  static void onRoutes() {
    MapScene* map = MapScene::Instance.get();
    GameData& gd = *GameData::Instance;
    if (!map) return;
    int n = 0;
    for (const auto& c : gd.carriages) {
      ++n;
      if (c->hasTradeSpots()) continue;
      const int stops = 2 + n % 2;
      for (int k = 0; k < stops; ++k) {
        auto spot = TradeSpot::getInstance(1 + (n * 7 + k * 5) % 30);
        auto r = TradeRule::getInstance();
        r->itemKey = 101 + (n + k) % 10;
        r->number = 5;
        r->bSelling = k > 0;
        spot->ruleDic.set(0, r);
        c->addTradeSpot(spot);
      }
      c->routerStatus = Carriage::TradeRouterStatus::Processing;
      if (CarriageView* v = map->getCarriageViewByData(c)) map->didProceedSpot(v, 0);
    }
  }

  // The windows whose rows a click rebuilds, opened as the player opens them where a button does.
  void openListWindow() {
    MapScene* map = MapScene::Instance.get();
    if (!map) return;
    static const char* const openers[] = {"Btn Village List", "Btn Carriage List", "Btn Search",
                                          "Btn Message"};
    const int k = pick(5);
    if (k < 4) {
      engine::GameObject* b = engine::World::find(openers[k]);
      const std::optional<engine::Vec2> p =
          b && b->activeInHierarchy() ? engine::testing::Harness::locate(*b) : std::nullopt;
      if (!p) return;
      note(std::string("open ") + openers[k]);
      clickAt(*p);
    } else {
      // The route editor opens from a carriage's command menu; the run goes there directly.
      GameData& gd = *GameData::Instance;
      if (gd.carriages.empty()) return;
      auto c = gd.carriages[static_cast<size_t>(pick(static_cast<int>(gd.carriages.size())))];
      CarriageView* v = map->getCarriageViewByData(c);
      if (!v) return;
      note("open the route editor of " + c->name);
      map->showRouterDlg(v);
    }
    wait(0.3 + pick(40) / 100.0, dt1);
  }

  // Something that can be clicked, or nothing; the visible windows' parts weigh more, so that the
  // presses land in them rather than on the map behind.
  engine::GameObject* randomTarget() {
    std::vector<engine::GameObject*> targets;
    for (engine::GameObject* root : engine::World::roots()) collect(*root, targets);
    if (targets.empty()) return nullptr;
    if (pick(2) == 0) {
      const auto& open = MyDialog::getVisibleDialogs();
      if (!open.empty()) {
        if (MyDialog* top = open.back().get()) {
          std::vector<engine::GameObject*> inside;
          for (engine::GameObject* t : targets)
            if (t->isChildOf(top->gameObject())) inside.push_back(t);
          if (!inside.empty()) return inside[static_cast<size_t>(pick(static_cast<int>(inside.size())))];
        }
      }
    }
    return targets[static_cast<size_t>(pick(static_cast<int>(targets.size())))];
  }

  void goTo(const std::string& scene) {
    if (scene == "VillageScene") {
      auto v = GameData::Instance->getVillage(pick(30));
      TempData::Instance()->currVillage = v;
    }
    GameManager::changeScene(scene, GameManager::TRANSITION_BLINDS);
    wait(2.5, 1.0 / 30);
    if (GameData::Instance) grownUp();
  }

  void randomEvent() {
    static const engine::KeyCode keys[] = {SDLK_RETURN, SDLK_TAB,   SDLK_SPACE,   SDLK_UP,       SDLK_DOWN,
                                           SDLK_LEFT,   SDLK_RIGHT, SDLK_KP_PLUS, SDLK_KP_MINUS, SDLK_KP_1,
                                           SDLK_KP_5,   SDLK_a,     SDLK_z,       SDLK_BACKSPACE};
    const int r = pick(100);
    if (r < 10 && currentScene() == "MapScene") {
      openListWindow();
    } else if (r < 22) {
      engine::GameObject* a = randomTarget();
      engine::GameObject* b = pick(4) == 0 ? nullptr : randomTarget();
      const std::optional<engine::Vec2> from = a ? engine::testing::Harness::locate(*a) : std::nullopt;
      if (!from) return;
      const std::optional<engine::Vec2> over = b ? engine::testing::Harness::locate(*b) : std::nullopt;
      const engine::Vec2 to = over ? *over : randomPoint();
      note("press " + pathOf(a) + ", release over " + (b ? pathOf(b) : std::string("a point")));
      pressAndReleaseAt(*from, to);
    } else if (r < 55) {
      engine::GameObject* t = randomTarget();
      if (!t) return;
      const std::optional<engine::Vec2> p = engine::testing::Harness::locate(*t);
      if (!p) return;
      note("click " + pathOf(t));
      clickAt(*p);
      // Now and then a quick player: what the click opened is escaped, and the same button is
      // clicked again a few frames later, while that window still closes.
      if (pick(4) == 0) {
        wait(0.2 + pick(40) / 100.0, dt1);
        note("escape, then the same click again");
        tap(SDLK_ESCAPE);
        wait(pick(8) * dt1, dt1);
        clickAt(*p);
      }
    } else if (r < 62) {
      const engine::Vec2 p = randomPoint();
      note("click at " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)));
      clickAt(p, pick(10) == 0 ? 1 : 0);
    } else if (r < 67) {
      engine::Vec2 p = randomPoint();
      note("drag from " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)));
      h().movePointer(p);
      h().pressMouse(0);
      frame(dt1);
      for (int i = 0, n = 2 + pick(8); i < n; ++i) {
        p.x += static_cast<float>(pick(121) - 60);
        p.y += static_cast<float>(pick(121) - 60);
        h().movePointer(p);
        frame(dt1);
      }
      h().releaseMouse(0);
      frame(dt1);
    } else if (r < 71) {
      const float steps = static_cast<float>(pick(7) - 3);
      note("wheel " + std::to_string(int(steps)));
      h().movePointer(randomPoint());
      h().wheel(steps);
      frame(dt1);
    } else if (r < 78) {
      note("escape");
      tap(SDLK_ESCAPE);
    } else if (r < 83) {
      const engine::KeyCode k = keys[pick(static_cast<int>(std::size(keys)))];
      note("key " + std::to_string(k));
      tap(k);
    } else if (r < 86) {
      note("type");
      engine::EventSystem::typeText(pick(2) ? "Swift 12" : "7");
      frame(dt1);
    } else if (r < 98) {
      const double steps[] = {dt1, 1.0 / 30, 0.05, 0.1};
      const double dt = steps[pick(4)];
      const double seconds = 0.02 + pick(150) / 100.0;
      note("wait " + std::to_string(seconds) + " s by " + std::to_string(dt));
      wait(seconds, dt);
    } else {
      static const char* const scenes[] = {"MapScene", "VillageScene", "MainScene"};
      const std::string s = scenes[pick(3)];
      note("go to " + s);
      goTo(s);
    }
  }
};

TEST_P(RandomInputTest, NoCrashNoLongFrameAndNoMaskWithoutAWindow) {
  const RunCase run = GetParam();
  dt1 = 1.0 / run.fps;
  rng.seed(static_cast<unsigned>(run.seed));
  engine::Random::seed(static_cast<uint64_t>(run.seed));
  engine::Random::seedShuffle(static_cast<uint64_t>(run.seed));
  // No web page opens.
  engine::Device::sources().openCommand = "true";
  start(engine::SceneManager::buildOrder().front());
  wait(5.0, 1.0 / 30);
  ASSERT_EQ(currentScene(), "MainScene");
  ASSERT_NE(GameData::Instance, nullptr);
  grownUp();
  const int events = envInt("WM_RANDOM_INPUT_EVENTS", 700);
  for (int i = 0; i < events && !bFailed; ++i) {
    // Half of the run on the map and a quarter in the villages, whatever the clicks reach.
    if (i % 400 == 100) goTo(i % 800 == 100 ? "MapScene" : "VillageScene");
    if (i % 400 == 300) goTo("MapScene");
    randomEvent();
  }
  // A lock in the last moments shows when the screen is left alone a while.
  wait(kMaskAloneSeconds + 1.0, 0.1);
  std::string seen;
  for (const auto& w : windows) seen += (seen.empty() ? "" : ", ") + w;
  std::cout << "windows opened: " << seen << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return "Seed" + std::to_string(info.param.seed) + "At" +
                                  std::to_string(info.param.fps) + "Fps";
                         });

}  // namespace
