/*
 * Runs a dialog's life: set up folded, opened and closed by scale tweens, filled with blocks,
 * dragged and hidden again. show() and hide() start a tween and set bAnimating, which makes both
 * refuse until didShow() or didHide() clears it. Open dialogs sit in one shared stack, the latest
 * last, and one shared reference names the dialog being dragged. Lists are filled by a routine
 * that takes items out of remainList one block at a time, page by page; willHide() stops it. Sizes
 * are worked out for the open state through targetScale, so onCreated() must settle that before it
 * aligns anything.
 */
#include "framework/my_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/const_colors.h"
#include "core/game_session.h"
#include "core/localization_utils.h"
#include "core/numeric.h"
#include "core/user_pref.h"
#include "core/utils_format.h"
#include "core/utils_geometry_min.h"
#include "core/utils_resources.h"
#include "engine/input.h"
#include "engine/render/material.h"
#include "engine/template.h"
#include "engine/text/font.h"
#include "engine/time.h"
#include "engine/tween_targets.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/dialog_ui.h"
#include "framework/effects_color.h"
#include "framework/effects_text.h"
#include "framework/indicator.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "world/game_manager.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Holds references that turn empty when their dialog is destroyed, so an entry may be empty until
// prune() has run.
std::vector<engine::Ref<MyDialog>>& stack() {
  static std::vector<engine::Ref<MyDialog>> s;
  return s;
}

// The stack ends with the run of the game.
[[maybe_unused]] const bool kStackInSession = [] {
  // Registered while statics are initialised, so no dialog has to do it; the bool exists to give
  // the initialiser something to fill.
  GameSession::addPart("framework.dialogs", [] { stack().clear(); });
  return true;
}();

// Drops entries whose dialog is gone, so the stack never hands one out.
void prune() {
  auto& s = stack();
  // Keeps the order of the remaining entries, on which the meaning of back() as the latest dialog
  // depends.
  s.erase(std::remove_if(s.begin(), s.end(), [](const engine::Ref<MyDialog>& r) { return !r; }), s.end());
}

// Shows a part as off in one of two ways: by opacity, or by a grey material. The opacity path
// returns before the material is touched, so a button greyed by material must be enabled with the
// same bSetOpacity, or it stays grey. Callers pass findChild() results straight in, hence the null
// test.
void setGraphicOpacityOrGrey(GameObject* obj, bool bSetOpacity, float alpha, bool grey) {
  if (!obj) return;
  if (bSetOpacity) {
    dialog_ui::setOpacity(obj, alpha);
    return;
  }
  for (auto* g : obj->getComponents<engine::Graphic>())
    g->material = grey ? engine::Materials::get("Materials/GrayscaleMaterial") : nullptr;
}

// The picture is either a direct child or sits under a mask; null when the button has neither.
GameObject* buttonImage(GameObject* btn) {
  if (GameObject* img = btn->findChild("Image")) return img;
  return btn->findChild("Mask/Image");
}

}  // namespace

// --- The stack ---

bool MyDialog::addVisibleDialog(MyDialog* dlg) {
  prune();
  auto& s = stack();
  // A dialog already in the stack keeps its place: with A and B open, adding A again returns false
  // and B stays the last.
  if (!dlg || std::find(s.begin(), s.end(), dlg) != s.end()) return false;
  s.emplace_back(dlg);
  return true;
}

bool MyDialog::removeVisibleDialog(MyDialog* dlg) {
  auto& s = stack();
  auto it = std::find(s.begin(), s.end(), dlg);
  // The stack is not pruned here, so a null dlg could match an entry whose dialog is gone; the
  // null test refuses that.
  if (!dlg || it == s.end()) return false;
  s.erase(it);
  return true;
}

MyDialog* MyDialog::getLastVisibleDialog() {
  prune();
  return stack().empty() ? nullptr : stack().back().get();
}

// Takes the dialog off the stack without hiding it; closing it is left to the caller.
MyDialog* MyDialog::popVisibleDialog() {
  prune();
  if (stack().empty()) return nullptr;
  MyDialog* d = stack().back().get();
  stack().pop_back();
  return d;
}

// Hands out the live list. Showing or hiding a dialog changes it, so loop over a copy when doing
// either, as clearVisibleDialogs() does.
std::vector<engine::Ref<MyDialog>>& MyDialog::getVisibleDialogs() {
  prune();
  return stack();
}

void MyDialog::clearVisibleDialogs(bool bHide) {
  if (bHide) {
    // hide() erases from the stack, which would upset a loop over the stack itself.
    const std::vector<engine::Ref<MyDialog>> copy = stack();
    for (const auto& ref : copy) {
      if (!ref) continue;
      // hide() refuses while a tween runs, so the tween is brought to its end first. That runs
      // callbacks which may destroy the dialog, hence the second test of ref.
      ref->completeAnimation();
      if (ref) ref->hide(AnimationMode::Immediately);
    }
  }
  stack().clear();
}

// One reference for all dialogs, which is how OnDrag() learns that another dialog has already
// taken the same press.
engine::Ref<MyDialog>& MyDialog::draggingRef() {
  static engine::Ref<MyDialog> r;
  return r;
}

MyDialog* MyDialog::currDraggingDlg() {
  return draggingRef().get();
}

// --- Lifecycle ---

void MyDialog::onCreated() {
  // A scene assigned beforehand is kept.
  if (!scene) scene = MyScene::getCurrScene();
  // Read once here; initSize(), initAlignment() and setPosition() all work from this copy.
  screenSize = MyUtilsGeometryMin::getScreenSize();
  rt = gameObject().getComponent<engine::RectTransform>();
  if (MyScene* s = scene.get()) {
    s->registerDialog(this);
  } else {
    logWarning("there is no scene controller for the dialog: " + name());
    // The dialog is switched off, but the rest of the setup below still runs.
    gameObject().setActive(false);
  }
  // The grid positions, the panel height and the halo are all computed from this size, not from
  // the blocks themselves.
  if (templateBlock) blockSize = dialog_ui::uiSize(templateBlock.get());
  if (GameObject* b = btnViewInfo.get()) {
    if (auto* btn = b->getComponent<MyButton>()) {
      btn->onMouseDownCB = [this](MyButton*) { showMoreInfo(); };
      btn->onMouseUpCB = [this](MyButton*) { hideMoreInfo(); };
    }
  }
  // The order matters: initAlignment() measures the dialog through targetScale, which initSize()
  // may change.
  initSize();
  initAlignment();
  Vec3 sc = gameObject().localScale();
  // Both branches leave the Y scale at zero, so the dialog stays unseen until show() opens it; the
  // first folds X as well.
  if (bSkipInitScaleY || animMode == AnimationMode::Immediately) {
    gameObject().setLocalScale({0.0f, 0.0f, sc.z});
  } else {
    gameObject().setLocalScale({sc.x, 0.0f, sc.z});
  }
  if (bAddShadow && !gameObject().getComponent<engine::Shadow>()) {
    auto& sh = gameObject().addComponent<engine::Shadow>();
    sh.effectDistance = {10.0f, -10.0f};
  }
  if (GameObject* more = iconMore.get()) {
    if (bShowMoreIcon) orgMoreIconPos = dialog_ui::uiLocalPosition(more);
    more->setActive(false);
  }
  dialog_ui::setActive(tutorialPanel, false);
  dialog_ui::setActive(templateBlock, false);
  dialog_ui::setActive(mask, false);
  // The unscaled size, kept because showPopInfo() resizes the panel and needs the same base at
  // each call.
  if (popInfoPanel) popInfoPanelSize = dialog_ui::uiSize(popInfoPanel.get());
  // The resting place against which isActuallyDragging() measures; OnDrop() moves it.
  orgPos = dialog_ui::uiWorldPosition(&gameObject());
}

