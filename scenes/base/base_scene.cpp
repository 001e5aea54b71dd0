// BaseScene's start-up, tick and autosave, background and return, camera drag, keys, the escape
// chain, the scene's saved tile map and the developer hooks every scene carries.
#include "scenes/base/base_scene.h"

#include <SDL.h>

#include <cmath>

#include "core/localization_manager.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/callable.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/template.h"
#include "engine/time.h"
#include "framework/alert_dialog.h"
#include "framework/camera_follow.h"
#include "framework/my_button.h"
#include "framework/my_dialog.h"
#include "framework/sound_manager.h"
#include "framework/text_widgets.h"
#include "scenes/hud/my_status_bar.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/temp_data.h"

namespace {

// A game scene keeps the display awake while it is open.
void keepScreenOn() {
  // The call is made only when SDL's video subsystem is up, so a start without video skips it.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

engine::GameObject* statusBarObject(const engine::Ref<MyStatusBar>& bar) {
  if (MyStatusBar* b = bar.get()) return &b->gameObject();
  return nullptr;
}

}  // namespace

// Null when no scene is current or when the current one is not a BaseScene, since dynamic_cast
// passes null through; callers must test the result.
BaseScene* BaseScene::getCurrBaseScene() {
  return dynamic_cast<BaseScene*>(MyScene::getCurrScene());
}

BaseScene* BaseScene::getTitleScene() {
  return dynamic_cast<BaseScene*>(MyScene::getTitleScene());
}

// --- Start-up ---

void BaseScene::onCreated() {
  MyScene::onCreated();
  keepScreenOn();
  // The managers come up before the local save is loaded below, because loadLocalData goes through
  // GameManager.
  initManagers();
  TempData* td = TempData::Instance();
  if (td) td->init();
  const bool bLoaded = GameManager::loadLocalData(bRetryLoadGameData);
  // Written after td->init(), so that init cannot overwrite the outcome of the load. A failed load
  // does not stop the start-up; it is just recorded here.
  if (td) td->bLoadDataSuccess = bLoaded;
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->init();
  updateContainerPos(-1.0f);
  if (engine::GameObject* bar = statusBarObject(statusBar)) bar->setActive(bShowStatusBar);
  if (engine::GameObject* arrow = arrowIndicator.get()) arrow->setActive(false);
  if (MyPopupPanel* p = popMenu.get()) p->hide(true);
  if (MyPopupPanel* p = popInfo.get()) p->hide(true);
  if (MyButton* b = btnViewInfo.get()) {
    // The handlers capture a Ref and test it on each call instead of holding a bare `this`.
    engine::Ref<BaseScene> self(this);
    // Held, the info shows until the release; a short click leaves it on until the next click.
    b->onMouseDownCB = [self](MyButton* btn) {
      if (!self) return;
      // The press decides what its release will do. First click: bMoreInfoToggled is false, so the
      // info shows; a release after 0.1 s sets the toggle and leaves it on. Second click: the
      // toggle is moved into bMoreInfoPressHides, nothing is shown again, and the release hides
      // the info however short it was.
      self->bMoreInfoPressHides = self->bMoreInfoToggled;
      self->bMoreInfoToggled = false;
      if (!self->bMoreInfoPressHides) self->showMoreInfo(btn);
    };
    b->onMouseUpCB = [self](MyButton* btn) {
      if (!self) return;
      // Held for 0.5 s, the press fails the 0.3 s test and the release hides the info. A null
      // button also ends in hiding.
      if (!self->bMoreInfoPressHides && btn && btn->pressedTime < MORE_INFO_HOLD_SECONDS)
        self->bMoreInfoToggled = true;
      else
        self->hideMoreInfo(btn);
    };
  }
  if (engine::GameObject* canvas = UICanvas.get()) {
    if (engine::GameObject* temp = canvas->findChild(TEMP_OBJECTS_NAME)) {
      // The direct children are switched off one by one; the object that holds them keeps its own
      // state.
      for (engine::GameObject* c : temp->children()) c->setActive(false);
    }
  }
  initTestingMode();
}

void BaseScene::initManagers() {
  if (GameManager* gm = GameManager::Instance()) gm->init(false);
  SoundManager::init();
}

void BaseScene::onStarted() {
  MyScene::onStarted();
}

void BaseScene::reset(bool bForce) {
  MyScene::reset(bForce);
  playBGM();
}

void BaseScene::playBGM() {
  // Silent unless the scene both allows music and names a track.
  if (bPlayingBGM && !bgmName.empty()) SoundManager::playBGM(bgmName, true);
}

void BaseScene::loadFromTemplate() {
  MyScene::loadFromTemplate();
  // The press indicator is made ahead, off-screen, so that the first long press does not wait for
  // it; hidden again at once, so that it does not count as shown.
  MyScene::showPressingIndicator({-9999.0f, -9999.0f});
  MyScene::hidePressingIndicator();
}

// Puts the container's top shift together from the safe area and an extra distance. With a safe
// area of 44 and tmpOffset 10, y becomes -54. Passing -1 fails the "> -1" test and takes the
// stored distance instead, while 0 is a valid preview. Without a notched display y is 0, which
// also undoes an earlier shift.
void BaseScene::updateContainerPos(float tmpOffset) {
  engine::GameObject* c = container.get();
  if (!c) return;
  float y = 0.0f;
  if (UserPref::isUIDisplayModeNotched()) {
    const float shift =
        tmpOffset > -1.0f ? tmpOffset : static_cast<float>(UserPref::getStatusBarShiftDistance());
    y = -MyUtils::getSafeAreaY() - shift;
  }
  c->setLocalPosition({0.0f, y, 0.0f});
}

// --- Tick and autosave ---

void BaseScene::tick() {
  MyScene::tick();
  // While saving is not allowed the countdown stands still, so it goes on from the same value
  // later.
  if (!isAbleToSaveData()) return;
  TempData* td = TempData::Instance();
  if (!td) return;
  // Counted even with bAutoSave off. The value may then fall below zero, and the first tick after
  // switching autosave on saves at once.
  td->autoSaveCountDown -= 1;
  if (bAutoSave && td->autoSaveCountDown <= 0) {
    // Rewound before the save, so the next one is due a full interval of ticks later whatever
    // saveData does.
    td->autoSaveCountDown = Const::AUTO_SAVE_DATA_INTERVAL;
    GameManager::saveData(nullptr, true, true);
  }
}

void BaseScene::periodCall(float interval) {
  MyScene::periodCall(interval);
  // Whatever the player did meanwhile, the running step still shows or has moved on.
  if (bTutorialEnabled && !isShowingAlertCfmPrompt()) keepTutorial();
}

// The gate for both the autosave and the save on going to the background. Without game data, or
// before the tutorial is completed, neither writes anything.
bool BaseScene::isAbleToSaveData() {
  return GameData::Instance && GameData::Instance->isTutorialCompeleted();
}

// --- Background and return ---

void BaseScene::onAppPause(bool paused) {
  MyScene::onAppPause(paused);
  TempData* td = TempData::Instance();
  // The flags are set before didAppSleep or didAppResume runs, so a scene's override of those
  // hooks can already read them. bHaveReturnApp is raised on a return and not lowered here.
  if (td) {
    if (!paused) td->bHaveReturnApp = true;
    td->bAppEnterBackground = paused;
  }
  if (paused)
    didAppSleep();
  else
    didAppResume();
}

void BaseScene::didAppSleep() {
  if (isAbleToSaveData()) GameManager::saveData(nullptr, false, true);
}

void BaseScene::didAppResume() {
  TempData* td = TempData::Instance();
  if (!td) return;
  // Counted from the app's start or its last return, not from the time spent away.
  const int elapsed = MyUtils::getElapsedSeconds(td->lastEnterAppTime);
  // The old time is read above before it is replaced here. Started at 9:00 and back at 12:00, the
  // count restarts at 12:00; a return at 21:00 then gives nine hours, over the limit of eight,
  // even if the player was away for a minute.
  td->lastEnterAppTime = MyUtils::getNowDate();
  td->bCheckProgressByRealTime = true;
  if (elapsed > MAX_IDLE_TIME) {
    // Set before the relogin routine starts, and the return below leaves out the device check for
    // this comeback.
    bReLogin = true;
    GameManager::processReloginRoutine("System/S_SYS_IDLE_TOO_LONG", false);
    return;
  }
  if (bCheckDeviceId) GameManager::processCheckDeviceIdRoutine();
}

// --- Pause and resume ---

bool BaseScene::pause(bool bShowLabel) {
  const bool r = MyScene::pause(bShowLabel);
  // The top dialog follows only when the scene itself really changed state, so the two stay in
  // step. resume() mirrors this and looks the top dialog up afresh.
  if (r) {
    if (MyDialog* dlg = MyDialog::getLastVisibleDialog()) dlg->pause();
  }
  return r;
}

bool BaseScene::resume() {
  const bool r = MyScene::resume();
  if (r) {
    if (MyDialog* dlg = MyDialog::getLastVisibleDialog()) dlg->resume();
  }
  return r;
}

// --- Camera drag and keys ---

void BaseScene::onFrame() {
  MyScene::onFrame();
  // bDragging describes one frame: cleared here, then set again by readCameraShift or
  // followPrimaryPress if the camera is to move.
  bDragging = false;
  // A drag ends with its button wherever the pointer is: released over a control or under a window,
  // the camera must not go on following the pointer.
  if (bMouseDown && !engine::Input::getMouseButton(1)) bMouseDown = false;
  const engine::Vec2 shift = readCameraShift();
  if (bDragging) {
    if (SmoothCamera2D* cam = getSmoothCamera()) cam->translate({shift.x, shift.y, 0.0f});
    // The hook runs after the camera has been moved, so a scene that reads the camera there gets
    // the new position.
    didShiftCamera();
  }
  // The end of the press is looked for here and not in followPrimaryPress, which is not reached
  // while the pointer is over a control or a popup is open. It comes after the shift is read, so
  // the press is still active for its last move.
  CameraPress& p = cameraPress;
  if (p.bActive) {
    // For a touch, any finger count other than one ends the press, so a second finger stops the
    // drag. Testing the count first also keeps getTouch(0) from being asked when no finger is
    // down.
    const bool bEnded = p.bTouch ? engine::Input::touchCount() != 1 ||
                                       engine::Input::getTouch(0).phase == engine::TouchPhase::Ended ||
                                       engine::Input::getTouch(0).phase == engine::TouchPhase::Canceled
                                 : !engine::Input::getMouseButton(0);
    if (bEnded) {
      p.bActive = false;
      // bDragged is left as it was: together with this frame number it lets isPressDraggingCamera
      // still report the drag during the frame of the release.
      p.endFrame = engine::Time::frameCount();
    }
  }
}

// Sums the shift from keys, the primary press and the right button, in world units. The early
// returns hand back what has been gathered so far, so scrolling by keys survives when the mouse
// part is skipped.
engine::Vec2 BaseScene::readCameraShift() {
  engine::Vec2 shift;
  if (bKeyboardShift) {
    if (isShowingPopupDlg()) return shift;
    // Opposite keys held together cancel out to 0.
    const int h = (engine::Input::getKey(SDLK_RIGHT) ? 1 : 0) - (engine::Input::getKey(SDLK_LEFT) ? 1 : 0);
    const int v = (engine::Input::getKey(SDLK_UP) ? 1 : 0) - (engine::Input::getKey(SDLK_DOWN) ? 1 : 0);
    if (h != 0 || v != 0) {
      bDragging = true;
      const float dt = engine::Time::deltaTime();
      // Scaled by the frame time so that speed does not depend on the frame rate: at 12 units per
      // second and a frame of 1/60 s, a step is 0.2 units. Each axis gets the full speed, so a
      // diagonal is faster than a straight line.
      shift = {dt * static_cast<float>(h) * cameraScrollSpeed,
               dt * static_cast<float>(v) * cameraScrollSpeed};
    }
  }
  if (bMouseShift) {
    // The keys go on scrolling wherever the pointer rests; a drag waits while it is over a control.
    if (isShowingPopupDlg() || MyUtils::isClickingGUI() || isPointerOverWindow()) return shift;
    followPrimaryPress(shift);
    if (engine::Input::getMouseButtonDown(1)) {
      // Starting point for the right-button drag. A press that begins over a control does not get
      // here, so it does not start one.
      lastClickPos = engine::Input::mousePosition();
      bMouseDown = true;
    }
    if (engine::Input::getMouseButtonUp(1)) bMouseDown = false;
  }
  if (bMouseDown) {
    const engine::Vec2 pointer = engine::Input::mousePosition();
    const engine::Vec2 d = (pointer - lastClickPos) * MyUtils::getPixelRatio();
    // Moves too small to count add up until they do: a slow drag on a tall screen still pans.
    if (std::fabs(d.x) > MIN_DRAGGING_DISTANCE || std::fabs(d.y) > MIN_DRAGGING_DISTANCE) {
      bDragging = true;
      // Moved on only when the step counted. If a pixel were 0.004 units, moves of one pixel would
      // give 0.004, 0.008 and then 0.012, which passes 0.01 and pans by all three.
      lastClickPos = pointer;
      // Subtracted because the camera goes against the pointer, which makes the world appear to
      // move with it.
      shift -= d;
    }
  }
  return shift;
}

// Follows one finger or the left mouse button and adds its pan to `shift`. It keeps its state in
// cameraPress, which onFrame closes and isPressDraggingCamera reads.
void BaseScene::followPrimaryPress(engine::Vec2& shift) {
  CameraPress& p = cameraPress;
  auto begin = [&p](engine::Vec2 at, bool bTouch) {
    // Replacing the whole struct clears bDragged and endFrame left by the press before.
    p = CameraPress{};
    p.bActive = true;
    p.bTouch = bTouch;
    p.startPos = at;
    p.lastPos = at;
  };
  if (engine::Input::touchCount() == 1) {
    // One finger keeps the world point it put down under it; it pans from its first move.
    const engine::Touch t = engine::Input::getTouch(0);
    const engine::Vec2 world = MyUtils::getWorldPos(t.position).xy();
    if (t.phase == engine::TouchPhase::Began) {
      startTouchPos = world;
      begin(t.position, true);
    } else if (t.phase == engine::TouchPhase::Moved && p.bActive && p.bTouch) {
      // The pan below may start earlier than this: bDragged just decides whether the release still
      // counts as a click. Once set it stays set, even if the finger returns to where it began.
      if (engine::Vec2::distance(t.position, p.startPos) >= DRAG_START_DISTANCE) p.bDragged = true;
      // startTouchPos is not moved on, because the camera's own motion closes the gap. A finger
      // put down at world x 5 that now lies over 4 gives d = 1; with the camera moved by 1, it
      // lies over 5 again.
      const engine::Vec2 d = startTouchPos - world;
      if (std::fabs(d.x) > MIN_DRAGGING_DISTANCE || std::fabs(d.y) > MIN_DRAGGING_DISTANCE) {
        bDragging = true;
        shift += d;
      }
    }
    return;
  }
  // Touches also arrive as the left button: only a mouse without fingers down drags by it.
  if (engine::Input::touchCount() != 0) return;
  const engine::Vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::getMouseButtonDown(0)) {
    begin(pointer, false);
    return;
  }
  // A press that began over a control did not pass through begin(), so moving it off the control
  // does not pan.
  if (!p.bActive || p.bTouch) return;
  // Example: pressed at x 100, the pointer at 106 does nothing; at 112 it has gone 12 pixels, past
  // the threshold of 10. As lastPos is still 100, the pan covers all 12.
  if (!p.bDragged && engine::Vec2::distance(pointer, p.startPos) >= DRAG_START_DISTANCE) p.bDragged = true;
  if (!p.bDragged) return;
  // The first step of the drag takes the whole way from the press: the camera moves by the pointer's
  // travel.
  const engine::Vec2 d = (pointer - p.lastPos) * MyUtils::getPixelRatio();
  if (std::fabs(d.x) > MIN_DRAGGING_DISTANCE || std::fabs(d.y) > MIN_DRAGGING_DISTANCE) {
    bDragging = true;
    p.lastPos = pointer;
    shift -= d;
  }
}

