/*
 * Lets the world clock and carriage rules run without a scene: calls that would draw, sound or
 * open a panel are counted or appended to fields that a test reads afterwards. Path searches and
 * fog reveals still go to a real tile map, so their results are genuine. A view moves its carriage
 * by writing currAxis directly, and the rules read that back through getGridAxis. addCarriageView
 * joins the pieces, building a CarriageTravel on a view that the host owns and on the clock.
 * Travels therefore have to be cleared before the views and the clock they were built on.
 */
#pragma once
// Recording stand-ins for the map scene and the carriage views around the clock and travel rules,
// with a 100 x 100 tile map for paths and fog. Shared by the tests and the benchmark.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tilemap.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/carriage_travel.h"
#include "world/world_clock.h"

namespace wm_test {

// Adds nothing to its base: it gives routineHost() a live component on a game object of its own.
struct RoutineHostComponent : engine::Component {};

struct FakeCarriageView : CarriageTravelHost {
  explicit FakeCarriageView(std::shared_ptr<Carriage> c)
      : carriage(std::move(c)),
        host(&engine::GameObject::create("Carriage View").addComponent<RoutineHostComponent>()) {}

  engine::Component& routineHost() override { return *host; }
  Cell getGridAxis() override { return carriage->currAxis; }
  // The animation ends on the last cell; the rules never wait for it.
  void _processMoving(const std::vector<Cell>& passedPath, float interval) override {
    animatedRuns += 1;
    lastAnimated = passedPath;
    lastAnimatedInterval = interval;
    // passedPath must hold at least one cell, since back() on an empty vector is undefined.
    carriage->currAxis = passedPath.back();
  }
  // The jump takes effect at once, so getGridAxis() reports the new cell on the next call.
  void jumpToCell(Cell axis) override {
    jumps.push_back(axis);
    carriage->currAxis = axis;
  }
  void playFightingAnim(float duration) override { fightAnims.push_back(duration); }
  void playFightResult(const std::shared_ptr<CarriageEvent>& ev, float delay) override {
    fightResults.push_back({ev, delay});
  }
  void showFlyingText(const std::string& text, engine::Color color, int fontSize) override {
    (void)color;
    flyingTexts.push_back({text, fontSize});
  }
  void showFlyingItem(int itemKey, engine::Vec2 offset) override { flyingItems.push_back({itemKey, offset}); }

  std::shared_ptr<Carriage> carriage;
  // Not owned by the view: it points at the component added to the game object that the
  // constructor creates.
  engine::Component* host;
  // Only the last animated run is kept: a long benchmark animates thousands.
  int animatedRuns = 0;
  std::vector<Cell> lastAnimated;
  float lastAnimatedInterval = 0.0f;
  std::vector<Cell> jumps;
  std::vector<float> fightAnims;
  std::vector<std::pair<std::shared_ptr<CarriageEvent>, float>> fightResults;
  std::vector<std::pair<std::string, int>> flyingTexts;
  std::vector<std::pair<int, engine::Vec2>> flyingItems;
};

struct VillageMarks {
  bool bFighting = false;
  bool bFightSFX = false;
  // Because -1 means hidden, 0 still counts as a shown countdown that has run down.
  int remainTime = -1;  // -1: hidden
  int notices = 0;
};

struct FakeMapHost : MapSceneHost {
  FakeMapHost() : map(100, 100) {}

