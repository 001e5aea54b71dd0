/*
 * Plays effects and music through one manager instance. The static effect calls end in
 * _playSoundEffect, which completes the name, checks the limit in playingSoundDic and finds the
 * clip; _playOneShot then builds an object for it and a timer to remove it. Music instead reuses
 * one source, and currBgmName keeps a repeated request from restarting the tune. Both volumes
 * start at -1, so init should load the preferences before the first sound. Without a manager
 * instance, requests to play a named sound or a tune do nothing.
 */
#include "framework/sound_manager.h"

#include "core/temp_object.h"
#include "core/user_pref.h"
#include "core/utils_math.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace {

constexpr const char* kSoundSuffix = "_sound";

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Removes a finished one-shot object after its duration.
class OneShotTimer : public MyBehaviour {};

// Holds a Ref because the object may be destroyed by someone else during the wait.
engine::Routine removeAfter(engine::Ref<engine::GameObject> obj, float seconds) {
  co_await engine::wait(seconds);
  if (engine::GameObject* o = obj.get()) engine::destroy(*o);
}
// Has no end of its own: it stops when the object hosting it is removed. The name is taken by
// value because the coroutine outlives the caller's string.
engine::Routine repeatEffect(std::string name, float interval) {
  for (;;) {
    SoundManager::play(name);
    co_await engine::wait(interval);
  }
}
}  // namespace

// --- Manager ---

void SoundManager::init() {
  SoundManager* m = Instance();
  if (!m) return;
  m->bgmVolume = UserPref::getBGMVolume();
  m->sfxVolume = UserPref::getSFXVolume();
}

std::string SoundManager::indexedName(std::string_view stem, int index) {
  return std::string(stem) + std::to_string(index) + kSoundSuffix;
}

engine::Vec3 SoundManager::cameraPosition() {
  // Every effect asks, and the effects' own objects change the tree: the main camera is kept
  // while it stays the active one named so, not searched for in the whole tree each time.
  static engine::Ref<engine::Camera> cached;
  engine::Camera* cam = cached.get();
  // A camera that was destroyed, disabled or renamed is looked up again. A failed lookup stores
  // null, so the next call searches once more.
  if (!cam || !cam->isActiveAndEnabled() || cam->gameObject().name() != "MainCamera") {
    cam = engine::Camera::main();
    cached = cam;
  }
  if (cam) return cam->gameObject().position();
  return {0.0f, 0.0f, -10.0f};
}

float SoundManager::effectVolume(float volume) const {
  // Any negative volume means the player's preference, while 0 is kept as real silence.
  return volume < 0.0f ? sfxVolume : volume;
}

engine::AudioSource* SoundManager::play(std::string_view soundEffectName, float pitchOffset, int maxPlayCount,
                                        float volume) {
  // The -1 duration stands for the clip's full length. The 0.5 matters only with a limit: a slot
  // is then held for half that length.
  return play(soundEffectName, cameraPosition(), pitchOffset, -1.0f, maxPlayCount, 0.5f, volume, false);
}

engine::AudioSource* SoundManager::playWithCheck(std::string_view soundName, int maxCount, float durFactor) {
  return play(soundName, cameraPosition(), 0.0f, -1.0f, maxCount, durFactor, -1.0f, false);
}

engine::AudioSource* SoundManager::playWithLoop(std::string_view soundEffectName) {
  return play(soundEffectName, cameraPosition(), 0.0f, -1.0f, 1, 0.5f, -1.0f, true);
}

engine::AudioSource* SoundManager::play(std::string_view soundEffectName, engine::Vec3 pos, float pitchOffset,
                                        float duration, int maxPlayCount, float playingDurFactor,
                                        float volume, bool bLoop) {
  if (soundEffectName.empty()) {
    logWarning("soundEffectName is null!");
    return nullptr;
  }
  SoundManager* m = Instance();
  if (!m) return nullptr;
  return m->_playSoundEffect(std::string(soundEffectName), pos, pitchOffset, duration, maxPlayCount,
                             playingDurFactor, volume, bLoop);
}

