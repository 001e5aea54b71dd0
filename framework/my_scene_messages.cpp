// The scene's modal messages (alert, confirm, prompt, description), the shared alert mask, the
// stacking of overlays on the UI canvas and the keyed delayed calls.
#include <algorithm>
#include <memory>

#include "core/localization_utils.h"
#include "framework/alert_dialog.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_dialog.h"
#include "framework/my_scene.h"
#include "framework/pop_desc_dialog.h"
#include "framework/prompt_dialog.h"

using engine::GameObject;

namespace {

// Gives null for an empty slot as well as for a dialog of another type, so callers need a single
// null check.
template <class T>
T* as(const engine::Ref<MySceneDialog>& ref) {
  return dynamic_cast<T*>(ref.get());
}

// The pointer aims into the optional it was given, so it is good only while that optional lives.
// The callers pass labels of their own parameters, which last through the show() call. Null stands
// for "no text given", which differs from an empty text.
const std::string* labelOf(const std::optional<std::string>& text) {
  return text ? &*text : nullptr;
}

bool onStack(const MyDialog* d) {
  const auto& s = MyDialog::getVisibleDialogs();
  return std::find(s.begin(), s.end(), d) != s.end();
}

// The dialog is shown or on its way in, not on its way out (a hiding dialog has left the stack
// already). A zoom starts from nothing, so the scale says too little.
bool isUp(MySceneDialog* dlg) {
  auto* d = dynamic_cast<MyDialog*>(dlg);
  // A null dialog fails the cast and counts as not up. The hierarchy check also rules out a dialog
  // whose parent is switched off.
  return d && d->gameObject().activeInHierarchy() && onStack(d);
}

// A dialog on its way out is let go at once, so that a new request shows rather than being
// refused while the old one still closes.
void finishClosing(MyDialog& dlg) {
  // Animating while off the stack means closing. A dialog that is zooming in is on the stack
  // already and is left to finish.
  if (dlg.isAnimating() && !onStack(&dlg)) dlg.completeAnimation();
}

}  // namespace

// "S_POPMSG_X" is looked up as "Popup/S_POPMSG_X" and "S_SYS_X" as "System/S_SYS_X". A key that
// names its section already, such as "System/S_SYS_PASSWORD_CHANGED", matches neither prefix and
// is looked up as it stands.
std::string MyScene::getMessageText(const std::string& msgKey) {
  if (msgKey.empty()) return "";
  if (msgKey.starts_with("S_POPMSG_")) return MyUtilsLocalization::getString("Popup/" + msgKey);
  if (msgKey.starts_with("S_SYS_")) return MyUtilsLocalization::getString("System/" + msgKey);
  return MyUtilsLocalization::getString(msgKey);
}

// --- Creation of the modal dialogs ---

namespace {

// Hands back the dialog kept in the slot, or makes one from the template. A reused dialog is not
// activated here; its show() deals with that. Null means no dialog could be made, and every caller
// then gives up its request.
template <class T>
T* createModal(MyScene& scene, const char* templateName, engine::Ref<MySceneDialog>& slot) {
  if (T* existing = as<T>(slot)) return existing;
  GameObject* obj = dialog_ui::instantiateCommon(templateName, scene.UICanvas.get(), false);
  if (!obj) return nullptr;
  T* dlg = obj->getComponent<T>();
  // The object is on the canvas by now, so it is destroyed at once rather than left there without
  // a dialog to close it.
  if (!dlg) {
    MyBehaviour::logWarning(std::string("the template has no dialog: ") + templateName);
    engine::World::destroyNow(*obj);
    return nullptr;
  }
  // The scene and the slot are set before the activation below, so code that runs on activation
  // finds both. The slot is filled only on success, so after a failure the next request tries the
  // template again.
  dlg->scene = &scene;
  slot = engine::Ref<MySceneDialog>(dlg);
  // Its creation registers it with the scene, which leaves it inactive.
  obj->setActive(true);
  return dlg;
}

}  // namespace

MyAlertDialog* MyScene::getAlertDlg() {
  return as<MyAlertDialog>(alertDlg);
}
MyConfirmDialog* MyScene::getConfirmDlg() {
  return as<MyConfirmDialog>(confirmDlg);
}
MyPromptDialog* MyScene::getPromptDlg() {
  return as<MyPromptDialog>(promptDlg);
}
MyPopDescDialog* MyScene::getPopDescDlg() {
  return as<MyPopDescDialog>(popDescDlg);
}

// --- Stacking and the alert mask ---

