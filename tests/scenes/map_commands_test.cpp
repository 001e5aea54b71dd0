// The world map's clicks and commands: the village and carriage menus in their order, a click on
// open ground or on a view, moving mode, the carriage block's short panel then the full menu,
// joining and leaving battles, the tutorial guards, entering a village and the window openers.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "framework/camera_follow.h"
#include "framework/dialog_ui.h"
#include "framework/effects_color.h"
#include "framework/effects_motion.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/utils_layout.h"
#include "map_interact_support.h"
#include "scenes/map/map_chest_view.h"
#include "scenes/map/map_side_panels.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/trade_spot.h"

namespace {

using mapinteract::MapInteractTest;
using Rows = std::vector<std::string>;

// Adds lookup and set-up helpers to the shared map fixture. The tests call the scene's handlers
// directly, and these act on the current selection, so a test selects with didSelectObject before
// each command. Most commands end that selection, which is why the same carriage is selected again
// and again.
class MapCommandsTest : public MapInteractTest {
 protected:
  // A blocked cell and a reachable free one near the cell.
  std::optional<Cell> findCell(MapScene& s, Cell from, bool bBlocked) {
    // The whole square of radius r is scanned again on each pass, so the first hit is at the
    // smallest square distance from the start. With r = 1 the nine cells around and including the
    // start are tried, with r = 2 twenty-five. Nothing within 19 cells gives nullopt, which
    // callers must assert on.
    for (int r = 1; r < 20; ++r)
      for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) {
          const Cell c{from.x + dx, from.y + dy};
          // Cells run from 0 to 99 on both axes. Cells off the map are skipped here, so a blocked
          // result is one that lies on the map; the off-map refusals are tested with explicit
          // cells.
          if (c.x < 0 || c.y < 0 || c.x >= 100 || c.y >= 100) continue;
          if (s.checkCollision(c) != bBlocked) continue;
          // A free cell can still be cut off from the start, and a carriage could not be sent
          // there. The path search runs last because it matters only for cells that passed the
          // collision check.
          if (!bBlocked && s.findPath(from, c).empty()) continue;
          return c;
        }
    return std::nullopt;
  }
  // Village indices count from 1 and views from 0, so attack(s, 30) belongs with
  // getVillageView(29). An attack needs both the army in the game data and the flag on the
  // village; tests about a missing army set only the flag.
  std::shared_ptr<HumanArmy> attack(MapScene& s, int villageIdx) {
    auto army = HumanArmy::getInstance(villageIdx);
    gd().armies.push_back(army);
    s.getVillageView(villageIdx - 1)->dataobj->bUnderAttack = true;
    return army;
  }
  // A bare map object of a kind the carriage touches.
  MapObject* mapObject(MapObject::Kind kind) {
    // Nothing but the kind is set, which is enough for the menu to choose its entry. The object
    // has no parent unless the caller gives it one.
    engine::GameObject& o = engine::GameObject::create("Touched " + std::to_string(int(kind)));
    auto& mo = o.addComponent<MapObject>();
    mo.kind = kind;
    return &mo;
  }
  // An animation already marked for destruction counts as over, even while the layer still has it
  // as a child. A carriage without an effect layer is not fighting.
  static bool fighting(CarriageView* cv) {
    engine::GameObject* l = cv->effectLayer.get();
    if (!l) return false;
    engine::GameObject* a = l->findChild("fighting_anim_template");
    return a && !a->isBeingDestroyed();
  }
};

// Goes through the situations one by one on the same carriage, comparing the option labels first
// and then the rows of the menu that really opens.
TEST_F(MapCommandsTest, TheCarriageMenuListsItsCommandsInOrderByWhatTheCarriageTouches) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30);
  CarriageView* other = addCarriage(s, 29);
  MapVillageView* home = s.getVillageView(29);
  MapObject* event = mapObject(MapObject::Kind::Event);
  MapObject* chest = mapObject(MapObject::Kind::Chest);
  chest->gameObject().setParent(&s.gameObject(), false);
  MapObject* spot = mapObject(MapObject::Kind::LootSpot);
  const Rows base = {"S_CMD_MOVE", "S_CMD_CAMERA_FOLLOW", "S_CMD_SETUP_TRADE_ROUTE"};
  // Builds an expected list: the three base commands, Stop only for a carriage with a destination,
  // the carriage info, then what the contact adds. So with({"S_CMD_TRADE"}, true) gives move,
  // follow, route, stop, info, trade.
  auto with = [&](Rows tail, bool bStop = false) {
    Rows r = base;
    if (bStop) r.push_back("S_CMD_STOP");
    r.push_back("S_CMD_VIEW_CARRIAGE_INFO");
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
  };
  struct Case {
    const char* what;
    bool bVillage, bUnderAttack, bDestination, bNearby, bBattle;
    MapObject* touched;
    Rows labels;
  };
  // The flags stand in the order village, under attack, destination, nearby, battle. The last row
  // sets every flag and a chest as well, to show that a battle replaces the whole list, base
  // commands included.
  const Case cases[] = {
      {"open ground", false, false, false, false, false, nullptr, with({})},
      {"on its way", false, false, true, false, false, nullptr, with({}, true)},
      {"at a village", true, false, false, false, false, nullptr,
       with({"S_CMD_TRADE", "S_CMD_VIEW_VILLAGE_INFO", "S_CMD_INSPECT_VILLAGE"})},
      {"at a village under attack", true, true, false, false, false, nullptr, with({"S_CMD_JOIN_BATTLE"})},
      {"beside a carriage at a village", true, false, true, true, false, nullptr,
       with({"S_CMD_TRADE", "S_CMD_VIEW_VILLAGE_INFO", "S_CMD_INSPECT_VILLAGE", "S_CMD_EXCHANGE"}, true)},
      {"at a map event", false, false, false, true, false, event,
       with({"S_CMD_EXCHANGE", "S_CMD_TRIGGER_EVENT"})},
      {"at a chest", false, false, false, false, false, chest, with({"S_CMD_OPEN_CHEST"})},
      {"at a loot spot", false, false, false, false, false, spot, with({"S_CMD_TRIGGER_LOOT_SPOT"})},
      {"in a battle", true, true, true, true, true, chest, {"S_CMD_LEAVE_BATTLE", "S_CMD_RESCUE_VILLAGE"}},
  };
  for (const Case& c : cases) {
    // Every field is written for every row, because the carriage and the village carry over from
    // one row to the next. A flag left from the previous row would add or hide entries.
    cv->contactingVillage = c.bVillage ? engine::Ref<MapVillageView>(home) : engine::Ref<MapVillageView>();
    home->dataobj->bUnderAttack = c.bUnderAttack;
    // The cell -9999, -9999 stands for no destination, which is what keeps Stop out of the list.
    cv->dataobj->destAxis = c.bDestination ? Cell{10, 10} : Cell{-9999, -9999};
    cv->nearbyCarriages.clear();
    if (c.bNearby) cv->nearbyCarriages.emplace_back(other);
    cv->contactingObj = engine::Ref<MapObject>(c.touched);
    cv->dataobj->bJoinBattle = c.bBattle;
    EXPECT_EQ(s.getCarriageMenuOptions(cv).keys(), c.labels) << c.what;
    // The menu opens beside the carriage with one row per option, each calling its command.
    s.didSelectObject(cv);
    // Selecting only records the carriage; this second call builds and shows the menu from the
    // same options that were just checked.
    s.didSelectCarriage(cv);
    Rows methods;
    // Each option pairs a label key with the name of the method its row calls. The rows are
    // compared by method, so a label wired to the wrong command is noticed even when the labels
    // are in order.
    for (const auto& [label, method] : s.getCarriageMenuOptions(cv)) methods.push_back(method);
    EXPECT_EQ(rows(s.popMenu.get()), methods) << c.what;
    EXPECT_TRUE(visible(s.popMenu.get())) << c.what;
    EXPECT_TRUE(cv->bSelecting) << c.what;
  }
  // A carriage gone from contact with everything.
  cv->nearbyCarriages.clear();
  // An empty reference leaves the list with one entry but no carriage behind it, so testing the
  // list's size alone would still offer the exchange.
  cv->nearbyCarriages.emplace_back();
  cv->contactingObj.reset();
  cv->contactingVillage.reset();
  cv->dataobj->bJoinBattle = false;
  cv->dataobj->destAxis = Cell{-9999, -9999};
  EXPECT_EQ(s.getCarriageMenuOptions(cv).keys(), with({})) << "a vanished neighbour offers no exchange";
}

