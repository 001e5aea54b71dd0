/*
 * Runs what a scene shares with its dialogs: a one-second heartbeat, an optional period call,
 * pausing, and the background mask behind open windows. onCreated makes the scene current, caches
 * the sizes and builds the masks that the layout lacks; onStarted then starts the loops.
 * Registered dialogs report back through callbacks, and the mask is raised, restacked or dropped
 * by sibling order in the canvas. Both loops forward their calls to the visible dialogs, so
 * pausing the scene stops those calls too.
 */
#include "framework/my_scene.h"

#include <algorithm>
#include <locale>

#include "core/common_const.h"
#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_manager_scenes.h"
#include "framework/sound_manager.h"

namespace {

// Stretches a UI object over its parent with zero insets.
void stretchToParent(engine::GameObject& obj) {
  if (auto* rt = obj.getComponent<engine::RectTransform>()) rt->stretch();
}

engine::GameObject* instantiateCommon(const std::string& name, engine::GameObject* parent, bool active) {
  return engine::Templates::instantiate("Common/" + name, parent, active);
}

}  // namespace

// Being active is not enough: dialogs open and close by animating the scale, so one scaled to zero
// on either axis counts as hidden.
bool MySceneDialog::isVisible() const {
  if (!owner() || !gameObject().activeInHierarchy()) return false;
  engine::Vec3 s = gameObject().localScale();
  return s.x > 0.0f && s.y > 0.0f;
}

MyScene::~MyScene() = default;

// The reference set in onCreated wins; before that, or once that scene is gone, the controller is
// looked up by its object name. The result may be null.
MyScene* MyScene::getCurrScene() {
  if (MyScene* s = currentScene.get()) return s;
  engine::GameObject* obj = engine::World::find(CommonConst::DEFAULT_SCENE_CONTROLLER_NAME, true);
  return obj ? obj->getComponent<MyScene>() : nullptr;
}

MyScene* MyScene::getTitleScene() {
  MyScene* s = getCurrScene();
  if (!s) return nullptr;
  return s->isTitleScene() || engine::SceneManager::currentSceneName() == TITLE_SCENE_NAME ? s : nullptr;
}

void MyScene::onCreated() {
  // Numbers are written and read the same on every device.
  std::locale::global(std::locale::classic());
  currentScene = engine::Ref<MyScene>(this);
  // The resolution class is fixed before the sizes are cached.
  GameManagerScenes::initResolution();
  screenSize = MyUtils::getScreenSize();
  worldSize = MyUtils::getWorldSize();
  if (engine::GameObject* p = previewPanel.get()) engine::destroy(*p);
  if (engine::GameObject* t = tutorialPanel.get()) t->setActive(false);
  if (engine::GameObject* a = adjustablePanel.get()) orgAdjustablePanelPos = a->position().xy();
  // Needs screenSize, which centres the new mask.
  loadFromTemplate();
  initAdjustablePanelPosition(-9999.0f);
}

void MyScene::onStarted() {
  reset(false);
  initText();
  initByResolution();
  startTickRoutine();
  if (bShowIntroTutorial) showIntroTutorialOnce();
}

// --- Heartbeat ---

void MyScene::startTickRoutine() {
  // Stopping first keeps a single loop: onStarted, reset and resume each start it, and a second
  // loop would double the ticks.
  stopTickRoutine();
  tickRoutine = engine::startRoutine(*this, tickLoop());
}

void MyScene::stopTickRoutine() {
  tickRoutine.stop();
  tickRoutine = {};
}

engine::Routine MyScene::tickLoop() {
  for (;;) {
    // The wait comes first, so a restart drops the part of a second already waited.
    co_await engine::wait(1.0f);
    tick();
  }
}

void MyScene::startPeriodCall() {
  if (!(periodCallDuration > 0.0f)) return;
  stopPeriodCall();
  periodCallRoutine = engine::startRoutine(*this, processPeriodCallRoutine());
}

void MyScene::stopPeriodCall() {
  periodCallRoutine.stop();
  periodCallRoutine = {};
}

