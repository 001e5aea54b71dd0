/*
 * Exercises the stored user settings: their defaults, the rules applied on writing and reading,
 * and which file each value ends up in. Ordinary values go through the shared Preferences, while
 * the token goes through the shared Credentials. Every test builds a CoreScratch before touching
 * either, since the expected defaults hold only when nothing is stored yet. Tests that compare
 * times also fix the clock.
 */
#include "core/user_pref.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "localization_test_support.h"

namespace {

constexpr int64_t kUnix = 1680674828;  // 2023-04-05 06:07:08 UTC

TEST(UserPrefs, FreshInstallDefaults) {
  CoreScratch scratch;
  engine::ScopedFixedClock clock(kUnix);
  EXPECT_EQ(UserPref::getLanguageCode(), "");
  EXPECT_FLOAT_EQ(UserPref::getBGMVolume(), 0.8f);
  EXPECT_FLOAT_EQ(UserPref::getSFXVolume(), 0.8f);
  EXPECT_TRUE(UserPref::isEnableNotifications());
  EXPECT_TRUE(UserPref::isTipOn());
  EXPECT_FALSE(UserPref::isDeveloperMode());
  EXPECT_FALSE(UserPref::isVerifiedAccount());
  EXPECT_FALSE(UserPref::isRegisteredAccount());
  EXPECT_FALSE(UserPref::isAskedRegister());
  EXPECT_EQ(UserPref::getRemainChangeNickname(), 3);
  EXPECT_EQ(UserPref::getUserId(), "");
  EXPECT_EQ(UserPref::getToken(), "");
  EXPECT_EQ(UserPref::getNickname(), "");
  EXPECT_EQ(UserPref::getDeviceId(), "");
  EXPECT_FALSE(UserPref::getCarriageListSortingDir());
  EXPECT_FALSE(UserPref::getVillageListSortingDir());
  EXPECT_EQ(UserPref::getCarriagePanelWidth(), 0);
  // This value means that no position is stored under that dialog name.
  EXPECT_FLOAT_EQ(UserPref::getDialogPosX("Market Dialog"), -9999.0f);
  EXPECT_FLOAT_EQ(UserPref::getDialogPosY("Market Dialog"), -9999.0f);
  // For a key that is not stored, the caller's own default comes back.
  EXPECT_TRUE(UserPref::getBool("ANY", true));
  // Without a stored time, the last save counts as exactly one day before the fixed clock.
  EXPECT_EQ(MyUtilsTime::getTimestamp(UserPref::getLastSaveDataTime()), "2023-04-04 06:07:08");
}

TEST(UserPrefs, StoredValuesAndTheirRules) {
  CoreScratch scratch;
  // An empty nickname is a legal value and reads back as empty.
  UserPref::setNickname("");
  EXPECT_EQ(UserPref::getNickname(), "");
  UserPref::setNickname("Mira");
  EXPECT_EQ(UserPref::getNickname(), "Mira");

  // Floats are stored as ints with the fraction dropped toward zero, so -7.9 becomes -7 and not
  // -8.
  struct Case {
    float value;
    int stored;
  } cases[] = {{123.9f, 123}, {-0.5f, 0}, {-7.9f, -7}, {0.0f, 0}};
  for (const auto& c : cases) {
    UserPref::setCarriagePanelWidth(c.value);
    EXPECT_EQ(UserPref::getCarriagePanelWidth(), c.stored) << c.value;
    UserPref::setVillageListSortingMode(c.value);
    EXPECT_EQ(UserPref::getVillageListSortingMode(), c.stored) << c.value;
  }

  // Only 1 reads as on; the sort directions are off unless the key holds exactly 1.
  engine::Preferences::shared().setInt(UserPref::PREF_CARRIAGE_LIST_SORTING_DIR, 2);
  EXPECT_FALSE(UserPref::getCarriageListSortingDir());
  UserPref::setCarriageListSortingDir(true);
  EXPECT_TRUE(UserPref::getCarriageListSortingDir());
  engine::Preferences::shared().setInt(UserPref::PREF_VERIFIED, 2);
  EXPECT_FALSE(UserPref::isVerifiedAccount());

  UserPref::setDialogPosX("Market Dialog", 12.5f);
  UserPref::setDialogPosY("Market Dialog", -3.0f);
  EXPECT_FLOAT_EQ(UserPref::getDialogPosX("Market Dialog"), 12.5f);
  EXPECT_FLOAT_EQ(UserPref::getDialogPosY("Market Dialog"), -3.0f);
  // The key is the dialog name followed by "_pos_x", so renaming a dialog loses its stored
  // position.
  EXPECT_TRUE(engine::Preferences::shared().has("Market Dialog_pos_x"));

  // The exact key texts, misspellings included, are what stored preferences depend on.
  UserPref::setUIDisplayModeAsNotched(true);
  UserPref::setVillagePanelHeight(40.0f);
  EXPECT_EQ(engine::Preferences::shared().getInt("UI_DIPLSAY_MODE_NOTCHED"), 1);
  EXPECT_EQ(engine::Preferences::shared().getInt("PREF_MAP_VILLAGE_PANEL_HEIGHT"), 40);
}

TEST(UserPrefs, ServerTimesReadBackAsUtcDates) {
  CoreScratch scratch;
  engine::ScopedFixedClock clock(kUnix);
  UserPref::updateLastSaveDataTime();
  EXPECT_EQ(UserPref::getLastSaveDataTime(),
            MyUtilsTime::parseTimestamp(std::string_view("2023-04-05 06:07:08")));
  // Resetting does not remove the time but moves it one day back from now, to 2023-04-04.
  UserPref::resetLastLoadDataTime();
  EXPECT_EQ(MyUtilsTime::getTimestamp(UserPref::getLastLoadDataTime()), "2023-04-04 06:07:08");
  engine::Preferences::shared().setString(UserPref::PREF_LAST_LOAD_DATA_TIME, "yesterday");
  // A stored text that is no date gives the minimum date, unlike a missing save time, which counts
  // as one day ago.
  EXPECT_EQ(UserPref::getLastLoadDataTime(), DateTime::minValue());
}

TEST(UserPrefs, TokenStaysOutOfThePreferenceFileAndTheLog) {
  CoreScratch scratch;
  // Opened before the token is set, so the check at the end covers every log line from setting to
  // rereading.
  engine::LogCapture log;
  const std::string token = "5f4dcc3b5aa765d61d8327deb882cf99";
  UserPref::setUserId("u-1");
  UserPref::setToken(token);
  // Writes the preferences out; the file is read directly below.
  UserPref::savePeference();
  EXPECT_EQ(UserPref::getToken(), token);
  EXPECT_FALSE(engine::Preferences::shared().has(UserPref::PREF_TOKEN));

  const auto prefsText = engine::Files::read(engine::Preferences::shared().path());
  ASSERT_TRUE(prefsText);
  // Finding the user id proves that the file holds this test's data, which gives the missing token
  // on the next line its meaning.
  EXPECT_NE(prefsText->find("u-1"), std::string::npos);
  EXPECT_EQ(prefsText->find(token), std::string::npos);

  const std::string credentialPath = engine::Credentials::shared().path();
  // The struct keyword is required, since stat is also the name of a function.
  struct stat st {};
  ASSERT_EQ(::stat(credentialPath.c_str(), &st), 0);
  // The mask leaves the permission bits without the file type; 0600 means read and write for the
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A fresh read of the files still finds it.
  engine::Credentials::resetShared();
  EXPECT_EQ(UserPref::getToken(), token);
  EXPECT_FALSE(log.contains(token));

  UserPref::setToken("");
  EXPECT_EQ(UserPref::getToken(), "");
}

TEST(UserPrefs, LanguageChangeWritesFlushesAndSwitchesOnlyWhenNeeded) {
  CoreScratch scratch;
  const std::string prefsPath = engine::Preferences::shared().path();
  // The stored code and the active language differ on purpose: "ko" is stored while "ja" is
  // active. If both were "ko", a needless switch could not be noticed. Writing through Preferences
  // also leaves the file unwritten, which the exists() check relies on.
  engine::Preferences::shared().setString(UserPref::PREF_LANGUAGE_CODE, "ko");
  LocalizationManager::setLanguage("ja");
  {
    engine::LogCapture log;
    UserPref::setLanguageCode("ko", false);
    EXPECT_TRUE(log.contains("same language, no need to change..."));
  }
  EXPECT_FALSE(engine::Files::exists(prefsPath)) << "an unchanged code is not flushed";
  EXPECT_EQ(LocalizationManager::getLanguage(), "ja") << "an unchanged code does not re-initialise the texts";

  // With true, the same code is flushed and applied even though nothing changed.
  UserPref::setLanguageCode("ko", true);
  EXPECT_TRUE(engine::Files::exists(prefsPath));
  EXPECT_EQ(LocalizationManager::getLanguage(), "ko");

  // Called without the second argument: a code that differs from the stored one is written,
  // flushed and applied.
  UserPref::setLanguageCode("zh-TW");
  EXPECT_EQ(UserPref::getLanguageCode(), "zh-TW");
  EXPECT_EQ(LocalizationManager::getLanguage(), "zh-TW");
  const auto text = engine::Files::read(prefsPath);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("zh-TW"), std::string::npos);
}

TEST(UserPrefs, ResetForgetsEverythingIncludingIntroFlagsAndToken) {
  CoreScratch scratch;
  UserPref::set("MapScene", 1);
  UserPref::setBool("Flag", true);
  UserPref::setBGMVolume(0.1f);
  UserPref::setToken("secret-token");
  {
    engine::LogCapture log;
    // The token is kept apart from the preferences, so a reset has to clear both stores.
    UserPref::reset();
    EXPECT_TRUE(log.contains("clear all preferneces!"));
  }
  // The defaults passed here differ from the values stored above, so a surviving entry would show.
  EXPECT_EQ(UserPref::get("MapScene", 0), 0);
  EXPECT_FALSE(UserPref::getBool("Flag", false));
  EXPECT_FLOAT_EQ(UserPref::getBGMVolume(), 0.8f);
  EXPECT_EQ(UserPref::getToken(), "");
}

}  // namespace
