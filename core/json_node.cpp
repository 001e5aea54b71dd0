#include "core/json_node.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "core/numeric.h"
#include "engine/log.h"

namespace {

// Deeper documents are refused: the tree is freed and written recursively.
constexpr size_t kMaxDepth = 512;

const JSONNode::Members& emptyMembers() {
  static const JSONNode::Members m;
  return m;
}
const JSONNode::Elements& emptyElements() {
  static const JSONNode::Elements e;
  return e;
}

void appendString(std::string& out, std::string_view s) {
  bool plain = true;
  for (unsigned char c : s) {
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out.push_back('"');
    out.append(s);
    out.push_back('"');
    return;
  }
  // Escapes and UTF-8 checks are the library's; invalid bytes become U+FFFD so the text reads back.
  out += nlohmann::ordered_json(std::string(s))
             .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void appendReal(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no text for them
    return;
  }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), d);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  out.append(text);
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

template <class T>
void appendInt(std::string& out, T v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof(buf), v);
  out.append(buf, static_cast<size_t>(res.ptr - buf));
}

}  // namespace

// Builds the tree from the library's reader events, classifying numbers our way.
class JSONNodeBuilder {
 public:
  using json = nlohmann::ordered_json;
  explicit JSONNodeBuilder(JSONNode& root) : root_(root) {}

  bool null() { return put(JSONNode()); }
  bool boolean(bool v) { return put(JSONNode(v)); }
  bool number_integer(json::number_integer_t v) {
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      return put(JSONNode(static_cast<int>(v)));
    return put(JSONNode(static_cast<long long>(v)));
  }
  bool number_unsigned(json::number_unsigned_t v) {
    if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return put(JSONNode(static_cast<int>(v)));
    if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return put(JSONNode(static_cast<long long>(v)));
    return put(JSONNode(static_cast<double>(v)));
  }
  bool number_float(json::number_float_t v, const json::string_t&) {
    return put(JSONNode(static_cast<double>(v)));
  }
  bool string(json::string_t& v) { return put(JSONNode(std::move(v))); }
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return open(JSONNode::object()); }
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return open(JSONNode::array()); }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // An open container; large objects get a name index so repeated names are found quickly.
  struct Open {
    JSONNode* node;
    std::unique_ptr<std::unordered_map<std::string, size_t>> index;
  };
  static constexpr size_t kIndexFrom = 16;

  // Adds to the open container on top; a repeated member name replaces the value in place.
  JSONNode& insert(JSONNode v) {
    Open& top = stack_.back();
    if (!top.node->isObject()) return top.node->append(std::move(v));
    const size_t n = top.node->size();
    if (!top.index && n < kIndexFrom) return top.node->set(key_, std::move(v));
    if (!top.index) {
      top.index = std::make_unique<std::unordered_map<std::string, size_t>>();
      const auto& members = top.node->members();
      for (size_t i = 0; i < members.size(); ++i) top.index->emplace(members[i].first, i);
    }
    auto [it, added] = top.index->emplace(key_, n);
    if (!added) return *top.node->valueAt(it->second) = std::move(v);
    return top.node->appendMember(std::move(key_), std::move(v));
  }
  bool put(JSONNode v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    insert(std::move(v));
    return true;
  }
  bool open(JSONNode container) {
    if (stack_.size() >= kMaxDepth) {
      error_ = "the document is nested too deeply";
      return false;
    }
    JSONNode* slot;
    if (stack_.empty()) {
      root_ = std::move(container);
      slot = &root_;
    } else {
      slot = &insert(std::move(container));
    }
    stack_.push_back({slot, nullptr});
    return true;
  }

  JSONNode& root_;
  std::vector<Open> stack_;
  std::string key_;
  std::string error_;
};

JSONNode JSONNode::object() {
  return JSONNode(ObjectTag{});
}
JSONNode JSONNode::array() {
  return JSONNode(ArrayTag{});
}

const JSONNode& JSONNode::none() {
  static const JSONNode n;
  return n;
}

const char* JSONNode::kindName(Kind k) {
  switch (k) {
    case Kind::None:
      return "none";
    case Kind::Object:
      return "object";
    case Kind::Array:
      return "array";
    case Kind::String:
      return "string";
    case Kind::Int:
      return "int";
    case Kind::Long:
      return "long";
    case Kind::Real:
      return "real";
    case Kind::Bool:
      return "bool";
  }
  return "?";
}

