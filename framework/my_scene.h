#pragma once
// The controller of one scene: current-scene lookup, the heartbeat (a tick every second and a
// period call every 0.1 s, both forwarded to the visible dialogs), the registry of the scene's
// dialogs with the background mask behind them, pause and resume, and the scene's input: press,
// release, click, double click, wheel, pinch and the click permission of world objects.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "engine/routine.h"
#include "engine/text/text_layout.h"

class MyObject;
namespace engine {
struct Sprite;
}
class MyDialog;
class MyAlertDialog;
class MyConfirmDialog;
class MyPromptDialog;
class MyPopDescDialog;
class MyLoadingIndicator;
class MyPressingIndicator;
class SmoothCamera2D;
enum class MyDialogAnimationMode : int;
enum class MyPopDescListingMode : int;

// Shakes an object of the camera's tree for a while, then puts it back where it was when the shaker
// became active; it pins that local position whenever it is not shaking.
class CameraShake : public MyBehaviour {
 public:
  engine::Ref<engine::GameObject> camTransform;
  float shakeDuration = 0.0f;
  float shakeAmount = 0.05f;
  float decreaseFactor = 1.0f;
  engine::Vec3 originalPos;

  void onCreated() override;
  void onActivated() override;
  void onFrame() override;
};

// What the scene needs of its dialogs; the dialog base derives from it.
class MySceneDialog : public MyBehaviour {
 public:
  using DialogCallback = std::function<void(MySceneDialog*)>;

  // Active, with a positive scale on both axes.
  virtual bool isVisible() const;
  // Once a second and once a period while visible.
  virtual void tick() {}
  virtual void periodCall(float interval) { (void)interval; }

  // Invoked by the dialog around its show and hide animations.
  DialogCallback willShowCB;
  DialogCallback willHideCB;
  DialogCallback didShowCB;
  DialogCallback didHideCB;
};

// How a flying UI text (MyScene::showFlyingText) moves and looks; callers name only what differs,
// e.g. {.duration = 1.5f}.
struct FlyingTextOptions {
  float distance = 60.0f;  // pixels risen over the duration
  float duration = 1.0f;
  bool bAutoResize = true;  // shrinks while rising
  bool bAutoFadeOut = false;
  bool bBold = false;
  bool bCreateShadow = true;
  bool bShowBG = false;
  std::function<void(engine::GameObject*)> callback = {};  // receives the created text
};

class MyScene : public MyBehaviour {
 public:
  using MyCallback = std::function<void()>;

  static constexpr float DOUBLE_CLICK_DETECT_DISTANCE = 1.0f;
  static constexpr float DOUBLE_CLICK_DETECT_DURATION = 0.3f;
  static constexpr int ALERT_CUST_ICON_SIZE_OFFSET = -10;
  static constexpr int ALERT_CUST_OBJ_OFFSET_Y = -15;
  static constexpr int ALERT_CUST_TEXT_GAP = 5;
  static constexpr int ALERT_CUST_TEXT_OFFSET_Y = -24;
  static constexpr int ALERT_CUST_TEXT_FONT_SIZE_OFFSET = -8;
  static constexpr int POP_DIALOG_CUST_PANEL_HEIGHT_DEFAULT = 44;
  static constexpr float AUTO_HIDE_LOADING_DURATION = 3.0f;
  static constexpr float DEFAULT_PERIOD_CALL_DURATION = 0.1f;

  // Set in the scene's layout.
  engine::Ref<engine::GameObject> UICanvas;
  engine::Ref<engine::GameObject> adjustablePanel;
  engine::Ref<engine::GameObject> previewPanel;
  engine::Ref<engine::GameObject> tutorialPanel;
  bool bShowIntroTutorial = false;
  bool _bDetectDoubleClickEvent = false;
  engine::Ref<engine::GameObject> objectLayer;
  engine::Ref<engine::GameObject> effectLayer;
  engine::Ref<engine::GameObject> uiLayer;