void MyScene::assignUISiblingIndex(GameObject* gobj, int offset, GameObject* refObj) {
  if (!gobj) return;
  // With a reference object, offset 0 means directly above it, whichever side the object comes
  // from.
  if (refObj) {
    int index = refObj->siblingIndex() + offset;
    // Moving an object from below the reference shifts the reference down by one; moving it from
    // above does not. With the reference at 3 and offset 0, an object at 1 goes to index 3 while
    // the reference drops to 2, and an object at 5 needs index 4. Both end directly above it.
    if (gobj->siblingIndex() > refObj->siblingIndex()) ++index;
    gobj->setSiblingIndex(std::max(0, index));
    return;
  }
  if (GameObject* m = alertMask.get()) {
    if (offset != 0) {
      // The offset is counted from the mask's present index: with the mask at 5, an object higher
      // up with offset 1 goes to 6, directly over the mask.
      gobj->setSiblingIndex(std::max(0, m->siblingIndex() + offset));
    } else if (gobj->siblingIndex() > m->siblingIndex()) {
      // Taking the mask's own index pushes the mask up by one, so the object ends directly below
      // it. An object that is below the mask already keeps its place.
      gobj->setSiblingIndex(m->siblingIndex());
    }
    return;
  }
  // The background mask counts only when there is no alert mask. Offset 0 asks for the index right
  // after it. With neither mask the offset is ignored and the object goes on top.
  if (GameObject* b = bgMask.get()) {
    gobj->setSiblingIndex(std::max(0, b->siblingIndex() + offset + 1));
    return;
  }
  gobj->setAsLastSibling();
}

// The hold is a flag and not a count: two calls are undone by one hideAlertMask().
void MyScene::showAlertMask() {
  bAlertMaskHeld = true;
  syncAlertMask();
}

// Drops the caller's hold alone. The mask stays while a modal dialog is up or an alert waits for
// its turn.
void MyScene::hideAlertMask() {
  bAlertMaskHeld = false;
  syncAlertMask();
}

namespace {

// The topmost modal dialog that is up, other than `except`, by its place on the canvas.
GameObject* topModal(MyScene& s, MySceneDialog* except) {
  GameObject* top = nullptr;
  for (MySceneDialog* d : {s.alertDlg.get(), s.confirmDlg.get(), s.promptDlg.get(), s.popDescDlg.get()}) {
    if (!d || d == except || !isUp(d)) continue;
    GameObject* o = &d->gameObject();
    // Sibling indices compare only under one parent. A dialog with another parent than the first
    // one found never replaces it.
    if (!top || (o->parent() == top->parent() && o->siblingIndex() > top->siblingIndex())) top = o;
  }
  return top;
}

// A modal dialog asked for while another is up goes above it: the mask moves over the older one first,
// so the newest dialog is the one that takes input.
void stackModal(MyScene& s, MyDialog& dlg) {
  // With the mask at 4, a confirm at 5 and a new alert at 6, the mask goes to 5, the confirm drops
  // to 4 and the alert is put at 6. The dialog itself is left out of the search, since it may be
  // up already when it is asked for again.
  GameObject* mask = s.alertMask.get();
  GameObject* top = topModal(s, &dlg);
  if (mask && top && mask->parent() == top->parent()) s.assignUISiblingIndex(mask, 0, top);
  s.assignUISiblingIndex(&dlg.gameObject(), 1);
}

}  // namespace

// Works the mask's state out afresh from its three reasons: a caller's hold, a waiting alert and a
// modal dialog that is up. It can therefore be called after any change, in any number. A dialog
// passed as `closing` no longer counts, even if it is still active and on the stack.
void MyScene::syncAlertMask(MyDialog* closing) {
  // A waiting alert keeps the mask while the one before it closes, rather than let it blink.
  MyAlertDialog* a = getAlertDlg();
  // The queue alone is not enough: once the alert object is inactive, entries left in it do not
  // keep the mask on.
  const bool bAlertWaits = a && !pendingAlerts.empty() && a->gameObject().activeInHierarchy();
  dialog_ui::setActive(alertMask, bAlertMaskHeld || bAlertWaits || topModal(*this, closing) != nullptr);
}

// Hands the mask on when a dialog closes: it moves down under the topmost dialog that remains,
// which then takes input again. With no other dialog up, the mask is only synced.
void MyScene::releaseAlertMask(MyDialog* closing) {
  GameObject* mask = alertMask.get();
  if (!mask) return;
  GameObject* top = topModal(*this, closing);
  // The last modal dialog takes down a mask that a caller showed for a wait, too.
  if (!top) bAlertMaskHeld = false;
  syncAlertMask(closing);
  if (!top) return;
  if (mask->parent() == top->parent()) {
    // Directly below the dialog that stays.
    if (mask->siblingIndex() < top->siblingIndex()) {
      // With the mask at 3 and the dialog at 6, lifting the mask out drops the dialog to 5;
      // putting the mask in at 5 pushes it back to 6, directly above.
      mask->setSiblingIndex(top->siblingIndex() - 1);
    } else {
      // With the mask at 7 and the dialog at 5, the mask takes 5 and the dialog moves up to 6.
      mask->setSiblingIndex(top->siblingIndex());
    }
  }
}