engine::Routine MyScene::processPeriodCallRoutine() {
  if (!(periodCallDuration > 0.0f)) {
    co_await engine::nextFrame();
    co_return;
  }
  for (;;) {
    // A layout or subclass may set the period to 0 later: stop rather than spin every frame.
    if (!(periodCallDuration > 0.0f)) co_return;
    co_await engine::wait(periodCallDuration);
    periodCall(periodCallDuration);
  }
}

void MyScene::tick() {
  // The list is a snapshot: a tick may register or unregister dialogs without disturbing the loop,
  // and one that opens during the round waits for the next.
  for (MySceneDialog* dlg : getCurrVisibleDialogs()) {
    engine::Ref<MySceneDialog> ref(dlg);
    if (ref) ref->tick();
  }
}

void MyScene::periodCall(float interval) {
  for (MySceneDialog* dlg : getCurrVisibleDialogs()) {
    engine::Ref<MySceneDialog> ref(dlg);
    if (ref) ref->periodCall(interval);
  }
}

// --- Dialogs and the background mask ---

std::vector<MySceneDialog*> MyScene::getCurrVisibleDialogs() {
  std::vector<MySceneDialog*> out;
  // The order is that of registration, not of stacking on the screen. Entries whose dialog is gone
  // are passed over.
  for (const auto& ref : registerdDlgList) {
    MySceneDialog* dlg = ref.get();
    if (dlg && dlg->isVisible()) out.push_back(dlg);
  }
  return out;
}

bool MyScene::isShowingPopupDlg() {
  return !getCurrVisibleDialogs().empty();
}

void MyScene::registerDialog(MySceneDialog* dlg) {
  if (!dlg) {
    logWarning("dlg parameter is null!");
    return;
  }
  for (const auto& ref : registerdDlgList) {
    if (ref.get() == dlg) {
      logWarning("already registed! dlg: " + dlg->name());
      return;
    }
  }
  registerdDlgList.emplace_back(dlg);
  setupDialog(dlg);
}

void MyScene::setupDialog(MySceneDialog* dlg) {
  if (!dlg) {
    logWarning("dlg parameter is null!");
    return;
  }
  dlg->gameObject().setActive(true);
  // The dialog may outlive the scene (a survivor); the calls then do nothing.
  engine::Ref<MyScene> self(this);
  dlg->willShowCB = [self](MySceneDialog* d) {
    if (self) self->dialogWillShow(d);
  };
  dlg->willHideCB = [self](MySceneDialog* d) {
    if (self) self->dialogWillHide(d);
  };
  dlg->didShowCB = [self](MySceneDialog* d) {
    if (self) self->dialogDidShow(d);
  };
  dlg->didHideCB = [self](MySceneDialog* d) {
    if (self) self->dialogDidHide(d);
  };
  // A registered dialog starts out hidden, even one that was active before.
  dlg->gameObject().setActive(false);
}

void MyScene::unregisterDialog(MySceneDialog* dlg) {
  // The null test matters: the reference to a gone dialog also reads as null and would match.
  auto it = std::find_if(registerdDlgList.begin(), registerdDlgList.end(),
                         [dlg](const engine::Ref<MySceneDialog>& r) { return dlg && r.get() == dlg; });
  if (it == registerdDlgList.end()) {
    logWarning("the dialog is not registed yet! dlg: " + (dlg ? dlg->name() : std::string("null")));
    return;
  }
  registerdDlgList.erase(it);
}

void MyScene::dialogWillShow(MySceneDialog* dlg) {
  if (dlg && alertDlg.get() == dlg) return;
  showMask();
  // The dialog is passed along because it may not count as visible yet.
  stackMask(dlg);
}

void MyScene::dialogDidHide(MySceneDialog* dlg) {
  (void)dlg;
  // The mask goes with the last visible dialog. While others remain it is placed again, because
  // the lowest of them may now be a different window.
  if (!isShowingPopupDlg())
    hideMask();
  else
    stackMask();
}

