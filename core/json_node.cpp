/*
 * Holds a JSON document as a tree of value nodes and turns it into text and back. Parsing sends
 * the library's reader events to a builder, which fills the tree through setMember(), the same
 * routine set() uses, so both treat order, repeated names and the name index alike. Reads go
 * through target(), which looks through a shared tree; writes call unshare() first and then touch
 * v_ directly. Small objects are scanned by name and larger ones use a hash table, which has to
 * follow each change to the member list.
 */
#include "core/json_node.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/numeric.h"
#include "engine/log.h"

namespace {

// Deeper documents are refused: the tree is freed and written recursively.
constexpr size_t kMaxDepth = 512;

// Built on the first call and kept for the whole run, so members() can return a reference even
// when the node is not an object.
const JSONNode::Members& emptyMembers() {
  static const JSONNode::Members m;
  return m;
}
const JSONNode::Elements& emptyElements() {
  static const JSONNode::Elements e;
  return e;
}

// Printable ASCII without a quote or backslash is copied as it is. The first other byte sends the
// whole string through the library instead.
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
  // JSON has no text for NaN and the infinities; null would drop the number on the next read.
  if (std::isnan(d))
    d = 0.0;
  else if (std::isinf(d))
    d = d > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), d);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  out.append(text);
  // A whole number such as 3.0 comes out of to_chars as "3", which would read back as an int, so
  // it becomes "3.0". 1e30 comes out as "1e+30" and is left alone.
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

template <class T>
void appendInt(std::string& out, T v) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the buffer has room to
  // spare.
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
  // The reader sends negative whole numbers here and the others to number_unsigned(). -2147483648
  // is still an int, -2147483649 is a long.
  bool number_integer(json::number_integer_t v) {
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      return put(JSONNode(static_cast<int>(v)));
    return put(JSONNode(static_cast<long long>(v)));
  }
  // 2147483647 becomes an int and 2147483648 a long. 9223372036854775808 is past the signed 64-bit
  // range and becomes a real, which may round the low digits of such values.
  bool number_unsigned(json::number_unsigned_t v) {
    if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return put(JSONNode(static_cast<int>(v)));
    if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return put(JSONNode(static_cast<long long>(v)));
    return put(JSONNode(static_cast<double>(v)));
  }
  // Whole numbers too large for the library's 64-bit types arrive here too, so they also become
  // reals.
  bool number_float(json::number_float_t v, const json::string_t&) {
    return put(JSONNode(static_cast<double>(v)));
  }
  bool string(json::string_t& v) { return put(JSONNode(std::move(v))); }
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return open(JSONNode::object()); }
  // One pending name is enough: a nested container is inserted under its name before the names
  // inside it arrive.
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  // Only the pointer is dropped; the finished object already sits at its place in the tree.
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
  // Adds to the open container on top; a repeated member name replaces the value in place. Values
  // are passed on by reference: every move of a node is a visit of its variant.
  JSONNode& insert(JSONNode&& v) {
    JSONNode* top = stack_.back();
    if (!top->isObject()) return std::get<JSONNode::Elements>(top->v_).emplace_back(std::move(v));
    // key_ is both the name to look up and the string to give away; setMember() moves from it only
    // after the lookup finds no such member.
    return top->setMember(key_, &key_, std::move(v));
  }
  // With no container open, the value is the whole document, as in the text 42.
  bool put(JSONNode&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    insert(std::move(v));
    return true;
  }
  bool open(JSONNode&& container) {
    // The root container counts as one level: 512 nested containers pass and the 513th stops the
    // reading.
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
    // The stacked pointers stay valid because only the top container grows. Growth may move its
    // finished children, but never an ancestor that is still on the stack.
    stack_.push_back(slot);
    return true;
  }

  JSONNode& root_;
  std::vector<JSONNode*> stack_;
  std::string key_;
  std::string error_;
};

JSONNode JSONNode::object() {
  return JSONNode(ObjectTag{});
}
JSONNode JSONNode::array() {
  return JSONNode(ArrayTag{});
}
JSONNode JSONNode::object(size_t n) {
  JSONNode o(ObjectTag{});
  o.objectData().items.reserve(n);
  return o;
}
JSONNode JSONNode::array(size_t n) {
  JSONNode a(ArrayTag{});
  std::get<Elements>(a.v_).reserve(n);
  return a;
}