// Tells a camera drag from a click, including in the frame of the release, when the press is no
// longer active but its endFrame matches. From the next frame on the answer is false.
bool BaseScene::isPressDraggingCamera() const {
  const CameraPress& p = cameraPress;
  if (!p.bActive) return p.bDragged && p.endFrame == engine::Time::frameCount();
  if (p.bDragged) return true;
  // Moved past the threshold in the frame of the release, before the camera could follow.
  if (p.bTouch && engine::Input::touchCount() == 0) return false;
  // The current position is measured here as well, so the answer does not depend on whether
  // onFrame has already handled this frame. getTouch(0) relies on the check above that a finger is
  // down.
  const engine::Vec2 now = p.bTouch ? engine::Input::getTouch(0).position : engine::Input::mousePosition();
  return engine::Vec2::distance(now, p.startPos) >= DRAG_START_DISTANCE;
}

void BaseScene::didMouseDown(engine::Vec3 mousePos) {
  MyScene::didMouseDown(mousePos);
  if (bClickMoving && !isShowingPopupDlg()) playClickEffect(mousePos.xy());
}

void BaseScene::didMouseUp(engine::Vec3 mousePos) {
  MyScene::didMouseUp(mousePos);
}

void BaseScene::detectKeyCode() {
  if (engine::Input::getKeyUp(SDLK_ESCAPE)) processEscapeFunc();
}

