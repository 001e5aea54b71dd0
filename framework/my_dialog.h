#pragma once
// The base of every window: registration with the scene, the process-wide stack of open dialogs
// (topmost last), show and hide by animating the scale, the closable delay and the auto-hide timer,
// button states, tutorial panels, one delayed call, and the content services: size and place on the
// screen, the remembered drag position and the block list filled page by page.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common_const.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "framework/my_scene.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class MyLoadingIndicator;

// 0 in a hide request: the dialog's own mode.
enum class MyDialogAnimationMode : int { Unknown = 0, Immediately = 1, Slide = 2, Zoom = 3 };

class MyDialog : public MySceneDialog {
 public:
  static constexpr float DEFAULT_DLG_WIDTH = 600.0f;
  static constexpr float DEFAULT_DLG_HEIGHT = 1000.0f;
  static constexpr float ANIM_DURATION_SLIDE = 0.3f;
  static constexpr float ANIM_DURATION_ZOOM = 0.15f;
  static constexpr float DEFAULT_SCREEN_PADDING = 0.0f;
  // The opacity of a disabled button's word: whole, the greyed button itself says it is off.
  static constexpr float DISABLED_TEXT_OPACITY = 1.0f;
  static constexpr float MIN_SCROLL_VELOCITY = 20.0f;
  static constexpr bool DEBUG = false;

  using AnimationMode = MyDialogAnimationMode;

  using DidClickDelegate = std::function<void(MyDialog*, engine::GameObject*)>;
  using OnScrollUpDelegate = std::function<void(MyDialog*)>;
  using OnScrollDownDelegate = std::function<void(MyDialog*)>;
  using CheckCondDelegate = std::function<bool(engine::GameObject*)>;
  using MyCallback = std::function<void()>;

  static engine::Vec2 getDefaultSize() { return {DEFAULT_DLG_WIDTH, DEFAULT_DLG_HEIGHT}; }

  DidClickDelegate didClickCB;
  OnScrollUpDelegate onScrollUpCB;
  OnScrollDownDelegate onScrollDownCB;
  engine::Ref<MyScene> scene;

  // Template configuration.
  AnimationMode animMode = AnimationMode::Slide;
  CommonConst::HorizontalAlignment horizonalAlignemnt = CommonConst::HorizontalAlignment::Center;
  CommonConst::VerticalAlignment verticalAlignment = CommonConst::VerticalAlignment::Middle;
  float screenPadding = DEFAULT_SCREEN_PADDING;
  engine::Vec2 alignmentOffset;
  float createNextBlockDelay = 0.01f;
  int updateHeightPerBlocks = 50;
  engine::Ref<engine::GameObject> header;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> scrollablePanel;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> tutorialPanel;
  engine::Ref<engine::GameObject> tutorialIntroPanel;
  engine::Ref<engine::GameObject> popInfoPanel;
  engine::Ref<engine::Text> lblTitle;
  engine::Ref<engine::Text> popInfoText;
  engine::Ref<engine::GameObject> icon;
  engine::Ref<engine::GameObject> lblEmpty;
  engine::Ref<engine::GameObject> iconMore;
  engine::Ref<engine::GameObject> displayPanel;
  engine::Ref<engine::GameObject> templateBlock;
  // Held down, it shows every block's info panel (a button with pointer callbacks).
  engine::Ref<engine::GameObject> btnViewInfo;
  // The close button's object (a UI button).
  engine::Ref<engine::GameObject> btnClose;
  bool bPlaySoundEffect = true;
  bool bAutoAlignContent = false;
  bool bAddShadow = false;
  bool bShowMoreIcon = false;
  bool bSkipInitScaleY = false;
  bool bSkipResize = false;
  bool bDraggable = true;
  bool bEscapable = true;
  bool bMultipleSelect = false;
  bool bDetectScrolling = false;
  bool bLoadMoreBlocks = false;
  bool bShowIntroTutorial = false;
  int numberPerPage = -1;
  int numberPerRow = 1;
  float contentPadding = 10.0f;
  float contentGapX = 10.0f;
  float contentGapY = 10.0f;
  float autoHideDuration = -1.0f;
  float loadingIndicatorScale = 0.5f;
  engine::Vec2 targetScale{1.0f, 1.0f};