int32_t JSONNode::asInt(int32_t fallback) const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int32_t>(v_);
    case Kind::Long:
      return numeric::wrap(std::get<int64_t>(v_));
    case Kind::Real:
      return numeric::toInt(std::get<double>(v_));
    default:
      return fallback;
  }
}

int64_t JSONNode::asLong(int64_t fallback) const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int32_t>(v_);
    case Kind::Long:
      return std::get<int64_t>(v_);
    case Kind::Real:
      return numeric::toLong(std::get<double>(v_));
    default:
      return fallback;
  }
}

double JSONNode::asDouble(double fallback) const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int32_t>(v_);
    case Kind::Long:
      return static_cast<double>(std::get<int64_t>(v_));
    case Kind::Real:
      return std::get<double>(v_);
    default:
      return fallback;
  }
}

float JSONNode::asFloat(float fallback) const {
  return isNumber() ? static_cast<float>(asDouble()) : fallback;
}

bool JSONNode::asBool(bool fallback) const {
  return isBool() ? std::get<bool>(v_) : fallback;
}

std::string JSONNode::asString(const std::string& fallback) const {
  return isString() ? std::get<std::string>(v_) : fallback;
}

std::string_view JSONNode::stringView() const {
  return isString() ? std::string_view(std::get<std::string>(v_)) : std::string_view();
}

const JSONNode::Members& JSONNode::members() const {
  return isObject() ? std::get<Members>(v_) : emptyMembers();
}
const JSONNode::Elements& JSONNode::elements() const {
  return isArray() ? std::get<Elements>(v_) : emptyElements();
}

size_t JSONNode::size() const {
  if (isObject()) return std::get<Members>(v_).size();
  if (isArray()) return std::get<Elements>(v_).size();
  return 0;
}

const JSONNode* JSONNode::find(std::string_view name) const {
  if (!isObject()) return nullptr;
  for (const auto& m : std::get<Members>(v_))
    if (m.first == name) return &m.second;
  return nullptr;
}
JSONNode* JSONNode::find(std::string_view name) {
  return const_cast<JSONNode*>(static_cast<const JSONNode*>(this)->find(name));
}
bool JSONNode::has(std::string_view name) const {
  return find(name) != nullptr;
}

const JSONNode& JSONNode::operator[](std::string_view name) const {
  const JSONNode* n = find(name);
  return n ? *n : none();
}

const JSONNode& JSONNode::operator[](size_t i) const {
  if (!isArray()) return none();
  const auto& e = std::get<Elements>(v_);
  return i < e.size() ? e[i] : none();
}
JSONNode* JSONNode::elementAt(size_t i) {
  if (!isArray()) return nullptr;
  auto& e = std::get<Elements>(v_);
  return i < e.size() ? &e[i] : nullptr;
}

JSONNode& JSONNode::set(std::string_view name, JSONNode value) {
  if (!isObject()) {
    if (!isNone()) engine::Log::warning(std::string("JSONNode::set on a ") + kindName(kind()) + " node");
    v_ = Members{};
  }
  auto& m = std::get<Members>(v_);
  for (auto& kv : m) {
    if (kv.first == name) {
      kv.second = std::move(value);
      return kv.second;
    }
  }
  m.emplace_back(std::string(name), std::move(value));
  return m.back().second;
}

JSONNode& JSONNode::appendMember(std::string name, JSONNode value) {
  if (!isObject()) v_ = Members{};
  auto& m = std::get<Members>(v_);
  m.emplace_back(std::move(name), std::move(value));
  return m.back().second;
}

JSONNode* JSONNode::valueAt(size_t i) {
  if (!isObject()) return nullptr;
  auto& m = std::get<Members>(v_);
  return i < m.size() ? &m[i].second : nullptr;
}

bool JSONNode::remove(std::string_view name) {
  if (!isObject()) return false;
  auto& m = std::get<Members>(v_);
  for (auto it = m.begin(); it != m.end(); ++it) {
    if (it->first == name) {
      m.erase(it);
      return true;
    }
  }
  return false;
}