// A village click has two outcomes, and didSelect returns true in both: the click is taken even
// when only a notice appears.
TEST_F(MapCommandsTest, AVillageClickShowsItsMenuButAnAttackedVillageOnlyItsNotice) {
  MapScene& s = open();
  MapVillageView* vv = s.getVillageView(29);
  ASSERT_TRUE(vv->didSelect());
  EXPECT_EQ(s.selectedVillage(), vv);
  EXPECT_EQ(rows(s.popMenu.get()), (Rows{"doCmdViewVillageInfo", "doCmdInspectVillage"}));
  EXPECT_EQ(MapScene::getVillageMenuOptions().keys(),
            (Rows{"S_CMD_VIEW_VILLAGE_INFO", "S_CMD_INSPECT_VILLAGE"}));
  // Hiding with true runs the menu's callback, and it is this callback that clears the selected
  // object.
  s.hidePopMenu(true);
  EXPECT_EQ(s.selectedObj.get(), nullptr) << "the menu's callback ends the selection";

  // The flag alone decides here: no army is added, and the click still gives the notice instead of
  // the menu.
  vv->dataobj->bUnderAttack = true;
  ASSERT_TRUE(vv->didSelect());
  EXPECT_FALSE(visible(s.popMenu.get()));
  EXPECT_TRUE(logged(MyUtils::getString("Popup/S_POPMSG_VILLAGE_UNDER_ATTACK", vv->dataobj->name())));
}

// A release on the ground is handled a moment later, so that a view hit by the same release can
// claim the click first. The test steps time in 0.01 s slices to look at both sides of that delay.
TEST_F(MapCommandsTest, AGroundClickShowsTheCellButNotAfterAViewTookItOrTheCameraWasDragged) {
  MapScene& s = open();
  MapVillageView* vv = s.getVillageView(29);
  const Cell cell{41, 57};
  const engine::Vec2 pos = s.getGridPos(cell);
  const std::string text = MyUtils::getString("S_COORDINATE") + " (41, 57)";
  // A view selected in the same release takes the click.
  vv->didSelect();
  s.didMouseUp({pos.x, pos.y, 0.0f});
  // 0.05 s is past the 0.03 s delay, so a cell text would be there by now if the village had not
  // taken the click.
  h().advance(0.05, 0.01);
  EXPECT_FALSE(hasText(s.effectLayer.get(), text));
  EXPECT_TRUE(visible(s.popMenu.get()));
  // The mark left by the village click has to run out before going on. While it is set a ground
  // click is ignored, and the drag check below would then pass for the wrong reason.
  h().advance(0.1, 0.01);
  EXPECT_FALSE(s.bDidClickingMapObj);
  // A drag ending on open ground shows nothing.
  s.bDragging = true;
  s.didMouseUp({pos.x, pos.y, 0.0f});
  // The drag flag is cleared before the delayed handling is due, so the release itself has to
  // notice the drag. Looking at the flag only 0.03 s later would show the text.
  s.bDragging = false;
  h().advance(0.05, 0.01);
  EXPECT_FALSE(hasText(s.effectLayer.get(), text));
  s.didMouseUp({pos.x, pos.y, 0.0f});
  EXPECT_FALSE(hasText(s.effectLayer.get(), text)) << "handled 0.03 s after the release";
  h().advance(0.05, 0.01);
  EXPECT_TRUE(hasText(s.effectLayer.get(), text));
}

// Follows one move order from the command to the carriage's destination, with refused clicks in
// between that must leave the mode on.
TEST_F(MapCommandsTest, MovingModeRefusesBlockedCellsAndSendsTheCarriageToAFreeOne) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30);
  // A running trade route makes the later change to Stopped visible: a move order by hand ends the
  // route.
  cv->dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
  const Cell from = cv->getAxis();
  const std::optional<Cell> water = findCell(s, from, true);
  // The free cell also has a path from the carriage, so a refusal further down could not be blamed
  // on an unreachable target.
  const std::optional<Cell> free = findCell(s, from, false);
  ASSERT_TRUE(water && free);
  s.didSelectObject(cv);
  s.doCmdMove();
  EXPECT_FALSE(s.bMovingMode) << "the mode starts 0.1 s later";
  EXPECT_EQ(s.selectedCarriage(), cv) << "the command keeps the selection";
  // 0.15 s takes the clock past the 0.1 s start delay. Clicks processed earlier would not be
  // treated as move targets.
  h().advance(0.15, 0.05);
  ASSERT_TRUE(s.bMovingMode);
  EXPECT_TRUE(s.movingModePanel->activeSelf());
  const std::string refusal = MyUtils::getString("Popup/S_POPMSG_HAVE_COLLISION");
  // One blocked cell on the map and two just outside it: x = -1 lies before the first column and x
  // = 100 after the last, which is 99.
  for (Cell blocked : {*water, Cell{-1, 5}, Cell{100, 20}}) {
    // The messages are cleared for each cell, otherwise the first refusal would satisfy the check
    // for the others.
    TempData::Instance()->clearMessage();
    s.processClickRoutine(s.getGridPos(blocked));
    EXPECT_TRUE(logged(refusal)) << cellText(blocked);
    EXPECT_TRUE(s.bMovingMode) << cellText(blocked);
    EXPECT_FALSE(cv->hasDestination()) << cellText(blocked);
  }
  // One accepted click does it all: it sets the destination, stops the route, leaves the mode,
  // hides its panel and drops the selection.
  s.processClickRoutine(s.getGridPos(*free));
  EXPECT_EQ(cv->dataobj->destAxis, *free);
  EXPECT_EQ(cv->dataobj->routerStatus, Carriage::TradeRouterStatus::Stopped);
  EXPECT_FALSE(s.bMovingMode);
  EXPECT_FALSE(s.movingModePanel->activeSelf());
  EXPECT_EQ(s.selectedObj.get(), nullptr);
  // The carriage's block shows it on its way.
  engine::GameObject* block = s.getCarriageBlock(static_cast<int>(gd().carriages.size()) - 1);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->findChild("Icon Moving Dest")->activeSelf());
  // Without a selected carriage a free cell does nothing more.
  s.enableMovingMode();
  s.processClickRoutine(s.getGridPos(*free));
  EXPECT_TRUE(s.bMovingMode);
}

// Which menu opens depends on whether the block's carriage is already selected, so the order of
// the clicks is what is tested.
TEST_F(MapCommandsTest, TheFirstClickOnACarriageBlockOpensTheShortPanelTheSecondTheFullMenu) {
  MapScene& s = open();
  addCarriage(s, 30);
  CarriageView* cv = addCarriage(s, 29);
  // The blocks are built again so that the carriages just added have theirs; the index and the
  // block pointer below depend on it.
  s.initCarriageBlocks();
  const int index = static_cast<int>(gd().carriages.size()) - 1;
  engine::GameObject* block = s.getCarriageBlock(index);
  ASSERT_NE(block, nullptr);
  // Without a pressed block nothing happens.
  press(nullptr);
  s.doClickCarriageBlock(index);
  EXPECT_EQ(s.selectedObj.get(), nullptr);

  press(block);
  s.doClickCarriageBlock(index);
  EXPECT_EQ(s.selectedCarriage(), cv);
  EXPECT_TRUE(visible(s.popCarriageMenuPanel.get()));
  EXPECT_FALSE(visible(s.popMenu.get()));
  // The short panel holds three of the full menu's commands, in its own order: the carriage info
  // comes before the route.
  EXPECT_EQ(rows(s.popCarriageMenuPanel.get()),
            (Rows{"doCmdMove", "doCmdViewCarriageInfo", "doCmdSetupRoute"}));
  const engine::Vec3 bp = block->position();
  const engine::Vec3 pp = s.popCarriageMenuPanel->gameObject().position();
  // The panel takes its place from the clicked block: shifted sideways by the fixed offset, at the
  // same height.
  EXPECT_NEAR(pp.x, bp.x + MapScene::POP_CARRIAGE_UI_OFFSET_X, 0.01f);
  EXPECT_NEAR(pp.y, bp.y, 0.01f);
  EXPECT_TRUE(block->findChild("Halo")->activeSelf());
  EXPECT_EQ(s.selectedCrBlock.get(), block);

  // The same block again while its carriage is still selected: the short panel gives way to the
  // full menu, and selection and highlight stay.
  press(block);
  s.doClickCarriageBlock(index);
  EXPECT_FALSE(visible(s.popCarriageMenuPanel.get()));
  EXPECT_TRUE(visible(s.popMenu.get()));
  EXPECT_EQ(rows(s.popMenu.get()).front(), "doCmdMove");
  EXPECT_EQ(s.selectedCarriage(), cv);
  EXPECT_TRUE(block->findChild("Halo")->activeSelf());
  // The panel's close button ends the selection and the highlight.
  press(s.getCarriageBlock(0));
  s.doClickCarriageBlock(0);
  EXPECT_FALSE(block->findChild("Halo")->activeSelf()) << "another block takes the highlight";
  s.doClosePopCarriageUI();
  EXPECT_EQ(s.selectedObj.get(), nullptr);
  EXPECT_FALSE(visible(s.popCarriageMenuPanel.get()));
}

