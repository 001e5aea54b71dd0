/*
 * Moves and animates a figure and lets it speak. activate starts a routine that runs periodCall at
 * a fixed interval; each call either follows the stored destination or picks a random one, and
 * moveTo turns it into a tween that ends in onArrive. A click stops the walk, pickMessage chooses
 * a line and speak types it; once the bubble's delay has passed, the figure tries to move on.
 * destPos, bMoving and bPaused tie these parts together: the first says where to go, the second
 * that a move is running, and the third blocks new destinations and period work.
 */
#include "scenes/village/creature_view.h"

#include <algorithm>
#include <cmath>

#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween_targets.h"
#include "framework/game_manager_scenes.h"
#include "framework/sound_manager.h"
#include "framework/text_widgets.h"
#include "framework/utils_layout.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/village/village_scene.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/village.h"
#include "world/villager.h"

using engine::Vec2;

void CreatureView::onCreated() {
  MyObject::onCreated();
}

void CreatureView::onRemoved() {
  if (onRemoveCB) {
    // The callback is moved out and cleared before it runs, so it fires at most once even if it
    // leads back here. It runs before the base class's own removal work.
    auto cb = std::move(onRemoveCB);
    onRemoveCB = {};
    cb(this);
  }
  MyObject::onRemoved();
}

// Gives the village scene only when this figure belongs to it. Callers take null to mean that the
// figure stands elsewhere.
VillageScene* CreatureView::villageScene() const {
  VillageScene* vs = VillageScene::Instance.get();
  return vs && static_cast<MyScene*>(vs) == scene.get() ? vs : nullptr;
}

void CreatureView::initWithData(std::shared_ptr<Creature> data) {
  dataobj = std::move(data);
  init();
}

void CreatureView::init() {
  if (!dataobj) {
    logWarning("[" + gameObject().name() + "] dataobj is null!");
    return;
  }
  // Each figure gets its own pace in units per second, which moveTo divides the distance by.
  speed = MyUtils::randomWithin(0.25f, 0.75f);
  playIdleAnim();
}

void CreatureView::updateDisplay() {
  if (!dataobj) {
    logWarning("dataobj is null!");
    return;
  }
  if (spriteObj)
    if (auto* sr = spriteObj->getComponent<engine::SpriteRenderer>()) sr->sprite = dataobj->getSprite();
}

// --- Place and look ---

Vec2 CreatureView::position() const {
  const engine::Vec3 p = gameObject().position();
  return {p.x, p.y};
}

void CreatureView::setPosition(Vec2 p) {
  // The depth is fixed, and moveTo aims at the same z, so walking does not shift a figure in
  // depth.
  gameObject().setPosition({p.x, p.y, DEFAULT_Z_VALUE});
}

void CreatureView::changeDirection(bool bRight) {
  bFaceRight = bRight;
  // The sprite is flipped for facing right, so the unflipped picture is the left-facing one.
  if (spriteObj)
    if (auto* sr = spriteObj->getComponent<engine::SpriteRenderer>()) sr->flipX = bRight;
}

void CreatureView::resetRotation() {
  if (spriteObj) spriteObj->setLocalRotation(0.0f);
}

void CreatureView::rotate(float zAngle) {
  // Only the sprite object turns, not the figure's own object, so the rocking does not affect its
  // position or collider.
  if (spriteObj) spriteObj->setLocalRotation(zAngle);
}

void CreatureView::hide() {
  gameObject().setActive(false);
}

void CreatureView::show() {
  gameObject().setActive(true);
}

void CreatureView::setSortingOrder(int z) {
  MyUtilsLayout::setSortingOrder(spriteObj.get(), z, false);
  MyUtilsLayout::setSortingOrder(iconNotify.get(), z + 1, false);
}

int CreatureView::getSortingOrder() {
  return spriteObj ? MyUtilsLayout::getSortingOrder(spriteObj.get()) : 0;
}