void BaseScene::pressDirectionKey(Const::Direction dir) {
  switch (dir) {
    case Const::Direction::Left:
      shiftCamera({-DIRECTION_KEY_SHIFT, 0.0f, 0.0f});
      break;
    case Const::Direction::Right:
      shiftCamera({DIRECTION_KEY_SHIFT, 0.0f, 0.0f});
      break;
    case Const::Direction::Down:
      shiftCamera({0.0f, -DIRECTION_KEY_SHIFT, 0.0f});
      break;
    case Const::Direction::Up:
      shiftCamera({0.0f, DIRECTION_KEY_SHIFT, 0.0f});
      break;
    default:
      break;
  }
}

void BaseScene::resetCameraPosition() {
  if (SmoothCamera2D* cam = getSmoothCamera()) cam->resetPosition();
}

engine::GameObject* BaseScene::getSelectedObj() {
  return MyUtils::getSelectedGUI();
}

engine::Vec3 BaseScene::getCameraCenter() {
  return MyUtils::getCameraCenter(engine::Camera::main());
}

// --- Escape ---

bool BaseScene::isEscapable() {
  return !bTutorialEnabled;
}

// Each escape undoes one layer and returns: tutorial panel, progress bar, top dialog, and last the
// pause. The order matters, since a later layer must stay untouched while an earlier one is open.
// While a tutorial runs, the default isEscapable turns the whole chain off.
void BaseScene::processEscapeFunc() {
  if (!isEscapable()) return;
  if (engine::GameObject* panel = tutorialPanel.get(); panel && panel->activeInHierarchy()) {
    hideTutorialPanel();
    return;
  }
  if (isShowingProgress()) {
    hideProgress();
    return;
  }
  if (escapeLastVisibleDialog()) return;
  if (bPaused) resume();
}

