#pragma once
// Sound: clips by resource path ("Sounds/click/click1_sound", "BGMs/title_theme") read from WAV files,
// and sources that play them with a volume, a pitch and a loop flag. Windowed runs play through
// SDL2_mixer; headless runs are silent but keep the same timeline, so what is "playing" is the same.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  const std::string& name() const { return name_; }
  float length() const { return length_; }
  Mix_Chunk* chunk() const { return chunk_; }
  // A clip of the given length with no sound (tests).
  static std::shared_ptr<AudioClip> silent(const std::string& name, float seconds);

 private:
  friend class AudioClips;
  AudioClip(std::string name, float length, Mix_Chunk* chunk)
      : name_(std::move(name)), length_(length), chunk_(chunk) {}
  std::string name_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
};

class AudioClips {
 public:
  static void addSearchRoot(const std::string& dir);
  static void clearSearchRoots();
  // The clip, loaded on first use; nullptr with a warning when no folder has it.
  static std::shared_ptr<AudioClip> get(const std::string& resourcePath);
  // nullptr without a warning (callers that try names).
  static std::shared_ptr<AudioClip> find(const std::string& resourcePath);
  static void unloadAll();
  // Seconds of sound in a PCM WAV file; negative when it is not one.
  static float wavLength(const std::string& path);
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float pitch = 1.0f;
  // Removes the source's object when its clip has played out (one-shot sources; never while looping).
  bool destroyWhenDone = false;

  float volume() const { return volume_; }
  // 0..1, applied to a sound already playing.
  void setVolume(float v);
  void play();
  void stop();
  void pause();
  // Continues a paused clip; a stopped source starts from the beginning.
  void unPause();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const;

  // A one-shot source on a new object at a position, removed after its clip.
  static AudioSource* playClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume,
                                      bool loop = false);

  ~AudioSource() override;
  void onFrame() override;
  void onAppPause(bool paused) override;
  void onDeactivated() override;
  void onRemoved() override;
  std::unique_ptr<Component> clone() const override;

 private:
  void release();
  float volume_ = 1.0f;
  int channel_ = -1;      // mixer channel, -1 silent or none
  bool started_ = false;  // play() called and not stopped
  bool paused_ = false;
  bool pausedByApp_ = false;
  double startedAt_ = 0;  // real time of the start, moved on by pauses
  double pausedAt_ = 0;
};

class Audio {
 public:
  // Opens the mixer (windowed) or stays silent; later calls do nothing.
  static bool openMixer();
  static bool mixerOpen();
  static void closeMixer();
  // Sources playing now.
  static int playingCount();
};

}  // namespace engine