// initPosition() comes last, so that a place saved by the player wins over the alignment made in
// onCreated().
void MyDialog::onStarted() {
  initText();
  initByResolution();
  initPosition();
}

bool MyDialog::show() {
  gameObject().setActive(true);
  return show(targetScale);
}

// Returns false, with nothing changed, while an earlier show or hide is still animating.
bool MyDialog::show(Vec2 fullScale) {
  if (bAnimating) {
    log("dialog is animating!");
    return false;
  }
  gameObject().setActive(true);
  startShowTween(fullScale);
  // In Immediately mode willShowCB and didShowCB have already run by this point, so a selection
  // they make is cleared here. With a tween didShow() comes later, after updateDisplay().
  selectedList.clear();
  totalNumber = 0;
  totalPages = 0;
  bDidSelectAll = false;
  testingIndex = 0;
  tmpBlockOffsetY = 0.0f;
  // Switches the auto-hide off, so a caller that wants it must set the duration after show()
  // returns.
  autoHideDuration = -1.0f;
  updateDisplay();
  if (bPlaySoundEffect && animMode != AnimationMode::Immediately) SoundManager::play("dialog_show_sound");
  addVisibleDialog(this);
  if (bShowIntroTutorial) {
    // The intro is remembered under the object's name, so dialogs that share a name share the one
    // showing. It is marked as seen before the panel opens.
    const std::string key = gameObject().name();
    if (UserPref::get(key, 0) == 0) {
      UserPref::set(key, 1);
      showIntroTutorialPanel(2.0f);
    }
  }
  return true;
}

void MyDialog::startShowTween(Vec2 fullScale) {
  const float z = gameObject().localScale().z;
  // The tween may outlive the dialog, so its callback holds a reference it can test rather than
  // this.
  engine::Ref<MyDialog> self(this);
  switch (animMode) {
    case AnimationMode::Zoom:
      // Set before willShow(), so a callback that calls show() or hide() from there is refused
      // instead of starting a second tween.
      bAnimating = true;
      willShow();
      gameObject().setLocalScale({0.0f, 0.0f, z});
      tween = engine::tweenScale(gameObject(), engine::Axis::X, fullScale.x, ANIM_DURATION_ZOOM);
      tween2 = engine::tweenScale(gameObject(), engine::Axis::Y, fullScale.y, ANIM_DURATION_ZOOM);
      // Both axes take the same time, so one of them is enough to report the end; didShow() must
      // not run twice.
      tween2.onComplete([self] {
        if (self) self->didShow();
      });
      break;
    case AnimationMode::Slide:
      bAnimating = true;
      willShow();
      gameObject().setLocalScale({fullScale.x, 0.0f, z});
      tween = engine::tweenScale(gameObject(), engine::Axis::Y, fullScale.y, ANIM_DURATION_SLIDE);
      tween.onComplete([self] {
        if (self) self->didShow();
      });
      break;
    case AnimationMode::Immediately:
      // The full scale is set before the two notifications, so both see the dialog at its open
      // size; bAnimating is not raised.
      gameObject().setLocalScale({fullScale.x, fullScale.y, z});
      willShow();
      didShow();
      break;
    case AnimationMode::Unknown:
      break;
  }
}

void MyDialog::hide() {
  hide(AnimationMode::Unknown);
}

// Returns false when refused: during an animation, or while closableRemain still counts down.
// Unknown stands for the dialog's own animMode.
bool MyDialog::hide(AnimationMode mode) {
  if (bAnimating) {
    log("dialog is animating!");
    return false;
  }
  if (closableRemain > 0.0f) {
    log("not closable yet, remain: " + MyUtilsFormat::formatFloat(closableRemain));
    return false;
  }
  if (mode == AnimationMode::Unknown) mode = animMode;
  if (mode == AnimationMode::Immediately) {
    willHide();
    gameObject().setLocalScale({targetScale.x, 0.0f, gameObject().localScale().z});
    didHide();
    removeVisibleDialog(this);
    return true;
  }
  startHideTween(mode);
  if (bPlaySoundEffect) SoundManager::play("dialog_hide_sound");
  // The dialog leaves the stack as the tween starts, so getLastVisibleDialog() already gives the
  // one below while this one is still folding.
  removeVisibleDialog(this);
  return true;
}

void MyDialog::startHideTween(AnimationMode mode) {
  engine::Ref<MyDialog> self(this);
  auto done = [self] {
    if (self) self->didHide();
  };
  if (mode == AnimationMode::Zoom) {
    // Raised before willHide(), so a hide() made from willHideCB is refused rather than starting
    // over.
    bAnimating = true;
    willHide();
    tween = engine::tweenScale(gameObject(), engine::Axis::X, 0.0f, ANIM_DURATION_ZOOM);
    tween2 = engine::tweenScale(gameObject(), engine::Axis::Y, 0.0f, ANIM_DURATION_ZOOM);
    tween2.onComplete(done);
  } else if (mode == AnimationMode::Slide) {
    bAnimating = true;
    willHide();
    tween = engine::tweenScale(gameObject(), engine::Axis::Y, 0.0f, ANIM_DURATION_SLIDE);
    tween.onComplete(done);
  }
}

void MyDialog::completeAnimation() {
  // Completing the first may run a notification that starts nothing new; take both handles first.
  engine::TweenHandle a = tween, b = tween2;
  // Completing is what runs didShow() or didHide(): Slide hangs it on the first tween, Zoom on the
  // second.
  if (a.isActive()) a.complete();
  if (b.isActive()) b.complete();
}