// Carriages try to join the same army one after another, so each attempt depends on how many
// joined before it.
TEST_F(MapCommandsTest, AtMostFourCarriagesJoinABattleAndOnlyCarriagesWithGuards) {
  MapScene& s = open();
  auto army = attack(s, 30);
  MapVillageView* vv = s.getVillageView(29);
  const std::string full = MyUtils::getString("Popup/S_POPMSG_ARMY_JOINED_CARRIAGES_FULL", 4);
  const std::string noGuard = MyUtils::getString("Popup/S_POPMSG_CARRIAGE_NO_MONSTER");
  struct Case {
    int guards;
    bool bJoins;
    const char* alert;
  };
  // Trace of the count: the first joins (1), the second has no guards (still 1), then three more
  // join (2, 3, 4), and the sixth is refused although it has a guard. The limit counts carriages
  // that joined, not attempts.
  const Case cases[] = {{1, true, ""}, {0, false, noGuard.c_str()}, {2, true, ""}, {1, true, ""},
                        {3, true, ""}, {1, false, full.c_str()}};
  int i = 0;
  for (const Case& c : cases) {
    CarriageView* cv = addCarriage(s, 30, c.guards);
    cv->contactingVillage = engine::Ref<MapVillageView>(vv);
    // Each carriage arrives with a destination and a running route, to show that even a refused
    // attempt stops both.
    cv->dataobj->destAxis = {10, 10};
    cv->dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
    s.didSelectObject(cv);
    s.didSelectCarriage(cv);
    s.doCmdJoinBattle();
    EXPECT_EQ(cv->dataobj->bJoinBattle, c.bJoins) << i;
    EXPECT_EQ(fighting(cv), c.bJoins) << i;
    EXPECT_FALSE(cv->hasDestination()) << i;
    EXPECT_EQ(cv->dataobj->routerStatus, Carriage::TradeRouterStatus::Stopped) << i;
    // An empty alert means that joining went through without a message; the two refusals have
    // different texts.
    EXPECT_EQ(alertText(s), c.alert) << i;
    // Refused for want of guards the menus stay; every other end closes them.
    EXPECT_EQ(visible(s.popMenu.get()), c.guards == 0) << i;
    // Clears the alert and the menus, so that the next carriage's checks see only what its own
    // attempt caused.
    dismiss(s);
    ++i;
  }
  // The army's own list has to agree with the carriages' flags: four entries, none for the two
  // that were refused.
  EXPECT_EQ(army->fightingCarriages.size(), 4u);
}

// Covers the two fight effects: sparks that last for a given time, and swords that keep swinging
// until they are taken away.
TEST_F(MapCommandsTest, AFightThrowsSparksWhileItLastsAndADefenderSwingsItsSwordsAboutItsOwnSpot) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30, 1);
  engine::GameObject* layer = cv->effectLayer.get();
  ASSERT_NE(layer, nullptr);
  // Returns null both for a child that is missing and for one marked for destruction, so an effect
  // counts as over as soon as its end is decided.
  auto alive = [layer](const char* name) {
    engine::GameObject* o = layer->findChild(name);
    return o && !o->isBeingDestroyed() ? o : nullptr;
  };
  // The effect is asked to last 1 s. It is looked at after 0.3 s, when particles must be out, and
  // again after 1.3 s, when it must be gone.
  cv->playFightingAnim(1.0f);
  h().advance(0.3, 0.02);
  engine::GameObject* sparks = alive("pe_fight");
  ASSERT_NE(sparks, nullptr);
  auto* ps = sparks->getComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_GT(ps->particleCount(), 0);
  h().advance(1.0, 0.02);
  EXPECT_EQ(alive("pe_fight"), nullptr);

  // The position is taken before the animation starts, so any shift the swing causes would show
  // against it.
  const engine::Vec2 at = cv->position();
  cv->playFightingAnim2();
  engine::GameObject* swords = alive("fighting_anim_template");
  ASSERT_NE(swords, nullptr);
  auto* waver = swords->getComponent<MyWaver>();
  ASSERT_TRUE(waver && waver->enabled());
  h().advance(0.3, 0.02);
  // A changed angle with an unchanged position means the swords turn about their own spot. A pivot
  // elsewhere would carry them off the carriage while they rotate.
  EXPECT_NE(swords->rotation(), 0.0f);
  EXPECT_NEAR(swords->position().x, at.x, 1e-3f);
  EXPECT_NEAR(swords->position().y, at.y, 1e-3f);
}

// Three situations in a row: an attack flag without an army, a carriage left in a battle without
// an army, and a real army whose list may or may not contain the carriage.
TEST_F(MapCommandsTest, WithTheArmyGoneJoiningWarnsAndLeavingStillEndsTheCarriagesBattle) {
  MapScene& s = open();
  MapVillageView* vv = s.getVillageView(29);
  // Only the flag is set, so the village looks attacked while no army can be found for it.
  vv->dataobj->bUnderAttack = true;
  CarriageView* cv = addCarriage(s, 30, 1);
  cv->contactingVillage = engine::Ref<MapVillageView>(vv);
  s.didSelectObject(cv);
  {
    // Each capture lives in its own block, because the same warning is expected twice and the
    // first must not satisfy the second check.
    engine::LogCapture log;
    s.doCmdJoinBattle();
    EXPECT_TRUE(log.contains("army is null!"));
  }
  EXPECT_FALSE(cv->dataobj->bJoinBattle);
  EXPECT_FALSE(fighting(cv));
  EXPECT_EQ(alertText(s), "");

  // In a battle whose army has gone: leaving clears the flag and the animation all the same.
  cv->dataobj->bJoinBattle = true;
  cv->playFightingAnim2();
  ASSERT_TRUE(fighting(cv));
  s.didSelectObject(cv);
  {
    engine::LogCapture log;
    s.doCmdLeaveBattle();
    EXPECT_TRUE(log.contains("army is null!"));
  }
  EXPECT_FALSE(cv->dataobj->bJoinBattle);
  // Two short frames let the animation's removal take effect before it is looked for.
  h().advance(0.02, 0.01);
  EXPECT_FALSE(fighting(cv));

  // With the army there, leaving takes the carriage off its list; one never listed is warned about.
  auto army = attack(s, 30);
  s.didSelectObject(cv);
  s.doCmdJoinBattle();
  // Exactly one entry, so the list being empty after leaving shows that this carriage was taken
  // off it.
  ASSERT_EQ(army->fightingCarriages.size(), 1u);
  s.didSelectObject(cv);
  s.doCmdLeaveBattle();
  EXPECT_TRUE(army->fightingCarriages.empty());
  // The flag is set again without joining, so the army exists but does not list the carriage. The
  // failed removal is logged, and the flag must still be cleared or the carriage would be stuck in
  // battle.
  cv->dataobj->bJoinBattle = true;
  s.didSelectObject(cv);
  engine::LogCapture log;
  s.doCmdLeaveBattle();
  EXPECT_TRUE(log.contains("failed to remove battle!"));
  EXPECT_FALSE(cv->dataobj->bJoinBattle);
}