  // Run time.
  engine::Vec2 screenSize;
  engine::Ref<engine::RectTransform> rt;
  int updateFrameCount = 0;
  bool bInitedSize = false;
  bool bAnimating = false;
  bool bDisableGUI = false;
  bool bLoading = false;
  engine::Ref<MyLoadingIndicator> loadingIndicator;
  engine::TweenHandle tween;
  engine::TweenHandle tween2;
  engine::Vec2 orgMoreIconPos;
  float tutorialRemain = 0.0f;
  float closableRemain = 0.0f;
  bool bShowingHotkey = false;
  bool bPaused = false;
  bool bScrolling = false;
  bool bDidSelectAll = false;
  engine::RoutineHandle tmpRoutine;
  std::vector<engine::Ref<engine::GameObject>> selectedList;
  engine::Ref<engine::GameObject> currClickedBlock;
  engine::RoutineHandle processor;
  int totalNumber = 0;
  int totalPages = 0;
  std::vector<std::any> dataList;
  // Items not yet turned into blocks; absent when the list is empty.
  std::optional<std::vector<std::any>> remainList;
  bool bSaveDisplayPanelDisplay = false;
  float orgDisplayPanelHeight = 0.0f;
  engine::Vec2 orgDisplaPanelPos;
  engine::Vec2 blockSize;
  engine::Vec2 popInfoPanelSize;
  int testingIndex = -1;
  engine::Vec2 orgPos;
  float tmpBlockOffsetY = 0.0f;
  bool bDragging = false;
  engine::Vec2 draggingOffset;

  // The stack of open dialogs, topmost last.
  static bool addVisibleDialog(MyDialog* dlg);
  static bool removeVisibleDialog(MyDialog* dlg);
  static MyDialog* getLastVisibleDialog();
  static MyDialog* popVisibleDialog();
  static std::vector<engine::Ref<MyDialog>>& getVisibleDialogs();
  static void clearVisibleDialogs(bool bHide);
  static MyDialog* currDraggingDlg();

  virtual void onEditorReset() {}
  void onCreated() override;
  void onStarted() override;
  void onFrame() override;
  void onFixedStep() override;
  virtual void hideAllPopPanels();
  virtual void onScrollUp();
  virtual void onScrollDown();
  virtual void onScrolling(float velocityY) { (void)velocityY; }
  virtual void didEndScrolling();
  virtual void detectKeyCode() {}
  virtual void alert(const std::string& key, std::function<void()> callback = {});
  virtual void confirm(const std::string& key, std::function<void()> okCB = {});
  virtual void growl(const std::string& key, bool bPlaySoundEffect = false);
  // A refused action, told the player: the alert with the key's text, then error sound number
  // `errorSound` (BIG_ERROR_SOUND: the big one).
  static constexpr int BIG_ERROR_SOUND = 0;
  void refuse(const std::string& key, int errorSound = 1);
  static void refuseOn(MyScene* scene, const std::string& key, int errorSound = 1);
  virtual void initText() {}
  virtual void initByResolution() {}
  virtual void initPosition();
  virtual bool show();
  virtual bool show(engine::Vec2 fullScale);
  virtual void hide();
  virtual bool hide(AnimationMode mode);
  virtual void doSelectAll(CheckCondDelegate checkCB);
  virtual void highlightBlock(engine::GameObject* block);
  virtual void unhighlightBlock(engine::GameObject* block);
  virtual void showDetailButton(engine::GameObject* block);
  virtual void hideDetailButton(engine::GameObject* block);
  virtual void doClose();
  virtual void doClose(AnimationMode mode);
  virtual void doClickBlock(int index);
  virtual void doClickMask();
  virtual void enableButton(engine::GameObject* btn, bool bSetOpacity);
  virtual void disableButton(engine::GameObject* btn, bool bSetOpacity);
  virtual void willShow();
  virtual void didShow();
  virtual void willHide();
  virtual void didHide();
  virtual bool isAbleToClickButton() { return !bDisableGUI; }
  virtual void disableGUI();
  virtual void enableGUI();
  virtual void alignDisplayPanel();
  virtual void updateDisplay();
  virtual void initBlocks();
  virtual void createNextBlock(int index);
  virtual engine::Routine _processCreateNextBlock(int index);
  virtual engine::GameObject* createBlock(int index, const std::any& data);
  virtual void loadMoreBlocks();
  virtual void didFinishCreateBlocks();
  virtual void doClickPopInfo() { hidePopInfo(); }
  virtual bool showTutorialPanel(float duration);
  virtual void hideTutorialPanel() { hideTutorialPanel(false); }
  virtual void hideTutorialPanel(bool bForce);
  virtual void showIntroTutorialPanel(float duration);
  virtual void setClosableDelay(float val) { closableRemain = val; }
  virtual void showHotKeys() { bShowingHotkey = !bShowingHotkey; }
  virtual bool isEscapable() { return true; }
  virtual bool processEscapeFunc();
  virtual void onClickDisabledButton();
  virtual void doShowIntroTutorial() { showIntroTutorialPanel(0.0f); }
  void tick() override {}
  virtual void pause() { bPaused = true; }
  virtual void resume() { bPaused = false; }
  void periodCall(float interval) override { (void)interval; }
  // Developer hooks that derived dialogs may fill; the base reloads the static game data.
  virtual void testing1();
  virtual void testing2();
  virtual void testing3();
  virtual void testing4();
  virtual void testing5();
  virtual void testing6();
  virtual void testing7();
  virtual void testing8();
  virtual void testing9();

