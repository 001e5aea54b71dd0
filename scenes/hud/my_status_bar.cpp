/*
 * Keeps the money, crystal and stamina labels in step with GameData and plays the effects of a
 * gain or loss. updateDisplay compares the stored numbers with GameData and rewrites the labels
 * that differ; pop-ups call it on request, and flying coins or crystals end in a pop-up. The
 * amounts are only read here, so GameData has to change before the pop-up for its label to show
 * the new total. Money pop-ups can also be queued, and onFixedStep then shows them one at a time.
 */
#include "scenes/hud/my_status_bar.h"

#include <cmath>
#include <memory>

#include "core/const_colors.h"
#include "core/localization_manager.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/tween_targets.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "framework/dialog_ui.h"
#include "framework/effects_motion.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "framework/utils_delay.h"
#include "framework/utils_effects.h"
#include "scenes/base/base_scene.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/temp_data.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const engine::CallTableBase* MyStatusBar::callTable() const {
  static const engine::CallTable<MyStatusBar> table({
      {"doAddStamina", &MyStatusBar::doAddStamina},
      {"doMainMenu", &MyStatusBar::doMainMenu},
      {"doViewNote", &MyStatusBar::doViewNote},
      {"showStaminaPanel", &MyStatusBar::showStaminaPanel},
      {"playAddNoteAnim", &MyStatusBar::playAddNoteAnim},
  });
  return &table;
}

void MyStatusBar::onCreated() {
  // A scene set beforehand is kept. The cast gives null when the current scene is no BaseScene, so
  // later uses test it.
  if (!scene) scene = dynamic_cast<BaseScene*>(GameManager::getCurrScene());
}

void MyStatusBar::onStarted() {
  if (GameObject* b = bg.get()) {
    if (auto* r = b->getComponent<engine::RectTransform>()) r->setWidth(MyUtils::getScreenSize().x);
  }
  updateDisplay(false);
}

// The square root keeps big sums from flooding the screen: 2000 / 20 = 100 gives 10 coins, if the
// cap allows. Above 100000 the divisor doubles, so the count grows more slowly. Zero and negative
// values still send one coin.
int MyStatusBar::flyingCoinCount(int value) {
  if (value <= 0) return 1;
  const float q = value <= 100000 ? static_cast<float>(value) / 20.0f : static_cast<float>(value) / 40.0f;
  const int count = numeric::roundToInt(std::sqrt(q));
  return count < 1 ? 1 : (count > MAX_FLYING_ANIMATION_COUNT ? MAX_FLYING_ANIMATION_COUNT : count);
}

// Without shrinking, one crystal flies per unit up to the cap; with it, the rounded square root is
// used, so 50 gives 7. Unlike coins, zero or a negative value sends none.
int MyStatusBar::flyingCrystalCount(int value, bool bShrinkNumber) {
  int n = value;
  if (bShrinkNumber) n = value > 0 ? numeric::roundToInt(std::sqrt(static_cast<float>(value))) : 0;
  if (n > MAX_FLYING_ANIMATION_COUNT - 1) return MAX_FLYING_ANIMATION_COUNT;
  return n < 1 ? 0 : n;
}

std::string MyStatusBar::popText(int val) {
  return val > 0 ? "+" + std::to_string(val) : std::to_string(val);
}

