#pragma once
// The game's dictionary. Saved records, displays and rules see its order, so that order is fixed:
// entries enumerate in the order they were added, except that a new key takes the slot freed most
// recently by a removal (a stack of freed slots). Clearing forgets all slots.
//
// Storage: a vector of slots in enumeration order, a hash index key -> slot, and the free-slot stack.
// Lookups are O(1); iteration skips freed slots. Iterators stay valid across erase() of other
// entries, but adding an entry may invalidate them (the slot vector can grow).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>, class KeyEq = std::equal_to<K>>
class Dictionary {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;

 private:
  using Slot = std::optional<value_type>;
  using SlotVec = std::vector<Slot>;

  template <bool Const>
  class Iter {
    using Vec = std::conditional_t<Const, const SlotVec, SlotVec>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Dictionary::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;

    Iter() = default;
    Iter(Vec* slots, size_t pos) : slots_(slots), pos_(pos) { skip(); }
    template <bool C = Const, class = std::enable_if_t<C>>
    Iter(const Iter<false>& o) : slots_(o.slots_), pos_(o.pos_) {}

    reference operator*() const { return *(*slots_)[pos_]; }
    pointer operator->() const { return &*(*slots_)[pos_]; }
    Iter& operator++() {
      ++pos_;
      skip();
      return *this;
    }
    Iter operator++(int) {
      Iter t = *this;
      ++*this;
      return t;
    }
    bool operator==(const Iter& o) const { return pos_ == o.pos_; }

   private:
    friend class Dictionary;
    friend class Iter<!Const>;
    void skip() {
      while (slots_ && pos_ < slots_->size() && !(*slots_)[pos_]) ++pos_;
    }
    Vec* slots_ = nullptr;
    size_t pos_ = 0;
  };

 public:
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  Dictionary() = default;
  Dictionary(std::initializer_list<std::pair<K, V>> init) {
    for (const auto& [k, v] : init) set(k, v);
  }

  size_t size() const { return index_.size(); }
  size_t count() const { return index_.size(); }
  bool empty() const { return index_.empty(); }

  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  bool contains(const K& key) const { return index_.find(key) != index_.end(); }
  size_t count(const K& key) const { return contains(key) ? 1 : 0; }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? end() : iterator(&slots_, it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? end() : const_iterator(&slots_, it->second);
  }

  // Pointer to the value, or nullptr when the key is absent.
  V* tryGet(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &(*slots_[it->second]).second;
  }
  const V* tryGet(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &(*slots_[it->second]).second;
  }
  // The value, or `fallback` when the key is absent.
  V get(const K& key, V fallback = V{}) const {
    const V* v = tryGet(key);
    return v ? *v : fallback;
  }
  // The value; the key must be present (throws std::out_of_range otherwise: a programming error).
  V& at(const K& key) {
    V* v = tryGet(key);
    if (!v) throw std::out_of_range("Dictionary::at: missing key");
    return *v;
  }
  const V& at(const K& key) const {
    const V* v = tryGet(key);
    if (!v) throw std::out_of_range("Dictionary::at: missing key");
    return *v;
  }

  // The value of the key, adding it with a default value first when absent.
  V& operator[](const K& key) {
    if (V* v = tryGet(key)) return *v;
    return emplaceNew(key, V{})->second;
  }

  // Adds the key; false (and no change) when it is already present.
  bool add(const K& key, V value) {
    if (contains(key)) return false;
    emplaceNew(key, std::move(value));
    return true;
  }
  // Replaces the value in place, or adds the key.
  void set(const K& key, V value) {
    if (V* v = tryGet(key)) {
      *v = std::move(value);
      return;
    }
    emplaceNew(key, std::move(value));
  }
  std::pair<iterator, bool> insert(const value_type& kv) {
    auto it = find(kv.first);
    if (it != end()) return {it, false};
    return {iterator(&slots_, slotIndex(emplaceNew(kv.first, kv.second))), true};
  }

  // Removes the key; its slot is reused by the next key added. False when absent.
  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    uint32_t pos = it->second;
    index_.erase(it);
    slots_[pos].reset();
    free_.push_back(pos);
    return true;
  }
  // Removes the entry at `it`; returns the next entry.
  iterator erase(const_iterator it) {
    size_t pos = it.pos_;
    erase(slots_[pos]->first);
    return iterator(&slots_, pos + 1);
  }
  // Removes every entry for which pred(key, value) holds; returns how many.
  template <class Pred>
  size_t eraseIf(Pred pred) {
    size_t n = 0;
    for (auto it = begin(); it != end();) {
      if (pred(it->first, it->second)) {
        it = erase(it);
        ++n;
      } else {
        ++it;
      }
    }
    return n;
  }

  void clear() {
    slots_.clear();
    index_.clear();
    free_.clear();
  }
  void reserve(size_t n) {
    slots_.reserve(n);
    index_.reserve(n);
  }

  // Copies of the keys and values in enumeration order (safe to hold while changing the dictionary).
  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(size());
    for (const auto& kv : *this) out.push_back(kv.first);
    return out;
  }
  std::vector<V> values() const {
    std::vector<V> out;
    out.reserve(size());
    for (const auto& kv : *this) out.push_back(kv.second);
    return out;
  }

  // Same keys with equal values, in any order.
  bool operator==(const Dictionary& o) const {
    if (size() != o.size()) return false;
    for (const auto& [k, v] : *this) {
      const V* ov = o.tryGet(k);
      if (!ov || !(*ov == v)) return false;
    }
    return true;
  }

 private:
  value_type* emplaceNew(const K& key, V value) {
    uint32_t pos;
    if (!free_.empty()) {
      pos = free_.back();
      free_.pop_back();
      slots_[pos].emplace(key, std::move(value));
    } else {
      pos = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back(std::in_place, key, std::move(value));
    }
    index_.emplace(key, pos);
    return &*slots_[pos];
  }
  size_t slotIndex(const value_type* p) const { return index_.find(p->first)->second; }

  SlotVec slots_;
  std::unordered_map<K, uint32_t, Hash, KeyEq> index_;
  std::vector<uint32_t> free_;
};
