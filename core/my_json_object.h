#pragma once
// MyJsonObject: base of every saved object, and the converters between JSON nodes and the typed
// lists and dictionaries that saved objects hold.
//
// Reading reports element failures: every reading converter takes an optional `bool* pOk` that it
// clears (never sets) when an element or member failed to read, so a parseJSON can chain reads:
//
//   bool ok = true;
//   itemDic = JsonObject2Dic<int, int>(obj["itemDic"], true, &ok);
//   carriages = JsonArray2List<std::shared_ptr<Carriage>>(obj["carriages"], false, &ok);
//   return ok;
//
// Saved objects in lists and dictionaries are held either by value (T derived from MyJsonObject)
// or by std::shared_ptr<T>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/cell.h"
#include "core/dictionary.h"
#include "core/enum.h"
#include "core/json_node.h"
#include "core/utils_collections.h"
#include "core/utils_json.h"
#include "core/utils_log.h"
#include "core/utils_math.h"

class MyJsonObject;

namespace json_detail {

template <class T>
std::string typeName() {
  return demangledTypeName(typeid(T));
}

template <class T>
struct SavedPtr : std::false_type {};
template <class T>
struct SavedPtr<std::shared_ptr<T>> : std::is_base_of<MyJsonObject, T> {
  using element = T;
};

template <class T>
inline constexpr bool kIsSavedPtr = SavedPtr<T>::value;
template <class T>
inline constexpr bool kIsSavedValue = std::is_base_of_v<MyJsonObject, T>;
template <class T>
inline constexpr bool kIsSaved = kIsSavedPtr<T> || kIsSavedValue<T>;

// A fresh saved object of type T (a pointer type gets a new object behind it).
template <class T>
T makeSaved() {
  if constexpr (kIsSavedPtr<T>) {
    return std::make_shared<typename SavedPtr<T>::element>();
  } else {
    return T{};
  }
}
template <class T>
MyJsonObject& savedRef(T& v) {
  if constexpr (kIsSavedPtr<T>)
    return *v;
  else
    return v;
}

// The member name of a dictionary key.
template <class K>
std::string keyName(const K& key, bool bConvertEnumToInt) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    if (bConvertEnumToInt) return std::to_string(static_cast<long long>(key));
    return collections_detail::toText(key);
  } else if constexpr (std::is_same_v<K, int>) {
    return std::to_string(key);
  } else if constexpr (std::is_same_v<K, Cell>) {
    return cellText(key);
  } else {
    static_assert(sizeof(K) == 0, "unsupported dictionary key type");
  }
}

// The dictionary key of a member name; false for a malformed cell name (the one key error).
template <class K>
bool keyFromName(const std::string& name, bool bConvertEnumToInt, K& out) {
  if constexpr (std::is_same_v<K, std::string>) {
    out = name;
  } else if constexpr (std::is_enum_v<K>) {
    out = bConvertEnumToInt ? MyUtilsCollections::getEnumFromIntString<K>(name)
                            : MyUtilsCollections::getEnumFromString<K>(name);
  } else if constexpr (std::is_same_v<K, int>) {
    out = MyUtilsMath::parseInt(name);
  } else if constexpr (std::is_same_v<K, Cell>) {
    return MyUtilsJson::tryString2Cell(name, out);
  } else {
    static_assert(sizeof(K) == 0, "unsupported dictionary key type");
  }
  return true;
}

// A plain value as a node; false (with the reason) when it cannot be written.
template <class V>
bool writeValue(const V& v, JSONNode& out, std::string& error) {
  if constexpr (std::is_same_v<V, JSONNode>) {
    out = v;
  } else if constexpr (kIsSavedPtr<V>) {
    if (!v) {
      error = "the saved object is null";
      return false;
    }
    out = v->toJSON();
  } else if constexpr (kIsSavedValue<V>) {
    out = v.toJSON();
  } else if constexpr (std::is_same_v<V, float>) {
    out = JSONNode::fromFloat(v);
  } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, int64_t> ||
                       std::is_same_v<V, double> || std::is_same_v<V, std::string> || std::is_enum_v<V>) {
    out = JSONNode(v);
  } else {
    static_assert(sizeof(V) == 0, "unsupported value type");
  }
  return true;
}