engine::AudioSource* SoundManager::_playSoundEffect(std::string name, engine::Vec3 pos, float pitchOffset,
                                                    float duration, int maxPlayCount, float playingDurFactor,
                                                    float volume, bool bLoop) {
  // Muting stops new effects here; those already playing go on.
  if (bMute) return nullptr;
  // Done before the count is read, so "buy" and "buy_sound" share one entry and one limit.
  if (!endsWith(name, kSoundSuffix)) name += kSoundSuffix;
  // Only -1 means no limit, and such plays are not counted either. Zero or another negative number
  // plays nothing.
  if (maxPlayCount != -1) {
    if (maxPlayCount <= 0) return nullptr;
    if (getPlayingCount(name) >= maxPlayCount) return nullptr;
  }
  Clip clip = engine::AudioClips::find("Sounds/" + name);
  if (!clip) {
    logWarning("cannot get the clip data! soundEffectName: " + name);
    return nullptr;
  }
  // The depth of pos is ignored: the sound is put at the camera's own depth, so only x and y set
  // it apart from the camera.
  engine::Vec3 at(pos.x, pos.y, cameraPosition().z);
  if (duration < 0.0f) duration = clip->length();
  engine::AudioSource* source = _playOneShot(clip, at, effectVolume(volume), pitchOffset, duration, bLoop);
  if (maxPlayCount >= 1) {
    // Counted only once the clip was found, so a missing clip never takes a slot.
    playingSoundDic[name] += 1;
    // The slot may be freed long before the sound ends: a 2-second clip with factor 0.1 blocks its
    // slot for 0.2 seconds. The routine runs on the manager because the sound's own object has a
    // different lifetime.
    engine::startRoutine(*this, releaseSlot(name, duration * playingDurFactor));
  }
  return source;
}

engine::Routine SoundManager::releaseSlot(std::string name, float seconds) {
  co_await engine::wait(seconds);
  auto it = playingSoundDic.find(name);
  if (it == playingSoundDic.end()) co_return;
  // An entry is erased at zero, so the map holds just the names with taken slots, and
  // getPlayingCount reads a missing name as 0.
  if (--it->second <= 0) playingSoundDic.erase(it);
}

engine::AudioSource* SoundManager::_playOneShot(Clip clip, engine::Vec3 pos, float volume, float pitchOffset,
                                                float duration, bool bLoop) {
  if (!clip) {
    logWarning("clip is null!");
    return nullptr;
  }
  engine::GameObject& obj = engine::GameObject::create(ONE_SHOT_OBJECT_NAME);
  obj.setPosition(pos);
  engine::AudioSource& source = obj.addComponent<engine::AudioSource>();
  source.clip = clip;
  source.setVolume(volume);
  // An offset of 0.1 picks a pitch between 0.9 and 1.1; zero or less leaves the source's pitch
  // alone.
  if (pitchOffset > 0.0f) source.pitch = MyUtilsMath::randomWithin(1.0f - pitchOffset, 1.0f + pitchOffset);
  source.loop = bLoop;
  source.play();
  // A looping source gets no timer, so its object stays until the caller, who receives the source,
  // ends it.
  if (!bLoop) {
    OneShotTimer& timer = obj.addComponent<OneShotTimer>();
    engine::startRoutine(timer, removeAfter(engine::Ref<engine::GameObject>(obj),
                                            duration < 0.0f ? clip->length() : duration));
  }
  return &source;
}

engine::AudioSource* SoundManager::playClip(Clip clip, float pitchOffset, float duration, float volume) {
  (void)pitchOffset;
  (void)duration;
  if (!clip) {
    logWarning("clip is null!");
    return nullptr;
  }
  SoundManager* m = Instance();
  if (!m) return nullptr;
  // Reads the stored preference directly, the same value that setSFXVolume writes next to
  // sfxVolume.
  const float v = volume < 0.0f ? UserPref::getSFXVolume() : volume;
  return m->_playOneShot(std::move(clip), cameraPosition(), v, 0.0f, -1.0f, false);
}

int SoundManager::getPlayingCount(std::string_view soundEffectName) {
  SoundManager* m = Instance();
  if (!m) return 0;
  // The name is looked up as given, without adding the suffix, so callers must pass the full form,
  // such as "click/click1_sound".
  auto it = m->playingSoundDic.find(std::string(soundEffectName));
  return it == m->playingSoundDic.end() ? 0 : it->second;
}