// A missing collider or a zero side is logged, yet the size is still returned, so callers must be
// ready for zero.
Vec2 CreatureView::getSize() {
  Vec2 size;
  if (auto* box = gameObject().getComponent<engine::BoxCollider>()) size = box->size;
  if (size.x == 0.0f || size.y == 0.0f)
    logWarning("the size is incorrect! " + gameObject().name() + ", size: " + MyUtils::formatFloat(size.x) +
               ", " + MyUtils::formatFloat(size.y));
  return size;
}

void CreatureView::showNotifyIcon() {
  if (iconNotify) iconNotify->setActive(true);
}

void CreatureView::hideNotifyIcon() {
  if (iconNotify) iconNotify->setActive(false);
}

// --- Period call and moves ---

void CreatureView::startPeriodCall() {
  if (!isValid() || !gameObject().activeInHierarchy()) return;
  // Any earlier loop is ended first; two loops at once would rock the figure twice as fast.
  stopPeriodCall();
  periodRoutine = engine::startRoutine(*this, periodLoop());
}

void CreatureView::stopPeriodCall() {
  periodRoutine.stop();
}

// Never ends by itself: stopPeriodCall ends it, as does the stopRoutines call in deactivate. It
// waits first, so the first periodCall comes one interval after the start.
engine::Routine CreatureView::periodLoop() {
  for (;;) {
    co_await engine::wait(PERIOD_CALL_INTERVAL);
    periodCall(PERIOD_CALL_INTERVAL);
  }
}

void CreatureView::periodCall(float interval) {
  (void)interval;
  if (!isValid() || !gameObject().activeInHierarchy() || bPaused) return;
  // The counter wraps from 9999 to 0. As 10000 is a multiple of the default loop count of 5, the
  // rocking rhythm is not broken by the wrap.
  if (++periodicCallCount > 9999) periodicCallCount = 0;
  keepDialogueOnScreen();
  // A move already under way to the stored destination goes on: restarting it at every call would
  // keep it from advancing when a frame lasts as long as the call's interval.
  if (hasDestination()) {
    if (!(bMoving && moveTween.isActive() && moveEnd.x == destPos.x && moveEnd.y == destPos.y))
      moveTo(destPos);
  } else if (bMoveRandomly)
    moveRandom(0.1f, false);
  // With a loop count of 5 and calls 0.05 s apart, the tilt changes about every 0.25 s,
  // alternating between -2 and 2 degrees through animIdx.
  if (bPlayAnimWalking && animationLoop > 0 && periodicCallCount % animationLoop == 0) {
    if (animIdx <= 0) {
      rotate(-WALKING_ROTATE_ANGLE);
      ++animIdx;
    } else {
      rotate(WALKING_ROTATE_ANGLE);
      animIdx = 0;
    }
  }
}

// Only stores the target; the next periodCall starts the walk. While paused, the whole request is
// dropped, callbacks included. Otherwise both earlier callbacks are replaced, by empty ones if
// none are given.
void CreatureView::setDestination(float x, float y, TmpArriveDelegate arriveCB,
                                  TmpCantMoveDelegate cantMoveCB) {
  if (bPaused) return;
  destPos = {x, y};
  tmpArriveCB = std::move(arriveCB);
  tmpCantMoveCB = std::move(cantMoveCB);
}

bool CreatureView::moveRandom(float factor, bool bForce) {
  // The rectangle runs from -9999 to -9999 + 19998 = 9999 on both axes, which in practice means no
  // boundary.
  return moveRandom(MyRect{NO_POS, NO_POS, -2.0f * NO_POS, -2.0f * NO_POS}, factor, bForce);
}

bool CreatureView::moveRandom(const MyRect& boundary, float factor, bool bForce) {
  if (!bForce && bMoving) return false;
  // With a pivot set, each step is measured from it, so the figure stays near that point instead
  // of drifting away step by step.
  const Vec2 base = pivotPos.x > NO_POS && pivotPos.y > NO_POS ? pivotPos : position();
  // For example, base 3 with a roll of 4 and factor 0.1 gives 3.4, which is then held inside the
  // boundary. std::clamp needs its low end not above its high end, so the boundary's width and
  // height must not be negative.
  const float x = std::clamp(base.x + static_cast<float>(MyUtils::randomIntWithin(-5, 5)) * factor,
                             boundary.x, boundary.x + boundary.width);
  const float y = std::clamp(base.y + static_cast<float>(MyUtils::randomIntWithin(-5, 5)) * factor,
                             boundary.y, boundary.y + boundary.height);
  setDestination(x, y);
  return true;
}

