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

#include "core/enum.h"
#include "core/json_node.h"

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
  JsonRead& get(std::string_view name, float& out);
  JsonRead& get(std::string_view name, double& out);
  JsonRead& get(std::string_view name, bool& out);
  JsonRead& get(std::string_view name, std::string& out);
  // Enumerations are saved as their numbers; any 32-bit number is taken as it stands.
  template <class E>
  requires std::is_enum_v<E> JsonRead& get(std::string_view name, E& out) {
    int32_t v = 0;
    const bool before = ok();
    get(name, v);
    if (before && ok()) out = static_cast<E>(v);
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

  const JSONNode& obj_;
  std::string error_;
};