// --- Named effects ---

void SoundManager::playError(int index) {
  // Index 2 gives "error/error2_sound". With limit 1 and factor 0.1, a 1-second clip ignores
  // repeats for its first 0.1 seconds, which thins out bursts yet lets later calls overlap. Most
  // named effects below follow this pattern.
  playWithCheck(indexedName("error/error", index), 1, 0.1f);
}
void SoundManager::playErrorBig() {
  playWithCheck("error/error_big_sound", 1, 0.1f);
}
void SoundManager::playClick(int index) {
  playWithCheck(indexedName("click/click", index), 1, 0.1f);
}
void SoundManager::playNotify(int index) {
  playWithCheck(indexedName("notify/notify", index), 1, 0.1f);
}
void SoundManager::playLevelUp(int index) {
  playWithCheck(indexedName("level_up/level_up", index), 1, 0.1f);
}
void SoundManager::playChop(int index) {
  playWithCheck(indexedName("chop/chop", index), 1, 0.1f);
}
void SoundManager::playKnife(int index) {
  playWithCheck(indexedName("knife/knife", index), 1, 0.1f);
}
void SoundManager::playBuy() {
  playWithCheck("buy_sound", 1, 0.1f);
}
void SoundManager::playCancel() {
  playWithCheck("cancel_sound", 1, 0.1f);
}
void SoundManager::playReset(int index) {
  playWithCheck(indexedName("reset/reset", index), 1, 0.1f);
}
void SoundManager::playBeep(int index) {
  playWithCheck(indexedName("beep/beep", index), 1, 0.1f);
}
void SoundManager::playPickup(int index) {
  playWithCheck(indexedName("pickup/pickup", index), 1, 0.1f);
}
void SoundManager::playPut(int index) {
  playWithCheck(indexedName("put/put", index), 1, 0.1f);
}
void SoundManager::playRemove(int index) {
  playWithCheck(indexedName("remove/remove", index), 1, 0.1f);
}
void SoundManager::playGain(int index) {
  playWithCheck(indexedName("gain/gain", index), 1, 0.1f);
}
void SoundManager::playGet(int index) {
  playWithCheck(indexedName("get/get", index), 1, 0.1f);
}
void SoundManager::playUnlock(int index) {
  playWithCheck(indexedName("unlock/unlock", index), 1, 0.1f);
}
void SoundManager::playPowerUp(int index) {
  playWithCheck(indexedName("power_up/power_up", index), 1, 0.1f);
}
void SoundManager::playFootstep(int index) {
  playWithCheck(indexedName("footstep/footstep", index), 1, 0.1f);
}
void SoundManager::playReveal() {
  playWithCheck("reveal_sound", 1, 0.1f);
}
void SoundManager::playJump() {
  // Uses the full overload for a much shorter block: a 1-second clip refuses another jump for just
  // 0.02 seconds.
  play("jump_sound", cameraPosition(), 0.0f, -1.0f, 1, 0.02f, -1.0f, false);
}
void SoundManager::playYell() {
  playWithCheck("voice/yell_sound", 1, 0.1f);
}
void SoundManager::playNoSound() {
  // This name already ends in the suffix, so it is used unchanged.
  playWithCheck("voice/no_sound", 1, 0.1f);
}
void SoundManager::playAttackMiss() {
  playWithCheck("attack/attack_miss_sound", 1, 0.1f);
}
void SoundManager::playAttackHit(bool bShouldCheck) {
  (void)bShouldCheck;
  playWithCheck("attack/attack_punch_sound", 1, 0.1f);
}
void SoundManager::playCastMagic(int index) {
  // The stem carries its own underscore: index 3 gives "magic/cast_magic_3_sound".
  playWithCheck(indexedName("magic/cast_magic_", index), 1, 0.1f);
}
void SoundManager::playCrystal() {
  playWithCheck("crystal_sound", 1, 0.1f);
}
void SoundManager::playCounting() {
  playWithCheck("counting_sound", 1, 0.1f);
}
void SoundManager::playCashRegister() {
  // Up to five may overlap, each holding its slot for half the clip.
  playWithCheck("cash_register_sound", 5, 0.5f);
}

