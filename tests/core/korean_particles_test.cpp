#include "core/korean_particles.h"

#include <gtest/gtest.h>

#include "core/localization_manager.h"
#include "core/localization_service.h"
#include "core/localization_utils.h"
#include "localization_test_support.h"

namespace {

TEST(KoreanParticles, EachPairTakesTheFormOfTheWordsLastSound) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"철광석을(를) 샀다", "철광석을 샀다"},  // ends in ㄱ
      {"양털을(를) 샀다", "양털을 샀다"},      // ends in ㄹ
      {"나무을(를) 샀다", "나무를 샀다"},      // no final consonant
      {"마을이(가) 공격", "마을이 공격"},
      {"오리이(가) 공격", "오리가 공격"},
      {"상인은(는) 떠났다", "상인은 떠났다"},
      {"마차은(는) 떠났다", "마차는 떠났다"},
      {"칼과(와) 방패", "칼과 방패"},
      {"도끼과(와) 방패", "도끼와 방패"},
      {"숲(으)로 향합니다", "숲으로 향합니다"},
      {"마을(으)로 향합니다", "마을로 향합니다"},  // ㄹ takes 로
      {"바다(으)로 향합니다", "바다로 향합니다"},
      {"3을(를) 더", "3을 더"},  // 삼
      {"2을(를) 더", "2를 더"},  // 이
      {"<color=#ff0000>광산</color>을(를) 찾았다", "<color=#ff0000>광산</color>을 찾았다"},
      {"[구리 광석: 3]을(를) 가져다", "[구리 광석: 3]을 가져다"},  // through a closing bracket
      {"(나무)을(를) 샀다", "(나무)를 샀다"},
      {"Ore을(를) 샀다", "Ore을(를) 샀다"},      // a Latin word keeps both forms
      {"을(를) 처음", "을(를) 처음"},            // nothing before it
      {"{[0]}을(를) 샀다", "{[0]}을(를) 샀다"},  // an unfilled marker keeps both forms
      {"빵을(를) 굽고 물을(를) 긷다", "빵을 굽고 물을 긷다"},
      {"(괄호) 그대로", "(괄호) 그대로"},
  };
  for (const auto& c : cases) EXPECT_EQ(KoreanParticles::resolve(c.text), c.expected) << c.text;
}

// The tables' lookups give Korean texts with the particles chosen, whether the word came in as a
// parameter or as a tag; other languages are left alone.
class KoreanLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizationService::shared().setTextReader([](const std::string& path) -> std::optional<std::string> {
      if (path == "Localization/languages")
        return R"J({"languages": [{"code": "en", "name": "English"}, {"code": "ko", "name": "KO"}]})J";
      if (path == "Localization/en") return R"J({"S_GOT": "Got {[0]}(s)"})J";
      if (path == "Localization/ko")
        return R"J({"S_GOT": "{[0]}을(를) 얻었습니다", "S_TAGGED": "{[Item/S_ITEM_1]}을(를) 얻었습니다",
                       "Item/S_ITEM_1": "나무"})J";
      return std::nullopt;
    });
    LocalizationManager::Instance()->init();
  }
  CoreScratch scratch_;
};

TEST_F(KoreanLookup, ParametersAndTagsTakeTheRightParticle) {
  LocalizationManager::setLanguage("ko");
  EXPECT_EQ(LocalizationManager::getString("S_GOT", {std::string("철광석")}), "철광석을 얻었습니다");
  EXPECT_EQ(LocalizationManager::getString("S_GOT", {std::string("나무")}), "나무를 얻었습니다");
  EXPECT_EQ(MyUtilsLocalization::getStringWithTagDetectionArgs("S_TAGGED", {}), "나무를 얻었습니다");
  LocalizationManager::setLanguage("en");
  EXPECT_EQ(LocalizationManager::getString("S_GOT", {std::string("ore")}), "Got ore(s)");
}

}  // namespace
