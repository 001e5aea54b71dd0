#pragma once
// BaseScene: the controller every game scene stands on. It starts the managers and the local save,
// counts the autosave down each tick, saves when the app goes to the background and checks the idle
// time and the account's device when it comes back, drags the camera, runs the escape chain, and
// offers the scenes their pop menus, toasts with the message log, masks, progress bar, effects and
// the tutorial engine with its four pointers. Scenes fill the virtual hooks.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/const.h"
#include "core/dictionary.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"
#include "framework/my_scene.h"
#include "scenes/base/tutorial_steps.h"

class MyStatusBar;
class MyPopupPanel;
class MyButton;
class MyProgressBar;
class MyFlash;
class ResultDialog;
class NoteDialog;
class CreatureView;
class Creature;
namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

class BaseScene : public MyScene {
 public:
  using MyCallback = std::function<void()>;
  // Receives the copy of a template just placed.
  using ObjectCallback = std::function<void(engine::GameObject*)>;
  // Pop menu rows: label -> name of the scene operation the row calls, in insertion order.
  using PopMenuOptions = Dictionary<std::string, std::string>;

  static constexpr int MAX_MONSTERS = 40;
  static constexpr float DEFAULT_CAMERA_SCROLL_SPEED = 12.0f;
  static constexpr float ZOOM_OUT_FACOTR = 3.0f;
  // World units a pointer must move in one frame to count as dragging.
  static constexpr float MIN_DRAGGING_DISTANCE = 0.01f;
  // Screen pixels a primary press (left button or one finger) travels before it is a drag of the
  // camera rather than a click: the UI's own drag threshold.
  static constexpr float DRAG_START_DISTANCE = 10.0f;
  // Seconds since the app started or last came back after which a return restarts the game.
  static constexpr int MAX_IDLE_TIME = 28800;
  // Camera step of the arrow keys' direction hook, world units.
  static constexpr float DIRECTION_KEY_SHIFT = 2.0f;
  // The pop menu's x range and the pop info's, world units.
  static constexpr float POP_MENU_MIN_X = 0.5f;
  static constexpr float POP_MENU_MAX_X = 29.5f;
  static constexpr float POP_INFO_MIN_X = 0.0f;
  static constexpr float POP_INFO_MAX_X = 62.0f;
  // How far a pop panel reaches into its object, world units.
  static constexpr float POP_PANEL_INSET = 0.15f;
  // The tutorial message panel's height range, pixels.
  static constexpr float TUT_PANEL_MIN_HEIGHT = 64.0f;
  static constexpr float TUT_PANEL_MAX_HEIGHT = 400.0f;
  // An inverted pointer is raised by this much (world units, UI pixels).
  static constexpr float INVERTED_INDICATOR_OFFSET = 0.8f;
  static constexpr float INVERTED_INDICATOR_UI_OFFSET = 210.0f;
  // The UI pointers' pictures, the finger's tip left of its centre, and how far a tip reaches into
  // its target.
  static constexpr engine::Vec2 POINTER_ARROW_SIZE{72.0f, 72.0f};
  static constexpr engine::Vec2 POINTER_FINGER_SIZE{72.0f, 84.0f};
  static constexpr float POINTER_FINGER_TIP_X = -12.0f;
  static constexpr float POINTER_TIP_INSET = 6.0f;
  static constexpr float POINTER_SCREEN_MARGIN = 8.0f;
  // The tutorial message at the bottom edge, or below the status bar.
  static constexpr float TUT_PANEL_EDGE_GAP = 24.0f;
  static constexpr float TUT_PANEL_TOP_GAP = 72.0f;
  static constexpr float TUT_TOAST_SECONDS = 30.0f;
  static inline const std::string TEMP_OBJECTS_NAME = "Temp Objects";
  static inline const std::string CREATURE_TEMPLATE_NAME = "Village/CreatureView";

