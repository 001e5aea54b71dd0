// A new player's whole game, headless, against a real game server: the first start in a language
// the machine names, the title, the tour, a three-stop route set in the editor, a day on the map
// with its trades, fights, map event and chest, a village grown by its jobs, a hired guard, an
// account registered and verified by its mail and the game saved to the server; then another data
// folder logs in and gets the same game, and a process killed in the middle of a save leaves the
// newest complete save loadable. Restored games are compared record by record.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "dialogs/carriage_info_dialog.h"
#include "dialogs/login_dialog.h"
#include "dialogs/market_dialog.h"
#include "dialogs/register_dialog.h"
#include "dialogs/result_dialog.h"
#include "dialogs/router_dialog.h"
#include "dialogs/tavern_dialog.h"
#include "dialogs/village_info_dialog.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/ui/event_system.h"
#include "framework/confirm_dialog.h"
#include "layouts/carriage_sheet_layouts.h"
#include "layouts/tavern_layouts.h"
#include "layouts/village_sheet_layouts.h"
#include "map_route_support.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_chest_view.h"
#include "scenes/map/map_event_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "scenes/map/replay_panel.h"
#include "scenes/village/village_scene.h"
#include "title_server_support.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/item.h"
#include "world/kill_mid_save.h"
#include "world/map_event.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {

using Tut = Const::TutorialCategory;

class PlayThroughTest : public titletest::TitleServerTest {
 protected:
  ~PlayThroughTest() override {
    engine::Files::setBeforeRenameHookForTest({});
    engine::SceneManager::reset();
    TempData::reset();
  }