void MyStatusBar::updateDisplay(bool bAnimate) {
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  // One amount feeds both the gold and the coin label, so any change rewrites and animates both.
  if (gd->money() != money) {
    money = gd->money();
    if (engine::Text* t = lblGold.get()) {
      t->setText(std::to_string(goldOf(money)));
      if (bAnimate) MyUtilsEffects::animateText(&t->gameObject(), 1.5f);
    }
    if (engine::Text* t = lblCoin.get()) {
      t->setText(std::to_string(coinOf(money)));
      if (bAnimate) MyUtilsEffects::animateText(&t->gameObject(), 1.5f);
    }
  }
  if (gd->crystal() != crystal) {
    crystal = gd->crystal();
    if (engine::Text* t = lblCrystal.get()) {
      t->setText(std::to_string(crystal));
      if (bAnimate) MyUtilsEffects::animateText(&t->gameObject(), 1.5f);
    }
  }
  GameObject* sp = staminaPanel.get();
  // Skipped while the panel is hidden. The stored number then stays old, so the first update after
  // the panel is shown still sees the difference and writes the label.
  if (sp && sp->activeInHierarchy() && gd->stamina() != stamina) {
    stamina = gd->stamina();
    if (engine::Text* t = lblStamina.get()) {
      t->setText(std::to_string(stamina));
      if (bAnimate) MyUtilsEffects::animateText(&t->gameObject(), 1.5f);
    }
  }
}

// Adds the centre of the label's rect to its position, since the pivot need not be in the middle:
// x 400 with a centre at 30 and an offset of 10 gives 440. Without a label the bare offset is the
// position.
Vec2 MyStatusBar::popPosition(engine::Text* label, Vec2 offset) const {
  if (!label) return offset;
  const Vec3 p = label->gameObject().position();
  Vec2 centre;
  if (auto* r = label->gameObject().getComponent<engine::RectTransform>()) centre = r->rect().center();
  return {p.x + centre.x + offset.x, p.y + centre.y + offset.y};
}

void MyStatusBar::showPopupedMoney(int val, bool bUpdateDisplay) {
  // Zero ends here, so bUpdateDisplay has no effect then either.
  if (val == 0) return;
  showPopupedText(popText(val), popPosition(lblCoin.get(), {10.0f, 10.0f}),
                  val > 0 ? MyColor::yellow : MyColor::red, bUpdateDisplay, 30);
}

void MyStatusBar::showPopupedCrystal(int val, bool bUpdateDisplay) {
  if (val == 0) return;
  showPopupedText(popText(val), popPosition(lblCrystal.get(), {10.0f, 10.0f}),
                  val > 0 ? MyColor::orange : MyColor::red, bUpdateDisplay, 30);
}

void MyStatusBar::showPopupedStamina(int val, bool bUpdateDisplay) {
  if (val == 0) return;
  showPopupedText(popText(val), popPosition(lblStamina.get(), {-10.0f, -5.0f}),
                  val > 0 ? MyColor::orange : MyColor::red, bUpdateDisplay, 50);
}

void MyStatusBar::showPopupedText(const std::string& text, Vec2 pos, engine::Color color, bool bUpdateDisplay,
                                  int fontSize) {
  if (BaseScene* s = scene.get())
    s->showFlyingText(text, pos, fontSize, color,
                      {.distance = 20.0f, .duration = 1.5f, .bAutoResize = false, .bAutoFadeOut = true});
  if (bUpdateDisplay) updateDisplay(true);
}

// Every new entry restarts the wait, also for those already queued, so the first pop-up comes one
// full interval after the latest addition.
void MyStatusBar::showPopupMoneyByQueue(int val) {
  displayPopMoneyQueue.push_back(val);
  updateRemainTime = DISPLAY_POP_MONEY_INTERVAL;
}

void MyStatusBar::onFixedStep() {
  // A timer at or below zero means idle. After each pop-up it is set again, even when the queue is
  // now empty; that last wait runs out, finds nothing and leaves the timer idle until the next
  // entry.
  if (updateRemainTime <= 0.0f) return;
  updateRemainTime -= engine::Time::fixedDeltaTime();
  if (updateRemainTime > 0.0f || displayPopMoneyQueue.empty()) return;
  const int val = displayPopMoneyQueue.front();
  displayPopMoneyQueue.pop_front();
  showPopupedMoney(val, true);
  updateRemainTime = DISPLAY_POP_MONEY_INTERVAL;
}

