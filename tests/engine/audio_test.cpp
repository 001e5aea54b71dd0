/*
 * Checks clip loading, source playback and the presence of the game's sound files. The fixture
 * writes small silent WAV files of known length into a temporary folder and makes it the search
 * root, so a resource path such as BGMs/theme leads to a file with a length the test can name.
 * Playback tests then move time with the harness instead of waiting, and compare the source's
 * state and position. The clip cache and the search roots are static, so the fixture and the last
 * test clear both before adding a root of their own.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {
// A mono 16-bit PCM file of the given length.
void writeWav(const std::filesystem::path& file, int rate, float seconds) {
  std::filesystem::create_directories(file.parent_path());
  // The sample count is truncated before it is doubled, so the data holds whole 16-bit samples. At
  // 22050 Hz, 0.5 seconds gives 11025 samples and 22050 bytes.
  const uint32_t bytes = static_cast<uint32_t>(rate * seconds) * 2;
  std::ofstream out(file, std::ios::binary);
  // Both helpers write the value's bytes as they lie in memory. WAV fields are little-endian, so
  // this relies on a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the tag and the size field itself: 4 bytes for WAVE, 24 for the fmt
  // chunk, 8 for the data header, then the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // Length of the fmt body, which must match the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 =
  // 16.
  u32(16);
  // Format tag 1 means plain PCM; the next field is the channel count.
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  // Bytes per second: one channel of two-byte samples, so 22050 Hz gives 44100.
  u32(static_cast<uint32_t>(rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  std::string silence(bytes, '\0');
  out.write(silence.data(), bytes);
}

struct AudioFixture : ::testing::Test {
  // One folder per process: ctest runs tests side by side.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("wm_audio_test_" + std::to_string(getpid()));
  engine::testing::Harness h;
  void SetUp() override {
    // Process ids are reused, so a run that ended early may have left a folder of this name.
    std::filesystem::remove_all(root);
    writeWav(root / "Sounds/click/click1_sound.wav", 22050, 0.5f);
    writeWav(root / "BGMs/theme.wav", 11025, 2.0f);
    std::filesystem::create_directories(root / "Sounds");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // lookup opens it. The file exists but has no RIFF header, which sets this case apart from a
    // missing clip.
    std::ofstream(root / "Sounds/broken_sound.wav") << "not a wave";
    AudioClips::clearSearchRoots();
    AudioClips::unloadAll();
    AudioClips::addSearchRoot(root.string());
  }
  void TearDown() override {
    AudioClips::unloadAll();
    AudioClips::clearSearchRoots();
    std::filesystem::remove_all(root);
  }
};
}  // namespace

TEST_F(AudioFixture, ClipsLoadByResourcePathWithTheirLength) {
  auto click = AudioClips::get("Sounds/click/click1_sound");
  ASSERT_TRUE(click);
  EXPECT_FLOAT_EQ(click->length(), 0.5f);
  EXPECT_EQ(AudioClips::get("Sounds/click/click1_sound"), click);  // loaded once
  ASSERT_TRUE(AudioClips::get("BGMs/theme"));
  EXPECT_FLOAT_EQ(AudioClips::get("BGMs/theme")->length(), 2.0f);

  struct Case {
    const char* path;
    const char* warning;
  };
  // The last path names a file that does exist once the parent step is followed, so its null
  // result shows that such paths are refused, not that the file is absent.
  const Case misses[] = {
      {"Sounds/nothing_sound", "no clip Sounds/nothing_sound"},
      {"Sounds/broken_sound", "not a PCM WAV"},
      {"Sounds/../BGMs/theme", "no clip"},
  };
  for (const Case& c : misses) {
    // A new capture for each case keeps an earlier warning from satisfying a later check.
    LogCapture log;
    EXPECT_EQ(AudioClips::get(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.contains(c.warning)) << c.path << ": " << log.text();
  }
}

TEST_F(AudioFixture, OneShotSourcesGoAfterTheirClipAndLoopsStay) {
  auto clip = AudioClips::get("Sounds/click/click1_sound");
  AudioSource* once = AudioSource::playClipAtPoint(clip, {1, 2, 0}, 0.4f);
  AudioSource* looped = AudioSource::playClipAtPoint(clip, {}, 2.0f, true);
  ASSERT_TRUE(once && looped);
  // The one-shot's object is destroyed during the test, which leaves the raw pointer dangling. The
  // Ref turns false instead, so it is what gets asked afterwards.
  Ref<GameObject> onceObj = &once->gameObject();
  Ref<GameObject> loopObj = &looped->gameObject();
  EXPECT_FLOAT_EQ(once->volume(), 0.4f);
  EXPECT_FLOAT_EQ(looped->volume(), 1.0f);  // clamped
  EXPECT_TRUE(once->isPlaying());
  // The clip lasts 0.5 seconds: at 0.4 it still plays, and the next step to 0.6 takes it past the
  // end.
  h.advance(0.4);
  EXPECT_TRUE(onceObj);
  EXPECT_TRUE(once->isPlaying());
  h.advance(0.2);
  EXPECT_FALSE(onceObj);  // removed after its clip
  h.advance(3.0);
  ASSERT_TRUE(loopObj);
  EXPECT_TRUE(looped->isPlaying());
  // 0.4 + 0.2 + 3.0 = 3.6 seconds have passed, which is seven full rounds of 0.5 and 0.1 into the
  // eighth. The tolerance leaves room for time moving in frames.
  EXPECT_NEAR(looped->time(), std::fmod(3.6f, 0.5f), 0.02f);
}

TEST_F(AudioFixture, MusicSourcePausesResumesAndStops) {
  GameObject& holder = GameObject::create("Music");
  AudioSource& music = holder.addComponent<AudioSource>();
  music.clip = AudioClips::get("BGMs/theme");
  music.setVolume(0.8f);
  music.play();
  h.advance(0.5);
  music.pause();
  EXPECT_FALSE(music.isPlaying());
  h.advance(5.0);  // paused time does not count
  EXPECT_NEAR(music.time(), 0.5f, 0.02f);
  music.unPause();
  EXPECT_TRUE(music.isPlaying());
  h.advance(1.0);
  EXPECT_NEAR(music.time(), 1.5f, 0.02f);
  music.setVolume(0.3f);  // at once, while playing
  EXPECT_FLOAT_EQ(music.volume(), 0.3f);
  // The position was 1.5 in a clip of 2.0 seconds, so one more second runs past its end.
  h.advance(1.0);
  EXPECT_FALSE(music.isPlaying());  // played out; not looping
  music.stop();
  music.unPause();  // a stopped source starts again from the start
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.0f, 0.001f);

  // The app's pause silences what plays and brings back only that.
  GameObject& other = GameObject::create("Other");
  // Has a clip but is never played, so it would show up if ending the app's pause started every
  // source instead of the ones it had silenced.
  AudioSource& idle = other.addComponent<AudioSource>();
  idle.clip = music.clip;
  h.pauseApp(true);
  EXPECT_FALSE(music.isPlaying());
  h.pauseApp(false);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(idle.isPlaying());
}

// Runs without the fixture because it reads the real asset folder, found relative to the running
// executable. Where the assets were not generated it is skipped, not failed.
TEST(GeneratedSounds, EveryEffectTheGamePlaysExists) {
  // The build writes the generated sound beside the test folder.
  const auto assets = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
  if (!std::filesystem::exists(assets / "Sounds")) GTEST_SKIP() << "assets not generated in " << assets;
  // Loaded clips are kept by path, and the fixture also uses Sounds/click/click1_sound, so the
  // cache is emptied before the real folder becomes the root.
  AudioClips::unloadAll();
  AudioClips::clearSearchRoots();
  AudioClips::addSearchRoot(assets.string());
  // Paths are relative to Sounds/ and carry no extension. A name added here makes its file
  // required.
  const char* names[] = {"error/error1_sound",
                         "error/error2_sound",
                         "error/error_big_sound",
                         "notify/notify1_sound",
                         "notify/notify2_sound",
                         "notify/notify3_sound",
                         "click/click1_sound",
                         "beep/beep1_sound",
                         "beep/beep2_sound",
                         "level_up/level_up1_sound",
                         "level_up/level_up2_sound",
                         "gain/gain3_sound",
                         "get/get1_sound",
                         "get/get2_sound",
                         "get/get3_sound",
                         "put/put1_sound",
                         "put/put2_sound",
                         "put/put4_sound",
                         "put/put5_sound",
                         "pickup/pickup1_sound",
                         "pickup/pickup2_sound",
                         "remove/remove1_sound",
                         "remove/remove3_sound",
                         "reset/reset1_sound",
                         "unlock/unlock1_sound",
                         "power_up/power_up4_sound",
                         "power_up/power_up6_sound",
                         "chop/chop1_sound",
                         "knife/knife1_sound",
                         "footstep/footstep1_sound",
                         "magic/cast_magic_1_sound",
                         "buy_sound",
                         "cancel_sound",
                         "reveal_sound",
                         "jump_sound",
                         "voice/yell_sound",
                         "voice/no_sound",
                         "voice/oh_yes_sound",
                         "attack/attack_miss_sound",
                         "attack/attack_punch_sound",
                         "crystal_sound",
                         "counting_sound",
                         "cash_register_sound",
                         "fighting_sound",
                         "coin_sound",
                         "carriage_sound",
                         "turn_page_sound",
                         "open_chest_sound",
                         "build_sound",
                         "cut_tree_sound",
                         "trees_sound",
                         "tavern_sound",
                         "crowd_sound",
                         "bell_sound",
                         "cough_sound",
                         "debris_sound",
                         "pencil_sound",
                         "pause_sound",
                         "object_appear_sound",
                         "dialog_show_sound",
                         "dialog_hide_sound",
                         "horse_breath_sound",
                         "text_typing_sound",
                         "dead_human_sound",
                         "dead_monster_sound"};
  for (const char* n : names) {
    auto clip = AudioClips::find(std::string("Sounds/") + n);
    ASSERT_TRUE(clip) << n;
    // The lower bound catches a file that loads but holds next to no samples.
    EXPECT_GT(clip->length(), 0.01f) << n;
    EXPECT_LT(clip->length(), 3.0f) << n;  // effects, not tunes
  }
  // Tunes must last over 5 seconds while effects stay under 3, so an effect saved under a tune's
  // name fails.
  for (const char* tune : {"BGMs/title_theme", "BGMs/map_theme", "BGMs/village_theme"}) {
    auto clip = AudioClips::find(tune);
    ASSERT_TRUE(clip) << tune;
    EXPECT_GT(clip->length(), 5.0f) << tune;
  }
  // Leaves no asset clips or root behind for tests that run later in the same process.
  AudioClips::unloadAll();
  AudioClips::clearSearchRoots();
}
