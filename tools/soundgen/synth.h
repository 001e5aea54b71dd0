#pragma once
// A tiny chip-style synthesizer: voices of a wave shape with a pitch slide and an envelope, mixed into
// 16-bit mono. Everything is computed from the definitions, so the same list gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

constexpr int kSampleRate = 22050;

enum class Wave { Square, Triangle, Saw, Sine, Noise, Voice };

struct Voice {
  Wave wave = Wave::Square;
  float start = 0;                // seconds
  float length = 0.1f;            // seconds
  float freq = 440, freqEnd = 0;  // Hz; freqEnd 0 keeps the pitch
  float volume = 0.5f;
  float attack = 0.005f, release = 0.05f;  // seconds, linear
  float duty = 0.5f;                       // square waves
  float vibrato = 0;                       // depth in semitones, at 6 Hz
  float vowel = 0;                         // voices: 0 "o" .. 1 "e"
};

struct SoundDef {
  std::string path;  // under the output folder, without ".wav"
  std::vector<Voice> voices;
  float tail = 0.02f;  // silence after the last voice
};

// A tune: notes as text ("C4 E4 G4 - . A4"), one step each; "-" holds the last note, "." rests.
struct TrackDef {
  Wave wave;
  float volume;
  std::string notes;
  float duty = 0.5f;
};
struct MusicDef {
  std::string path;
  float bpm;
  int stepsPerBeat;
  std::vector<TrackDef> tracks;
};

std::vector<int16_t> render(const SoundDef& def);
std::vector<int16_t> render(const MusicDef& def);
// Note name to Hz ("A4" = 440, "C#5", "Bb3"); throws std::runtime_error on a bad name.
float noteHz(const std::string& name);

}  // namespace tools
