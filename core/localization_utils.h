#pragma once
// Text lookup by localisation key, the category rule, tag expansion and a few small text forms.
// A text without "S_" is not a key and comes back unchanged.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/common_const.h"
#include "core/localization_manager.h"
#include "core/utils_format.h"
#include "engine/object_math.h"

// The text form of a lookup argument: numbers in the en-US way, texts as they are, an object by its
// ToString(), and nothing for a null argument (std::nullopt, nullptr).
struct LocArgText {
  static LocArg of(std::nullopt_t) { return std::nullopt; }
  static LocArg of(std::nullptr_t) { return std::nullopt; }
  static LocArg of(const char* s) { return s ? LocArg(s) : std::nullopt; }
  static LocArg of(std::string_view s) { return std::string(s); }
  static LocArg of(const std::string& s) { return s; }
  static LocArg of(bool b) { return b ? "True" : "False"; }
  static LocArg of(float v) { return MyUtilsFormat::formatFloat(v); }
  static LocArg of(double v);
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) static LocArg of(T v) {
    return std::to_string(v);
  }
  template <class T>
  static LocArg of(const std::optional<T>& v) {
    return v ? of(*v) : std::nullopt;
  }
  template <class T>
  requires requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
  }
  static LocArg of(const T& v) { return v.ToString(); }
};

struct MyUtilsLocalization {
  // Keys are looked up exactly as written, category included.
  static std::string getString(std::string_view key) { return getStringArgs(key, {}); }
  template <class... A>
  static std::string getString(std::string_view key, const A&... args) {
    return getStringArgs(key, {LocArgText::of(args)...});
  }
  static std::string getStringArgs(std::string_view key, const std::vector<LocArg>& args);

  // Adds the category that the key's prefix names ("S_POPMSG_" files under "Popup/"); "" for "".
  static std::string getStringWithDetection(std::string_view key) {
    return getStringWithDetectionArgs(key, {});
  }
  template <class... A>
  static std::string getStringWithDetection(std::string_view key, const A&... args) {
    return getStringWithDetectionArgs(key, {LocArgText::of(args)...});
  }
  static std::string getStringWithDetectionArgs(std::string_view key, const std::vector<LocArg>& args);
  // The category folder ("Popup/") that getStringWithDetection puts in front of `key`, or "".
  static std::string detectCategory(std::string_view key);

  // As getStringWithDetection, then each tag "{[KEY]}" in the text replaced by that key's text.
  template <class... A>
  static std::string getStringWithTagDetection(std::string_view key, const A&... args) {
    return getStringWithTagDetectionArgs(key, {LocArgText::of(args)...});
  }
  static std::string getStringWithTagDetectionArgs(std::string_view key, const std::vector<LocArg>& args);
  // The first six tags of a text, in order.
  static std::vector<std::string> getTextTagList(std::string_view content);

  // Sets parameters "0".."n-1" without a lookup.
  template <class... A>
  static void setStringParameter(const A&... args) {
    setStringParameterArgs({LocArgText::of(args)...});
  }
  static void setStringParameterArgs(const std::vector<LocArg>& args);

  static bool isAsiaLanguage();

  // The compass direction from origin to destination (world units, y upward); Unknown when they meet.
  static CommonConst::GeoDirection getGeoDirection(engine::Vec2 origin, engine::Vec2 destination);
  // The text of "S_DIRECTION_" + the direction's name in upper case; "" (and a warning) for Unknown.
  static std::string getDirectionalString(CommonConst::GeoDirection dir);

  // "I" to "XX"; nothing (and a warning) for any other number.
  static std::optional<std::string> getRomanNumberString(int number);
  // 1st, 2nd, 3rd, and "th" after every other number (11th, 21th, 0th).
  static std::string getEnglishOrderString(int number);
};
