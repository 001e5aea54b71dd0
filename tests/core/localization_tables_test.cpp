// The game's own localisation tables against the code that looks texts up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "build_settings.h"
#include "core/language.h"
#include "core/localization_service.h"
#include "core/localization_utils.h"
#include "core/utils_time.h"
#include "engine/log.h"
#include "localization_key_scan.h"
#include "localization_test_support.h"

namespace {

// Folders under kSourceDir whose sources are scanned. Keys in a folder not listed here are not
// checked, so a new source folder has to be added.
const char* const kCodeFolders[] = {"core",   "world",   "online",   "framework",
                                    "scenes", "dialogs", "devtools", "layouts"};
// Calls that take the complete table key, folder included. The names are bare because the
// scanner's callee stops at "::", so MyUtils::getString is found as getString.
const char* const kLookupCalls[] = {"getString", "getStringArgs"};
// Calls that take a key without its folder; isKnown puts the detected category in front before it
// looks in the table.
const char* const kDetectingCalls[] = {"getStringWithDetection", "getStringWithDetectionArgs",
                                       "getStringWithTagDetection", "getStringWithTagDetectionArgs"};

// Takes the language code directly, so the current language doesn't matter here. rawText, used in
// the tests below, has no such argument and depends on setCurrentLanguage being called first.
std::set<std::string> tableKeys(const std::string& code) {
  const auto keys = LocalizationService::shared().keysOf(code);
  return {keys.begin(), keys.end()};
}

std::vector<KeyLiteral> scanCode() {
  std::vector<KeyLiteral> all;
  for (const char* folder : kCodeFolders) {
    const std::filesystem::path dir = std::filesystem::path(wm::build::kSourceDir) / folder;
    // Iterating over a folder that doesn't exist would throw, so it is skipped; the S_SECONDS
    // check in the key test catches a scan that found nothing.
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string rel = std::filesystem::relative(entry.path(), wm::build::kSourceDir).string();
      auto found = keyscan::scanSource(text.str(), rel);
      all.insert(all.end(), found.begin(), found.end());
    }
  }
  return all;
}

bool contains(const char* const* begin, const char* const* end, const std::string& name) {
  return std::find(begin, end, name) != end;
}

// The key the code's call looks up, or every key the literal might stand for when it is not passed
// straight to a lookup (a constant, a table of keys, a text component's key with its own category).
bool isKnown(const KeyLiteral& lit, const std::set<std::string>& keys, std::string& lookedUp) {
  // A direct lookup needs an exact match. A bare "S_ITEM_1" passed to getString fails even if the
  // table has "Item/S_ITEM_1". Each branch also fills lookedUp, which the caller prints for a
  // missing key.
  if (contains(std::begin(kLookupCalls), std::end(kLookupCalls), lit.callee)) {
    lookedUp = lit.key;
    return keys.count(lit.key) > 0;
  }
  if (contains(std::begin(kDetectingCalls), std::end(kDetectingCalls), lit.callee)) {
    lookedUp = MyUtilsLocalization::detectCategory(lit.key) + lit.key;
    return keys.count(lookedUp) > 0;
  }
  lookedUp = lit.key;
  if (keys.count(lit.key)) return true;
  // A literal that names its folder has already had its one chance above; only a bare key may be
  // matched against the folders.
  if (lit.key.find('/') != std::string::npos) return false;
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
    // The slash makes the whole name match and not just its tail: "S_ITEM_1" is found in
    // "Item/S_ITEM_1", while "ITEM_1" would not be.
    return k.size() > lit.key.size() && k.ends_with("/" + lit.key);
  });
}

// Collects the names between "{[" and "]}". For "Got {[0]}(s)" the marker opens at 4 and closes at
// 7, which leaves "0". The result is a set, so a translation may reorder or repeat its parameters
// and still compare equal. An opening without a close ends the search.
std::set<std::string> markersOf(const std::string& text) {
  std::set<std::string> markers;
  for (size_t open = text.find("{["); open != std::string::npos; open = text.find("{[", open + 2)) {
    const size_t close = text.find("]}", open + 2);
    if (close == std::string::npos) break;
    markers.insert(text.substr(open + 2, close - open - 2));
  }
  return markers;
}

