/*
 * Keeps both the settings and the running state of each widget in public fields, with defaults
 * that hold until a layout or a caller changes them. A run starts with begin or startCounting,
 * which overwrite part of those fields, and reports its end through callbacks that may be empty.
 * The engine parts are held as Ref handles to forward-declared classes, and the code tests them
 * before use, so a widget without a label, image or bar still runs.
 */
#pragma once
// Widgets that animate a text or a value over time: the typewriter, the timed progress bar and the
// counting number.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/my_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/sprite.h"
#include "engine/routine.h"

namespace engine {
class Text;
class TextMesh;
class Renderer;
class RectTransform;
}  // namespace engine
class AutoWrapTextMesh;
class MyImageAnimation;

// Types a message into the text component of its own object. Calling begin again restarts it; stop
// leaves the part typed so far on display.
class TextTyper : public MyBehaviour {
 public:
  using MyCallback = std::function<void()>;
  static constexpr float DEFAULT_LETTER_INTERVAL = 0.03f;
  static constexpr int NON_ASIA_CHAR_NUMBER = 4;
  static constexpr int ASIA_CHAR_NUMBER = 2;

  engine::Ref<engine::GameObject> innerPanel;
  std::string soundEffectName = "text_typing_sound";
  MyCallback onTypingCB;
  MyCallback onFinishCB;
  bool bSeperatedByChar = false;
  // Makes the object's height follow the text while typing; used for a UI Text only.
  bool bResizeObject = false;
  float letterPause = DEFAULT_LETTER_INTERVAL;
  // Zero or less means no limit. Both limits are taken from innerPanel when there is one.
  float maxWidth = -1.0f;
  float maxHeight = -1.0f;
  // Set anew by each begin from the current language, so a value assigned beforehand is lost.
  int charNumber = 1;
  std::string message;
  engine::Ref<engine::Text> textComp;
  engine::Ref<engine::TextMesh> textMeshComp;
  engine::Ref<engine::Renderer> tRenderer;
  engine::Ref<AutoWrapTextMesh> awt;
  // Taken once, while it is still 0, and then reused by later messages.
  float lineH = 0.0f;
  engine::RoutineHandle currRoutine;

  void onCreated() override;
  void begin(const std::string& msg, float aLetterPause);
  void stop();
  void displayFull();
  void clear();
  std::string text() const;

  // The message cut into pieces of `size` UTF-16 units; the last may be shorter.
  static std::vector<std::string> chunks(const std::string& msg, int size);

 private:
  engine::Routine TypeText();
  void setShown(const std::string& s);
};

// Fills by time after begin, or is placed directly with setPercent. The fill is the bar object's x
// scale, so 0.5 draws it at half its full scale.
class MyProgressBar : public MyBehaviour {
 public:
  using MyCallback = std::function<void()>;
  engine::Ref<engine::GameObject> bar;
  engine::Ref<engine::Text> lblText;
  engine::Ref<MyImageAnimation> animImage;
  engine::Vec2 animImgPos;
  bool bShowPercent = true;
  // Seconds between two sounds, and also the length of one pass through the animated sprites.
  float interval = 1.0f;
  bool bPlaySoundEffect = false;
  std::string soundName;
  bool bRotateImage = false;
  bool bShiftImage = false;
  engine::Ref<engine::RectTransform> barRT;
  float duration = 1.0f;
  bool bWorking = false;
  bool bAutoHide = true;
  float percent = 0.0f;
  std::string displayText;
  MyCallback completedCallback;
  MyCallback cancelCallback;
  float elapsedTime = 0.0f;
  // Set by setAnimatingSprites and back at 0 after the first sound, so a later begin does not wait
  // again unless the sprites are set again.
  float beginDelay = 0.0f;

  void onCreated() override;
  void onFixedStep() override;
  void begin(float aDuration, bool aAutoHide, MyCallback aCompletedCallback, MyCallback aCancelCallback);
  void stop();
  void doCancel() { stop(); }
  void setText(const std::string& key);
  void setPercent(float value, bool bPlayAnim);
  float getPercent() const { return percent; }
  void setAnimatingSprites(const std::vector<std::shared_ptr<engine::Sprite>>* list, engine::Vec2 offset);
  void startImageAnimating();
  void stopImageAnimating();
  void playSoundEffect();
  void processPlay() { playSoundEffect(); }

 private:
  void setBarScale(float x);
};

// Counts up or down in whole steps and writes each value to its own object's text.
class MyCountingText : public MyBehaviour {
 public:
  using MyCallback = std::function<void()>;
  std::shared_ptr<engine::AudioClip> soundEffectClip;
  MyCallback onFinishCB;
  int number = 0;
  int endNumber = 0;
  int incrNum = 1;
  // Chosen by startCounting from the distance: 0.1 seconds up to 10, 0.05 up to 100 and 0.02
  // beyond.
  float interval = 0.02f;
  bool bProcessing = false;
  bool bPlaySoundEffect = true;
  engine::RoutineHandle processRoutine;

  void startCounting(int beginNumber, int aEndNumber, float aDuration, MyCallback callback,
                     bool aPlaySoundEffect, bool bForce);
  void reset();

 private:
  engine::Routine countRoutine();
  void show(int value);
  void playClip();
};