  // --- Set in the layout ---
  engine::Ref<engine::GameObject> container;
  bool bShowStatusBar = true;
  engine::Ref<MyStatusBar> statusBar;
  engine::Ref<MyPopupPanel> popMenu;
  engine::Ref<MyPopupPanel> popInfo;
  engine::Ref<MyButton> btnBack;
  engine::Ref<MyButton> btnViewInfo;
  engine::Ref<engine::GameObject> testingPanel;
  engine::Ref<engine::GameObject> debugConsole;
  engine::Ref<ResultDialog> resultDlg;
  engine::Ref<NoteDialog> noteDlg;
  // Loaded on first use.
  engine::Ref<engine::GameObject> arrowIndicator;
  engine::Ref<engine::GameObject> arrowIndicatorUI;
  engine::Ref<engine::GameObject> fingerIndicator;
  engine::Ref<engine::GameObject> fingerIndicatorUI;
  // The info button: a press shorter than this leaves the info shown until the next click.
  static constexpr float MORE_INFO_HOLD_SECONDS = 0.3f;
  bool bMoreInfoToggled = false;
  bool bMoreInfoPressHides = false;
  // The toast of a step that shows one (on screen, or waiting its turn).
  std::shared_ptr<GrowlTicket> tutorialToast;
  engine::Ref<CreatureView> creatureTemplate;
  bool bAutoSave = true;
  bool bKeyboardShift = false;
  bool bMouseShift = false;
  bool bCheckDeviceId = true;
  bool bRetryLoadGameData = true;
  bool bClickMoving = false;
  bool bClickBgMaskHideDialog = false;
  bool bZoomOutMode = false;
  bool bDragging = false;
  bool bMouseDown = false;
  bool bPlayingBGM = true;
  // Set on a return after too long an absence; the map then skips its catch-up.
  bool bReLogin = false;
  std::string bgmName;
  int tutorialState = 0;
  std::vector<engine::Ref<CreatureView>> monsters;
  engine::Ref<MyProgressBar> progressBar;
  engine::Ref<MyFlash> flashPanel;
  engine::Vec2 startTouchPos;
  engine::Vec2 lastClickPos;
  // The primary press that began over the world while the camera can be dragged.
  struct CameraPress {
    bool bActive = false;
    bool bTouch = false;
    // Past DRAG_START_DISTANCE: it pans, and its release is no click.
    bool bDragged = false;
    engine::Vec2 startPos;  // screen point of the press
    engine::Vec2 lastPos;   // screen point the camera has followed up to
    int64_t endFrame = -1;  // frame of its release
  };
  CameraPress cameraPress;
  float cameraScrollSpeed = DEFAULT_CAMERA_SCROLL_SPEED;
  MyCallback clickTutNextCB;

  // The current game scene, when the current scene is one.
  static BaseScene* getCurrBaseScene();
  // The title scene, when it is the current one.
  static BaseScene* getTitleScene();

  // --- Engine and framework calls ---
  void onCreated() override;
  void onStarted() override;
  void onFrame() override;
  void onFixedStep() override {}
  void didMouseDown(engine::Vec3 mousePos) override;
  void didMouseUp(engine::Vec3 mousePos) override;
  void detectKeyCode() override;
  void tick() override;
  void periodCall(float interval) override;
  void initByResolution() override {}
  void loadFromTemplate() override;
  void onAppPause(bool paused) override;
  void reset(bool bForce = false) override;
  bool pause(bool bShowLabel = false) override;
  bool resume() override;
  void showMask() override;
  void hideMask() override;
  void growl(const std::string& msgKey, bool bPlaySoundEffect = true, float duration = -1.0f,
             MyCallback aCallback = {}, float width = 0.0f, bool bAddDescShadow = false) override;
  void growl(const std::string& msgKey, const engine::Color& aBgColor, const engine::Color& aTextColor,
             bool bPlaySoundEffect = false, float duration = -1.0f, MyCallback aCallback = {},
             float width = 0.0f, bool bAddDescShadow = false) override;
  void dialogWillHide(MySceneDialog* dlg) override;
  void dialogDidHide(MySceneDialog* dlg) override;
  void resetCameraPosition() override;
  const engine::CallTableBase* callTable() const override;

