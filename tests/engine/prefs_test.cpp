/*
 * Checks that the preference store keeps values and their types across a save and reload, and that
 * it copes with interrupted saves and broken files. Most tests write through one Preferences
 * object and read through a newly built one, so what they see has passed through prefs.json in a
 * scratch folder. The last two use the shared store, which also writes itself out once changes
 * have stopped for a while.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/testing/harness.h"
#include "io_test_support.h"

using engine::Preferences;

TEST(Preferences, ValuesSurviveRestartWithTheirTypes) {
  ScratchHome home;
  {
    Preferences p;
    EXPECT_EQ(p.path(), home.path("prefs.json"));
    p.setInt("PREF_REMAIN_CHANGE_NICKNAME", 2);
    p.setInt("MIN", INT_MIN);
    p.setInt("MAX", INT_MAX);
    p.setFloat("BGM_VOLUME", 0.8f);
    p.setFloat("WHOLE", 3.0f);  // a whole float must not come back as an int
    // Non-ASCII bytes, quotes and a newline have to come back unchanged from the file.
    p.setString("NICKNAME", "\xE5\x95\x86\xE4\xBA\xBA \"quoted\"\n");
    p.setString("EMPTY", "");
    ASSERT_TRUE(p.save());
  }
  Preferences again;
  EXPECT_EQ(again.getInt("PREF_REMAIN_CHANGE_NICKNAME", 3), 2);
  EXPECT_EQ(again.getInt("MIN"), INT_MIN);
  EXPECT_EQ(again.getInt("MAX"), INT_MAX);
  EXPECT_EQ(again.getFloat("BGM_VOLUME"), 0.8f);
  EXPECT_EQ(again.getFloat("WHOLE"), 3.0f);
  // The value is stored as a float, so reading it as an int gives the default of -1 and not 3.
  EXPECT_EQ(again.getInt("WHOLE", -1), -1);
  EXPECT_EQ(again.getString("NICKNAME"), "\xE5\x95\x86\xE4\xBA\xBA \"quoted\"\n");
  // A stored empty string counts as present, so the default is not used for it.
  EXPECT_TRUE(again.has("EMPTY"));
  EXPECT_EQ(again.getString("EMPTY", "default"), "");
  EXPECT_FALSE(again.changed());
}

TEST(Preferences, MissingOrOtherTypedKeysReadAsDefault) {
  ScratchHome home;
  Preferences p;
  p.setString("S", "12");
  p.setInt("I", 7);
  struct Case {
    const char* key;
    int i;
    float f;
    std::string s;
  };
  // Each row gives what the three getters return for one key. Nothing is converted: the string
  // "12" does not read as a number, and the int 7 does not read as a float.
  const Case cases[] = {
      {"S", -1, -2.0f, "12"},
      {"I", 7, -2.0f, "dflt"},
      {"NONE", -1, -2.0f, "dflt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.getInt(c.key, -1), c.i) << c.key;
    EXPECT_EQ(p.getFloat(c.key, -2.0f), c.f) << c.key;
    EXPECT_EQ(p.getString(c.key, "dflt"), c.s) << c.key;
  }
  // A write of another type replaces the value and its type.
  p.setFloat("I", 1.5f);
  EXPECT_EQ(p.getInt("I", -1), -1);
  EXPECT_EQ(p.getFloat("I"), 1.5f);
}

TEST(Preferences, DeletesReachTheFile) {
  ScratchHome home;
  {
    Preferences p;
    p.setInt("A", 1);
    p.setInt("B", 2);
    p.setInt("C", 3);
    p.deleteKey("B");
    p.deleteKey("NOT_THERE");
    ASSERT_TRUE(p.save());
  }
  {
    Preferences p;
    EXPECT_TRUE(p.has("A"));
    EXPECT_FALSE(p.has("B"));
    p.deleteAll();
    EXPECT_FALSE(p.has("A"));
    // Clearing the store counts as a change; without that, saveIfChanged would have no reason to
    // write and the old keys would return on the next load.
    EXPECT_TRUE(p.changed());
    ASSERT_TRUE(p.saveIfChanged());
  }
  Preferences p;
  EXPECT_FALSE(p.has("A"));
  EXPECT_FALSE(p.has("C"));
}

TEST(Preferences, SaveStoppedMidwayKeepsOldStore) {
  ScratchHome home;
  {
    Preferences p;
    p.setString("LANGUAGE_CODE", "ja");
    ASSERT_TRUE(p.save());
    p.setString("LANGUAGE_CODE", "ko");
    engine::LogCapture log;
    // The new content reaches its place by a rename, so stopping before it leaves the old file
    // whole: "ja" is read back although "ko" is in memory. The switch is global and has to be
    // turned off again.
    engine::Files::setFailBeforeRenameForTest(true);
    EXPECT_FALSE(p.save());
    engine::Files::setFailBeforeRenameForTest(false);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(p.changed());  // still to be written
  }
  Preferences after;
  EXPECT_EQ(after.getString("LANGUAGE_CODE"), "ja");
}

TEST(Preferences, BrokenFileStartsEmptyAndIsRepairedBySave) {
  ScratchHome home;
  // "[1, 2]" is valid JSON but not an object, and it is handled as a broken store as well.
  const char* broken[] = {"{\"A\": 1,", "[1, 2]", "", "\x01\x02garbage"};
  for (const char* text : broken) {
    ASSERT_TRUE(engine::Files::write(home.path("prefs.json"), text));
    engine::LogCapture log;
    Preferences p;
    EXPECT_FALSE(p.has("A")) << text;
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << text;
    p.setInt("A", 5);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(Preferences().getInt("A"), 5);
  }
}

TEST(Preferences, ABrokenFileIsKeptBesideWhenTheStoreIsWrittenAgain) {
  ScratchHome home;
  const std::string broken[] = {"{\"UID\": \"a@example.com\", \"TOKEN\": ",
                                std::string("\x01\x02\0garbage", 10)};
  for (const std::string& text : broken) {
    ASSERT_TRUE(engine::Files::write(home.path("prefs.json"), text));
    Preferences p;
    EXPECT_EQ(p.brokenPath(), home.path("prefs(broken)"));
    p.setInt("A", 5);
    ASSERT_TRUE(p.save());
    // On the second round the copy from the first is still there, so this also shows that a newer
    // broken file replaces it.
    EXPECT_EQ(engine::Files::read(home.path("prefs(broken)")).value_or(""), text);
    EXPECT_EQ(Preferences().getInt("A"), 5);
  }
  // A sound store is not moved.
  engine::Files::remove(home.path("prefs(broken)"));
  Preferences().getInt("A");
  EXPECT_FALSE(engine::Files::exists(home.path("prefs(broken)")));
}

TEST(Preferences, SharedStoreUsesDataFolder) {
  ScratchHome home;
  Preferences::shared().setInt("SHOW_TIP", 0);
  ASSERT_TRUE(Preferences::shared().save());
  // Drops the store held in memory, so the next shared() has to read the file again.
  Preferences::resetShared();
  EXPECT_TRUE(Preferences::shared().has("SHOW_TIP"));
  EXPECT_TRUE(engine::Files::isFile(home.path("prefs.json")));
}

TEST(Preferences, SharedStoreWritesItselfOutAfterChangesSettle) {
  ScratchHome home;
  engine::testing::Harness h;
  const std::string file = home.path("prefs.json");
  h.advance(0.5);
  Preferences::shared().setFloat("SFX_VOLUME", 0.5f);
  h.advance(0.6);
  Preferences::shared().setFloat("BGM_VOLUME", 0.25f);  // a later change restarts the wait
  // Now 1.2 has passed since the first change but only 0.6 since the second, and nothing is
  // written yet. The further 0.5 below makes it 1.1 since the last change, which is enough.
  h.advance(0.6);
  EXPECT_FALSE(engine::Files::exists(file));
  h.advance(0.5);
  ASSERT_TRUE(engine::Files::exists(file));
  EXPECT_FALSE(Preferences::shared().changed());
  EXPECT_EQ(Preferences().getFloat("BGM_VOLUME"), 0.25f);
  EXPECT_EQ(Preferences().getFloat("SFX_VOLUME"), 0.5f);
}