  static GameData& gd() { return *GameData::Instance; }
  // The title's service information has come back and no mask covers its menu.
  static bool serverRoadAnswered() {
    MainScene* t = MainScene::Instance.get();
    return t && ServerInfo::Instance()->isConnected() && !(t->alertMask && t->alertMask->activeInHierarchy());
  }
  static std::string messageOf(MyScene& s, bool bConfirm) {
    MyDialog* d = bConfirm ? static_cast<MyDialog*>(s.getConfirmDlg()) : s.getAlertDlg();
    if (!d || !d->gameObject().activeInHierarchy()) return "";
    engine::GameObject* desc = bConfirm ? s.getConfirmDlg()->desc.get() : s.getAlertDlg()->desc.get();
    auto* t = desc ? desc->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }
  // Frames of `dt` until `done` holds or `seconds` of scene time have passed.
  bool runUntil(const std::function<bool()>& done, double seconds, double dt = 0.05) {
    for (double t = 0; t < seconds; t += dt) {
      if (done()) return true;
      h().step(dt);
    }
    return done();
  }
  // Closes the scene's alert and waits until it has gone.
  void closeAlert(MyScene& s) {
    for (int i = 0; i < 30 && !messageOf(s, false).empty(); ++i) {
      s.hideAlert();
      h().advance(0.2, 0.05);
    }
  }
  // Answers the confirmation once it has come in.
  void answer(MyScene& s, bool bOkay) {
    ASSERT_TRUE(runUntil([&] { return !messageOf(s, true).empty(); }, 2.0)) << "no question";
    h().advance(0.4, 0.05);
    if (bOkay)
      s.getConfirmDlg()->doOkay();
    else
      s.getConfirmDlg()->doCancel();
    h().advance(0.2, 0.05);
  }
  void changeScene(const std::string& name) {
    GameManager::changeScene(name, GameManager::TRANSITION_BLINDS);
    ASSERT_TRUE(runUntil([&] { return currentScene() == name; }, 4.0)) << name;
    h().advance(0.6, 0.05);
  }
  MapScene& map() {
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  VillageScene& village() {
    VillageScene* s = VillageScene::Instance.get();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // From the map into village `idx` (1..30) through its pop menu.
  void enterVillage(int idx) {
    ASSERT_TRUE(map().getVillageView(idx - 1)->didSelect());
    map().doCmdInspectVillage();
    ASSERT_TRUE(runUntil([&] { return currentScene() == "VillageScene"; }, 4.0));
    h().advance(0.6, 0.05);
  }
  void backToMap() {
    village().doBack();
    ASSERT_TRUE(runUntil([&] { return currentScene() == "MapScene"; }, 4.0));
    h().advance(0.6, 0.05);
  }
  // A carriage's command from its pop menu.
  void command(const std::shared_ptr<Carriage>& c, void (MapScene::*cmd)()) {
    CarriageView* v = map().getCarriageViewByData(c);
    ASSERT_NE(v, nullptr);
    map().didSelectObject(v);
    map().didSelectCarriage(v);
    (map().*cmd)();
    h().advance(0.4, 0.05);
  }
  static void press(engine::GameObject* obj) { engine::EventSystem::setSelectedGameObject(obj); }
  // Plays the open replay to its end and closes it.
  void watchReplay() {
    ASSERT_TRUE(runUntil([&] { return map().isShowingReplay(); }, 3.0)) << "no replay";
    ASSERT_TRUE(runUntil([&] { return map().replayPanel->bEnding; }, 90.0, 0.1));
    map().replayPanel->doClose();
    h().advance(0.3, 0.05);
  }

  void playTheTour();
  void setRouteInTheEditor(const std::shared_ptr<Carriage>& c,
                           const std::vector<std::shared_ptr<Village>>& stops);
  // Leaves `trader` as the restarted game holds it.
  void playADay(std::shared_ptr<Carriage>& trader);
  void fightAMapEventAndOpenAChest(const std::shared_ptr<Carriage>& fighter);
  void growAVillage();
  // Sends the carriage to the cell by the move command and runs the map until it is there.
  void drive(const std::shared_ptr<Carriage>& c, Cell to, double seconds) {
    command(c, &MapScene::doCmdMove);
    ASSERT_TRUE(map().bMovingMode);
    map().processClickRoutine(map().getGridPos(to));
    ASSERT_TRUE(runUntil([&] { return c->currAxis == to; }, seconds))
        << c->currAxis.x << "," << c->currAxis.y;
    h().advance(1.0, 0.05);
  }
  void hireAGuard();
  void openTheMapsListsFromTheirButtons(const std::shared_ptr<Carriage>& trader);
  // Gives the game as the server got it.
  JSONNode registerAndSave();
  void logInElsewhere(const JSONNode& expected);
  void leaveAfterARefusedSave(MainScene& s);
  JSONNode gameRecord() { return gd().toJSON(); }
  void killInTheMiddleOfASave();
};

// Where two records part: the path of the first differing value with both values, or "" when alike.
std::string firstDifference(const JSONNode& want, const JSONNode& got, const std::string& path) {
  if (want.isObject() && got.isObject()) {
    for (const auto& [name, value] : want.members())
      if (std::string d = firstDifference(value, got[name], path + "." + name); !d.empty()) return d;
    return want.size() == got.size()
               ? ""
               : path + ": " + std::to_string(want.size()) + " members, not " + std::to_string(got.size());
  }
  if (want.isArray() && got.isArray() && want.size() == got.size()) {
    for (size_t i = 0; i < want.size(); ++i)
      if (std::string d = firstDifference(want[i], got[i], path + "[" + std::to_string(i) + "]"); !d.empty())
        return d;
    return "";
  }
  if (want == got) return "";
  std::string w = want.dump(), g = got.dump();
  if (w.size() > 200) w = w.substr(0, 200) + "...";
  if (g.size() > 200) g = g.substr(0, 200) + "...";
  return path + ": " + w + " became " + g;
}

// Two saved games alike record by record: each member, each element of a list on its own, so a
// failure names every record that differs.
void expectSameGame(const JSONNode& want, const JSONNode& got) {
  ASSERT_TRUE(want.isObject());
  ASSERT_TRUE(got.isObject());
  for (const auto& [name, value] : want.members()) {
    const JSONNode& other = got[name];
    if (value.isArray() && other.isArray() && value.size() == other.size()) {
      for (size_t i = 0; i < value.size(); ++i) {
        const std::string d = firstDifference(value[i], other[i], name + "[" + std::to_string(i) + "]");
        EXPECT_TRUE(d.empty()) << d;
      }
    } else {
      const std::string d = firstDifference(value, other, name);
      EXPECT_TRUE(d.empty()) << d;
    }
  }
  EXPECT_EQ(want.size(), got.size());
}

// The welcome, the village lessons (a guild by its job, a carriage, a purchase, a hired guard), the
// map tour and the completion.
void PlayThroughTest::playTheTour() {
  ASSERT_TRUE(runUntil([&] { return map().isShowingTutorial(); }, 2.0));
  ASSERT_EQ(map().tutorialState, 1);
  map().doClickTutPanel();
  answer(map(), true);
  ASSERT_EQ(map().tutorialState, 3);
  enterVillage(30);
  VillageScene& vs = village();
  ASSERT_EQ(vs.tutorialState, 101);
  clickTo(vs, 105);
  const Cell plot{vs.village->beginAxis.x - 1, vs.village->beginAxis.y};
  ASSERT_TRUE(vs.orderBuild(plot, Building::Type::Association, 0));
  ASSERT_EQ(vs.tutorialState, 106);
  vs.doClickTutPanel();
  ASSERT_EQ(vs.tutorialState, 107);
  ASSERT_EQ(vs.village->getBuilding(plot)->type, Building::Type::Association);
  const int carriages = gd().getCarriageNumber();
  vs.doAddCarriage();
  answer(vs, true);
  ASSERT_EQ(gd().getCarriageNumber(), carriages + 1);
  ASSERT_EQ(vs.tutorialState, 108);
  clickTo(vs, 109);
  vs.doClickTutPanel();
  vs.doMarket();
  h().advance(0.5, 0.05);
  ASSERT_EQ(vs.tutorialState, 110);
  MarketDialog* market = vs.marketDlg.get();
  ASSERT_TRUE(market && market->isVisible());
  const int good = maproute::goodInStock(*vs.village, 1);
  ASSERT_NE(good, 0);
  ASSERT_TRUE(market->buyItem(Item::getInstance(good).get(), 1));
  ASSERT_EQ(vs.tutorialState, 111);
  market->doClose();
  clickTo(vs, 114);
  h().advance(0.5, 0.05);
  vs.doTavern();
  h().advance(0.5, 0.05);
  ASSERT_EQ(vs.tutorialState, 115);
  TavernDialog* tavern = TavernLayouts::dialogOf(vs);
  ASSERT_TRUE(tavern && tavern->isVisible() && tavern->selectedCarriage);
  const std::shared_ptr<Creature> monster = vs.village->monsterList.front();
  const int crystals = gd().crystal();
  ASSERT_GE(crystals, monster->getHireCost()) << "a new game can pay for its first guard";
  ASSERT_TRUE(tavern->confirmedHire(tavern->selectedCarriage, monster, monster->getHireCost()));
  EXPECT_EQ(gd().crystal(), crystals - monster->getHireCost());
  ASSERT_EQ(vs.tutorialState, 116);
  clickTo(vs, 118);
  tavern->doClose();
  clickTo(vs, 125);
  EXPECT_TRUE(gd().isTutorialTriggered(Tut::TUT_DEVELOP_VILLAGE));
  backToMap();

  ASSERT_EQ(map().tutorialState, 201);
  clickTo(map(), 204);
  ASSERT_TRUE(map().getVillageView(11)->didSelect());
  map().doCmdViewVillageInfo();
  ASSERT_EQ(map().tutorialState, 205);
  h().advance(0.5, 0.05);
  VillageInfoDialog* sheet = VillageSheetLayouts::forScene(map());
  ASSERT_TRUE(sheet && sheet->isVisible());
  clickTo(map(), 209);
  sheet->doViewPriceChange();
  sheet->hidePopPriceOffsetPanel();
  sheet->doClose();
  ASSERT_EQ(map().tutorialState, 211);
  h().advance(0.5, 0.05);
  CarriageView* cv = map().getCarriageViewByData(gd().carriages.back());
  ASSERT_NE(cv, nullptr);
  ASSERT_TRUE(cv->didSelect());
  map().doCmdMove();
  h().advance(0.15, 0.05);
  const Cell from = cv->getAxis();
  std::optional<Cell> to;
  for (int d = 2; d < 6 && !to; ++d)
    for (Cell c : {Cell{from.x + d, from.y}, Cell{from.x - d, from.y}, Cell{from.x, from.y + d}})
      if (!to && !map().checkCollision(c) && !map().findPath(from, c).empty()) to = c;
  ASSERT_TRUE(to);
  map().processClickRoutine(map().getGridPos(*to));
  ASSERT_EQ(map().tutorialState, 212);
  clickTo(map(), 218);
  map().doClickTutPanel();
  EXPECT_EQ(map().tutorialState, 9999);
  EXPECT_TRUE(gd().isTutorialCompeleted());
  EXPECT_FALSE(gd().bTutorialSkipped);
  closeAlert(map());
  EXPECT_FALSE(map().isShowingTutorial());
}

// A wild plot reclaimed and a guild and a home built, by jobs that take their time and money.
void PlayThroughTest::growAVillage() {
  VillageScene& vs = village();
  Village& v = *vs.village;
  EXPECT_FALSE(vs.isShowingTutorial());
  EXPECT_TRUE(v.bVisited);
  Cell wild{-1, -1}, plot{-1, -1};
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y) {
      auto bd = v.getBuilding({x, y});
      if (!bd && wild.x < 0 && v.isWildConnected({x, y})) wild = {x, y};
      if (bd && bd->type == Building::Type::Unknown && plot.x < 0) plot = {x, y};
    }
  ASSERT_GE(wild.x, 0);
  ASSERT_GE(plot.x, 0);
  const int cost = vs.calculateRemoveWildCost() + vs.getBuildCost(Building::Type::Association, 0);
  const int before = gd().money();
  ASSERT_GE(before, cost);
  ASSERT_TRUE(vs.processRemoveWild(wild));
  ASSERT_TRUE(vs.orderBuild(plot, Building::Type::Association, 0));
  EXPECT_EQ(v.workingJobDic.size(), 2u);
  h().advance(3.5, 0.05);
  EXPECT_TRUE(v.workingJobDic.empty());
  EXPECT_EQ(v.getBuilding(plot)->type, Building::Type::Association);
  EXPECT_EQ(v.getBuilding(wild)->type, Building::Type::Unknown);
  EXPECT_TRUE(v.bHasAssociation);
  EXPECT_EQ(gd().money(), before - cost);
}

// Three stops from the editor's village picker: the first buys a good of its own, the second sells
// it and buys one of its own, the third sells that; then the route is started from its first stop.
void PlayThroughTest::setRouteInTheEditor(const std::shared_ptr<Carriage>& c,
                                          const std::vector<std::shared_ptr<Village>>& stops) {
  command(c, &MapScene::doCmdSetupRoute);
  RouterDialog* dlg = map().routerDlg.get();
  ASSERT_TRUE(dlg && dlg->isVisible());
  for (const auto& v : stops) {
    dlg->doAddSpot();
    h().advance(0.3, 0.05);
    dlg->doChooseVillage(v->index);
    h().advance(0.3, 0.05);
  }
  ASSERT_EQ(c->getTradeSpotsCount(), 3);
  // The good each village holds most of, so the route keeps carrying cargo.
  auto plentiful = [](Village& v, int other) {
    int best = 0, most = 0;
    for (const auto& [k, n] : v.getItemDicForTrade())
      if (k != other && n > most) {
        best = k;
        most = n;
      }
    return best;
  };
  const int first = plentiful(*stops[0], 0);
  const int second = plentiful(*stops[1], first);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  auto rule = [&](int stop, int slot, int good, int number, bool bSelling) {
    engine::GameObject* s = dlg->getBlockAt(stop)->findChild("Trade Panel")->child(static_cast<size_t>(slot));
    press(s);
    dlg->doClickTradeSlot(slot);
    ASSERT_TRUE(dlg->popTradePanel->isVisible());
    dlg->doChooseItem(good);
    dlg->doAdjustTradeNumber(number);
    dlg->doChangeTradeMode(bSelling ? 1 : 0);
    dlg->doSubmitTradeRule();
    h().advance(0.2, 0.05);
    auto r = c->getTradeSpot(stop)->ruleDic.get(slot, nullptr);
    ASSERT_NE(r, nullptr) << stop << "/" << slot;
    EXPECT_EQ(r->itemKey, good);
    EXPECT_EQ(r->number, number);
    EXPECT_EQ(r->bSelling, bSelling);
  };
  rule(0, 0, first, 5, false);
  rule(1, 0, first, 5, true);
  rule(1, 1, second, 5, false);
  rule(2, 0, second, 5, true);
  press(dlg->getBlockAt(0)->findChild("Proceed Button"));
  dlg->doProceedSpot();
  EXPECT_EQ(c->routerStatus, Carriage::TradeRouterStatus::Processing);
  EXPECT_EQ(c->destAxis, stops[0]->coordinate);
  dlg->doClose();
  h().advance(0.5, 0.05);
  EXPECT_FALSE(dlg->isVisible());
}

// A day on the map, fed by the wall clock: twenty minutes played, then away until the next day; the
// return restarts the game, and the map works off the time away. Days go on until the carriage has
// met robbers on the road (a few in a row have no fight now and then); the fight is replayed from
// the carriage's record.
void PlayThroughTest::playADay(std::shared_ptr<Carriage>& c) {
  const std::string guid = c->guid();
  h().advance(20 * 60.0, 0.1);
  EXPECT_GE(c->buyCount, 2);
  EXPECT_GE(c->sellCount, 2);
  auto assaulted = [&] {
    for (const auto& e : c->getEvents())
      if (e->type == CarriageEvent::Type::Assault) return true;
    return false;
  };
  const int sold = c->sellCount;
  for (int day = 0; day < 6 && (day == 0 || !assaulted()); ++day) {
    h().pauseApp(true);
    h().step(0.05);
    const int64_t back = engine::Clock::unixSeconds() + 86400;
    engine::Clock::setFixedUnix(back);
    server().clock = back;
    h().pauseApp(false);
    ASSERT_TRUE(runUntil([&] { return messageOf(map(), false) == text("System/S_SYS_IDLE_TOO_LONG"); }, 2.0));
    closeAlert(map());
    ASSERT_TRUE(pumpUntil([] { return currentScene() == "MainScene"; }, 8.0)) << currentScene();
    // The title asks the server again behind its mask; the menu takes a click once it has answered.
    ASSERT_TRUE(pumpUntil([] { return serverRoadAnswered(); }, 8.0));
    h().advance(0.5, 0.05);
    ASSERT_TRUE(h().click("UICanvas/Container/Main Menu Panel/Btn Enter"));
    ASSERT_TRUE(runUntil([] { return currentScene() == "MapScene"; }, 4.0));
    ASSERT_TRUE(runUntil(
        [&] {
          return gd().lastCheckProgressTime.toUnixSeconds() >= back && map().checkingProgressNum() == 0;
        },
        10.0));
    // The restart read the game back from its files.
    c = nullptr;
    for (const auto& cr : gd().carriages)
      if (cr->guid() == guid) c = cr;
    ASSERT_NE(c, nullptr) << "the trader is gone";
    h().advance(1.0, 0.05);
    // What the carriages did meanwhile, and the day's reward.
    if (MyDialog* notice = map().notifyDlg.get(); notice && notice->isVisible()) notice->doClose();
    if (MyDialog* daily = map().dailyRewardDlg.get(); daily && daily->isVisible()) daily->doClose();
    h().advance(0.6, 0.05);
  }
  EXPECT_GT(c->sellCount, sold) << "the route traded while the player was away";
  std::optional<int> assault;
  const auto events = c->getEvents();
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i]->type == CarriageEvent::Type::Assault && !assault)
      assault = static_cast<int>(events.size() - 1 - i);
  ASSERT_TRUE(assault) << "a day on the road with cargo meets robbers";
  command(c, &MapScene::doCmdViewCarriageInfo);
  CarriageInfoDialog* sheet = CarriageSheetLayouts::dialogOf(map());
  ASSERT_TRUE(sheet && sheet->isVisible());
  sheet->doViewEvent();
  h().advance(0.3, 0.05);
  sheet->doClickEventBlock(*assault);
  answer(map(), true);
  watchReplay();
  if (sheet->isVisible()) sheet->doClose();
  h().advance(0.5, 0.05);
}