bool BaseScene::escapeLastVisibleDialog() {
  MyDialog* dlg = MyDialog::getLastVisibleDialog();
  if (!dlg) return false;
  if (!dlg->isEscapable()) {
    growl("S_POPMSG_CANNOT_ESCAPE_DIALOG");
    SoundManager::playError(1);
    // The key counts as used although the dialog stays open; with false, processEscapeFunc would
    // go on and resume a paused game behind it.
    return true;
  }
  // The dialog gets the first say: it is closed from here only if its own handler reports that it
  // did not deal with the key.
  if (!dlg->processEscapeFunc()) dlg->doClose();
  return true;
}

// --- Dialog notifications ---

void BaseScene::dialogWillHide(MySceneDialog* dlg) {
  MyScene::dialogWillHide(dlg);
}

void BaseScene::dialogDidHide(MySceneDialog* dlg) {
  MyScene::dialogDidHide(dlg);
}

void BaseScene::updateStatusBar() {
  if (MyStatusBar* b = statusBar.get()) b->updateDisplay(true);
}

// --- Scenes and language ---

void BaseScene::doPrevScene() {
  GameManager::loadPrevScene();
}

void BaseScene::doNextScene() {
  GameManager::loadNextScene();
}

void BaseScene::goCreditScene() {
  // The state is saved before the scene change is asked for, while this scene is still the current
  // one.
  saveState();
  GameManager::changeSceneWithGeneralEffect("CreditScene");
}

