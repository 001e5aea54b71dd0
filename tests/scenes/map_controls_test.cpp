// The map's own controls as a player uses them: the info button held or clicked, the double click
// that brings a zoomed-out camera down, and the word a move order gives when it ends a trade route.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/my_utils.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "map_interact_support.h"
#include "world/trade_spot.h"

namespace {

using mapinteract::MapInteractTest;

class MapControlsTest : public MapInteractTest {
 protected:
  static bool infoShown(MapScene& s) {
    for (MapObject* o : s.getCarriagesAndVillagesInScreen())
      if (o->infoPanel && o->infoPanel->activeSelf()) return true;
    return false;
  }
  engine::Vec2 buttonAt(const char* path) {
    engine::GameObject* b = h().find(path);
    EXPECT_NE(b, nullptr);
    return b ? dialog_ui::rectOf(b)->worldRect().center() : engine::Vec2{};
  }
};

TEST_F(MapControlsTest, TheInfoButtonShowsWhileHeldAndAClickLeavesItOnUntilTheNext) {
  MapScene& s = openDone();
  ASSERT_FALSE(s.getCarriagesAndVillagesInScreen().empty());
  const engine::Vec2 at = buttonAt("UICanvas/Container/Btn View Info");
  // Held: shown until the release.
  h().movePointer(at);
  h().pressMouse();
  h().advance(0.6, 0.05);
  EXPECT_TRUE(infoShown(s));
  h().releaseMouse();
  h().advance(0.2, 0.05);
  EXPECT_FALSE(infoShown(s));
  // A click: on, and off with the next one.
  h().clickAt(at);
  h().advance(0.2, 0.05);
  EXPECT_TRUE(infoShown(s));
  h().advance(2.0, 0.1);
  EXPECT_TRUE(infoShown(s));
  h().clickAt(at);
  h().advance(0.2, 0.05);
  EXPECT_FALSE(infoShown(s));
}

TEST_F(MapControlsTest, ADoubleClickOnAZoomedOutMapBringsTheCameraDownThere) {
  MapScene& s = openDone();
  const engine::Vec2 mid = s.getScreenSize() * 0.5f;
  h().movePointer(mid);
  for (int i = 0; i < 3 && !s.bZoomOutMode; ++i) {
    h().wheel(-1.0f);
    h().advance(0.2, 0.05);
  }
  ASSERT_TRUE(s.bZoomOutMode);
  ASSERT_GT(s.getCameraSize(), MapScene::DEFAULT_CAMERA_SIZE);
  h().clickAt(mid);
  h().step(0.05);
  h().clickAt(mid);
  h().advance(1.5, 0.05);
  EXPECT_FALSE(s.bZoomOutMode);
  EXPECT_FLOAT_EQ(s.getCameraSize(), MapScene::DEFAULT_CAMERA_SIZE);
}

TEST_F(MapControlsTest, AMoveOrderSaysSoWhenItEndsATradeRoute) {
  MapScene& s = openDone();
  CarriageView* cv = addCarriage(s, 30);
  std::optional<Cell> free;
  const Cell from = cv->getAxis();
  for (int d = 2; d < 6 && !free; ++d)
    for (Cell c : {Cell{from.x + d, from.y}, Cell{from.x - d, from.y}, Cell{from.x, from.y + d}})
      if (!free && !s.checkCollision(c) && !s.findPath(from, c).empty()) free = c;
  ASSERT_TRUE(free);
  const std::string word = MyUtils::getString("Popup/S_POPMSG_MOVE_LEAVES_ROUTE", cv->dataobj->name);
  // Without a route the order says nothing.
  s.didProcessMoveCmd(cv, *free);
  EXPECT_FALSE(logged(word));
  auto spot = std::make_shared<TradeSpot>();
  spot->villageIdx = 28;
  cv->dataobj->tradeSpotList.push_back(spot);
  cv->dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
  s.didProcessMoveCmd(cv, from);
  EXPECT_EQ(cv->dataobj->routerStatus, Carriage::TradeRouterStatus::Stopped);
  EXPECT_TRUE(logged(word));
}

}  // namespace