  // The raw pointers stay owned by travels, in the order the views were added, and are good until
  // travels is cleared.
  std::vector<CarriageTravel*> getCarriageTravels() override {
    std::vector<CarriageTravel*> list;
    for (const auto& t : travels) list.push_back(t.get());
    return list;
  }
  void showProcessingMask() override { ++masksShown; }
  void hideProcessingMask() override { ++masksHidden; }
  void showPopupMoneyByQueue(int val) override { moneyPops.push_back(val); }
  // Sums the amounts, not the calls: two flights of 5 give 10.
  void playFlyingCrystalAnimation(int value) override { crystalsFlown += value; }
  void initCarriageBlocks() override { ++carriageBlocks; }
  void initLootSpots() override { ++lootSpotRebuilds; }
  bool showNotifyDialog() override {
    ++notifyDialogs;
    return true;
  }
  void didCarriageLevelUp(CarriageTravel& cv) override {
    (void)cv;
    ++carriageLevelUps;
  }
  void findPath(Cell startAxis, Cell endAxis, std::vector<Cell>& outPath) override {
    ++pathSearches;
    // A failed search empties outPath, so cells left from an earlier search can't pass for a
    // route. The search is counted either way.
    if (!map.findPath(startAxis, endAxis, outPath)) outPath.clear();
  }
  void removeFogAt(Cell axis, bool bFade) override {
    (bFade ? fadedFogReveals : plainFogReveals) += 1;
    map.uncoverFog(axis, 5, bFade);
    // Nobody draws here: the changes are taken as a frame would take them.
    map.takeFogChanges();
  }
  void growl(const std::string& text, bool bPlaySoundEffect, float duration) override {
    (void)bPlaySoundEffect;
    (void)duration;
    growls.push_back(text);
  }
  void growl(const std::string& text, bool bPlaySoundEffect, float duration, engine::Color bgColor,
             engine::Color textColor) override {
    (void)bgColor;
    (void)textColor;
    // Forwards to the plain overload, so a coloured message lands in growls once, like the others.
    growl(text, bPlaySoundEffect, duration);
  }
  // Village indexes count from 1, so 0 and 31 have no view.
  bool hasVillageView(int villageIdx) override { return villageIdx >= 1 && villageIdx <= 30; }
  void playVillageFightingAnim(int villageIdx, bool bPlaySFX) override {
    // operator[] creates a default entry on first use, so a village that was never marked reads as
    // not fighting, hidden and without notices.
    marks[villageIdx].bFighting = true;
    marks[villageIdx].bFightSFX = bPlaySFX;
  }
  // bFightSFX is left as it was, so it still tells how the last animation was started.
  void removeVillageFightingAnim(int villageIdx) override { marks[villageIdx].bFighting = false; }
  void showBattleRemainTime(int villageIdx, int remainSeconds) override {
    marks[villageIdx].remainTime = remainSeconds;
  }
  void hideBattleRemainTime(int villageIdx) override { marks[villageIdx].remainTime = -1; }
  void showUnderAttackNotify(int villageIdx) override { marks[villageIdx].notices += 1; }
  void removeFightingAnim2(const Carriage& carriage) override { releasedFromBattle.push_back(carriage.name); }
  bool showReplay(const std::shared_ptr<CarriageEvent>& cev, bool bigMode,
                  std::function<void()> onClose) override {
    // Recorded before the panel check, so a replay that was asked for is listed even when no panel
    // opens.
    replays.push_back({cev, bigMode});
    // Without a panel onClose is dropped uncalled, and the false result tells the caller that no
    // close will follow.
    if (!bReplayPanel) return false;
    replayCloseCallbacks.push_back(std::move(onClose));
    return true;
  }

  engine::TileMap map;
  std::vector<std::unique_ptr<CarriageTravel>> travels;
  std::vector<std::unique_ptr<FakeCarriageView>> views;
  bool bReplayPanel = true;

  int masksShown = 0, masksHidden = 0, crystalsFlown = 0, carriageBlocks = 0, lootSpotRebuilds = 0;
  int notifyDialogs = 0, carriageLevelUps = 0, pathSearches = 0, fadedFogReveals = 0, plainFogReveals = 0;
  std::vector<int> moneyPops;
  std::vector<std::string> growls;
  std::map<int, VillageMarks> marks;
  std::vector<std::string> releasedFromBattle;
  std::vector<std::pair<std::shared_ptr<CarriageEvent>, bool>> replays;
  std::vector<std::function<void()>> replayCloseCallbacks;
};

// One carriage view with its rule side on the clock's map.
inline CarriageTravel& addCarriageView(FakeMapHost& host, WorldClock& clock,
                                       std::shared_ptr<Carriage> carriage) {
  // The view is made first because the travel takes a reference to it. Both vectors hold
  // unique_ptrs, so that reference and the returned one survive later growth of the vectors.
  host.views.push_back(std::make_unique<FakeCarriageView>(carriage));
  host.travels.push_back(std::make_unique<CarriageTravel>(carriage, *host.views.back(), &clock));
  return *host.travels.back();
}

}  // namespace wm_test