bool BaseScene::doSwitchLanguage() {
  // A switch between two languages: "en" becomes "zh-TW", and any other code becomes "en".
  const std::string code = UserPref::getLanguageCode() == "en" ? "zh-TW" : "en";
  UserPref::setLanguageCode(code, false);
  log("##### set language code: " + code);
  return false;
}

// --- The scene's saved tile map ---

std::string BaseScene::getMapDataName() const {
  // One entry per scene: a scene named "Village" uses the key "MapData_Village".
  return "MapData_" + MyUtils::getCurrentSceneName();
}

// Replaces the contents of the scene's tile map with the saved text. Editor builds need bForce for
// it.
void BaseScene::loadMapData(bool bForce) {
  if (MyUtils::isEditorBuild() && !bForce) {
    log("In editor mode, don't load map data!");
    return;
  }
  engine::TilemapRenderer* tm = nullptr;
  for (engine::GameObject* root : engine::World::roots()) {
    // The assignment inside the condition is intended: the search stops at the first root that has
    // a renderer, and tm is null if none does.
    if ((tm = root->getComponentInChildren<engine::TilemapRenderer>(true))) break;
  }
  if (!tm || !tm->map || !MapData::Instance) {
    logWarning("there is no tile map or map data!");
    return;
  }
  // A missing or empty entry is not an error: the map keeps the tiles it has. Text that cannot be
  // read gives a warning and the method still goes on to the end.
  const std::optional<std::string> text = MapData::Instance->getData(getMapDataName());
  if (text && !text->empty()) {
    if (!tm->map->fromXml(*text)) logWarning("the map data cannot be read: " + getMapDataName());
  }
  // Dropped after the map is read, so that sprites cached for the earlier tiles are not kept for
  // the new ones.
  tm->clearSpriteCache();
  log("did load map data!");
}