  // Run time.
  engine::Vec2 screenSize;
  engine::Vec2 worldSize;
  engine::RoutineHandle tickRoutine;
  float periodCallDuration = DEFAULT_PERIOD_CALL_DURATION;
  engine::RoutineHandle periodCallRoutine;
  std::vector<engine::Ref<MySceneDialog>> registerdDlgList;
  bool bPaused = false;
  bool bPausable = true;
  bool bLeaving = false;
  engine::Ref<engine::GameObject> bgMask;
  engine::Ref<engine::GameObject> alertMask;
  // Panels lifted over the shown mask, each with the sibling it lay above, to go back on hiding.
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>>> liftedPanels;
  engine::Ref<engine::GameObject> lblPaused;
  bool bShowingHotkey = false;
  bool bTutorialEnabled = false;
  bool bCtrlPressed = false;
  bool bShiftPressed = false;
  bool bAltPressed = false;
  engine::Vec2 lastMousePos;
  bool bClicking = false;
  engine::RoutineHandle detectClickingRoutine;
  engine::Ref<MyPressingIndicator> pressingIndicator;
  // The scene's alert dialog: it lies above the modal mask, not the background mask.
  engine::Ref<MySceneDialog> alertDlg;
  engine::Ref<MySceneDialog> confirmDlg;
  engine::Ref<MySceneDialog> promptDlg;
  engine::Ref<MySceneDialog> popDescDlg;
  // Alerts asked for while one is up, shown in turn as each closes.
  std::deque<std::function<void()>> pendingAlerts;
  // A caller showed the alert mask for a wait.
  bool bAlertMaskHeld = false;
  // Keyed delayed calls.
  std::map<std::string, engine::RoutineHandle> tmpRoutines;
  // The toasts on screen from top to bottom, and the height they take with their gaps.
  std::vector<engine::Ref<engine::GameObject>> growlList;
  float growlShiftY = 0.0f;
  // A toast asked for while an open window leaves room for no more: it is shown, with its whole
  // duration, when one on screen goes.
  // What became of one growl: the toast once it stands on screen; while the toast waits its turn,
  // its entry in the queue holds the ticket.
  struct GrowlTicket {
    engine::Ref<engine::GameObject> toast;
  };
  struct PendingGrowl {
    std::string text;
    engine::Color bgColor, textColor;
    bool bPlaySoundEffect = false;
    float duration = -1.0f;
    MyCallback callback;
    float width = 0.0f;
    bool bAddDescShadow = false;
    std::shared_ptr<GrowlTicket> ticket;
  };
  std::deque<PendingGrowl> growlQueue;
  // The ticket of the latest growl, for a caller that follows its toast.
  std::shared_ptr<GrowlTicket> lastGrowl;
  engine::Ref<engine::GameObject> indicatedTarget;
  engine::Vec2 orgAdjustablePanelPos;
  bool bTutorialPanelSkippable = true;
  int testingIndex = 0;

  // The controller that ran onCreated last, while it exists; else the one on the object named
  // "The Scene Controller"; else none.
  static MyScene* getCurrScene();
  // The title scene, when it is the current one: the controller of the scene loaded under the
  // title's name, or one that answers true to isTitleScene.
  static MyScene* getTitleScene();
  static inline const std::string TITLE_SCENE_NAME = "MainScene";

  ~MyScene() override;

  virtual void onEditorReset() {}
  void onCreated() override;
  void onStarted() override;
  void onFrame() override;
  void onFixedStep() override {}

  // Input notifications: world positions, z 0.
  virtual void didMouseDown(engine::Vec3 mousePos) { (void)mousePos; }
  virtual void didMouseUp(engine::Vec3 mousePos) { (void)mousePos; }
  virtual void didClick(engine::Vec3 mousePos) { (void)mousePos; }
  virtual void didDoubleClick(engine::Vec3 mousePos) { (void)mousePos; }
  virtual void didMouseScrollWheel(bool bForward) { (void)bForward; }
  // Previous finger distance minus the current one, pixels.
  virtual void didPinch(float diff) { (void)diff; }
  // Every frame, before any pointer handling.
  virtual void detectKeyCode() {}
  // The primary press held now (or released this frame) drags the camera: its release is no click,
  // neither on the background nor on a world object.
  virtual bool isDraggingCamera() { return false; }

