// Every sound effect and tune, by resource path. To add one, add an entry to the list.
#include "tools/soundgen/sounds.h"

namespace tools {
namespace {

// Whatever isn't passed in keeps its default from Voice, such as the 0.005 s attack and the duty
// of 0.5. The arguments are positional, so a volume needs a freqEnd before it; a 0 there keeps the
// pitch steady, as in 880, 0, 0.3f.
Voice tone(Wave w, float start, float length, float freq, float freqEnd = 0, float volume = 0.4f) {
  Voice v;
  v.wave = w;
  v.start = start;
  v.length = length;
  v.freq = freq;
  v.freqEnd = freqEnd;
  v.volume = volume;
  // The fade is the last 40% of the voice, so it scales with the length. A 0.04 s click holds its
  // level until 0.024 s and then falls; the default 0.05 s release would be longer than the whole
  // click and start it below full level.
  v.release = length * 0.4f;
  return v;
}

// For noise the frequency isn't a pitch: wave() draws a new random level each time the phase
// wraps, so 9000 hisses and 600 rumbles. With a freqEnd the rate slides, and 3000 to 9000 grows
// brighter over the voice.
Voice noise(float start, float length, float freq, float freqEnd = 0, float volume = 0.4f) {
  Voice v = tone(Wave::Noise, start, length, freq, freqEnd, volume);
  v.attack = 0.002f;
  // Set after tone(), whose 40% fade this replaces. The fall begins after the first fifth, so a
  // burst dies away like a knock. The shortest in the table, 0.015 s, still fits both ramps: 0.002
  // s up and 0.012 s down.
  v.release = length * 0.8f;
  return v;
}

// Notes one after another, each `step` long.
std::vector<Voice> arpeggio(Wave w, const std::vector<const char*>& notes, float step, float volume = 0.35f,
                            float start = 0) {
  // An empty note list gives no voices. A name that noteHz() can't read throws from here, while
  // allSounds() is still building its table, so one bad note stops the whole list and not just its
  // own sound.
  std::vector<Voice> out;
  // A note lasts 1.1 steps, a little into the next one, so no gap is heard. With a step of 0.07 s
  // the notes start at 0 and 0.07 s and last 0.077 s each. The fade starts at 0.0462 s, so the
  // first is down to about 23% of its level when the second enters.
  for (size_t i = 0; i < notes.size(); ++i)
    out.push_back(tone(w, start + i * step, step * 1.1f, noteHz(notes[i]), 0, volume));
  return out;
}

// Layers the two groups without shifting any start time. A tune that should follow a noise needs
// its own start: in the cash register the noise covers 0 to 0.05 s and the arpeggio gets 0.05f as
// its last argument.
std::vector<Voice> join(std::vector<Voice> a, const std::vector<Voice>& b) {
  // The order of the result counts. render() runs one random generator through the voices in list
  // order, so swapping two noise voices hands them different random levels.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The vowel is meant to lie between 0 and 1 and moves the second peak of the harmonic weights from
// 900 to 2300 Hz, so 0.2 puts it at 1180 Hz. It has no default here, and neither has the end
// pitch.
Voice voice(float start, float length, float freq, float freqEnd, float vowel, float volume = 0.35f) {
  Voice v = tone(Wave::Voice, start, length, freq, freqEnd, volume);
  v.vowel = vowel;
  v.attack = 0.02f;
  // A depth of 0.3 semitones is a factor of about 1.017, so a 200 Hz voice wavers by some 3.5 Hz
  // either way. The horse's breath calls tone() with Wave::Voice directly and so has no waver.
  v.vibrato = 0.3f;
  return v;
}

}  // namespace

// Builds the table on the first call and returns the same one afterwards. If a note name throws
// during that build, the static stays uninitialised and the next call starts the build again.
const std::vector<SoundDef>& allSounds() {
  // The times of a voice count from the start of its own sound, and overlapping voices add up in
  // level. Slides go by ratio: in light_appear 220 to 880 and 330 to 1320 both rise by a factor of
  // 4 over the same 0.7 s, so the two stay a fifth apart all the way. No entry sets a tail, so the
  // 0.04 s click becomes about 0.06 s with the default silence.
  static const std::vector<SoundDef> sounds = {
      // Answers of the interface.
      {"Sounds/click/click1_sound", {tone(Wave::Square, 0, 0.04f, 1200, 900, 0.3f)}},
      {"Sounds/error/error1_sound",
       {tone(Wave::Square, 0, 0.09f, 220, 0, 0.35f), tone(Wave::Square, 0.1f, 0.14f, 165, 0, 0.35f)}},
      {"Sounds/error/error2_sound", {tone(Wave::Triangle, 0, 0.12f, 300, 200, 0.4f)}},
      {"Sounds/error/error_big_sound",
       {tone(Wave::Saw, 0, 0.35f, 180, 90, 0.35f), tone(Wave::Square, 0, 0.35f, 120, 60, 0.2f)}},
      {"Sounds/notify/notify1_sound", arpeggio(Wave::Square, {"E5", "B5"}, 0.07f, 0.3f)},
      {"Sounds/notify/notify2_sound", arpeggio(Wave::Triangle, {"G5", "C6"}, 0.06f, 0.45f)},
      {"Sounds/notify/notify3_sound", arpeggio(Wave::Square, {"C5", "E5", "G5"}, 0.06f, 0.3f)},
      {"Sounds/beep/beep1_sound", {tone(Wave::Square, 0, 0.08f, 880, 0, 0.3f)}},
      {"Sounds/beep/beep2_sound", {tone(Wave::Square, 0, 0.08f, 660, 0, 0.3f)}},
      {"Sounds/cancel_sound", {tone(Wave::Triangle, 0, 0.12f, 700, 350, 0.45f)}},
      {"Sounds/reset/reset1_sound", {tone(Wave::Square, 0, 0.2f, 300, 900, 0.25f)}},
      {"Sounds/pause_sound", arpeggio(Wave::Square, {"C6", "G5"}, 0.05f, 0.25f)},
      {"Sounds/dialog_show_sound",
       {noise(0, 0.12f, 2000, 5000, 0.2f), tone(Wave::Sine, 0, 0.1f, 500, 800, 0.2f)}},
      {"Sounds/dialog_hide_sound",
       {noise(0, 0.1f, 5000, 2000, 0.2f), tone(Wave::Sine, 0, 0.09f, 800, 500, 0.2f)}},
      {"Sounds/object_appear_sound", {tone(Wave::Sine, 0, 0.15f, 400, 1200, 0.35f)}},
      {"Sounds/text_typing_sound",
       {tone(Wave::Square, 0, 0.02f, 1800, 1500, 0.15f), noise(0, 0.015f, 8000, 0, 0.1f)}},
      {"Sounds/turn_page_sound", {noise(0, 0.18f, 3000, 9000, 0.25f)}},
      {"Sounds/pencil_sound",
       {noise(0, 0.06f, 7000, 0, 0.2f), noise(0.08f, 0.07f, 6000, 0, 0.2f),
        noise(0.17f, 0.06f, 7500, 0, 0.2f)}},
      {"Sounds/counting_sound", {tone(Wave::Square, 0, 0.03f, 1500, 0, 0.2f)}},

      // Goods and money.
      {"Sounds/buy_sound",
       join(arpeggio(Wave::Square, {"A5", "E6"}, 0.06f, 0.25f), {noise(0.02f, 0.08f, 9000, 0, 0.15f)})},
      {"Sounds/coin_sound", arpeggio(Wave::Square, {"B5", "E6"}, 0.06f, 0.28f)},
      {"Sounds/crystal_sound", join(arpeggio(Wave::Sine, {"E6", "G#6", "B6", "E7"}, 0.05f, 0.35f),
                                    {tone(Wave::Triangle, 0.2f, 0.3f, 2637, 0, 0.15f)})},
      {"Sounds/cash_register_sound",
       join({noise(0, 0.05f, 4000, 0, 0.3f)},
            arpeggio(Wave::Square, {"C6", "E6", "G6", "C7"}, 0.05f, 0.22f, 0.05f))},
      {"Sounds/gain/gain1_sound", arpeggio(Wave::Triangle, {"C5", "G5"}, 0.06f, 0.4f)},
      {"Sounds/gain/gain2_sound", arpeggio(Wave::Triangle, {"D5", "A5"}, 0.06f, 0.4f)},
      {"Sounds/gain/gain3_sound", arpeggio(Wave::Triangle, {"C5", "E5", "G5", "C6"}, 0.05f, 0.4f)},
      {"Sounds/get/get1_sound", arpeggio(Wave::Square, {"G5", "D6"}, 0.05f, 0.25f)},
      {"Sounds/get/get2_sound", arpeggio(Wave::Square, {"A5", "C#6", "E6"}, 0.05f, 0.25f)},
      {"Sounds/get/get3_sound", arpeggio(Wave::Square, {"C6", "E6", "G6", "B6", "C7"}, 0.04f, 0.22f)},
      {"Sounds/pickup/pickup1_sound", {tone(Wave::Square, 0, 0.08f, 500, 1000, 0.25f)}},
      {"Sounds/pickup/pickup2_sound", {tone(Wave::Triangle, 0, 0.1f, 600, 1400, 0.4f)}},
      {"Sounds/put/put1_sound",
       {tone(Wave::Triangle, 0, 0.08f, 400, 200, 0.45f), noise(0, 0.04f, 1500, 0, 0.15f)}},
      {"Sounds/put/put2_sound",
       {tone(Wave::Triangle, 0, 0.1f, 300, 150, 0.45f), noise(0, 0.05f, 1200, 0, 0.2f)}},
      {"Sounds/put/put3_sound", {tone(Wave::Square, 0, 0.06f, 350, 250, 0.25f)}},
      {"Sounds/put/put4_sound",
       {noise(0, 0.09f, 900, 400, 0.35f), tone(Wave::Sine, 0, 0.08f, 180, 120, 0.4f)}},
      {"Sounds/put/put5_sound",
       {tone(Wave::Square, 0, 0.05f, 600, 0, 0.2f), tone(Wave::Square, 0.06f, 0.07f, 450, 0, 0.2f)}},
      {"Sounds/remove/remove1_sound", {tone(Wave::Square, 0, 0.12f, 900, 300, 0.25f)}},
      {"Sounds/remove/remove2_sound", {tone(Wave::Triangle, 0, 0.12f, 800, 250, 0.4f)}},
      {"Sounds/remove/remove3_sound", {noise(0, 0.15f, 4000, 800, 0.3f)}},
      {"Sounds/unlock/unlock1_sound",
       join({noise(0, 0.04f, 3000, 0, 0.3f), noise(0.07f, 0.04f, 2500, 0, 0.3f)},
            arpeggio(Wave::Square, {"E5", "A5", "E6"}, 0.06f, 0.25f, 0.12f))},
      {"Sounds/open_chest_sound",
       join({noise(0, 0.2f, 800, 1600, 0.3f)},
            arpeggio(Wave::Triangle, {"C5", "E5", "G5", "C6", "E6"}, 0.06f, 0.4f, 0.15f))},
      {"Sounds/reveal_sound", {tone(Wave::Sine, 0, 0.4f, 300, 1500, 0.3f), noise(0, 0.4f, 3000, 9000, 0.1f)}},

      // Progress.
      {"Sounds/level_up/level_up1_sound",
       arpeggio(Wave::Square, {"C5", "E5", "G5", "C6", "G5", "C6"}, 0.07f, 0.25f)},
      {"Sounds/level_up/level_up2_sound",
       arpeggio(Wave::Square, {"G4", "C5", "E5", "G5", "C6", "E6", "G6"}, 0.06f, 0.25f)},
      {"Sounds/power_up/power_up1_sound", {tone(Wave::Square, 0, 0.3f, 200, 800, 0.25f)}},
      {"Sounds/power_up/power_up2_sound", {tone(Wave::Square, 0, 0.35f, 250, 1000, 0.25f)}},
      {"Sounds/power_up/power_up3_sound", {tone(Wave::Triangle, 0, 0.35f, 300, 1200, 0.4f)}},
      {"Sounds/power_up/power_up4_sound",
       join({tone(Wave::Square, 0, 0.25f, 300, 1200, 0.22f)},
            arpeggio(Wave::Triangle, {"C6", "E6", "G6"}, 0.06f, 0.35f, 0.25f))},
      {"Sounds/power_up/power_up5_sound", {tone(Wave::Saw, 0, 0.4f, 150, 900, 0.25f)}},
      {"Sounds/power_up/power_up6_sound",
       join({tone(Wave::Square, 0, 0.4f, 200, 1600, 0.2f), tone(Wave::Square, 0.02f, 0.4f, 300, 2400, 0.12f)},
            arpeggio(Wave::Sine, {"G6", "C7"}, 0.08f, 0.3f, 0.4f))},
      {"Sounds/magic/cast_magic_1_sound",
       {tone(Wave::Sine, 0, 0.5f, 600, 1800, 0.3f), noise(0, 0.5f, 6000, 12000, 0.12f)}},
      // The loading scene's light swelling up.
      {"Sounds/light_appear_sound",
       join({tone(Wave::Sine, 0, 0.7f, 220, 880, 0.25f), tone(Wave::Triangle, 0, 0.7f, 330, 1320, 0.12f)},
            arpeggio(Wave::Sine, {"C6", "E6", "G6"}, 0.08f, 0.2f, 0.55f))},
      {"Sounds/bell_sound",
       {tone(Wave::Sine, 0, 0.9f, 1320, 0, 0.35f), tone(Wave::Sine, 0, 0.9f, 2640, 0, 0.12f),
        tone(Wave::Sine, 0, 0.6f, 3960, 0, 0.06f)}},

      // The world.
      {"Sounds/footstep/footstep1_sound", {noise(0, 0.05f, 600, 300, 0.3f)}},
      {"Sounds/jump_sound", {tone(Wave::Square, 0, 0.15f, 300, 700, 0.25f)}},
      {"Sounds/carriage_sound",
       {noise(0, 0.08f, 700, 0, 0.25f), noise(0.2f, 0.08f, 650, 0, 0.25f), noise(0.4f, 0.08f, 700, 0, 0.25f),
        tone(Wave::Triangle, 0, 0.6f, 90, 80, 0.2f)}},
      {"Sounds/horse_breath_sound",
       {noise(0, 0.5f, 1500, 500, 0.25f), tone(Wave::Voice, 0.05f, 0.3f, 130, 100, 0.1f)}},
      {"Sounds/build_sound",
       {noise(0, 0.05f, 1500, 0, 0.35f), tone(Wave::Triangle, 0, 0.06f, 200, 120, 0.4f),
        noise(0.2f, 0.05f, 1500, 0, 0.35f), tone(Wave::Triangle, 0.2f, 0.06f, 220, 130, 0.4f)}},
      {"Sounds/chop/chop1_sound",
       {noise(0, 0.07f, 2500, 900, 0.4f), tone(Wave::Triangle, 0, 0.05f, 250, 150, 0.3f)}},
      {"Sounds/cut_tree_sound",
       {noise(0, 0.07f, 2500, 900, 0.4f), noise(0.25f, 0.07f, 2400, 900, 0.4f),
        noise(0.5f, 0.4f, 1200, 300, 0.3f)}},
      {"Sounds/trees_sound", {noise(0, 1.2f, 2500, 3500, 0.15f)}},
      {"Sounds/debris_sound", {noise(0, 0.3f, 1500, 300, 0.4f), noise(0.1f, 0.2f, 800, 200, 0.3f)}},
      {"Sounds/knife/knife1_sound",
       {noise(0, 0.12f, 9000, 4000, 0.3f), tone(Wave::Sine, 0, 0.12f, 3000, 2500, 0.1f)}},
      {"Sounds/tavern_sound",
       join({noise(0, 0.8f, 900, 900, 0.08f)},
            {voice(0, 0.25f, 140, 160, 0.2f, 0.15f), voice(0.3f, 0.3f, 180, 150, 0.7f, 0.12f),
             tone(Wave::Sine, 0.2f, 0.4f, 1760, 0, 0.05f)})},
      {"Sounds/crowd_sound",
       {noise(0, 1.0f, 800, 900, 0.1f), voice(0, 0.3f, 150, 170, 0.3f, 0.1f),
        voice(0.2f, 0.35f, 190, 160, 0.8f, 0.1f), voice(0.5f, 0.3f, 130, 140, 0.5f, 0.1f)}},

      // Fights and voices.
      {"Sounds/fighting_sound",
       {noise(0, 0.08f, 3000, 800, 0.4f), noise(0.15f, 0.08f, 2500, 700, 0.4f),
        tone(Wave::Square, 0.15f, 0.05f, 160, 100, 0.2f)}},
      {"Sounds/attack/attack_punch_sound",
       {noise(0, 0.09f, 1200, 300, 0.5f), tone(Wave::Sine, 0, 0.08f, 160, 60, 0.5f)}},
      {"Sounds/attack/attack_miss_sound", {noise(0, 0.15f, 3000, 8000, 0.25f)}},
      {"Sounds/dead_human_sound", {voice(0, 0.5f, 200, 90, 0.3f, 0.4f)}},
      {"Sounds/dead_monster_sound",
       {tone(Wave::Saw, 0, 0.6f, 120, 40, 0.35f), noise(0, 0.6f, 400, 100, 0.2f)}},
      {"Sounds/cough_sound", {noise(0, 0.1f, 1800, 900, 0.35f), noise(0.16f, 0.1f, 1700, 800, 0.3f)}},
      {"Sounds/voice/yell_sound", {voice(0, 0.35f, 220, 300, 0.8f, 0.4f)}},
      {"Sounds/voice/no_sound", {voice(0, 0.35f, 200, 140, 0.0f, 0.4f)}},
      {"Sounds/voice/oh_yes_sound",
       {voice(0, 0.2f, 170, 190, 0.0f, 0.4f), voice(0.25f, 0.3f, 200, 260, 0.9f, 0.4f)}},
  };
  return sounds;
}

// The rows of a track are adjacent string literals that the compiler joins, so a row followed by
// another needs its trailing space; without it the last token of one and the first of the next
// become one bad name. The tracks of a tune should have equal step counts, since the longest sets
// the loop length. The title has 64 steps of 60 / 96 / 2 = 0.3125 s, which makes 20 s.
const std::vector<MusicDef>& allMusic() {
  // Short loops in C major: a square lead, a triangle bass, and a light beat.
  static const std::vector<MusicDef> music = {
      // A slow, soft opening: the title's chords, broken.
      {"BGMs/loading_theme",
       84,
       2,
       {{Wave::Triangle, 0.3f,
         "C5 E5 G5 E5 C5 E5 G5 E5 A4 C5 E5 C5 A4 C5 E5 C5 "
         "F4 A4 C5 A4 F4 A4 C5 A4 G4 B4 D5 B4 G4 B4 D5 - "},
        {Wave::Sine, 0.25f,
         "C3 - - - - - - - A2 - - - - - - - "
         "F2 - - - - - - - G2 - - - - - - - "}}},
      {"BGMs/title_theme",
       96,
       2,
       {{Wave::Square, 0.16f,
         "E5 - G5 - C6 - B5 A5 G5 - E5 - D5 - - - "
         "F5 - A5 - D6 - C6 B5 A5 - F5 - G5 - - - "
         "E5 - G5 - C6 - D6 E6 D6 - C6 - A5 - B5 - "
         "C6 - G5 - E5 - D5 - C5 - - - - - . . ",
         0.25f},
        {Wave::Triangle, 0.3f,
         "C3 - C4 - C3 - C4 - A2 - A3 - A2 - A3 - "
         "F2 - F3 - F2 - F3 - G2 - G3 - G2 - G3 - "
         "C3 - C4 - C3 - C4 - A2 - A3 - F2 - G2 - "
         "C3 - G2 - C3 - G2 - C3 - - - - - - - "}}},
      {"BGMs/map_theme",
       120,
       2,
       {{Wave::Square, 0.14f,
         "C5 . E5 . G5 - E5 . F5 . A5 . G5 - - . "
         "E5 . G5 . C6 - B5 . A5 . G5 . F5 - - . "
         "D5 . F5 . A5 - G5 . E5 . C5 . D5 - - . "
         "E5 . D5 . C5 - D5 . E5 . G5 . C5 - - . ",
         0.5f},
        {Wave::Triangle, 0.3f,
         "C3 . G3 . C3 . G3 . F2 . C3 . F2 . C3 . "
         "C3 . G3 . C3 . G3 . F2 . C3 . G2 . D3 . "
         "D3 . A3 . D3 . A3 . C3 . G3 . G2 . D3 . "
         "C3 . G3 . F2 . C3 . G2 . D3 . C3 . G2 . "},
        {Wave::Noise, 0.08f,
         "x . . . x . . . x . . . x . . . x . . . x . . . x . . . x . x . "
         "x . . . x . . . x . . . x . . . x . . . x . . . x . x . x . x . "}}},
      {"BGMs/village_theme",
       100,
       2,
       {{Wave::Triangle, 0.35f,
         "G4 - A4 B4 D5 - B4 - A4 - G4 - E4 - - - "
         "G4 - A4 B4 D5 - E5 - D5 - B4 - A4 - - - "
         "B4 - D5 - E5 - D5 B4 A4 - G4 - E4 - G4 - "
         "A4 - B4 - A4 - G4 E4 G4 - - - - - . . "},
        {Wave::Square, 0.1f,
         "G3 . D4 . G3 . D4 . C3 . G3 . C3 . G3 . "
         "G3 . D4 . G3 . D4 . C3 . G3 . D3 . A3 . "
         "E3 . B3 . E3 . B3 . C3 . G3 . C3 . G3 . "
         "D3 . A3 . D3 . A3 . G3 . D4 . G3 . . . ",
         0.3f}}},
  };
  // The notes are still plain text here. A misspelt one throws from noteHz() when render() reaches
  // it, unlike the names in allSounds(), which become frequencies while the table is built.
  return music;
}

}  // namespace tools
