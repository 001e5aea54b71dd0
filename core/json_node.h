#pragma once
// JSONNode: the node of every save record, static data table and server message.
//
// Kinds are kept apart: none, object, array, string, 32-bit int, 64-bit long, real (double) and
// boolean. A JSON null reads as none (a missing node). An object keeps its members in the order they
// were first set; setting an existing member replaces its value in place.
//
// The node is a value: copying copies the tree. Reading never inserts: operator[] is const and
// gives a shared none node for a missing member or element. Writing goes through set()/append().
//
// Large objects keep a hash index of their member names, so set() and find() stay cheap however
// many members an object has.
//
// A node can stand for a read-only tree held elsewhere (shared()): a record's saved form built
// once and reused by every save. Reading looks through it; writing copies it into the node first,
// so the shared tree never changes and other threads may read it.
//
// Text: parse() classifies a number with ".", "e" or "E" as real, else int when it fits 32 bits,
// else long. dump() is compact; a real always carries "." or an exponent, so it reads back as a
// real, with the shortest digits that give the same double (a float widened to double reads back
// as the same float).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

class JSONNode {
 public:
  enum class Kind : uint8_t { None, Object, Array, String, Int, Long, Real, Bool };
  using Member = std::pair<std::string, JSONNode>;
  using Members = std::vector<Member>;
  using Elements = std::vector<JSONNode>;

  JSONNode() noexcept = default;
  JSONNode(std::nullptr_t) noexcept {}
  JSONNode(bool v) : v_(v) {}
  JSONNode(int v) : v_(static_cast<int32_t>(v)) {}
  JSONNode(long v) : v_(static_cast<int64_t>(v)) {}
  JSONNode(long long v) : v_(static_cast<int64_t>(v)) {}
  JSONNode(double v) : v_(v) {}
  JSONNode(std::string v) : v_(std::move(v)) {}
  JSONNode(std::string_view v) : v_(std::string(v)) {}
  JSONNode(const char* v) : v_(std::string(v ? v : "")) {}
  // An enumeration value is written as its integer.
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  JSONNode(E e) : v_(static_cast<int32_t>(e)) {}
  // A float is refused: widen it to double on purpose (converters do), so nothing narrows by accident.
  JSONNode(float) = delete;
  // A float field as a real: NaN gives 0 and an infinity the largest float of its sign, so what is
  // written always reads back into a float.
  static JSONNode fromFloat(float f);
  template <class T>
  JSONNode(T*) = delete;

  static JSONNode object();
  static JSONNode array();
  // An object or array with room for n members or elements.
  static JSONNode object(size_t n);
  static JSONNode array(size_t n);
  // A node standing for the tree (none for a null pointer).
  static JSONNode shared(std::shared_ptr<const JSONNode> tree);

  Kind kind() const { return static_cast<Kind>(target().v_.index()); }
  bool isNone() const { return kind() == Kind::None; }
  bool isObject() const { return kind() == Kind::Object; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isString() const { return kind() == Kind::String; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isLong() const { return kind() == Kind::Long; }
  bool isReal() const { return kind() == Kind::Real; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isNumber() const { return isInt() || isLong() || isReal(); }
  explicit operator bool() const { return !isNone(); }

  // Values. A number of another kind converts (a real truncates toward zero; NaN gives 0; a long
  // outside 32 bits wraps); anything else gives the fallback.
  int32_t asInt(int32_t fallback = 0) const;
  int64_t asLong(int64_t fallback = 0) const;
  double asDouble(double fallback = 0.0) const;
  float asFloat(float fallback = 0.0f) const;
  // Only a boolean node; anything else gives the fallback.
  bool asBool(bool fallback = false) const;
  // Only a string node; anything else gives the fallback.
  std::string asString(const std::string& fallback = {}) const;
  // The string of a string node, else an empty view; no copy.
  std::string_view stringView() const;

  // Members of an object / elements of an array; the shared empty list for other kinds.
  const Members& members() const;
  const Elements& elements() const;
  // Members of an object, elements of an array, else 0.
  size_t size() const;

  // Object reading: the member's node, or the shared none node.
  bool has(std::string_view name) const;
  const JSONNode& operator[](std::string_view name) const;
  const JSONNode& operator[](const char* name) const { return (*this)[std::string_view(name)]; }
  const JSONNode& operator[](const std::string& name) const { return (*this)[std::string_view(name)]; }
  // Mutable member, or nullptr.
  JSONNode* find(std::string_view name);
  const JSONNode* find(std::string_view name) const;

  // Array reading: the element, or the shared none node when out of range.
  const JSONNode& operator[](size_t i) const;
  const JSONNode& operator[](int i) const { return i < 0 ? none() : (*this)[static_cast<size_t>(i)]; }
  JSONNode* elementAt(size_t i);

  // Object writing: replaces the member in place or appends it. A none node becomes an empty object
  // first; any other non-object is replaced by an empty object (and a warning is logged).
  JSONNode& set(std::string_view name, JSONNode value);
  bool remove(std::string_view name);
  // Array writing: appends. A none node becomes an empty array first; any other non-array is
  // replaced by an empty array (and a warning is logged).
  JSONNode& append(JSONNode value);
  void reserve(size_t n);

  // Compact JSON text. A real that is not finite is written as the nearest finite double (NaN as
  // 0.0): a number is never written as null.
  std::string dump() const;
  void dumpTo(std::string& out) const;
  // Reads JSON text; false (and out left none) on malformed text, with the reader's message in *error.
  static bool parse(std::string_view text, JSONNode& out, std::string* error = nullptr);

  // Same kind and same value; objects compare members in order.
  bool operator==(const JSONNode& o) const { return target().v_ == o.target().v_; }

  // Interchange with nlohmann::ordered_json (for code that talks to the library directly).
  static JSONNode fromNlohmann(const nlohmann::ordered_json& j);
  nlohmann::ordered_json toNlohmann() const;

  static const JSONNode& none();

  // The name of a kind, for messages ("none", "object", ...).
  static const char* kindName(Kind k);

 private:
  friend class JSONNodeBuilder;
  // The members and, from kIndexFrom members on, an open-addressing table of member positions + 1
  // (0: free slot), at most half full. Equality looks at the members only.
  struct ObjectData {
    Members items;
    std::vector<uint32_t> slots;
    bool operator==(const ObjectData& o) const { return items == o.items; }
  };
  static constexpr size_t kIndexFrom = 16;
  static constexpr size_t kFirstRoom = 8;

  static constexpr size_t kSharedIndex = 8;
  // The node read: the shared tree for a shared node, else this one.
  const JSONNode& target() const { return v_.index() == kSharedIndex ? *std::get<kSharedIndex>(v_) : *this; }
  // Before a write: a shared node takes its own copy of the tree.
  void unshare();

  ObjectData& objectData();
  JSONNode& setMember(std::string_view name, std::string* owned, JSONNode&& value);
  const JSONNode* findMember(std::string_view name) const;

  struct ObjectTag {};
  struct ArrayTag {};
  explicit JSONNode(ObjectTag) : v_(ObjectData{}) {}
  explicit JSONNode(ArrayTag) : v_(Elements{}) {}

  // Order matches Kind; a shared tree last (never itself a shared node, never null).
  std::variant<std::monostate, ObjectData, Elements, std::string, int32_t, int64_t, double, bool,
               std::shared_ptr<const JSONNode>>
      v_;
};