bool parseInt64(std::string_view text, int64_t& out);
bool parseDouble(std::string_view text, double& out);
bool parseBool(std::string_view text, bool& out);
// A real that a float can hold (an infinity, or a finite value beyond the float range, cannot).
bool fitsFloat(double d);
// The text of a node for a log line, cut to a bounded length.
std::string boundedText(const JSONNode& node);

enum class Conv { Stored, Skipped, SkippedWithWarning, Error };

// Converts one member of a dictionary object to V. `parseFailed` tells that a saved object's
// parseJSON answered false (the value is still stored).
template <class V>
Conv convertMember(const JSONNode& m, V& out, bool& parseFailed, std::string& error) {
  using K = JSONNode::Kind;
  if (m.isNone()) {
    error = "a member is null";
    return Conv::Error;
  }
  if constexpr (std::is_same_v<V, JSONNode>) {
    out = m;
    return Conv::Stored;
  } else if constexpr (kIsSaved<V>) {
    if (m.kind() != K::Object) {
      if (m.kind() == K::String || m.kind() == K::Int || m.kind() == K::Bool) {
        error = std::string("cannot convert a ") + JSONNode::kindName(m.kind()) + " to " + typeName<V>();
        return Conv::Error;
      }
      return Conv::SkippedWithWarning;
    }
    out = makeSaved<V>();
    if (!savedRef(out).parseJSON(m)) parseFailed = true;
    return Conv::Stored;
  } else {
    switch (m.kind()) {
      case K::String: {
        std::string_view s = m.stringView();
        bool ok = true;
        if constexpr (std::is_same_v<V, std::string>) {
          out = std::string(s);
        } else if constexpr (std::is_same_v<V, int>) {
          ok = MyUtilsMath::tryParseInt(s, out);
        } else if constexpr (std::is_same_v<V, int64_t>) {
          ok = parseInt64(s, out);
        } else if constexpr (std::is_same_v<V, float>) {
          ok = MyUtilsMath::tryParseFloat(s, out) && fitsFloat(out);
        } else if constexpr (std::is_same_v<V, double>) {
          ok = parseDouble(s, out);
        } else if constexpr (std::is_same_v<V, bool>) {
          ok = parseBool(s, out);
        } else {
          ok = false;
        }
        if (!ok) {
          error = "cannot convert \"" + std::string(s) + "\" to " + typeName<V>();
          return Conv::Error;
        }
        return Conv::Stored;
      }
      case K::Int: {
        int i = m.asInt();
        if constexpr (std::is_same_v<V, bool>) {
          out = i != 0;
        } else if constexpr (std::is_same_v<V, std::string>) {
          out = std::to_string(i);
        } else if constexpr (std::is_arithmetic_v<V>) {
          out = static_cast<V>(i);
        } else {
          error = "cannot convert an int to " + typeName<V>();
          return Conv::Error;
        }
        return Conv::Stored;
      }
      case K::Bool: {
        bool b = m.asBool();
        if constexpr (std::is_same_v<V, std::string>) {
          out = b ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<V>) {
          out = static_cast<V>(b ? 1 : 0);
        } else {
          error = "cannot convert a bool to " + typeName<V>();
          return Conv::Error;
        }
        return Conv::Stored;
      }
      case K::Object:
        if constexpr (std::is_same_v<V, std::string>) {
          error = "cannot make a text from an object";
          return Conv::Error;
        }
        return Conv::Skipped;
      default:
        if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
          if constexpr (std::is_same_v<V, float>) {
            if (m.isReal() && !fitsFloat(m.asDouble())) {
              error = "the number " + m.dump() + " does not fit a float";
              return Conv::Error;
            }
          }
          out = m.isReal() ? static_cast<V>(m.asDouble()) : V{};
          return Conv::Stored;
        } else if constexpr (std::is_same_v<V, int64_t>) {
          if (m.isLong()) {
            out = m.asLong();
            return Conv::Stored;
          }
        }
        return Conv::SkippedWithWarning;
    }
  }
}

