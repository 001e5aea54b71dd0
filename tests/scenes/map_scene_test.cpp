// The world-map scene on the committed map: cells and world points, zoom steps and their limits,
// terrain from the tile indexes, routes, carriage placement off blocked cells, and the followers.
#include "scenes/map/map_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tilemap.h"
#include "framework/camera_follow.h"
#include "scenes/map/carriage_follower.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_village_view.h"
#include "title_test_support.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/village.h"

namespace {

using T = Const::Terrain;

// Opens the real world-map scene for each test and hands back its live instance, so the cases act
// on the committed map and the game data loaded with it. The camera size is read from the main
// camera, not from the scene, which shows that a zoom step reached what is drawn.
class MapSceneTest : public titletest::GameScenesTest {
 protected:
  MapScene& open() {
    start("MapScene");
    h().advance(0.2);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  static float cameraSize() { return engine::Camera::main()->orthographicSize; }
};

TEST_F(MapSceneTest, CellsAndWorldPointsConvertBothWays) {
  MapScene& s = open();
  struct Case {
    Cell cell;
    float x, y;
  };
  // A cell is 0.32 units wide and the point given is its centre, with y running down from 0. Cell
  // {1, 2} gives x = 1.5 * 0.32 = 0.48 and y = -2.5 * 0.32 = -0.80.
  const Case cases[] = {{{0, 0}, 0.16f, -0.16f}, {{1, 2}, 0.48f, -0.80f}, {{99, 99}, 31.84f, -31.84f}};
  for (const Case& c : cases) {
    const engine::Vec2 p = s.getGridPos(c.cell);
    EXPECT_NEAR(p.x, c.x, 1e-4f) << cellText(c.cell);
    EXPECT_NEAR(p.y, c.y, 1e-4f) << cellText(c.cell);
    EXPECT_EQ(s.getGridAxis(p), c.cell);
  }
  // Any point inside a cell belongs to it, truncated toward zero.
  EXPECT_EQ(s.getGridAxis({0.33f, -0.65f}), (Cell{1, 2}));
  // 0.01 / 0.32 is about 0.03 and truncates to 0 on both axes; the minus sign of y is the map's
  // direction, not a cell below zero.
  EXPECT_EQ(s.getGridAxis({0.01f, -0.01f}), (Cell{0, 0}));
  // 100 cells of 0.32 make 32 a side. The size is positive on both axes although world y is
  // negative across the map.
  const engine::Vec2 size = s.getMapSize();
  EXPECT_NEAR(size.x, 32.0f, 1e-4f);
  EXPECT_NEAR(size.y, 32.0f, 1e-4f);
}

TEST_F(MapSceneTest, ZoomStepsByWheelPinchAndButtonStayInsideTheMap) {
  MapScene& s = open();
  // The fitting size must lie in [16, 32) for the table below: doubling from 4 then reaches 8 and
  // 16, and the next doubling is refused.
  const float fit = s.getMaxFittingCameraSize();
  ASSERT_GE(fit, 16.0f);
  ASSERT_LT(fit, 32.0f);  // a view of size 32 would show far past the map
  struct Step {
    const char* how;
    float arg;
    float size;
    bool zoomedOut;
  };
  // The rows build on each other, so their order matters. A wheel argument of 0 doubles the size
  // and 1 halves it, between 4 and 16. A pinch of 30 or -29 does nothing, while 31 doubles and -31
  // halves. Only size 4 counts as zoomed in.
  const Step wheel[] = {{"wheel", 0, 8, true},   {"wheel", 0, 16, true},  {"wheel", 0, 16, true},
                        {"wheel", 1, 8, true},   {"wheel", 1, 4, false},  {"wheel", 1, 4, false},
                        {"pinch", 30, 4, false}, {"pinch", 31, 8, true},  {"pinch", 31, 16, true},
                        {"pinch", 31, 16, true}, {"pinch", -31, 8, true}, {"pinch", -29, 8, true},
                        {"pinch", -31, 4, false}};
  s.setCameraSize(4.0f);
  int i = 0;
  for (const Step& st : wheel) {
    // Compared as a std::string, because == on two const char* would compare addresses and not
    // letters.
    if (std::string(st.how) == "wheel")
      s.didMouseScrollWheel(st.arg > 0);
    else
      s.didPinch(st.arg);
    EXPECT_FLOAT_EQ(cameraSize(), st.size) << "step " << i;
    EXPECT_EQ(s.isZoomOut(), st.zoomedOut) << "step " << i;
    ++i;
  }
  // The button switches between the layout's size and three times it.
  s.defaultCameraSize = 4.0f;
  // The last row left the camera at 4, so this press goes out: 4 * 3 = 12. The scroll speed is
  // three times the camera size in both modes, 36 at size 12 and 12 at size 4.
  s.doSwitchZoomInOutMode();
  EXPECT_FLOAT_EQ(cameraSize(), 12.0f);
  EXPECT_TRUE(s.isZoomOut());
  EXPECT_FLOAT_EQ(s.cameraScrollSpeed, 36.0f);
  s.doSwitchZoomInOutMode();
  EXPECT_FLOAT_EQ(cameraSize(), 4.0f);
  EXPECT_FALSE(s.isZoomOut());
  EXPECT_FLOAT_EQ(s.cameraScrollSpeed, 12.0f);
}

TEST_F(MapSceneTest, TerrainComesFromTheOverlayOrElseTheGround) {
  struct Case {
    int ground, overlay, terrain;
  };
  // Overlay 144 leaves the choice to the ground: ground 32 gives Plain, ground 5 gives -1. The
  // rows with ground 3 take their terrain from the overlay. An overlay with no terrain does not
  // fall back to the ground, as {32, 99} is -1 although ground 32 has one.
  const Case cases[] = {
      {0, 8, int(T::Water)},
      {3, 33, int(T::Grass)},
      {3, 36, int(T::Forest)},
      {3, 52, int(T::Forest)},
      {3, 38, int(T::Hill)},
      {3, 47, int(T::Mountain)},
      {3, 41, int(T::Wasteland)},
      {3, 44, int(T::Dry_Forest)},
      {3, 49, int(T::Desert)},
      {3, 51, int(T::Lava)},
      {3, 55, int(T::Rocky)},
      {0, 144, int(T::Water)},
      {4, 144, int(T::Swamp)},
      {7, 144, int(T::Swamp)},
      {12, 144, int(T::Lava)},
      {32, 144, int(T::Plain)},
      {40, 144, int(T::Wasteland)},
      {48, 144, int(T::Desert)},
      {50, 144, int(T::Wetland)},
      {5, 144, -1},
      {32, 99, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapScene::getTerrainByMappedIdx(c.ground, c.overlay), c.terrain)
        << c.ground << "/" << c.overlay;
}

TEST_F(MapSceneTest, ACellWithoutTerrainIsLoggedAndEveryVillageStandsOnKnownLand) {
  MapScene& s = open();
  {
    // This capture ends at the brace, before the next one starts, so the line logged on purpose
    // for (-1, 5) stays out of the check that no village logs one.
    engine::LogCapture log;
    EXPECT_EQ(s.getCellTerrain({-1, 5}), -1);
    EXPECT_TRUE(log.contains(">>>>> terrain: None, axis: (-1, 5)"));
  }
  engine::LogCapture log;
  // 0 is a valid terrain number; only a negative result means that the cell has none.
  for (const auto& v : GameData::Instance->villages)
    EXPECT_GE(s.getCellTerrain(v->coordinate), 0) << v->index;
  EXPECT_FALSE(log.contains(">>>>> terrain"));
}

TEST_F(MapSceneTest, CellsOffTheMapAreBlockedAndRoutesRunToTheEndCell) {
  MapScene& s = open();
  // Valid cells run from 0 to 99 on both axes, so 100 is the first one past the edge. Cells off
  // the map must answer as blocked rather than be looked up.
  for (Cell c : {Cell{-1, 0}, Cell{0, -1}, Cell{100, 5}, Cell{5, 100}, Cell{-9999, -9999}})
    EXPECT_TRUE(s.checkCollision(c)) << cellText(c);
  const Cell home = GameData::Instance->villages.back()->coordinate;
  ASSERT_FALSE(s.checkCollision(home));
  // {-1, -1} stands for "no free neighbour yet". Cells off the map count as blocked, so a
  // neighbour that gets stored has x >= 0, which the assertion after the loop relies on.
  Cell next{-1, -1};
  for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}})
    if (!s.checkCollision({home.x + d.x, home.y + d.y})) next = {home.x + d.x, home.y + d.y};
  ASSERT_GE(next.x, 0);
  // A route leaves out its start and includes its end, so a step to the next cell is a list of
  // one.
  EXPECT_EQ(s.findPath(home, next), (std::vector<Cell>{next}));
  // An empty route means "already there" here and "cannot be reached" for {-3, 40} below; a caller
  // has to tell the two apart itself.
  EXPECT_TRUE(s.findPath(home, home).empty());
  const Cell far = GameData::Instance->villages.front()->coordinate;
  const std::vector<Cell> route = s.findPath(home, far);
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.back(), far);
  // Only the end cell may be blocked; every cell passed on the way must be free.
  for (const Cell& c : route) EXPECT_FALSE(s.checkCollision(c) && c != far) << cellText(c);
  EXPECT_TRUE(s.findPath(home, {-3, 40}).empty());
}

