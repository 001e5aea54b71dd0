#pragma once
// Every sound of the game: short effects, each on a throw-away object, with an optional limit on
// how many copies of one effect sound at once, and one background tune on a single music source.
// Volumes are the player's preferences.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/my_behaviour.h"
#include "core/singleton.h"
#include "engine/audio/audio.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr float DEFAULT_VOLUME = 0.8f;
  static inline const char* const ONE_SHOT_OBJECT_NAME = "One shot audio";

  using Clip = std::shared_ptr<engine::AudioClip>;

  // The music source, created on the manager's object with the first tune.
  engine::Ref<engine::AudioSource> musicSource;
  bool bMute = false;
  std::string currBgmName;
  std::unordered_map<std::string, int> playingSoundDic;
  float bgmVolume = -1.0f;
  float sfxVolume = -1.0f;

  static void init();

  // Effects. Each returns the source that plays, or nullptr when nothing started.
  static engine::AudioSource* play(std::string_view soundEffectName, float pitchOffset = 0.0f,
                                   int maxPlayCount = -1, float volume = -1.0f);
  static engine::AudioSource* playWithCheck(std::string_view soundName, int maxCount, float durFactor);
  static engine::AudioSource* playWithLoop(std::string_view soundEffectName);
  static engine::AudioSource* play(std::string_view soundEffectName, engine::Vec3 pos, float pitchOffset,
                                   float duration, int maxPlayCount, float playingDurFactor, float volume,
                                   bool bLoop);
  static engine::AudioSource* playClip(Clip clip, float pitchOffset = 0.0f, float duration = -1.0f,
                                       float volume = -1.0f);
  static int getPlayingCount(std::string_view soundEffectName);
  // Plays the effect at once and again every `interval` seconds until `duration` seconds are up.
  static void loopPlaySoundEffect(const std::string& soundEffectName, float duration, float interval);

  static void playError(int index);
  static void playErrorBig();
  static void playClick(int index);
  static void playNotify(int index);
  static void playLevelUp(int index);
  static void playChop(int index);
  static void playKnife(int index);
  static void playBuy();
  static void playCancel();
  static void playReset(int index);
  static void playBeep(int index);
  static void playPickup(int index);
  static void playPut(int index);
  static void playRemove(int index);
  static void playGain(int index);
  static void playGet(int index);
  static void playUnlock(int index);
  static void playPowerUp(int index);
  static void playFootstep(int index);
  static void playReveal();
  static void playJump();
  static void playYell();
  static void playNoSound();
  static void playAttackMiss();
  static void playAttackHit(bool bShouldCheck = true);
  static void playCastMagic(int index);
  static void playCrystal();
  static void playCounting();
  static void playCashRegister();

  // Music.
  static void playBGM(std::string_view bgmName, bool bLoop = true);
  static void playBGM(Clip clip, bool bLoop = true);
  static void pauseBGM();
  static void resumeBGM();
  static void stopBGM();
  static bool isPlayingBGM();
  static void setBGMVolume(float val);
  static void setSFXVolume(float val);
  static void clearCurrBgmName();
  static std::string getCurrBgmName();

  static void log(std::string_view str) { MyUtilsLog::log(str); }
  static void logWarning(std::string_view str) { MyUtilsLog::logWarning(str); }
  static void logError(std::string_view str) { MyUtilsLog::logError(str); }

  // The resource name of an indexed effect: stem + index + "_sound".
  static std::string indexedName(std::string_view stem, int index);

 private:
  engine::AudioSource* _playSoundEffect(std::string name, engine::Vec3 pos, float pitchOffset, float duration,
                                        int maxPlayCount, float playingDurFactor, float volume, bool bLoop);
  engine::AudioSource* _playOneShot(Clip clip, engine::Vec3 pos, float volume, float pitchOffset,
                                    float duration, bool bLoop);
  void _playBGM(Clip clip, bool bLoop);
  engine::Routine releaseSlot(std::string name, float seconds);
  float effectVolume(float volume) const;
  static engine::Vec3 cameraPosition();
};

// Starts a tune some seconds after its scene starts.
class BGMPlayer : public MyBehaviour {
 public:
  std::string bgmName;
  float delayTime = 0.0f;
  void onStarted() override;

 private:
  engine::Routine startRoutine();
};
