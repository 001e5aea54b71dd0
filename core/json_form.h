#pragma once
// A record's saved members written once for two uses: building its object node (JSONFormBuilder)
// and checking that a node built earlier still holds exactly those members, in that order, with
// those values (JSONFormMatcher). A record that keeps its built form can so reuse it only while
// it is still true, whoever changed the record in between.
//
//   template <class Form>
//   void Hit::writeForm(Form& f) const {
//     f.member("owner", owner);
//     f.array("marks", marks.size(), [&](auto& a) {
//       for (const auto& m : marks) a.object([&](auto& o) { m->writeForm(o); });
//     });
//   }
//
// Values are what JSONNode takes (a float is written as JSONNode::fromFloat writes it).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/json_node.h"

namespace json_form_detail {

template <class V>
inline constexpr bool kIsText = std::is_convertible_v<const V&, std::string_view>;

template <class V>
JSONNode node(V&& v) {
  if constexpr (std::is_same_v<std::decay_t<V>, float>)
    return JSONNode::fromFloat(v);
  else
    return JSONNode(std::forward<V>(v));
}

// Reals compare by their bits: 0.0 and -0.0 are equal numbers but not the same text.
inline bool sameReal(const JSONNode& a, const JSONNode& b) {
  return a.isReal() && b.isReal() &&
         std::bit_cast<uint64_t>(a.asDouble()) == std::bit_cast<uint64_t>(b.asDouble());
}

}  // namespace json_form_detail

class JSONFormArrayBuilder;

class JSONFormBuilder {
 public:
  explicit JSONFormBuilder(size_t room = 8) : node_(JSONNode::object(room)) {}

  template <class V>
  void member(std::string_view name, V&& v) {
    node_.set(name, json_form_detail::node(std::forward<V>(v)));
  }
  // `room`: the elements expected.
  template <class Fill>
  void array(std::string_view name, size_t room, Fill&& fill);
  template <class Fill>
  void object(std::string_view name, Fill&& fill) {
    JSONFormBuilder o;
    fill(o);
    node_.set(name, o.take());
  }

  JSONNode take() { return std::move(node_); }

 private:
  JSONNode node_;
};

class JSONFormArrayBuilder {
 public:
  explicit JSONFormArrayBuilder(size_t room) : node_(JSONNode::array(room)) {}

  template <class Fill>
  void object(Fill&& fill) {
    JSONFormBuilder o;
    fill(o);
    node_.append(o.take());
  }
  void value(JSONNode v) { node_.append(std::move(v)); }

  JSONNode take() { return std::move(node_); }

 private:
  JSONNode node_;
};

template <class Fill>
void JSONFormBuilder::array(std::string_view name, size_t room, Fill&& fill) {
  JSONFormArrayBuilder a(room);
  fill(a);
  node_.set(name, a.take());
}

class JSONFormMatcher {
 public:
  explicit JSONFormMatcher(const JSONNode& node) : members_(node.members()), ok_(node.isObject()) {}

  template <class V>
  void member(std::string_view name, const V& v) {
    const JSONNode* n = next(name);
    if (!n) return;
    if constexpr (json_form_detail::kIsText<V>)
      ok_ = n->isString() && n->stringView() == std::string_view(v);
    else if constexpr (std::is_floating_point_v<V>)
      ok_ = json_form_detail::sameReal(*n, json_form_detail::node(v));
    else
      ok_ = *n == json_form_detail::node(v);
  }
  template <class Fill>
  void array(std::string_view name, size_t room, Fill&& fill);
  template <class Fill>
  void object(std::string_view name, Fill&& fill) {
    const JSONNode* n = next(name);
    if (!n) return;
    JSONFormMatcher o(*n);
    fill(o);
    ok_ = o.matches();
  }

  // Every member matched and none is left over.
  bool matches() const { return ok_ && i_ == members_.size(); }

 private:
  const JSONNode* next(std::string_view name) {
    if (!ok_) return nullptr;
    if (i_ >= members_.size() || members_[i_].first != name) {
      ok_ = false;
      return nullptr;
    }
    return &members_[i_++].second;
  }

  const JSONNode::Members& members_;
  size_t i_ = 0;
  bool ok_;
};

class JSONFormArrayMatcher {
 public:
  explicit JSONFormArrayMatcher(const JSONNode& node) : elements_(node.elements()), ok_(node.isArray()) {}

  template <class Fill>
  void object(Fill&& fill) {
    const JSONNode* n = next();
    if (!n) return;
    JSONFormMatcher o(*n);
    fill(o);
    ok_ = o.matches();
  }
  void value(const JSONNode& v) {
    if (const JSONNode* n = next()) ok_ = *n == v;
  }

  bool matches() const { return ok_ && i_ == elements_.size(); }

 private:
  const JSONNode* next() {
    if (!ok_) return nullptr;
    if (i_ >= elements_.size()) {
      ok_ = false;
      return nullptr;
    }
    return &elements_[i_++];
  }

  const JSONNode::Elements& elements_;
  size_t i_ = 0;
  bool ok_;
};

template <class Fill>
void JSONFormMatcher::array(std::string_view name, size_t, Fill&& fill) {
  const JSONNode* n = next(name);
  if (!n) return;
  JSONFormArrayMatcher a(*n);
  fill(a);
  ok_ = a.matches();
}