// While the tutorial waits for the move command, each guarded command must stop before it changes
// anything. The checks therefore look for side effects as well as for the alert.
TEST_F(MapCommandsTest, WhileTheTourWaitsForTheMoveTheGuardedCommandsOnlyAlert) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30);
  // After the new game's welcome has started, so that it does not take the step back.
  h().advance(0.6, 0.05);
  s.bTutorialEnabled = true;
  s.tutorialState = MapScene::TUTORIAL_STATE_MOVE;
  // The alert names the expected command by its translated and coloured label, so the text is put
  // together the same way here rather than written out.
  const std::string alert = MyUtils::getString(
      "Tutorial/S_TUT_CLICK_SOMETHING_TO_PROCEED",
      MyUtils::buildColorfulText(MyUtils::getString("S_CMD_MOVE"), MyColor::parameterColor1));
  using Cmd = void (MapScene::*)();
  // The commands share one signature, so a list of member pointers can run them all through the
  // same checks. Move and stop are left out because this step lets them through.
  for (Cmd cmd : {&MapScene::doCmdCameraFollow, &MapScene::doCmdSetupRoute, &MapScene::doCmdShowRoute,
                  &MapScene::doCmdViewCarriageInfo, &MapScene::doCmdTrade, &MapScene::doCmdViewVillageInfo,
                  &MapScene::doCmdInspectVillage}) {
    // Messages, selection and menu are set up afresh for each command, so that one command's
    // traces cannot pass or fail the next.
    TempData::Instance()->clearMessage();
    s.didSelectObject(cv);
    s.didSelectCarriage(cv);
    (s.*cmd)();
    EXPECT_EQ(alertText(s), alert);
    EXPECT_TRUE(visible(s.popMenu.get())) << "a refused command leaves the menus open";
    EXPECT_EQ(s.selectedCarriage(), cv);
    // No camera is following and no message was logged, so the command ended at the guard and did
    // not alert after doing its work.
    EXPECT_FALSE(s.followingCarriage);
    EXPECT_FALSE(logged(MyUtils::getString("Popup/S_POPMSG_COMING_SOON")));
    dismiss(s);
  }
  // Inspecting a village would change the scene, so still being on the map shows that this command
  // too was held back.
  EXPECT_EQ(currentScene(), "MapScene");
  // Stop and move still work.
  cv->dataobj->destAxis = {10, 10};
  s.didSelectObject(cv);
  s.doCmdStop();
  EXPECT_FALSE(cv->hasDestination());
  s.didSelectObject(cv);
  s.doCmdMove();
  h().advance(0.15, 0.05);
  EXPECT_TRUE(s.bMovingMode);
  EXPECT_EQ(alertText(s), "");
}

// Here the guard lets through only the command the step asks for; its counterpart gets an alert
// naming the right one.
TEST_F(MapCommandsTest, TheTourStepsOfTheVillageMenuRefuseTheOtherVillageCommand) {
  MapScene& s = open();
  MapVillageView* vv = s.getVillageView(29);
  s.bTutorialEnabled = true;
  auto named = [](const char* key) {
    return MyUtils::getString("Tutorial/S_TUT_CLICK_SOMETHING_TO_PROCEED",
                              MyUtils::buildColorfulText(MyUtils::getString(key), MyColor::parameterColor1));
  };
  struct Case {
    int state;
    void (MapScene::*cmd)();
    std::string alert;
  };
  // The first two rows cross state and command, so the alert names the command that was not
  // clicked. The third pairs a step with its own command and expects no alert.
  const Case cases[] = {
      {MapScene::TUTORIAL_STATE_INSPECT_VILLAGE, &MapScene::doCmdViewVillageInfo,
       named("S_CMD_INSPECT_VILLAGE")},
      {MapScene::TUTORIAL_STATE_VIEW_VILLAGE_INFO, &MapScene::doCmdInspectVillage,
       named("S_CMD_VIEW_VILLAGE_INFO")},
      // The step's own command goes through.
      {MapScene::TUTORIAL_STATE_VIEW_VILLAGE_INFO, &MapScene::doCmdViewVillageInfo, ""},
  };
  for (const Case& c : cases) {
    s.tutorialState = c.state;
    ASSERT_TRUE(vv->didSelect());
    (s.*c.cmd)();
    EXPECT_EQ(alertText(s), c.alert) << c.state;
    // The menu stays open exactly when the command was refused, so the player can still pick the
    // right row.
    EXPECT_EQ(visible(s.popMenu.get()), !c.alert.empty()) << c.state;
    dismiss(s);
  }
  EXPECT_EQ(currentScene(), "MapScene");
}

// The village scene learns what to show from TempData, so both entries must be in place before the
// scene changes.
TEST_F(MapCommandsTest, InspectingAVillageFromACarriageOpensTheVillageSceneForBoth) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30);
  MapVillageView* vv = s.getVillageView(29);
  cv->contactingVillage = engine::Ref<MapVillageView>(vv);
  s.didSelectObject(cv);
  s.didSelectCarriage(cv);
  s.doCmdInspectVillage();
  // Checked before time advances: the data is handed over within the command itself, while the
  // scene change takes longer.
  EXPECT_EQ(TempData::Instance()->currVillage, vv->dataobj);
  EXPECT_EQ(TempData::Instance()->currCarriage, cv->dataobj);
  EXPECT_FALSE(visible(s.popMenu.get()));
  // Three seconds are enough for the change of scene to finish; right after the command the map
  // may still be the current scene.
  h().advance(3.0, 0.05);
  EXPECT_EQ(currentScene(), "VillageScene");
}

// One carriage is given a neighbour and a village at once, so that the same set-up serves all five
// window commands.
TEST_F(MapCommandsTest, CommandsThatOpenAWindowOpenItAndEachEndsItsMenus) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30);
  CarriageView* other = addCarriage(s, 30);
  cv->addNearbyCarriage(other);
  MapVillageView* vv = s.getVillageView(29);
  cv->contactingVillage = engine::Ref<MapVillageView>(vv);
  // The contact is stored on both sides of the data as well as on the view: the carriage's data
  // names the village, and the village's data lists the carriage.
  cv->dataobj->tmpContactingVillage = vv->dataobj;
  vv->dataobj->addContactingCarriage(cv->dataobj);
  vv->dataobj->bVisited = false;
  struct Case {
    const char* name;
    void (MapScene::*cmd)();
    bool bKeepsSelection;
  };
  // Only setting up the route keeps the carriage selected when its window opens; the other four
  // drop it.
  for (const Case& c : {Case{"route", &MapScene::doCmdSetupRoute, true},
                        Case{"carriage sheet", &MapScene::doCmdViewCarriageInfo, false},
                        Case{"market", &MapScene::doCmdTrade, false},
                        Case{"village sheet", &MapScene::doCmdViewVillageInfo, false},
                        Case{"exchange", &MapScene::doCmdExchange, false}}) {
    s.hideAllDialogs();
    // The old window needs time to close. Without the wait it could still count as the last
    // visible dialog and hide a command that opened nothing.
    h().advance(0.6);
    s.didSelectObject(cv);
    s.didSelectCarriage(cv);
    (s.*c.cmd)();
    h().advance(0.6);
    EXPECT_NE(MyDialog::getLastVisibleDialog(), nullptr) << c.name;
    EXPECT_FALSE(visible(s.popMenu.get())) << c.name;
    EXPECT_EQ(s.selectedCarriage() == cv, c.bKeepsSelection) << c.name;
  }
  EXPECT_TRUE(vv->dataobj->bVisited) << "trading marks the village visited";
  EXPECT_EQ(TempData::Instance()->currCarriage, cv->dataobj);
  // These four need no carriage: the exchange, last in the loop above, has already ended the
  // selection when they run.
  for (void (MapScene::*opener)() : {&MapScene::doViewCarriageList, &MapScene::doViewVillageList,
                                     &MapScene::doSearchItem, &MapScene::doViewMessageList}) {
    s.hideAllDialogs();
    h().advance(0.6);
    (s.*opener)();
    h().advance(0.6);
    EXPECT_NE(MyDialog::getLastVisibleDialog(), nullptr);
  }
  // Without a carriage the market only warns.
  s.hideAllDialogs();
  h().advance(0.6);
  s.resetSelectedObj();
  engine::LogCapture log;
  // Called directly rather than through the trade command, to reach the window's own check for a
  // missing carriage.
  s.showMarketDialog();
  EXPECT_TRUE(log.contains("selectedCarriage is null!"));
  EXPECT_EQ(MyDialog::getLastVisibleDialog(), nullptr);
}

