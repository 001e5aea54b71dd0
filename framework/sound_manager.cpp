#include "framework/sound_manager.h"

#include <cstring>

#include "core/utils_math.h"
#include "engine/files.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/resources.h"

#if __has_include("core/user_pref.h")
#include "core/user_pref.h"
#define WM_SOUND_HAS_USER_PREF 1
#endif
#if __has_include("engine/render/camera.h")
#include "engine/render/camera.h"
#define WM_SOUND_HAS_CAMERA 1
#endif

namespace {

constexpr const char* kSoundSuffix = "_sound";

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// Seconds of sound in a RIFF/WAVE file; negative when it is not one.
float wavLength(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return -1.0f;
  uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = le32(bytes, at + 4);
    if (id == "fmt " && at + 20 <= bytes.size()) byteRate = le32(bytes, at + 16);
    if (id == "data") {
      if (byteRate == 0) return -1.0f;
      const size_t avail = bytes.size() - (at + 8);
      return static_cast<float>(std::min<size_t>(size, avail)) / static_cast<float>(byteRate);
    }
    at += 8 + size + (size & 1u);
  }
  return -1.0f;
}

float prefVolume(const char* key) {
#ifdef WM_SOUND_HAS_USER_PREF
  if (std::strcmp(key, "BGM_VOLUME") == 0) return UserPref::getBGMVolume();
  return UserPref::getSFXVolume();
#else
  return engine::Preferences::shared().getFloat(key, SoundManager::DEFAULT_VOLUME);
#endif
}

void storePrefVolume(const char* key, float val) {
#ifdef WM_SOUND_HAS_USER_PREF
  if (std::strcmp(key, "BGM_VOLUME") == 0) {
    UserPref::setBGMVolume(val);
  } else {
    UserPref::setSFXVolume(val);
  }
#else
  engine::Preferences::shared().setFloat(key, val);
#endif
}

std::unique_ptr<SoundBackend>& backendSlot() {
  static std::unique_ptr<SoundBackend> slot;
  return slot;
}

}  // namespace

// --- Silent back end ---

void SilentSoundBackend::addClip(std::string path, float length) {
  clips_[path] = std::make_shared<const SoundClip>(SoundClip{path, length});
}

std::shared_ptr<const SoundClip> SilentSoundBackend::loadClip(std::string_view resourcePath) {
  std::string key(resourcePath);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  if (key.empty() || key.front() == '/' || key.find("..") != std::string::npos) return nullptr;
  std::vector<std::string> roots = engine::Resources::roots();
  roots.push_back(WM_GENERATED_ASSETS_DIR);
  roots.push_back(WM_ASSETS_DIR);
  for (const auto& root : roots) {
    const std::string file = root + "/" + key + ".wav";
    if (!engine::Files::isFile(file)) continue;
    auto bytes = engine::Files::read(file);
    if (!bytes) continue;
    const float length = wavLength(*bytes);
    if (length < 0.0f) continue;
    auto clip = std::make_shared<const SoundClip>(SoundClip{key, length});
    clips_[key] = clip;
    return clip;
  }
  return nullptr;
}

int SilentSoundBackend::playVoice(const SoundClip& clip, float volume, float pitch, bool loop) {
  const int id = nextVoice_++;
  voices[id] = Voice{clip.path, volume, pitch, loop, true};
  return id;
}

void SilentSoundBackend::stopVoice(int voice) {
  if (auto it = voices.find(voice); it != voices.end()) it->second.playing = false;
}