  // Heartbeat.
  virtual void tick();
  virtual engine::Routine processPeriodCallRoutine();
  virtual void periodCall(float interval);
  virtual void initByResolution() {}
  virtual void doBack();
  virtual void showHotKeys() { bShowingHotkey = !bShowingHotkey; }
  virtual void loadFromTemplate();
  virtual void initText() {}
  void onAppPause(bool paused) override { (void)paused; }
  virtual void onExit();
  virtual void reset(bool bForce = false);
  virtual bool pause(bool bShowLabel = false);
  virtual bool resume();
  virtual bool isShowingPopupDlg();
  // The pointer is over a shown part of a visible window.
  bool isPointerOverWindow();
  virtual std::vector<MySceneDialog*> getCurrVisibleDialogs();
  virtual void showMask();
  virtual void hideMask();
  // Puts the shown background mask directly below the lowest window that is up (`showing` counts as
  // up), so one dim lies over every other panel of the canvas; see getPanelsOverMask.
  void stackMask(MySceneDialog* showing = nullptr);
  // Canvas panels that stay in sight over the dim (the status bar); below the windows all the same.
  virtual std::vector<engine::GameObject*> getPanelsOverMask();

  // A toast of the key at the top of the screen; duration -1 is the default.
  virtual void growl(const std::string& msgKey, bool bPlaySoundEffect = true, float duration = -1.0f,
                     MyCallback aCallback = {}, float width = 0.0f, bool bAddDescShadow = false);

  // The intro panel once per scene name; the game scenes bring the panel.
  // A help button's intro: shown again at any time, closable at once.
  virtual void doShowIntroTutorial();

  virtual void dialogWillShow(MySceneDialog* dlg);
  virtual void dialogWillHide(MySceneDialog* dlg) { (void)dlg; }
  virtual void dialogDidShow(MySceneDialog* dlg) { (void)dlg; }
  virtual void dialogDidHide(MySceneDialog* dlg);

  virtual engine::GameObject* getPauseButton() { return nullptr; }
  virtual void updatePauseButton(bool bShowPause);
  virtual void doSwitchPause();

  virtual bool isAbleToClickObject(MyObject* myobj);
  virtual void onClickObjectRoutine(MyObject* myobj, MyCallback callback,
                                    bool bSkipCheckTutorialState = false);
  virtual void initAdjustablePanelPosition(float offsetY = -9999.0f) { (void)offsetY; }
  virtual bool isShouldCountGameElaspedSeconds() { return true; }
  // Whether the scene can offer its login window now, and opening it (the title has one).
  virtual bool canOfferLoginWindow() { return false; }
  virtual void openLoginWindow() {}
  virtual void onReceiveMessage(const std::string& msg) { (void)msg; }
  // What the save road asks of the title scene: the title continues its flow after a login reply
  // was adopted or skipped.
  virtual bool isTitleScene() const { return false; }
  virtual void didLogin(bool bFrom3rdParty) { (void)bFrom3rdParty; }
  virtual void clearState() {}
  virtual void saveState() {}
  virtual bool loadState() { return true; }

  // --- Modal messages (framework/my_scene_messages.cpp) ---
  using OnHideCallback = std::function<void()>;
  using OnOkayCallback = std::function<void()>;
  using OnCancelCallback = std::function<void()>;
  using OnPromptOkayCallback = std::function<void(MyPromptDialog*, const std::string&)>;
  using DidShowCallback = std::function<void(MySceneDialog*)>;