// target() follows a single pointer, so the tree held here must not itself be a shared node.
// Shared nodes deeper inside are fine, as each is looked through when it is read.
JSONNode JSONNode::shared(std::shared_ptr<const JSONNode> tree) {
  JSONNode n;
  if (!tree) return n;
  // A shared node of a shared node stands for the innermost tree.
  if (tree->v_.index() == kSharedIndex) tree = std::get<kSharedIndex>(tree->v_);
  n.v_ = std::move(tree);
  return n;
}

// The copy must be complete before the assignment, which drops this node's hold on the tree and
// may free it.
void JSONNode::unshare() {
  if (v_.index() != kSharedIndex) return;
  // The copy keeps the tree's own shared parts shared.
  JSONNode copy = *std::get<kSharedIndex>(v_);
  *this = std::move(copy);
}

JSONNode JSONNode::fromFloat(float f) {
  if (std::isnan(f)) return JSONNode(0.0);
  // The limits are those of float: an infinity kept until appendReal() would be written as the
  // largest double, which does not fit a float.
  if (std::isinf(f))
    return JSONNode(static_cast<double>(f > 0 ? std::numeric_limits<float>::max()
                                              : std::numeric_limits<float>::lowest()));
  return JSONNode(static_cast<double>(f));
}

// Because a lookup on a none node gives none again, a chain such as n["a"]["b"] needs no check in
// between.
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
  // A kind added to the enumeration needs its own case above, or messages show it as "?".
  return "?";
}

int32_t JSONNode::asInt(int32_t fallback) const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int32_t>(target().v_);
    case Kind::Long:
      return numeric::wrap(std::get<int64_t>(target().v_));
    case Kind::Real:
      return numeric::toInt(std::get<double>(target().v_));
    default:
      return fallback;
  }
}

int64_t JSONNode::asLong(int64_t fallback) const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int32_t>(target().v_);
    case Kind::Long:
      return std::get<int64_t>(target().v_);
    case Kind::Real:
      return numeric::toLong(std::get<double>(target().v_));
    default:
      return fallback;
  }
}

double JSONNode::asDouble(double fallback) const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int32_t>(target().v_);
    case Kind::Long:
      // Above 2^53 a double cannot hold each whole number: 9007199254740993 becomes
      // 9007199254740992.
      return static_cast<double>(std::get<int64_t>(target().v_));
    case Kind::Real:
      return std::get<double>(target().v_);
    default:
      return fallback;
  }
}

float JSONNode::asFloat(float fallback) const {
  return isNumber() ? static_cast<float>(asDouble()) : fallback;
}

bool JSONNode::asBool(bool fallback) const {
  return isBool() ? std::get<bool>(target().v_) : fallback;
}

std::string JSONNode::asString(const std::string& fallback) const {
  return isString() ? std::get<std::string>(target().v_) : fallback;
}

// The view points into this node or its shared tree, so it must not outlive that string or a
// change to it.
std::string_view JSONNode::stringView() const {
  return isString() ? std::string_view(std::get<std::string>(target().v_)) : std::string_view();
}

const JSONNode::Members& JSONNode::members() const {
  return isObject() ? std::get<ObjectData>(target().v_).items : emptyMembers();
}
const JSONNode::Elements& JSONNode::elements() const {
  return isArray() ? std::get<Elements>(target().v_) : emptyElements();
}

size_t JSONNode::size() const {
  if (isObject()) return std::get<ObjectData>(target().v_).items.size();
  if (isArray()) return std::get<Elements>(target().v_).size();
  return 0;
}

namespace {

// indexPut() and findMember() must hash a name alike, so both go through here.
size_t nameHash(std::string_view name) {
  return std::hash<std::string_view>{}(name);
}

// Puts member position i into a table whose size is a power of two.
void indexPut(std::vector<uint32_t>& slots, std::string_view name, size_t i) {
  // The mask replaces a modulo and works only for a power of two: 64 slots give mask 63. The
  // search below ends only at a free slot, so the caller must leave one.
  const size_t mask = slots.size() - 1;
  size_t h = nameHash(name) & mask;
  while (slots[h] != 0) h = (h + 1) & mask;
  // Position 0 is stored as 1, since 0 marks a free slot.
  slots[h] = static_cast<uint32_t>(i + 1);
}

void indexRebuild(std::vector<uint32_t>& slots, const JSONNode::Members& items, size_t capacity) {
  slots.assign(capacity, 0);
  for (size_t i = 0; i < items.size(); ++i) indexPut(slots, items[i].first, i);
}

}  // namespace