// Shows one waiting alert per close; that alert's own close brings the next. If a new alert is
// visible by now, the queue waits for that one. For the other dialogs only the mask is synced.
void MyScene::alertDidClose(MyDialog* dlg) {
  if (dlg && dlg == alertDlg.get() && !pendingAlerts.empty() && !isShowingAlert()) {
    // The entry leaves the queue before it runs, because it calls alert(), which may add to the
    // same queue.
    std::function<void()> next = std::move(pendingAlerts.front());
    pendingAlerts.pop_front();
    if (next) next();
  }
  syncAlertMask();
}

// --- Alert ---

void MyScene::alert(const std::string& msgKey, OnHideCallback callback, GameObject* custPanel,
                    bool bAddDescShadow, float delayLeave) {
  alert(msgKey, engine::TextAnchor::MiddleCenter, std::move(callback), custPanel, bAddDescShadow, delayLeave);
}

// There is one alert dialog, so a request made while it is active is queued with its arguments and
// made again from alertDidClose(). Nothing is shown for it until then, and requests are served in
// the order they came.
void MyScene::alert(const std::string& msgKey, engine::TextAnchor alignment, OnHideCallback callback,
                    GameObject* custPanel, bool bAddDescShadow, float delayLeave) {
  // Up, or on its way in or out (a zoom starts from nothing, so the scale says too little).
  if (MyAlertDialog* a = getAlertDlg(); a && a->gameObject().activeInHierarchy()) {
    logWarning("another dialog is already shown! the alert waits: " + msgKey);
    // Kept as a Ref and looked up when the alert's turn comes, since the panel may be gone by
    // then.
    engine::Ref<GameObject> panel(custPanel);
    // The key is captured and not its text, so the text is looked up when the alert is shown.
    pendingAlerts.push_back([this, msgKey, alignment, callback, panel, bAddDescShadow, delayLeave] {
      alert(msgKey, alignment, callback, panel.get(), bAddDescShadow, delayLeave);
    });
    return;
  }
  const std::string text = getMessageText(msgKey);
  MyAlertDialog* dlg = createModal<MyAlertDialog>(*this, "AlertDialog", alertDlg);
  // Without a dialog the request ends here and its callback is not run.
  if (!dlg) return;
  stackModal(*this, *dlg);
  dlg->setClosableDelay(delayLeave);
  // Set before show(). An empty callback matters too: it clears the one left by the alert before.
  dlg->onHideCB = std::move(callback);
  dlg->show(text, alignment, custPanel, bAddDescShadow);
  syncAlertMask();
}

void MyScene::alertError() {
  MyDialog::refuseOn(this, "S_SYS_SOMETHING_WRONG");
}

void MyScene::alertNoMoney() {
  MyDialog::refuseOn(this, "S_POPMSG_MONEY_IS_NOT_ENOUGH");
}

void MyScene::alertNoCrystal() {
  MyDialog::refuseOn(this, "S_POPMSG_CRYSTAL_IS_NOT_ENOUGH");
}

void MyScene::hideAlert(MyDialogAnimationMode mode, bool bSkipCallback) {
  MyAlertDialog* dlg = getAlertDlg();
  if (!dlg) return;
  // Dropped before hide(), so the closing finds nothing to run.
  if (bSkipCallback) dlg->onHideCB = nullptr;
  dlg->hide(mode);
}

// Changes the alert in place, without closing and reopening it, as a countdown needs. The message
// is passed on as it is, not looked up through getMessageText(). The callback is replaced too, so
// a caller who wants to keep the old one must pass it again.
void MyScene::updateAlertDialog(const std::string& msg, OnHideCallback aCallback) {
  MyAlertDialog* dlg = getAlertDlg();
  if (!dlg || !dlg->isVisible()) {
    logWarning("alert dialog is not active.");
    return;
  }
  dlg->updateMessage(msg);
  dlg->onHideCB = std::move(aCallback);
}

void MyScene::resetAlertDlgColor() {
  if (MyAlertDialog* dlg = getAlertDlg()) {
    dlg->resetBgColor();
    dlg->resetButtonColor();
  }
}

// --- Confirm ---