TEST_F(MapCommandsTest, FollowStopAndShowRouteActOnTheSelectedCarriage) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30);
  const std::optional<Cell> free = findCell(s, cv->getAxis(), false);
  ASSERT_TRUE(free);
  // Gives the move order without the selection or moving mode, since only its result is needed
  // here.
  s.didProcessMoveCmd(cv, *free);
  ASSERT_TRUE(cv->hasDestination());
  s.didSelectObject(cv);
  s.doCmdCameraFollow();
  // The camera keeps its own reference to the carriage, so following goes on although the command
  // has ended the selection.
  EXPECT_EQ(s.followingCarriage.get(), cv);
  EXPECT_EQ(s.selectedObj.get(), nullptr);
  s.didSelectObject(cv);
  s.doCmdShowRoute();
  ASSERT_FALSE(cv->pathObjs.empty());
  // A line of dots, not a blob: each mark narrower than the cells it stands for, gaps between dots.
  for (const auto& o : cv->pathObjs) {
    engine::GameObject* dot = o.get();
    ASSERT_NE(dot, nullptr);
    auto* r = dot->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite);
    // The mark's width in the world is the sprite's width times the scale inherited through its
    // parents, so a scaled parent is accounted for.
    const float side = r->sprite->worldWidth() * dot->lossyScale().x;
    // A dot must be narrower than 0.32 x 0.5 = 0.16, which leaves at least as much gap again;
    // other marks on the path may come close to the full 0.32.
    EXPECT_LT(side, dot->name() == "Path Dot" ? 0.32f * 0.5f : 0.32f) << dot->name();
  }
  // Sending the carriage off by hand is undone together with a route: stopping clears destination
  // and path and also ends the route status.
  cv->dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
  s.didSelectObject(cv);
  s.doCmdStop();
  EXPECT_FALSE(cv->hasDestination());
  EXPECT_FALSE(cv->hasPath());
  EXPECT_EQ(cv->dataobj->routerStatus, Carriage::TradeRouterStatus::Stopped);
  // A command without a selected carriage only closes the menus.
  s.doCmdStop();
  s.doCmdJoinBattle();
  s.doCmdTriggerEvent();
  EXPECT_EQ(s.selectedObj.get(), nullptr);
}

// Each of the three kinds is triggered from contact, and each leaves a different trace: moved
// goods, a raised counter, a log line.
TEST_F(MapCommandsTest, ATouchedEventChestOrLootSpotIsTriggeredOnceAndAnOpenedChestGoes) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30);
  const Cell cell{40, 60};
  // The third argument is the amount: the carriage is expected to hold 5 of item 101 after
  // opening. The call returns whether the chest was added, so a refused cell ends the test here.
  ASSERT_TRUE(TempData::Instance()->addChest(cell, 101, 5, 50));
  s.initChests();
  MapChestView* chest = nullptr;
  // The chest views are built from the stored data, so the new view is found by its cell. Empty
  // entries in the list are skipped.
  for (const auto& c : s.chestList)
    if (c && c->getAxis() == cell) chest = c.get();
  ASSERT_NE(chest, nullptr);
  cv->contactingObj = engine::Ref<MapObject>(chest);
  s.didSelectObject(cv);
  s.didSelectCarriage(cv);
  s.doCmdOpenChest();
  // An opened chest has to go from three places: the stored data, the carriage's contact and the
  // scene's list of views. Left in any of them it could be offered or drawn again.
  EXPECT_FALSE(TempData::Instance()->chestDic.contains(cell));
  EXPECT_FALSE(visible(s.popMenu.get()));
  EXPECT_EQ(cv->contactingChest(), nullptr) << "an opened chest is offered no more";
  // Only addresses are compared, so the chest pointer is never followed after the view may have
  // been destroyed.
  EXPECT_EQ(
      std::count_if(s.chestList.begin(), s.chestList.end(), [&](const auto& c) { return c.get() == chest; }),
      0)
      << "the opened chest leaves the map";
  EXPECT_EQ(cv->dataobj->getItemNumber(101), 5);

  // The count is remembered first, because the check is on one more trigger and not on a fixed
  // total.
  const int count = cv->dataobj->triggerEventCount;
  cv->contactingObj = engine::Ref<MapObject>(mapObject(MapObject::Kind::Event));
  s.didSelectObject(cv);
  s.doCmdTriggerEvent();
  EXPECT_EQ(cv->dataobj->triggerEventCount, count + 1);
  cv->contactingObj = engine::Ref<MapObject>(mapObject(MapObject::Kind::LootSpot));
  s.didSelectObject(cv);
  engine::LogCapture log;
  s.doCmdTriggerLootSpot();
  EXPECT_TRUE(log.contains("trigger spot!"));
  EXPECT_EQ(s.selectedObj.get(), nullptr);
}

// The rescue is tried first with only the attack flag set, then with an army the carriage has
// joined.
TEST_F(MapCommandsTest, RescuingFightsTheArmyOnceAndWithoutOneOnlyWarns) {
  MapScene& s = open();
  MapVillageView* vv = s.getVillageView(29);
  CarriageView* cv = addCarriage(s, 30, 2);
  cv->contactingVillage = engine::Ref<MapVillageView>(vv);
  {
    vv->dataobj->bUnderAttack = true;
    s.didSelectObject(cv);
    engine::LogCapture log;
    s.doCmdRescueVillage();
    EXPECT_TRUE(log.contains("there is no HumanArmy data!"));
  }
  // The army is added only now, so the same village and carriage serve both halves of the test.
  auto army = attack(s, 30);
  s.didSelectObject(cv);
  s.doCmdJoinBattle();
  ASSERT_TRUE(cv->dataobj->bJoinBattle);
  s.didSelectObject(cv);
  s.didSelectCarriage(cv);
  // In a battle the menu has just these two commands, although the carriage is also in contact
  // with a village.
  EXPECT_EQ(rows(s.popMenu.get()), (Rows{"doCmdLeaveBattle", "doCmdRescueVillage"}));
  s.doCmdRescueVillage();
  // A finished rescue cleans up on every side: the carriage's battle flag, the village's attack
  // flag and the army in the game data. A leftover army would be found again at the next join.
  EXPECT_FALSE(cv->dataobj->bJoinBattle);
  EXPECT_FALSE(vv->dataobj->bUnderAttack);
  EXPECT_EQ(std::count(gd().armies.begin(), gd().armies.end(), army), 0);
  EXPECT_FALSE(visible(s.popMenu.get()));
}

TEST_F(MapCommandsTest, ProceedingToARouteSpotSendsTheCarriageToItsVillage) {
  MapScene& s = open();
  CarriageView* cv = addCarriage(s, 30);
  auto spot = std::make_shared<TradeSpot>();
  // The spot stores a village number counted from 1, so 28 leads to villages[27]. The spot itself
  // is addressed by its place in the list, counted from 0.
  spot->villageIdx = 28;
  cv->dataobj->tradeSpotList.push_back(spot);
  s.didProceedSpot(cv, 0);
  EXPECT_EQ(cv->dataobj->destAxis, gd().villages[27]->coordinate);
  EXPECT_EQ(cv->dataobj->routerStatus, Carriage::TradeRouterStatus::Processing);
  EXPECT_EQ(cv->dataobj->proceedSpotIndex, 0);
  // A spot that is not there changes nothing.
  cv->dataobj->routerStatus = Carriage::TradeRouterStatus::Stopped;
  // The list has one spot, so index 5 is out of range. The status was put back to Stopped first so
  // that a wrongly started route would show.
  s.didProceedSpot(cv, 5);
  EXPECT_EQ(cv->dataobj->routerStatus, Carriage::TradeRouterStatus::Stopped);
}

