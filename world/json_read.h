#pragma once
// Required-member reads for parseJSON. Every member of a saved record is required unless the
// record says otherwise; the first member that is missing or of the wrong kind stops the reading,
// and the members read before keep their new values:
//
//   JsonRead r(obj);
//   r.get("type", type).get("level", level);
//   if (!r.ok()) return r.fail(logHead());   // logs "get exception: ..." and gives false
//
// Reads after a failure do nothing, so a chain can run to its end and be checked once.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/dictionary.h"
#include "core/enum.h"
#include "core/json_node.h"
#include "core/my_json_object.h"

class JsonRead {
 public:
  explicit JsonRead(const JSONNode& obj);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Logs head + "get exception: " + the failure as an error and gives false.
  bool fail(std::string_view head = {}) const;

  bool has(std::string_view name) const { return obj_.isObject() && obj_.has(name); }

  JsonRead& get(std::string_view name, int32_t& out);
  JsonRead& get(std::string_view name, int64_t& out);
  // A real beyond the float range fails (it would read as an infinity).
  JsonRead& get(std::string_view name, float& out);
  JsonRead& get(std::string_view name, double& out);
  JsonRead& get(std::string_view name, bool& out);
  JsonRead& get(std::string_view name, std::string& out);
  // Enumerations are saved as their numbers; a number that the enumeration does not declare fails.
  template <class E>
  requires std::is_enum_v<E> JsonRead& get(std::string_view name, E& out) {
    int32_t v = 0;
    const bool before = ok();
    get(name, v);
    if (!before || !ok()) return *this;
    if constexpr (NamedEnum<E>) {
      E e{};
      if (!enums::fromInt(v, e)) {
        outOfRange(name, v);
        return *this;
      }
      out = e;
    } else {
      out = static_cast<E>(v);
    }
    return *this;
  }
  // A 32-bit integer within [lo, hi]; a number outside fails.
  JsonRead& getIn(std::string_view name, int32_t& out, int32_t lo, int32_t hi);

  // A list of saved objects: the member must be an array and every element must read.
  template <class T>
  JsonRead& list(std::string_view name, std::vector<T>& out) {
    const JSONNode& arr = array(name);
    if (!ok()) return *this;
    bool elementsOk = true;
    out = MyJsonObject::JsonArray2List<T>(arr, false, &elementsOk);
    if (!elementsOk) setError("an element of \"" + std::string(name) + "\" is broken");
    return *this;
  }
  // A dictionary: the member must be an object and every entry must read.
  template <class K, class V>
  JsonRead& dic(std::string_view name, Dictionary<K, V>& out) {
    const JSONNode& o = object(name);
    if (!ok()) return *this;
    bool entriesOk = true;
    out = MyJsonObject::JsonObject2Dic<K, V>(o, true, &entriesOk);
    if (!entriesOk) setError("an entry of \"" + std::string(name) + "\" is broken");
    return *this;
  }
  // An array of integers (other kinds are skipped, a null element fails).
  JsonRead& intList(std::string_view name, std::vector<int>& out);

  // Records a failure unless the condition holds (a value read before is out of its range).
  JsonRead& check(bool condition, std::string_view why) {
    if (!condition) setError(std::string(why));
    return *this;
  }

  // The member when it is an array / an object; the none node (and the failure) otherwise.
  const JSONNode& array(std::string_view name);
  const JSONNode& object(std::string_view name);
  // The member when present (any kind but none); the none node and the failure otherwise.
  const JSONNode& node(std::string_view name);

  // Records a failure found by the caller (a member whose content is wrong).
  void setError(std::string text);

 private:
  const JSONNode* member(std::string_view name);
  void wrongKind(std::string_view name, const char* wanted, const JSONNode& m);
  void outOfRange(std::string_view name, long long v);

  const JSONNode& obj_;
  std::string error_;
  size_t next_ = 0;  // where the next member is likely to be
};
