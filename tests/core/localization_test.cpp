/*
 * Checks text lookup, language switching, and the localised duration and direction strings. The
 * fixture serves small in-memory tables through a reader installed in the shared service, then
 * runs the manager's init, so its tests start with English texts. Two pieces of state must be kept
 * apart: the stored language code, which the GameManagerLanguage tests read, and the current
 * language, from whose table getString takes its texts. The tests after the fixture's either need
 * no table or load the words from the asset root that CoreScratch registers.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/language.h"
#include "core/localization_manager.h"
#include "core/localization_service.h"
#include "core/localization_utils.h"
#include "core/user_pref.h"
#include "core/utils_time.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "localization_test_support.h"

namespace {

// Small tables served instead of the game's resources.
class LocalizationFixture : public ::testing::Test {
 protected:
  // CoreScratch has already reset the service when this runs. The reader goes in before init so
  // that the manager starts from these tables and not from the asset folder.
  void SetUp() override {
    // The code xx is listed but has no table below, so a test can see that such a language is
    // dropped.
    files_["Localization/languages"] =
        R"({"languages": [{"code": "en", "name": "English"}, {"code": "ja", "name": "JA"},
                          {"code": "xx", "name": "missing table"}]})";
    // A number inside {[ ]} names a parameter. A key inside it, as in S_WITH_TAGS, is replaced by
    // that key's text when the call asks for tag detection.
    files_["Localization/en"] = R"({
      "S_PRICE": "Buy {[0]} for {[1]} gold",
      "S_LEVEL": "Level",
      "S_SECONDS": "{[0]} sec", "S_MINUTES": "{[0]} min", "S_HOURS": "{[0]} hr", "S_DAYS": "{[0]} days",
      "S_AGO_SUFFIX": "ago",
      "S_EMPTY": "",
      "S_WITH_TAGS": "Sell {[S_POPMSG_GOOD]} at {[Name/S_MARKET]} for {[0]}",
      "Popup/S_POPMSG_GOOD": "wool",
      "Popup/S_POPMSG_TRADE_FAILED": "The trade failed.",
      "Name/S_MARKET": "the market",
      "Item/S_ITEM_101": "Iron ore",
      "S_GOT_ITEM": "Got {[0]}",
      "Language/S_LANG_EN": "English", "Language/S_LANG_JA": "Japanese"
    })";
    files_["Localization/ja"] = R"({
      "S_HOURS": "{[0]}時間", "S_AGO_SUFFIX": "前", "S_LEVEL": "レベル",
      "Language/S_LANG_EN": "英語", "Language/S_LANG_JA": "日本語"
    })";
    // The reader holds a pointer to the fixture and looks in files_ at each call. A path that is
    // not in the map gives nullopt, which stands for a table that does not exist.
    LocalizationService::shared().setTextReader(
        [this](const std::string& path) -> std::optional<std::string> {
          const auto it = files_.find(path);
          if (it == files_.end()) return std::nullopt;
          return it->second;
        });
    LocalizationManager::Instance()->init();
  }

  // Declared before files_, so it is built first and destroyed last. Its constructor moves the
  // preferences into a temporary folder and clears the managers left by an earlier test.
  CoreScratch scratch_;
  std::map<std::string, std::string> files_;
};

TEST_F(LocalizationFixture, TextsWithoutKeysComeBackUnchanged) {
  engine::LogCapture log;
  EXPECT_EQ(MyUtilsLocalization::getString("Hello there"), "Hello there");
  EXPECT_EQ(MyUtilsLocalization::getString(""), "");
  // Counted before the next lookup, because that one does log. Neither text above contains "S_",
  // so neither is treated as a key.
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
  // A word that happens to hold "S_" is looked up, misses and is shown as written.
  EXPECT_EQ(MyUtilsLocalization::getString("BUS_STOP"), "BUS_STOP");
  EXPECT_TRUE(log.contains("cannot get the key: BUS_STOP"));
  // An empty text counts as missing.
  EXPECT_EQ(MyUtilsLocalization::getString("S_EMPTY"), "S_EMPTY");
}

// The steps build on each other: each expected text depends on the parameters left by the calls
// before it, so they cannot be reordered.
TEST_F(LocalizationFixture, ParametersPersistUntilOverwritten) {
  EXPECT_EQ(MyUtilsLocalization::getString("S_PRICE", "wool", 30), "Buy wool for 30 gold");
  // A null argument leaves its parameter at the previous value.
  EXPECT_EQ(MyUtilsLocalization::getString("S_PRICE", 5, nullptr), "Buy 5 for 30 gold");
  // nullopt acts like a null argument, so the 5 stays. The float is written without padding zeros.
  EXPECT_EQ(MyUtilsLocalization::getString("S_PRICE", std::nullopt, 2.5f), "Buy 5 for 2.5 gold");
  // Parameters are stored by position, with the index as text for a name. Only two have been set,
  // so "7" has no value.
  EXPECT_EQ(LocalizationManager::Instance()->GetParameterValue("0").value_or("-"), "5");
  EXPECT_FALSE(LocalizationManager::Instance()->GetParameterValue("7"));
  // Sets parameter 0 without looking up a text. The null leaves parameter 1 at 2.5, which the next
  // lookup then shows.
  MyUtilsLocalization::setStringParameter("iron", nullptr);
  EXPECT_EQ(MyUtilsLocalization::getString("S_PRICE"), "Buy iron for 2.5 gold");
  // A parameter that is itself a key is shown translated.
  EXPECT_EQ(MyUtilsLocalization::getString("S_GOT_ITEM", "Item/S_ITEM_101"), "Got Iron ore");
}

// The manager supplies the parameter values only while it is registered with the service. init has
// registered it before this test begins.
TEST_F(LocalizationFixture, ParameterSourceRegistrationFollowsActivation) {
  auto* manager = LocalizationManager::Instance();
  auto& service = LocalizationService::shared();
  int refreshed = 0;
  // Counts only the forced notifications, so an unforced one would not change the number.
  const int id = service.addLocalizeListener([&refreshed](bool force) { refreshed += force ? 1 : 0; });
  manager->onActivated();  // already registered: nothing happens
  EXPECT_EQ(refreshed, 0);
  manager->onDeactivated();
  EXPECT_FALSE(service.hasParamSource(manager));
  // With no source registered, the placeholders stay as written although arguments are passed.
  EXPECT_EQ(MyUtilsLocalization::getString("S_PRICE", "a", "b"), "Buy {[0]} for {[1]} gold");
  manager->onActivated();
  EXPECT_TRUE(service.hasParamSource(manager));
  // One forced refresh came from the activation that really registered the source; the redundant
  // call above added none.
  EXPECT_EQ(refreshed, 1);
  // The listener refers to a local variable while the service is shared between tests, so it has
  // to be removed before this function returns.
  service.removeLocalizeListener(id);
}

TEST_F(LocalizationFixture, CategoryDetection) {
  // A missing key comes back as the key that was looked up, which shows the category added.
  struct Case {
    const char* key;
    const char* looked;
  } cases[] = {
      {"S_POPMSG_NONE", "Popup/S_POPMSG_NONE"},
      {"Popup/S_POPMSG_NONE", "Popup/S_POPMSG_NONE"},
      {"S_NONE", "S_NONE"},
      {"S_CREATURE_X", "Creature/S_CREATURE_X"},
      {"S_SKILL_X", "Skill/S_SKILL_X"},
      {"S_ITEM_X", "Item/S_ITEM_X"},
      {"S_ATTR_X", "Attribute/S_ATTR_X"},
      {"S_INTRO_X", "Intro/S_INTRO_X"},
      {"S_TIP_X", "Tip/S_TIP_X"},
      {"S_TUT_X", "Tutorial/S_TUT_X"},
      {"S_SYS_X", "System/S_SYS_X"},
      {"XS_SYS_X", "XS_SYS_X"},  // the prefix must start the key
  };
  engine::LogCapture log;
  for (const auto& c : cases)
    EXPECT_EQ(MyUtilsLocalization::getStringWithDetection(c.key), c.looked) << c.key;
  // The bare key and the full key reach the same entry: the category is added when it is absent
  // and not added a second time when it is present.
  EXPECT_EQ(MyUtilsLocalization::getStringWithDetection("S_POPMSG_TRADE_FAILED"), "The trade failed.");
  EXPECT_EQ(MyUtilsLocalization::getStringWithDetection("Popup/S_POPMSG_TRADE_FAILED"), "The trade failed.");
  EXPECT_EQ(MyUtilsLocalization::getStringWithDetection("S_LEVEL"), "Level");
  EXPECT_EQ(MyUtilsLocalization::getStringWithDetection(""), "");
  // getString itself adds no category.
  EXPECT_EQ(MyUtilsLocalization::getString("S_POPMSG_TRADE_FAILED"), "S_POPMSG_TRADE_FAILED");
}

TEST_F(LocalizationFixture, TagsExpandToTheirTexts) {
  // Eight tags go in and six come out, so the list stops at six and drops the rest without regard
  // to their content.
  EXPECT_EQ(MyUtilsLocalization::getTextTagList("{[A]}{[B]}{[C]}{[D]}{[E]}{[F]}{[G]}{[H]}"),
            (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  {
    engine::LogCapture log;
    // The unclosed tag is logged and left out, while the tag found before it is kept.
    EXPECT_EQ(MyUtilsLocalization::getTextTagList("x {[A]} y {[B"), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(log.contains("there is no ending tag! content: x {[A]} y {[B"));
  }
  // Three kinds of tag are resolved here: S_POPMSG_GOOD first gains the Popup category and gives
  // wool, Name/S_MARKET is looked up as it stands, and 0 takes the argument 12.
  EXPECT_EQ(MyUtilsLocalization::getStringWithTagDetection("S_WITH_TAGS", 12),
            "Sell wool at the market for 12");
}

TEST_F(LocalizationFixture, LanguagesAndTheirNames) {
  // A language whose table does not load is not offered.
  EXPECT_EQ(LocalizationManager::getLanguageCodeList(), (std::vector<std::string>{"en", "ja"}));
  // These names come from the languages list itself, hence JA. Language::getAll below takes its
  // names from the current table instead, hence Japanese.
  EXPECT_EQ(LocalizationManager::getLanguageNameList(), (std::vector<std::string>{"English", "JA"}));
  const auto all = Language::getAll();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].code, "ja");
  EXPECT_EQ(all[1].name, "Japanese");
  EXPECT_EQ(all[1].ToString(), "[Language: ja, displayName: Japanese, version: 0, priority: 0");
  {
    engine::LogCapture log;
    // The key is built from the code in upper case, so zh-CN asks for S_LANG_ZH-CN. The tables
    // have no such entry, and the log shows the key that was tried.
    Language::getName("zh-CN");
    EXPECT_TRUE(log.contains("cannot get the key: Language/S_LANG_ZH-CN"));
  }
  LocalizationManager::setLanguage("ja");
  // Names follow the current language: the same key now reads from the Japanese table.
  EXPECT_EQ(Language::getName("en"), "英語");
  {
    engine::LogCapture log;
    // A language that cannot be loaded falls back to English and does not leave the previous
    // choice, ja, in place.
    LocalizationManager::setLanguage("xx");
    EXPECT_EQ(LocalizationManager::getLanguage(), "en");
  }
  EXPECT_EQ(Language::getFilePath("ko"), Language::getDirPath() + "/ko.json");
  EXPECT_TRUE(Language::createLanguageFile("ko", "{}"));
  EXPECT_TRUE(engine::Files::isFile(Language::getFilePath("ko")));
}

TEST_F(LocalizationFixture, LookupsDuringShutdownNeedNoManager) {
  engine::World::clear();  // the manager is gone and is not made again, as while the app ends
  engine::LogCapture log;
  // An assertion that stops the test, since the lookups below prove nothing if a manager still
  // exists.
  ASSERT_EQ(LocalizationManager::Instance(), nullptr);
  // The text still comes from the service, which outlives the manager. The argument 3 has no
  // visible effect because the text has no placeholder.
  EXPECT_EQ(MyUtilsLocalization::getString("S_LEVEL", 3), "Level");
  UserPref::setLanguageCode("ja");
  EXPECT_EQ(UserPref::getLanguageCode(), "ja");
}

TEST_F(LocalizationFixture, ABrokenTableIsNotOffered) {
  // The text breaks off after a comma, so the whole table is unreadable, whereas the English one
  // is valid JSON with one member of the wrong type.
  files_["Localization/ja"] = R"({"S_LEVEL": "Lv", )";
  files_["Localization/en"] = R"({"S_LEVEL": "Level", "S_COUNT": 3})";
  // The tables were replaced after SetUp had run init, so the reader is installed again before
  // they are asked for.
  LocalizationService::shared().setTextReader([this](const std::string& path) -> std::optional<std::string> {
    const auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  });
  // The capture has to start before the list is requested, because that request reads the tables
  // and logs both messages checked below.
  engine::LogCapture log;
  EXPECT_EQ(LocalizationManager::getLanguageCodeList(), (std::vector<std::string>{"en"}));
  EXPECT_TRUE(log.contains("the localisation table is not a JSON object: Localization/ja"));
  // A member that is no text is left out; the others still serve.
  EXPECT_TRUE(log.contains("localisation text is not a string: S_COUNT"));
  EXPECT_EQ(MyUtilsLocalization::getString("S_LEVEL"), "Level");
}

TEST_F(LocalizationFixture, InitFollowsTheStoredCode) {
  // No stored language: English texts, yet the stored-code tests stay false.
  LocalizationManager::setLanguage("ja");
  // setLanguage changed only the current language and stored no code, so a new init goes back to
  // English.
  LocalizationManager::Instance()->init();
  EXPECT_EQ(LocalizationManager::getLanguage(), "en");
  // This looks at the stored code, which is still empty, and not at the language in use.
  EXPECT_FALSE(GameManagerLanguage::isEnglish());
  // Writing the preference directly does not go through setLanguage; init is what picks the code
  // up.
  engine::Preferences::shared().setString(UserPref::PREF_LANGUAGE_CODE, "ja");
  LocalizationManager::Instance()->init();
  EXPECT_EQ(LocalizationManager::getLanguage(), "ja");
}

TEST_F(LocalizationFixture, LanguageTestsReadTheStoredCode) {
  // A regional code such as en-GB counts as English, but zh alone matches none of the tests. The
  // gap is empty for the two Chinese codes only: ja and ko are Asian and still have a blank.
  struct Case {
    const char* code;
    bool chinese, asia, english, japanese, korean;
    const char* gap;
  } cases[] = {
      {"", false, false, false, false, false, " "},     {"en", false, false, true, false, false, " "},
      {"en-GB", false, false, true, false, false, " "}, {"zh-TW", true, true, false, false, false, ""},
      {"zh-CN", true, true, false, false, false, ""},   {"ja", false, true, false, true, false, " "},
      {"ko", false, true, false, false, true, " "},     {"zh", false, false, false, false, false, " "},
  };
  for (const auto& c : cases) {
    engine::Preferences::shared().setString(UserPref::PREF_LANGUAGE_CODE, c.code);
    EXPECT_EQ(GameManagerLanguage::isChinese(), c.chinese) << c.code;
    EXPECT_EQ(GameManagerLanguage::isAsiaLanguage(), c.asia) << c.code;
    EXPECT_EQ(MyUtilsLocalization::isAsiaLanguage(), c.asia) << c.code;
    EXPECT_EQ(GameManagerLanguage::isEnglish(), c.english) << c.code;
    EXPECT_EQ(GameManagerLanguage::isJapanese(), c.japanese) << c.code;
    EXPECT_EQ(GameManagerLanguage::isKorean(), c.korean) << c.code;
    EXPECT_EQ(GameManagerLanguage::stringGap(), c.gap) << c.code;
  }
  engine::Preferences::shared().setString(UserPref::PREF_LANGUAGE_CODE, "en");
  // The word from the table, the gap for the stored code and the number are joined in that order.
  EXPECT_EQ(GameManagerLanguage::getLevelString(12), "Level 12");
}

TEST_F(LocalizationFixture, LocalisedDurations) {
  // A unit is kept up to and including its limit: 3600 seconds still read as 60 min, and 3601
  // become 3601 / 3600 = 1 hr. Negative input counts as 0.
  struct Case {
    int seconds;
    const char* text;
  } approx[] = {{-3, "0 sec"},    {0, "0 sec"},   {60, "60 sec"},   {61, "1 min"},
                {3600, "60 min"}, {3601, "1 hr"}, {86400, "24 hr"}, {86401, "1 days"}};
  for (const auto& c : approx) EXPECT_EQ(MyUtilsTime::getApproxTimeString(c.seconds), c.text) << c.seconds;

  engine::Preferences::shared().setString(UserPref::PREF_LANGUAGE_CODE, "en");
  // Here the limits fall the other way: 3600 seconds already read as 1 hr, and 3599 give 3599 / 60
  // = 59 min. Negative input is not raised to 0.
  struct SinceCase {
    int seconds;
    const char* text;
  } since[] = {{3600, "1 hr ago"},
               {3599, "59 min ago"},
               {59, "59 sec ago"},
               {-5, "-5 sec ago"},
               {86400, "1 days ago"}};
  for (const auto& c : since) EXPECT_EQ(MyUtilsTime::getTimeSinceString(c.seconds), c.text) << c.seconds;

  // Asian languages put no blank before the suffix.
  UserPref::setLanguageCode("ja");
  // stringGap returns a blank for ja, so the missing blank here does not come from it.
  EXPECT_EQ(MyUtilsTime::getTimeSinceString(3600), "1時間前");
}

TEST(LocalizationSmallForms, RomanAndEnglishOrder) {
  struct Case {
    // The supported range is 1 to 20. The samples cover the subtractive forms 4 and 9, alone and
    // after a ten.
    int n;
    const char* roman;
  } cases[] = {{1, "I"}, {4, "IV"}, {9, "IX"}, {10, "X"}, {14, "XIV"}, {19, "XIX"}, {20, "XX"}};
  for (const auto& c : cases)
    EXPECT_EQ(MyUtilsLocalization::getRomanNumberString(c.n).value_or("-"), c.roman);
  {
    engine::LogCapture log;
    // A number just past either end gives no value, not an empty text.
    EXPECT_FALSE(MyUtilsLocalization::getRomanNumberString(21));
    EXPECT_FALSE(MyUtilsLocalization::getRomanNumberString(0));
    EXPECT_TRUE(log.contains("unsupported number: 21"));
  }
  struct OrderCase {
    int n;
    const char* text;
  } orders[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {21, "21th"}, {0, "0th"}};
  for (const auto& c : orders) EXPECT_EQ(MyUtilsLocalization::getEnglishOrderString(c.n), c.text);
}

}  // namespace

namespace {

TEST(LocalizationDirections, CompassFromTwoPoints) {
  using Dir = CommonConst::GeoDirection;
  // Positive x is east and positive y is north. The sectors are uneven: (4, 1) lies about 14
  // degrees from east and is NorthEast, while (1, 4), equally far from north, is North.
  struct Case {
    engine::Vec2 to;
    Dir dir;
  } cases[] = {
      {{10, 1}, Dir::East},      {{-10, 2}, Dir::West},     {{1, 1}, Dir::NorthEast},
      {{1, -1}, Dir::SouthEast}, {{-1, 1}, Dir::NorthWest}, {{-1, -1}, Dir::SouthWest},
      {{0, -5}, Dir::South},     {{0, 5}, Dir::North},      {{1, 4}, Dir::North},
      {{4, 1}, Dir::NorthEast},  {{0, 0}, Dir::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MyUtilsLocalization::getGeoDirection({0, 0}, c.to), c.dir) << c.to.x << "," << c.to.y;
  // Equal points away from the origin show that the difference counts, not the coordinates.
  EXPECT_EQ(MyUtilsLocalization::getGeoDirection({5, 5}, {5, 5}), Dir::Unknown);
}

TEST(LocalizationDirections, WordsFromTheTables) {
  // No reader is installed here, so the words come from the real tables under the asset root.
  CoreScratch scratch;
  LocalizationManager::Instance()->init();
  EXPECT_EQ(MyUtilsLocalization::getDirectionalString(CommonConst::GeoDirection::NorthEast), "Northeast");
  engine::LogCapture log;
  // Walks the enum's own entries, so a direction added later without a text in the tables makes
  // this test fail.
  for (const auto& entry : enums::kEntries<CommonConst::GeoDirection>)
    if (entry.value != CommonConst::GeoDirection::Unknown)
      MyUtilsLocalization::getDirectionalString(entry.value);
  EXPECT_FALSE(log.contains("cannot get the key")) << log.text();
  EXPECT_EQ(MyUtilsLocalization::getDirectionalString(CommonConst::GeoDirection::Unknown), "");
  EXPECT_TRUE(log.contains("direction is unknown!"));
}

}  // namespace