TEST_F(MapSceneTest, ABlockedSavedCellGivesTheNearestFreeCellSmallerXFirst) {
  struct Case {
    Cell center;
    int r;
    std::set<std::pair<int, int>> blocked;
    Cell expected;
  };
  // With {5, 5} blocked, its four side neighbours are equally near, and the smaller x wins: {4,
  // 5}. Without that one, {5, 4} beats {5, 6} by its smaller y. With all four blocked the diagonal
  // {4, 4} comes next. Range 0 finds nothing, even with no cell blocked.
  const Case cases[] = {
      {{5, 5}, 3, {{5, 5}}, {4, 5}},
      {{5, 5}, 3, {{5, 5}, {4, 5}}, {5, 4}},
      {{5, 5}, 3, {{5, 5}, {4, 5}, {5, 4}, {5, 6}, {6, 5}}, {4, 4}},
      {{5, 5}, 0, {}, {-1, -1}},
  };
  for (const Case& c : cases) {
    auto blocked = [&](Cell x) { return c.blocked.count({x.x, x.y}) > 0; };
    EXPECT_EQ(MapScene::nearestFreeCell(c.center, c.r, blocked), c.expected) << cellText(c.center);
  }
  // Near every edge the search never lands off the map.
  MapScene& s = open();
  auto blocked = [&s](Cell x) { return s.checkCollision(x); };
  for (Cell c : {Cell{0, 0}, Cell{99, 0}, Cell{0, 99}, Cell{99, 99}, Cell{-2, 50}, Cell{50, 101}}) {
    // The range widens 3, 5, 7 and so on until a cell turns up; a negative x means none in this
    // range, so the next one is tried.
    for (int r = 3; r <= MapScene::MAX_PLACEMENT_RANGE; r += 2) {
      const Cell p = MapScene::nearestFreeCell(c, r, blocked);
      if (p.x < 0) continue;
      EXPECT_TRUE(p.x >= 0 && p.x < 100 && p.y >= 0 && p.y < 100) << cellText(c);
      EXPECT_FALSE(s.checkCollision(p));
      break;
    }
  }
}