// --- Side panels and the pinned note ---

using Side = MapSidePanels::Side;

// Checks the pure size arithmetic without a scene. Buttons 1 and 2 move the side edge left and
// right, 3 makes the panel taller and 4 shorter.
TEST(MapSidePanelsTest, SizeButtonsStepBy80WithinTheirLimits) {
  struct Case {
    Side side;
    int param;
    engine::Vec2 size;
    engine::Vec2 expect;
  };
  const float maxH = 500.0f;
  // Results are clamped instead of refused: 120 - 80 = 40 becomes 80, 300 + 80 = 380 becomes 320,
  // and 460 + 80 = 540 becomes the height limit 500. An unknown side or button leaves the size as
  // it was.
  const Case cases[] = {
      // The carriage panel's inner edge is its right one, the village panel's its left one.
      {Side::Carriages, 1, {120, 200}, {80, 200}},  {Side::Carriages, 1, {80, 200}, {80, 200}},
      {Side::Carriages, 2, {160, 200}, {240, 200}}, {Side::Carriages, 2, {300, 200}, {320, 200}},
      {Side::Villages, 1, {160, 200}, {240, 200}},  {Side::Villages, 1, {300, 200}, {320, 200}},
      {Side::Villages, 2, {120, 200}, {80, 200}},   {Side::Villages, 2, {80, 200}, {80, 200}},
      {Side::Carriages, 3, {80, 400}, {80, 480}},   {Side::Villages, 3, {80, 460}, {80, 500}},
      {Side::Carriages, 4, {80, 140}, {80, 80}},    {Side::Villages, 4, {80, 240}, {80, 160}},
      {Side::Other, 1, {120, 200}, {120, 200}},     {Side::Carriages, 7, {120, 200}, {120, 200}},
  };
  for (const Case& c : cases) {
    const engine::Vec2 got = MapSidePanels::adjustedSize(c.side, c.param, c.size, maxH);
    EXPECT_EQ(got.x, c.expect.x) << int(c.side) << " " << c.param << " " << c.size.x;
    EXPECT_EQ(got.y, c.expect.y) << int(c.side) << " " << c.param << " " << c.size.y;
  }
  // Blocks 80 wide: one a row at 80, four at 320; a part-filled row counts.
  EXPECT_EQ(MapSidePanels::blocksPerRow(80, 80), 1);
  EXPECT_EQ(MapSidePanels::blocksPerRow(320, 80), 4);
  // 40 / 80 would give no block a row, which would break the division into rows, so one is the
  // least.
  EXPECT_EQ(MapSidePanels::blocksPerRow(40, 80), 1);
  EXPECT_EQ(MapSidePanels::rows(5, 4), 2);
  EXPECT_EQ(MapSidePanels::rows(8, 4), 2);
  EXPECT_EQ(MapSidePanels::rows(0, 4), 0);
  // Block 5 with four a row is in column 1 of row 1, both counted from 0: x = 1 x 76 and y = -1 x
  // 70, as rows grow downwards.
  EXPECT_EQ(MapSidePanels::blockPosition(5, 4, {76, 70}), engine::Vec2(76, -70));
}

// Adds access to the panels' inner objects, and a way to pin notes, to the shared map fixture.
class MapSidePanelsSceneTest : public MapInteractTest {
 protected:
  static engine::GameObject* display(engine::GameObject* panel) {
    return panel->findChild("Scrollable Panel/Viewport/Display Panel");
  }
  // Rebuilding a panel marks the old blocks for destruction, and they may remain children for a
  // while. Leaving them out keeps counts and indices on the current blocks.
  static std::vector<engine::GameObject*> blocks(engine::GameObject* panel) {
    std::vector<engine::GameObject*> list;
    for (engine::GameObject* c : display(panel)->children())
      if (!c->isBeingDestroyed()) list.push_back(c);
    return list;
  }
  // Reads only the child's own switch, so it says nothing about hidden parents. A missing object
  // or child counts as not shown.
  static bool shown(engine::GameObject* obj, const std::string& child) {
    engine::GameObject* c = obj ? obj->findChild(child) : nullptr;
    return c && c->activeSelf();
  }
  // Both panels use the same button numbers, so the handler can tell them apart only by the
  // pressed button, which must be set first.
  void pressSize(MapScene& s, engine::GameObject* panel, int param) {
    press(panel->findChild("Adjust UI Panel/Btn Size " + std::to_string(param)));
    s.doAdjustPanelSize(param);
  }
  static engine::Vec3 cameraTarget(MapScene& s) { return s.getSmoothCamera()->targetPosition; }
  // Stores the note and makes it the pinned one, replacing any earlier pin. The panel is not
  // refreshed here, so callers do that before they look at it.
  std::shared_ptr<Note> pin(Note::Type type, int provider, const std::string& message) {
    auto note = Note::getInstance(type, "provider " + std::to_string(++pins_));
    note->providerVillageIdx = provider;
    note->message = message;
    gd().addNote(note);
    gd().pinnedNoteGuid = note->guid();
    return note;
  }
  int pins_ = 0;
  static std::string pinnedText(MapScene& s) {
    auto* t = display(s.pinnedMsgPanel.get())->findChild("Text")->getComponent<engine::Text>();
    return t ? t->text() : "";
  }
};

TEST_F(MapSidePanelsSceneTest, TheFirstStartStoresTheLaidOutSizesAndLaterStartsApplyTheStoredOnes) {
  MapScene& s = open();
  const engine::Vec2 laidOut = MyUtilsLayout::getUISize(s.carriagesPanel.get());
  // The stored sizes are whole numbers, so the laid-out size is cut to an int before comparing.
  EXPECT_EQ(UserPref::getCarriagePanelWidth(), static_cast<int>(laidOut.x));
  EXPECT_EQ(UserPref::getCarriagePanelHeight(), static_cast<int>(laidOut.y));
  EXPECT_EQ(UserPref::getVillagePanelWidth(),
            static_cast<int>(MyUtilsLayout::getUISize(s.villagesPanel.get()).x));
  for (int i = 0; i < 5; ++i) addCarriage(s, 30 - i);
  const int count = static_cast<int>(gd().carriages.size());
  ASSERT_GE(count, 5);
  struct Case {
    int width;
    int perRow;
  };
  // The wide size comes first, so the later rows also show that a narrower panel moves the blocks
  // into more rows.
  for (const Case& c : {Case{320, 4}, Case{80, 1}, Case{160, 2}}) {
    UserPref::setCarriagePanelWidth(static_cast<float>(c.width));
    UserPref::setCarriagePanelHeight(240.0f);
    s.initCarriageBlocks();
    EXPECT_EQ(MyUtilsLayout::getUISize(s.carriagesPanel.get()),
              engine::Vec2(static_cast<float>(c.width), 240.0f));
    const std::vector<engine::GameObject*> list = blocks(s.carriagesPanel.get());
    ASSERT_EQ(static_cast<int>(list.size()), count) << c.width;
    const engine::Vec2 bs = MyUtilsLayout::getUISize(s.carriagesPanel->findChild("Template Block"));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(list[static_cast<size_t>(i)]->name(), "Carriage " + std::to_string(i + 1));
      // With four a row, block 5 belongs in column 5 % 4 = 1 and row 5 / 4 = 1. The minus sign is
      // there because rows run downwards from the top.
      EXPECT_EQ(
          dialog_ui::uiLocalPosition(list[static_cast<size_t>(i)]),
          engine::Vec2(bs.x * static_cast<float>(i % c.perRow), -bs.y * static_cast<float>(i / c.perRow)))
          << c.width << " block " << i;
    }
    // Rounds up so that a part-filled row counts: five blocks at four a row give (5 + 3) / 4 = 2.
    const int rowCount = (count + c.perRow - 1) / c.perRow;
    EXPECT_EQ(MyUtilsLayout::getUIHeight(display(s.carriagesPanel.get())),
              bs.y * static_cast<float>(rowCount))
        << c.width;
  }
  EXPECT_FALSE(s.carriagesPanel->findChild("Template Block")->activeSelf());
}

