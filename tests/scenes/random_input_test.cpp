// Seeded random input over the game's real scenes: clicks on whatever can be clicked, clicks
// anywhere, drags, the wheel, Escape and other keys, typing, waits at several frame rates, and now
// and then a trip to the world map or a village, so that their windows are reached too. A crash or
// a sanitizer report ends the run; a frame over one second, or the alert mask up with no window
// above it, fails it. WM_RANDOM_INPUT_SEEDS (how many seeds) and WM_RANDOM_INPUT_EVENTS (events
// per seed) make a longer run on demand.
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
#include "title_test_support.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/temp_data.h"

namespace {

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : fallback;
}

std::vector<int> seeds() {
  std::vector<int> list;
  for (int i = 1; i <= envInt("WM_RANDOM_INPUT_SEEDS", 3); ++i) list.push_back(i);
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

class RandomInputTest : public titletest::GameScenesTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr double kMaxFrameSeconds = 1.0;
  // A wait for the server may hold the mask a while; a lock holds it for good.
  static constexpr double kMaskAloneSeconds = 8.0;

  std::mt19937 rng;
  std::deque<std::string> recent;  // the last events, for the failure's report
  double maskAlone = 0.0;
  bool bFailed = false;
  std::set<std::string> windows;  // the windows the run opened, for its summary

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
    s << "seed " << GetParam() << ", last events:";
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
    frame(1.0 / 60);
    h().releaseMouse(button);
    frame(1.0 / 60);
  }
  void tap(engine::KeyCode key) {
    h().pressKey(key);
    frame(1.0 / 60);
    h().releaseKey(key);
    frame(1.0 / 60);
  }

  // What a player far into the game has: the tours done, money, and carriages with guards.
  static void grownUp() {
    GameData& gd = *GameData::Instance;
    gd.setTutorialCompleted();
    gd.bNewGame = false;
    gd.setMoney(50000000);
    gd.increaseCrystal(5000);
    if (gd.getCarriageNumber() < 3) GameManager::feedCarriages(3, true);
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
    if (r < 45) {
      std::vector<engine::GameObject*> targets;
      for (engine::GameObject* root : engine::World::roots()) collect(*root, targets);
      if (targets.empty()) return;
      engine::GameObject* t = targets[static_cast<size_t>(pick(static_cast<int>(targets.size())))];
      const std::optional<engine::Vec2> p = engine::testing::Harness::locate(*t);
      if (!p) return;
      note("click " + pathOf(t));
      clickAt(*p);
      // Now and then a quick player: what the click opened is escaped, and the same button is
      // clicked again a few frames later, while that window still closes.
      if (pick(4) == 0) {
        wait(0.2 + pick(40) / 100.0, 1.0 / 60);
        note("escape, then the same click again");
        tap(SDLK_ESCAPE);
        wait(pick(8) / 60.0, 1.0 / 60);
        clickAt(*p);
      }
    } else if (r < 55) {
      const engine::Vec2 p = randomPoint();
      note("click at " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)));
      clickAt(p, pick(10) == 0 ? 1 : 0);
    } else if (r < 62) {
      engine::Vec2 p = randomPoint();
      note("drag from " + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)));
      h().movePointer(p);
      h().pressMouse(0);
      frame(1.0 / 60);
      for (int i = 0, n = 2 + pick(8); i < n; ++i) {
        p.x += static_cast<float>(pick(121) - 60);
        p.y += static_cast<float>(pick(121) - 60);
        h().movePointer(p);
        frame(1.0 / 60);
      }
      h().releaseMouse(0);
      frame(1.0 / 60);
    } else if (r < 68) {
      const float steps = static_cast<float>(pick(7) - 3);
      note("wheel " + std::to_string(int(steps)));
      h().movePointer(randomPoint());
      h().wheel(steps);
      frame(1.0 / 60);
    } else if (r < 76) {
      note("escape");
      tap(SDLK_ESCAPE);
    } else if (r < 82) {
      const engine::KeyCode k = keys[pick(static_cast<int>(std::size(keys)))];
      note("key " + std::to_string(k));
      tap(k);
    } else if (r < 85) {
      note("type");
      engine::EventSystem::typeText(pick(2) ? "Swift 12" : "7");
      frame(1.0 / 60);
    } else if (r < 97) {
      static const double steps[] = {1.0 / 60, 1.0 / 30, 0.05, 0.1};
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
  rng.seed(static_cast<unsigned>(GetParam()));
  engine::Random::seed(static_cast<uint64_t>(GetParam()));
  engine::Random::seedShuffle(static_cast<uint64_t>(GetParam()));
  // No web page opens.
  engine::Device::sources().openCommand = "true";
  start(engine::SceneManager::buildOrder().front());
  wait(5.0, 1.0 / 30);
  ASSERT_EQ(currentScene(), "MainScene");
  ASSERT_NE(GameData::Instance, nullptr);
  grownUp();
  const int events = envInt("WM_RANDOM_INPUT_EVENTS", 1000);
  for (int i = 0; i < events && !bFailed; ++i) {
    // A quarter of the run on the map and in the villages, whatever the clicks reach.
    if (i % 400 == 100) goTo(i % 800 == 100 ? "MapScene" : "VillageScene");
    randomEvent();
  }
  // A lock in the last moments shows when the screen is left alone a while.
  wait(kMaskAloneSeconds + 1.0, 0.1);
  std::string seen;
  for (const auto& w : windows) seen += (seen.empty() ? "" : ", ") + w;
  std::cout << "windows opened: " << seen << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, ::testing::ValuesIn(seeds()));

}  // namespace