template <class V>
std::string defaultValueText() {
  if constexpr (std::is_same_v<V, bool>)
    return "False";
  else if constexpr (std::is_arithmetic_v<V>)
    return "0";
  else if constexpr (std::is_enum_v<V>)
    return collections_detail::toText(V{});
  else
    return "";
}

}  // namespace json_detail

class MyJsonObject {
 public:
  virtual ~MyJsonObject() = default;
  MyJsonObject(const MyJsonObject&) = default;
  MyJsonObject& operator=(const MyJsonObject&) = default;
  MyJsonObject(MyJsonObject&&) = default;
  MyJsonObject& operator=(MyJsonObject&&) = default;

  // The object's text for logs; the type name unless a class gives its own.
  virtual std::string ToString() const;

 protected:
  MyJsonObject() = default;
  // No saved class overrides it; kept for the slot order.
  virtual void feedJSONData(const JSONNode& obj);

 public:
  // The object as a JSON object node. The base logs an error and gives a none node.
  virtual JSONNode toJSON() const;
  // Fills the object from the node; true when that succeeded. The base logs an error and fails.
  virtual bool parseJSON(const JSONNode& obj);

  // The identifier; empty until given one.
  const std::string& guid() const { return _guid; }
  void setGuid(std::string val) { _guid = std::move(val); }
  // Gives the object a fresh identifier unless it has one.
  void generateGUID();
  // A fresh random 128-bit identifier as 32 lowercase hexadecimal digits.
  static std::string newGUID();

  std::string toJSONString() const { return toJSON().dump(); }

  static void log(std::string_view str) { MyUtilsLog::log(str); }
  static void logWarning(std::string_view str) { MyUtilsLog::logWarning(str); }
  static void logError(std::string_view str) { MyUtilsLog::logError(str); }

  // --- Lists ---

  template <class T>
  static JSONNode List2JsonArray(const std::vector<T>* aList) {
    JSONNode arr = JSONNode::array();
    if (!aList) {
      logWarning("the list parameter is null!");
      return arr;
    }
    arr.reserve(aList->size());
    for (const T& el : *aList) {
      if constexpr (json_detail::kIsSavedPtr<T>) {
        if (!el) {
          logWarning("jsonobj is null!");
          arr.append(JSONNode());
          continue;
        }
      }
      JSONNode node;
      std::string error;
      json_detail::writeValue(el, node, error);
      arr.append(std::move(node));
    }
    return arr;
  }
  template <class T>
  static JSONNode List2JsonArray(const std::vector<T>& aList) {
    return List2JsonArray(&aList);
  }

  // Saved objects (each made new and read by parseJSON) or enumeration values (by their integer; 0
  // for an element that is not an integer). An element whose parseJSON fails is kept unless
  // bOnlyValid and clears *pOk either way; the first failed element of the array is logged, cut to
  // a bounded length, and the count of the others after it.
  template <class T>
  static std::vector<T> JsonArray2List(const JSONNode& aData, bool bOnlyValid = false, bool* pOk = nullptr) {
    static_assert(
        json_detail::kIsSaved<T> || std::is_enum_v<T>,
        "the object is not a MyJsonObject! (use JsonArray2IntList and its siblings for plain values)");
    std::vector<T> list;
    if (!aData.isArray()) {
      logWarning("the array parameter is null or not a array.");
      return list;
    }
    list.reserve(aData.size());
    size_t failed = 0;
    for (const JSONNode& el : aData.elements()) {
      if constexpr (std::is_enum_v<T>) {
        list.push_back(MyUtilsCollections::getEnumFromInt<T>(el.isInt() ? el.asInt() : 0));
      } else {
        T obj = json_detail::makeSaved<T>();
        if (json_detail::savedRef(obj).parseJSON(el)) {
          list.push_back(std::move(obj));
          continue;
        }
        if (failed++ == 0) logWarning("parse error!!!!!!!!!!!!!!!!!!!!!!!! " + json_detail::boundedText(el));
        if (pOk) *pOk = false;
        if (!bOnlyValid) list.push_back(std::move(obj));
      }
    }
    if (failed > 1) logWarning(std::to_string(failed - 1) + " more elements of the array could not be read");
    return list;
  }