TEST(LocalizationKeyScan, FindsKeysTheWayTheCodeWritesThem) {
  const std::string src = R"SRC(
    // getString("S_IN_A_COMMENT") is not code
    /* nor "Popup/S_IN_A_BLOCK" */
    auto a = MyUtils::getString("Popup/S_POPMSG_TRADE_FAILED", 3);
    auto b = MyUtils::getStringWithDetection( "S_SYS_IDLE_TOO_LONG" );
    auto c = getString("Item/S_ITEM_" + std::to_string(key));
    auto d = getString(std::string("S_PREFIX_") + name);
    const char* kKey = "System/S_SYS_ANOTHER_DEVICE_LOGINED";
    char q = '"'; auto e = getString("S_AFTER_QUOTE");
    auto f = R"(S_RAW_KEY)";
    auto g = getString("not a key"), h = getString("BUS_STOP");
    int n = 1'000; auto i = getString("S_AFTER_SEPARATOR");
  )SRC";
  const auto found = keyscan::scanSource(src, "x.cpp");
  std::vector<std::string> got;
  for (const auto& f : found) got.push_back(f.key + "@" + f.callee + ":" + std::to_string(f.line));
  // The two literals completed with "+" are left out, as they end in "_". BUS_STOP is left out
  // too: it contains "S_" but doesn't start with it. Keys not passed straight to a call have an
  // empty callee.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "Popup/S_POPMSG_TRADE_FAILED@getString:4",
                     "S_SYS_IDLE_TOO_LONG@getStringWithDetection:5",
                     "System/S_SYS_ANOTHER_DEVICE_LOGINED@:8",
                     "S_AFTER_QUOTE@getString:9",
                     "S_RAW_KEY@:10",
                     "S_AFTER_SEPARATOR@getString:12",
                 }));
}

class GameTables : public ::testing::Test {
 protected:
  CoreScratch scratch_;  // the real resources, a clean service
};