// Ends the figure's tweens without touching bMoving or destPos; stop takes care of those.
void CreatureView::pinHere() {
  moveTween.kill();
  engine::killTweens(gameObject());
}

bool CreatureView::moveTo(Vec2 end) {
  const Vec2 here = position();
  const float d = getDistance(here, end);
  // A target this close is not worth a tween: the destination is dropped and false returned,
  // without going through onArrive.
  if (d <= MIN_MOVE_DISTANCE) {
    resetDestination();
    return false;
  }
  // A purely vertical move keeps the current facing.
  if (end.x != here.x) changeDirection(end.x > here.x);
  onMove();
  // The previous tween has to go before a new one starts, or both would pull the figure at once.
  pinHere();
  // A distance of 1.5 at speed 0.5 takes 3 seconds, and the linear ease keeps the pace even. The
  // floor of 0.01 prevents a division by zero.
  const float duration = d / std::max(speed, 0.01f);
  // Remembered so that periodCall can tell that this move already leads to the stored destination
  // and leave it running.
  moveEnd = end;
  engine::Ref<CreatureView> self(*this);
  moveTween = engine::tweenMove(gameObject(), {end.x, end.y, DEFAULT_Z_VALUE}, duration)
                  .setEase(engine::Ease::Linear)
                  .onComplete([self] {
                    if (self) self->onArrive();
                  });
  return true;
}

bool CreatureView::moveByDistance(float dx, float dy) {
  const Vec2 p = position();
  return moveTo(Vec2{p.x + dx, p.y + dy});
}

void CreatureView::stop() {
  if (!isValid()) return;
  // Without this the next periodCall would set off for the old destination again. A figure that
  // wanders randomly may still pick a new one while its period routine runs.
  resetDestination();
  bMoving = false;
  pinHere();
}

// Takes one unit in the forward direction, straight through moveTo without storing a destination;
// bMoving then keeps periodCall from picking a random one meanwhile. With an unknown direction the
// target is the current spot, so moveTo declines and the figure stays put.
void CreatureView::resumeMove() {
  Vec2 p = position();
  switch (forwardDir) {
    case Const::Direction::Left:
      p.x -= 1.0f;
      break;
    case Const::Direction::Right:
      p.x += 1.0f;
      break;
    case Const::Direction::Down:
      p.y -= 1.0f;
      break;
    case Const::Direction::Up:
      p.y += 1.0f;
      break;
    default:
      break;
  }
  moveTo(p);
}

void CreatureView::playIdleAnim() {
  bPlayAnimWalking = false;
  resetRotation();
}

void CreatureView::playWalkAnim() {
  bPlayAnimWalking = true;
  animationLoop = PLAY_ANIMATION_PERIOD_LOOP_COUNT;
  animIdx = 0;
}

void CreatureView::onMove() {
  bMoving = true;
  playWalkAnim();
}

void CreatureView::onArrive() {
  // The state is cleared before the callbacks run, so a callback can set a new destination and
  // have it kept.
  bMoving = false;
  resetDestination();
  playIdleAnim();
  initSortingOrder();
  if (onArriveCB) onArriveCB(this);
  if (tmpArriveCB) {
    // Moved out before the call, because the callback may use setDestination to store its
    // successor, which clearing afterwards would wipe. onArriveCB, by contrast, stays and runs at
    // every arrival.
    auto cb = std::move(tmpArriveCB);
    tmpArriveCB = {};
    cb(this);
  }
}

void CreatureView::onCantMove() {
  stop();
  playIdleAnim();
  if (tmpCantMoveCB) {
    auto cb = std::move(tmpCantMoveCB);
    tmpCantMoveCB = {};
    cb(this);
  }
}

