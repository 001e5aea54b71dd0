// The pictures every run starts with (loading, title and its windows, the status bar, the map) and
// what every picture shares: the list, the mid-game and late-map states, the set-up of the game's
// resources and scenes, and the preparation of one picture in a harness of its own.
#include <SDL_keycode.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/screenshots.h"
#include "core/const.h"
#include "core/json_node.h"
#include "core/user_pref.h"
#include "dialogs/login_dialog.h"
#include "dialogs/setting_dialog.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/online_ui_scene.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layouts.h"
#include "layouts/scene_widgets.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/map/map_scene.h"
#include "scenes/scenes.h"
#include "scenes/title/main_scene.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"
#include "world/temp_data.h"
#include "world/village.h"

std::vector<Shot>& allShots() {
  static std::vector<Shot> all;
  return all;
}

namespace shots {

// A game in the middle of its run: money in gold and coins, crystals, full stamina.
void prepareMidGame() {
  if (GameData* gd = GameData::Instance.get()) {
    gd->setMoney(1234567);
    gd->setCrystal(86);
    gd->setStamina(100);
  }
  // A game in its middle is past the tour: the new game's welcome is put away (the tutorial pictures
  // show their own step afterwards), and the bar shows what the picture set.
  if (GameData* gd = GameData::Instance.get()) gd->setTutorialCompleted();
  if (BaseScene* s = BaseScene::getCurrBaseScene()) {
    if (s->isShowingTutorial()) s->hideTutorial();
    s->updateStatusBar();
  }
}

// A late game on the map: every village visited (the whole map revealed) and twenty carriages with
// full guards standing at the villages; then the camera close on a village or over the whole map.
void prepareLateMap(bool bZoomOut) {
  MapScene* s = MapScene::Instance.get();
  GameData* gd = GameData::Instance.get();
  if (!s || !gd) return;
  prepareMidGame();
  for (const auto& v : gd->villages) v->bVisited = true;
  for (size_t i = 0; i < 20 && i < gd->villages.size(); ++i) {
    auto c = Carriage::getInstance(gd->villages[i]->coordinate, 3);
    c->maxMonsters = 4;
    gd->addCarriage(c);
  }
  if (TempData* td = TempData::Instance()) td->bHasVisitedAllVillages = true;
  s->updateDisplay();
  s->revealFullMap();
  if (bZoomOut) {
    const engine::Vec2 size = s->getMapSize();
    s->focusPos({size.x / 2.0f, -size.y / 2.0f});
    for (int i = 0; i < 3; ++i) s->didMouseScrollWheel(false);
  } else {
    s->focusPos(gd->villages[14]->getPosition());
  }
}

}  // namespace shots

