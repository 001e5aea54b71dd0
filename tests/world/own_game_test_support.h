#pragma once
// Player actions run on a game of the test's own, with one village and carriages standing at it;
// the run's game (`GameData::Instance`) is another, empty one.
#include <memory>

#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/temp_data.h"
#include "world/village.h"
#include "world_test_support.h"

class OwnGameTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    TempData::reset();
    village = Village::getInstance(1);
    village->clearBuffs();
    game.villages.push_back(village);
    game.setMoney(1000);
    game.setCrystal(100);
  }

 public:
  // A carriage of the test's game standing at the village.
  std::shared_ptr<Carriage> carriage(int level = 1) {
    auto c = Carriage::getInstance(village->coordinate, level);
    c->init();
    game.addCarriage(c);
    village->addContactingCarriage(c);
    c->tmpContactingVillage = village;
    return c;
  }
  static int good(size_t i = 0) { return Item::getAllKeysByTier(1).at(i); }

  GameData game;
  std::shared_ptr<Village> village;
};