  // The display text of a message key: "S_POPMSG" under "Popup/", "S_SYS_" under "System/".
  static std::string getMessageText(const std::string& msgKey);
  void alert(const std::string& msgKey, OnHideCallback callback = {}, engine::GameObject* custPanel = nullptr,
             bool bAddDescShadow = false, float delayLeave = -1.0f);
  void alert(const std::string& msgKey, engine::TextAnchor alignment, OnHideCallback callback = {},
             engine::GameObject* custPanel = nullptr, bool bAddDescShadow = false, float delayLeave = -1.0f);
  void alertError();
  void alertNoMoney();
  void alertNoCrystal();
  void hideAlert(MyDialogAnimationMode mode = MyDialogAnimationMode{}, bool bSkipCallback = false);
  void updateAlertDialog(const std::string& msg, OnHideCallback aCallback);
  void resetAlertDlgColor();
  // Labels: nullopt takes the dialog's default, an empty text stays empty.
  void confirm(const std::string& key, OnOkayCallback okCB = {}, OnCancelCallback cancelCB = {},
               std::optional<std::string> buttonOkayText = std::nullopt,
               std::optional<std::string> buttonCancelText = std::nullopt,
               engine::GameObject* custPanel = nullptr, bool bAddDescShadow = false,
               DidShowCallback didShowCB = {});
  void confirm(const std::string& msgKey, engine::TextAnchor alignment, OnOkayCallback okCB = {},
               OnCancelCallback cancelCB = {}, std::optional<std::string> buttonOkayText = std::nullopt,
               std::optional<std::string> buttonCancelText = std::nullopt,
               engine::GameObject* custPanel = nullptr, bool bAddDescShadow = false,
               DidShowCallback didShowCB = {});
  // Custom panels under the message (framework/scene_messages_panels.cpp).
  void alertCust(const std::string& key, OnHideCallback callback, std::shared_ptr<engine::Sprite> aCustIcon,
                 const std::string& aCustText, float custPanelH = POP_DIALOG_CUST_PANEL_HEIGHT_DEFAULT,
                 float delayLeave = -1.0f);
  void alertCust(const std::string& key, OnHideCallback callback, engine::GameObject* aCustObj,
                 const std::string& aCustText, float custPanelH = POP_DIALOG_CUST_PANEL_HEIGHT_DEFAULT,
                 float delayLeave = -1.0f);
  void confirmCust(const std::string& key, OnOkayCallback okCB, OnCancelCallback cancelCB,
                   std::shared_ptr<engine::Sprite> aCustIcon, const std::string& aCustText,
                   float custPanelH = POP_DIALOG_CUST_PANEL_HEIGHT_DEFAULT);
  void confirmCust(const std::string& key, OnOkayCallback okCB, OnCancelCallback cancelCB,
                   engine::GameObject* aCustObj, const std::string& aCustText,
                   float custPanelH = POP_DIALOG_CUST_PANEL_HEIGHT_DEFAULT);
  void confirmMoney(const std::string& key, int money, OnOkayCallback okCB, OnCancelCallback cancelCB = {});
  void confirmCrystal(const std::string& key, int crystals, OnOkayCallback okCB,
                      OnCancelCallback cancelCB = {});
  // An icon of the main sheet with a number beside it, as wide as its text + 37.
  engine::GameObject* createIconTextPanel(const std::string& spriteName, const std::string& text,
                                          int aFontSize = 32);
  // Gold and coins of an amount, centred in a 500 x 50 panel.
  engine::GameObject* createConfirmCustMoneyPanel(int money);
  void hideConfirm(MyDialogAnimationMode mode = MyDialogAnimationMode{}, bool bSkipCallback = false);
  void resetConfirmDlgColor();
  MyConfirmDialog* getConfirmDlg();
  void doConfirmOkay();
  void doConfirmCancel();
  void prompt(const std::string& msgKey, const std::string& text, int maxLength, OnPromptOkayCallback okCB);
  void prompt(const std::string& msgKey, const std::string& text = "", int maxLength = 999,
              std::optional<std::string> placeHolder = std::nullopt, OnPromptOkayCallback okCB = {},
              OnCancelCallback cancelCB = {}, std::optional<std::string> buttonOkayText = std::nullopt,
              std::optional<std::string> buttonCancelText = std::nullopt,
              engine::GameObject* custPanel = nullptr, bool bAddDescShadow = false,
              bool bDisableCancel = false);
  void hidePrompt();
  void doPromptOkay();
  void doPromptCancel();
  // Texts shown as they are; listing modes as the description popup numbers them.
  void popDesc(const std::vector<std::string>& strList, MyPopDescListingMode aMode = MyPopDescListingMode{});
  void popDesc(const std::string& msg);
  void hidePopDesc();
  MyAlertDialog* getAlertDlg();
  MyPromptDialog* getPromptDlg();
  MyPopDescDialog* getPopDescDlg();
  bool isShowingAlert();
  bool isShowingConfirm();
  bool isShowingPrompt();
  bool isShowingPopDesc();
  bool isShowingAlertCfmPrompt();
  // The alert mask is up exactly while a modal dialog is up (shown or on its way in), an alert
  // waits its turn, or a caller holds it for a wait; the last modal dialog to close ends the hold.
  void showAlertMask();
  void hideAlertMask();
  void syncAlertMask(MyDialog* closing = nullptr);
  // A modal dialog starts to hide: the mask goes unless another modal dialog is still up (or an
  // alert waits its turn), in which case it moves directly below the topmost one.
  void releaseAlertMask(MyDialog* closing);
  // A modal dialog has been hidden: the next waiting alert, if any, is shown.
  void alertDidClose(MyDialog* dlg);
  // Canvas stacking: see my_scene_messages.cpp.
  void assignUISiblingIndex(engine::GameObject* gobj, int offset = 0, engine::GameObject* refObj = nullptr);