// The four list windows of the map open by a click on their buttons, show what the day made and
// close by Escape.
void PlayThroughTest::openTheMapsListsFromTheirButtons(const std::shared_ptr<Carriage>& trader) {
  struct Case {
    const char* button;
    engine::Ref<MyDialog> MapScene::*dialog;
    size_t rowsAtLeast;
  };
  for (const Case& c : {Case{"UICanvas/Container/Btn Carriage List", &MapScene::carriageListDlg, 1},
                        Case{"UICanvas/Container/Btn Village List", &MapScene::villageListDlg, 3},
                        Case{"UICanvas/Container/Btn Search", &MapScene::searchItemDlg, 0},
                        Case{"UICanvas/Status Bar/Btn Message", &MapScene::msgListDlg, 1}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(h().click(c.button));
    h().advance(0.6, 0.05);
    MyDialog* d = (map().*c.dialog).get();
    ASSERT_TRUE(d && d->isVisible());
    EXPECT_EQ(MyDialog::getLastVisibleDialog(), d);
    EXPECT_GE(d->dataList.size(), c.rowsAtLeast);
    h().tapKey(SDLK_ESCAPE);
    h().advance(0.6, 0.05);
    EXPECT_FALSE(d->isVisible());
  }
  EXPECT_NE(map().getCarriageViewByData(trader), nullptr);
}

// The nearest map event by road: the carriage drives up, fights it and the replay settles it; then it
// leaves part of its cargo as a chest by its sheet and opens the chest again.
void PlayThroughTest::fightAMapEventAndOpenAChest(const std::shared_ptr<Carriage>& c) {
  CarriageView* cv = map().getCarriageViewByData(c);
  ASSERT_NE(cv, nullptr);
  std::shared_ptr<MapEvent> target;
  size_t road = 0;
  for (const auto& e : gd().mapEvents) {
    const size_t n = map().findPath(cv->getAxis(), e->axis).size();
    if (n > 0 && (!target || n < road)) {
      target = e;
      road = n;
    }
  }
  ASSERT_NE(target, nullptr) << "the days brought map events";
  const size_t fights = c->eventList.size();
  command(c, &MapScene::doCmdMove);
  map().processClickRoutine(map().getGridPos(target->axis));
  ASSERT_TRUE(
      runUntil([&] { return cv->contactingEvent() != nullptr; }, static_cast<double>(road) * 2.0 + 20.0))
      << "the carriage stopped at " << cv->getAxis().x << "," << cv->getAxis().y << " with "
      << map().eventList.size() << " event views";
  command(c, &MapScene::doCmdTriggerEvent);
  ASSERT_EQ(c->eventList.size(), fights + 1);
  const bool bWon = c->eventList.back()->bVictory;
  EXPECT_EQ(c->eventList.back()->type, CarriageEvent::Type::Trigger_Map_Event);
  watchReplay();
  const bool bGone = std::find(gd().mapEvents.begin(), gd().mapEvents.end(), target) == gd().mapEvents.end();
  EXPECT_TRUE(bGone) << "a fought event leaves the map";
  if (!bWon) {
    EXPECT_FALSE(map().lootSpotList.empty()) << "a lost fight leaves its loot spot";
  }

  // Half the first cargo left as a chest, and taken up again.
  ASSERT_GT(c->getTotalItemNumber(), 0) << "the route left cargo on board";
  const auto cargo = c->getItemDic();
  command(c, &MapScene::doCmdViewCarriageInfo);
  CarriageInfoDialog* sheet = CarriageSheetLayouts::dialogOf(map());
  ASSERT_TRUE(sheet && sheet->isVisible());
  sheet->doSwitchDropItemMode();
  sheet->doClickBlock(0);
  ASSERT_TRUE(sheet->popDropPanel->isVisible());
  sheet->popDropSlider->setValue(1.0f);
  sheet->doSubmitDrop();
  h().advance(0.3, 0.05);
  sheet->doClose();
  h().advance(0.5, 0.05);
  ASSERT_NE(TempData::Instance()->chestDic.get(cv->getAxis(), nullptr), nullptr);
  EXPECT_LT(c->getTotalItemNumber(), [&] {
    int n = 0;
    for (const auto& [k, v] : cargo) n += v;
    return n;
  }());
  ASSERT_NE(cv->contactingChest(), nullptr) << "the carriage stands on its chest";
  command(c, &MapScene::doCmdOpenChest);
  EXPECT_EQ(TempData::Instance()->chestDic.get(cv->getAxis(), nullptr), nullptr);
  EXPECT_EQ(c->getItemDic(), cargo) << "the cargo is back on board";
  h().advance(1.0, 0.05);
  if (MyDialog* result = map().resultDlg.get(); result && result->isVisible()) result->doClose();
  h().advance(0.5, 0.05);
}

// In the village: a second carriage bought from the guild and a guard hired for it in the tavern.
void PlayThroughTest::hireAGuard() {
  VillageScene& vs = village();
  const int carriages = gd().getCarriageNumber();
  vs.doAddCarriage();
  answer(vs, true);
  ASSERT_EQ(gd().getCarriageNumber(), carriages + 1);
  const std::shared_ptr<Carriage> fresh = gd().carriages.back();
  EXPECT_TRUE(fresh->monsterList.empty());
  vs.doTavern();
  h().advance(0.5, 0.05);
  TavernDialog* tavern = TavernLayouts::dialogOf(vs);
  ASSERT_TRUE(tavern && tavern->isVisible());
  EXPECT_EQ(tavern->selectedCarriage, fresh) << "the tavern opens on the new carriage";
  ASSERT_FALSE(vs.village->monsterList.empty());
  const std::shared_ptr<Creature> monster = vs.village->monsterList.front();
  const int crystals = gd().crystal();
  ASSERT_GE(crystals, monster->getHireCost());
  tavern->doClickBlock(0);
  tavern->doHire();
  answer(vs, true);
  ASSERT_EQ(fresh->monsterList.size(), 1u);
  EXPECT_EQ(fresh->monsterList.front(), monster);
  EXPECT_EQ(gd().crystal(), crystals - monster->getHireCost());
  tavern->doClose();
  h().advance(0.5, 0.05);
}

// On the title: the account registered, verified by the link of its mail, and the game saved to the
// server.
JSONNode PlayThroughTest::registerAndSave() {
  changeScene("MainScene");
  // The game as its own files give it back: what a read rebuilds (a guard's grow points come from
  // its table, a game's seed is drawn at its first read) is then the same on every machine.
  GameManager::saveLocalData();
  GameData::Instance.reset();
  PersistentData::Instance.reset();
  MapData::Instance.reset();
  EXPECT_TRUE(GameManager::loadLocalData(false));
  MainScene& s = *MainScene::Instance.get();
  dismiss(s);
  s.showRegisterDialog();
  h().advance(0.3, 0.05);
  auto* reg = dynamic_cast<RegisterDialog*>(s.registerDlg.get());
  EXPECT_NE(reg, nullptr);
  if (!reg) return {};
  reg->emailInputer->setText("rin@example.com");
  reg->pwdInputer->setText("caravan7");
  reg->cfmInputer->setText("caravan7");
  reg->doRegister();
  EXPECT_TRUE(pumpUntil([&] { return alertText(s) == text("S_SYS_REGISTER_USER_SUCCESS"); }));
  dismiss(s);
  h().advance(0.5, 0.05);
  const std::string link = server().mailLink("verify", "rin@example.com");
  EXPECT_FALSE(link.empty());
  EXPECT_TRUE(server().client->Get(link));
  auto* login = dynamic_cast<LoginDialog*>(s.loginDlg.get());
  EXPECT_TRUE(login && login->isVisible());
  if (!login) return {};
  login->doCheckVerifyStatus();
  EXPECT_TRUE(pumpUntil([&] { return alertText(s) == text("S_SYS_EMAIL_IS_VERIFIED"); }));
  EXPECT_TRUE(UserPref::isVerifiedAccount());
  dismiss(s);
  if (login->isVisible()) login->doClose();
  h().advance(0.5, 0.05);
  std::optional<int> code;
  GameManager::saveData([&](int c) { code = c; }, true, false);
  EXPECT_TRUE(pumpUntil([&] { return code.has_value(); }, 8.0));
  EXPECT_EQ(code.value_or(-99), 0);
  dismiss(s);
  return gameRecord();
}

// Another data folder on another device: a new game until the login brings the saved one back.
void PlayThroughTest::logInElsewhere(const JSONNode& expected) {
  const std::string second = useAnotherMachine("DEVICE-B");
  MainScene& s = title();
  ASSERT_FALSE(gd().isTutorialCompeleted()) << "a new game here first";
  s.showLoginDialog(true);
  h().advance(0.3, 0.05);
  auto* login = dynamic_cast<LoginDialog*>(s.loginDlg.get());
  ASSERT_NE(login, nullptr);
  login->doGeneralLogin();
  login->emailInputer->setText("rin@example.com");
  login->pwdInputer->setText("caravan7");
  login->doSubmitLogin(true, false);
  // Last on the other device: asked, then the server's game is offered over this one.
  ASSERT_TRUE(pumpUntil([&] { return confirmText(s) == text("System/S_SYS_FORCE_LOGIN"); }));
  h().advance(0.3, 0.05);
  s.doConfirmOkay();
  ASSERT_TRUE(pumpUntil([&] { return confirmText(s).find(':') != std::string::npos; }));
  h().advance(0.3, 0.05);
  s.doConfirmOkay();
  ASSERT_TRUE(pumpUntil([] { return GameData::Instance && GameData::Instance->isTutorialCompeleted(); }));
  h().advance(0.5, 0.05);
  expectSameGame(expected, gameRecord());
  // And so it stays in this folder's own save.
  GameData::Instance.reset();
  ASSERT_TRUE(GameManager::loadLocalData(false));
  expectSameGame(expected, gameRecord());
  leaveAfterARefusedSave(s);
  std::filesystem::remove_all(second);
  setenv("WAYMARKET_HOME", home().c_str(), 1);
}

// The password is reset by mail elsewhere: this machine's login is refused at the exit's save, which
// says why and quits all the same, the game saved here.
void PlayThroughTest::leaveAfterARefusedSave(MainScene& s) {
  dismiss(s);
  ASSERT_EQ(
      server().post(wm::protocol::kPathForgetLogin, {{"uid", "rin@example.com"}, {"lang", "ja"}})["code"], 0);
  const std::string link = server().mailLink("reset", "rin@example.com");
  ASSERT_FALSE(link.empty());
  auto changed =
      server().client->Post(link, "password=wagon9&confirm=wagon9", "application/x-www-form-urlencoded");
  ASSERT_TRUE(changed && changed->status == 200);
  s.doExit();
  h().advance(0.5, 0.05);
  s.doConfirmOkay();
  ASSERT_TRUE(pumpUntil([&] { return alertText(s) == text("System/S_SYS_PASSWORD_CHANGED"); }, 8.0));
  h().advance(0.6, 0.05);
  s.hideAlert();
  ASSERT_TRUE(pumpUntil([&] { return alertText(s) == text("System/S_SYS_EXIT_APP_OKAY"); }));
  h().advance(0.6, 0.05);
  s.hideAlert();
  h().advance(0.6, 0.05);
  EXPECT_TRUE(h().app().quitRequested());
  EXPECT_TRUE(engine::Files::isDir(GameData::getDirPath()));
}

// A child process saves the game and is killed after writing its new file, before that file takes
// its name: the newest complete save is what loads, the same game record by record.
void PlayThroughTest::killInTheMiddleOfASave() {
  engine::Http::shutdown();
  GameData::Instance.reset();
  PersistentData::Instance.reset();
  MapData::Instance.reset();
  ASSERT_TRUE(GameManager::loadLocalData(false));
  engine::Clock::setFixedUnix(engine::Clock::unixSeconds() + 5);
  GameManager::saveLocalData();
  const JSONNode complete = gameRecord();
  auto names = [] {
    std::vector<std::string> list;
    for (const auto& e : std::filesystem::directory_iterator(GameData::getDirPath()))
      list.push_back(e.path().filename().string());
    return list;
  };
  const size_t files = names().size();
  killtest::killMidSave([] {
    engine::Clock::setFixedUnix(engine::Clock::unixSeconds() + 5);
    GameData::Instance->setMoney(GameData::Instance->money() + 1000);
    GameManager::saveLocalData();
  });
  if (HasFatalFailure()) return;
  // The new file was written under its temporary name only.
  const auto left = names();
  EXPECT_EQ(left.size(), files + 1);
  EXPECT_EQ(
      std::count_if(left.begin(), left.end(),
                    [](const std::string& n) { return n.size() > 4 && n.substr(n.size() - 4) == ".tmp"; }),
      1);
  GameData::Instance.reset();
  PersistentData::Instance.reset();
  MapData::Instance.reset();
  ASSERT_TRUE(GameManager::loadLocalData(false));
  expectSameGame(complete, gameRecord());
}

}  // namespace