  bool isAnimating() const { return bAnimating; }
  // Brings running scale animations to their end now; their end notifications run.
  void completeAnimation();
  void updateButtonEnDisable(engine::GameObject* btn, bool bEnabled, bool bSetOpacity);
  // One delayed call at a time; it ends when the dialog is hidden.
  void delayProcess(float duration, MyCallback callback);
  void stopDelayProcess();

  // Position and size.
  void initSize();
  void initAlignment();
  void alignCenter();
  // (x, y) is the bottom-left corner in screen pixels; returns the clamped corner.
  engine::Vec2 setPosition(float x, float y);
  engine::Vec2 getActualBoundarySize() const;
  engine::Vec2 getActualBoundarySize(const engine::GameObject* obj) const;
  bool isActuallyDragging() const;

  // Blocks.
  int getPageLimit() const;
  void updateDisplayPanelHeight(float offset);
  void updateDisplayPanelHeight(int number, float offset);
  void setDisplayPanelHeight(float h);
  void resetDisplayPanelPosition();
  void saveDisplayPanelDisplay();
  void restoreDisplayPanelDisplay();
  engine::GameObject* getBlockAt(int index) const;
  engine::GameObject* getLastBlock() const;
  void showEmptyMessage();
  void hideEmptyMessage();
  bool isDisplayPanelScrollToBottom(const engine::GameObject* panel) const;
  void updateMoreIcon();
  void showMoreIcon();
  void hideMoreIcon();

  // Panels.
  void showMask();
  void hideMask();
  void hidePopInfo();
  // Info next to refObj for `duration` seconds (this replaces the pending delayed call).
  void showPopInfo(engine::GameObject* refObj, const std::string& text, float offsetX, float offsetY,
                   float duration, float scale, bool bReverse);
  // Runs `place` with the window at its open size: while it still zooms or slides in, its parts
  // stand where the animation has them, not where the player will see them.
  void placeAsOpen(const std::function<void()>& place);
  void changeTitle(const std::string& strKey);
  // The icon fits a 50 by 50 box keeping its proportions.
  void adjustIconSize();
  void hideItemBlockHoles(engine::GameObject* block);
  void showMoreInfo();
  void hideMoreInfo();
  // A halo behind the block; with fadeOutDur > 0 it fades out and goes.
  void showHaloAtBlock(engine::GameObject* block, float size, float fadeOutDur);
  void hideHaloAtBlock(engine::GameObject* block);
  void showLoadingIndicator(float duration, bool bLoop);
  void hideLoadingIndicator();
  // Developer aid: ten copies of the template block in a column.
  void testing_createBlocks();
  engine::GameObject* getSelectedObj() const;

 protected:
  // Blocks per row as the grid uses it: a layout may leave it at 0.
  int blocksPerRow() const { return numberPerRow > 0 ? numberPerRow : 1; }
  void startShowTween(engine::Vec2 fullScale);
  void startHideTween(AnimationMode mode);

 private:
  void OnDrag();
  void OnDragging();
  void OnDrop();
  static engine::Ref<MyDialog>& draggingRef();
  // Runs of the block routine started one inside another (dropped items start the next at once).
  static constexpr int kMaxNestedBlockRuns = 64;
  int nestedBlockRuns = 0;
};