void MyDialog::willShow() {
  hideLoadingIndicator();
  if (willShowCB) willShowCB(this);
}

void MyDialog::didShow() {
  // Cleared before the callback, so didShowCB may call hide() at once without being refused.
  bAnimating = false;
  if (iconMore && bShowMoreIcon) dialog_ui::setUiLocalPosition(iconMore.get(), orgMoreIconPos);
  if (bAutoAlignContent) alignDisplayPanel();
  if (didShowCB) didShowCB(this);
}

void MyDialog::willHide() {
  // Stops a fill in progress; the items not yet turned into blocks stay in remainList. The handle
  // is emptied so that later tests of processor read as nothing running.
  if (processor) {
    processor.stop();
    processor = {};
  }
  hideLoadingIndicator();
  if (willHideCB) willHideCB(this);
}

void MyDialog::didHide() {
  bAnimating = false;
  gameObject().setActive(false);
  hideMask();
  dialog_ui::setActive(iconMore, false);
  hideAllPopPanels();
  // Runs last, with the dialog fully put away, so the callback may show it again.
  if (didHideCB) didHideCB(this);
}

void MyDialog::hideAllPopPanels() {
  hideTutorialPanel();
  hidePopInfo();
}

// --- Timers and frames ---

void MyDialog::onFixedStep() {
  const float dt = engine::Time::fixedDeltaTime();
  // Counts down the least time the tutorial stays up. Reaching zero does not hide the panel; it
  // lets the next hideTutorialPanel() do so.
  if (tutorialRemain > 0.0f) tutorialRemain -= dt;
  if (closableRemain > 0.0f) closableRemain -= dt;
  // A negative value means no auto-hide, so the hide is asked for on the step that takes the time
  // below zero and not again after it.
  if (autoHideDuration > 0.0f) {
    autoHideDuration -= dt;
    if (autoHideDuration < 0.0f) hide();
  }
  if (isActiveAndEnabled()) {
    if (updateFrameCount == 0) updateMoreIcon();
    // Counts 0 to 20, so the measuring in updateMoreIcon() is done on one step in 21.
    updateFrameCount = updateFrameCount + 1 >= 21 ? 0 : updateFrameCount + 1;
  }
  if (bDetectScrolling && scrollRect) {
    const float vy = scrollRect->velocity().y;
    // Speed above the limit marks a scroll as running in either direction. The first step at or
    // below the limit ends it, so didEndScrolling() runs once per scroll.
    if (std::fabs(vy) > MIN_SCROLL_VELOCITY) {
      onScrolling(vy);
      bScrolling = true;
    } else if (bScrolling) {
      didEndScrolling();
      bScrolling = false;
    }
  }
}

void MyDialog::onFrame() {
  if (isVisible()) detectKeyCode();
  if (bDraggable) {
    if (engine::Input::getMouseButtonDown(0)) {
      OnDrag();
    } else if (engine::Input::getMouseButtonUp(0)) {
      OnDrop();
    }
    // Comes after the press and release tests, so a drag begun in this frame already follows the
    // pointer and one just dropped does not move again.
    if (bDragging) OnDragging();
  }
  // Only the sign counts: one callback a frame however far the wheel turned, and the pointer's
  // place is not tested.
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel > 0.0f) {
    onScrollUp();
  } else if (wheel < 0.0f) {
    onScrollDown();
  }
}

void MyDialog::onScrollUp() {
  if (onScrollUpCB) onScrollUpCB(this);
}

void MyDialog::onScrollDown() {
  if (onScrollDownCB) onScrollDownCB(this);
}

// --- Scene shortcuts ---

void MyDialog::alert(const std::string& key, std::function<void()> callback) {
  if (MyScene* s = scene.get()) s->alert(key, std::move(callback));
}

void MyDialog::confirm(const std::string& key, std::function<void()> okCB) {
  if (MyScene* s = scene.get()) s->confirm(key, std::move(okCB));
}

void MyDialog::refuse(const std::string& key, int errorSound) {
  refuseOn(scene.get(), key, errorSound);
}

// The sound plays even without a scene to show the message. BIG_ERROR_SOUND picks a sound of its
// own; other values are passed on to playError().
void MyDialog::refuseOn(MyScene* s, const std::string& key, int errorSound) {
  if (s) s->alert(key);
  if (errorSound == BIG_ERROR_SOUND)
    SoundManager::playErrorBig();
  else
    SoundManager::playError(errorSound);
}

void MyDialog::growl(const std::string& key, bool bPlaySound) {
  if (MyScene* s = scene.get()) s->growl(key, bPlaySound, -1.0f, {}, 0.0f, false);
}

// --- Closing, escaping ---

void MyDialog::doClose() {
  doClose(AnimationMode::Unknown);
}

void MyDialog::doClose(AnimationMode mode) {
  // The result of hide() is dropped: a close that is refused leaves the dialog as it was.
  if (isAbleToClickButton()) hide(mode);
}

// True means the key was used up here, false that the caller may go on with it. An open info panel
// takes the first escape, and the next one gets false.
bool MyDialog::processEscapeFunc() {
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  if (popInfoPanel && popInfoPanel->activeSelf()) {
    hidePopInfo();
    return true;
  }
  return false;
}

void MyDialog::onClickDisabledButton() {
  SoundManager::playError(1);
}

// --- Buttons ---

void MyDialog::disableGUI() {
  // While this is set updateButtonEnDisable() ignores its calls, and enableGUI() does not replay
  // them: button states that changed in between must be applied again.
  bDisableGUI = true;
  disableButton(btnClose.get(), true);
}

void MyDialog::enableGUI() {
  bDisableGUI = false;
  enableButton(btnClose.get(), true);
}

void MyDialog::updateButtonEnDisable(GameObject* btn, bool bEnabled, bool bSetOpacity) {
  if (bDisableGUI) return;
  if (bEnabled) {
    enableButton(btn, bSetOpacity);
  } else {
    disableButton(btn, bSetOpacity);
  }
}

void MyDialog::enableButton(GameObject* btn, bool bSetOpacity) {
  if (!btn) {
    logWarning("btn is null!");
    return;
  }
  dialog_ui::setInteractable(btn, true);
  // Parts the button lacks come back as null and are skipped.
  for (GameObject* part : {buttonImage(btn), btn->findChild("BG"), btn->findChild("Icon")})
    setGraphicOpacityOrGrey(part, bSetOpacity, 1.0f, false);
  if (GameObject* t = btn->findChild("Text")) dialog_ui::setOpacity(t, 1.0f);
}