namespace {

using engine::testing::Harness;

// A plain game scene that shows only the status bar, over the title's night colour.
void buildStatusBarScene() {
  engine::GameObject& cam = engine::GameObject::create("MainCamera");
  cam.setPosition({0.0f, 0.0f, -10.0f});
  cam.addComponent<engine::Camera>();
  engine::GameObject& canvas = engine::Canvas::create("UICanvas");
  canvas.setActive(false);
  engine::GameObject& obj = engine::GameObject::create("The Scene Controller");
  obj.setActive(false);
  BaseScene& scene = obj.addComponent<BaseScene>();
  scene.UICanvas = &canvas;
  MyStatusBar& bar = layout::statusBar(&canvas);
  scene.statusBar = &bar;
  bar.staminaPanel->setActive(true);
  BaseScenePartLayouts::attach(scene);
  obj.setActive(true);
  shots::prepareMidGame();
  canvas.setActive(true);
}

MainScene* title() {
  return MainScene::Instance.get();
}

// The stored account of a picture: none, or a sample player.
void storeLogin(bool bLogined, bool bVerified) {
  UserPref::setUserId(bLogined ? "mira@example.com" : "");
  UserPref::setToken(bLogined ? "0123456789abcdef" : "");
  UserPref::setNickname(bLogined ? "Mira" : "");
  UserPref::setVerifiedAccount(bVerified);
  if (MainScene* s = title()) s->updateUserPanel();
}

// A verified player's account sheet, opened and grown, then one of its buttons.
void fromUserSheet(Harness& h, void (MainScene::*press)()) {
  storeLogin(true, true);
  MainScene* s = title();
  if (!s) return;
  s->showUserInfoDialog();
  h.advance(0.6);
  (s->*press)();
}

const ShotRegistrar kCoreShots({
    {"loading", "LoadingScene", 1.1, {}},
    {"title", "MainScene", 1.5, {}},
    {"title_console", "MainScene", 1.0,
     [](Harness&) {
       if (MainScene* s = title()) s->doShowConsole();
     }},
    {"title_credits", "MainScene", 1.0,
     [](Harness&) {
       if (MainScene* s = title()) s->showCreditDialog();
     }},
    {"title_restart", "MainScene", 1.0,
     [](Harness&) {
       if (MainScene* s = title()) s->doRestart();
     }},
    {"title_toast", "MainScene", 0.6,
     [](Harness&) {
       // Enter opens the map now: the toast is the one a scene still to come gives.
       if (MainScene* s = title()) s->growl(std::string("Popup/S_POPMSG_COMING_SOON"));
     }},
    {"title_login", "MainScene", 1.0,
     [](Harness&) {
       storeLogin(false, false);
       if (MainScene* s = title()) s->showLoginDialog(true);
       if (auto* d = title() ? dynamic_cast<LoginDialog*>(title()->loginDlg.get()) : nullptr)
         d->doGeneralLogin();
     }},
    {"title_login_account", "MainScene", 1.0,
     [](Harness&) {
       storeLogin(true, false);
       if (MainScene* s = title()) s->showLoginDialog(false);
     }},
    {"title_register", "MainScene", 1.0,
     [](Harness&) {
       storeLogin(false, false);
       if (MainScene* s = title()) s->showRegisterDialog();
     }},
    // The e-mail and the password typed, each left by Tab: the password is marked valid and the
    // confirmation, reached but not yet typed in, shows no error.
    {"title_register_tab", "MainScene", 1.0,
     [](Harness& h) {
       storeLogin(false, false);
       if (MainScene* s = title()) s->showRegisterDialog();
       h.advance(0.5);
       engine::EventSystem::typeText("kai@example.com");
       h.tapKey(SDLK_TAB);
       engine::EventSystem::typeText("secret42");
       h.tapKey(SDLK_TAB);
     }},
    {"title_language", "MainScene", 1.5,
     [](Harness&) {
       if (MainScene* s = title()) s->showLanguageDialog();
     }},
    {"title_settings", "MainScene", 1.0,
     [](Harness&) {
       if (MainScene* s = title()) s->showSettingDialog();
     }},
    // The notched layout switched on: its shift slider shows.
    {"title_settings_notch", "MainScene", 1.0,
     [](Harness& h) {
       MainScene* s = title();
       if (!s) return;
       s->showSettingDialog();
       h.advance(0.5);
       if (auto* d = dynamic_cast<SettingDialog*>(s->settingDlg.get())) d->doSwitchShiftStatusBar();
     }},
    // Music and sound switched off: their buttons show the crossed-out icons.
    {"title_sound_off", "MainScene", 1.0,
     [](Harness&) {
       if (MainScene* s = title()) {
         s->doSwitchMusicVolume();
         s->doSwitchSoundEffectVolume();
       }
     }},
    // A redeem code the server granted: the alert lists what it gave.
    {"title_redeem", "MainScene", 1.0,
     [](Harness&) {
       JSONNode data = JSONNode::object();
       data.set("status", static_cast<int>(Const::RedeemCodeStatus::Available));
       data.set("type", static_cast<int>(Const::RedeemCodeType::GainMoney));
       data.set("amount", 500);
       if (MainScene* s = title()) s->applyRedeemAnswer("welcome500", data);
     }},
    {"title_user_logged_out", "MainScene", 0.6,
     [](Harness&) {
       storeLogin(false, false);
       if (MainScene* s = title()) s->updateUserPanel();
     }},
    {"title_user_logged_in", "MainScene", 0.6,
     [](Harness&) {
       storeLogin(true, true);
       if (MainScene* s = title()) s->updateUserPanel();
     }},
    {"title_user_info", "MainScene", 1.0,
     [](Harness&) {
       storeLogin(true, true);
       if (MainScene* s = title()) s->showUserInfoDialog();
     }},
    {"title_user_offline", "MainScene", 0.6,
     [](Harness&) {
       storeLogin(true, true);
       if (MainScene* s = title()) {
         s->updateUserPanel();
         s->showConnectionError();
       }
     }},
    // The mid-game values set once the scene has loaded its game, which would replace them.
    {"status_bar", "StatusBarPreview", 1.0, [](Harness&) { shots::prepareMidGame(); }},
    {"map_new_game", "MapScene", 1.5, {}},
    {"map_late_zoomed_in", "MapScene", 1.0, [](Harness&) { shots::prepareLateMap(false); }},
    {"map_late_zoomed_out", "MapScene", 1.0, [](Harness&) { shots::prepareLateMap(true); }},
});

// --- More states of the title: the second restart question, the story button, the account
// sheet's nickname and deletion prompts, the log-out questions and the news.

LoginDialog* loginDialog() {
  return title() ? dynamic_cast<LoginDialog*>(title()->loginDlg.get()) : nullptr;
}

// The server's news as its answer brings it: a text for every language and one in Chinese.
JSONNode sampleNews() {
  JSONNode data = JSONNode::object();
  data.set("pkey", 20260301);
  data.set("message",
           "Spring fair: from 1 to 14 March every village market pays five percent more for goods "
           "of the first tier.");
  data.set("message_zh", "春季市集：3月1日至14日，每個村莊的市場收購第一階貨物時多付百分之五。");
  return data;
}

const ShotRegistrar kTitleStateShots({
    // The first question answered with OK: the second, last one comes.
    {"title_restart_second", "MainScene", 1.0,
     [](Harness& h) {
       MainScene* s = title();
       if (!s) return;
       s->doRestart();
       h.advance(0.6);
       s->doConfirmOkay();
     }},
    // The story has no scene of its own yet: the button says so.
    {"title_story", "MainScene", 0.6,
     [](Harness&) {
       if (MainScene* s = title()) s->doViewStory();
     }},
    {"title_nickname", "MainScene", 1.0, [](Harness& h) { fromUserSheet(h, &MainScene::doChangeNickname); }},
    {"title_delete_account", "MainScene", 1.0,
     [](Harness& h) { fromUserSheet(h, &MainScene::doDeleteAccount); }},
    {"title_logout_confirm", "MainScene", 1.0,
     [](Harness& h) {
       storeLogin(true, false);
       if (MainScene* s = title()) s->showLoginDialog(false);
       h.advance(0.6);
       if (LoginDialog* d = loginDialog()) d->doLogout();
     }},
    // Forgetting the stored login keeps the local game.
    {"title_reset_login_confirm", "MainScene", 1.0,
     [](Harness& h) {
       storeLogin(true, false);
       if (MainScene* s = title()) s->showLoginDialog(false);
       h.advance(0.6);
       if (LoginDialog* d = loginDialog()) d->doResetLogin();
     }},
    {"title_news", "MainScene", 1.0,
     [](Harness&) {
       if (MainScene* s = title()) s->applyNewsAnswer(true, 0, sampleNews());
     }},
});

}  // namespace

