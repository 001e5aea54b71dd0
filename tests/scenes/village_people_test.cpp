// The village scene's figures, chests, cautions and carriage purchase: the figure limit, the
// waypoints' ways out, the order of the speech chances, hints that become notes, chests that keep
// what no carriage could take, a job finished while the player was away, and the downgrade button.
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "core/my_utils.h"
#include "engine/clock.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/game_manager_scenes.h"
#include "framework/my_button.h"
#include "layouts/village_layouts.h"
#include "scene_test_support.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/directional_spot.h"
#include "scenes/village/village_scene.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/chest.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/note.h"
#include "world/temp_data.h"
#include "world/village.h"
#include "world/villager.h"

namespace {

using scenetest::SceneTest;
using Dir = Const::Direction;

// Each scene test opens its scene with village() and then works on two levels: it changes the
// village record directly, calls an update method of the scene, and checks the views that result.
// The helpers are static and hold no state between tests.
class VillagePeopleTest : public SceneTest {
 protected:
  // TempData is a singleton that outlives a test, so a village stored there earlier would still be
  // current here. AJobFinishedWhileAwayIsSettledRightAfterTheReturn sets the same field on purpose
  // to get one village back twice.
  VillagePeopleTest() { TempData::Instance()->currVillage.reset(); }
  VillageScene& village() { return makeVillageScene(true); }
  // Takes the first match, walking down a column (y) before moving to the next x. A plot with a
  // job running is passed over, so repeated calls with an order in between give different cells.
  // Callers must check x for -1 before they use the result.
  static Cell emptyPlot(VillageScene& s) {
    for (int x = 0; x < VillageScene::GRID_SIZE; ++x)
      for (int y = 0; y < VillageScene::GRID_SIZE; ++y) {
        auto bd = s.village->getBuilding({x, y});
        // A null record means the cell has no plot at all, while a record of type Unknown is a
        // plot with nothing built on it. The null test has to come first because the type is read
        // through the pointer.
        if (bd && bd->type == Building::Type::Unknown && !s.isInWorking({x, y})) return {x, y};
      }
    return {-1, -1};
  }
  // Clears the hint, guide and event fields, so what the villager says depends on what the test
  // sets afterwards and not on what getInstance put there.
  static std::shared_ptr<Villager> villager() {
    auto v = Villager::getInstance(Creature::Kind::Forest, 1);
    v->evalMode = Villager::EvaluateMode::Unknown;
    v->evalVillageIdx = 0;
    v->evalItemKey = 0;
    v->guideVillageIdx = 0;
    v->eventAxis = {-9999, -9999};
    v->eventType = MapEvent::Type::Unknown;
    return v;
  }
  // Finds the text anywhere inside a message. The list is not emptied first, so a message queued
  // before the step under test would count as well.
  static bool toasted(const std::string& text) {
    for (const auto& m : TempData::Instance()->msgList)
      if (m && m->text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(VillagePeopleTest, TheFortyFirstFigureIsRefusedAndKeyZeroShowsAnUnlockedCreature) {
  VillageScene& s = village();
  s.clearMonsters();
  auto data = Creature::getInstance(Creature::getKey(Creature::Kind::Forest, 1), Creature::Rarity::Normal);
  ASSERT_TRUE(data);
  // Each figure gets a creature object of its own with the same key. The loop fills the scene
  // exactly to the limit, and the streamed index tells which creation failed.
  for (int i = 0; i < BaseScene::MAX_MONSTERS; ++i)
    ASSERT_NE(s.createMonster(Creature::getInstance(data->key(), Creature::Rarity::Normal), false, false),
              nullptr)
        << i;
  EXPECT_EQ(s.createMonster(data, false, false), nullptr) << "the 41st";
  EXPECT_EQ(static_cast<int>(s.monsters.size()), BaseScene::MAX_MONSTERS);
  // At the limit the next creation would be refused too, so the scene is emptied before the second
  // half of the test.
  s.clearMonsters();
  EXPECT_TRUE(s.monsters.empty());
  // With key 0 the scene chooses the creature itself. Unlocking one first makes sure there is
  // something to choose from.
  GameData::Instance->unlockMonster(data->key());
  CreatureView* cs = s.createMonster({2.0f, -2.0f}, s.monsterLayer.get(), 0);
  ASSERT_NE(cs, nullptr);
  ASSERT_TRUE(cs->dataobj);
  EXPECT_TRUE(GameData::Instance->isMonsterUnlocked(cs->dataobj->key()));
  EXPECT_FLOAT_EQ(cs->position().x, 2.0f);
}

// Runs without a scene, since a spot's ways out follow from its axis alone. Waypoints run from 0
// to 12 on both axes: x 0 has no Left, x 12 no Right, y 0 no Up, y 12 no Down. So {12, 0} keeps
// Left and Down.
TEST(VillageSpots, CornersNeverSendAFigureOffTheLattice) {
  const struct {
    Cell axis;
    std::vector<Dir> ways;
  } cases[] = {{{0, 0}, {Dir::Right, Dir::Down}},
               {{12, 12}, {Dir::Left, Dir::Up}},
               {{0, 12}, {Dir::Right, Dir::Up}},
               {{12, 0}, {Dir::Left, Dir::Down}},
               {{5, 7}, {Dir::Left, Dir::Right, Dir::Down, Dir::Up}}};
  for (const auto& c : cases) {
    DirectionalSpot spot;
    spot.axis = c.axis;
    spot.init();
    // Compares whole vectors, so the order Left, Right, Down, Up counts as well as the content.
    EXPECT_EQ(spot.directions, c.ways) << cellText(c.axis);
  }
  EXPECT_EQ(DirectionalSpot::neighbour({4, 4}, Dir::Down), (Cell{4, 5})) << "y grows downwards";
  EXPECT_EQ(DirectionalSpot::neighbour({4, 4}, Dir::Up), (Cell{4, 3}));
  EXPECT_EQ(DirectionalSpot::neighbour({4, 4}, Dir::Left), (Cell{3, 4}));
}

TEST_F(VillagePeopleTest, TheWaypointsOfTheBuildingsRectangleLoseTheirWaysOut) {
  VillageScene& s = village();
  // The village has 12 by 12 plots and the waypoints are their corners, which makes 13 * 13 = 169.
  ASSERT_EQ(s.spotDic.size(), 169u);
  // Buildings only on (3, 4) and (6, 8).
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y)
      if (auto bd = s.village->getBuilding({x, y}); bd && bd->type != Building::Type::Unknown)
        s.village->removeBuilding({x, y});
  for (Cell c : {Cell{3, 4}, Cell{6, 8}}) {
    auto bd = Building::getInstance(Building::Type::Residence, 1, 0);
    bd->axis = c;
    s.village->setBuilding(c, bd);
  }
  // The ways out and the walking villagers come from the buildings present when the scene is
  // reset, so this has to follow the changes to the record.
  s.reset(true);
  // A plot (x, y) has its corners at x and x + 1, y and y + 1. With the outer corners left out,
  // the rectangle from (3, 4) to (6, 8) leaves x 4 to 6 and y 5 to 8, so 3 * 4 = 12 waypoints.
  ASSERT_EQ(s.appearedSpots.size(), 12u);
  // These four waypoints lie on the left, right, top and bottom border of the rectangle, and each
  // must lose the way that leads outside. (5, 6) lies inside and keeps its ways.
  EXPECT_FALSE(s.getSpot({4, 6})->hasDirection(Dir::Left));
  EXPECT_FALSE(s.getSpot({6, 6})->hasDirection(Dir::Right));
  EXPECT_FALSE(s.getSpot({5, 5})->hasDirection(Dir::Up));
  EXPECT_FALSE(s.getSpot({5, 8})->hasDirection(Dir::Down));
  EXPECT_TRUE(s.getSpot({5, 6})->hasDirection(Dir::Left) && s.getSpot({5, 6})->hasDirection(Dir::Down));
  for (const auto& m : s.monsters) {
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->bIsVillger);
    bool onSpot = false;
    for (const auto& sp : s.appearedSpots)
      onSpot |= CreatureView::getDistance(m->position(), sp->position()) < 1e-3f;
    EXPECT_TRUE(onSpot) << "every villager starts on a walkable waypoint";
  }
}

TEST_F(VillagePeopleTest, AFigureTouchingAWaypointIsSentToANeighbouringOne) {
  VillageScene& s = village();
  s.clearMonsters();
  CreatureView* cs = s.createMonster(villager(), false, false);
  ASSERT_NE(cs, nullptr);
  // With random walking off, a new direction can come from the waypoint alone.
  cs->bMoveRandomly = false;
  DirectionalSpot* corner = s.getSpot({0, 0});
  ASSERT_NE(corner, nullptr);
  // The offset on both axes makes the snap to the waypoint measurable. The contact is then handed
  // to the spot by hand, so this part does not depend on the physics step.
  cs->setPosition({corner->position().x + 0.4f, corner->position().y - 0.4f});
  corner->onContactEnter(engine::Contact{&cs->gameObject(), {}, true});
  EXPECT_NEAR(cs->position().x, corner->position().x, 1e-4f) << "set on the waypoint first";
  ASSERT_TRUE(cs->forwardDir == Dir::Right || cs->forwardDir == Dir::Down) << "never off the lattice";
  EXPECT_TRUE(cs->bMoving);
  // Walking into a waypoint is reported by the contacts themselves.
  cs->stop();
  // Cleared so that the check at the end can pass only if a contact set a new direction.
  cs->forwardDir = Dir::Unknown;
  DirectionalSpot* mid = s.getSpot({6, 6});
  cs->setPosition({mid->position().x - 0.5f, mid->position().y});
  cs->speed = 1.0f;
  // The goal lies 0.2 beyond the waypoint, so the figure has to cross it. It starts 0.5 before it
  // at speed 1, so it gets there after about half a second of the one second run.
  cs->setDestination(mid->position().x + 0.2f, mid->position().y);
  run(1.0, 0.01);
  EXPECT_NE(cs->forwardDir, Dir::Unknown);
}

// The click dialogue asks its chances in a fixed order and takes the first that hits.
TEST_F(VillagePeopleTest, SpeechChancesAreDrawnInOrder) {
  VillageScene& s = village();
  // With no map event left, the case that hits the first chance finds nothing to tell and must go
  // on to the second.
  GameData::Instance->getMapEventList().clear();
  // A row holds the village's happiness, the scripted result of each draw, the percentages
  // expected in order, and the start of the message. At happiness 100 a warning with its own 30
  // percent chance comes before the tip: with false, false, false, true the warning misses and the
  // fourth draw gives the tip.
  const struct {
    int happiness;
    std::vector<bool> answers;
    std::vector<int> asked;
    const char* said;
  } cases[] = {
      {500, {false, false, false}, {20, 20, 30}, "S_SPEAK_MSG_HELLO_"},
      {500, {false, false, true}, {20, 20, 30}, "S_SPEAK_MSG_TIP_"},
      {100, {false, false, true}, {20, 20, 30}, "S_SPEAK_MSG_NOTIFY_HAPPINESS_LOW"},
      {100, {false, false, false, true}, {20, 20, 30, 30}, "S_SPEAK_MSG_TIP_"},
      {100, {false, false, false, false}, {20, 20, 30, 30}, "S_SPEAK_MSG_HELLO_"},
      // Event news with no map event on the map: nothing to tell, on to the next chance.
      {500, {true, false, false}, {20, 20, 30}, "S_SPEAK_MSG_HELLO_"},
  };
  for (const auto& c : cases) {
    s.village->happiness = c.happiness;
    CreatureView* cs = s.createMonster(villager(), false, false);
    ASSERT_NE(cs, nullptr);
    cs->bIsVillger = true;
    std::vector<int> asked;
    size_t next = 0;
    const std::string said = cs->pickMessage(false, [&](int percent) {
      asked.push_back(percent);
      return next < c.answers.size() && c.answers[next++];
    });
    EXPECT_EQ(asked, c.asked) << c.said;
    // rfind with position 0 returns 0 only if the text starts with the prefix; what follows the
    // prefix is left open.
    EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
  }
  // A hint about an item needs no chance at all.
  auto hinting = villager();
  hinting->evalMode = Villager::EvaluateMode::High_Price_Item;
  hinting->evalVillageIdx = s.village->index;
  hinting->evalItemKey = 101;
  CreatureView* cs = s.createMonster(hinting, false, false);
  ASSERT_NE(cs, nullptr);
  cs->bIsVillger = true;
  int rolls = 0;
  // The comma expression counts the call and then answers true. A single draw made before the hint
  // would therefore show in the counter.
  const std::string said = cs->pickMessage(false, [&](int) { return ++rolls, true; });
  EXPECT_EQ(rolls, 0);
  EXPECT_EQ(said, hinting->getMessage().value_or(""));
}

TEST_F(VillagePeopleTest, TheFirstClickOnALockedItemHintAddsOneRecipeNote) {
  VillageScene& s = village();
  s.clearMonsters();
  auto v = villager();
  // This flag decides whether the click still yields a note. The first click clears it, which is
  // why speaking again later adds none.
  v->bUseful = true;
  v->evalMode = Villager::EvaluateMode::Locked_Item;
  v->evalVillageIdx = s.village->index;
  v->evalItemKey = 101;
  CreatureView* cs = s.createMonster(v, false, false);
  ASSERT_NE(cs, nullptr);
  cs->bIsVillger = true;
  // The icon is switched on by hand, so the check after the click proves that the click hid it.
  cs->showNotifyIcon();
  // Counted beforehand so the test holds whatever notes the game data already has.
  const size_t notes = GameData::Instance->getNoteList(Note::Type::Recipe).size();
  cs->didClick();
  EXPECT_FALSE(v->bUseful);
  EXPECT_FALSE(cs->iconNotify->activeSelf());
  EXPECT_TRUE(cs->dialogue->activeSelf());
  ASSERT_EQ(GameData::Instance->getNoteList(Note::Type::Recipe).size(), notes + 1);
  EXPECT_EQ(GameData::Instance->getNoteList(Note::Type::Recipe).back()->targetVillageIdx, s.village->index);
  EXPECT_EQ(s.lastClickedVillager.get(), cs);
  // A click on the speaking figure closes the bubble; the next one speaks again, without a note.
  cs->didClick();
  EXPECT_FALSE(cs->dialogue->activeSelf());
  cs->didClick();
  EXPECT_TRUE(cs->dialogue->activeSelf());
  EXPECT_EQ(GameData::Instance->getNoteList(Note::Type::Recipe).size(), notes + 1);
}

TEST_F(VillagePeopleTest, ABubbleNearTheScreensEdgeStaysOnTheScreen) {
  VillageScene& s = village();
  ASSERT_FALSE(s.monsters.empty());
  CreatureView* cs = s.monsters.front().get();
  cs->bMoveRandomly = false;
  // The figure on an empty plot, where nothing nearer takes its click.
  const Cell plot = emptyPlot(s);
  ASSERT_GE(plot.x, 0);
  const engine::Vec2 at = VillageScene::getGridPos(plot);
  cs->setPosition(at);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // Half the visible area in world units; the screen's edges are the camera's position plus or
  // minus this.
  const engine::Vec2 half = cam->worldSize() * 0.5f;
  // Where the camera looks, so that the figure stands near one edge of the screen or in its middle.
  const struct {
    const char* where;
    engine::Vec2 look;
  } cases[] = {{"right edge", {at.x - half.x + 0.3f, at.y}},
               {"left edge", {at.x + half.x - 0.3f, at.y}},
               {"top edge", {at.x, at.y - half.y + 0.4f}},
               {"middle", {at.x, at.y}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    s.focusPos(c.look);
    harness().step(0.05);
    const engine::Vec3 eye = cam->gameObject().position();
    // If the camera stopped short of the requested point, the figure would not be near the edge
    // and the bounds below would prove little, so the case ends here.
    ASSERT_NEAR(eye.x, c.look.x, 1e-3f);
    ASSERT_NEAR(eye.y, c.look.y, 1e-3f);
    // Clicks are given in screen coordinates, so the figure's world position is converted after
    // the camera has moved.
    const engine::Vec3 sp = cam->worldToScreenPoint({at.x, at.y, 0.0f});
    harness().clickAt({sp.x, sp.y});
    run(0.5, 0.05);
    ASSERT_TRUE(cs->dialogue->activeSelf()) << "the click reached the figure";
    const engine::Bounds b = cs->dialogue->getComponent<engine::SpriteRenderer>()->bounds();
    // The status bar covers the top of the view. Its height times the pixel ratio gives world
    // units, which can be taken off the upper edge.
    const float bar = GameManagerScenes::getGeneralToolbarHeight() * MyUtils::getPixelRatio();
    EXPECT_GE(b.min().x, eye.x - half.x);
    EXPECT_LE(b.max().x, eye.x + half.x);
    EXPECT_GE(b.min().y, eye.y - half.y);
    EXPECT_LE(b.max().y, eye.y + half.y - bar) << "under the status bar";
    // In the middle the bubble stands right over its figure.
    if (std::string(c.where) == "middle") {
      EXPECT_NEAR(b.center.x, at.x, 1e-3f);
    }
    harness().clickAt({sp.x, sp.y});
    run(0.1, 0.05);
    EXPECT_FALSE(cs->dialogue->activeSelf());
    // The figure is stopped and put back on its plot, so the next case can work out its camera
    // position from the same point.
    cs->stop();
    cs->setPosition(at);
  }
}

TEST_F(VillagePeopleTest, AFigureThatIsNoVillagerOnlyGreets) {
  VillageScene& s = village();
  s.clearMonsters();
  // A figure counts as a villager only with both villager data and the mark. The three rows cover
  // neither of them and each one alone.
  const struct {
    bool bVillagerData;
    bool bMarked;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    // The cast gives both branches of the conditional the same pointer type.
    auto data = c.bVillagerData ? std::shared_ptr<Creature>(villager())
                                : Creature::getInstance(Creature::getKey(Creature::Kind::Forest, 1),
                                                        Creature::Rarity::Normal);
    CreatureView* cs = s.createMonster(data, false, false);
    ASSERT_NE(cs, nullptr);
    // Marked as a villager without villager data, or a villager record not marked: a greeting.
    cs->bIsVillger = c.bMarked;
    // Every chance is answered with a hit, so news, a warning or a tip would win if the figure
    // were allowed to tell them. A greeting shows that it is not.
    EXPECT_EQ(cs->pickMessage(false, [](int) { return true; }).rfind("S_SPEAK_MSG_HELLO_", 0), 0u);
    cs->didClick();
    EXPECT_TRUE(cs->dialogue->activeSelf());
  }
  // Outside a village scene the figure has no village to talk about.
  engine::GameObject& lone = engine::GameObject::create("Lone");
  CreatureView& cv = lone.addComponent<CreatureView>();
  cv.dataobj = villager();
  cv.bIsVillger = true;
  cv.scene.reset();
  EXPECT_EQ(cv.pickMessage(true).rfind("S_SPEAK_MSG_HELLO_", 0), 0u);
  // This object has no scene and no bubble below it, so the click has to cope without either.
  cv.didClick();
  EXPECT_FALSE(cv.speak("", 1.0f, 5.0f)) << "an empty message shows nothing";
}

TEST_F(VillagePeopleTest, APausedFigureIgnoresDestinationsUntilResumed) {
  VillageScene& s = village();
  CreatureView* cs = s.createMonster(villager(), false, false);
  ASSERT_NE(cs, nullptr);
  cs->setPosition({3.0f, -3.0f});
  // A destination given during a pause is dropped and not kept for later, so there is none to walk
  // to after resume() either.
  cs->pause();
  cs->setDestination(5.0f, -3.0f);
  EXPECT_FALSE(cs->hasDestination());
  run(1.0, 0.05);
  EXPECT_FLOAT_EQ(cs->position().x, 3.0f);
  cs->resume();
  cs->bMoveRandomly = false;
  // The distance is 3.04 - 3.0 = 0.04, below the 0.05 needed to start. moveTo() then returns false
  // and also forgets the destination, so the figure does not keep trying.
  cs->setDestination(3.04f, -3.0f);
  EXPECT_FALSE(cs->moveTo(cs->destPos)) << "0.05 or less does not start";
  EXPECT_FALSE(cs->hasDestination());
  cs->speed = 1.0f;
  // One unit at speed 1 takes one second; the run of two leaves time to arrive and stop exactly on
  // the goal.
  cs->setDestination(4.0f, -3.0f);
  run(2.0, 0.01);
  EXPECT_NEAR(cs->position().x, 4.0f, 1e-3f);
  EXPECT_TRUE(cs->bFaceRight);
}

// A walk to a stored destination advances at any frame rate and rocks the figure both ways.
TEST_F(VillagePeopleTest, AWalkAdvancesAndRocksAtTenTwentyAndSixtyFrames) {
  VillageScene& s = village();
  s.clearMonsters();
  for (double fps : {10.0, 20.0, 60.0}) {
    SCOPED_TRACE(fps);
    CreatureView* cs = s.createMonster(villager(), false, false);
    ASSERT_NE(cs, nullptr);
    cs->bMoveRandomly = false;
    cs->setPosition({3.0f, -3.0f});
    cs->speed = 0.5f;
    cs->setDestination(4.0f, -3.0f);
    std::set<int> tilts;
    // Runs 1.5 seconds, one frame per turn, so the tilt can be read after each frame. At speed 0.5
    // that covers 0.75 units, from 3.0 to 3.75.
    for (int f = 0; f < static_cast<int>(1.5 * fps); ++f) {
      run(1.0 / fps, 1.0 / fps);
      // The tilt is rounded to whole degrees, so a swing counts once it comes within half a degree
      // of 2 on either side.
      tilts.insert(static_cast<int>(std::lround(cs->spriteObj->localRotation())));
    }
    // A frame at 10 per second moves the figure 0.05 units, so the tolerance of 0.1 allows for two
    // frames lost at the start.
    EXPECT_NEAR(cs->position().x, 3.75f, 0.1f) << "half a unit a second";
    EXPECT_TRUE(tilts.count(-2) && tilts.count(2)) << "rocks both ways while walking";
    // The last 0.25 units need half a second, so the figure must have arrived and stopped by the
    // end.
    run(1.0, 1.0 / fps);
    EXPECT_NEAR(cs->position().x, 4.0f, 1e-3f);
    EXPECT_FALSE(cs->bMoving);
    s.clearMonsters();
  }
}

TEST_F(VillagePeopleTest, BuildingsShowTheirCautionAndNamePlate) {
  village();
  using T = Building::Type;
  // The rows show which state silences which caution. A tavern one worker short complains when
  // open but not when shut down, and a factory without a market complains although its staff is
  // complete.
  const struct {
    T type;
    int level;
    bool bShutdown;
    int workersMissing;  // -1: all residents idle
    bool bHasMarket;
    const char* caution;
  } cases[] = {{T::Residence, 1, false, 0, true, ""},
               {T::Residence, 1, false, -1, true, "S_NOTIF_VILLAGER_NOT_WORKING"},
               {T::Tavern, 1, true, 1, true, ""},
               {T::Tavern, 1, false, 1, true, "S_NOTIF_WORKERS_NOT_ENOUGH"},
               {T::Factory, 2, false, 0, false, "S_NOTIF_NO_MARKET"},
               {T::Factory, 2, false, 0, true, ""},
               {T::Market, 3, false, 0, true, ""}};
  for (const auto& c : cases) {
    engine::GameObject& obj = engine::GameObject::create("Building");
    VillageObject& bv = obj.addComponent<VillageObject>();
    bv.kind = VillageObject::Kind::Building;
    bv.building = Building::getInstance(c.type, c.level, 0);
    Building& b = *bv.building;
    if (c.type == T::Factory) b.setItemKey(Item::getAllKeys().front());
    b.bShutdown = c.bShutdown;
    b.bHasMarket = c.bHasMarket;
    // For a residence, workers holds the idle residents, so a full getValue() means nobody has a
    // job and 0 means all are employed. For other buildings it is the staff present, kept at 0 or
    // more.
    if (c.type == T::Residence)
      b.workers = c.workersMissing < 0 ? b.getValue() : 0;
    else
      b.workers = std::max(0, b.reqWorkers() - c.workersMissing);
    // If the tavern needed no workers, the subtraction would end at 0 and nobody would be missing,
    // so the case would test nothing.
    if (c.type == T::Tavern && c.workersMissing > 0) {
      ASSERT_GT(b.reqWorkers(), 0);
    }
    EXPECT_EQ(bv.getCautionKey(), c.caution) << enums::name(c.type) << " shut " << c.bShutdown;
  }
  engine::GameObject& obj = engine::GameObject::create("Market");
  VillageObject& bv = obj.addComponent<VillageObject>();
  bv.kind = VillageObject::Kind::Building;
  bv.building = Building::getInstance(T::Market, 3, 0);
  // The plate and its text are linked to the view only through their place and names in the object
  // tree, so these names have to match what the view looks for.
  engine::GameObject& plate = engine::GameObject::create("Name Panel", &obj);
  engine::GameObject& name = engine::GameObject::create("Name", &plate);
  auto& tm = name.addComponent<engine::TextMesh>();
  bv.updateDisplay();
  EXPECT_EQ(tm.text(), bv.building->name() + " L3");
  // While the plates show, a caution's words (which reach up to the plate above) give way.
  engine::GameObject& caution = engine::GameObject::create("Caution Panel", &obj);
  engine::GameObject& words = engine::GameObject::create("Caution", &caution);
  bv.showMoreInfo(false);
  EXPECT_TRUE(plate.activeSelf());
  EXPECT_FALSE(words.activeSelf());
  bv.hideMoreInfo();
  EXPECT_FALSE(plate.activeSelf());
  EXPECT_TRUE(words.activeSelf());
}

TEST_F(VillagePeopleTest, TheInfoPanelCountsIdleResidentsAndMissingWorkers) {
  // Icons stand 0.1 apart, starting at 0.05 - 0.1 * (n / 2) with whole-number division. For 4 that
  // is -0.15, up to 0.15; for 3 it is -0.05, up to 0.15, so an odd row sits slightly to the right.
  const struct {
    int n;
    std::vector<float> xs;
  } rows[] = {{1, {0.05f}}, {3, {-0.05f, 0.05f, 0.15f}}, {4, {-0.15f, -0.05f, 0.05f, 0.15f}}};
  for (const auto& r : rows) {
    const std::vector<float> xs = VillageObject::personIconOffsets(r.n);
    ASSERT_EQ(xs.size(), r.xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], r.xs[i], 1e-5f) << r.n << " icons";
  }
  VillageScene& s = village();
  const Cell plot = emptyPlot(s);
  ASSERT_GE(plot.x, 0);
  const struct {
    Building::Type type;
    int workers;  // -1: one fewer than required
    int icons;
    bool red;
  } cases[] = {{Building::Type::Residence, 0, 0, false},
               {Building::Type::Residence, 1, 1, false},
               {Building::Type::Residence, 4, 4, false},
               {Building::Type::Residence, 18, 18, false},
               {Building::Type::Tavern, -1, 1, true}};
  for (const auto& c : cases) {
    auto bd = Building::getInstance(c.type, 1, 0);
    bd->axis = plot;
    s.village->setBuilding(plot, bd);
    // The plot's view has to be brought in line with the new record before it is fetched. All
    // cases reuse one plot, so each building replaces the last.
    s.updatePlots();
    VillageObject* bv = s.getBuildingView(plot);
    ASSERT_NE(bv, nullptr);
    // Set just before the panel opens, because the panel counts at that moment. A residence shows
    // one icon per idle resident, the tavern one red icon per missing worker.
    bd->workers = c.workers < 0 ? bd->reqWorkers() - 1 : c.workers;
    bv->showMoreInfo(false);
    engine::GameObject* box = bv->gameObject().findChild("Info Panel/Info Container");
    ASSERT_NE(box, nullptr);
    int icons = 0;
    std::vector<engine::Bounds> drawn;
    for (engine::GameObject* icon : box->children()) {
      // Hidden children of the container are not part of the row and must not be counted.
      if (!icon->activeSelf()) continue;
      ++icons;
      const engine::Color col = icon->getComponent<engine::SpriteRenderer>()->color;
      EXPECT_EQ(col.g < 0.5f, c.red) << enums::name(c.type);
      drawn.push_back(icon->getComponent<engine::SpriteRenderer>()->bounds());
    }
    EXPECT_EQ(icons, c.icons) << enums::name(c.type) << " " << c.workers;
    // Each icon of the row stands apart from the next, so that a long row can be counted.
    for (size_t i = 1; i < drawn.size(); ++i)
      EXPECT_LT(drawn[i - 1].max().x, drawn[i].min().x) << c.icons << " icons: " << i - 1 << " touches " << i;
    bv->hideMoreInfo();
    EXPECT_FALSE(bv->gameObject().findChild("Info Panel")->activeSelf());
  }
}

TEST_F(VillagePeopleTest, AMarketLightsTheEmptyPlotsInItsRangeForTwoSeconds) {
  VillageScene& s = village();
  const Cell plot = emptyPlot(s);
  ASSERT_GE(plot.x, 0);
  auto bd = Building::getInstance(Building::Type::Market, 1, 0);
  ASSERT_GT(bd->range, 0);
  bd->axis = plot;
  s.village->setBuilding(plot, bd);
  s.updatePlots();
  VillageObject* bv = s.getBuildingView(plot);
  ASSERT_NE(bv, nullptr);
  const std::vector<VillageObject*> area = bv->getWorkingAreaGrids();
  // Equal sizes show that each cell in the market's range has a view, so no cell was dropped from
  // the area.
  EXPECT_EQ(area.size(), Village::getNearbyAxisList(plot, bd->range).size());
  bv->showWorkingArea();
  for (VillageObject* g : area) EXPECT_TRUE(g->gameObject().findChild("Mask")->activeSelf());
  // Slightly longer than the two seconds the masks stay lit, so the frame that hides them is
  // included.
  run(2.2);
  for (VillageObject* g : area) EXPECT_FALSE(g->gameObject().findChild("Mask")->activeSelf());
}

TEST_F(VillagePeopleTest, ChestsKeepWhatNoCarriageCouldTakeAndRecipesGiveOnce) {
  VillageScene& s = village();
  const Cell plot = emptyPlot(s);
  ASSERT_GE(plot.x, 0);
  // The first click must find no carriage to load, whatever the scene placed at the village.
  s.village->clearContactingCarriages();
  auto chest = Chest::getInstance();
  chest->type = Chest::Type::Items;
  chest->itemDic.set(101, 3);
  // The chest goes into the village's record first; updateChests() then makes the view that can be
  // clicked.
  s.village->chestDic.set(plot, chest);
  s.updateChests();
  ASSERT_EQ(s.chestList.size(), 1u);
  // No carriage at the village: the goods and the chest stay.
  s.chestList[0]->didClick();
  EXPECT_TRUE(s.village->chestDic.contains(plot));
  EXPECT_EQ(chest->getItemNumber(101), 3);
  auto cr = Carriage::getInstance(s.village->coordinate, 1);
  // The carriage is entered in the game data and also among those at the village. The second entry
  // is what lets the chest find it.
  GameData::Instance->addCarriage(cr);
  s.village->addContactingCarriage(cr);
  s.chestList[0]->didClick();
  harness().step(0.01);
  EXPECT_FALSE(s.village->chestDic.contains(plot));
  EXPECT_EQ(cr->getItemDic().get(101, 0), 3);
  EXPECT_TRUE(s.chestList.empty());

  // Looks for the first product the village makes but has not unlocked. A key already unlocked
  // would let the check after the click pass without the chest doing anything; 0 means none was
  // found.
  const int locked = [&] {
    for (int k : Item::getAllKeys())
      if (s.village->isItemAProduct(k) && !s.village->isItemUnlocked(k)) return k;
    return 0;
  }();
  ASSERT_NE(locked, 0);
  auto recipe = Chest::getInstance();
  recipe->type = Chest::Type::Recipe;
  recipe->recipeItemKey = locked;
  s.village->chestDic.set(plot, recipe);
  s.updateChests();
  ASSERT_EQ(s.chestList.size(), 1u);
  VillageObject* rv = s.chestList[0].get();
  rv->didClick();
  harness().step(0.01);
  EXPECT_TRUE(s.village->isItemUnlocked(locked));
  EXPECT_FALSE(s.village->chestDic.contains(plot));
  EXPECT_TRUE(s.chestList.empty());
}

// A job ordered before the player left is done when the village opens again 5 s later: the check
// right after the rebuild settles it from the record, with no view of its own.
TEST_F(VillagePeopleTest, AJobFinishedWhileAwayIsSettledRightAfterTheReturn) {
  VillageScene& s = village();
  GameData::Instance->setMoney(10000000);
  const Cell plot = emptyPlot(s);
  ASSERT_GE(plot.x, 0);
  const int cost = s.getBuildCost(Building::Type::Residence, 0);
  ASSERT_TRUE(s.orderBuild(plot, Building::Type::Residence, 0));
  auto v = s.village;
  // The next scene takes its village from here, so it opens the one with the pending job. The
  // local shared pointer keeps the record reachable after the first scene is gone, when s must no
  // longer be used.
  TempData::Instance()->currVillage = v;
  leaveScene(s);
  ASSERT_NE(v->getWorkingJob(plot), nullptr) << "jobs stay in the village while the app runs";
  engine::Clock::setFixedUnix(scenetest::kStartUnix + 5);
  VillageScene& again = village();
  ASSERT_EQ(again.village, v);
  // jobList holds the scene's countdown views, while the village's own table holds the jobs. The
  // job is still in the table at this point and is settled during the short run that follows.
  EXPECT_TRUE(again.jobList.empty()) << "no countdown for a finished job";
  run(0.2);
  EXPECT_EQ(v->getWorkingJob(plot), nullptr);
  EXPECT_EQ(v->getBuilding(plot)->type, Building::Type::Residence);
  EXPECT_NE(again.getBuildingView(plot), nullptr);
  // The cost is taken when the job is settled and not when it is ordered, so it must have been
  // charged exactly once by now.
  EXPECT_EQ(GameData::Instance->money(), 10000000 - cost);
  // The table is free again: ten new jobs fit.
  int added = 0;
  for (int i = 0; i < 10; ++i) {
    const Cell c = emptyPlot(again);
    if (c.x < 0) break;
    // Only accepted orders are counted. The table must then hold exactly that many, which fails if
    // the settled job is still in it.
    added += again.orderBuild(c, Building::Type::Residence, 0) ? 1 : 0;
  }
  EXPECT_EQ(static_cast<int>(v->workingJobDic.size()), added);
}

TEST_F(VillagePeopleTest, TwoUpgradesEndingInOneTickPopEachCostAloneThenTheirSum) {
  VillageScene& s = village();
  ASSERT_TRUE(s.statusBar);
  GameData::Instance->setMoney(100000000);
  std::vector<int> costs;
  for (int i = 0; i < 2; ++i) {
    const Cell c = emptyPlot(s);
    ASSERT_GE(c.x, 0);
    auto bd = Building::getInstance(Building::Type::Residence, 1, 0);
    bd->axis = c;
    s.village->setBuilding(c, bd);
    ASSERT_TRUE(s.processUpgradeRoutine(bd));
  }
  // With one unit of time left on both jobs, a single tick() ends them together. The costs are
  // read here because the jobs leave the table in that tick.
  for (const auto& [c, job] : s.village->workingJobDic) {
    costs.push_back(job->cost);
    job->remainTime = 1;
  }
  // The pops are floating texts beside the money.
  auto popped = [&] {
    std::vector<std::string> out;
    for (engine::GameObject* root : engine::World::roots())
      for (engine::Text* t : root->getComponentsInChildren<engine::Text>(true))
        if (!t->text().empty() && t->text()[0] == '-') out.push_back(t->text());
    return out;
  };
  const std::vector<std::string> before = popped();
  s.tick();
  EXPECT_TRUE(s.village->workingJobDic.empty());
  ASSERT_EQ(costs.size(), 2u);
  // Both upgrades are of the same kind and may cost the same, so a plain set would merge them.
  // With costs of 100 each the expected texts are -100, -100 and -200. Texts that were there
  // before the tick are taken out one for one.
  std::multiset<std::string> got;
  for (const std::string& t : popped()) got.insert(t);
  for (const std::string& t : before)
    if (auto it = got.find(t); it != got.end()) got.erase(it);
  const std::multiset<std::string> want = {std::to_string(-costs[0]), std::to_string(-costs[1]),
                                           std::to_string(-(costs[0] + costs[1]))};
  EXPECT_EQ(got, want) << "each upgrade alone, then the sum once";
}

TEST_F(VillagePeopleTest, ANewCarriageOffersLowerLevelsDownToOne) {
  VillageScene& s = village();
  GameData& gd = *GameData::Instance;
  gd.setMoney(100000000);
  while (gd.getCarriageNumber() > 4) gd.removeCarriage(gd.getCarriageNumber() - 1);
  while (gd.getCarriageNumber() < 4) gd.addCarriage(Carriage::getInstance(s.village->coordinate, 1));
  // The number of carriages is brought to exactly four before the offers are compared with the
  // costs in the table.
  ASSERT_EQ(gd.getCarriageNumber(), 4);
  auto as = Building::getInstance(Building::Type::Association, 3, 0);
  // The association gets its full staff, and at least one worker, before the highest level on
  // offer is checked.
  as->workers = std::max(1, as->reqWorkers());
  s.village->association = as;
  ASSERT_EQ(s.village->getMaxNewCarriageLv(), 3);
  s.doAddCarriage();
  run(1.0);
  MyConfirmDialog* dlg = s.getConfirmDlg();
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(dlg->btnMiddle);
  // Each step down lowers the price by 5000. At level 1 there is nothing lower to offer, so the
  // middle button disappears.
  const struct {
    int lv;
    int cost;
    bool middle;
  } steps[] = {{3, 60000, true}, {2, 55000, true}, {1, 50000, false}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    // The first row checks the offer the dialog opens with; the button is pressed only from the
    // second row on.
    if (i > 0) dlg->doMiddleFunc();
    EXPECT_EQ(s.lastAskedCost, steps[i].cost) << "level " << steps[i].lv;
    EXPECT_EQ(dlg->btnMiddle->activeSelf(), steps[i].middle) << "level " << steps[i].lv;
  }
  const int money = gd.money();
  dlg->doOkay();
  harness().step(0.5);
  ASSERT_EQ(gd.getCarriageNumber(), 5);
  // Confirming buys the level last shown, not the one the dialog opened with, so the price paid is
  // 50000 and not 60000.
  EXPECT_EQ(gd.carriages.back()->level, 1);
  EXPECT_EQ(gd.money(), money - 50000);
  EXPECT_EQ(s.village->getAllContactingCarriages().back(), gd.carriages.back());

  // Refusals, each with its message and no purchase.
  s.village->association.reset();
  s.doAddCarriage();
  harness().step(0.5);
  EXPECT_EQ(gd.getCarriageNumber(), 5);
}

TEST_F(VillagePeopleTest, AnExpiredBuffGetsNoIconAndLeavesTheVillage) {
  VillageScene& s = village();
  // Walks over a copy, because removeBuff() changes the village's own list during the loop.
  for (const auto& b : std::vector<std::shared_ptr<Buff>>(s.village->getBuffList()))
    s.village->removeBuff(b->type);
  s.village->addBuff(Buff::getInstance(Buff::Type::Build_Cheaper));
  s.village->addBuff(Buff::getInstance(Buff::Type::Reclaim_Cheaper));
  s.updateBuffPanel();
  ASSERT_EQ(s.buffList.size(), 2u);
  s.doClickBuff(1);
  EXPECT_TRUE(toasted(s.buffList[1]->desc()));
  // The clock jumps past the longer of the two durations, so both buffs have run out whichever
  // lasts longer.
  engine::Clock::setFixedUnix(
      scenetest::kStartUnix +
      std::max(Buff::getDuration(Buff::Type::Build_Cheaper), Buff::getDuration(Buff::Type::Reclaim_Cheaper)) +
      10);
  // Refreshing the panel also removes the expired buffs from the village's record, so both lists
  // must be empty.
  s.updateBuffPanel();
  EXPECT_TRUE(s.buffList.empty());
  EXPECT_TRUE(s.village->getBuffList().empty());
}

TEST_F(VillagePeopleTest, TheAddCarriageButtonStopsAtRowSixAndGoesAtFifty) {
  VillageScene& s = village();
  ASSERT_TRUE(s.btnAddCarriage);
  engine::GameObject* tmpl = s.carriagesPanel->findChild("Template Block");
  ASSERT_NE(tmpl, nullptr);
  // The height of one row, taken from the template block, is the unit for the button's expected
  // position.
  const float h = MyUtils::getBoundarySize(tmpl).y;
  // The button stands below the last row until row six and stays there: 2 carriages put it at -2h,
  // 6 and 9 both at -6h. With 50 it is hidden, so the row in that case is not read.
  const struct {
    int carriages;
    bool shown;
    int row;
  } cases[] = {{2, true, 2}, {6, true, 6}, {9, true, 6}, {50, false, 0}};
  for (const auto& c : cases) {
    s.village->clearContactingCarriages();
    // The carriages are put straight into the village's list and not into the game data, since the
    // panel is what is tested here.
    for (int i = 0; i < c.carriages; ++i)
      s.village->contactingCarriages.push_back(Carriage::getInstance(s.village->coordinate, 1));
    s.updateCarriagesPanel();
    EXPECT_EQ(s.btnAddCarriage->gameObject().activeSelf(), c.shown) << c.carriages;
    if (c.shown) {
      EXPECT_NEAR(dialog_ui::uiLocalPosition(&s.btnAddCarriage->gameObject()).y,
                  -h * static_cast<float>(c.row), 0.01f)
          << c.carriages;
    }
  }
}

}  // namespace
