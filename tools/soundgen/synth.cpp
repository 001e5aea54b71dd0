/*
 * Turns sound and tune definitions into 16-bit samples by adding voices into one float buffer.
 * Both render() functions call mix() once for each voice or note, cut or pad the buffer to its
 * final length, and pass it to finish(), which limits and converts it. Within a render one Lcg is
 * handed from voice to voice, so noise depends on the order of mixing. Each render starts a fresh
 * one from the same seed, which keeps the output repeatable.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tools {
namespace {
constexpr float kPi = 3.14159265f;

struct Lcg {
  uint32_t s = 0x2545F491u;
  float next() {
    s = s * 1664525u + 1013904223u;
    // The top 24 bits run from 0 to 16777215; dividing by 2^23 and taking 1 away gives -1 up to
    // just below 1.
    return static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
  }
};

float wave(Wave w, float phase, float duty, float vowel, Lcg& noise, float& held, float& lastPhase) {
  const float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Square:
      return p < duty ? 1.0f : -1.0f;
    case Wave::Triangle:
      return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
      return 2 * p - 1;
    case Wave::Sine:
      return std::sin(2 * kPi * p);
    case Wave::Noise:
      // A new random level each period: pitch sets the colour of the noise.
      if (p < lastPhase) held = noise.next();
      lastPhase = p;
      return held;
    case Wave::Voice: {
      // Harmonics weighted by two formants, moving from "o" to "e".
      const float f1 = 500 + 0 * vowel, f2 = 900 + 1400 * vowel;
      float sum = 0;
      for (int h = 1; h <= 24; ++h) {
        // The weights use a fixed 130 Hz spacing, whatever pitch the voice has. With vowel 0 the
        // fourth harmonic, counted as 520 Hz, lies closest to the 500 Hz peak.
        const float hz = h * 130.0f;
        const float g = std::exp(-std::pow((hz - f1) / 220.0f, 2)) +
                        0.6f * std::exp(-std::pow((hz - f2) / 300.0f, 2)) + 0.15f / h;
        sum += g * std::sin(2 * kPi * p * h);
      }
      return sum * 0.5f;
    }
  }
  return 0;
}

void mix(std::vector<float>& out, const Voice& v, Lcg& noise) {
  const int start = static_cast<int>(v.start * kSampleRate);
  const int n = static_cast<int>(v.length * kSampleRate);
  if (start + n > static_cast<int>(out.size())) out.resize(static_cast<size_t>(start + n), 0.0f);
  // A last phase of 1 is above any wrapped phase, so the first noise sample draws a level at once
  // instead of holding 0.
  float phase = 0, held = 0, last = 1;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float k = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
    // Slides by ratio, not by difference: halfway from 1200 to 300 Hz the pitch is 600, which the
    // ear hears as an even fall.
    float f = v.freqEnd > 0 ? v.freq * std::pow(v.freqEnd / v.freq, k) : v.freq;
    if (v.vibrato > 0) f *= std::pow(2.0f, v.vibrato * std::sin(2 * kPi * 6 * t) / 12);
    phase += f / kSampleRate;
    float env = 1;
    if (v.attack > 0 && t < v.attack) env = t / v.attack;
    const float left = v.length - t;
    if (v.release > 0 && left < v.release) env = std::min(env, left / v.release);
    out[static_cast<size_t>(start + i)] +=
        v.volume * env * wave(v.wave, phase, v.duty, v.vowel, noise, held, last);
  }
}

std::vector<int16_t> finish(const std::vector<float>& mixed) {
  std::vector<int16_t> out(mixed.size());
  for (size_t i = 0; i < mixed.size(); ++i) {
    const float s = std::tanh(mixed[i]);  // soft limit where voices pile up
    out[i] = static_cast<int16_t>(std::lround(s * 30000.0f));
  }
  return out;
}
}  // namespace

float noteHz(const std::string& name) {
  static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note " + name);
  int semis = kBase[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semis;
    ++i;
  } else if (name[i] == 'b') {
    --semis;
    ++i;
  }
  if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
    throw std::runtime_error("bad note " + name);
  const int octave = name[i] - '0';
  // A4 gives 12 * 5 + 9 = 69, the reference of 440 Hz used below.
  const int midi = 12 * (octave + 1) + semis;
  return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

std::vector<int16_t> render(const SoundDef& def) {
  std::vector<float> mixed;
  Lcg noise;
  float end = 0;
  for (const Voice& v : def.voices) {
    mix(mixed, v, noise);
    end = std::max(end, v.start + v.length);
  }
  mixed.resize(static_cast<size_t>((end + def.tail) * kSampleRate), 0.0f);
  return finish(mixed);
}

std::vector<int16_t> render(const MusicDef& def) {
  const float step = 60.0f / def.bpm / def.stepsPerBeat;
  std::vector<float> mixed;
  Lcg noise;
  size_t longest = 0;
  for (const TrackDef& track : def.tracks) {
    std::istringstream in(track.notes);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    longest = std::max(longest, tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i] == "-" || tokens[i] == ".") continue;
      size_t held = 1;
      while (i + held < tokens.size() && tokens[i + held] == "-") ++held;
      Voice v;
      v.wave = track.wave;
      v.start = i * step;
      // Sounding for 92% of the steps leaves a gap, so two equal notes in a row stay two notes.
      v.length = held * step * 0.92f;
      v.volume = track.volume;
      v.duty = track.duty;
      v.release = std::min(0.08f, v.length * 0.5f);
      if (tokens[i] == "x") {  // a drum hit
        v.wave = Wave::Noise;
        v.freq = 6000;
        // A hit ignores any held steps and lasts half of one.
        v.length = step * 0.5f;
        v.release = v.length * 0.9f;
      } else {
        v.freq = noteHz(tokens[i]);
      }
      mix(mixed, v, noise);
    }
  }
  // The loop is exactly its steps long so it repeats without a gap.
  mixed.resize(static_cast<size_t>(longest * step * kSampleRate), 0.0f);
  return finish(mixed);
}

}  // namespace tools
