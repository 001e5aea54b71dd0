/*
 * Drives three components that change over time: a text typed piece by piece, a bar that fills up
 * and a number that counts to a goal. The typed text and the number advance in coroutines, and
 * their handles are kept so that a restart can end the previous run. The bar has no coroutine:
 * begin sets its state and onFixedStep moves it while bWorking is true. The typer writes to a UI
 * Text if the object has one and otherwise to a TextMesh, looked up in onCreated, which must
 * therefore run before begin.
 */
#include "framework/text_widgets.h"

#include <cmath>
#include <numbers>

#include "core/language.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "engine/text/utf8.h"
#include "engine/time.h"
#include "engine/tween_targets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/effects_drawing.h"
#include "framework/effects_text.h"
#include "framework/game_manager_scenes.h"
#include "framework/sound_manager.h"
#include "framework/utils_sprite.h"

namespace {
// Empty lines are kept, so the size is the true line count: "a\n\nb" gives three entries and an
// empty string gives one.
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t nl = s.find('\n', start);
    out.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}
}  // namespace

// --- TextTyper ---

void TextTyper::onCreated() {
  if (engine::GameObject* panel = innerPanel.get()) {
    const engine::Vec2 size = MyUtils::getBoundarySize(panel);
    maxWidth = size.x;
    maxHeight = size.y;
  }
  textComp = gameObject().getComponent<engine::Text>();
  if (!textComp) {
    textMeshComp = gameObject().getComponent<engine::TextMesh>();
    tRenderer = engine::Ref<engine::Renderer>(textMeshComp.get());
  }
}

// A code point above 0xFFFF counts as two units and is not split, so a piece can run one unit
// over: with size 2, a letter followed by an emoji makes one piece of three units. Sizes below 1
// act as 1, and an empty message gives no pieces.
std::vector<std::string> TextTyper::chunks(const std::string& msg, int size) {
  std::vector<std::string> out;
  const int n = std::max(1, size);
  std::string piece;
  int units = 0;
  for (char32_t c : engine::utf8ToCodepoints(msg)) {
    engine::appendUtf8(piece, c);
    units += c > 0xFFFF ? 2 : 1;
    if (units >= n) {
      out.push_back(piece);
      piece.clear();
      units = 0;
    }
  }
  if (!piece.empty()) out.push_back(piece);
  return out;
}

void TextTyper::begin(const std::string& msg, float aLetterPause) {
  message = msg;
  // A pause of zero or less keeps the current letterPause.
  if (aLetterPause > 0) letterPause = aLetterPause;
  charNumber = GameManagerLanguage::isEnglish() ? NON_ASIA_CHAR_NUMBER : ASIA_CHAR_NUMBER;
  if (engine::Text* t = textComp.get()) {
    if (lineH == 0) lineH = static_cast<float>(t->fontSize());
    t->setText("");
    if (bResizeObject) {
      // A UI element's local place is its anchored position.
      if (auto* rt = gameObject().getComponent<engine::RectTransform>()) rt->anchoredPosition.y = 0;
    }
    if (auto font = GameManagerScenes::getFont()) t->setFont(font);
    t->lineSpacing = 1.0f;
  } else if (engine::TextMesh* tm = textMeshComp.get()) {
    if (maxWidth > 0) {
      awt = tm->gameObject().getComponent<AutoWrapTextMesh>();
      if (!awt) {
        // Measured before the text is cleared below, while the renderer still has the old text to
        // measure. A lineH of 0 turns off the height trimming in TypeText.
        if (lineH == 0 && tRenderer) lineH = tRenderer->bounds().size().y;
        AutoWrapTextMesh& w = tm->gameObject().addComponent<AutoWrapTextMesh>();
        w.bSeperatedByChar = bSeperatedByChar;
        awt = engine::Ref<AutoWrapTextMesh>(w);
      }
    }
    tm->setText("");
  }
  // On an inactive object the message is stored, but no typing starts.
  if (!gameObject().activeInHierarchy() || (!textComp && !textMeshComp)) return;
  currRoutine.stop();
  currRoutine = engine::startRoutine(*this, TypeText());
}

