#pragma once
// Collection and enumeration helpers of MyUtils: counting dictionaries, copies, ordering, random
// picks, short texts of collections, and the enum <-> number <-> name conversions.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/cell.h"
#include "core/dictionary.h"
#include "core/enum.h"
#include "core/numeric.h"
#include "core/utils_log.h"
#include "core/utils_math.h"
#include "engine/random.h"

namespace collections_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// The text of a key or value as the logs and debugging texts show it.
template <class T>
std::string toText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>)
      return enums::toString(v);
    else
      return std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, static_cast<size_t>(res.ptr - buf));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_same_v<T, Cell>) {
    return cellText(v);
  } else if constexpr (IsSharedPtr<T>::value) {
    return v ? toText(*v) : std::string();
  } else if constexpr (requires { v.ToString(); }) {
    return v.ToString();
  } else if constexpr (requires { v.toString(); }) {
    return v.toString();
  } else {
    static_assert(sizeof(T) == 0, "no text form for this type");
  }
}

inline std::string lowerTrimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace collections_detail

struct MyUtilsCollections {
  // --- Counting dictionaries ---

  template <class K, class H, class E>
  static void incrDicVal(Dictionary<K, int, H, E>& dic, const std::type_identity_t<K>& key, int changedVal) {
    if (int* v = dic.tryGet(key)) {
      *v = numeric::addWrap(*v, changedVal);
    } else {
      dic.add(key, changedVal);
    }
  }
  template <class K, class H, class E>
  static void incrDicVal(Dictionary<K, float, H, E>& dic, const std::type_identity_t<K>& key,
                         float changedVal) {
    if (float* v = dic.tryGet(key)) {
      *v = *v + changedVal;
    } else {
      dic.add(key, changedVal);
    }
  }

  template <class T, class H, class E>
  static void appendDic(const Dictionary<T, int, H, E>* srcDic, Dictionary<T, int, H, E>* destDic) {
    if (!srcDic || !destDic) {
      MyUtilsLog::logWarning("srcDic or destDic is null!");
      return;
    }
    if (srcDic == destDic) {
      // Appending to itself doubles every amount; walk a snapshot so the loop sees a fixed set.
      for (const auto& k : srcDic->keys()) incrDicVal(*destDic, k, srcDic->at(k));
      return;
    }
    for (const auto& [k, v] : *srcDic) incrDicVal(*destDic, k, v);
  }
  template <class T, class H, class E>
  static void appendDic(const Dictionary<T, int, H, E>& srcDic, Dictionary<T, int, H, E>& destDic) {
    appendDic(&srcDic, &destDic);
  }

  template <class T, class H, class E>
  static void copyDic(const Dictionary<T, int, H, E>* srcDic, Dictionary<T, int, H, E>* destDic) {
    if (!srcDic || !destDic) {
      MyUtilsLog::logWarning("srcDic or destDic is null!");
      return;
    }
    if (srcDic == destDic) return;
    destDic->clear();
    appendDic(srcDic, destDic);
  }
  template <class T, class H, class E>
  static void copyDic(const Dictionary<T, int, H, E>& srcDic, Dictionary<T, int, H, E>& destDic) {
    copyDic(&srcDic, &destDic);
  }

  template <class T, class H, class E>
  static void incrDicByOther(Dictionary<T, int, H, E>* dic, const Dictionary<T, int, H, E>* anotherDic) {
    if (!dic || !anotherDic) {
      MyUtilsLog::logWarning("dic or anotherDic is null!");
      return;
    }
    for (const auto& k : anotherDic->keys()) incrDicVal(*dic, k, anotherDic->at(k));
  }
  template <class T, class H, class E>
  static void incrDicByOther(Dictionary<T, int, H, E>& dic, const Dictionary<T, int, H, E>& anotherDic) {
    incrDicByOther(&dic, &anotherDic);
  }

  template <class T>
  static void copyList(const std::vector<T>* srcList, std::vector<T>* destList) {
    if (!srcList || !destList) {
      MyUtilsLog::logWarning("srcList or destList is null!");
      return;
    }
    if (srcList == destList) return;
    destList->assign(srcList->begin(), srcList->end());
  }
  template <class T>
  static void copyList(const std::vector<T>& srcList, std::vector<T>& destList) {
    copyList(&srcList, &destList);
  }

  template <class K, class V, class H, class E>
  static std::vector<K> getKeyList(const Dictionary<K, V, H, E>& dic) {
    return dic.keys();
  }

  // --- Ordering ---

  // Rebuilds the dictionary with its entries in ascending key order (descending with bDesc).
  template <class K, class V, class H, class E>
  static void sortDic(Dictionary<K, V, H, E>& dic, bool bDesc = false) {
    std::vector<std::pair<K, V>> entries;
    entries.reserve(dic.size());
    for (const auto& [k, v] : dic) entries.emplace_back(k, v);
    std::stable_sort(entries.begin(), entries.end(), [bDesc](const auto& a, const auto& b) {
      return bDesc ? b.first < a.first : a.first < b.first;
    });
    Dictionary<K, V, H, E> sorted;
    sorted.reserve(entries.size());
    for (auto& [k, v] : entries) sorted.add(k, std::move(v));
    dic = std::move(sorted);
  }

