/*
 * Reads named members out of one JSON object with kind checks, remembering the first failure as a
 * text. Each typed read goes through member(), which gives nothing once a failure is recorded, so
 * later reads in a chain leave their targets untouched. An empty error text is what ok() takes as
 * success.
 */
#include "world/json_read.h"

#include <limits>

#include "core/utils_log.h"

// Holds a reference to the node, not a copy, so the node must outlive the reader.
JsonRead::JsonRead(const JSONNode& obj) : obj_(obj) {
  if (!obj_.isObject())
    error_ = std::string("the data is not an object but ") + JSONNode::kindName(obj_.kind());
}

bool JsonRead::fail(std::string_view head) const {
  MyUtilsLog::logError(std::string(head) + "get exception: " + error_);
  return false;
}

void JsonRead::setError(std::string text) {
  // The first failure wins; a later one would hide the cause.
  if (ok()) error_ = std::move(text);
}

const JSONNode* JsonRead::member(std::string_view name) {
  if (!ok()) return nullptr;
  const JSONNode* m = obj_.find(name);
  // A member that is present but holds the none node counts as missing.
  if (!m || m->isNone()) {
    error_ = "the member \"" + std::string(name) + "\" is missing";
    return nullptr;
  }
  return m;
}

// Overwrites the error without a check, so it may be called only after member() has returned a
// node, which proves no failure came before.
void JsonRead::wrongKind(std::string_view name, const char* wanted, const JSONNode& m) {
  error_ = "the member \"" + std::string(name) + "\" is " + JSONNode::kindName(m.kind()) + ", not " + wanted;
}

JsonRead& JsonRead::get(std::string_view name, int32_t& out) {
  const JSONNode* m = member(name);
  if (!m) return *this;
  if (m->isInt()) {
    // A value stored as long is accepted if it fits: 5 passes, 3000000000 is refused rather than
    // cut to 32 bits.
    out = m->asInt();
  } else if (m->isLong() && m->asLong() >= std::numeric_limits<int32_t>::min() &&
             m->asLong() <= std::numeric_limits<int32_t>::max()) {
    out = static_cast<int32_t>(m->asLong());
  } else {
    wrongKind(name, "a 32-bit integer", *m);
  }
  return *this;
}

JsonRead& JsonRead::get(std::string_view name, int64_t& out) {
  const JSONNode* m = member(name);
  if (!m) return *this;
  if (m->isInt() || m->isLong())
    out = m->asLong();
  else
    wrongKind(name, "an integer", *m);
  return *this;
}

JsonRead& JsonRead::get(std::string_view name, float& out) {
  const JSONNode* m = member(name);
  if (!m) return *this;
  if (m->isNumber())
    out = m->asFloat();
  else
    wrongKind(name, "a number", *m);
  return *this;
}

JsonRead& JsonRead::get(std::string_view name, double& out) {
  const JSONNode* m = member(name);
  if (!m) return *this;
  if (m->isNumber())
    out = m->asDouble();
  else
    wrongKind(name, "a number", *m);
  return *this;
}

JsonRead& JsonRead::get(std::string_view name, bool& out) {
  const JSONNode* m = member(name);
  if (!m) return *this;
  if (m->isBool())
    out = m->asBool();
  else
    wrongKind(name, "a boolean", *m);
  return *this;
}

JsonRead& JsonRead::get(std::string_view name, std::string& out) {
  const JSONNode* m = member(name);
  if (!m) return *this;
  if (m->isString())
    out = m->asString();
  else
    wrongKind(name, "a text", *m);
  return *this;
}

// An empty array is a success; ok() tells it apart from the none node of a failure.
const JSONNode& JsonRead::array(std::string_view name) {
  const JSONNode* m = member(name);
  if (!m) return JSONNode::none();
  if (!m->isArray()) {
    wrongKind(name, "an array", *m);
    return JSONNode::none();
  }
  return *m;
}

const JSONNode& JsonRead::object(std::string_view name) {
  const JSONNode* m = member(name);
  if (!m) return JSONNode::none();
  if (!m->isObject()) {
    wrongKind(name, "an object", *m);
    return JSONNode::none();
  }
  return *m;
}

const JSONNode& JsonRead::node(std::string_view name) {
  const JSONNode* m = member(name);
  return m ? *m : JSONNode::none();
}