Vec2 MyStatusBar::screenCentre() {
  const Vec2 s = MyUtils::getScreenSize();
  return {s.x / 2.0f, s.y / 2.0f};
}

void MyStatusBar::playFlyingMoneyAnimation(int value, float offset, MyCallback callback) {
  playFlyingMoneyAnimation(screenCentre(), value, offset, std::move(callback));
}

void MyStatusBar::playFlyingMoneyAnimation(Vec2 beginPos, int value, float offset, MyCallback callback) {
  const int count = flyingCoinCount(value);
  for (int i = 0; i < count; ++i) {
    // Spreads the starts over about a second: four coins leave near 0, 0.25, 0.5 and 0.75, each up
    // to 0.1 early or late. A negative delay simply means no wait.
    const float delay =
        static_cast<float>(i) / static_cast<float>(count) + MyUtils::randomWithin(-0.1f, 0.1f);
    engine::startRoutine(*this, flyingRoutine(beginPos, delay, offset, false));
  }
  // Not hosted by the bar: the number still pops and the caller still hears when the bar is gone.
  engine::Ref<MyStatusBar> self(this);
  MyUtilsDelay::delayProcess(FLYING_ANIMATION_DURATION, [self, value, callback] {
    // For a value of zero nothing pops, but the sound and the callback still follow.
    if (MyStatusBar* bar = self.get()) bar->showPopupedMoney(value, true);
    SoundManager::playPickup(2);
    if (callback) callback();
  });
}

void MyStatusBar::playFlyingCrystalAnimation(int value, float offset, MyCallback callback,
                                             bool bShrinkNumber) {
  playFlyingCrystalAnimation(screenCentre(), value, offset, std::move(callback), bShrinkNumber);
}

void MyStatusBar::playFlyingCrystalAnimation(Vec2 beginPos, int value, float offset, MyCallback callback,
                                             bool bShrinkNumber) {
  const int n = flyingCrystalCount(value, bShrinkNumber);
  for (int i = 0; i < n; ++i) {
    // At the cap the crystals leave almost together, 0.01 seconds apart before the random shift;
    // fewer are spread over a second as the coins are.
    const float step = n >= MAX_FLYING_ANIMATION_COUNT ? 0.01f * static_cast<float>(i)
                                                       : static_cast<float>(i) / static_cast<float>(n);
    engine::startRoutine(*this,
                         flyingRoutine(beginPos, step + MyUtils::randomWithin(-0.1f, 0.1f), offset, true));
  }
  engine::Ref<MyStatusBar> self(this);
  MyUtilsDelay::delayProcess(FLYING_ANIMATION_DURATION, [self, value, callback] {
    if (MyStatusBar* bar = self.get()) bar->showPopupedCrystal(value, true);
    SoundManager::playPickup(2);
    if (callback) callback();
  });
}