void TextTyper::setShown(const std::string& s) {
  if (engine::Text* t = textComp.get()) {
    t->setText(s);
  } else if (engine::TextMesh* tm = textMeshComp.get()) {
    tm->setText(s);
  }
}

// Redraws everything typed so far at each turn, one piece longer. The pieces are cut once at the
// start, so changing message does not affect a run already going. An empty message goes straight
// to onFinishCB.
engine::Routine TextTyper::TypeText() {
  std::string shown;
  for (const std::string& piece : chunks(message, charNumber)) {
    shown += piece;
    if (engine::Text* t = textComp.get()) {
      t->setText(shown);
      if (bResizeObject) {
        if (auto* rt = gameObject().getComponent<engine::RectTransform>()) {
          const float h = t->preferredHeight();
          rt->setHeight(h);
          // Raised by just the overflow: a height of 120 against a limit of 100 gives y = 20.
          if (maxHeight > 0 && h > maxHeight) rt->anchoredPosition.y = h - maxHeight;
        }
      }
    } else if (engine::TextMesh* tm = textMeshComp.get()) {
      // The wrapped result replaces shown, so the next piece is added to text that already has its
      // line breaks.
      if (AutoWrapTextMesh* w = awt.get()) shown = w->FitToWidth(shown, maxWidth);
      const std::vector<std::string> lines = splitLines(shown);
      const float total = lineH * static_cast<float>(lines.size());
      if (maxHeight > 0 && lineH > 0 && total > maxHeight) {
        // Drops whole lines from the top until the rest fits: five lines of height 10 against a
        // limit of 30 give k = ceil(20 / 10) = 2, so the last three stay. Only the drawn text is
        // cut; shown keeps every line for the next turn.
        const int k = numeric::toInt(std::ceil((total - maxHeight) / lineH));
        std::string kept;
        for (size_t i = static_cast<size_t>(std::max(0, k)); i < lines.size(); ++i) {
          if (lines[i].empty()) continue;
          if (!kept.empty()) kept += "\n";
          kept += lines[i];
        }
        tm->setText(kept);
      } else {
        tm->setText(shown);
      }
    }
    if (!soundEffectName.empty()) SoundManager::play(soundEffectName);
    if (onTypingCB) onTypingCB();
    co_await engine::nextFrame();
    co_await engine::wait(letterPause);
  }
  if (onFinishCB) onFinishCB();
}

void TextTyper::stop() {
  currRoutine.stop();
}

// The routine is stopped first, or its next piece would replace the full message with a partial
// one. It can then no longer reach its own onFinishCB call, so the callback is made here.
void TextTyper::displayFull() {
  stop();
  if (engine::Text* t = textComp.get()) {
    t->setText(message);
    if (bResizeObject) {
      if (auto* rt = gameObject().getComponent<engine::RectTransform>()) rt->setHeight(t->preferredHeight());
    }
  } else if (engine::TextMesh* tm = textMeshComp.get()) {
    tm->setText(message);
  }
  if (onFinishCB) onFinishCB();
}

// Unlike displayFull, this ends the typing without calling onFinishCB.
void TextTyper::clear() {
  stop();
  setShown("");
}

std::string TextTyper::text() const {
  if (const engine::Text* t = textComp.get()) return t->text();
  if (const engine::TextMesh* tm = textMeshComp.get()) return tm->text();
  return {};
}

// --- MyProgressBar ---

void MyProgressBar::onCreated() {
  if (engine::GameObject* b = bar.get()) barRT = b->getComponent<engine::RectTransform>();
}

void MyProgressBar::setBarScale(float x) {
  if (engine::GameObject* b = bar.get()) {
    const engine::Vec3 s = b->localScale();
    b->setLocalScale({x, 1.0f, s.z});
  }
}