void MyDialog::disableButton(GameObject* btn, bool bSetOpacity) {
  if (!btn) {
    logWarning("btn is null!");
    return;
  }
  dialog_ui::setInteractable(btn, false);
  for (GameObject* part : {btn->findChild("BG"), buttonImage(btn), btn->findChild("Icon")})
    setGraphicOpacityOrGrey(part, bSetOpacity, 0.5f, true);
  // The greyed button says it is off; its word stays readable on it.
  if (GameObject* t = btn->findChild("Text")) dialog_ui::setOpacity(t, DISABLED_TEXT_OPACITY);
}

// --- Tutorial panels and the delayed call ---

bool MyDialog::showTutorialPanel(float duration) {
  hideAllPopPanels();
  if (!tutorialPanel) return false;
  // The least time the panel stays: with 2 seconds, an unforced hide after 1 second is ignored and
  // one after 2 seconds works.
  tutorialRemain = duration;
  tutorialPanel->setActive(true);
  return true;
}

void MyDialog::hideTutorialPanel(bool bForce) {
  GameObject* panel = tutorialPanel.get();
  if (!panel || !(tutorialRemain <= 0.0f || bForce)) return;
  // The children go off too, because showTutorialPanel() switches on the panel alone and its
  // caller picks the child to show, as the intro does.
  for (GameObject* c : panel->children()) c->setActive(false);
  panel->setActive(false);
}

void MyDialog::showIntroTutorialPanel(float duration) {
  if (!tutorialIntroPanel || !showTutorialPanel(duration)) return;
  tutorialIntroPanel->setActive(true);
  for (GameObject* c : tutorialIntroPanel->children()) {
    if (auto* fit = c->getComponent<AutoResizeTextBlock>()) fit->process();
  }
  SoundManager::playBeep(1);
}

// A dialog has one pending call at a time: a new one cancels the one before, whose callback then
// does not run. On a dialog that is not visible the callback is dropped.
void MyDialog::delayProcess(float duration, MyCallback callback) {
  if (!isVisible()) {
    logWarning("it's not visible!");
    return;
  }
  stopDelayProcess();
  // The lambda captures nothing on purpose. A coroutine keeps its parameters in its own frame, but
  // captures belong to the lambda object, which is gone when the wait ends.
  auto run = [](float d, MyCallback cb) -> engine::Routine {
    co_await engine::wait(d);
    if (cb) cb();
  };
  tmpRoutine = engine::startRoutine(*this, run(duration, std::move(callback)));
}

void MyDialog::stopDelayProcess() {
  tmpRoutine.stop();
  tmpRoutine = {};
}

// --- Position and size ---

engine::Vec2 MyDialog::getActualBoundarySize() const {
  return getActualBoundarySize(&gameObject());
}

engine::Vec2 MyDialog::getActualBoundarySize(const GameObject* obj) const {
  Vec2 s = dialog_ui::boundarySize(obj);
  // Scaled by targetScale and not by the current scale, so the answer is the open size even while
  // folded: 400 by 300 at 0.5 gives 200 by 150. A zero or negative targetScale is ignored.
  if (targetScale.x > 0.0f && targetScale.y > 0.0f) s = {s.x * targetScale.x, s.y * targetScale.y};
  return s;
}

void MyDialog::initSize() {
  if (dialog_ui::isStretched(&gameObject()) || bSkipResize || bInitedSize) return;
  bInitedSize = true;
  const float r = screenSize.y / CommonConst::DEFAULT_RESOLUTION_NORMAL.y;
  // On a screen lower than the default height the dialog is set to plain scale 1. At the default
  // height or above, targetScale stays as configured.
  if (r > 0.0f && r < 1.0f) {
    targetScale = {1.0f, 1.0f};
    gameObject().setLocalScale({1.0f, 1.0f, gameObject().localScale().z});
  }
}

void MyDialog::initAlignment() {
  using HA = CommonConst::HorizontalAlignment;
  using VA = CommonConst::VerticalAlignment;
  if (dialog_ui::isStretched(&gameObject())) return;
  if (horizonalAlignemnt == HA::Unknown && verticalAlignment == VA::Unknown) return;
  // From here x and y are the lower-left corner of the open dialog. With a screen 1920 wide, a
  // dialog of 800 and a padding of 20, Left gives 20, Center 560 and Right 1100. An axis left
  // Unknown starts from 0 and is brought in to the padding below.
  const Vec2 size = getActualBoundarySize();
  const float w = size.x, h = size.y, p = screenPadding, W = screenSize.x, H = screenSize.y;
  float x = 0.0f, y = 0.0f;
  switch (horizonalAlignemnt) {
    case HA::Left:
      x = p;
      break;
    case HA::Center:
      x = (W - w) / 2.0f;
      break;
    case HA::Right:
      x = W - p - w;
      break;
    default:
      break;
  }
  switch (verticalAlignment) {
    case VA::Bottom:
      y = p;
      break;
    case VA::Middle:
      y = (H - h) / 2.0f;
      break;
    case VA::Top:
      y = H - p - h;
      break;
    default:
      break;
  }
  x += alignmentOffset.x;
  y += alignmentOffset.y;
  // Done after the offset, so alignmentOffset cannot push the dialog into the padding. One that
  // starts left of the padding is put on it without a look at the right side.
  if (x < p) {
    x = p;
  } else if (x + w > W - p) {
    x = W - p - w;
  }
  if (y < p) {
    y = p;
  } else if (y + h > H - p) {
    y = H - p - h;
  }
  setPosition(x, y);
}

// Takes the lower-left corner, keeps it on the screen and turns it into the pivot's place. Asked
// for x 1300 with a width of 800 on a screen of 1920, it uses 1120; with a pivot of 0.5 the object
// goes to 1520. The corner returned is the one after the limits, before rounding.
engine::Vec2 MyDialog::setPosition(float x, float y) {
  const Vec2 size = getActualBoundarySize();
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  const float W = screenSize.x, H = screenSize.y;
  if (x < 0.0f) {
    x = 0.0f;
  } else if (x > W - size.x) {
    x = W - size.x;
  }
  if (y < 0.0f) {
    y = 0.0f;
  } else if (y > H - size.y) {
    y = H - size.y;
  }
  dialog_ui::setUiWorldPosition(&gameObject(), {numeric::roundHalfEven(size.x * pivot.x + x),
                                                numeric::roundHalfEven(size.y * pivot.y + y)});
  return {x, y};
}

void MyDialog::alignCenter() {
  const Vec2 size = getActualBoundarySize();
  setPosition((screenSize.x - size.x) / 2.0f, (screenSize.y - size.y) / 2.0f);
}

