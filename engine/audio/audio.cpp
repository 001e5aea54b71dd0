/*
 * Loads WAV clips into a cache and plays them through sources that keep their own clock. A
 * source's position and end are computed from real time and the clip's length, never asked of the
 * mixer, so the logic is the same with or without a sound device. The first play() tries to open
 * the mixer and installs the hooks that close it when the App ends and allow a new attempt in the
 * next run. Clips, mixer state and the list of sources sit in one shared State.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace engine {
namespace {
struct State {
  std::vector<std::string> roots;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;
  bool mixer = false;
  // One attempt per run: a missing device is not tried again at each play(). The reset hook clears
  // it.
  bool tried = false;
  // Not owned. Sources enter in play() and must take themselves out before they die, as
  // closeMixer() and playingCount() walk these pointers.
  std::vector<AudioSource*> sources;
};
State& st() {
  static State s;
  return s;
}

int mixVolume(float v) {
  // Scales to SDL_mixer's 0..128, so 0.5 becomes 64; values outside 0..1 are clamped first.
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void ensureHooks() {
  if (FrameHooks::has("engine.audio.shutdown")) return;
  FrameHooks::installShutdown("engine.audio.shutdown", [] { Audio::closeMixer(); });
  FrameHooks::installReset("engine.audio.reset", [] { st().tried = false; });
}
}  // namespace

AudioClip::~AudioClip() {
  // The chunk is freed only while the mixer is open, which is why closeMixer() empties the cache
  // before closing.
  if (chunk_ && st().mixer) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::silent(const std::string& name, float seconds) {
  return std::shared_ptr<AudioClip>(new AudioClip(name, seconds, nullptr));
}

// Walks the RIFF chunks until "data" and divides its size by the byte rate from "fmt ", which has
// to come first. 88200 data bytes at 44100 bytes per second give 2 seconds. Only headers are read,
// not the samples.
float AudioClips::wavLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return -1;
  uint32_t rate = 0, bytesPerSecond = 0;
  for (;;) {
    char head[8];
    if (!in.read(head, 8)) return -1;
    uint32_t size;
    std::memcpy(&size, head + 4, 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      std::vector<char> fmt(size);
      if (size < 16 || !in.read(fmt.data(), size)) return -1;
      std::memcpy(&rate, fmt.data() + 4, 4);
      std::memcpy(&bytesPerSecond, fmt.data() + 8, 4);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (bytesPerSecond == 0 || rate == 0) return -1;
      return static_cast<float>(size) / bytesPerSecond;
    } else {
      // RIFF pads chunks to an even length: a chunk of 5 bytes takes 6.
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
}

void AudioClips::addSearchRoot(const std::string& dir) {
  auto& r = st().roots;
  if (std::find(r.begin(), r.end(), dir) == r.end()) r.push_back(dir);
}

void AudioClips::clearSearchRoots() {
  st().roots.clear();
}

// The audio roots are searched before the general resource roots, and the first existing file
// decides: if it is no valid WAV the search ends there. Misses are not cached, so a file or root
// added later is found.
std::shared_ptr<AudioClip> AudioClips::find(const std::string& resourcePath) {
  State& s = st();
  auto it = s.clips.find(resourcePath);
  if (it != s.clips.end()) return it->second;
  // No climbing out of the asset folders.
  if (resourcePath.find("..") != std::string::npos) return nullptr;
  std::vector<std::string> roots = s.roots;
  for (const std::string& extra : Resources::roots()) roots.push_back(extra);
  for (const std::string& root : roots) {
    const std::string file = root + "/" + resourcePath + ".wav";
    if (!std::filesystem::exists(file)) continue;
    const float length = wavLength(file);
    if (length < 0) {
      Log::warning("audio: " + file + " is not a PCM WAV file");
      return nullptr;
    }
    // Stays null without a mixer or after a failed load; the clip is still cached with its length,
    // so it plays silently in real time.
    Mix_Chunk* chunk = nullptr;
    if (Audio::mixerOpen()) {
      chunk = Mix_LoadWAV(file.c_str());
      if (!chunk) Log::warning("audio: cannot load " + file + ": " + Mix_GetError());
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(resourcePath, length, chunk));
    s.clips[resourcePath] = clip;
    return clip;
  }
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClips::get(const std::string& resourcePath) {
  auto clip = find(resourcePath);
  if (!clip) Log::warning("audio: no clip " + resourcePath);
  return clip;
}

void AudioClips::unloadAll() {
  st().clips.clear();
}

// ---- Audio

bool Audio::openMixer() {
  State& s = st();
  ensureHooks();
  if (s.mixer || s.tried) return s.mixer;
  // Set before the checks below, so a headless run or a failed device counts as the attempt too.
  s.tried = true;
  App* app = App::current();
  if (!app || app->headless()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("audio: no sound device: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::warning(std::string("audio: cannot open the mixer: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  s.mixer = true;
  // Clips loaded silent earlier get their sound now.
  s.clips.clear();
  return true;
}

bool Audio::mixerOpen() {
  return st().mixer;
}

void Audio::closeMixer() {
  State& s = st();
  // Runs even without a mixer, so silent sources end as well, and before closing, so channels can
  // still be halted.
  for (AudioSource* src : s.sources) src->stop();
  if (!s.mixer) return;
  s.clips.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.mixer = false;
}

int Audio::playingCount() {
  int n = 0;
  for (AudioSource* s : st().sources)
    if (s->isPlaying()) ++n;
  return n;
}

// ---- AudioSource

std::unique_ptr<Component> AudioSource::clone() const {
  auto c = std::make_unique<AudioSource>();
  c->clip = clip;
  c->loop = loop;
  c->pitch = pitch;
  c->destroyWhenDone = destroyWhenDone;
  c->volume_ = volume_;
  return c;
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (channel_ >= 0 && Audio::mixerOpen()) Mix_Volume(channel_, mixVolume(volume_));
}

// Gives up the mixer channel only; the timeline flags are left to the caller.
void AudioSource::release() {
  if (channel_ >= 0 && Audio::mixerOpen()) Mix_HaltChannel(channel_);
  channel_ = -1;
}

void AudioSource::play() {
  Audio::openMixer();
  release();
  if (!clip) return;
  auto& list = st().sources;
  // Listed once however often it plays; stop() leaves it in the list.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  started_ = true;
  paused_ = false;
  startedAt_ = Time::unscaledTimeD();
  if (clip->chunk() && Audio::mixerOpen()) {
    // -1 takes any free channel, and a loop count of -1 repeats forever. If all channels are busy
    // the result is -1 and the source runs its timeline silently.
    channel_ = Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0);
    if (channel_ >= 0) Mix_Volume(channel_, mixVolume(volume_));
  }
}

void AudioSource::stop() {
  release();
  started_ = false;
  paused_ = false;
}

void AudioSource::pause() {
  if (!started_ || paused_ || !isPlaying()) return;
  paused_ = true;
  pausedAt_ = Time::unscaledTimeD();
  if (channel_ >= 0 && Audio::mixerOpen()) Mix_Pause(channel_);
}

void AudioSource::unPause() {
  if (!started_) {
    play();
    return;
  }
  if (!paused_) return;
  paused_ = false;
  // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 20,
  // the start becomes 18 and time() still gives 2.
  startedAt_ += Time::unscaledTimeD() - pausedAt_;
  if (channel_ >= 0 && Audio::mixerOpen()) Mix_Resume(channel_);
}

float AudioSource::time() const {
  if (!started_ || !clip) return 0;
  const double now = paused_ ? pausedAt_ : Time::unscaledTimeD();
  // The floor of 0.01 keeps the clock moving forward for a zero or negative pitch.
  const double t = (now - startedAt_) * std::max(0.01f, pitch);
  // A looping 3 second clip gives 1 after 7 seconds; without loop the time stops at the clip's
  // length.
  if (loop && clip->length() > 0) return static_cast<float>(std::fmod(t, clip->length()));
  return static_cast<float>(std::min<double>(t, clip->length()));
}

bool AudioSource::isPlaying() const {
  if (!started_ || paused_ || !clip) return false;
  if (loop) return true;
  // At pitch 2 a 3 second clip is over after 1.5 seconds.
  return (Time::unscaledTimeD() - startedAt_) * std::max(0.01f, pitch) < clip->length();
}

// Notices the natural end of a clip. Paused and looping sources are left out first, because
// isPlaying() is false for a paused one too.
void AudioSource::onFrame() {
  if (!started_ || paused_ || loop || !clip) return;
  if (isPlaying()) return;
  release();
  started_ = false;
  if (destroyWhenDone) World::destroy(gameObject());
}

void AudioSource::onAppPause(bool paused) {
  // Only what the pause silenced comes back with it.
  if (paused && isPlaying()) {
    pause();
    pausedByApp_ = true;
  } else if (!paused && pausedByApp_) {
    pausedByApp_ = false;
    unPause();
  }
}

void AudioSource::onDeactivated() {
  stop();
}

AudioSource::~AudioSource() {
  if (channel_ >= 0 && Audio::mixerOpen()) Mix_HaltChannel(channel_);
  auto& list = st().sources;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioSource::onRemoved() {
  stop();
  auto& list = st().sources;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

AudioSource* AudioSource::playClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume,
                                          bool loop) {
  if (!clip) return nullptr;
  GameObject& o = GameObject::create("One shot audio");
  o.setPosition(position);
  AudioSource& s = o.addComponent<AudioSource>();
  s.clip = std::move(clip);
  s.loop = loop;
  // A looping source never finishes, so whoever asked for it has to stop or destroy it. The
  // pointer to a one-shot must not be kept beyond its clip.
  s.destroyWhenDone = !loop;
  s.setVolume(volume);
  s.play();
  return &s;
}

}  // namespace engine