TEST_F(MapSidePanelsSceneTest, CarriageBlocksShowOneStatusIconAndTheUnspentPoints) {
  MapScene& s = open();
  std::vector<CarriageView*> cvs;
  for (int i = 0; i < 3; ++i) cvs.push_back(addCarriage(s, 30 - i));
  // The second carriage has a running route and a destination, the third only a destination. The
  // route icon must win over the moving one, so that a block never shows two.
  cvs[1]->dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
  cvs[1]->dataobj->destAxis = {10, 10};
  cvs[2]->dataobj->destAxis = {10, 10};
  cvs[2]->dataobj->upgradePts = 3;
  s.initCarriageBlocks();
  const int first = static_cast<int>(gd().carriages.size()) - 3;
  struct Case {
    const char* icon;
    int points;
  };
  const Case cases[] = {{"Icon Idle", 0}, {"Icon Processing Router", 0}, {"Icon Moving Dest", 3}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* block = s.getCarriageBlock(first + i);
    ASSERT_NE(block, nullptr);
    // All three icons are checked on every block, so an extra icon fails as surely as a missing
    // one.
    for (const char* icon : {"Icon Idle", "Icon Processing Router", "Icon Moving Dest"})
      EXPECT_EQ(shown(block, icon), std::string(icon) == cases[i].icon) << i << " " << icon;
    EXPECT_EQ(shown(block, "Remain Points Panel"), cases[i].points > 0) << i;
    if (cases[i].points > 0) {
      EXPECT_TRUE(hasText(block->findChild("Remain Points Panel"), "3"));
    }
    EXPECT_TRUE(hasText(block->findChild("Name"), cvs[static_cast<size_t>(i)]->dataobj->name));
    EXPECT_FALSE(shown(block, "Halo"));
    // The button carries the index counted from 0, which is what the click handler expects, while
    // the block's name counts from 1.
    EXPECT_EQ(block->getComponent<MyButton>()->targetMethodParam, first + i);
  }
  EXPECT_EQ(s.getCarriageBlock(-1), nullptr);
  EXPECT_EQ(s.getCarriageBlock(static_cast<int>(gd().carriages.size())), nullptr);
}