void MyDialog::initPosition() {
  if (!bDraggable) return;
  const float x = UserPref::getDialogPosX(gameObject().name());
  const float y = UserPref::getDialogPosY(gameObject().name());
  // At -9000 or below on either axis the stored place is ignored and the aligned one stays. With a
  // pivot of (0, 1) the stored point is the top-left corner, so the height comes off to give
  // setPosition() its lower-left one: 700 with a height of 300 gives 400.
  if (x > -9000.0f && y > -9000.0f) setPosition(x, y - getActualBoundarySize().y);
}

bool MyDialog::isActuallyDragging() const {
  if (!header) return false;
  const Vec2 p = dialog_ui::uiWorldPosition(&gameObject());
  // A move of more than one unit on either axis counts, which tells a real drag from a press on
  // the header. After OnDrop() it is false again, since orgPos has moved along.
  return std::fabs(p.x - orgPos.x) > 1.0f || std::fabs(p.y - orgPos.y) > 1.0f;
}

void MyDialog::OnDrag() {
  if (bDragging || !header || !isVisible()) return;
  const Vec2 pointer = engine::EventSystem::pointerPosition();
  engine::RectTransform* hrt = dialog_ui::rectOf(header.get());
  if (!hrt || !hrt->worldRect().contains(pointer)) return;
  // One press reaches the headers of overlapping dialogs in any order. The later sibling, which is
  // drawn on top, takes the drag over; without a common parent the first one keeps it.
  if (MyDialog* other = currDraggingDlg(); other && other != this) {
    const bool above = other->gameObject().parent() == gameObject().parent() &&
                       gameObject().siblingIndex() > other->gameObject().siblingIndex();
    if (!above) return;
    other->bDragging = false;
  }
  draggingRef() = engine::Ref<MyDialog>(this);
  // Remembers where the dialog was gripped, so it does not jump to the pointer.
  draggingOffset = pointer - dialog_ui::uiWorldPosition(&gameObject());
  bDragging = true;
}

void MyDialog::OnDragging() {
  const Vec2 size = getActualBoundarySize();
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  const Vec2 pointer = engine::EventSystem::pointerPosition();
  // Pointer less grip is the pivot's place; taking off the pivot's share gives the corner. Pointer
  // 500, grip 100, width 200 and pivot 0.5 give a corner at 300, and setPosition() puts the pivot
  // back at 400.
  setPosition(pointer.x - draggingOffset.x - size.x * pivot.x,
              pointer.y - draggingOffset.y - size.y * pivot.y);
}

void MyDialog::OnDrop() {
  // Each release of the button comes here, so those that end no drag are sorted out first. A press
  // on the header without movement does pass and saves the place as it is.
  if (!bDragging) return;
  bDragging = false;
  orgPos = dialog_ui::uiWorldPosition(&gameObject());
  UserPref::setDialogPosX(gameObject().name(), orgPos.x);
  UserPref::setDialogPosY(gameObject().name(), orgPos.y);
  draggingRef().reset();
}

// --- Blocks ---

int MyDialog::getPageLimit() const {
  // The number of blocks allowed so far: with 20 per page it is 20 at first and 40 after one
  // loadMoreBlocks(). Without paging the limit is a number meant to be out of reach.
  return bLoadMoreBlocks && numberPerPage > 0 ? numberPerPage * (totalPages + 1) : 999999;
}

void MyDialog::updateDisplay() {
  selectedList.clear();
  hideMask();
  hideEmptyMessage();
  hideAllPopPanels();
}

void MyDialog::initBlocks() {
  tmpBlockOffsetY = 0.0f;
  totalNumber = 0;
  totalPages = 0;
  bLoading = true;
  setDisplayPanelHeight(0.0f);
  resetDisplayPanelPosition();
  if (GameObject* panel = displayPanel.get()) {
    // Removed at once, so the old blocks are not counted by getBlockAt() or getLastBlock() once
    // new ones arrive.
    for (GameObject* c : panel->children()) engine::World::destroyNow(*c);
  }
  if (!dataList.empty() && templateBlock) {
    // A copy, because the routine uses the list up; dataList stays whole for the next fill.
    remainList = dataList;
    createNextBlock(0);
    updateDisplayPanelHeight(0.0f);
    hideEmptyMessage();
  } else {
    // With no list updateDisplayPanelHeight(0) returns early, so the height of zero set above
    // stays.
    remainList.reset();
    showEmptyMessage();
    didFinishCreateBlocks();
  }
}

void MyDialog::createNextBlock(int index) {
  if (processor) processor.stop();
  // Each run of the routine makes at most one block and comes back here for the next, which gives
  // overriding dialogs a step between blocks.
  processor = engine::startRoutine(*this, _processCreateNextBlock(index));
}

engine::Routine MyDialog::_processCreateNextBlock(int index) {
  // Also ends the run when the page is full; the items left in remainList wait for
  // loadMoreBlocks().
  if (!remainList || remainList->empty() || totalNumber >= getPageLimit()) {
    didFinishCreateBlocks();
    co_return;
  }
  // Taken out before createBlock() runs, so an item that is dropped is not met again.
  std::any item = std::move(remainList->front());
  remainList->erase(remainList->begin());
  GameObject* block = createBlock(index, item);
  if (!block) {
    // A dropped item gives its index to the next one. A long run of them starts each next run
    // inside the last: past a bound, go on in the next frame rather than deeper in the stack.
    if (nestedBlockRuns >= kMaxNestedBlockRuns) co_await engine::nextFrame();
    ++nestedBlockRuns;
    createNextBlock(index);
    --nestedBlockRuns;
    co_return;
  }
  // Counts the blocks made, not the items read, so it is also the index of the next block;
  // loadMoreBlocks() continues from it.
  ++totalNumber;
  const int perRow = blocksPerRow();
  block->setName("Block " + std::to_string(index + 1));
  if (displayPanel) block->setParent(displayPanel.get(), false);
  // Rows grow downwards, so y is negative. With padding 10, gaps of 5, blocks of 100 by 50 and 3
  // per row, index 4 is column 1 of row 1: x is 10 + 105 = 115 and y is -10 - 55 = -65. A negative
  // tmpBlockOffsetY pushes later rows further down.
  dialog_ui::setUiLocalPosition(
      block,
      {contentPadding + (contentGapX + blockSize.x) * static_cast<float>(index % perRow),
       tmpBlockOffsetY - contentPadding - (contentGapY + blockSize.y) * static_cast<float>(index / perRow)});
  block->setLocalScale({1.0f, 1.0f, 1.0f});
  block->setActive(true);
  // Dropped items lower the expected count, so the height is worked out again now and then during
  // the fill.
  if (updateHeightPerBlocks > 0 && totalNumber % updateHeightPerBlocks == 0) updateDisplayPanelHeight(0.0f);
  co_await engine::wait(createNextBlockDelay);
  // Through the overridable step: dialogs with rows of their own height shift the next row there.
  createNextBlock(index + 1);
}

