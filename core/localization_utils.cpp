/*
 * Puts rules for keys in front of the table lookup: plain text passes through, a prefix adds the
 * category folder, and tags left in a result are expanded by further lookups. Arguments arrive
 * already turned into text by LocArgText and are written into the manager's parameter store, so a
 * lookup also changes what later texts show. The remaining functions are small conversions for
 * directions and numbers.
 */
#include "core/localization_utils.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/korean_particles.h"
#include "core/language.h"
#include "engine/log.h"

LocArg LocArgText::of(double v) {
  char buf[32];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3" and 2.0 gives "2". The
  // longest form, such as "-1.23456789012345e-308", has 22 characters and fits the buffer.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return std::string(buf);
}

std::string MyUtilsLocalization::getStringArgs(std::string_view key, const std::vector<LocArg>& args) {
  // "S_" may stand anywhere because a category can precede it, as in
  // "Popup/S_POPMSG_TRADE_FAILED".
  if (key.empty() || key.find("S_") == std::string_view::npos) return std::string(key);
  return LocalizationManager::getString(key, args);
}

std::string MyUtilsLocalization::detectCategory(std::string_view key) {
  static const std::pair<const char*, const char*> kPrefixes[] = {
      {"S_CREATURE_", "Creature/"}, {"S_SKILL_", "Skill/"},  {"S_ITEM_", "Item/"},
      {"S_ATTR_", "Attribute/"},    {"S_INTRO_", "Intro/"},  {"S_TIP_", "Tip/"},
      {"S_TUT_", "Tutorial/"},      {"S_POPMSG_", "Popup/"}, {"S_SYS_", "System/"},
  };
  // No prefix is the start of another, so their order does not matter. "S_ITEM_AXE" gives "Item/",
  // while "Item/S_ITEM_AXE" matches nothing and so gets no second folder.
  for (const auto& [prefix, category] : kPrefixes)
    if (key.starts_with(prefix)) return category;
  return "";
}

std::string MyUtilsLocalization::getStringWithDetectionArgs(std::string_view key,
                                                            const std::vector<LocArg>& args) {
  if (key.empty()) return "";
  // There is no "S_" test here: any text that is not empty goes to the tables. A key without a
  // text comes back with its category in front.
  return LocalizationManager::getString(detectCategory(key) + std::string(key), args);
}

std::vector<std::string> MyUtilsLocalization::getTextTagList(std::string_view content) {
  constexpr size_t kMaxTags = 6;
  std::vector<std::string> tags;
  size_t pos = content.find("{[");
  // A tag that occurs twice is listed twice and uses up two of the places.
  while (pos != std::string_view::npos && tags.size() < kMaxTags) {
    const size_t end = content.find("]}", pos + 2);
    if (end == std::string_view::npos) {
      engine::Log::warning("there is no ending tag! content: " + std::string(content));
      break;
    }
    tags.emplace_back(content.substr(pos + 2, end - pos - 2));
    pos = content.find("{[", end + 2);
  }
  return tags;
}

std::string MyUtilsLocalization::getStringWithTagDetectionArgs(std::string_view key,
                                                               const std::vector<LocArg>& args) {
  std::string text = getStringWithDetectionArgs(key, args);
  for (const std::string& tag : getTextTagList(text)) {
    const std::string marker = "{[" + tag + "]}";
    // The empty argument list leaves the outer text's parameters in place, so the tag's own text
    // can use them too. A tag without a text is replaced by its key.
    const std::string replacement = getStringWithDetectionArgs(tag, {});
    // The search resumes behind the inserted text; a replacement that contains its own marker
    // would otherwise be expanded without end.
    for (size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + replacement.size()))
      text.replace(at, marker.size(), replacement);
  }
  // The texts just inserted can change which particle must follow them, so Korean is resolved once
  // more.
  if (LocalizationManager::getLanguage() == LocalizationManager::LANGUAGE_CODE_KOREAN)
    return KoreanParticles::resolve(std::move(text));
  return text;
}

void MyUtilsLocalization::setStringParameterArgs(const std::vector<LocArg>& args) {
  // The static setter does nothing when there is no manager.
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i]) LocalizationManager::setParameterValue(std::to_string(i), *args[i]);
}

bool MyUtilsLocalization::isAsiaLanguage() {
  return GameManagerLanguage::isAsiaLanguage();
}

CommonConst::GeoDirection MyUtilsLocalization::getGeoDirection(engine::Vec2 origin,
                                                               engine::Vec2 destination) {
  using Dir = CommonConst::GeoDirection;
  const float dx = destination.x - origin.x;
  const float dy = destination.y - origin.y;
  // Infinite straight north or south; not a number when the points meet, which falls to Unknown.
  const float r = std::fabs(dy) / std::fabs(dx);
  // Below 0.25 the line is within about 14 degrees of east-west, above 3 within about 18 degrees
  // of north-south. An offset of (10, 2) gives 0.2 and East, (1, 4) gives 4 and North, (10, 20)
  // gives 2 and NorthEast.
  if (r < 0.25f) return dx > 0 ? Dir::East : Dir::West;
  if (r > 3.0f) return dy > 0 ? Dir::North : Dir::South;
  if (dx > 0 && dy > 0) return Dir::NorthEast;
  if (dx > 0 && dy < 0) return Dir::SouthEast;
  if (dx < 0 && dy > 0) return Dir::NorthWest;
  if (dx < 0 && dy < 0) return Dir::SouthWest;
  return Dir::Unknown;
}

std::string MyUtilsLocalization::getDirectionalString(CommonConst::GeoDirection dir) {
  if (dir == CommonConst::GeoDirection::Unknown) {
    engine::Log::warning("direction is unknown!");
    return "";
  }
  std::string name = enums::toString(dir);
  // std::toupper is undefined for negative values, hence the cast to unsigned char.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return getString("S_DIRECTION_" + name);
}

std::optional<std::string> MyUtilsLocalization::getRomanNumberString(int number) {
  static const char* const kNumerals[] = {"I",    "II",  "III",  "IV",    "V",   "VI",   "VII",
                                          "VIII", "IX",  "X",    "XI",    "XII", "XIII", "XIV",
                                          "XV",   "XVI", "XVII", "XVIII", "XIX", "XX"};
  // The bounds must match the length of kNumerals, as the index has no other check: 4 reads entry
  // 3, "IV".
  if (number < 1 || number > 20) {
    engine::Log::warning("unsupported number: " + std::to_string(number));
    return std::nullopt;
  }
  return kNumerals[number - 1];
}

std::string MyUtilsLocalization::getEnglishOrderString(int number) {
  switch (number) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    default:
      return std::to_string(number) + "th";
  }
}
