/*
 * Turns a stored fight into a timed show of moving cards. show() copies the event's actions into a
 * queue, builds one card per fighter and starts a routine; each step of that routine takes one
 * side's run of actions off the queue, and an empty queue brings up the result. A fighter's hp
 * drops the moment its action is taken, while the card's move, hit and HP bar follow later from
 * tween callbacks. Two links tie it together: creatureDic leads from a guid to a card, and the
 * card's MyCustValue leads back to the fighter. Stopping the routine only halts new turns; hide()
 * also clears the cards and calls back.
 */
#include "scenes/map/replay_panel.h"

#include <algorithm>
#include <vector>

#include "core/const_colors.h"
#include "core/my_cust_value.h"
#include "core/my_utils.h"
#include "engine/callable.h"
#include "engine/easing.h"
#include "engine/object.h"
#include "engine/template.h"
#include "engine/tween_targets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_color.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "framework/utils_delay.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "scenes/map/map_scene.h"
#include "world/carriage_event.h"
#include "world/creature.h"
#include "world/replay_action.h"

using engine::GameObject;
using engine::Vec2;

namespace {

engine::RectTransform* rectOf(GameObject* obj) {
  return obj ? obj->getComponent<engine::RectTransform>() : nullptr;
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
// exact, so createCard must store a shared_ptr<Creature> and nothing else for this to find it.
std::shared_ptr<Creature> creatureOf(GameObject* card) {
  if (!card) return nullptr;
  auto* cv = card->getComponent<MyCustValue>();
  if (!cv || !cv->dataObj.has_value()) return nullptr;
  const auto* c = std::any_cast<std::shared_ptr<Creature>>(&cv->dataObj);
  return c ? *c : nullptr;
}

// Moves a card's anchored position in a straight line; the card's rect places it when drawn.
engine::TweenHandle moveCard(GameObject& card, Vec2 to, float duration) {
  engine::RectTransform* rt = rectOf(&card);
  if (!rt) return {};
  const Vec2 from = rt->anchoredPosition;
  // The tween runs a plain number from 0 to 1. It lives on the heap because both lambdas outlast
  // this call and must share one value. Going from x 10 to x 110, t = 0.25 puts the card at x 35.
  auto progress = std::make_shared<float>(0.0f);
  engine::Ref<engine::RectTransform> ref(rt);
  return engine::tweenFloat(
             *rt, [progress] { return *progress; },
             [progress, ref, from, to](float t) {
               *progress = t;
               if (engine::RectTransform* r = ref.get())
                 r->anchoredPosition = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
             },
             1.0f, duration)
      .setEase(engine::Ease::Linear);
}

// The grey look alone leaves a coloured fill as it was: the ended replay's button also takes the
// disabled tint, so it plainly says it does nothing more.
void showSwitchPlayOff(MyButton& b, bool bOff) {
  b.interactable = !bOff;
  for (GameObject* o : {&b.gameObject(), b.gameObject().findChild("Image")})
    if (auto* g = o ? o->getComponent<engine::Graphic>() : nullptr)
      g->tint = bOff ? b.colors.disabledColor : engine::Color::white();
}

}  // namespace

const engine::CallTableBase* ReplayPanel::callTable() const {
  // Built on the first call and shared by every panel, so the returned pointer stays valid.
  static const engine::CallTable<ReplayPanel> table({
      {"doClose", &ReplayPanel::doClose},
      {"doSwitchPlay", &ReplayPanel::doSwitchPlay},
      {"testing1", &ReplayPanel::testing1},
      {"testing2", &ReplayPanel::testing2},
      {"testing_simulateAttack", &ReplayPanel::testing_simulateAttack},
  });
  return &table;
}

void ReplayPanel::onCreated() {
  MyBehaviour::onCreated();
  // The template serves only as a pattern for createCard, which switches each copy on itself.
  if (GameObject* t = creatureTemplate.get()) t->setActive(false);
  if (MyButton* b = btnViewInfo.get()) {
    // The callbacks hold a Ref instead of a bare this, so a press that comes after the panel is
    // gone does nothing.
    engine::Ref<ReplayPanel> self(this);
    b->onMouseDownCB = [self](MyButton* btn) {
      if (self) self->showMoreInfo(btn);
    };
    b->onMouseUpCB = [self](MyButton* btn) {
      if (self) self->hideMoreInfo(btn);
    };
  }
}

void ReplayPanel::onRemoved() {
  // The scene settles a visible replay when it exits; a callback still left here belongs to a world
  // being torn down.
  onCloseCB = nullptr;
  clearCreatures();
  MyBehaviour::onRemoved();
}

bool ReplayPanel::isVisible() const {
  return gameObject().activeSelf();
}

GameObject* ReplayPanel::getCard(const std::string& guid) const {
  const engine::Ref<GameObject>* r = creatureDic.tryGet(guid);
  return r ? r->get() : nullptr;
}

void ReplayPanel::placeControlPanel(float height) {
  engine::RectTransform* d = rectOf(displayPanel.get());
  engine::RectTransform* c = rectOf(controlPanel.get());
  if (!d || !c) return;
  // Half the height plus 40 below the display panel's anchored y: with that y at 0, a height of
  // 400 gives -240 and 640 gives -360.
  c->anchoredPosition = {c->anchoredPosition.x, d->anchoredPosition.y - height / 2.0f - 40.0f};
}

void ReplayPanel::show(const std::shared_ptr<CarriageEvent>& aEvent, bool bigMode, OnCloseDelegate aCloseCB) {
  // A null event changes nothing: a fight on show goes on, and the callback passed in is not kept.
  if (!aEvent) {
    logWarning("the event to replay is null!");
    return;
  }
  // The fight shown until now is closed first: its callback runs once, before the new one is set.
  if (isVisible() && onCloseCB) {
    log("a new replay replaces the one showing: closing it first");
    hide();
  }
  // Stepping starts afresh: the first turn of this fight comes one full step after it opens.
  stop();
  ++_serial;
  cEvent = aEvent;
  // Only the pointers are copied. Turns are popped from actList while the event keeps its own
  // list, and the actions themselves are only read.
  actList.assign(aEvent->actList.begin(), aEvent->actList.end());
  onCloseCB = std::move(aCloseCB);
  bBigMode = bigMode;
  reset();

  const float height = bigMode ? BIG_HEIGHT : DEFAULT_HEIGHT;
  MyUtilsLayout::setUIHeight(displayPanel.get(), height);
  placeControlPanel(height);

  const Vec2 cardSize = MyUtils::getBoundarySize(creatureTemplate.get());
  const float w = cardSize.x, h = cardSize.y;
  const float W = MyUtils::getBoundarySize(innerPanel.get()).x;
  // Depends on bBigMode, which therefore has to be set before this point.
  const int rows = rowsPerColumn();
  auto place = [&](const std::vector<std::shared_ptr<Creature>>& list, bool bGuards) {
    int i = 0;
    for (const auto& c : list) {
      if (!c) continue;
      // Has to come before createCard, which writes the current hp into the info panel and draws
      // the bar full.
      c->resetForFight();
      // Cards fill a column downwards, then start the next. With 6 rows, w 60, h 80 and W 600,
      // fighter 7 is in column 1, row 1: colX is 75 and y is -87. A guard stands at x 75, an enemy
      // at 600 - 135 = 465, the same distance from the right edge. Null fighters are skipped
      // without using up a place.
      const float colX = (w + 5.0f) * static_cast<float>(i / rows) + CARD_MARGIN;
      const float x = bGuards ? colX : W - (w + colX);
      const float y = -((h - 3.0f) * static_cast<float>(i % rows) + CARD_MARGIN);
      GameObject* card = createCard(c, x, y, bGuards, (bGuards ? "Monster " : "Human ") + std::to_string(i));
      if (card) {
        // One dictionary serves both sides. On a duplicate guid the first card keeps the entry, so
        // the second stands on the board but no action reaches it.
        if (creatureDic.contains(c->guid()))
          logWarning("got the same guid value! " + c->guid());
        else
          creatureDic.set(c->guid(), engine::Ref<GameObject>(card));
      }
      ++i;
    }
  };
  place(aEvent->monsterList, true);
  place(aEvent->enemyList, false);

  // Must come before play(), which refuses to start on an inactive panel.
  gameObject().setActive(true);
  updateSwitchPlayButton();
  // The previous fight may have run to its end and switched this button off, so it is given back
  // here.
  if (MyButton* b = btnSwitchPlay.get()) {
    MyUtilsCreate::enableButton(&b->gameObject(), false, "Image");
    showSwitchPlayOff(*b, false);
  }
  play();
}

GameObject* ReplayPanel::createCard(const std::shared_ptr<Creature>& c, float x, float y, bool bMirrored,
                                    const std::string& name) {
  GameObject* tmpl = creatureTemplate.get();
  GameObject* parent = innerPanel.get();
  if (!tmpl || !parent) return nullptr;
  GameObject& card = engine::cloneObject(*tmpl, parent, false);
  card.setName(name);
  card.setLocalScale({1.0f, 1.0f, 1.0f});
  if (engine::RectTransform* rt = rectOf(&card)) rt->anchoredPosition = {x, y};
  if (GameObject* img = card.findChild("Image")) {
    MyUtilsSprite::changeSprite(img, c->getSprite());
    // Only the picture is flipped. The card itself keeps scale 1, so its texts are not mirrored.
    img->setLocalScale({bMirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
  }
  // The side shows in the frame's colour: the guards blue, the enemies red.
  if (GameObject* frame = card.findChild("Frame"))
    MyUtilsSprite::setColor(frame, std::string_view(bMirrored ? "25304F" : "4A2230"));
  MyUtilsSprite::changeChildText(&card, c->name(), "Name");
  if (GameObject* layer = nameLayer.get())
    if (GameObject* label = card.findChild("Name")) {
      // The name keeps its place on the card's home, over the cards' layer.
      const Vec2 at = rectOf(label) ? rectOf(label)->anchoredPosition : Vec2{};
      label->setParent(layer);
      label->setName(name + " Name");
      label->setLocalScale({1.0f, 1.0f, 1.0f});
      // Adds the label's offset within the card to the card's place: a card at (75, -87) with its
      // label at (0, -30) gives (75, -117). This fits only while the name layer and the inner
      // panel share the same origin.
      if (engine::RectTransform* rt = rectOf(label)) rt->anchoredPosition = {x + at.x, y + at.y};
    }
  if (GameObject* info = card.findChild("Info Panel")) {
    MyUtilsSprite::changeChildText(info, "L" + std::to_string(c->level), "Level");
    MyUtilsSprite::changeChildText(info, std::to_string(c->hp), "HP Value");
    MyUtilsSprite::changeChildText(info, std::to_string(c->att), "Att Value");
    MyUtilsSprite::changeChildText(info, std::to_string(c->def), "Def Value");
  }
  if (GameObject* dead = card.findChild("Icon Dead")) dead->setActive(false);
  auto* cv = card.getComponent<MyCustValue>();
  if (!cv) cv = &card.addComponent<MyCustValue>();
  // creatureOf reads the fighter back from here. standPos below is the home that the card returns
  // to after a strike and that damage numbers are placed from.
  cv->dataObj = c;
  c->standPos = {x, y};
  card.setActive(true);
  showCreatureHp(&card, 1.0f);
  return &card;
}

void ReplayPanel::play() {
  // Keeps a single routine per panel; a second one would play turns at double speed.
  if (periodCallRoutine.isRunning()) return;
  if (!gameObject().activeInHierarchy()) return;
  periodCallRoutine = engine::startRoutine(*this, processPeriodCallRoutine());
}

void ReplayPanel::stop() {
  periodCallRoutine.stop();
}

void ReplayPanel::hide() {
  // The panel is emptied and inactive before the callback runs at the end, so the callback finds
  // isVisible() false and can call show() at once.
  stop();
  ++_serial;
  reset();
  cEvent.reset();
  actList.clear();
  gameObject().setActive(false);
  // Taken before the call, so a callback that shows the next fight keeps that fight's callback.
  OnCloseDelegate cb = std::move(onCloseCB);
  // A moved-from std::function may still hold its target, so it is emptied by hand. This is also
  // why hiding twice calls back once.
  onCloseCB = nullptr;
  if (cb) cb();
}

// Clears the board and the pause and end flags but leaves cEvent and actList alone: show() has
// already filled them when it calls this, and hide() clears them itself.
void ReplayPanel::reset() {
  bPaused = false;
  bEnding = false;
  clearCreatures();
  creatureDic.clear();
  if (engine::Text* t = lblResult.get()) {
    // A fade still running would bring the old result back over the new fight, so it goes before
    // the opacity is set to 0.
    if (Fade* f = t->gameObject().getComponent<Fade>()) engine::World::destroy(*f);
    MyUtilsSprite::setOpacity(&t->gameObject(), 0.0f);
  }
  if (engine::Text* t = lblPaused.get()) MyUtilsSprite::setOpacity(&t->gameObject(), 0.0f);
}

void ReplayPanel::clearCreatures() {
  GameObject* parent = innerPanel.get();
  if (!parent) return;
  for (GameObject* card : parent->children()) {
    if (auto* cv = card->getComponent<MyCustValue>()) cv->dataObj.reset();
    engine::killTweens(*card, false);
    // moveCard ties its tween to the rect, not to the card, so killing the card's tweens alone
    // would leave a jump running.
    if (engine::RectTransform* rt = rectOf(card)) engine::killTweens(*rt, false);
  }
  MyUtilsCreate::removeAllChildren(parent);
  if (GameObject* layer = nameLayer.get()) MyUtilsCreate::removeAllChildren(layer);
}

bool ReplayPanel::isCovered() const {
  const GameObject& self = gameObject();
  const GameObject* parent = self.parent();
  if (!parent) return false;
  // Children later in the list lie over earlier ones, so only siblings found after the panel
  // itself can cover it.
  bool bAbove = false;
  for (const GameObject* o : parent->children()) {
    if (o == &self) {
      bAbove = true;
      continue;
    }
    // Siblings that are inactive or on their way out do not count. Of the rest, only the scene's
    // alert mask and visible dialogs hold the fight up; other objects above the panel do not.
    if (!bAbove || !o->activeInHierarchy() || o->isBeingDestroyed()) continue;
    if (scene && o == scene->alertMask.get()) return true;
    if (const auto* d = o->getComponent<MySceneDialog>(); d && d->isVisible()) return true;
  }
  return false;
}

engine::Routine ReplayPanel::processPeriodCallRoutine() {
  // The duration is read afresh on every pass, so a change takes effect from the next wait, and
  // zero or less ends the routine. The wait comes before the turn, so resuming after a pause also
  // begins with a full step.
  while (periodCallDuration > 0.0f) {
    co_await engine::wait(periodCallDuration);
    // Not a turn is played unseen: while a window or a question lies over the fight (the one that
    // asked for it, still on its way out), it waits where it is.
    if (isCovered()) continue;
    periodCall(periodCallDuration);
  }
}

void ReplayPanel::periodCall(float interval) {
  (void)interval;
  // Each call of processNextActions on a non-empty queue removes at least one action, so n calls
  // are enough to drain it. If the skipped turns empty the queue, the result comes on the next
  // step.
  const size_t n = actList.size();
  if (n == 0) {
    processEndingRoutine();
    return;
  }
  // A turn in which nobody could attack is skipped within the same step.
  for (size_t i = 0; i < n && !actList.empty(); ++i)
    if (processNextActions()) break;
}

bool ReplayPanel::processNextActions() {
  if (actList.empty()) return false;
  // The front action decides whose turn it is. With sides enemy, enemy, guard, this call takes the
  // first two and leaves the third for the next. A null at the front counts as the guards' side,
  // and a null further on is dropped without ending the turn.
  const bool side = actList.front() ? actList.front()->bEnemyTurn : false;
  bool bAttacked = false;
  while (!actList.empty()) {
    std::shared_ptr<ReplayAction> act = actList.front();
    if (act && act->bEnemyTurn != side) break;
    actList.pop_front();
    if (!act || act->type != ReplayAction::Type::Attack) continue;
    GameObject* attackerCard = getCard(act->ownerGuid);
    GameObject* targetCard = getCard(act->targetGuid);
    std::shared_ptr<Creature> attacker = creatureOf(attackerCard);
    std::shared_ptr<Creature> target = creatureOf(targetCard);
    // An action is dropped when either fighter is unknown or already dead.
    if (!attacker || !target || attacker->hp <= 0 || target->hp <= 0) continue;
    // Lowered now and not when the blow lands, so the rest of the queue sees the result at once. A
    // target with hp 5 hit for 3 and then 4 goes to 2 and then 0, and a third hit on it is
    // skipped.
    target->hp = std::max(0, target->hp - act->hurtPts);
    playAttackAnim(attackerCard, targetCard, attacker, target, act->hurtPts);
    bAttacked = true;
  }
  return bAttacked;
}

void ReplayPanel::playAttackAnim(GameObject* attackerCard, GameObject* targetCard,
                                 const std::shared_ptr<Creature>& attacker,
                                 const std::shared_ptr<Creature>& target, int hurtPts) {
  engine::RectTransform* trt = rectOf(targetCard);
  if (!attackerCard || !trt) return;
  // Draws the attacker over the other cards. Cards are placed by anchored position, so the new
  // order moves none of them.
  attackerCard->setAsLastSibling();
  const int serial = _serial;
  engine::Ref<ReplayPanel> self(this);
  engine::Ref<GameObject> aRef(attackerCard), tRef(targetCard);
  // Aims at where the target's card is at this moment, which is not its home if it is in the
  // middle of its own strike.
  moveCard(*attackerCard, trt->anchoredPosition, ATTACK_MOVE_DURATION)
      .onComplete([self, serial, aRef, tRef, attacker, target, hurtPts] {
        if (!self || self->_serial != serial || !aRef || !tRef) return;
        SoundManager::playAttackHit();
        self->playHitEffect(tRef.get(), target);
        // Goes back to standPos and not to where the jump began, since the attacker may have set
        // off while still between places.
        moveCard(*aRef, attacker->standPos, ATTACK_MOVE_DURATION);
        // A hit for 0 still sounds and flashes but shows no number. The bar takes the target's hp
        // as it is at landing, which can already include later hits.
        if (hurtPts > 0) {
          self->showFlyingDmg(hurtPts, tRef.get());
          self->updateCreatureHp(tRef.get(), *target);
        }
        if (target->hp <= 0) self->playDeadEffect(tRef.get(), *target);
      });
}

void ReplayPanel::playHitEffect(GameObject* card, const std::shared_ptr<Creature>& c) {
  GameObject* img = card ? card->findChild("Image") : nullptr;
  if (!img) return;
  MyUtilsSprite::grayscale(img);
  MyUtilsSprite::setColor(img, MyColor::red);
  engine::Ref<GameObject> imgRef(img);
  // Not tied to the panel: the card may be gone by then.
  MyUtilsDelay::delayProcess(HIT_FLASH_DURATION, [imgRef, c] {
    GameObject* i = imgRef.get();
    if (!i) return;
    // The dead keep the grey look that playDeadEffect gives them; only the red tint is removed. hp
    // is read when the flash ends, not when it starts.
    if (c && c->hp > 0) MyUtilsSprite::ungrayscale(i);
    MyUtilsSprite::setColor(i, MyColor::white);
  });
}

void ReplayPanel::showFlyingDmg(int pts, GameObject* card) {
  MapScene* s = scene.get();
  if (!s || !card) return;
  // A small random shift keeps several numbers over one card from lying exactly on top of each
  // other.
  const float r1 = static_cast<float>(MyUtils::randomIntWithin(-5, 5));
  const float r2 = static_cast<float>(MyUtils::randomIntWithin(-5, 5));
  // From the card's own place: when struck it may itself be on its way to strike someone.
  engine::Vec3 p = card->position() + engine::Vec3{32.0f + r1, -32.0f + r2, 0.0f};
  std::shared_ptr<Creature> c = creatureOf(card);
  engine::RectTransform* inner = rectOf(innerPanel.get());
  // standPos counts from the inner panel's top left corner, with y negative downwards, so the
  // rect's left and top edges are added. With the left at -300, the top at 200 and standPos (75,
  // -87), the number starts at (-193, 81) before the random shift. The card's present position
  // serves only when the fighter or the panel is missing.
  if (c && inner) {
    inner->syncPosition();
    const engine::UiRect r = inner->rect();
    p = innerPanel->transformPoint(
        {r.x + c->standPos.x + 32.0f + r1, r.yMax() + c->standPos.y - 32.0f + r2, 0.0f});
  }
  // Outlined in black: it reads over the red side's frames and over the ground alike.
  FlyingTextOptions look;
  look.callback = [](GameObject* text) {
    if (!text) return;
    std::vector<engine::Shadow*> shadows = text->getComponents<engine::Shadow>();
    while (shadows.size() < 4) shadows.push_back(&text->addComponent<engine::Shadow>());
    const Vec2 offsets[] = {{1.5f, -1.5f}, {-1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}};
    for (size_t i = 0; i < 4; ++i) {
      shadows[i]->effectDistance = offsets[i];
      shadows[i]->effectColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
  };
  s->showFlyingText("-" + std::to_string(pts), {p.x, p.y}, 20, MyColor::red, look);
}

void ReplayPanel::playDeadEffect(GameObject* card, const Creature& c) {
  if (!card) return;
  if (GameObject* img = card->findChild("Image")) MyUtilsSprite::grayscale(img);
  if (GameObject* bar = card->findChild("HP Bar")) bar->setActive(false);
  if (c.isMonster()) {
    // Only a monster marked bDeadForever gets the icon; the other dead show just the grey picture
    // and no bar.
    if (c.bDeadForever)
      if (GameObject* dead = card->findChild("Icon Dead")) dead->setActive(true);
    SoundManager::playWithCheck("dead_monster_sound", 1, 0.1f);
  } else {
    SoundManager::playWithCheck("dead_human_sound", 1, 0.1f);
  }
}

bool ReplayPanel::processEndingRoutine() {
  // The routine keeps running after the last turn and calls this on every step, so the flag lets
  // the result, the voice and the button change happen once per fight. The panel then stays open
  // until hide() is called.
  if (bEnding) return false;
  const bool bVictory = cEvent ? cEvent->bVictory : false;
  MyUtils::logOrange(std::string("processEndingRoutine: ") + (bVictory ? "True" : "False"));
  bEnding = true;
  if (engine::Text* t = lblResult.get()) {
    t->setText(MyUtils::getString(bVictory ? "S_RESULT_VICTORY" : "S_RESULT_DEFEATED") + "!");
    MyUtilsSprite::setOpacity(&t->gameObject(), 0.0f);
    Fade::In(&t->gameObject(), 1.0f, 0.0f);
  }
  SoundManager::playWithCheck(std::string("voice/") + (bVictory ? "oh_yes_sound" : "no_sound"), 1, 0.1f);
  if (MyButton* b = btnSwitchPlay.get()) {
    MyUtilsCreate::disableButton(&b->gameObject(), false, "Image");
    showSwitchPlayOff(*b, true);
  }
  return true;
}

void ReplayPanel::doSwitchPlay() {
  // After the end there is nothing to pause, and the result stays as it is.
  if (bEnding) return;
  bPaused = !bPaused;
  if (bPaused) {
    // Stops new turns only; cards already jumping finish their moves and their hits still land.
    stop();
    if (engine::Text* t = lblPaused.get()) MyUtilsSprite::setOpacity(&t->gameObject(), 1.0f);
  } else {
    play();
    if (engine::Text* t = lblPaused.get()) MyUtilsSprite::setOpacity(&t->gameObject(), 0.0f);
  }
  updateSwitchPlayButton();
}

void ReplayPanel::updateSwitchPlayButton() {
  MyButton* b = btnSwitchPlay.get();
  GameObject* img = b ? b->gameObject().findChild("Image") : nullptr;
  if (!img) return;
  // The icon shows what a press will do, not the present state: the play sign while paused, the
  // pause sign while running.
  MyUtilsSprite::changeSprite(
      img, MyUtils::getSpriteFromSheet(bPaused ? "icon_play" : "icon_pause", "main_atlas"));
  MyUtilsSprite::setColor(img, std::string_view(bPaused ? "26D739" : "FDC700"));
}

void ReplayPanel::showMoreInfo(MyButton* btn) {
  (void)btn;
  if (GameObject* p = innerPanel.get())
    for (GameObject* card : p->children()) MyUtilsCreate::showInfoPanel(card);
  // The numbers stand where the names do.
  if (GameObject* layer = nameLayer.get()) layer->setActive(false);
}

void ReplayPanel::hideMoreInfo(MyButton* btn) {
  (void)btn;
  if (GameObject* p = innerPanel.get())
    for (GameObject* card : p->children()) MyUtilsCreate::hideInfoPanel(card);
  if (GameObject* layer = nameLayer.get()) layer->setActive(true);
}

void ReplayPanel::updateCreatureHp(GameObject* card, const Creature& c) {
  // A maxHp of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
  const float pct = c.maxHp > 0 ? static_cast<float>(c.hp) / static_cast<float>(c.maxHp) : 0.0f;
  showCreatureHp(card, std::clamp(pct, 0.0f, 1.0f));
}

void ReplayPanel::showCreatureHp(GameObject* card, float percent) {
  GameObject* bar = card ? card->findChild("HP Bar") : nullptr;
  GameObject* inner = bar ? bar->findChild("Inner Bar") : nullptr;
  if (!inner) return;
  // Measured from the outer bar each time, so repeated hits do not shrink an already shrunken
  // width: an outer bar 60 wide at 0.25 gives 15.
  MyUtilsLayout::setUIWidth(inner, MyUtilsLayout::getUIWidth(bar) * percent);
}
