#pragma once
// Every sound of the game: short effects, each on a throw-away object, with an optional limit on
// how many copies of one effect sound at once, and one background tune on a single music source.
// Volumes are the player's preferences.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/singleton.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "framework/my_behaviour.h"

// A loaded clip: its resource path and length.
struct SoundClip {
  std::string path;
  float length = 0.0f;  // seconds
};

// What the manager needs of the audio device. The one place to switch when the engine's audio
// output changes.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // The clip at the resource path ("Sounds/click/click1_sound"), or nullptr when there is none.
  virtual std::shared_ptr<const SoundClip> loadClip(std::string_view resourcePath) = 0;
  // Starts a voice; returns its id (0 when it could not start).
  virtual int playVoice(const SoundClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void stopVoice(int voice) = 0;
  virtual void setVoiceVolume(int voice, float volume) = 0;
  // The one music channel.
  virtual void playMusic(const SoundClip& clip, float volume, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual bool isMusicPlaying() const = 0;
};

// Plays nothing; clips are the game's generated sound files (their lengths read from the WAV
// headers) and any registered by name.
class SilentSoundBackend : public SoundBackend {
 public:
  void addClip(std::string path, float length);
  std::shared_ptr<const SoundClip> loadClip(std::string_view resourcePath) override;
  int playVoice(const SoundClip& clip, float volume, float pitch, bool loop) override;
  void stopVoice(int voice) override;
  void setVoiceVolume(int voice, float volume) override;
  void playMusic(const SoundClip& clip, float volume, bool loop) override;
  void pauseMusic() override { musicPlaying = false; }
  void resumeMusic() override { musicPlaying = musicClip != nullptr; }
  void stopMusic() override { musicPlaying = false; }
  void setMusicVolume(float volume) override { musicVolume = volume; }
  bool isMusicPlaying() const override { return musicPlaying; }

  // What was asked of it, for the headless game and tests.
  struct Voice {
    std::string path;
    float volume = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = true;
  };
  std::unordered_map<int, Voice> voices;
  std::string musicPath;
  float musicVolume = 0.0f;
  bool musicLoop = false;

 private:
  std::unordered_map<std::string, std::shared_ptr<const SoundClip>> clips_;
  std::shared_ptr<const SoundClip> musicClip;
  bool musicPlaying = false;
  int nextVoice_ = 1;
};

// An audio source on a scene object: one clip, a volume, a pitch, looping.
class SoundSource : public MyBehaviour {
 public:
  std::shared_ptr<const SoundClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;

  void play();
  void stop();
  void setVolume(float v);
  bool isPlaying() const { return voice_ != 0; }
  int voice() const { return voice_; }
  void onRemoved() override { stop(); }

 private:
  int voice_ = 0;
};

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr float DEFAULT_VOLUME = 0.8f;
  static inline const char* const ONE_SHOT_OBJECT_NAME = "One shot audio";

  // The music source, created on the manager's object with the first tune.
  engine::Ref<SoundSource> musicSource;
  bool bMute = false;
  std::string currBgmName;
  std::unordered_map<std::string, int> playingSoundDic;
  float bgmVolume = -1.0f;
  float sfxVolume = -1.0f;

  // The audio device for every manager from now on (the silent one until set).
  static void setBackend(std::unique_ptr<SoundBackend> backend);
  static SoundBackend& backend();

  static void init();

  // Effects. Each returns the source that plays, or nullptr when nothing started.
  static SoundSource* play(std::string_view soundEffectName, float pitchOffset = 0.0f, int maxPlayCount = -1,
                           float volume = -1.0f);
  static SoundSource* playWithCheck(std::string_view soundName, int maxCount, float durFactor);
  static SoundSource* playWithLoop(std::string_view soundEffectName);
  static SoundSource* play(std::string_view soundEffectName, engine::Vec3 pos, float pitchOffset, float duration,
                           int maxPlayCount, float playingDurFactor, float volume, bool bLoop);
  static SoundSource* playClip(std::shared_ptr<const SoundClip> clip, float pitchOffset = 0.0f,
                               float duration = -1.0f, float volume = -1.0f);
  static int getPlayingCount(std::string_view soundEffectName);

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
  static void playBGM(std::shared_ptr<const SoundClip> clip, bool bLoop = true);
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
  SoundSource* _playSoundEffect(std::string name, engine::Vec3 pos, float pitchOffset, float duration,
                                int maxPlayCount, float playingDurFactor, float volume, bool bLoop);
  SoundSource* _playOneShot(std::shared_ptr<const SoundClip> clip, engine::Vec3 pos, float volume,
                            float pitchOffset, float duration, bool bLoop);
  void _playBGM(std::shared_ptr<const SoundClip> clip, bool bLoop);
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