// Needs a node that is itself an object. On a shared node std::get throws, so unshare() comes
// first.
JSONNode::ObjectData& JSONNode::objectData() {
  return std::get<ObjectData>(v_);
}

// The node must be an object, directly or through a shared tree. An empty table means there are
// too few members for an index, and they are scanned in order.
const JSONNode* JSONNode::findMember(std::string_view name) const {
  const ObjectData& d = std::get<ObjectData>(target().v_);
  if (d.slots.empty()) {
    // The first byte is compared inline: most names differ there or in length.
    for (const auto& m : d.items)
      if (m.first.size() == name.size() && (name.empty() || m.first[0] == name[0]) && m.first == name)
        return &m.second;
    return nullptr;
  }
  const size_t mask = d.slots.size() - 1;
  // Starts at the name's own slot and steps past collisions, wrapping at the end. The first free
  // slot proves that the name is absent.
  for (size_t h = nameHash(name) & mask; d.slots[h] != 0; h = (h + 1) & mask) {
    const Member& m = d.items[d.slots[h] - 1];
    if (m.first == name) return &m.second;
  }
  return nullptr;
}

const JSONNode* JSONNode::find(std::string_view name) const {
  return isObject() ? findMember(name) : nullptr;
}
JSONNode* JSONNode::find(std::string_view name) {
  // The member may be written through the pointer.
  unshare();
  // The const lookup does the work, and the cast only restores write access to this node's own
  // member. A shared tree has been copied by now even if the name is missing.
  return const_cast<JSONNode*>(static_cast<const JSONNode*>(this)->find(name));
}
// A member holding null counts as present, although operator[] gives a none node for it just as
// for a missing one.
bool JSONNode::has(std::string_view name) const {
  return find(name) != nullptr;
}

const JSONNode& JSONNode::operator[](std::string_view name) const {
  const JSONNode* n = find(name);
  return n ? *n : none();
}

const JSONNode& JSONNode::operator[](size_t i) const {
  if (!isArray()) return none();
  const auto& e = std::get<Elements>(target().v_);
  return i < e.size() ? e[i] : none();
}
// The pointer lasts only until the array next grows. Asking for it copies a shared tree, even when
// the index is out of range.
JSONNode* JSONNode::elementAt(size_t i) {
  unshare();
  if (!isArray()) return nullptr;
  auto& e = std::get<Elements>(v_);
  return i < e.size() ? &e[i] : nullptr;
}

// Adding or removing another member may move the values, so the returned reference should not be
// kept across such calls.
JSONNode& JSONNode::set(std::string_view name, JSONNode value) {
  unshare();
  if (!isObject()) {
    if (!isNone()) engine::Log::warning(std::string("JSONNode::set on a ") + kindName(kind()) + " node");
    v_ = ObjectData{};
  }
  return setMember(name, nullptr, std::move(value));
}

// `owned`, when given, holds the name and may be moved from.
JSONNode& JSONNode::setMember(std::string_view name, std::string* owned, JSONNode&& value) {
  // The lookup has to come before the move out of `owned`, because `name` may be a view of that
  // same string.
  if (JSONNode* existing = const_cast<JSONNode*>(findMember(name))) {
    *existing = std::move(value);
    return *existing;
  }
  ObjectData& d = objectData();
  // Most objects have a handful of members: one allocation for them instead of four.
  if (d.items.capacity() == 0) d.items.reserve(kFirstRoom);
  if (owned)
    d.items.emplace_back(std::move(*owned), std::move(value));
  else
    d.items.emplace_back(std::string(name), std::move(value));
  const size_t n = d.items.size();
  if (n >= kIndexFrom) {
    // The 16th member builds a table of 64 slots, which serves up to 32 members. The 33rd needs at
    // least 132 slots, so the capacity doubles up to 256.
    if (d.slots.size() < 2 * n) {
      size_t cap = 64;
      while (cap < 4 * n) cap *= 2;
      indexRebuild(d.slots, d.items, cap);
    } else {
      // The stored name is hashed here, since `name` may view a string that has just been moved
      // from.
      indexPut(d.slots, d.items.back().first, n - 1);
    }
  }
  return d.items.back().second;
}

