#pragma once
// Weak handles to scene objects and components. Every object and component takes a slot in one
// registry; the slot's generation moves on when the target is deleted, so a handle kept across
// frames reads as empty instead of dangling.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 never names a live target

  bool operator==(const ObjectId&) const = default;
  bool valid() const { return generation != 0; }
};

namespace detail {

class Registry {
 public:
  static ObjectId acquire(void* target);
  static void release(ObjectId id);
  static bool alive(ObjectId id) {
    const auto& s = slots();
    return id.generation != 0 && id.slot < s.size() && s[id.slot].generation == id.generation;
  }
  static void* lookup(ObjectId id) { return alive(id) ? slots()[id.slot].target : nullptr; }
  static size_t liveCount();

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
};

}  // namespace detail

// Generation-checked weak handle. Ref<T> works for GameObject and any Component type; it converts
// to a Ref of a base type and reads as nullptr once its target is deleted.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), id_(target ? target->objectId() : ObjectId{}) {}
  Ref(T& target) : ptr_(&target), id_(target.objectId()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), id_(ptr_ ? other.id() : ObjectId{}) {}

  T* get() const { return detail::Registry::alive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    id_ = {};
  }
  ObjectId id() const { return id_; }

  // Same target (both empty counts as equal).
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  template <class U>
  Ref<U> cast() const {
    T* p = get();
    return Ref<U>(p ? dynamic_cast<U*>(p) : nullptr);
  }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(const engine::ObjectId& id) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(id.slot) << 32) | id.generation);
  }
};