TEST_F(MapSceneTest, CarriagesSavedOnBlockedOrOffMapCellsAreShownOnTheNearestFreeCell) {
  MapScene& s = open();
  for (Cell saved : {Cell{-3, 50}, Cell{50, 104}, Cell{0, 0}, Cell{99, 99}}) {
    auto cr = Carriage::getInstance(saved, 1);
    CarriageView* cv = s.createCarriageView(cr);
    ASSERT_NE(cv, nullptr);
    // The check reads the carriage's own cell, not the view's: making the view must move the data
    // too, or the two would disagree about where the carriage stands.
    EXPECT_FALSE(s.checkCollision(cr->currAxis)) << cellText(saved);
    EXPECT_EQ(cv->getAxis(), cr->currAxis);
    s.removeCarriage(cr);
  }
}

TEST_F(MapSceneTest, TheCameraNeverShowsPastTheMap) {
  MapScene& s = open();
  SmoothCamera2D* sc = s.getSmoothCamera();
  ASSERT_NE(sc, nullptr);
  // Zooming out first gives the widest view, the hardest to keep inside the bounds. From size 4
  // two steps reach the limit, and further ones change nothing.
  for (int i = 0; i < 4; ++i) s.didMouseScrollWheel(false);
  // The points lie past the top left corner, past the bottom right corner, and above the top edge
  // with x in the middle.
  for (engine::Vec2 p : {engine::Vec2{-50, 50}, engine::Vec2{80, -80}, engine::Vec2{16, 20}}) {
    sc->setPosition(p);
    // The camera's position is the centre of its view, so half the view on each side has to stay
    // within the bounds.
    const engine::Vec3 c = engine::Camera::main()->gameObject().position();
    const engine::Vec2 view = engine::Camera::main()->worldSize();
    EXPECT_GE(c.x - view.x / 2, sc->minX - 1e-3f);
    EXPECT_LE(c.x + view.x / 2, sc->maxX + 1e-3f);
    EXPECT_GE(c.y - view.y / 2, sc->minY - 1e-3f);
    EXPECT_LE(c.y + view.y / 2, sc->maxY + 1e-3f);
  }
  // The bounds are the map's, with the toolbar's height above its top edge.
  EXPECT_FLOAT_EQ(sc->minX, 0.0f);
  EXPECT_FLOAT_EQ(sc->maxX, 32.0f);
  EXPECT_FLOAT_EQ(sc->minY, -32.0f);
  EXPECT_GT(sc->maxY, 0.0f);
}

