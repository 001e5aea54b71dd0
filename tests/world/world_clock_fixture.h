#pragma once
// A fresh game on the recording map host, for the clock and travel tests.
#include <memory>

#include "engine/routine.h"
#include "world/game_data.h"
#include "world/temp_data.h"
#include "world/village.h"
#include "world/world_clock.h"
#include "world_clock_support.h"
#include "world_test_support.h"

namespace wm_test {

class WorldClockFixture : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameData::reset();
    TempData::reset();
    clock = std::make_unique<WorldClock>(host);
  }
  void TearDown() override {
    host.travels.clear();
    host.views.clear();
    clock.reset();
    engine::Routines::clear();
    WorldTest::TearDown();
  }

  GameData& gd() { return *GameData::Instance; }
  std::shared_ptr<Village> village(int number) { return gd().getVillage(number - 1); }
  // A new carriage at `axis` with `speed`, added to the game and given its view.
  CarriageTravel& carriageView(Cell axis, int speed) {
    auto c = Carriage::getInstance(axis, 1);
    c->speed = speed;
    gd().addCarriage(c);
    return addCarriageView(host, *clock, c);
  }

  FakeMapHost host;
  std::unique_ptr<WorldClock> clock;
};

}  // namespace wm_test