  // --- Hooks the scenes fill, in this order ---
  virtual void showMoreInfo(MyButton* btn);
  virtual void hideMoreInfo(MyButton* btn);
  virtual void initTestingMode();
  virtual CreatureView* createMonster(engine::Vec2 pos, engine::GameObject* layer, int key);
  virtual CreatureView* createMonster(std::shared_ptr<Creature> data, bool bSkipAddList = false,
                                      bool bSkipReset = false);
  virtual void doClickBgMask();
  virtual void initCreatureCallback(CreatureView* view);
  // Every figure's routines stopped and its object destroyed; the list emptied.
  void clearMonsters();
  virtual void onCreatureRemove(CreatureView* view) { (void)view; }
  virtual void onCreatureArrive(CreatureView* view) { (void)view; }
  virtual void playBGM();
  // After every camera drag.
  virtual void didShiftCamera() {}
  virtual void didAppSleep();
  virtual void didAppResume();
  virtual void pressDirectionKey(Const::Direction dir);
  virtual void pressNumberKey(int number) { (void)number; }
  virtual void updateDisplay() {}
  virtual bool isAbleToSaveData();
  virtual void showTutorial(int state);
  virtual void hideTutorial();
  virtual bool isEscapable();
  virtual void processEscapeFunc();
  virtual bool doSwitchLanguage();
  virtual void doHideTestingPanel();
  virtual void hideCreatureInfoDialog() {}
  virtual void hideCreatureEqDialog() {}
  virtual void hideItemInfoDialog() {}
  virtual void hideItemInfoDialog2() {}
  virtual void testingBtn1();
  virtual void testingBtn2();
  virtual void testingBtn3();
  virtual void testing1();
  virtual void testing2();
  virtual void testing3();
  virtual void testing4();
  virtual void testing5();
  virtual void testing6();
  virtual void testing7();
  virtual void testing8();
  virtual void testing9();

  // --- Start-up, camera and scenes ---
  // Places `container` below the safe area on notched displays; tmpOffset > -1 previews a shift.
  void updateContainerPos(float tmpOffset);
  std::string getMapDataName() const;
  void loadMapData(bool bForce = false);
  // The camera moved this frame, or the primary press now held (or just released) drags it.
  bool isDragging() const { return bDragging || isPressDraggingCamera(); }
  bool isDraggingCamera() override { return isPressDraggingCamera(); }
  engine::GameObject* getSelectedObj();
  engine::Vec3 getCameraCenter();
  void updateStatusBar();
  // Escapes the top dialog; false when none is visible.
  bool escapeLastVisibleDialog();
  void doPrevScene();
  void doNextScene();
  void goCreditScene();

  // --- Pop menu and pop info ---
  void showPopMenu(engine::GameObject* refObj, const PopMenuOptions* options);
  void updatePopMenuPos(engine::GameObject* refObj);
  void hidePopMenu(bool bProcessCallback = true);
  void doClosePopMenu();
  void showPopInfo(engine::GameObject* refObj, const std::string& text);
  void hidePopInfo();
  // Where a pop panel of size `panelSize` goes beside an object at `objPos` of height
  // `objHeight`: centred above it, x clamped to [minX, maxX], below it when above the world's top.
  static engine::Vec3 popPanelPosition(engine::Vec3 objPos, float objHeight, engine::Vec2 panelSize,
                                       float minX, float maxX);
  // The top-left corner (screen pixels) of a pop panel of `size` that must lie wholly in `area`, clear
  // of every `blocked` rect and of the object's rect `obj`: above the object when it fits there, else
  // below it, else to its right, else to its left, slid along that side as little as it takes; with
  // no such place, the place above kept inside `area`. `inset` lets the panel reach that far into the
  // object on the side it opens on.
  static engine::Vec2 fitPopPanel(const engine::UiRect& obj, engine::Vec2 size, const engine::UiRect& area,
                                  const std::vector<engine::UiRect>& blocked, float inset);
  // The part of the screen a pop panel may use, and the parts of it that must stay in sight (the status
  // bar; a scene adds its own panels).
  virtual engine::UiRect popPanelArea();
  virtual std::vector<engine::UiRect> popPanelObstacles();
  // Puts a pop panel beside the object: where the world rule of popPanelPosition says when that is
  // wholly on the screen and clear of the obstacles, else where fitPopPanel finds room.
  void placePopPanel(engine::GameObject* panel, engine::GameObject* refObj, float minX, float maxX);
  // The message log's text of a toast key: its folder added by prefix, localised.
  static std::string getMessageLogText(const std::string& msgKey);