// An arrival refreshes its carriage's block in place; a carriage the blocks do not know yet gets
// the whole panel rebuilt.
TEST_F(MapSidePanelsSceneTest, OneCarriageBlockFollowsItsCarriage) {
  MapScene& s = open();
  std::vector<CarriageView*> cvs;
  for (int i = 0; i < 2; ++i) cvs.push_back(addCarriage(s, 30 - i));
  s.initCarriageBlocks();
  const int first = static_cast<int>(gd().carriages.size()) - 2;
  engine::GameObject* block = s.getCarriageBlock(first);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(shown(block, "Icon Idle"));
  cvs[0]->dataobj->routerStatus = Carriage::TradeRouterStatus::Processing;
  cvs[0]->dataobj->destAxis = {10, 10};
  cvs[0]->dataobj->upgradePts = 2;
  s.updateCarriageBlock(*cvs[0]->dataobj);
  // The same object must still be there: a refresh in place keeps block pointers valid, as a
  // rebuild would not.
  EXPECT_EQ(s.getCarriageBlock(first), block);
  EXPECT_FALSE(shown(block, "Icon Idle"));
  EXPECT_TRUE(shown(block, "Icon Processing Router"));
  EXPECT_TRUE(hasText(block->findChild("Remain Points Panel"), "2"));
  EXPECT_EQ(block->getComponent<MyButton>()->targetMethodParam, first);

  CarriageView* added = addCarriage(s, 27);
  s.updateCarriageBlock(*added->dataobj);
  engine::GameObject* last = s.getCarriageBlock(static_cast<int>(gd().carriages.size()) - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(hasText(last->findChild("Name"), added->dataobj->name));
  // The block is fetched again by index because the rebuild may have replaced the old one. The
  // index still holds, as the new carriage went to the end.
  EXPECT_TRUE(shown(s.getCarriageBlock(first), "Icon Processing Router"));
}

TEST_F(MapSidePanelsSceneTest, SizeButtonsResizeStoreAndRebuildTheirPanel) {
  MapScene& s = open();
  engine::GameObject* left = s.carriagesPanel.get();
  engine::GameObject* right = s.villagesPanel.get();
  // Out of the sizing mode only the blocks lie over the map: an empty panel shows nothing.
  auto ground = [](engine::GameObject* p) { return p->getComponent<engine::Image>()->enabled(); };
  EXPECT_FALSE(ground(left) || ground(right));
  s.doAdjustUI();
  EXPECT_TRUE(ground(left) && ground(right));
  EXPECT_TRUE(shown(left, "Adjust UI Panel"));
  EXPECT_TRUE(shown(right, "Adjust UI Panel"));
  const float leftW = MyUtilsLayout::getUIWidth(left);
  const float rightW = MyUtilsLayout::getUIWidth(right);
  pressSize(s, left, 2);
  EXPECT_EQ(MyUtilsLayout::getUIWidth(left), std::min(320.0f, leftW + 80.0f));
  EXPECT_EQ(UserPref::getCarriagePanelWidth(), static_cast<int>(MyUtilsLayout::getUIWidth(left)));
  // At most three steps lead from 320 down to 80, so five presses also test that the width stops
  // there.
  for (int i = 0; i < 5; ++i) pressSize(s, left, 1);
  EXPECT_EQ(MyUtilsLayout::getUIWidth(left), 80.0f);
  EXPECT_EQ(UserPref::getCarriagePanelWidth(), 80);
  // Button 1 widens this panel, since its inner edge is on the left. The same button narrowed the
  // other one.
  for (int i = 0; i < 5; ++i) pressSize(s, right, 1);
  EXPECT_EQ(MyUtilsLayout::getUIWidth(right), 320.0f);
  EXPECT_EQ(UserPref::getVillagePanelWidth(), 320);
  EXPECT_GT(320.0f, rightW);
  // Higher up to the strip's height above the screen's bottom, and lower down to 80.
  const float maxH = left->position().y - MyUtilsLayout::getUIHeight(left->findChild("Adjust UI Panel"));
  for (int i = 0; i < 30; ++i) pressSize(s, left, 3);
  EXPECT_EQ(MyUtilsLayout::getUIHeight(left), maxH);
  EXPECT_EQ(UserPref::getCarriagePanelHeight(), static_cast<int>(maxH));
  for (int i = 0; i < 30; ++i) pressSize(s, right, 4);
  EXPECT_EQ(MyUtilsLayout::getUIHeight(right), 80.0f);
  EXPECT_EQ(UserPref::getVillagePanelHeight(), 80);
  // The pinned note stays between the two.
  pin(Note::Type::Recipe, 3, "note");
  // Resizing also moves the note: the left panel goes from 80 to 160, and 5 of spacing gives 165;
  // on the right it is 320 + 5 = 325.
  pressSize(s, left, 2);
  EXPECT_EQ(MyUtilsLayout::getRTLeft(s.pinnedMsgPanel.get()), 165.0f);
  EXPECT_EQ(MyUtilsLayout::getRTRight(s.pinnedMsgPanel.get()), 325.0f);
  // The sizes are kept for the next start.
  MapScene& again = open();
  EXPECT_EQ(MyUtilsLayout::getUISize(again.carriagesPanel.get()), engine::Vec2(160.0f, maxH));
  EXPECT_EQ(MyUtilsLayout::getUISize(again.villagesPanel.get()), engine::Vec2(320.0f, 80.0f));
  EXPECT_FALSE(ground(again.carriagesPanel.get()));
  // The command is a toggle: the first call enters the sizing mode, the second leaves it and hides
  // strip and background again.
  again.doAdjustUI();
  again.doAdjustUI();
  EXPECT_FALSE(shown(again.carriagesPanel.get(), "Adjust UI Panel"));
  EXPECT_FALSE(ground(again.carriagesPanel.get()));
}

TEST_F(MapSidePanelsSceneTest, FavouriteVillagesGetABlockEachThatSelectsTheirView) {
  MapScene& s = open();
  for (int idx : {3, 7, 12}) gd().villages[static_cast<size_t>(idx - 1)]->bFavorite = true;
  // The width is set before the rebuild because the blocks are laid out from it: 160 holds two a
  // row.
  UserPref::setVillagePanelWidth(160.0f);
  s.didUpdateFavoriteVillages();
  const std::vector<engine::GameObject*> list = blocks(s.villagesPanel.get());
  ASSERT_EQ(list.size(), 3u);
  const engine::Vec2 bs = MyUtilsLayout::getUISize(s.villagesPanel->findChild("Template Block"));
  // One block height per village even though two share a row.
  EXPECT_EQ(MyUtilsLayout::getUIHeight(display(s.villagesPanel.get())), bs.y * 3.0f);
  EXPECT_EQ(dialog_ui::uiLocalPosition(list[1]), engine::Vec2(bs.x, 0.0f));
  EXPECT_EQ(dialog_ui::uiLocalPosition(display(s.villagesPanel.get())), engine::Vec2(0.0f, 0.0f));
  // The name counts the favourites, so the third block is called Village 3, while its button
  // carries the real village number, 12.
  EXPECT_EQ(list[2]->name(), "Village 3");
  EXPECT_TRUE(hasText(list[2], gd().villages[11]->name()));
  EXPECT_EQ(list[2]->getComponent<MyButton>()->targetMethodParam, 12);

  press(list[2]);
  s.doClickVillageBlock(12);
  EXPECT_EQ(s.selectedVillage(), s.getVillageView(11));
  EXPECT_TRUE(visible(s.popMenu.get()));
  EXPECT_EQ(cameraTarget(s).xy(), s.getVillageView(11)->position());
  // In moving mode the camera goes there but nothing is selected.
  s.resetSelectedObj();
  // The menus would get in the way of picking a target, so in this mode a block only moves the
  // camera.
  s.enableMovingMode();
  press(list[0]);
  s.doClickVillageBlock(3);
  EXPECT_EQ(s.selectedObj.get(), nullptr);
  EXPECT_EQ(cameraTarget(s).xy(), s.getVillageView(2)->position());
}

TEST_F(MapSidePanelsSceneTest, ThePinnedNoteShowsItsTextAndItsProviderForQuests) {
  MapScene& s = open();
  engine::GameObject* panel = s.pinnedMsgPanel.get();
  EXPECT_FALSE(panel->activeSelf()) << "nothing pinned";
  const std::string v12 = gd().villages[11]->name();
  struct Case {
    Note::Type type;
    int provider;
    std::string text;
  };
  // Only a quest with a provider that exists gets the name in front. A recipe has none even with
  // the same provider, and number 99 matches no village, so the text stands alone.
  const Case cases[] = {{Note::Type::Quest, 12, "(" + v12 + ")Bring ten fish"},
                        {Note::Type::Recipe, 12, "Bring ten fish"},
                        {Note::Type::Quest, 99, "Bring ten fish"}};
  for (const Case& c : cases) {
    pin(c.type, c.provider, "Bring ten fish");
    s.updatePinnedMessage();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(pinnedText(s), c.text);
    // The note fills the space between the side panels, so each margin is that panel's stored
    // width plus 5.
    EXPECT_EQ(MyUtilsLayout::getRTLeft(panel), static_cast<float>(UserPref::getCarriagePanelWidth()) + 5.0f);
    EXPECT_EQ(MyUtilsLayout::getRTRight(panel), static_cast<float>(UserPref::getVillagePanelWidth()) + 5.0f);
  }
  EXPECT_GT(MyUtilsLayout::getUIHeight(display(panel)), 0.0f);
  // A pinned guid whose note is gone keeps what the panel showed.
  gd().pinnedNoteGuid = "gone";
  {
    engine::LogCapture log;
    s.updatePinnedMessage();
    EXPECT_TRUE(log.contains("cannot get note data! guid: gone"));
  }
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(pinnedText(s), "Bring ten fish");
  // An empty guid means nothing is pinned and hides the panel, unlike a guid whose note cannot be
  // found.
  gd().pinnedNoteGuid.reset();
  s.updatePinnedMessage();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MapSidePanelsSceneTest, TheLocationButtonHidesASecondAfterTheLastTouchAndNavigates) {
  MapScene& s = open();
  // The note is kept because its targets are changed further down; the game data shares the same
  // object, so no new pin is needed.
  auto note = pin(Note::Type::Quest, 12, "Find the cave");
  s.updatePinnedMessage();
  engine::GameObject* panel = s.pinnedMsgPanel.get();
  CarriageView* cv = addCarriage(s, 30);
  s.didSelectObject(cv);
  s.doClickPinnedMsg();
  EXPECT_EQ(s.selectedObj.get(), nullptr);
  EXPECT_TRUE(shown(panel, "Location Button"));
  // The second touch restarts the wait. At 1.2 s after the first touch only 0.6 s have passed
  // since the second, so the button stays; another 0.5 s makes 1.1 s and hides it.
  h().advance(0.6, 0.05);
  s.doClickPinnedMsg();
  h().advance(0.6, 0.05);
  EXPECT_TRUE(shown(panel, "Location Button")) << "1 s after the second touch, not the first";
  h().advance(0.5, 0.05);
  EXPECT_FALSE(shown(panel, "Location Button"));
  // Zoomed out, a touch does nothing.
  s.bZoomOutMode = true;
  s.doClickPinnedMsg();
  EXPECT_FALSE(shown(panel, "Location Button"));
  s.bZoomOutMode = false;

  // To the provider village once visited; an unvisited one is refused with a toast.
  gd().villages[11]->bVisited = false;
  s.doClickPinnedMsg();
  // The camera's target is compared instead of its position, since the camera moves there smoothly
  // over time.
  const engine::Vec3 before = cameraTarget(s);
  s.doNavigatePinnedMsg();
  EXPECT_TRUE(logged(MyUtils::getString("Popup/S_POPMSG_NAVIGATE_FAILED")));
  EXPECT_EQ(cameraTarget(s).xy(), before.xy());
  EXPECT_FALSE(shown(panel, "Location Button"));
  gd().villages[11]->bVisited = true;
  // Both villages are visited now, so the choice between them rests on target against provider and
  // not on which may be entered.
  gd().villages[4]->bVisited = true;
  note->targetVillageIdx = 5;
  s.doNavigatePinnedMsg();
  EXPECT_EQ(cameraTarget(s).xy(), gd().villages[4]->getPosition()) << "the target village comes first";
  // A target number of 0 means no target village, and navigation falls back to the provider.
  note->targetVillageIdx = 0;
  s.doNavigatePinnedMsg();
  EXPECT_EQ(cameraTarget(s).xy(), gd().villages[11]->getPosition());

  // To the note's map event; one used up since moves nothing and only logs.
  auto ev = MapEvent::getInstance(MapEvent::Type::Cave);
  ev->axis = {33, 44};
  gd().mapEvents.push_back(ev);
  // The provider is still set and visited, so this also shows that a target event takes precedence
  // over it.
  note->targetGuid = ev->guid();
  s.doNavigatePinnedMsg();
  EXPECT_EQ(cameraTarget(s).xy(), s.getGridPos({33, 44}));
  gd().mapEvents.clear();
  // The earlier refusal is still among the messages and has to go, or the final check that no
  // toast appeared would fail.
  TempData::Instance()->clearMessage();
  engine::LogCapture log;
  s.doNavigatePinnedMsg();
  EXPECT_TRUE(log.contains("cannot get the map event data!"));
  // With its event gone the note does not fall back to the provider village: the camera keeps the
  // target it had.
  EXPECT_EQ(cameraTarget(s).xy(), s.getGridPos({33, 44}));
  EXPECT_FALSE(logged(MyUtils::getString("Popup/S_POPMSG_NAVIGATE_FAILED")));
}

}  // namespace