void CreatureView::didArrive() {
  log("did arrive...");
  bMoving = false;
}

float CreatureView::getDistance(Vec2 p1, Vec2 p2) {
  return std::hypot(p1.x - p2.x, p1.y - p2.y);
}

float CreatureView::getDistance(const CreatureView* other) const {
  // A missing or removed figure counts as very far off, so a comparison by distance passes over
  // it.
  if (!other || !isValid() || !other->isValid()) return 999999.0f;
  return getDistance(position(), other->position());
}

float CreatureView::getDistance(Vec2 p) const {
  if (!isValid()) return 999999.0f;
  return getDistance(position(), p);
}

float CreatureView::getDistance(const engine::GameObject* other) const {
  if (!other || !isValid()) return 999999.0f;
  const engine::Vec3 o = other->position();
  return getDistance(position(), Vec2{o.x, o.y});
}

// --- Life ---

void CreatureView::setColliderEnabled(bool bEnabled) {
  if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(bEnabled);
}

void CreatureView::pause() {
  // Set before deactivate, so no new destination can be accepted while the figure is being shut
  // down.
  bPaused = true;
  deactivate();
}

void CreatureView::resume() {
  // Cleared before activate, since periodCall does nothing while the flag is set.
  bPaused = false;
  activate();
  resumeMove();
}

// The object should already be shown when this is called: startPeriodCall refuses an inactive one,
// and as bActive is set by then, a second call returns early.
void CreatureView::activate() {
  if (!isValid()) {
    logWarning("invalid!!!!!!!!");
    return;
  }
  if (bActive) return;
  bActive = true;
  setColliderEnabled(true);
  engine::Ref<CreatureView> self(*this);
  delayProcess(0.03f, [self] {
    if (self) self->initSortingOrder();
  });
  startPeriodCall();
}

void CreatureView::deactivate() {
  if (!isValid()) return;
  // Runs even for a figure that is not active, and ends the period loop and the auto-hide wait
  // together. With that wait gone, hideDialogue below has to close an open bubble.
  engine::stopRoutines(*this);
  if (!bActive) return;
  bActive = false;
  stop();
  playIdleAnim();
  hideDialogue();
  setColliderEnabled(false);
  clearAllTempRoutines();
}

// --- Clicks and speech ---

std::shared_ptr<Villager> CreatureView::getVillagerData() const {
  return bIsVillger ? std::dynamic_pointer_cast<Villager>(dataobj) : nullptr;
}

void CreatureView::didClick() {
  MyObject::didClick();
  log("[" + gameObject().name() + "] clicked.");
  VillageScene* vs = villageScene();
  if (vs && vs->isZoomOut()) return;
  stop();
  playIdleAnim();
  // A click on a speaking figure only closes its bubble and sends it on; no new line is chosen.
  if (dialogue && dialogue->activeSelf()) {
    hideDialogue();
    resumeMove();
    return;
  }
  bool bFirstClick = false;
  if (auto villager = getVillagerData(); villager && villager->bUseful) {
    // The mark is used up by this click, so the icon goes away and pickMessage gets bFirstClick as
    // true just once per mark.
    villager->bUseful = false;
    hideNotifyIcon();
    bFirstClick = true;
  }
  speak(pickMessage(bFirstClick), 1.0f, SPEAK_AUTO_HIDE_DELAY);
  if (vs) vs->notifyVillagerClicked(this);
}