void MyScene::showMask() {
  engine::GameObject* m = bgMask.get();
  if (!m) return;
  const bool bWasUp = m->activeSelf();
  // Has to come before stackMask, which returns at once for an inactive mask.
  m->setActive(true);
  // Shown without a window (a wait), it still goes over the scene's panels.
  if (!bWasUp) stackMask();
}

void MyScene::hideMask() {
  engine::GameObject* m = bgMask.get();
  if (!m) return;
  m->setActive(false);
  // The lifted panels go back where they were, the mask back to the bottom of the canvas.
  for (auto it = liftedPanels.rbegin(); it != liftedPanels.rend(); ++it) {
    engine::GameObject* p = it->first.get();
    engine::GameObject* below = it->second.get();
    if (!p || p->parent() != m->parent()) continue;
    // Without a usable neighbour, because the panel was the first child or the neighbour has gone
    // or changed parent, the panel goes to the front of the list.
    if (!below || below->parent() != p->parent()) {
      p->setAsFirstSibling();
      continue;
    }
    // Taking the panel out shifts what follows it. From index 5 with the neighbour at 2 it goes to
    // 3; from index 1 with the neighbour at 4, the neighbour drops to 3 and the panel takes 4.
    const int to = below->siblingIndex() + (p->siblingIndex() > below->siblingIndex() ? 1 : 0);
    p->setSiblingIndex(to);
  }
  liftedPanels.clear();
  // Done last, so that a panel just made first child still ends above the mask.
  if (m->parent() == UICanvas.get()) m->setAsFirstSibling();
}

namespace {

// The object's ancestor (or itself) that is a direct child of `canvas`, or none.
engine::GameObject* canvasChild(engine::GameObject* obj, engine::GameObject* canvas) {
  for (engine::GameObject* o = obj; o; o = o->parent()) {
    if (o->parent() == canvas) return o;
  }
  return nullptr;
}

}  // namespace

std::vector<engine::GameObject*> MyScene::getPanelsOverMask() {
  std::vector<engine::GameObject*> list;
  if (engine::GameObject* canvas = UICanvas.get()) {
    if (engine::GameObject* bar = canvas->findChild("Status Bar")) list.push_back(bar);
  }
  return list;
}

void MyScene::stackMask(MySceneDialog* showing) {
  engine::GameObject* canvas = UICanvas.get();
  engine::GameObject* m = bgMask.get();
  if (!canvas || !m || !m->activeSelf() || m->parent() != canvas) return;
  // The scene's panels are built above the mask (it is the canvas's first child): it goes directly
  // below the lowest window that is up, and never above the modal mask, so the modal dialogs and
  // the toasts over that stay over it too.
  engine::GameObject* lowest = nullptr;
  auto consider = [&](engine::GameObject* o) {
    if (o && o != m && (!lowest || o->siblingIndex() < lowest->siblingIndex())) lowest = o;
  };
  if (engine::GameObject* am = alertMask.get(); am && am->parent() == canvas) consider(am);
  std::vector<MySceneDialog*> up = getCurrVisibleDialogs();
  if (showing) up.push_back(showing);
  for (MySceneDialog* d : up) {
    // Sibling indexes compare only under one parent, so a nested window is represented by its
    // ancestor on the canvas. The alert dialog is left out, as in dialogWillShow.
    if (d && d != alertDlg.get()) consider(canvasChild(&d->gameObject(), canvas));
  }
  if (!lowest) {
    m->setAsLastSibling();
  } else {
    const int at = lowest->siblingIndex();
    // With the window at 5 and the mask at 0, taking the mask out moves the window to 4, so the
    // mask goes to 4 and the window returns to 5. From 7 the mask goes to 5 and pushes the window
    // to 6.
    m->setSiblingIndex(m->siblingIndex() < at ? at - 1 : at);
  }
  // The panels that stay in sight go directly above it, still below every window.
  for (engine::GameObject* p : getPanelsOverMask()) {
    if (!p || p->parent() != canvas) continue;
    const int from = p->siblingIndex();
    bool bKnown = false;
    for (const auto& lifted : liftedPanels) bKnown = bKnown || lifted.first.get() == p;
    // A panel already over the mask stays where it is unless the mask lifted it (it follows the mask).
    if (!bKnown && from > m->siblingIndex()) continue;
    if (!bKnown) {
      // The neighbour is noted at the first lift only; later restacks keep that note, so hideMask
      // can restore the place the panel had before it.
      engine::GameObject* below = from > 0 ? canvas->children()[static_cast<size_t>(from - 1)] : nullptr;
      liftedPanels.emplace_back(p, below);
    }
    // With the mask at 6, a panel from 2 goes to 6 while the mask slides down to 5; a panel from 9
    // goes to 7.
    p->setSiblingIndex(m->siblingIndex() + (from < m->siblingIndex() ? 0 : 1));
  }
}