TEST_F(MapSceneTest, FollowersOneFewerThanGuardPlacesSmallerAndAtTheCarriagesPace) {
  MapScene& s = open();
  auto cr = Carriage::getInstance(GameData::Instance->villages.back()->coordinate, 1);
  struct Case {
    int maxMonsters, speed;
    size_t followers;
    float interval;
  };
  // Followers are maxMonsters - 1, so one guard place gives none. The interval is 100 / speed:
  // speed 25 gives 4. At speed 100000 that would be 0.001, and the floor of 0.01 holds instead.
  const Case cases[] = {{1, 100, 0, 1.0f}, {4, 25, 3, 4.0f}, {4, 100, 3, 1.0f}, {2, 100000, 1, 0.01f}};
  for (const Case& c : cases) {
    cr->maxMonsters = c.maxMonsters;
    cr->speed = c.speed;
    CarriageView* cv = s.createCarriageView(cr);
    ASSERT_NE(cv, nullptr);
    ASSERT_EQ(cv->followers.size(), c.followers) << c.maxMonsters;
    const int base = cv->getSortingOrder();
    for (size_t i = 0; i < cv->followers.size(); ++i) {
      CarriageFollower* f = cv->followers[i].get();
      EXPECT_NEAR(f->followInterval, c.interval, 1e-5f);
      // Each follower is 0.05 smaller than the carriage itself; the difference does not add up
      // along the line.
      EXPECT_NEAR(f->scale.x, cv->orgSpriteScale.x - 0.05f, 1e-5f);
      EXPECT_NEAR(f->scale.y, cv->orgSpriteScale.y - 0.05f, 1e-5f);
      auto* r = f->gameObject().getComponent<engine::SpriteRenderer>();
      EXPECT_EQ(r->sortingOrder, base + static_cast<int>(i) + 1);
      // The followers form a chain: the first has no parent, and each later one names the one
      // before it.
      EXPECT_EQ(f->parent.get(), i == 0 ? nullptr : cv->followers[i - 1].get());
    }
    // Removed before the next case, so that the next view builds its followers from the changed
    // guard places and speed.
    s.removeCarriage(cr);
  }
  EXPECT_FLOAT_EQ(CarriageFollower::followIntervalForSpeed(25), 4.0f);
}

}  // namespace
