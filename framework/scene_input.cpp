// MyScene's input: the scene background's pointer, wheel, touch and key notifications, the click
// permission of world objects and the long-press indicator.
#include "core/my_utils.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/indicator.h"
#include "framework/my_dialog.h"
#include "framework/my_object.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"

namespace {

// A shown part of a window under the point: a picture or text, or a list's scroll area (which
// draws nothing of its own between its rows).
bool windowPartAt(engine::GameObject& obj, engine::Vec2 p) {
  if (!obj.activeInHierarchy()) return false;
  if (auto* rt = obj.getComponent<engine::RectTransform>()) {
    if ((obj.getComponent<engine::Graphic>() || obj.getComponent<engine::ScrollRect>()) &&
        rt->worldRect().contains(p))
      return true;
  }
  for (engine::GameObject* c : obj.children())
    if (windowPartAt(*c, p)) return true;
  return false;
}

}  // namespace

bool MyScene::isPointerOverWindow() {
  const engine::Vec2 p = engine::Input::mousePosition();
  for (const engine::Ref<MyDialog>& ref : MyDialog::getVisibleDialogs())
    if (MyDialog* d = ref.get(); d && windowPartAt(d->gameObject(), p)) return true;
  return false;
}

void MyScene::onFrame() {
  detectKeyCode();
  // Input over a window belongs to the window, never to the scene beneath it.
  auto overUI = [this] { return MyUtils::isClickingGUI() || isPointerOverWindow(); };
  if (engine::Input::getMouseButtonDown(0) && !overUI()) {
    engine::Vec3 p = MyUtils::getMousePos();
    didMouseDown(p);
    startDetectClickingRoutine();
  }
  if (engine::Input::getMouseButtonUp(0) && !overUI()) {
    engine::Vec3 p = MyUtils::getMousePos();
    didMouseUp(p);
    if (!isDraggingCamera()) {
      detectClicking(p);
      lastMousePos = p.xy();
    }
  }
  const float wheel = engine::Input::getAxis("Mouse ScrollWheel");
  if (wheel != 0.0f && !overUI()) didMouseScrollWheel(wheel > 0.0f);
  if (engine::Input::touchCount() == 2) {
    engine::Touch a = engine::Input::getTouch(0);
    engine::Touch b = engine::Input::getTouch(1);
    const float before = engine::Vec2::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = engine::Vec2::distance(a.position, b.position);
    didPinch(before - now);
  }
  // Windows open, close and move under the toasts: they keep clear of what is shown now.
  if (!growlQueue.empty()) showQueuedGrowls();
  if (!growlList.empty()) updateGrowls();
}

void MyScene::detectClicking(engine::Vec3 p) {
  if (!_bDetectDoubleClickEvent) {
    didClick(p);
    return;
  }
  stopDetectClickingRoutine();
  if (!bClicking) {
    didClick(p);
    bClicking = true;
    startDetectClickingRoutine();
    return;
  }
  if (engine::Vec2::distance(p.xy(), lastMousePos) < DOUBLE_CLICK_DETECT_DISTANCE) didDoubleClick(p);
  bClicking = false;
}

void MyScene::startDetectClickingRoutine() {
  // The routine recorded before is left running: it may close a later window early.
  detectClickingRoutine = engine::startRoutine(*this, detectClickingTimeout());
}

void MyScene::stopDetectClickingRoutine() {
  detectClickingRoutine.stop();
  detectClickingRoutine = {};
}

engine::Routine MyScene::detectClickingTimeout() {
  co_await engine::wait(DOUBLE_CLICK_DETECT_DURATION);
  bClicking = false;
}

void MyScene::doBack() {
  if (bTutorialEnabled) showDisableUIMsg();
}

void MyScene::showDisableUIMsg() {
  growl("S_POPMSG_DISABLE_UI_TEMPORARILY", false);
  SoundManager::playError(1);
}

bool MyScene::isAbleToClickObject(MyObject* myobj) {
  if (engine::GameObject* target = indicatedTarget.get()) {
    if (myobj && myobj->owner() != target) {
      showDisableUIMsg();
      return false;
    }
  }
  if (isShowingPopupDlg() || MyUtils::isClickingGUI()) return false;
  return true;
}

void MyScene::onClickObjectRoutine(MyObject* myobj, MyCallback callback, bool bSkipCheckTutorialState) {
  if (!bSkipCheckTutorialState && bTutorialEnabled) {
    showDisableUIMsg();
    return;
  }
  if (isAbleToClickObject(myobj) && callback) callback();
}

void MyScene::showPressingIndicator(engine::Vec2 pos) {
  MyPressingIndicator* indicator = pressingIndicator.get();
  if (!indicator) {
    engine::GameObject* obj =
        engine::Templates::instantiate("Common/PressingIndicator", UICanvas.get(), true);
    indicator = obj ? obj->getComponent<MyPressingIndicator>() : nullptr;
    if (!indicator) {
      if (obj) engine::World::destroyNow(*obj);
      return;
    }
    pressingIndicator = indicator;
  }
  indicator->gameObject().setActive(true);
  indicator->gameObject().setAsLastSibling();
  // Its own show: the fill starts empty again, also after a run that filled it up.
  indicator->show(pos);
}

void MyScene::hidePressingIndicator() {
  if (MyPressingIndicator* indicator = pressingIndicator.get()) indicator->hide();
}

bool MyScene::isPressingIndicatorVisible() {
  MyPressingIndicator* indicator = pressingIndicator.get();
  return indicator && indicator->gameObject().activeInHierarchy() && indicator->enabled();
}