// --- Music ---

void SoundManager::_playBGM(Clip clip, bool bLoop) {
  if (bMute) return;
  if (!musicSource) {
    // The source is added to the manager's object, so there must be an owner; without one the tune
    // is skipped with a warning.
    if (owner()) musicSource = &gameObject().addComponent<engine::AudioSource>();
    if (!musicSource) {
      logWarning("there is no music source...");
      return;
    }
  }
  engine::AudioSource* src = musicSource.get();
  src->loop = bLoop;
  // Replacing the clip on the shared source is what ends the previous tune, so two tunes never
  // sound together through it.
  src->clip = clip;
  src->setVolume(bgmVolume);
  // A missing tune plays silence.
  src->play();
}

void SoundManager::playBGM(std::string_view bgmName, bool bLoop) {
  SoundManager* m = Instance();
  if (!m) return;
  // Compares names, not playback. Since stopBGM and pauseBGM keep the name, starting the same tune
  // again after a stop needs clearCurrBgmName first.
  if (bgmName == m->currBgmName) {
    log("already playing the BGM.");
    return;
  }
  m->_playBGM(engine::AudioClips::find("BGMs/" + std::string(bgmName)), bLoop);
  m->currBgmName = std::string(bgmName);
}

void SoundManager::playBGM(Clip clip, bool bLoop) {
  SoundManager* m = Instance();
  if (!m) return;
  m->_playBGM(std::move(clip), bLoop);
  // A tune given as a clip has no name, and a stale one would make a later request for the earlier
  // tune look like a repeat.
  m->currBgmName.clear();
}

void SoundManager::pauseBGM() {
  SoundManager* m = Instance();
  if (m && m->musicSource) m->musicSource->pause();
}

void SoundManager::resumeBGM() {
  SoundManager* m = Instance();
  if (m && m->musicSource) m->musicSource->unPause();
}

void SoundManager::stopBGM() {
  SoundManager* m = Instance();
  if (m && m->musicSource) m->musicSource->stop();
}

bool SoundManager::isPlayingBGM() {
  SoundManager* m = Instance();
  return m && m->musicSource && m->musicSource->isPlaying();
}

void SoundManager::setBGMVolume(float val) {
  SoundManager* m = Instance();
  if (!m) return;
  m->bgmVolume = val;
  UserPref::setBGMVolume(val);
  // The music source lives on, so the tune being played changes at once.
  if (engine::AudioSource* src = m->musicSource.get()) src->setVolume(val);
}

void SoundManager::setSFXVolume(float val) {
  SoundManager* m = Instance();
  if (!m) return;
  // Affects later effects only, since each one-shot source gets its volume when it is created.
  m->sfxVolume = val;
  UserPref::setSFXVolume(val);
}

void SoundManager::clearCurrBgmName() {
  if (SoundManager* m = Instance()) m->currBgmName.clear();
}

std::string SoundManager::getCurrBgmName() {
  SoundManager* m = Instance();
  return m ? m->currBgmName : std::string();
}

// --- Repeated effects ---

void SoundManager::loopPlaySoundEffect(const std::string& soundEffectName, float duration, float interval) {
  engine::GameObject& obj = engine::GameObject::create(SoundManager::ONE_SHOT_OBJECT_NAME);
  // Both routines run on this object, so its removal also ends the endless repeat. With duration 3
  // and interval 1 the effect sounds at 0, 1 and 2 seconds.
  TempObject& host = obj.addComponent<TempObject>();
  // The removal first: in the frame it falls due, the carrier is gone before the next repeat.
  engine::startRoutine(host, removeAfter(engine::Ref<engine::GameObject>(obj), duration));
  engine::startRoutine(host, repeatEffect(soundEffectName, interval));
}

// --- BGMPlayer ---

void BGMPlayer::onStarted() {
  // The engine:: prefix is needed because the member startRoutine hides the engine function of
  // that name.
  engine::startRoutine(*this, startRoutine());
}

engine::Routine BGMPlayer::startRoutine() {
  co_await engine::wait(delayTime);
  // The name is read after the wait, so it can still be set or changed during the delay.
  if (!bgmName.empty()) SoundManager::playBGM(bgmName, true);
}