bool JSONNode::remove(std::string_view name) {
  unshare();
  if (!isObject()) return false;
  ObjectData& d = objectData();
  for (auto it = d.items.begin(); it != d.items.end(); ++it) {
    if (it->first == name) {
      d.items.erase(it);
      // Erasing shifts the later members down by one, so the stored positions no longer match.
      // Under 16 members the table is dropped and lookups scan again; otherwise it is refilled at
      // its present size.
      if (d.items.size() < kIndexFrom)
        d.slots.clear();
      else
        indexRebuild(d.slots, d.items, d.slots.size());
      return true;
    }
  }
  return false;
}

JSONNode& JSONNode::append(JSONNode value) {
  unshare();
  if (!isArray()) {
    if (!isNone()) engine::Log::warning(std::string("JSONNode::append on a ") + kindName(kind()) + " node");
    v_ = Elements{};
  }
  auto& e = std::get<Elements>(v_);
  e.push_back(std::move(value));
  return e.back();
}

// Creates no container: a none node stays none. The name table gets no room here and grows in
// setMember().
void JSONNode::reserve(size_t n) {
  unshare();
  if (isArray()) std::get<Elements>(v_).reserve(n);
  if (isObject()) std::get<ObjectData>(v_).items.reserve(n);
}

// Appends to `out` without clearing it. The text does not tell an int from a long, so a long of 5
// is written "5" and parses as an int.
void JSONNode::dumpTo(std::string& out) const {
  switch (kind()) {
    case Kind::None:
      out += "null";
      break;
    case Kind::Bool:
      out += std::get<bool>(target().v_) ? "true" : "false";
      break;
    case Kind::Int:
      appendInt(out, std::get<int32_t>(target().v_));
      break;
    case Kind::Long:
      appendInt(out, std::get<int64_t>(target().v_));
      break;
    case Kind::Real:
      appendReal(out, std::get<double>(target().v_));
      break;
    case Kind::String:
      appendString(out, std::get<std::string>(target().v_));
      break;
    case Kind::Array: {
      out.push_back('[');
      bool first = true;
      // Each child resolves its own target(), so shared parts are written like any others.
      for (const auto& e : std::get<Elements>(target().v_)) {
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
      for (const auto& [name, value] : std::get<ObjectData>(target().v_).items) {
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
  // The tree is built aside, so `out` never holds half a document.
  JSONNode root;
  JSONNodeBuilder builder(root);
  // The final argument makes the reader refuse further text after the document, as in "{} 1".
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

// The number ranges repeat those of JSONNodeBuilder and must change together with them, or the
// same value would get a different kind by each route. Null and binary values become none.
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

// Int and long both become the library's signed integer, so a long of 5 returns from
// fromNlohmann() as an int.
nlohmann::ordered_json JSONNode::toNlohmann() const {
  using json = nlohmann::ordered_json;
  switch (kind()) {
    case Kind::None:
      return nullptr;
    case Kind::Bool:
      return std::get<bool>(target().v_);
    case Kind::Int:
      return std::get<int32_t>(target().v_);
    case Kind::Long:
      return std::get<int64_t>(target().v_);
    case Kind::Real:
      return std::get<double>(target().v_);
    case Kind::String:
      return std::get<std::string>(target().v_);
    case Kind::Array: {
      // Starting from array() keeps an empty array as []; a default-constructed library value
      // would be null.
      json a = json::array();
      for (const auto& e : std::get<Elements>(target().v_)) a.push_back(e.toNlohmann());
      return a;
    }
    case Kind::Object: {
      json o = json::object();
      for (const auto& [name, value] : std::get<ObjectData>(target().v_).items) o[name] = value.toNlohmann();
      return o;
    }
  }
  return nullptr;
}