GameObject* MyDialog::createBlock(int index, const std::any& data) {
  (void)index;
  (void)data;
  // The plain version ignores the data and copies the template. An override may return null to
  // leave an item out; its index then goes to the next one.
  if (!templateBlock) return nullptr;
  return &engine::cloneObject(*templateBlock, displayPanel.get(), false);
}

void MyDialog::loadMoreBlocks() {
  if (!remainList || remainList->empty()) return;
  // Raised before the routine starts: getPageLimit() must already allow another page, or the run
  // would end at once.
  ++totalPages;
  updateDisplayPanelHeight(0.0f);
  createNextBlock(totalNumber);
  // Only while the page is still filling: a page that ended at once would leave it looping.
  if (processor) showLoadingIndicator(1.0f, true);
}

void MyDialog::didFinishCreateBlocks() {
  // This runs at the end of each page as well as at the end of the list.
  updateDisplayPanelHeight(0.0f);
  // Restored after the height has been worked out, so the saved values win. The flag serves one
  // fill and is then cleared.
  if (bSaveDisplayPanelDisplay) {
    bSaveDisplayPanelDisplay = false;
    restoreDisplayPanelDisplay();
  }
  hideLoadingIndicator();
  bLoading = false;
}

void MyDialog::didEndScrolling() {
  if (bLoading || !bLoadMoreBlocks || !displayPanel) return;
  const float panelH = dialog_ui::uiSize(displayPanel.get()).y;
  const float y = dialog_ui::uiLocalPosition(displayPanel.get()).y;
  const float viewH = dialog_ui::uiSize(scrollablePanel.get()).y;
  // What is still hidden below the view: a panel of 1000 scrolled to 595 in a view of 400 has 5
  // left, which is under 10, so the next page loads.
  if (panelH - (y + viewH) < 10.0f) loadMoreBlocks();
}

void MyDialog::updateDisplayPanelHeight(float offset) {
  // A dialog that fills its panel without remainList keeps the height it set itself.
  if (!remainList) return;
  // Blocks made plus items waiting, so the sum stays the same as the fill goes on: 3 made and 47
  // waiting are 50, cut to 20 by a page limit of 20.
  const int n = std::min(static_cast<int>(remainList->size()) + totalNumber, getPageLimit());
  updateDisplayPanelHeight(n, offset);
}

void MyDialog::updateDisplayPanelHeight(int number, float offset) {
  const int perRow = blocksPerRow();
  // Rounds a part-filled row up: 7 blocks at 3 per row make 3 rows. With padding 10, a gap of 5
  // and blocks 50 high the panel is 20 + 165 - 5 = 180, as the last row has no gap after it. A
  // negative tmpBlockOffsetY adds to the height.
  const int rows = number / perRow + (number % perRow > 0 ? 1 : 0);
  const float h = 2.0f * contentPadding + (contentGapY + blockSize.y) * static_cast<float>(rows) -
                  contentGapY - tmpBlockOffsetY + offset;
  setDisplayPanelHeight(h);
}

void MyDialog::setDisplayPanelHeight(float h) {
  dialog_ui::setUiHeight(displayPanel.get(), h);
}

void MyDialog::resetDisplayPanelPosition() {
  dialog_ui::setUiLocalPosition(displayPanel.get(), {0.0f, 0.0f});
}

// Call this before initBlocks(), which sets height and position to zero. The next
// didFinishCreateBlocks() puts both back, so a refreshed list stays where it was scrolled to.
void MyDialog::saveDisplayPanelDisplay() {
  bSaveDisplayPanelDisplay = true;
  orgDisplayPanelHeight = dialog_ui::uiSize(displayPanel.get()).y;
  orgDisplaPanelPos = dialog_ui::uiLocalPosition(displayPanel.get());
}

void MyDialog::restoreDisplayPanelDisplay() {
  setDisplayPanelHeight(orgDisplayPanelHeight);
  dialog_ui::setUiLocalPosition(displayPanel.get(), orgDisplaPanelPos);
}

void MyDialog::alignDisplayPanel() {
  if (!content || !displayPanel) return;
  const Vec2 c = dialog_ui::boundarySize(content.get());
  const Vec2 p = dialog_ui::boundarySize(displayPanel.get());
  // Centres the panel in the content; y is negated because it runs downwards from the top.
  dialog_ui::setUiLocalPosition(displayPanel.get(), {(c.x - p.x) / 2.0f, -(c.y - p.y) / 2.0f});
}

GameObject* MyDialog::getBlockAt(int index) const {
  GameObject* panel = displayPanel.get();
  if (!panel || index < 0 || index >= static_cast<int>(panel->childCount())) return nullptr;
  return panel->child(static_cast<size_t>(index));
}

GameObject* MyDialog::getLastBlock() const {
  GameObject* panel = displayPanel.get();
  // An empty panel asks for index -1, which getBlockAt() answers with null.
  return panel ? getBlockAt(static_cast<int>(panel->childCount()) - 1) : nullptr;
}

void MyDialog::showEmptyMessage() {
  if (GameObject* panel = displayPanel.get()) {
    dialog_ui::setActive(iconMore, false);
    dialog_ui::setUiHeight(panel, 0.0f);
  }
  // The label is built when first needed and kept; later calls just switch it on.
  if (!lblEmpty && scrollablePanel) {
    GameObject& obj = GameObject::create("Empty Message", scrollablePanel.get());
    auto& r = obj.addComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.0f, 1.0f};
    // As wide as the list's area allows, the words wrapped and shrunk to fit in every language.
    // The list's own rect, not the bounds of what it holds (a wide content would push the words out).
    auto* areaRect = scrollablePanel->getComponent<engine::RectTransform>();
    const Vec2 area = areaRect ? Vec2{areaRect->rect().width, areaRect->rect().height}
                               : dialog_ui::boundarySize(scrollablePanel.get());
    // The width leaves 20 on either side within limits: an area of 300 gives 260, one of 1000
    // gives 400 and one of 120 gives 100.
    const Vec2 box{std::clamp(area.x - 40.0f, 100.0f, 400.0f), 100.0f};
    r.sizeDelta = box;
    auto& t = obj.addComponent<engine::Text>();
    t.setFont(engine::Fonts::defaultFont());
    t.setFontSize(32);
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = 32;
    t.resizeTextMinSize = 14;
    t.setText(MyUtilsLocalization::getString("S_NO_DATA"));
    t.color = MyColor::textColor;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.lineSpacing = 1.0f;
    t.raycastTarget = false;
    // The pale grey of dark windows; on a light one it is darkened until it reads.
    dialog_ui::keepReadable(&obj);
    // From the list's top-left corner (the anchor), whatever the list's own pivot.
    r.anchoredPosition = {(area.x - box.x) / 2.0f, -(area.y - box.y) / 2.0f};
    obj.setLocalScale({1.0f, 1.0f, 1.0f});
    lblEmpty = &obj;
  }
  dialog_ui::setActive(lblEmpty, true);
}

