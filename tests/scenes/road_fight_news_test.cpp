// A road fight is told to the player, during the tour too: a toast that also goes into the message
// log, whether the run that held the fight was drawn second by second or worked off at once by a
// catch-up, and whether or not the carriage's view was rebuilt before the toast came.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/const.h"
#include "core/my_utils.h"
#include "engine/clock.h"
#include "map_interact_support.h"
#include "world/carriage_event.h"
#include "world/carriage_travel.h"
#include "world/item.h"

namespace {

class RoadFightNewsTest : public mapinteract::MapInteractTest {
 protected:
  // The map during its tour, with a carriage at village 30 that carries 40 of a good and no guards.
  MapScene& tourWithLoadedCarriage() {
    MapScene& s = open();
    gd().setTutorialTriggered(Const::TutorialCategory::TUT_WELCOME);
    gd().setTutorialTriggered(Const::TutorialCategory::TUT_DEVELOP_VILLAGE);
    s.triggerTutorial();
    h().advance(0.5, 0.05);
    EXPECT_EQ(s.tutorialState, 201);
    cv = addCarriage(s, 30);
    cr = cv->dataobj;
    good = Item::getAllKeys().front();
    cr->incrItem(good, 40, 40 * Item::getBasePrice(good));
    h().advance(0.5, 0.05);
    return s;
  }
  std::string news() const {
    std::string text = MyUtils::getString("Popup/S_POPMSG_CARRIAGE_UNDER_ATTACK", cr->name);
    return text + " " + MyUtils::getString("Popup/S_POPMSG_CARRIAGE_FIGHT_LOSE");
  }
  size_t fights() const { return cr->getEvents().size(); }
  CarriageView* cv = nullptr;
  std::shared_ptr<Carriage> cr;
  int good = 0;
};

TEST_F(RoadFightNewsTest, AFightInACatchUpRunIsToldWhenTheRunEnds) {
  MapScene& s = tourWithLoadedCarriage();
  // Time spent in a village, worked off at once on the way back: too long a run to be drawn.
  for (int i = 0; i < 20 && fights() == 0; ++i) {
    engine::Clock::advance(1800.0);
    s.checkProgressRoutineAndNotify();
    h().advance(0.5, 0.05);
  }
  ASSERT_GE(fights(), 1u) << "no robbery in the catch-ups";
  EXPECT_FALSE(cr->getEvents().back()->bVictory);
  EXPECT_LT(cr->getItemNumber(good), 40) << "the robbers took part of the cargo";
  h().advance(1.0, 0.05);
  EXPECT_TRUE(logged(news())) << "no word of the robbery";
  EXPECT_TRUE(hasText(s.UICanvas.get(), news())) << "no toast";
  EXPECT_EQ(s.tutorialState, 201) << "the tour goes on";
}

TEST_F(RoadFightNewsTest, AFightInADrawnRunIsToldEvenWhenTheViewIsRebuiltMeanwhile) {
  MapScene& s = tourWithLoadedCarriage();
  const int every = CarriageTravel::getTriggerFightLoop(CarriageTravel::getProgressInterval(cr->speed));
  ASSERT_GT(every, 0);
  // One second of the clock at a time, each at a point where the road may hold robbers.
  for (int i = 0; i < 100 && fights() == 0; ++i) {
    cr->passedProgressLoop = every;
    h().advance(1.0, 0.05);
  }
  ASSERT_EQ(fights(), 1u) << "no robbery on the road";
  // Before the toast is due, the map redraws its views (as a rename or a coupon makes it do).
  EXPECT_FALSE(logged(news())) << "told before the fight was shown";
  s.updateDisplay();
  h().advance(2.5, 0.05);
  EXPECT_TRUE(logged(news())) << "no word of the robbery";
  EXPECT_TRUE(hasText(s.UICanvas.get(), news())) << "no toast";
}

}  // namespace