  // --- Messages ---
  void alertFinishTutorialFirst();
  void showFunctionDisableMsg();
  void notifyObjectUpdated(bool bAppear, bool bPlaySFX);
  void showLoginingMaskBlock();
  void showConnectingMaskBlock();

  // --- Masks and dialogs ---
  void hideAllDialogs();
  // mode is the result dialog's working mode.
  void showResultDialog(int mode, float percent);
  void hideResultDialog();
  void showNoteDialog();
  void hideNoteDialog();

  // --- Processing bar ---
  void showProcessingProgress(const std::string& text, const std::string& soundName, MyCallback callback,
                              MyCallback cancelCB = {});
  void showProcessingProgress(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                              const std::string& text, const std::string& soundName, MyCallback callback,
                              MyCallback cancelCB = {});
  void showProgress(const std::string& text, float duration, const std::string& aSoundName,
                    const std::vector<std::shared_ptr<engine::Sprite>>& sprites, MyCallback completedCallback,
                    MyCallback cancelCallback = {});
  void hideProgress();
  bool isShowingProgress();

  // --- Effects ---
  void playClickEffect(engine::Vec2 pos);
  void playClickEffectUI(engine::Vec2 pos);
  void playRevealEffect(engine::Vec2 pos, float scale = 1.0f, float opacity = 1.0f);
  void playRevealEffectUI(engine::Vec2 pos, engine::GameObject* parent = nullptr, float size = 100.0f,
                          float opacity = 1.0f);
  engine::GameObject* createShinySprite(engine::Vec2 pos, float scale = 1.0f);
  void playAnimationTemplate(const std::string& name, engine::GameObject* layer, engine::Vec2 pos,
                             engine::Vec2 scale = {1.0f, 1.0f}, bool bAlwaysCreateNew = false,
                             int sortingOffset = 0, ObjectCallback callback = {});
  void playEffectsPack(const std::string& name, engine::GameObject* layer, engine::Vec2 pos,
                       engine::Vec2 scale = {1.0f, 1.0f}, bool bAlwaysCreateNew = false,
                       int sortingOffset = 0, ObjectCallback callback = {});
  void playParticleEffect(const std::string& peName, engine::Vec2 pos, bool bAlwaysCreateNew = false);
  void playParticleEffect(const std::string& peName, engine::GameObject* layer, engine::Vec2 pos,
                          bool bReverseDir, bool bAlwaysCreateNew, bool bSetSortingOrder = true,
                          bool bAutoDestroy = false, float autoDestroyDelay = 0.5f,
                          ObjectCallback aCallback = {});
  void removeParticleEffect(const std::string& peName);
  void removeParticleEffect(const std::string& peName, engine::GameObject* layer);
  void updateFuncButtonHalo(MyButton* btn, bool bVisible);
  void flash();
  void unflash();
  void showFlyingLostMoney(int val, engine::Vec2 pos);
  void showFlyingGainedMoney(int val, engine::Vec2 pos);
  void freezeTime(float duration);
  engine::GameObject* findObject(const std::string& objectId);
  void hideObject(const std::string& objectId, bool bImmediately);
  void removeObject(const std::string& objectId, bool bImmediately, bool bOnlyHide);
  void removeObject(engine::GameObject* obj, bool bImmediately, bool bOnlyHide);