void MyProgressBar::setText(const std::string& key) {
  displayText = MyUtils::getString(key);
  if (engine::Text* l = lblText.get()) l->setText(displayText);
}

void MyProgressBar::setAnimatingSprites(const std::vector<std::shared_ptr<engine::Sprite>>* list,
                                        engine::Vec2) {
  MyImageAnimation* anim = animImage.get();
  if (!list || list->empty()) {
    logWarning("sprite list is empty!");
    if (anim) anim->gameObject().setActive(false);
    return;
  }
  if (!anim) return;
  MyUtilsSprite::changeSprite(&anim->gameObject(), list->front());
  anim->spriteList = *list;
  anim->reset();
  // One interval is shared by the whole list: 1 second and four sprites give 0.25 seconds each.
  // The first sound of a run waits equally long, through beginDelay.
  const float each = interval / static_cast<float>(list->size());
  anim->interval = each;
  anim->delay = each;
  beginDelay = each;
  anim->gameObject().setActive(true);
}

void MyProgressBar::begin(float aDuration, bool aAutoHide, MyCallback aCompletedCallback,
                          MyCallback aCancelCallback) {
  duration = aDuration;
  elapsedTime = 0;
  percent = 0;
  bWorking = true;
  bAutoHide = aAutoHide;
  if (MyImageAnimation* anim = animImage.get()) {
    anim->gameObject().setLocalPosition({animImgPos.x, animImgPos.y, 0});
  }
  gameObject().setActive(true);
  completedCallback = std::move(aCompletedCallback);
  cancelCallback = std::move(aCancelCallback);
}