void MyScene::confirm(const std::string& key, OnOkayCallback okCB, OnCancelCallback cancelCB,
                      std::optional<std::string> buttonOkayText, std::optional<std::string> buttonCancelText,
                      GameObject* custPanel, bool bAddDescShadow, DidShowCallback didShowCB) {
  confirm(key, engine::TextAnchor::MiddleCenter, std::move(okCB), std::move(cancelCB),
          std::move(buttonOkayText), std::move(buttonCancelText), custPanel, bAddDescShadow,
          std::move(didShowCB));
}

// Confirms do not queue as alerts do: one dialog serves them all, and each request overwrites its
// callbacks.
void MyScene::confirm(const std::string& msgKey, engine::TextAnchor alignment, OnOkayCallback okCB,
                      OnCancelCallback cancelCB, std::optional<std::string> buttonOkayText,
                      std::optional<std::string> buttonCancelText, GameObject* custPanel, bool bAddDescShadow,
                      DidShowCallback didShowCB) {
  const std::string text = getMessageText(msgKey);
  MyConfirmDialog* dlg = createModal<MyConfirmDialog>(*this, "ConfirmDialog", confirmDlg);
  if (!dlg) return;
  // Asked again while closing (a confirm from a confirm's own button, or a second click): the new
  // question shows.
  finishClosing(*dlg);
  stackModal(*this, *dlg);
  // The callbacks go in after the old closing has finished, so whatever that closing still runs
  // cannot meet the new ones.
  dlg->onCancelCB = std::move(cancelCB);
  dlg->onOkayCB = std::move(okCB);
  dlg->show(text, alignment, labelOf(buttonOkayText), labelOf(buttonCancelText), custPanel, bAddDescShadow);
  syncAlertMask();
  // Runs last, with the text, the stacking and the mask in place, so the caller can adjust the
  // dialog it gets.
  if (didShowCB) didShowCB(dlg);
}

void MyScene::hideConfirm(MyDialogAnimationMode mode, bool bSkipCallback) {
  MyConfirmDialog* dlg = getConfirmDlg();
  if (!dlg) return;
  // This drops the hide callback alone; the okay and cancel callbacks stay set.
  if (bSkipCallback) dlg->onHideCB = nullptr;
  dlg->hide(mode);
}

void MyScene::resetConfirmDlgColor() {
  if (MyConfirmDialog* dlg = getConfirmDlg()) {
    dlg->resetBgColor();
    dlg->resetButtonColor();
  }
}

void MyScene::doConfirmOkay() {
  // The cast result is used unchecked, so confirmDlg must hold nothing but a MyConfirmDialog.
  if (isShowingConfirm()) getConfirmDlg()->doOkay();
}

void MyScene::doConfirmCancel() {
  if (isShowingConfirm()) getConfirmDlg()->doCancel();
}

// --- Prompt ---

void MyScene::prompt(const std::string& msgKey, const std::string& text, int maxLength,
                     OnPromptOkayCallback okCB) {
  // The nullopt placeholder is what selects the long overload; the dialog's own placeholder stays.
  prompt(msgKey, text, maxLength, std::nullopt, std::move(okCB));
}

void MyScene::prompt(const std::string& msgKey, const std::string& text, int maxLength,
                     std::optional<std::string> placeHolder, OnPromptOkayCallback okCB,
                     OnCancelCallback cancelCB, std::optional<std::string> buttonOkayText,
                     std::optional<std::string> buttonCancelText, GameObject* custPanel, bool bAddDescShadow,
                     bool bDisableCancel) {
  MyPromptDialog* dlg = createModal<MyPromptDialog>(*this, "PromptDialog", promptDlg);
  if (!dlg) return;
  finishClosing(*dlg);
  stackModal(*this, *dlg);
  dlg->show(getMessageText(msgKey), engine::TextAnchor::MiddleCenter, labelOf(buttonOkayText),
            labelOf(buttonCancelText), custPanel, bAddDescShadow);
  syncAlertMask();
  dlg->onCancelCB = std::move(cancelCB);
  dlg->onOkayCB = std::move(okCB);
  dlg->setInputtedText(text);
  dlg->setMaxLength(maxLength);
  // An empty placeholder counts as none and leaves the present one in place.
  if (placeHolder && !placeHolder->empty()) dlg->setPlaceholderText(*placeHolder);
  if (bDisableCancel) {
    // This must come after show(), which switches the Cancel button on every time.
    dlg->hideCancelButton();
    // From here on doOkay() reports every press to the caller, whether or not the dialog hid.
    dlg->setHideable(false);
  }
}

void MyScene::hidePrompt() {
  if (MyPromptDialog* dlg = getPromptDlg()) dlg->hide();
}