void MyDialog::hideEmptyMessage() {
  dialog_ui::setActive(lblEmpty, false);
}

bool MyDialog::isDisplayPanelScrollToBottom(const GameObject* panel) const {
  if (!panel) return true;
  const float y = dialog_ui::uiLocalPosition(panel).y;
  const float V = panel->parent() ? getActualBoundarySize(panel->parent()).y : 0.0f;
  const float P = getActualBoundarySize(panel).y;
  // Within 10 units of the end counts as the bottom. With no panel the answer is true as well, so
  // the icon is hidden.
  return y + V >= P - 10.0f;
}

void MyDialog::updateMoreIcon() {
  if (!iconMore || !bShowMoreIcon) return;
  if (isDisplayPanelScrollToBottom(displayPanel.get())) {
    hideMoreIcon();
  } else {
    showMoreIcon();
  }
}

void MyDialog::showMoreIcon() {
  GameObject* more = iconMore.get();
  if (!more) return;
  // Put back in place only when it was off; an icon already showing is left where it is, as
  // updateMoreIcon() comes by again and again.
  if (!more->activeSelf()) dialog_ui::setUiLocalPosition(more, orgMoreIconPos);
  more->setActive(true);
}

void MyDialog::hideMoreIcon() {
  dialog_ui::setActive(iconMore, false);
}

// --- Selection and clicks ---

void MyDialog::highlightBlock(GameObject* block) {
  if (block) dialog_ui::setOpacity(block, 0.5f);
}

void MyDialog::unhighlightBlock(GameObject* block) {
  if (block) dialog_ui::setOpacity(block, 1.0f);
}

void MyDialog::showDetailButton(GameObject* block) {
  if (block) dialog_ui::setActive(block->findChild("Detail Button"), true);
}

void MyDialog::hideDetailButton(GameObject* block) {
  if (block) dialog_ui::setActive(block->findChild("Detail Button"), false);
}

void MyDialog::doClickBlock(int index) {
  (void)index;
  if (currClickedBlock) unhighlightBlock(currClickedBlock.get());
  // The block comes from the event system's selection and not from index. It may be null: then
  // nothing is highlighted and didClickCB gets null.
  currClickedBlock = getSelectedObj();
  highlightBlock(currClickedBlock.get());
  if (didClickCB) didClickCB(this, currClickedBlock.get());
}

void MyDialog::doSelectAll(CheckCondDelegate checkCB) {
  if (!bMultipleSelect) {
    logWarning("not support!");
    return;
  }
  // Works as a toggle. The first call selects the blocks that checkCB accepts, or all without one;
  // the second unhighlights them all, and the list is emptied either way.
  bDidSelectAll = !bDidSelectAll;
  selectedList.clear();
  GameObject* panel = displayPanel.get();
  if (!panel) return;
  for (GameObject* block : panel->children()) {
    if (bDidSelectAll) {
      if (checkCB && !checkCB(block)) continue;
      highlightBlock(block);
      selectedList.emplace_back(block);
    } else {
      unhighlightBlock(block);
    }
  }
}

// --- Panels ---

void MyDialog::showMask() {
  dialog_ui::setActive(mask, true);
}

void MyDialog::hideMask() {
  dialog_ui::setActive(mask, false);
}

void MyDialog::doClickMask() {
  hideMask();
  hideAllPopPanels();
}

void MyDialog::hidePopInfo() {
  dialog_ui::setActive(popInfoPanel, false);
}

void MyDialog::changeTitle(const std::string& strKey) {
  if (engine::Text* t = lblTitle.get()) t->setText(MyUtilsLocalization::getString(strKey));
}

void MyDialog::showPopInfo(GameObject* refObj, const std::string& text, float offsetX, float offsetY,
                           float duration, float scale, bool bReverse) {
  GameObject* panel = popInfoPanel.get();
  if (!panel) return;
  panel->setActive(true);
  dialog_ui::setUiSize(panel, popInfoPanelSize * scale);
  float h = popInfoPanelSize.y * scale;
  if (engine::Text* t = popInfoText.get()) {
    t->setText(text);
    // Measured after the text is set and the panel has its width. The text's height plus 50 is the
    // panel's: 120 gives 170.
    const float th = t->preferredHeight();
    dialog_ui::setUiHeight(&t->gameObject(), th);
    h = th + 50.0f;
    dialog_ui::setUiHeight(panel, h);
    dialog_ui::setUiLocalPosition(&t->gameObject(), {0.0f, 0.0f});
  } else {
    logWarning("popInfoText is null!");
  }
  if (bReverse) {
    // The background alone is flipped, so the words are not mirrored.
    if (GameObject* bg = panel->findChild("BG")) {
      bg->setLocalScale({1.0f, -1.0f, 1.0f});
      if (auto* sh = bg->getComponent<engine::Shadow>()) sh->effectDistance = {7.0f, 7.0f};
    }
    if (auto* r = dialog_ui::rectOf(panel->findChild("Scrollable Panel")))
      r->setInsets(15.0f, 10.0f, 15.0f, 40.0f);
  }
  placeAsOpen([&] {
    const float r = refObj ? dialog_ui::boundarySize(refObj).x : 0.0f;
    const Vec2 ref = refObj ? dialog_ui::uiWorldPosition(refObj) : Vec2{};
    // Centred on the reference object: at x 500 with a width of 100, a panel of 300 goes to 50 -
    // 150 + 500 = 400. It keeps 10 from the left edge, and y keeps 10 from the top of the screen.
    const float x = std::max(10.0f, r / 2.0f - (popInfoPanelSize.x * scale) / 2.0f + offsetX + ref.x);
    const float y = std::min(screenSize.y - 10.0f, h + offsetY + ref.y);
    dialog_ui::setUiWorldPosition(panel, {x, y});
  });
  SoundManager::playNotify(3);
  engine::Ref<MyDialog> self(this);
  // Shares the dialog's one delayed call, so showing another info before the time is up starts the
  // wait again.
  delayProcess(duration, [self] {
    if (self) self->hidePopInfo();
  });
}