JSONNode& JSONNode::append(JSONNode value) {
  if (!isArray()) {
    if (!isNone()) engine::Log::warning(std::string("JSONNode::append on a ") + kindName(kind()) + " node");
    v_ = Elements{};
  }
  auto& e = std::get<Elements>(v_);
  e.push_back(std::move(value));
  return e.back();
}

void JSONNode::reserve(size_t n) {
  if (isArray()) std::get<Elements>(v_).reserve(n);
  if (isObject()) std::get<Members>(v_).reserve(n);
}

void JSONNode::dumpTo(std::string& out) const {
  switch (kind()) {
    case Kind::None:
      out += "null";
      break;
    case Kind::Bool:
      out += std::get<bool>(v_) ? "true" : "false";
      break;
    case Kind::Int:
      appendInt(out, std::get<int32_t>(v_));
      break;
    case Kind::Long:
      appendInt(out, std::get<int64_t>(v_));
      break;
    case Kind::Real:
      appendReal(out, std::get<double>(v_));
      break;
    case Kind::String:
      appendString(out, std::get<std::string>(v_));
      break;
    case Kind::Array: {
      out.push_back('[');
      bool first = true;
      for (const auto& e : std::get<Elements>(v_)) {
        if (!first) out.push_back(',');
        first = false;
        e.dumpTo(out);
      }
      out.push_back(']');
      break;
    }
    case Kind::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [name, value] : std::get<Members>(v_)) {
        if (!first) out.push_back(',');
        first = false;
        appendString(out, name);
        out.push_back(':');
        value.dumpTo(out);
      }
      out.push_back('}');
      break;
    }
  }
}

std::string JSONNode::dump() const {
  std::string out;
  dumpTo(out);
  return out;
}

bool JSONNode::parse(std::string_view text, JSONNode& out, std::string* error) {
  JSONNode root;
  JSONNodeBuilder builder(root);
  bool ok =
      nlohmann::ordered_json::sax_parse(text, &builder, nlohmann::ordered_json::input_format_t::json, true);
  if (!ok) {
    if (error) *error = builder.error().empty() ? "malformed JSON text" : builder.error();
    out = JSONNode();
    return false;
  }
  out = std::move(root);
  return true;
}

JSONNode JSONNode::fromNlohmann(const nlohmann::ordered_json& j) {
  using json = nlohmann::ordered_json;
  switch (j.type()) {
    case json::value_t::object: {
      JSONNode o = object();
      for (auto it = j.begin(); it != j.end(); ++it) o.set(it.key(), fromNlohmann(it.value()));
      return o;
    }
    case json::value_t::array: {
      JSONNode a = array();
      for (const auto& e : j) a.append(fromNlohmann(e));
      return a;
    }
    case json::value_t::string:
      return JSONNode(j.get<std::string>());
    case json::value_t::boolean:
      return JSONNode(j.get<bool>());
    case json::value_t::number_integer: {
      int64_t v = j.get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return JSONNode(static_cast<int>(v));
      return JSONNode(static_cast<long long>(v));
    }
    case json::value_t::number_unsigned: {
      uint64_t v = j.get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return JSONNode(static_cast<int>(v));
      if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return JSONNode(static_cast<long long>(v));
      return JSONNode(static_cast<double>(v));
    }
    case json::value_t::number_float:
      return JSONNode(j.get<double>());
    default:
      return JSONNode();
  }
}

nlohmann::ordered_json JSONNode::toNlohmann() const {
  using json = nlohmann::ordered_json;
  switch (kind()) {
    case Kind::None:
      return nullptr;
    case Kind::Bool:
      return std::get<bool>(v_);
    case Kind::Int:
      return std::get<int32_t>(v_);
    case Kind::Long:
      return std::get<int64_t>(v_);
    case Kind::Real:
      return std::get<double>(v_);
    case Kind::String:
      return std::get<std::string>(v_);
    case Kind::Array: {
      json a = json::array();
      for (const auto& e : std::get<Elements>(v_)) a.push_back(e.toNlohmann());
      return a;
    }
    case Kind::Object: {
      json o = json::object();
      for (const auto& [name, value] : std::get<Members>(v_)) o[name] = value.toNlohmann();
      return o;
    }
  }
  return nullptr;
}