TEST_F(GameTables, EveryLiteralKeyInTheCodeIsInTheEnglishTable) {
  const auto keys = tableKeys("en");
  // Stops here because with an empty table every literal in the code would be listed as missing.
  ASSERT_FALSE(keys.empty()) << "assets/Localization/en.json did not load";
  const auto literals = scanCode();
  // The scan must see the code at all: the duration texts are looked up by literal keys.
  ASSERT_TRUE(
      std::any_of(literals.begin(), literals.end(), [](const KeyLiteral& l) { return l.key == "S_SECONDS"; }))
      << "the key scan found none of the core's own keys under " << wm::build::kSourceDir;
  // A set sorts the report and lists a key once per place, even if it appears twice on one line.
  std::set<std::string> missing;
  for (const auto& lit : literals) {
    std::string lookedUp;
    if (!isKnown(lit, keys, lookedUp))
      missing.insert(lookedUp + "    (" + lit.file + ":" + std::to_string(lit.line) + ")");
  }
  std::string list;
  for (const auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "keys used in the code but missing from assets/Localization/en.json:"
                               << list;
}

TEST_F(GameTables, EveryLanguageLoadsAndMatchesTheEnglishKeys) {
  EXPECT_EQ(LocalizationManager::getLanguageCodeList(),
            (std::vector<std::string>{"en", "zh-TW", "zh-CN", "ja", "ko"}));
  auto& service = LocalizationService::shared();
  const auto english = tableKeys("en");
  std::map<std::string, std::set<std::string>> englishMarkers;
  service.setCurrentLanguage("en");
  // Must run while English is the current language; the loop below switches it, and rawText would
  // then return translated texts.
  for (const auto& key : english) englishMarkers[key] = markersOf(service.rawText(key).value_or(""));
  for (const std::string code : {"zh-TW", "zh-CN", "ja", "ko"}) {
    service.setCurrentLanguage(code);
    for (const auto& key : tableKeys(code)) {
      EXPECT_TRUE(english.count(key)) << code << " has a key English lacks: " << key;
      const std::string text = service.rawText(key).value_or("");
      EXPECT_FALSE(text.empty()) << code << ": " << key;
      // Without this test, operator[] would add an empty marker set for a key English lacks and
      // could report a second failure for the same key.
      if (english.count(key)) {
        EXPECT_EQ(markersOf(text), englishMarkers[key]) << code << ": parameters of " << key;
      }
    }
  }
}

TEST_F(GameTables, TheCarriagesLoadIsACapacityNotASpeedInEveryLanguage) {
  // The load attribute is how much a carriage carries: its name must not be the speed word's.
  auto& service = LocalizationService::shared();
  for (const std::string& code : LocalizationManager::getLanguageCodeList()) {
    service.setCurrentLanguage(code);
    const std::string load = service.rawText("S_CARRIAGE_ATTR_LOADING").value_or("");
    const std::string speed = service.rawText("S_CARRIAGE_ATTR_SPEED").value_or("");
    // An empty speed text would be found at position 0 of any load text, and the next check would
    // then fail for the wrong reason.
    ASSERT_FALSE(speed.empty()) << code;
    EXPECT_EQ(load.find(speed), std::string::npos) << code << ": " << load;
    // The sheet shows the room and the load side by side: two figures under one name read as one.
    const std::string room = service.rawText("S_CARRIAGE_ATTR_CAPACITY").value_or("");
    EXPECT_NE(load, room) << code;
    // The guards' skills name the same two figures as the sheet does.
    auto lower = [](std::string t) {
      // tolower is undefined for negative values, and the bytes of non-Latin letters can be
      // negative as plain char, so each one is cast first. Lower case lets a name match in the
      // middle of a sentence.
      for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return t;
    };
    EXPECT_NE(lower(service.rawText("S_SKILL_DESC_LOADING").value_or("")).find(lower(load)),
              std::string::npos)
        << code;
    EXPECT_NE(lower(service.rawText("S_SKILL_DESC_CAPACITY").value_or("")).find(lower(room)),
              std::string::npos)
        << code;
  }
}

TEST_F(GameTables, MoneyAmountsNameTheCoinInEveryLanguage) {
  // Amounts of money are coins, drawn beside the coin: a text calling them gold (the status bar's
  // ten-thousands) tells the player a figure ten thousand times too big.
  const struct {
    const char* code;
    const char* coin;
    const char* gold;
  } languages[] = {{"en", "coins", "gold"},
                   {"zh-TW", "金幣", "金塊"},
                   {"zh-CN", "金币", "金块"},
                   {"ja", "金貨", "ゴールド"},
                   {"ko", "금화", "골드"}};
  const char* const amounts[] = {"S_GOLD_COIN_AMOUNT", "S_NOTIF_EARNED_MONEY", "S_NOTIF_LOSED_MONEY",
                                 "S_MONEY_PER_HOUR"};
  auto& service = LocalizationService::shared();
  for (const auto& lang : languages) {
    service.setCurrentLanguage(lang.code);
    // Only these amount texts have to name the coin, whereas the loop after this one bars the gold
    // word from every text of the language, including those that have nothing to do with money.
    for (const char* key : amounts) {
      const std::string text = service.rawText(key).value_or("");
      EXPECT_NE(text.find(lang.coin), std::string::npos) << lang.code << " " << key << ": " << text;
    }
    for (const auto& key : tableKeys(lang.code)) {
      const std::string text = service.rawText(key).value_or("");
      EXPECT_EQ(text.find(lang.gold), std::string::npos) << lang.code << " " << key << ": " << text;
    }
  }
}

TEST_F(GameTables, LanguageNamesAndDurationUnitsExistInEveryLanguage) {
  for (const std::string& code : LocalizationManager::getLanguageCodeList()) {
    LocalizationManager::setLanguage(code);
    // Created after the language switch and anew for each language, so it holds only messages from
    // the lookups below.
    engine::LogCapture log;
    for (const std::string& lang : LocalizationManager::getLanguageCodeList())
      EXPECT_FALSE(Language::getName(lang).empty());
    // The returned texts are ignored. The calls are made for their lookups, with amounts from 5 to
    // 500000 to reach different units, and a missing key shows up in the captured log.
    MyUtilsTime::getApproxTimeString(5);
    MyUtilsTime::getApproxTimeString(500);
    MyUtilsTime::getApproxTimeString(5000);
    MyUtilsTime::getApproxTimeString(500000);
    MyUtilsTime::getTimeSinceString(5);
    // Relies on the exact wording of the lookup's log message, so the two have to be changed
    // together.
    EXPECT_FALSE(log.contains("cannot get the key")) << code << ":\n" << log.text();
  }
}

}  // namespace