  // --- Toasts (framework/scene_toasts.cpp) ---
  static constexpr float GROWL_MARGIN = 5.0f;
  // The general toolbar's height; toasts start below it.
  static constexpr float GROWL_TOOLBAR_HEIGHT = 60.0f;
  // The display text of a toast key: the modal rule, plus "S_TIP_" under "Tip/".
  static std::string getGrowlText(const std::string& msgKey);
  // A toast in the given colours; the default-coloured one comes here.
  virtual void growl(const std::string& msgKey, const engine::Color& aBgColor,
                     const engine::Color& aTextColor, bool bPlaySoundEffect = false, float duration = -1.0f,
                     MyCallback aCallback = {}, float width = 0.0f, bool bAddDescShadow = false);
  // Where the next toast's reference point goes (screen pixels) with `shiftY` taken above it.
  engine::Vec2 getGrowlPosition(float shiftY) const;
  void updateGrowls();
  void hideGrowls();
  // At most this many toasts stand over an open window in the toasts' corner; the rest wait.
  static constexpr size_t MAX_GROWLS_OVER_WINDOW = 2;
  // An open window reaches into the toasts' column.
  bool isWindowUnderGrowls() const;
  // Waiting toasts come up while there is room for them.
  void showQueuedGrowls();
  void showGrowl(const PendingGrowl& p);
  // The toast of a ticket is on screen, or waits in the queue to come up.
  bool isGrowlShownOrWaiting(const std::shared_ptr<GrowlTicket>& ticket) const;
  // A toast went (after its time or a tap): the rest close up, then its caller hears.
  void didRemoveGrowl(engine::GameObject* toast, MyCallback aCallback);
  void growlNoMoney();
  void growlNoCrystal();
  // A full-screen blocker with an animated text; with bAutoHide it goes 1 s later. The block is at
  // least `width` wide, and wider when the text with its dots needs it.
  engine::Ref<engine::GameObject> animatingTextMaskBlock;
  void showAnimatingTextMaskBlock(const std::string& text, float width, bool bAutoHide = true);
  void hideAnimatingTextMaskBlock();
  // The blockers' words are shown as written, in every language.
  void showSavingMaskBlock(bool bAutoHide = true) { showAnimatingTextMaskBlock("Saving", 160.0f, bAutoHide); }
  void showLoadingMaskBlock(bool bAutoHide = true) {
    showAnimatingTextMaskBlock("Loading", 160.0f, bAutoHide);
  }
  void showCheckingMaskBlock(bool bAutoHide = true) {
    showAnimatingTextMaskBlock("Checking", 180.0f, bAutoHide);
  }
  void showUploadingMaskBlock(bool bAutoHide = true) {
    showAnimatingTextMaskBlock("Uploading", 180.0f, bAutoHide);
  }
  void showDownloadingMaskBlock(bool bAutoHide = true) {
    showAnimatingTextMaskBlock("Downloading", 180.0f, bAutoHide);
  }
  // The on-screen debug console, newest line first.
  void debug(const std::string& msg);