namespace shots {

// 1 March 2026, 12:00 UTC.
constexpr int64_t kShotsUnix = 1772366400;

void setUp(const std::string& home) {
  setenv("WAYMARKET_HOME", home.c_str(), 1);
  // No network: the title's server road stays quiet in every picture.
  engine::Device::sources().netClass = home + "/no-net";
  Scenes::addAssetRoots();
  Layouts::registerAll();
  SceneOnlineUi::installForScenes();
}

std::unique_ptr<Harness> run(const Shot& shot, const std::string& lang, const std::string& home) {
  // Every run draws the same pictures, so two runs can be compared byte for byte: each picture starts
  // from the same generators and the same wall-clock time, whichever pictures were drawn before it.
  engine::Random::seed(20260101);
  engine::Random::seedShuffle(20260101);
  engine::Clock::setFixedUnix(kShotsUnix);
  // Each picture from an empty save folder of its own: no picture sees the game of an earlier one.
  const std::string shotHome = home + "/" + lang + "-" + shot.name;
  engine::Files::createDirs(shotHome);
  setenv("WAYMARKET_HOME", shotHome.c_str(), 1);
  engine::Preferences::resetShared();
  GameData::Instance.reset();
  MapData::Instance.reset();
  PersistentData::Instance.reset();
  // The end of the previous picture's app ended its session, scene list included.
  Scenes::registerAll();
  engine::SceneManager::registerScene("StatusBarPreview", &buildStatusBarScene);
  engine::AppConfig config = Harness::defaultConfig();
  config.firstScene = shot.firstScene;
  auto h = std::make_unique<Harness>(config);
  UserPref::setLanguageCode(lang, true);
  h->advance(0.5);
  // Each map picture is a new game's map: its opening moves (the first village revealed, the
  // camera on it) are over before the picture sets its own state.
  if (std::string(shot.firstScene) == "MapScene") h->advance(0.6);
  if (shot.prepare) shot.prepare(*h);
  h->advance(shot.seconds);
  return h;
}

}  // namespace shots