void MyScene::doPromptOkay() {
  if (isShowingPrompt()) getPromptDlg()->doOkay();
}

void MyScene::doPromptCancel() {
  if (isShowingPrompt()) getPromptDlg()->doCancel();
}

// --- Description popup ---

void MyScene::popDesc(const std::vector<std::string>& strList, MyPopDescListingMode aMode) {
  MyPopDescDialog* dlg = getPopDescDlg();
  if (!dlg) {
    dlg = createModal<MyPopDescDialog>(*this, "PopDescDialog", popDescDlg);
    if (!dlg) return;
    // Placed above the mask at creation only; a popup that is reused keeps its place on the
    // canvas.
    assignUISiblingIndex(&dlg->gameObject(), 1);
  }
  finishClosing(*dlg);
  dlg->show(std::optional<std::vector<std::string>>(strList), aMode);
  syncAlertMask();
}

// The same path for a single paragraph. The message is shown as given, not looked up by key.
void MyScene::popDesc(const std::string& msg) {
  MyPopDescDialog* dlg = getPopDescDlg();
  if (!dlg) {
    dlg = createModal<MyPopDescDialog>(*this, "PopDescDialog", popDescDlg);
    if (!dlg) return;
    assignUISiblingIndex(&dlg->gameObject(), 1);
  }
  finishClosing(*dlg);
  dlg->show(msg);
  syncAlertMask();
}

void MyScene::hidePopDesc() {
  MyPopDescDialog* dlg = getPopDescDlg();
  if (dlg && dlg->gameObject().activeSelf()) dlg->hide();
}

// --- Queries ---

bool MyScene::isShowingAlert() {
  MySceneDialog* d = alertDlg.get();
  return d && d->isVisible();
}

bool MyScene::isShowingConfirm() {
  MySceneDialog* d = confirmDlg.get();
  return d && d->isVisible();
}

bool MyScene::isShowingPrompt() {
  MySceneDialog* d = promptDlg.get();
  return d && d->isVisible();
}

bool MyScene::isShowingPopDesc() {
  MySceneDialog* d = popDescDlg.get();
  return d && d->isVisible();
}

// The description popup is left out on purpose of the name; ask isShowingPopDesc() for it.
bool MyScene::isShowingAlertCfmPrompt() {
  return isShowingAlert() || isShowingConfirm() || isShowingPrompt();
}

// --- Keyed delayed calls ---

namespace {

// The arguments are taken by value, because the routine goes on after delayProcess() has returned.
// The handle comes through a shared pointer, since it is known only once startRoutine() has
// returned, when the routine exists already.
engine::Routine delayedCall(engine::Ref<MyScene> scene, float delay, MyScene::MyCallback callback,
                            std::string key, std::shared_ptr<engine::RoutineHandle> self) {
  co_await engine::wait(delay);
  // The scene may have gone during the wait, and again during the callback, so it is checked both
  // times.
  if (!scene) co_return;
  if (callback) callback();
  // The callback may have replaced its own key: only this call's record goes.
  if (!key.empty() && scene) {
    auto it = scene->tmpRoutines.find(key);
    // If the callback for key "a" starts a new delayed call under "a", the map holds the new
    // handle, which differs from this one, and the entry stays.
    if (it != scene->tmpRoutines.end() && it->second == *self) scene->tmpRoutines.erase(it);
  }
}

}  // namespace

// On an inactive scene the request is dropped and the callback never runs. A key makes the call
// replaceable: asking again under the same key stops the earlier call and starts the wait anew.
// Without a key, calls run side by side and cannot be stopped by key.
void MyScene::delayProcess(float delay, MyCallback callback, const std::string& key) {
  if (!gameObject().activeInHierarchy()) return;
  if (!key.empty()) stopDelayProcess(key);
  auto self = std::make_shared<engine::RoutineHandle>();
  *self = engine::startRoutine(
      *this, delayedCall(engine::Ref<MyScene>(this), delay, std::move(callback), key, self));
  // A routine that has ended within startRoutine() is not recorded, or its entry would stay with
  // nobody to erase it.
  if (!key.empty() && self->isRunning()) tmpRoutines[key] = *self;
}

void MyScene::stopDelayProcess(const std::string& key) {
  auto it = tmpRoutines.find(key);
  if (it == tmpRoutines.end()) return;
  it->second.stop();
  tmpRoutines.erase(it);
}

// Reaches the keyed calls alone, since those without a key are not in the map.
void MyScene::stopAllDelayProcess() {
  for (auto& [key, h] : tmpRoutines) h.stop();
  tmpRoutines.clear();
}
