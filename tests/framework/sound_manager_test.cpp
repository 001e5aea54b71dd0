/*
 * Plays effects and music through the static SoundManager calls and checks names, slots, volumes
 * and lifetimes. Effects start one-shot sources, which the tests count with oneShots(), while
 * limited effects also hold a slot under their full clip name for a share of the clip's length.
 * Music runs on one shared source and is remembered by name. The manager and the preferences are
 * shared state, so the fixture empties the preferences and runs init() before the test body. The
 * clip lengths registered there decide the times used below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "framework_test_support.h"
#include "world/game_manager.h"

namespace {

using fwtest::FrameworkTest;

class SoundManagerTest : public FrameworkTest {
 protected:
  SoundManagerTest() {
    // Stored volumes must be gone before init(), which reads them; otherwise values saved by an
    // earlier test would replace the 0.8 defaults checked below.
    engine::Preferences::resetShared();
    engine::Preferences::shared().deleteAll();
    addClip("Sounds/click/click1_sound", 1.0f);
    addClip("Sounds/cash_register_sound", 1.0f);
    addClip("Sounds/open_chest_sound", 2.0f);
    addClip("Sounds/coin_sound", 0.5f);
    addClip("BGMs/title", 30.0f);
    addClip("BGMs/map", 30.0f);
    SoundManager::init();
  }
  // Gives an empty string both when there is no music source and when the source has no clip.
  static std::string musicName() {
    auto* src = SoundManager::Instance()->musicSource.get();
    return src && src->clip ? src->clip->name() : std::string();
  }
};

// The suffix is added when the name lacks it, and the slot is booked under the resulting clip
// name, so asking for the count by the short name finds 0. An index goes between the name and the
// suffix.
TEST_F(SoundManagerTest, EffectNamesGetTheSoundSuffixAndAreCountedUnderIt) {
  engine::AudioSource* s = SoundManager::playWithCheck("open_chest", 1, 0.1f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip->name(), "Sounds/open_chest_sound");
  EXPECT_EQ(SoundManager::getPlayingCount("open_chest_sound"), 1);
  EXPECT_EQ(SoundManager::getPlayingCount("open_chest"), 0);
  EXPECT_EQ(SoundManager::indexedName("error/error", 1), "error/error1_sound");
}

TEST_F(SoundManagerTest, SlotLimitsHoldForAShareOfTheClip) {
  // A named effect holds its one slot for a tenth of its one-second clip.
  SoundManager::playClick(1);
  SoundManager::playClick(1);
  EXPECT_EQ(oneShots(), 1);
  harness.advance(0.09, 0.01);
  SoundManager::playClick(1);
  EXPECT_EQ(oneShots(), 1);
  // At 0.09 seconds the 0.1 second slot is still held; at 0.11 it is free. The first click's
  // source is still sounding then, hence two one-shots.
  harness.advance(0.02, 0.01);
  SoundManager::playClick(1);
  EXPECT_EQ(oneShots(), 2);

  // Five cash registers at once, the sixth only after half a clip since the first.
  std::vector<bool> started;
  for (int i = 0; i < 6; ++i)
    started.push_back(SoundManager::playWithCheck("cash_register_sound", 5, 0.5f) != nullptr);
  EXPECT_EQ(started, (std::vector<bool>{true, true, true, true, true, false}));
  EXPECT_EQ(SoundManager::getPlayingCount("cash_register_sound"), 5);
  // Half of the one-second clip is 0.5: the sixth is refused at 0.45 seconds and starts at 0.51.
  harness.advance(0.45, 0.01);
  EXPECT_EQ(SoundManager::playWithCheck("cash_register_sound", 5, 0.5f), nullptr);
  harness.advance(0.06, 0.01);
  EXPECT_NE(SoundManager::playWithCheck("cash_register_sound", 5, 0.5f), nullptr);
  // The last start, at 0.51 seconds, held its slot until about 1.01, so by 1.11 the count is back
  // to 0.
  harness.advance(0.6, 0.01);
  EXPECT_EQ(SoundManager::getPlayingCount("cash_register_sound"), 0);
}

TEST_F(SoundManagerTest, LimitsOfZeroOrBelowPlayNothingAndMinusOneIsUnlimited) {
  struct Case {
    int limit;
    bool plays;
  };
  for (const Case c : {Case{0, false}, Case{-2, false}, Case{-1, true}}) {
    EXPECT_EQ(SoundManager::play("coin", 0.0f, c.limit) != nullptr, c.plays) << c.limit;
  }
  // Leaving the limit out behaves like -1. The one unlimited start above and these four make five
  // sources, and none of them is counted in a slot.
  for (int i = 0; i < 4; ++i) EXPECT_NE(SoundManager::play("coin"), nullptr);
  EXPECT_EQ(SoundManager::getPlayingCount("coin_sound"), 0);
  EXPECT_EQ(oneShots(), 5);
}

TEST_F(SoundManagerTest, MissingClipsAndNamesWarnAndTakeNoSlot) {
  engine::LogCapture log;
  EXPECT_EQ(SoundManager::playWithCheck("no_such", 1, 0.1f), nullptr);
  EXPECT_EQ(SoundManager::play(""), nullptr);
  EXPECT_EQ(SoundManager::playClip(nullptr), nullptr);
  // An unknown name is reported with its suffix already added, which helps when looking for the
  // clip that is missing.
  EXPECT_TRUE(log.contains("cannot get the clip data! soundEffectName: no_such_sound"));
  EXPECT_TRUE(log.contains("soundEffectName is null!"));
  EXPECT_TRUE(log.contains("clip is null!"));
  EXPECT_EQ(SoundManager::getPlayingCount("no_such_sound"), 0);
  EXPECT_EQ(oneShots(), 0);
}

TEST_F(SoundManagerTest, MutedManagerStartsNothing) {
  SoundManager::Instance()->bMute = true;
  EXPECT_EQ(SoundManager::play("coin"), nullptr);
  SoundManager::playBGM("title");
  EXPECT_EQ(oneShots(), 0);
  EXPECT_FALSE(SoundManager::isPlayingBGM());
  // The name is taken all the same.
  EXPECT_EQ(SoundManager::getCurrBgmName(), "title");
}

// A volume of 0 does not skip the effect: the source is still made and the slot is still taken, so
// limits work the same with the sound turned down.
TEST_F(SoundManagerTest, SilentEffectsStillTakeTheirSlots) {
  SoundManager::setSFXVolume(0.0f);
  engine::AudioSource* s = SoundManager::playWithCheck("click/click1_sound", 1, 0.1f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->volume(), 0.0f);
  EXPECT_EQ(SoundManager::getPlayingCount("click/click1_sound"), 1);
  // An explicit volume wins over the preference.
  engine::AudioSource* loud = SoundManager::play("coin", 0.0f, -1, 0.5f);
  EXPECT_EQ(loud->volume(), 0.5f);
}

TEST_F(SoundManagerTest, PitchOffsetDrawsAroundOne) {
  // A fixed seed makes the twenty draws the same on each run. An offset of 0.1 allows 0.9 to 1.1,
  // and an offset of 0 gives exactly 1.
  engine::Random::seed(11);
  for (int i = 0; i < 20; ++i) {
    engine::AudioSource* s = SoundManager::play("coin", 0.1f);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->pitch, 0.9f);
    EXPECT_LE(s->pitch, 1.1f);
  }
  EXPECT_EQ(SoundManager::play("coin", 0.0f)->pitch, 1.0f);
}

TEST_F(SoundManagerTest, OneShotObjectsGoAfterTheirClipAndLoopsStay) {
  // A Ref turns false once its object is destroyed, which a plain pointer could not show. The coin
  // clip lasts 0.5 seconds, so its object is there at 0.45 and gone at 0.55, while the loop
  // outlives its two-second clip.
  engine::Ref<engine::GameObject> shot(SoundManager::play("coin")->gameObject());
  engine::Ref<engine::GameObject> loop(SoundManager::playWithLoop("open_chest")->gameObject());
  EXPECT_EQ(shot->name(), "One shot audio");
  harness.advance(0.45, 0.01);
  EXPECT_TRUE(shot);
  harness.advance(0.1, 0.01);
  EXPECT_FALSE(shot);
  harness.advance(5.0, 0.1);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->getComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(SoundManagerTest, TheSameTuneByNameStartsOnceUntilTheNameIsCleared) {
  engine::LogCapture log;
  SoundManager::playBGM("title");
  EXPECT_TRUE(SoundManager::isPlayingBGM());
  EXPECT_EQ(musicName(), "BGMs/title");
  SoundManager::playBGM("title");
  EXPECT_TRUE(log.contains("already playing the BGM."));
  SoundManager::stopBGM();
  // Without this the message from the earlier call would satisfy the next check.
  log.clear();
  SoundManager::playBGM("title");
  EXPECT_TRUE(log.contains("already playing the BGM."));
  EXPECT_FALSE(SoundManager::isPlayingBGM());
  // The repeat check goes by the remembered name and not by whether music is sounding. Stopping
  // keeps the name, so the same tune can start again only after the name is cleared.
  SoundManager::clearCurrBgmName();
  SoundManager::playBGM("title");
  EXPECT_TRUE(SoundManager::isPlayingBGM());
  // A missing tune plays silence and still becomes the current name.
  SoundManager::playBGM("nothing_here");
  EXPECT_FALSE(SoundManager::isPlayingBGM());
  EXPECT_EQ(SoundManager::getCurrBgmName(), "nothing_here");
  // A clip object is played as music and forgets the name.
  SoundManager::playBGM(engine::AudioClips::find("BGMs/map"));
  EXPECT_EQ(SoundManager::getCurrBgmName(), "");
  EXPECT_EQ(musicName(), "BGMs/map");
}

TEST_F(SoundManagerTest, MusicControlsNeedATuneFirstAndVolumesAreStored) {
  // With no tune chosen yet, both calls must do nothing and must not fail.
  SoundManager::resumeBGM();
  SoundManager::pauseBGM();
  EXPECT_FALSE(SoundManager::isPlayingBGM());
  EXPECT_FLOAT_EQ(SoundManager::Instance()->bgmVolume, 0.8f);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->sfxVolume, 0.8f);
  SoundManager::playBGM("map");
  SoundManager::pauseBGM();
  EXPECT_FALSE(SoundManager::isPlayingBGM());
  SoundManager::resumeBGM();
  EXPECT_TRUE(SoundManager::isPlayingBGM());
  SoundManager::setBGMVolume(0.0f);
  EXPECT_EQ(SoundManager::Instance()->musicSource->volume(), 0.0f);
  SoundManager::setSFXVolume(0.3f);
  // The fallback of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_FLOAT_EQ(engine::Preferences::shared().getFloat("BGM_VOLUME", -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(engine::Preferences::shared().getFloat("SFX_VOLUME", -1.0f), 0.3f);
  // A new run reads them back.
  SoundManager::Instance()->bgmVolume = -1.0f;
  SoundManager::init();
  EXPECT_EQ(SoundManager::Instance()->bgmVolume, 0.0f);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->sfxVolume, 0.3f);
}

TEST_F(SoundManagerTest, ATunePlayerStartsItsTuneAfterItsDelay) {
  engine::GameObject& obj = engine::GameObject::create("bgm");
  // The object stays inactive until its fields are set, so the player starts with the right tune
  // and delay. Counted from activation, 0.4 seconds is too early for a delay of 0.5 and 0.6 is
  // late enough.
  obj.setActive(false);
  BGMPlayer& p = obj.addComponent<BGMPlayer>();
  p.bgmName = "map";
  p.delayTime = 0.5f;
  obj.setActive(true);
  harness.advance(0.4, 0.01);
  EXPECT_FALSE(SoundManager::isPlayingBGM());
  harness.advance(0.2, 0.01);
  EXPECT_TRUE(SoundManager::isPlayingBGM());
  EXPECT_EQ(SoundManager::getCurrBgmName(), "map");
}

TEST_F(SoundManagerTest, ALoopedEffectRepeatsUntilItsTimeIsUp) {
  // Each start of the effect is a new one-shot source: note when each first appears.
  std::vector<engine::ObjectId> known;  // ids, not addresses: a freed source's memory may be reused
  std::vector<double> startedAt;
  const double t0 = engine::Time::timeD();
  auto look = [&] {
    for (engine::GameObject* root : engine::World::roots()) {
      auto* src = root->getComponent<engine::AudioSource>();
      if (!src || std::find(known.begin(), known.end(), src->objectId()) != known.end()) continue;
      known.push_back(src->objectId());
      startedAt.push_back(engine::Time::timeD() - t0);
    }
  };
  // Starts fall at 0, 0.5, 1 and 1.5 seconds, and none at 2, when the time is up. The look before
  // the first step catches the immediate start. The last clip ends at about 2 seconds, well inside
  // the 3 seconds stepped, so no source remains.
  SoundManager::loopPlaySoundEffect("coin", 2.0f, 0.5f);
  look();
  for (int i = 0; i < 300; ++i) {
    harness.step(0.01);
    look();
  }
  ASSERT_EQ(startedAt.size(), 4u);
  for (size_t i = 0; i < startedAt.size(); ++i)
    EXPECT_NEAR(startedAt[i], 0.5 * static_cast<double>(i), 0.011);
  EXPECT_EQ(oneShots(), 0);
}

}  // namespace