TEST_F(PlayThroughTest, ANewPlayersGameFromTheFirstStartToAnotherMachine) {
  serve();
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  ASSERT_FALSE(engine::Files::isDir(GameData::getDirPath())) << "a fresh data folder";
  start(engine::SceneManager::buildOrder().front());
  EXPECT_EQ(currentScene(), "LoadingScene");
  h().advance(1.0, 0.05);
  EXPECT_EQ(UserPref::getLanguageCode(), "ja") << "the language the machine names";
  ASSERT_TRUE(pumpUntil([] { return currentScene() == "MainScene"; }, 6.0));
  MainScene& title = *MainScene::Instance.get();
  // The server road asks a new player to register once; later, from the title's button.
  ASSERT_TRUE(pumpUntil([&] { return confirmText(title) == text("S_POPMSG_ASK_REGISTER"); }));
  answer(title, false);
  ASSERT_TRUE(h().click("UICanvas/Container/Main Menu Panel/Btn Enter"));
  ASSERT_TRUE(pumpUntil([] { return currentScene() == "MapScene"; }, 4.0))
      << currentScene() << " alert: " << alertText(title) << " confirm: " << confirmText(title);
  EXPECT_TRUE(gd().bNewGame || gd().carriages.size() == 1u);

  playTheTour();
  const std::shared_ptr<Carriage> scout = gd().carriages.back();
  // Two more villages to trade with: the carriage drives to each, and each gets a guild by its job.
  const std::shared_ptr<Village> home = gd().villages.back();
  const auto [second, roadB] = maproute::nearestByRoad(map(), home, gd().villages);
  ASSERT_NE(second, nullptr);
  std::vector<std::shared_ptr<Village>> rest;
  for (const auto& v : gd().villages)
    if (v != home && v != second) rest.push_back(v);
  const auto [third, roadC] = maproute::nearestByRoad(map(), second, rest);
  ASSERT_NE(third, nullptr);
  for (const auto& v : {second, third}) {
    drive(scout, v->coordinate, 120.0);
    enterVillage(v->index);
    growAVillage();
    backToMap();
  }
  setRouteInTheEditor(scout, {home, second, third});
  std::shared_ptr<Carriage> trader = scout;
  playADay(trader);
  if (HasFatalFailure()) return;
  openTheMapsListsFromTheirButtons(trader);
  if (HasFatalFailure()) return;
  fightAMapEventAndOpenAChest(trader);
  if (HasFatalFailure()) return;
  enterVillage(home->index);
  hireAGuard();
  if (HasFatalFailure()) return;
  backToMap();
  const JSONNode saved = registerAndSave();
  if (HasFatalFailure()) return;
  logInElsewhere(saved);
  if (HasFatalFailure()) return;
  killInTheMiddleOfASave();
}