void MyScene::loadFromTemplate() {
  engine::GameObject* canvas = UICanvas.get();
  if (!bgMask) {
    if (engine::GameObject* m = instantiateCommon("BgMask", canvas, false)) {
      m->setAsFirstSibling();
      m->setPosition(engine::Vec3(screenSize * 0.5f, 0.0f));
      stretchToParent(*m);
      bgMask = m;
    }
  }
  if (!alertMask) {
    if (engine::GameObject* m = instantiateCommon("AlertMask", canvas, false)) {
      stretchToParent(*m);
      alertMask = m;
    }
  }
}

// --- Lifecycle, pause and resume ---

void MyScene::onExit() {
  // doSwitchPause checks this, so the pause switch does nothing once leaving has begun.
  bLeaving = true;
}

void MyScene::reset(bool bForce) {
  (void)bForce;
  startPeriodCall();
  startTickRoutine();
}

bool MyScene::pause(bool bShowLabel) {
  // False means that nothing changed: the scene cannot be paused or already is.
  if (!bPausable || bPaused) return false;
  bPaused = true;
  if (bShowLabel) showPausedLabel();
  stopPeriodCall();
  stopTickRoutine();
  return true;
}

bool MyScene::resume() {
  // There is no test of bPaused: on a running scene this starts both waits over.
  bPaused = false;
  hidePausedLabel();
  updatePauseButton(true);
  startPeriodCall();
  startTickRoutine();
  return true;
}

void MyScene::showPausedLabel() {
  if (engine::GameObject* l = lblPaused.get()) {
    l->setActive(true);
    return;
  }
  engine::GameObject* l = instantiateCommon("PausedLabel", UICanvas.get(), true);
  if (!l) return;
  l->setActive(true);
  // Directly above the canvas's first child, the place where hideMask puts the mask back.
  l->setSiblingIndex(1);
  l->setPosition(engine::Vec3(screenSize * 0.5f, 0.0f));
  lblPaused = l;
}

void MyScene::hidePausedLabel() {
  if (engine::GameObject* l = lblPaused.get()) l->setActive(false);
}

void MyScene::updatePauseButton(bool bShowPause) {
  engine::GameObject* button = getPauseButton();
  if (!button) return;
  engine::GameObject* image = button->findChild("Image");
  if (!image) {
    logWarning("cannot find the image object!");
    return;
  }
  // The icon shows the action on offer, not the state: a running scene has the pause icon.
  const char* icon = bShowPause ? "icon_pause" : "icon_play";
  auto sprite = engine::SpriteSheets::sprite(CommonConst::SPRITE_SHEET_DEFAULT, icon);
  if (!sprite) return;
  if (auto* img = image->getComponent<engine::Image>()) {
    img->sprite = sprite;
  } else if (auto* r = image->getComponent<engine::SpriteRenderer>()) {
    r->sprite = sprite;
  }
}

void MyScene::doSwitchPause() {
  if (bLeaving) return;
  SoundManager::play("pause_sound");
  if (bPaused) {
    hidePausedLabel();
    resume();
    updatePauseButton(true);
  } else {
    pause(true);
    updatePauseButton(false);
  }
}
