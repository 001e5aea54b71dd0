#pragma once
// Logging helpers of MyUtils: plain, coloured and structured dumps to the game's log sink.
// Never pass a password, token or key.
#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/const_colors.h"
#include "core/dictionary.h"
#include "core/enum.h"
#include "core/utils_format.h"
#include "engine/log.h"

class JSONNode;

// The readable name of a type ("UserPref", "std::vector<int>"), for logs and object names.
std::string demangledTypeName(const std::type_info& type);

// How dumps write one value: numbers the en-US way, enumerations by name, texts as they are,
// objects through their own toString().
namespace logtext {
template <class T>
std::string of(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<T>) {
    return MyUtilsFormat::formatFloat(static_cast<float>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (NamedEnum<T>) {
    return enums::toString(v);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (requires { v.toString(); }) {
    return std::string(v.toString());
  } else if constexpr (requires { v->toString(); }) {
    return v ? std::string(v->toString()) : std::string("null");
  } else {
    static_assert(sizeof(T) == 0, "no log text for this type");
  }
}
}  // namespace logtext

struct MyUtilsLog {
  static void log(std::string_view str) { engine::Log::info(str); }
  static void logWarning(std::string_view str) { engine::Log::warning(str); }
  static void logError(std::string_view str) { engine::Log::error(str); }

  // One info line in the colour's rich-text tag.
  static void log(std::string_view str, std::string_view colorHex);
  template <RgbColor Color>
  static void log(std::string_view str, const Color& color) {
    log(str, MyUtilsFormat::Color2Hex(color));
  }
  static void logWhite(std::string_view str) { log(str, MyColor::white); }
  static void logPurple(std::string_view str) { log(str, MyColor::purple); }
  static void logPink(std::string_view str) { log(str, MyColor::pink); }
  static void logOrange(std::string_view str) { log(str, MyColor::orange); }
  static void logYellow(std::string_view str) { log(str, MyColor::yellow); }
  static void logTeal(std::string_view str) { log(str, MyColor::teal); }
  static void logBlue(std::string_view str) { log(str, MyColor::skyblue); }
  static void logGreen(std::string_view str) { log(str, MyColor::green); }
  static void logRed(std::string_view str) { log(str, MyColor::red); }
  static void TODO() { logGreen("TODO"); }
  static void clearLog() {}
  static void testing() { log("---------------------- testing -------------------------"); }

  // "{0}", "{1}" ... filled with the arguments' texts; a placeholder without an argument stays.
  static std::string format(std::string_view fmt, const std::vector<std::string>& args);
  template <class... Args>
  static void logFormat(std::string_view fmt, const Args&... args) {
    log(format(fmt, std::vector<std::string>{logtext::of(args)...}));
  }

  // The header line of every dump.
  static void logHeader(std::string_view kind, size_t count);

  static void logWeightArray(const std::vector<int>* array);
  static void logWeightArray(const std::vector<int>& array) { logWeightArray(&array); }
  static void logJsonArray(const std::vector<JSONNode>* list);
  static void logJsonArray(const std::vector<JSONNode>& list) { logJsonArray(&list); }

  template <class T>
  static void logArray(const std::vector<T>* array, bool bShowIndex = false) {
    if (!array) {
      logWarning("the list object is null!");
      return;
    }
    logHeader("array", array->size());
    for (size_t i = 0; i < array->size(); ++i) {
      std::string v = logtext::of((*array)[i]);
      log(bShowIndex ? "[" + std::to_string(i) + "] = " + v : v);
    }
  }
  template <class T>
  static void logArray(const std::vector<T>& array, bool bShowIndex = false) {
    logArray(&array, bShowIndex);
  }

  template <class T>
  static void logList(const std::vector<T>* list) {
    if (!list) {
      logWarning("the list object is null!");
      return;
    }
    logHeader("list", list->size());
    for (const auto& e : *list) log(logtext::of(e));
  }
  template <class T>
  static void logList(const std::vector<T>& list) {
    logList(&list);
  }

  // key = value per entry in the dictionary's order; an int value above checkNum (when checkNum >= 0)
  // is written in red. Int-to-int dictionaries are dumped by ascending key, the caller's untouched.
  template <class K, class V, class H, class E>
  static void logDictionary(const Dictionary<K, V, H, E>* dic, int checkNum = -1) {
    if (!dic) {
      logWarning("the dictionary object is null!");
      return;
    }
    if constexpr (std::is_same_v<K, int> && std::is_same_v<V, int>) {
      std::vector<std::pair<int, int>> entries(dic->begin(), dic->end());
      std::stable_sort(entries.begin(), entries.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      logHeader("dictionary", entries.size());
      for (const auto& [k, v] : entries) log(entryText(k, v, checkNum));
    } else {
      logHeader("dictionary", dic->size());
      for (const auto& [k, v] : *dic) log(entryText(k, v, checkNum));
    }
  }
  template <class K, class V, class H, class E>
  static void logDictionary(const Dictionary<K, V, H, E>& dic, int checkNum = -1) {
    logDictionary(&dic, checkNum);
  }

  // matrix[x][y]: rows of the second index, each holding every x; logged as one line.
  template <class T>
  static void logMatrix(const std::vector<std::vector<T>>& matrix) {
    std::string text = "\n";
    size_t height = 0;
    for (const auto& column : matrix) height = std::max(height, column.size());
    for (size_t y = 0; y < height; ++y) {
      for (size_t x = 0; x < matrix.size(); ++x) {
        if (y >= matrix[x].size()) continue;
        text += format("[{0},{1}] = <color='#1e70a4'>{2}</color>, ",
                       {std::to_string(x), std::to_string(y), logtext::of(matrix[x][y])});
      }
      text += "\n";
    }
    log(text);
  }

 private:
  template <class K, class V>
  static std::string entryText(const K& k, const V& v, int checkNum) {
    std::string value = logtext::of(v);
    if constexpr (std::is_same_v<V, int>) {
      if (checkNum >= 0 && v > checkNum) value = MyUtilsFormat::buildColorfulText(value, MyColor::red);
    }
    return logtext::of(k) + " = " + value;
  }
};