// --- Developer hooks ---

void BaseScene::initTestingMode() {
  const bool bOn = UserPref::isDeveloperMode();
  engine::GameObject* canvas = UICanvas.get();
  // A panel set in the layout wins; the search by name under the canvas is for empty references.
  // Renaming either object there breaks this lookup.
  if (!testingPanel && canvas) testingPanel = canvas->findChild("Testing Panel");
  if (!debugConsole && canvas) debugConsole = canvas->findChild("Debug Console");
  // Sets both states, so a panel left visible in the layout is hidden when developer mode is off.
  if (engine::GameObject* p = testingPanel.get()) p->setActive(bOn);
  if (engine::GameObject* c = debugConsole.get()) c->setActive(bOn);
}

// Hides the panels without touching the developer mode setting, so the next initTestingMode shows
// them again.
void BaseScene::doHideTestingPanel() {
  if (engine::GameObject* p = testingPanel.get()) p->setActive(false);
  if (engine::GameObject* c = debugConsole.get()) c->setActive(false);
}

// The default just logs. The info button's handlers from onCreated call this and hideMoreInfo as
// virtuals, so a scene that overrides them needs no handlers of its own.
void BaseScene::showMoreInfo(MyButton* btn) {
  (void)btn;
  log("showMoreInfo");
}