  // --- Tutorial engine ---
  void showNextTutorial();
  // Advances only from the awaited step (or the one after it with bIncludeNextState).
  bool attemptShowNextTutorial(Const::TutorialCategory state, bool bIncludeNextState = false);
  bool attemptShowNextTutorial(int state, bool bIncludeNextState = false);
  int getTutorialState() const { return tutorialState; }
  bool isShowingTutorial() const { return bTutorialEnabled; }
  void hideAllTutorialRelatedObjects();
  void showTutMessage(const std::string& msg, bool bClickShowNext);
  void showTutMessage(const std::string& msg, MyCallback aClickTutNextCB);
  void doClickTutPanel();
  void showArrowIndicator(engine::Vec2 pos, bool bInvert = false);
  void showFingerIndicator(engine::Vec2 pos, bool bInvert = false);
  void showArrowIndicator(engine::GameObject* refObj, engine::Vec2 offset);
  void showArrowIndicatorUI(engine::Vec2 pos, bool bInvert = false, MyCallback callback = {});
  void showFingerIndicatorUI(engine::Vec2 pos, bool bInvert = false, MyCallback callback = {});
  // A pointer whose tip touches a UI target: from below, or from above where there is no room.
  void pointAtUI(engine::GameObject* target, bool bFinger);
  // The steps of a scene's table (scenes/base/tutorial_steps.h).
  void pointTutorialAt(TutorialPointer pointer, engine::GameObject* uiTarget,
                       std::optional<engine::Vec2> worldPoint);
  // The message where it covers neither the target, the pointer nor the button it asks for.
  void placeTutorialPanel(engine::GameObject* uiTarget, std::optional<engine::Vec2> worldPoint,
                          engine::GameObject* askedFor = nullptr);
  std::optional<engine::UiRect> tutorialTargetRect(engine::GameObject* uiTarget,
                                                   std::optional<engine::Vec2> worldPoint) const;
  void showTutorialToast(const std::string& text);
  bool isTutorialStepShown(bool bToast);
  engine::GameObject* shownTutorialPointer() const;
  // Every tenth of a second while a step runs: the scene keeps its step alive.
  virtual void keepTutorial() {}
  void hideArrowIndicator();
  void hideFingerIndicator();
  void hideArrowIndicatorUI();
  void hideFingerIndicatorUI();
  void hideAllIndicators();
  void moveFingerIndicatorUI(engine::Vec2 pos, float duration, bool bShiftMode = false, int loop = 1);

 protected:
  void initManagers();

 private:
  bool isPressDraggingCamera() const;
  // The camera shift of this frame's keys and drags; sets bDragging.
  engine::Vec2 readCameraShift();
  void followPrimaryPress(engine::Vec2& shift);
  // The shared steps of the two world pointers and of the two UI pointers.
  engine::GameObject* placeWorldIndicator(engine::Ref<engine::GameObject>& slot,
                                          const std::string& templateName, engine::Vec2 pos, bool bInvert);
  engine::GameObject* placeUIIndicator(engine::Ref<engine::GameObject>& slot, const std::string& templateName,
                                       engine::Vec2 pos, bool bInvert);
  void hideIndicatorObject(engine::Ref<engine::GameObject>& slot, bool bStopTweens);
  void playTemplateIn(const std::string& folder, const std::string& name, engine::GameObject* layer,
                      engine::Vec2 pos, engine::Vec2 scale, bool bAlwaysCreateNew, int sortingOffset,
                      const ObjectCallback& callback);
  engine::GameObject* placeEffect(const std::string& templateName, engine::GameObject* parent,
                                  const std::string& objectName, engine::Vec2 pos);
  engine::Routine freezeTimeRoutine(float duration);
};

// The static `Instance` of one game scene class: the first object of the class wins and keeps it
// while it lives; none while that scene is not open.
//   class MapScene : public SceneInstance<MapScene> { ... };   MapScene::Instance.get()
template <class T>
class SceneInstance : public BaseScene {
 public:
  static inline engine::Ref<T> Instance;

  void onCreated() override {
    if (!Instance) Instance = static_cast<T*>(this);
    BaseScene::onCreated();
  }
  void onRemoved() override {
    if (Instance.get() == static_cast<T*>(this)) Instance.reset();
    BaseScene::onRemoved();
  }
};