// The first source to give a message wins, and later chances are then not even drawn. A villager
// with no data of its own in a contented village ends up greeting at least 0.8 x 0.8 x 0.7, about
// 45 per cent of the time.
std::string CreatureView::pickMessage(bool bFirstClick, const ChanceRoll& roll) {
  const ChanceRoll chance = roll ? roll : ChanceRoll([](int percent) { return MyUtils::chance(percent); });
  auto villager = getVillagerData();
  // A figure that is not a villager, or one outside a village, only greets.
  VillageScene* vs = villageScene();
  Village* village = vs ? vs->getVillage() : nullptr;
  auto hello = [] { return "S_SPEAK_MSG_HELLO_" + std::to_string(MyUtils::randomIntWithin(1, 3)); };
  if (!villager || !village) return hello();
  std::optional<std::string> msg;
  if (villager->hasEvalItemData()) {
    msg = villager->getMessage();
    // The recipe note is added only on the marked first click; later clicks repeat the message
    // without adding it again.
    if (bFirstClick && villager->evalMode == Villager::EvaluateMode::Locked_Item && GameData::Instance) {
      auto note = Note::getInstance(Note::Type::Recipe, villager->guid());
      note->providerKey = villager->key();
      note->providerVillageIdx = village->index;
      note->message = villager->getMessage();
      note->targetVillageIdx = villager->evalVillageIdx;
      GameData::Instance->addNote(note);
      if (vs->statusBar) vs->statusBar->playAddNoteAnim();
    }
  } else if (villager->hasEventData() || villager->hasGuideVillage()) {
    msg = villager->getMessage();
  }
  if (!msg && chance(EVENT_NEWS_CHANCE) && GameData::Instance) {
    auto& events = GameData::Instance->getMapEventList();
    if (!events.empty()) {
      const auto& ev = events[static_cast<size_t>(MyUtils::randomInt(static_cast<int>(events.size())))];
      if (ev) {
        // The event is kept on the villager, so as long as it counts as event data, later clicks
        // repeat the same news without another draw.
        villager->eventAxis = ev->axis;
        villager->eventType = ev->type;
      }
    }
    if (villager->hasEventData()) msg = villager->getMessage();
  }
  if (!msg && chance(GUIDE_VILLAGE_CHANCE)) {
    villager->guideVillage();
    if (villager->hasGuideVillage()) msg = villager->getMessage();
  }
  if (!msg && village->happiness < LOW_HAPPINESS && chance(HAPPINESS_REMARK_CHANCE))
    msg = "S_SPEAK_MSG_NOTIFY_HAPPINESS_LOW";
  if (!msg && chance(TIP_CHANCE)) msg = "S_SPEAK_MSG_TIP_" + std::to_string(MyUtils::randomIntWithin(1, 3));
  // An empty text is replaced too, since speak refuses one and the click would get no answer.
  if (!msg || msg->empty()) msg = hello();
  return *msg;
}

bool CreatureView::speak(const std::string& msgkey, float aSpeed, float autoHideDelay,
                         std::function<void()> onBeginCB, std::function<void()> onFinishCB) {
  // A hidden figure or an empty text is turned down quietly; only a missing bubble or typer is
  // worth a warning.
  if (isValid() && !gameObject().activeInHierarchy()) return false;
  if (msgkey.empty()) return false;
  if (!isValid() || !dialogue || !tt) {
    logWarning("cannot get the dialogue game object or invalid!");
    return false;
  }
  bSpeaking = true;
  // Anything containing "S_" is looked up as a text key, such as "S_SPEAK_MSG_HELLO_2"; other
  // strings are shown as they are.
  const std::string msg =
      msgkey.find("S_") != std::string::npos ? MyUtils::getStringWithDetection(msgkey) : msgkey;
  // The previous line's timer must not close the bubble in the middle of the new line.
  autoHideRoutine.stop();
  if (onBeginCB) onBeginCB();
  showDialogue();
  tt->bSeperatedByChar = MyUtils::isAsiaLanguage();
  engine::Ref<CreatureView> self(*this);
  // The hide delay starts only when typing has finished, so a long line stays readable for as long
  // as a short one. The callback is in place before begin is called.
  tt->onFinishCB = [self, autoHideDelay, onFinishCB] {
    if (!self) return;
    self->bSpeaking = false;
    self->autoHideRoutine = engine::startRoutine(*self, self->autoHideAfter(autoHideDelay));
    if (onFinishCB) onFinishCB();
  };
  // Speed 2 halves the typing interval to 0.015; the floor of 0.01 keeps a zero or negative speed
  // from breaking the division.
  tt->begin(msg, 0.03f / std::max(aSpeed, 0.01f));
  return true;
}