  // The elements of the matching kind, in order; others are skipped silently. A JSON null element
  // fails the whole read: empty list, a warning, *pOk cleared.
  static std::vector<bool> JsonArray2BoolList(const JSONNode& aData, bool* pOk = nullptr);
  static std::vector<int> JsonArray2IntList(const JSONNode& aData, bool* pOk = nullptr);
  static std::vector<float> JsonArray2FloatList(const JSONNode& aData, bool* pOk = nullptr);
  static std::vector<std::string> JsonArray2StringList(const JSONNode& aData, bool* pOk = nullptr);

  // --- Dictionaries ---

  // One member per entry, in enumeration order. An entry that cannot be written (a null saved
  // object) is left out with two log lines.
  template <class K, class V, class H, class E>
  static JSONNode Dic2JsonObject(const Dictionary<K, V, H, E>* aDic, bool bConvertEnumToInt = true) {
    JSONNode obj = JSONNode::object();
    if (!aDic) {
      logWarning("the dictionary parameter is null!");
      return obj;
    }
    obj.reserve(aDic->size());
    for (const auto& [key, value] : *aDic) {
      JSONNode node;
      std::string error;
      if (!json_detail::writeValue(value, node, error)) {
        logError("get exception: " + error);
        logError("typeof(V): " + json_detail::typeName<V>());
        continue;
      }
      obj.set(json_detail::keyName(key, bConvertEnumToInt), std::move(node));
    }
    return obj;
  }
  template <class K, class V, class H, class E>
  static JSONNode Dic2JsonObject(const Dictionary<K, V, H, E>& aDic, bool bConvertEnumToInt = true) {
    return Dic2JsonObject(&aDic, bConvertEnumToInt);
  }

  // The reverse of Dic2JsonObject. Values of an unusable kind are skipped with warnings; a repeated
  // key keeps the first member. A conversion error (a text that is no V, a malformed cell name, a
  // JSON null member) fails the whole read: empty dictionary, a warning, *pOk cleared. A saved
  // object whose parseJSON fails is kept and clears *pOk.
  template <class K, class V>
  static Dictionary<K, V> JsonObject2Dic(const JSONNode& aData, bool bConvertEnumToInt = true,
                                         bool* pOk = nullptr) {
    Dictionary<K, V> dic;
    if (!aData.isObject()) {
      logWarning("the array parameter is null!");
      return dic;
    }
    dic.reserve(aData.size());
    bool parseFailed = false;
    for (const auto& [name, member] : aData.members()) {
      K key{};
      if (!json_detail::keyFromName(name, bConvertEnumToInt, key)) {
        return failedDic<K, V>("wrong member name: " + name, pOk);
      }
      V val{};
      std::string error;
      switch (json_detail::convertMember(member, val, parseFailed, error)) {
        case json_detail::Conv::Error:
          return failedDic<K, V>(error + " (member " + name + ")", pOk);
        case json_detail::Conv::Skipped:
          continue;
        case json_detail::Conv::SkippedWithWarning:
          logWarning("the value is not a correct type, cannot handle it...");
          logWarning(">>> k: " + name + ", key: " + collections_detail::toText(key) +
                     ", typeof(k) = " + json_detail::typeName<K>());
          logWarning(">>> v: " + member.dump() + ", val: " + json_detail::defaultValueText<V>() +
                     ", typeof(v) = " + json_detail::typeName<V>());
          continue;
        case json_detail::Conv::Stored:
          break;
      }
      if (dic.contains(key)) {
        logWarning("already have a same key: " + collections_detail::toText(key));
        continue;
      }
      dic.add(key, std::move(val));
    }
    if (parseFailed && pOk) *pOk = false;
    return dic;
  }

  // Text to 32-bit int: integer members only; others are skipped with a warning.
  static Dictionary<std::string, int> JsonObject2Dic(const JSONNode& aData, bool* pOk = nullptr);

 protected:
  std::string _guid;

 private:
  template <class K, class V>
  static Dictionary<K, V> failedDic(const std::string& why, bool* pOk) {
    logWarning("cannot read the dictionary: " + why);
    if (pOk) *pOk = false;
    return {};
  }
};