void MyDialog::placeAsOpen(const std::function<void()>& place) {
  if (!bAnimating) {
    place();
    return;
  }
  const engine::Vec3 now = gameObject().localScale();
  // A world position is stored relative to the dialog's scale at that moment. At half scale an
  // offset of 100 is kept as 200 and would land twice as far out once open. So the open scale is
  // set for the placing and the tween's own value is put back.
  gameObject().setLocalScale({targetScale.x, targetScale.y, now.z});
  place();
  gameObject().setLocalScale(now);
}

void MyDialog::adjustIconSize() {
  GameObject* obj = icon.get();
  auto* img = obj ? obj->getComponent<engine::Image>() : nullptr;
  // Zero sizes are turned away because the ratio below divides by them.
  if (!img || !img->sprite || img->sprite->w <= 0 || img->sprite->h <= 0) return;
  const float w = static_cast<float>(img->sprite->w), h = static_cast<float>(img->sprite->h);
  // The longer side becomes 50 and the shape is kept: 200 by 100 gives 50 by 25, and 100 by 200
  // gives 25 by 50.
  dialog_ui::setUiSize(obj, w > h ? Vec2{50.0f, 50.0f * h / w} : Vec2{50.0f * w / h, 50.0f});
}

void MyDialog::hideItemBlockHoles(GameObject* block) {
  GameObject* holes = block ? block->findChild("Holes Panel") : nullptr;
  if (!holes) return;
  for (GameObject* c : holes->children()) engine::World::destroy(*c);
  // Switched off as well, so the holes are out of sight whenever destroy() takes effect.
  holes->setActive(false);
}

GameObject* MyDialog::getSelectedObj() const {
  return engine::EventSystem::currentSelected();
}

// --- Developer hooks ---

void MyDialog::testing1() {
  // All nine hooks reload the static data; this one also writes a log line.
  log("t1");
  GameManager::reloadStaticData();
}
void MyDialog::testing2() {
  GameManager::reloadStaticData();
}
void MyDialog::testing3() {
  GameManager::reloadStaticData();
}
void MyDialog::testing4() {
  GameManager::reloadStaticData();
}
void MyDialog::testing5() {
  GameManager::reloadStaticData();
}
void MyDialog::testing6() {
  GameManager::reloadStaticData();
}
void MyDialog::testing7() {
  GameManager::reloadStaticData();
}
void MyDialog::testing8() {
  GameManager::reloadStaticData();
}
void MyDialog::testing9() {
  GameManager::reloadStaticData();
}

// --- Hold-to-view info, halo, loading indicator ---

void MyDialog::showMoreInfo() {
  if (GameObject* panel = displayPanel.get())
    for (GameObject* c : panel->children()) MyUtilsCreate::showInfoPanel(c);
}

void MyDialog::hideMoreInfo() {
  if (GameObject* panel = displayPanel.get())
    for (GameObject* c : panel->children()) MyUtilsCreate::hideInfoPanel(c);
}

void MyDialog::showHaloAtBlock(GameObject* block, float size, float fadeOutDur) {
  if (!block) return;
  // A halo already there is just switched on; size and fadeOutDur are not applied to it.
  if (GameObject* halo = block->findChild("Halo")) {
    halo->setActive(true);
    return;
  }
  GameObject* halo = nullptr;
  // The callback fills halo through a reference to this local, so the test below relies on it
  // having run before the call returns.
  MyUtilsResources::loadTemplateFromAnimation(
      "Halo", [&](const MyTemplate& t) { halo = t.instantiate(block, true); });
  if (!halo) {
    logWarning("there is no halo template");
    return;
  }
  halo->setName("Halo");
  halo->setLocalScale({1.0f, 1.0f, 1.0f});
  // First among the siblings, so it is drawn behind the rest of the block.
  halo->setAsFirstSibling();
  dialog_ui::setUiSize(halo, {size, size});
  // Centred on the block; a larger halo sticks out evenly. A size of 120 on a block of 100 by 60
  // gives x -10 and y 30.
  dialog_ui::setUiLocalPosition(halo, {(blockSize.x - size) / 2.0f, -(blockSize.y - size) / 2.0f});
  if (fadeOutDur > 0.0f) Fade::OutAndDestroy(halo, fadeOutDur, 0.0f);
}

void MyDialog::hideHaloAtBlock(GameObject* block) {
  if (!block) return;
  // At once, so a halo shown again right after is a fresh one.
  if (GameObject* halo = block->findChild("Halo")) engine::World::destroyNow(*halo);
}

void MyDialog::showLoadingIndicator(float duration, bool bLoop) {
  if (!loadingIndicator) {
    GameObject* obj = dialog_ui::instantiateCommon("LoadingIndicator", &gameObject(), true);
    MyLoadingIndicator* ind = obj ? obj->getComponent<MyLoadingIndicator>() : nullptr;
    if (!ind) {
      logWarning("there is no loading indicator template");
      // Without this, each call with an unusable template would leave another object under the
      // dialog.
      if (obj) engine::World::destroyNow(*obj);
      return;
    }
    loadingIndicator = ind;
    obj->setLocalScale({loadingIndicatorScale, loadingIndicatorScale, 1.0f});
    ind->hide();
    const Vec2 wh = dialog_ui::boundarySize(&gameObject());
    const Vec2 pv = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    // The way from the pivot to the middle of the dialog: with 800 by 600 and a pivot of (0, 1) it
    // is (400, -300).
    dialog_ui::setUiLocalPosition(obj, {wh.x * (0.5f - pv.x), wh.y * (0.5f - pv.y)});
  }
  MyLoadingIndicator* ind = loadingIndicator.get();
  // The indicator is kept and shared between uses, so both settings are written at each call.
  // Without bLoop it hides itself once its duration is over.
  ind->duration = duration;
  ind->bLoop = bLoop;
  ind->show();
}

void MyDialog::hideLoadingIndicator() {
  if (MyLoadingIndicator* ind = loadingIndicator.get())
    if (ind->isVisible()) ind->hide();
}

void MyDialog::testing_createBlocks() {
  GameObject* tmpl = templateBlock.get();
  GameObject* panel = displayPanel.get();
  if (!tmpl || !panel) return;
  for (int i = 0; i < 10; ++i) {
    GameObject& b = engine::cloneObject(*tmpl, panel, false);
    b.setName("Block " + std::to_string(i + 1));
    dialog_ui::setUiLocalPosition(&b, {0.0f, -(blockSize.y + 5.0f) * static_cast<float>(i)});
    b.setActive(true);
  }
  // Ten rows with nine gaps: blocks 50 high give 550 - 5 = 545.
  setDisplayPanelHeight((blockSize.y + 5.0f) * 10.0f - 5.0f);
}