void BaseScene::hideMoreInfo(MyButton* btn) {
  (void)btn;
  log("hideMoreInfo");
}

// --- Calls by name from layouts, buttons and pop-menu rows ---

const engine::CallTableBase* BaseScene::callTable() const {
  // Built once and shared by all objects of the class; being static, its address stays valid for
  // callers. The pointers to virtual methods dispatch virtually, so a scene's override runs even
  // though the entry names BaseScene. The strings are what layouts and pop-menu rows refer to:
  // renaming one means changing it there too.
  static const engine::CallTable<BaseScene> table({
      {"processEscapeFunc", &BaseScene::processEscapeFunc},
      {"doClickBgMask", &BaseScene::doClickBgMask},
      {"doClosePopMenu", &BaseScene::doClosePopMenu},
      {"hidePopInfo", &BaseScene::hidePopInfo},
      {"doClickTutPanel", &BaseScene::doClickTutPanel},
      {"doPrevScene", &BaseScene::doPrevScene},
      {"doNextScene", &BaseScene::doNextScene},
      {"doHideTestingPanel", &BaseScene::doHideTestingPanel},
      {"hideAllDialogs", &BaseScene::hideAllDialogs},
      {"hideProgress", &BaseScene::hideProgress},
      {"updateDisplay", &BaseScene::updateDisplay},
      {"playBGM", &BaseScene::playBGM},
      {"hideCreatureInfoDialog", &BaseScene::hideCreatureInfoDialog},
      {"hideCreatureEqDialog", &BaseScene::hideCreatureEqDialog},
      {"hideItemInfoDialog", &BaseScene::hideItemInfoDialog},
      {"hideItemInfoDialog2", &BaseScene::hideItemInfoDialog2},
      {"testingBtn1", &BaseScene::testingBtn1},
      {"testingBtn2", &BaseScene::testingBtn2},
      {"testingBtn3", &BaseScene::testingBtn3},
      {"testing1", &BaseScene::testing1},
      {"testing2", &BaseScene::testing2},
      {"testing3", &BaseScene::testing3},
      {"testing4", &BaseScene::testing4},
      {"testing5", &BaseScene::testing5},
      {"testing6", &BaseScene::testing6},
      {"testing7", &BaseScene::testing7},
      {"testing8", &BaseScene::testing8},
      {"testing9", &BaseScene::testing9},
  });
  return &table;
}

// The testing panel's buttons; shown only in developer mode.
void BaseScene::testingBtn1() {
  log("test_func_1");
}
void BaseScene::testingBtn2() {
  log("test_func_2");
}
void BaseScene::testingBtn3() {
  log("test_func_3");
}

namespace {
// Common body of the nine testing hooks. testingIndex is shared by them and printed before it is
// raised, so successive calls log consecutive numbers whichever hook is used.
void runTestingHook(BaseScene& s, const char* name, bool bClearLog) {
  GameManager::reloadStaticData();
  // Cleared before the new line is written, so that line survives.
  if (bClearLog) MyUtils::clearLog();
  s.log(std::string("[") + name + "] >>> testingIndex: " + std::to_string(s.testingIndex));
  ++s.testingIndex;
}
}  // namespace

void BaseScene::testing1() {
  // Unlike the other eight, this hook keeps the log, so its lines can be compared with earlier
  // output.
  runTestingHook(*this, "testing1", false);
}
void BaseScene::testing2() {
  runTestingHook(*this, "testing2", true);
}
void BaseScene::testing3() {
  runTestingHook(*this, "testing3", true);
}
void BaseScene::testing4() {
  runTestingHook(*this, "testing4", true);
}
void BaseScene::testing5() {
  runTestingHook(*this, "testing5", true);
}
void BaseScene::testing6() {
  runTestingHook(*this, "testing6", true);
}
void BaseScene::testing7() {
  runTestingHook(*this, "testing7", true);
}
void BaseScene::testing8() {
  runTestingHook(*this, "testing8", true);
}
void BaseScene::testing9() {
  runTestingHook(*this, "testing9", true);
}