engine::Routine CreatureView::autoHideAfter(float delay) {
  co_await engine::wait(delay);
  // The figure may have been removed during the wait.
  if (!isValid()) co_return;
  hideDialogue();
  resumeMove();
}

bool CreatureView::speakHello() {
  return speak("S_SPEAK_MSG_HELLO_" + std::to_string(MyUtils::randomIntWithin(1, 3)), 1.0f, 5.0f);
}

void CreatureView::showDialogue() {
  if (!dialogue) return;
  dialogue->setActive(true);
  // Above every figure: the bubble and three levels of its children.
  const int b = getSortingOrder();
  MyUtilsLayout::setSortingOrder(dialogue.get(), b + 20000, false);
  for (engine::GameObject* c : dialogue->children()) {
    MyUtilsLayout::setSortingOrder(c, b + 20001, false);
    for (engine::GameObject* cc : c->children()) {
      MyUtilsLayout::setSortingOrder(cc, b + 20002, false);
      for (engine::GameObject* ccc : cc->children()) MyUtilsLayout::setSortingOrder(ccc, b + 20003, false);
    }
  }
  keepDialogueOnScreen();
}

engine::Vec2 CreatureView::shiftInside(Vec2 lo, Vec2 hi, Vec2 areaLo, Vec2 areaHi) {
  auto axis = [](float a, float b, float lo, float hi) {
    // This case comes first because an oversized box would also meet an edge test below and stick
    // to one side. A box 0..14 in an area 0..10 shifts by -2 and sticks out by 2 at both ends; a
    // box 9..12 shifts by -2 to end at 10.
    if (b - a > hi - lo) return (lo + hi - a - b) * 0.5f;
    if (a < lo) return lo - a;
    if (b > hi) return hi - b;
    return 0.0f;
  };
  return {axis(lo.x, hi.x, areaLo.x, areaHi.x), axis(lo.y, hi.y, areaLo.y, areaHi.y)};
}

void CreatureView::keepDialogueOnScreen() {
  engine::GameObject* bubble = dialogue.get();
  if (!bubble || !bubble->activeSelf()) return;
  // The home place is recorded once, before the first shift, so a shifted place is never mistaken
  // for it.
  if (!bDialogueHomeKept) {
    dialogueHome = bubble->localPosition();
    bDialogueHomeKept = true;
  }
  // Back home before the bounds are measured, so each shift starts from the template's place and
  // the bubble returns there once there is room.
  bubble->setLocalPosition(dialogueHome);
  const engine::Camera* cam = engine::Camera::main();
  const auto* sr = bubble->getComponent<engine::SpriteRenderer>();
  if (!cam || !sr || !sr->sprite) return;
  const engine::Bounds b = sr->bounds();
  const engine::Vec3 c = cam->gameObject().position();
  const Vec2 half = cam->worldSize() * 0.5f;
  // A little air at the edges; the status bar covers the top.
  const float margin = 0.05f;
  const float bar = GameManagerScenes::getGeneralToolbarHeight() * MyUtils::getPixelRatio();
  const Vec2 d = shiftInside({b.min().x, b.min().y}, {b.max().x, b.max().y},
                             {c.x - half.x + margin, c.y - half.y + margin},
                             {c.x + half.x - margin, c.y + half.y - bar - margin});
  if (d.x == 0.0f && d.y == 0.0f) return;
  const engine::Vec3 p = bubble->position();
  bubble->setPosition({p.x + d.x, p.y + d.y, p.z});
}

void CreatureView::hideDialogue() {
  // speak otherwise clears this only when typing finishes, so a line cut short has to clear it
  // here.
  bSpeaking = false;
  if (tt) tt->stop();
  if (dialogue) dialogue->setActive(false);
}

engine::GameObject* CreatureView::getMessageObject() const {
  return tt ? &tt->gameObject() : nullptr;
}

void CreatureView::playSFX() {
  SoundManager::play("cough_sound");
}