void MyProgressBar::onFixedStep() {
  if (!bWorking) return;
  // Checked before percent grows, so a full bar is drawn for one step before it is hidden.
  // bWorking is already false when completedCallback runs.
  if (percent >= 1.0f) {
    bWorking = false;
    if (bAutoHide) gameObject().setActive(false);
    if (completedCallback) completedCallback();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  elapsedTime += dt;
  // A zero duration from a layout completes at once instead of dividing by zero.
  percent += duration > 0 ? dt / duration : 1.0f;
  setBarScale(percent);
  if (bShowPercent) {
    if (engine::Text* l = lblText.get())
      l->setText(displayText + "... " + MyUtils::formatFloatFixed(percent * 100.0f, 0) + "%");
  }
  // beginDelay holds back the first sound only; later ones follow interval. elapsedTime therefore
  // counts from the last sound, not from begin.
  if (beginDelay > 0) {
    if (elapsedTime > beginDelay) {
      playSoundEffect();
      elapsedTime = 0;
      beginDelay = 0;
    }
  } else if (elapsedTime > interval) {
    playSoundEffect();
    elapsedTime = 0;
  }
  if (bRotateImage) {
    if (MyImageAnimation* anim = animImage.get()) {
      // One and a half turns on a circle of radius 10 around animImgPos: the offset is near (0,
      // 10) at the start, (10, 0) at one sixth and (0, -10) at the end.
      const float a = 3.0f * std::numbers::pi_v<float> * percent;
      anim->gameObject().setLocalPosition(
          {animImgPos.x + 10.0f * std::sin(a), animImgPos.y + 10.0f * std::cos(a), 0});
    }
  }
}

void MyProgressBar::setPercent(float value, bool bPlayAnim) {
  percent = value;
  // The start place plus the filled share of the width: -100 with width 200 and value 0.5 gives 0.
  const float targetX = animImgPos.x + MyUtils::getBoundarySize(&gameObject()).x * value;
  MyImageAnimation* anim = animImage.get();
  if (bPlayAnim) {
    if (engine::GameObject* b = bar.get())
      engine::tweenScale(*b, engine::Axis::X, value, 0.3f).setEase(engine::Ease::Linear);
    if (bShiftImage && anim) {
      engine::tweenLocalMove(anim->gameObject(), engine::Axis::X, targetX, 0.3f)
          .setEase(engine::Ease::Linear);
    }
    return;
  }
  setBarScale(value);
  if (bShiftImage && anim) {
    engine::Vec3 p = anim->gameObject().localPosition();
    anim->gameObject().setLocalPosition({targetX, p.y, p.z});
  }
}

// Runs cancelCallback, not completedCallback, and does so last, when the bar is already reset and
// hidden.
void MyProgressBar::stop() {
  elapsedTime = 0;
  percent = 0;
  bWorking = false;
  gameObject().setActive(false);
  if (cancelCallback) cancelCallback();
}

void MyProgressBar::startImageAnimating() {
  if (MyImageAnimation* anim = animImage.get()) anim->bStopped = false;
}

void MyProgressBar::stopImageAnimating() {
  if (MyImageAnimation* anim = animImage.get()) anim->bStopped = true;
}

void MyProgressBar::playSoundEffect() {
  if (bPlaySoundEffect && !soundName.empty()) SoundManager::playWithCheck(soundName, 1, 0.1f);
}

// --- MyCountingText ---

void MyCountingText::startCounting(int beginNumber, int aEndNumber, float aDuration, MyCallback callback,
                                   bool aPlaySoundEffect, bool bForce) {
  // A refused start leaves the current run and its callback in place. A forced one replaces both,
  // and the old callback is not called.
  if (bProcessing && !bForce) {
    logWarning("still runnning...");
    return;
  }
  onFinishCB = std::move(callback);
  number = beginNumber;
  endNumber = aEndNumber;
  bProcessing = true;
  bPlaySoundEffect = aPlaySoundEffect;
  // Taken in 64 bits, since the distance from -2000000000 to 2000000000 does not fit an int.
  const int64_t d = static_cast<int64_t>(aEndNumber) - beginNumber;
  const int64_t ad = d < 0 ? -d : d;
  interval = ad <= 10 ? 0.1f : ad <= 100 ? 0.05f : 0.02f;
  const int steps = numeric::toInt(aDuration / interval);
  // The distance shared over the ticks that fit the duration: 0 to 1000 in 1 second has ticks of
  // 0.02 seconds, 50 steps and an incrNum of 20. The division can give 0, as with 0 to 5 over 10
  // steps; the step then becomes 1 or -1 and the count ends early.
  incrNum = steps > 0 ? static_cast<int>(d / steps) : 0;
  if (d > 0 && incrNum <= 0) incrNum = 1;
  if (d < 0 && incrNum >= 0) incrNum = -1;
  processRoutine.stop();
  processRoutine = engine::startRoutine(*this, countRoutine());
}

void MyCountingText::playClip() {
  if (bPlaySoundEffect && soundEffectClip) SoundManager::playClip(soundEffectClip, 0.0f, -1.0f, -1.0f);
}

void MyCountingText::show(int value) {
  MyUtilsSprite::changeText(&gameObject(), std::to_string(value));
}

// The loop stops within one step of the goal and endNumber is shown after it, so an uneven step
// cannot overshoot: 0 to 10 by 4 shows 4, 8, 10. Equal ends skip the loop.
engine::Routine MyCountingText::countRoutine() {
  const bool up = number < endNumber;
  // 64-bit bounds, so a count near the ends of int never wraps.
  auto more = [&] {
    const int64_t bound = static_cast<int64_t>(endNumber) - incrNum;
    return up ? number < bound : number > bound;
  };
  while (more()) {
    number += incrNum;
    playClip();
    show(number);
    co_await engine::wait(interval);
  }
  playClip();
  show(endNumber);
  if (onFinishCB) onFinishCB();
  bProcessing = false;
}

// The number on display stays as it is, and onFinishCB is not called.
void MyCountingText::reset() {
  bProcessing = false;
  engine::stopRoutines(*this);
}