  // --- Tips, tooltips, the loading indicator and flying feedback (framework/scene_toasts.cpp) ---
  engine::Ref<MyLoadingIndicator> loadingIndicator;
  using FlyingObjectCallback = std::function<void(engine::GameObject*)>;
  // A toast of `key` with the notify sound while the saved game's count for it is below maxCount.
  void tip(const std::string& key, int maxCount = 3, int duration = 10);
  void tooltip(const std::string& text, engine::GameObject* refObj, int sortingOrderBegin = 0,
               int fontSize = 80, const std::string& bgColorHex = "FFFFFF", bool bClearAll = true);
  void tooltip(const std::string& text, engine::GameObject* refObj, engine::Vec2 offset,
               int sortingOrderBegin = 0, int fontSize = 80, const std::string& bgColorHex = "FFFFFF",
               bool bClearAll = true);
  void tooltipUI(const std::string& text, engine::GameObject* refObj);
  void tooltipUI(const std::string& text, engine::GameObject* refObj, engine::Vec2 offset,
                 bool bInvert = false, int fontSize = 24, const std::string& bgColorHex = "FFFFFF",
                 bool bClearAll = true);
  void clearTooltip();
  // Already showing: nothing changes, not even its duration or looping.
  void showLoadingIndicator(float duration = 1.0f, bool bLoop = false);
  void hideLoadingIndicator();
  // After `delay`: the background mask and the loading indicator go, then the callback runs.
  void autoHideLoading(float delay = AUTO_HIDE_LOADING_DURATION, MyCallback callback = {});
  virtual void showFlyingTextMesh(engine::GameObject* layer, const std::string& text, engine::Vec2 pos,
                                  int fontSize, engine::Color color, float distance = 0.2f,
                                  float duration = 1.0f, bool bAutoResize = true, bool bAutoFadeOut = false,
                                  bool bBold = false, bool bCreateShadow = true, bool bShowBG = false,
                                  int sortingOrder = -9999, FlyingObjectCallback callback = {});
  virtual void showFlyingText(const std::string& text, engine::Vec2 pos, int fontSize, engine::Color color,
                              FlyingTextOptions options = {});
  virtual void showFlyingSprite(engine::GameObject* layer, std::shared_ptr<engine::Sprite> sprite,
                                engine::Vec2 pos, float scale = 1.0f, bool bCreateShadow = true,
                                float distance = 0.2f, float duration = 1.0f, bool bAutoResize = true,
                                bool bAutoFadeOut = false, int sortingOrder = -9999,
                                FlyingObjectCallback callback = {});
  virtual void showFlyingImage(engine::GameObject* layer, std::shared_ptr<engine::Sprite> sprite,
                               engine::Vec2 pos, engine::Vec2 size, bool bCreateShadow = true,
                               float distance = 40.0f, float duration = 2.0f, bool bAutoResize = true,
                               bool bAutoFadeOut = false, FlyingObjectCallback callback = {});

  // --- Camera (framework/scene_camera.cpp) ---
  struct CameraBoundary {
    engine::Vec2 min;
    engine::Vec2 max;
  };
  // The smooth camera; when the layout sets none, the one on the main camera's object.
  engine::Ref<SmoothCamera2D> sc;
  engine::Ref<CameraShake> cameraShaker;
  SmoothCamera2D* getSmoothCamera();
  engine::Vec2 getCameraPos();
  CameraBoundary getCameraBoundary();
  void shiftCamera(engine::Vec3 offset);
  virtual void moveCamera(engine::Vec2 endPos);
  virtual void moveCamera(engine::Vec2 endPos, engine::Vec2 aWorldSize);
  // Straight to (x, y, -10), past the smooth camera and its range.
  void updateCameraPos(engine::Vec2 pos);
  virtual float resizeCamera(float targetSize, engine::Vec2 endPos, float padding = 0.0f,
                             float duration = 0.3f);
  virtual float restoreCamera(float duration = 0.3f);
  void translateCameraPosition(engine::Vec2 offset);
  virtual void setCameraPosition(engine::Vec2 endPos);
  virtual void resetCameraPosition();
  void disableCamera();
  void enableCamera();
  virtual void shakeCamera(float duration = 0.5f, float power = 0.05f);