  static void sortList(std::vector<int>& list, bool bDesc = false) {
    if (bDesc) {
      std::sort(list.begin(), list.end(), [](int a, int b) { return b < a; });
    } else {
      std::sort(list.begin(), list.end());
    }
  }

  // --- Random picks ---

  template <class T>
  static T getRandomObjectInList(const std::vector<T>* list) {
    if (!list || list->empty()) {
      MyUtilsLog::logWarning("list is null!");
      return T{};
    }
    return (*list)[static_cast<size_t>(MyUtilsMath::randomInt(static_cast<int>(list->size())))];
  }
  template <class T>
  static T getRandomObjectInList(const std::vector<T>& list) {
    return getRandomObjectInList(&list);
  }

  // A key drawn by weight (key -> weight), in enumeration order. Null dictionary: the default key.
  template <class T, class H, class E>
  static T getRandomKeyInDic(const Dictionary<T, int, H, E>* weightDic) {
    if (!weightDic) return T{};
    std::vector<T> keys;
    std::vector<int> weights;
    keys.reserve(weightDic->size());
    weights.reserve(weightDic->size());
    for (const auto& [k, w] : *weightDic) {
      keys.push_back(k);
      weights.push_back(w);
    }
    int idx = MyUtilsMath::randomIndexInArray(weights, false);
    if (idx < 0 || static_cast<size_t>(idx) >= keys.size()) {
      MyUtilsLog::logWarning("getRandomKeyInDic: the weights add up to nothing!");
      return T{};
    }
    return keys[static_cast<size_t>(idx)];
  }
  template <class T, class H, class E>
  static T getRandomKeyInDic(const Dictionary<T, int, H, E>& weightDic) {
    return getRandomKeyInDic(&weightDic);
  }

  // Fisher-Yates from the end, drawing from the engine's shuffle generator.
  template <class T>
  static void shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      std::uniform_int_distribution<size_t> dist(0, n - 1);
      size_t k = dist(engine::Random::shuffleEngine());
      --n;
      std::swap(list[k], list[n]);
    }
  }

  // Removes the element at index, moving the later ones down. An index outside the array changes
  // nothing (and warns): dropping the last element for it would lose a good element.
  template <class T>
  static void removeArrayElementAt(std::vector<T>& arr, int index) {
    if (index < 0 || static_cast<size_t>(index) >= arr.size()) {
      MyUtilsLog::logWarning("removeArrayElementAt: index " + std::to_string(index) +
                             " is out of range, size: " + std::to_string(arr.size()));
      return;
    }
    arr.erase(arr.begin() + index);
  }

  // --- Enumerations ---

  template <class E>
  static int enum2Int(E v) {
    static_assert(std::is_enum_v<E>, "T must be an enumerated type");
    return static_cast<int>(v);
  }

  // The first declared value with that number, else the value 0 of the type.
  template <class E>
  static E getEnumFromInt(int num) {
    static_assert(NamedEnum<E>, "T must be an enumerated type");
    E out{};
    return enums::fromInt(num, out) ? out : E{};
  }

  template <class E>
  static E getEnumFromIntString(std::string_view text) {
    static_assert(NamedEnum<E>, "T must be an enumerated type");
    int num = 0;
    if (!MyUtilsMath::tryParseInt(text, num)) return E{};
    return getEnumFromInt<E>(num);
  }

  // The first declared value whose lower-cased name equals the trimmed, lower-cased text; else 0.
  template <class E>
  static E getEnumFromString(std::string_view text) {
    static_assert(NamedEnum<E>, "T must be an enumerated type!");
    std::string wanted = collections_detail::lowerTrimmed(text);
    for (const auto& e : enums::kEntries<E>) {
      if (collections_detail::lowerTrimmed(e.name) == wanted) return e.value;
    }
    return E{};
  }

  // --- Texts of collections ---

  template <class K, class V, class H, class E>
  static std::string buildDicString(const Dictionary<K, V, H, E>* dic) {
    if (!dic) return "{}";
    std::string s = "{";
    bool first = true;
    for (const auto& [k, v] : *dic) {
      if (!first) s += ", ";
      first = false;
      s += collections_detail::toText(k);
      s += "=";
      s += collections_detail::toText(v);
    }
    s += "}";
    return s;
  }
  template <class K, class V, class H, class E>
  static std::string buildDicString(const Dictionary<K, V, H, E>& dic) {
    return buildDicString(&dic);
  }

  template <class T>
  static std::string buildListString(const std::vector<T>* list) {
    if (!list) return "[]";
    std::string s = "[";
    for (size_t i = 0; i < list->size(); ++i) {
      if (i) s += ", ";
      s += collections_detail::toText((*list)[i]);
    }
    s += "]";
    return s;
  }
  template <class T>
  static std::string buildListString(const std::vector<T>& list) {
    return buildListString(&list);
  }

  template <class T>
  static std::string list2Str(const std::vector<T>* list) {
    if (!list) MyUtilsLog::logWarning("the list object is null!");
    return buildListString(list);
  }
  template <class T>
  static std::string list2Str(const std::vector<T>& list) {
    return buildListString(&list);
  }
};