// One picture's whole life: wait, appear near beginPos at double size, shrink for a second, and
// from the half second on fly to its panel for another second. Shrinking and flight thus overlap
// by half a second. The picture is destroyed on arrival, or before the flight if there is no panel
// to reach.
engine::Routine MyStatusBar::flyingRoutine(Vec2 beginPos, float delay, float offset, bool bCrystal) {
  if (delay > 0.0f) co_await engine::wait(delay);
  BaseScene* s = scene.get();
  GameObject* canvas = s ? s->UICanvas.get() : nullptr;
  GameObject* img =
      MyUtilsCreate::createImageObject(bCrystal ? "icon_crystal" : "icon_coin", std::nullopt, 0.0f, 0.0f);
  if (!img) co_return;
  img->setName(bCrystal ? FLYING_CRYSTAL_NAME : FLYING_COIN_NAME);
  if (canvas) img->setParent(canvas, false);
  auto* rt = img->getComponent<engine::RectTransform>();
  if (rt) rt->pivot = {0.5f, 0.5f};
  // A UI object stands where its anchors put it: it is placed and moved through them.
  const float dx = MyUtils::randomWithin(-offset, offset);
  const float dy = MyUtils::randomWithin(-offset, offset);
  const Vec2 from{beginPos.x + dx, beginPos.y + dy};
  dialog_ui::setUiWorldPosition(img, from);
  const Vec3 flat = img->localScale();
  img->setLocalScale({2.0f, 2.0f, flat.z});
  SoundManager::play(bCrystal ? "crystal_sound" : "coin_sound");
  engine::tweenScale(*img, Vec3{0.5f, 0.5f, flat.z}, 1.0f);
  engine::Ref<GameObject> imgRef(img);
  co_await engine::wait(0.5f);
  // The picture may have been destroyed during the wait, so the pointer is taken again from the
  // reference and not reused.
  img = imgRef.get();
  if (!img) co_return;
  GameObject* panel = bCrystal ? crystalPanel.get() : moneyPanel.get();
  rt = img->getComponent<engine::RectTransform>();
  if (!panel || !rt) {
    engine::World::destroy(*img);
    co_return;
  }
  Vec2 target = dialog_ui::uiWorldPosition(panel);
  // Shifts the aim inwards by half the panel's width when its left anchor is on a screen side of
  // its parent: a panel 200 wide moves the target 100 right at anchor 0 and 100 left at anchor 1.
  if (auto* r = panel->getComponent<engine::RectTransform>()) {
    const float half = r->size().x / 2.0f;
    if (r->anchorMin.x == 0.0f)
      target.x += half;
    else if (r->anchorMin.x == 1.0f)
      target.x -= half;
  }
  // The tween drives a plain fraction from 0 to 1, and the position is worked out from it. The
  // getter and setter outlive this routine, so they share the number on the heap.
  auto progress = std::make_shared<float>(0.0f);
  engine::tweenFloat(
      *rt, [progress] { return *progress; },
      [progress, imgRef, from, target](float t) {
        *progress = t;
        if (GameObject* o = imgRef.get()) dialog_ui::setUiWorldPosition(o, from + (target - from) * t);
      },
      1.0f, 1.0f)
      .onComplete([imgRef] {
        if (GameObject* o = imgRef.get()) engine::World::destroy(*o);
      });
}

void MyStatusBar::showAttentionSymbolOnButton(MyButton* btn) {
  if (!btn) return;
  if (GameObject* sym = btn->gameObject().findChild("Attention Symbol")) sym->setActive(true);
}

void MyStatusBar::hideAttentionSymbolOnButton(MyButton* btn) {
  if (!btn) return;
  if (GameObject* sym = btn->gameObject().findChild("Attention Symbol")) sym->setActive(false);
}

void MyStatusBar::doAddStamina() {
  GameData* gd = GameData::Instance.get();
  if (!gd || gd->stamina() != Const::MAX_STAMINA) return;
  BaseScene* s = scene.get();
  engine::Text* label = lblStamina.get();
  if (!s || !label) return;
  s->tooltipUI(LocalizationManager::getString("S_STAMINA"), &label->gameObject(), {0.0f, -50.0f}, true, 24,
               "FFFFFF", true);
}

void MyStatusBar::doMainMenu() {
  // Stored before the change is requested, while the current scene is still the one being left.
  TempData::Instance()->lastSceneName = MyUtils::getCurrentSceneName();
  GameManager::changeScene("MainScene", GameManager::TRANSITION_BLINDS);
}

void MyStatusBar::doViewNote() {
  if (BaseScene* s = scene.get()) s->showNoteDialog();
}

void MyStatusBar::showStaminaPanel() {
  if (GameObject* p = staminaPanel.get()) p->setActive(true);
}

void MyStatusBar::playAddNoteAnim() {
  if (MyButton* b = btnNote.get()) {
    if (auto* sc = b->gameObject().getComponent<MyScaleChanger>()) sc->processOnce();
  }
  // Plays even when the note button or its scale changer is absent.
  SoundManager::play("pencil_sound");
}