void SilentSoundBackend::setVoiceVolume(int voice, float volume) {
  if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

void SilentSoundBackend::playMusic(const SoundClip& clip, float volume, bool loop) {
  musicClip = std::make_shared<const SoundClip>(clip);
  musicPath = clip.path;
  musicVolume = volume;
  musicLoop = loop;
  musicPlaying = true;
}

// --- Sources ---

void SoundSource::play() {
  stop();
  if (clip) voice_ = SoundManager::backend().playVoice(*clip, volume, pitch, loop);
}

void SoundSource::stop() {
  if (voice_ != 0) SoundManager::backend().stopVoice(voice_);
  voice_ = 0;
}

void SoundSource::setVolume(float v) {
  volume = v;
  if (voice_ != 0) SoundManager::backend().setVoiceVolume(voice_, v);
}

namespace {
// Removes a finished one-shot object after its duration.
class OneShotTimer : public MyBehaviour {};

engine::Routine removeAfter(engine::Ref<engine::GameObject> obj, float seconds) {
  co_await engine::wait(seconds);
  if (engine::GameObject* o = obj.get()) engine::destroy(*o);
}
}  // namespace

// --- Manager ---

void SoundManager::setBackend(std::unique_ptr<SoundBackend> backend) { backendSlot() = std::move(backend); }

SoundBackend& SoundManager::backend() {
  auto& slot = backendSlot();
  if (!slot) slot = std::make_unique<SilentSoundBackend>();
  return *slot;
}

void SoundManager::init() {
  SoundManager* m = Instance();
  if (!m) return;
  m->bgmVolume = prefVolume("BGM_VOLUME");
  m->sfxVolume = prefVolume("SFX_VOLUME");
}

std::string SoundManager::indexedName(std::string_view stem, int index) {
  return std::string(stem) + std::to_string(index) + kSoundSuffix;
}

engine::Vec3 SoundManager::cameraPosition() {
#ifdef WM_SOUND_HAS_CAMERA
  if (auto* cam = engine::Camera::main()) return cam->gameObject().position();
#endif
  return {0.0f, 0.0f, -10.0f};
}

float SoundManager::effectVolume(float volume) const { return volume < 0.0f ? sfxVolume : volume; }

SoundSource* SoundManager::play(std::string_view soundEffectName, float pitchOffset, int maxPlayCount,
                                float volume) {
  return play(soundEffectName, cameraPosition(), pitchOffset, -1.0f, maxPlayCount, 0.5f, volume, false);
}

SoundSource* SoundManager::playWithCheck(std::string_view soundName, int maxCount, float durFactor) {
  return play(soundName, cameraPosition(), 0.0f, -1.0f, maxCount, durFactor, -1.0f, false);
}

SoundSource* SoundManager::playWithLoop(std::string_view soundEffectName) {
  return play(soundEffectName, cameraPosition(), 0.0f, -1.0f, 1, 0.5f, -1.0f, true);
}

SoundSource* SoundManager::play(std::string_view soundEffectName, engine::Vec3 pos, float pitchOffset,
                                float duration, int maxPlayCount, float playingDurFactor, float volume,
                                bool bLoop) {
  if (soundEffectName.empty()) {
    logWarning("soundEffectName is null!");
    return nullptr;
  }
  SoundManager* m = Instance();
  if (!m) return nullptr;
  return m->_playSoundEffect(std::string(soundEffectName), pos, pitchOffset, duration, maxPlayCount,
                             playingDurFactor, volume, bLoop);
}

SoundSource* SoundManager::_playSoundEffect(std::string name, engine::Vec3 pos, float pitchOffset,
                                            float duration, int maxPlayCount, float playingDurFactor,
                                            float volume, bool bLoop) {
  if (bMute) return nullptr;
  if (!endsWith(name, kSoundSuffix)) name += kSoundSuffix;
  if (maxPlayCount != -1) {
    if (maxPlayCount <= 0) return nullptr;
    if (getPlayingCount(name) >= maxPlayCount) return nullptr;
  }
  std::shared_ptr<const SoundClip> clip = backend().loadClip("Sounds/" + name);
  if (!clip) {
    logWarning("cannot get the clip data! soundEffectName: " + name);
    return nullptr;
  }
  engine::Vec3 at(pos.x, pos.y, cameraPosition().z);
  if (duration < 0.0f) duration = clip->length;
  SoundSource* source = _playOneShot(clip, at, effectVolume(volume), pitchOffset, duration, bLoop);
  if (maxPlayCount >= 1) {
    playingSoundDic[name] += 1;
    engine::startRoutine(*this, releaseSlot(name, duration * playingDurFactor));
  }
  return source;
}

engine::Routine SoundManager::releaseSlot(std::string name, float seconds) {
  co_await engine::wait(seconds);
  auto it = playingSoundDic.find(name);
  if (it == playingSoundDic.end()) co_return;
  if (--it->second <= 0) playingSoundDic.erase(it);
}

SoundSource* SoundManager::_playOneShot(std::shared_ptr<const SoundClip> clip, engine::Vec3 pos, float volume,
                                        float pitchOffset, float duration, bool bLoop) {
  if (!clip) {
    logWarning("clip is null!");
    return nullptr;
  }
  engine::GameObject& obj = engine::GameObject::create(ONE_SHOT_OBJECT_NAME);
  obj.setPosition(pos);
  SoundSource& source = obj.addComponent<SoundSource>();
  source.clip = clip;
  source.volume = volume;
  if (pitchOffset > 0.0f) source.pitch = MyUtilsMath::randomWithin(1.0f - pitchOffset, 1.0f + pitchOffset);
  source.loop = bLoop;
  source.play();
  if (!bLoop) {
    OneShotTimer& timer = obj.addComponent<OneShotTimer>();
    engine::startRoutine(timer, removeAfter(engine::Ref<engine::GameObject>(obj), duration < 0.0f ? clip->length : duration));
  }
  return &source;
}

SoundSource* SoundManager::playClip(std::shared_ptr<const SoundClip> clip, float pitchOffset, float duration,
                                    float volume) {
  (void)pitchOffset;
  (void)duration;
  if (!clip) {
    logWarning("clip is null!");
    return nullptr;
  }
  SoundManager* m = Instance();
  if (!m) return nullptr;
  const float v = volume < 0.0f ? prefVolume("SFX_VOLUME") : volume;
  return m->_playOneShot(std::move(clip), cameraPosition(), v, 0.0f, -1.0f, false);
}

int SoundManager::getPlayingCount(std::string_view soundEffectName) {
  SoundManager* m = Instance();
  if (!m) return 0;
  auto it = m->playingSoundDic.find(std::string(soundEffectName));
  return it == m->playingSoundDic.end() ? 0 : it->second;
}

// --- Named effects ---

void SoundManager::playError(int index) { playWithCheck(indexedName("error/error", index), 1, 0.1f); }
void SoundManager::playErrorBig() { playWithCheck("error/error_big_sound", 1, 0.1f); }
void SoundManager::playClick(int index) { playWithCheck(indexedName("click/click", index), 1, 0.1f); }
void SoundManager::playNotify(int index) { playWithCheck(indexedName("notify/notify", index), 1, 0.1f); }
void SoundManager::playLevelUp(int index) { playWithCheck(indexedName("level_up/level_up", index), 1, 0.1f); }
void SoundManager::playChop(int index) { playWithCheck(indexedName("chop/chop", index), 1, 0.1f); }
void SoundManager::playKnife(int index) { playWithCheck(indexedName("knife/knife", index), 1, 0.1f); }
void SoundManager::playBuy() { playWithCheck("buy_sound", 1, 0.1f); }
void SoundManager::playCancel() { playWithCheck("cancel_sound", 1, 0.1f); }
void SoundManager::playReset(int index) { playWithCheck(indexedName("reset/reset", index), 1, 0.1f); }
void SoundManager::playBeep(int index) { playWithCheck(indexedName("beep/beep", index), 1, 0.1f); }
void SoundManager::playPickup(int index) { playWithCheck(indexedName("pickup/pickup", index), 1, 0.1f); }
void SoundManager::playPut(int index) { playWithCheck(indexedName("put/put", index), 1, 0.1f); }
void SoundManager::playRemove(int index) { playWithCheck(indexedName("remove/remove", index), 1, 0.1f); }
void SoundManager::playGain(int index) { playWithCheck(indexedName("gain/gain", index), 1, 0.1f); }
void SoundManager::playGet(int index) { playWithCheck(indexedName("get/get", index), 1, 0.1f); }
void SoundManager::playUnlock(int index) { playWithCheck(indexedName("unlock/unlock", index), 1, 0.1f); }
void SoundManager::playPowerUp(int index) { playWithCheck(indexedName("power_up/power_up", index), 1, 0.1f); }
void SoundManager::playFootstep(int index) { playWithCheck(indexedName("footstep/footstep", index), 1, 0.1f); }
void SoundManager::playReveal() { playWithCheck("reveal_sound", 1, 0.1f); }
void SoundManager::playJump() { play("jump_sound", cameraPosition(), 0.0f, -1.0f, 1, 0.02f, -1.0f, false); }
void SoundManager::playYell() { playWithCheck("voice/yell_sound", 1, 0.1f); }
void SoundManager::playNoSound() { playWithCheck("voice/no_sound", 1, 0.1f); }
void SoundManager::playAttackMiss() { playWithCheck("attack/attack_miss_sound", 1, 0.1f); }
void SoundManager::playAttackHit(bool bShouldCheck) {
  (void)bShouldCheck;
  playWithCheck("attack/attack_punch_sound", 1, 0.1f);
}
void SoundManager::playCastMagic(int index) { playWithCheck(indexedName("magic/cast_magic_", index), 1, 0.1f); }
void SoundManager::playCrystal() { playWithCheck("crystal_sound", 1, 0.1f); }
void SoundManager::playCounting() { playWithCheck("counting_sound", 1, 0.1f); }
void SoundManager::playCashRegister() { playWithCheck("cash_register_sound", 5, 0.5f); }

// --- Music ---

void SoundManager::_playBGM(std::shared_ptr<const SoundClip> clip, bool bLoop) {
  if (bMute) return;
  if (!musicSource) {
    if (owner()) musicSource = &gameObject().addComponent<SoundSource>();
    if (!musicSource) {
      logWarning("there is no music source...");
      return;
    }
  }
  SoundSource* src = musicSource.get();
  src->loop = bLoop;
  src->clip = clip;
  src->volume = bgmVolume;
  if (clip) {
    backend().playMusic(*clip, bgmVolume, bLoop);
  } else {
    // A missing tune plays silence.
    backend().stopMusic();
  }
}

void SoundManager::playBGM(std::string_view bgmName, bool bLoop) {
  SoundManager* m = Instance();
  if (!m) return;
  if (bgmName == m->currBgmName) {
    log("already playing the BGM.");
    return;
  }
  m->_playBGM(backend().loadClip("BGMs/" + std::string(bgmName)), bLoop);
  m->currBgmName = std::string(bgmName);
}

void SoundManager::playBGM(std::shared_ptr<const SoundClip> clip, bool bLoop) {
  SoundManager* m = Instance();
  if (!m) return;
  m->_playBGM(std::move(clip), bLoop);
  m->currBgmName.clear();
}

void SoundManager::pauseBGM() {
  SoundManager* m = Instance();
  if (m && m->musicSource) backend().pauseMusic();
}

void SoundManager::resumeBGM() {
  SoundManager* m = Instance();
  if (m && m->musicSource) backend().resumeMusic();
}

void SoundManager::stopBGM() {
  SoundManager* m = Instance();
  if (m && m->musicSource) backend().stopMusic();
}

bool SoundManager::isPlayingBGM() {
  SoundManager* m = Instance();
  return m && m->musicSource && backend().isMusicPlaying();
}

void SoundManager::setBGMVolume(float val) {
  SoundManager* m = Instance();
  if (!m) return;
  m->bgmVolume = val;
  storePrefVolume("BGM_VOLUME", val);
  if (SoundSource* src = m->musicSource.get()) src->volume = val;
  if (m->musicSource) backend().setMusicVolume(val);
}

void SoundManager::setSFXVolume(float val) {
  SoundManager* m = Instance();
  if (!m) return;
  m->sfxVolume = val;
  storePrefVolume("SFX_VOLUME", val);
}

void SoundManager::clearCurrBgmName() {
  if (SoundManager* m = Instance()) m->currBgmName.clear();
}

std::string SoundManager::getCurrBgmName() {
  SoundManager* m = Instance();
  return m ? m->currBgmName : std::string();
}

// --- BGMPlayer ---

void BGMPlayer::onStarted() { engine::startRoutine(*this, startRoutine()); }

engine::Routine BGMPlayer::startRoutine() {
  co_await engine::wait(delayTime);
  if (!bgmName.empty()) SoundManager::playBGM(bgmName, true);
}