  // --- Tutorial panels and pointing indicators (framework/scene_camera.cpp) ---
  std::vector<engine::Ref<engine::GameObject>> indicatorList;
  engine::Ref<engine::GameObject> targetedMask;

  engine::GameObject* getTargetTutorialPanel() { return tutorialPanel.get(); }
  // Pauses the scene while shown; with a duration it cannot be closed before that time.
  virtual bool showTutorialPanel(float duration = 0.0f);
  virtual void hideTutorialPanel();
  void showIntroTutorialPanel(float duration = 0.0f);
  // At start-up: the intro once per scene name, for as long as the preferences last.
  void showIntroTutorialOnce();
  void setIndicatedTarget(engine::GameObject* obj) { indicatedTarget = obj; }
  engine::GameObject* showIndicatorAtTarget(engine::GameObject* target, engine::Vec2 offset);
  engine::GameObject* showIndicatorAtTarget(engine::GameObject* target, engine::Vec2 offset,
                                            engine::Vec2 scale, bool bStopShaking = false,
                                            bool bCreateNew = false, bool bNoMask = false,
                                            bool bConsiderCameraPos = false);
  virtual engine::GameObject* showIndicator(engine::Vec2 pos);
  virtual engine::GameObject* showIndicator(engine::Vec2 pos, engine::Vec2 scale, bool bStopShaking = false);
  virtual void hideIndicator(engine::GameObject* indicator, bool bClearTarget = true);
  void clearIndicators();
  // A spotlight of `size` world units around a world point.
  void showTargetedMask(engine::Vec2 pos, float size = 1.0f);
  void hideTargetedMask();
  virtual void onAdjustUIPosition(float offsetY);
  virtual bool isUIAddjustable() { return false; }

  // --- Keyed delayed calls (framework/my_scene_messages.cpp) ---
  void delayProcess(float delay, MyCallback callback, const std::string& key = "");
  void stopDelayProcess(const std::string& key = "");
  void stopAllDelayProcess();

  engine::Vec2 getScreenSize() const { return screenSize; }
  engine::Vec2 getWorldSize() const { return worldSize; }
  void startTickRoutine();
  void stopTickRoutine();
  void startPeriodCall();
  void stopPeriodCall();

  void registerDialog(MySceneDialog* dlg);
  void setupDialog(MySceneDialog* dlg);
  void unregisterDialog(MySceneDialog* dlg);

  void showPausedLabel();
  void hidePausedLabel();
  bool isPaused() const { return bPaused; }
  bool isLeaving() const { return bLeaving; }

  // The refusal message while input is restricted.
  void showDisableUIMsg();
  bool isAltKeyPressed() const { return bAltPressed; }
  bool isCtrlKeyPressed() const { return bCtrlPressed; }
  bool isShiftKeyPressed() const { return bShiftPressed; }
  bool isFunctionalKeyPressed() const { return bAltPressed || bCtrlPressed || bShiftPressed; }

  // The long-press indicator at a screen position (pixels).
  virtual void showPressingIndicator(engine::Vec2 pos);
  virtual void hidePressingIndicator();
  virtual bool isPressingIndicatorVisible();

  void startDetectClickingRoutine();
  void stopDetectClickingRoutine();

 protected:
  void detectClicking(engine::Vec3 p);

 private:
  engine::Routine tickLoop();
  engine::Routine detectClickingTimeout();

  static inline engine::Ref<MyScene> currentScene;
};
