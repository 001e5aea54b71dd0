#pragma once
// Templates: object builders registered under a resource path ("Common/AlertDialog", the same as
// "Templates/Common/AlertDialog": the folder prefix is optional). Instantiating
// runs the builder on a fresh root named after the last path segment; components get their
// lifecycle calls only after the builder has finished, so fields set in the builder are in place
// for onCreated. Asked for an inactive copy, the root stays inactive until setActive(true).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/object.h"

namespace engine {

class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  static void add(std::string path, Builder builder);
  static bool has(std::string_view path);
  static void remove(std::string_view path);
  // nullptr (and a warning) for an unknown path.
  static GameObject* instantiate(std::string_view path, GameObject* parent = nullptr, bool active = true);
  static void reset();
};

// Maps objects and components of a cloned subtree to their copies.
class CloneMap {
 public:
  // The copy of `original`, or nullptr when it lies outside the copied subtree.
  GameObject* copyOf(const GameObject* original) const;
  Component* copyOf(const Component* original) const;
  // Points `ref` at the copy of its target when that target was copied; leaves it otherwise.
  template <class T>
  void remap(Ref<T>& ref) const {
    T* target = ref.get();
    if (!target) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      if (GameObject* c = copyOf(static_cast<const GameObject*>(target))) ref = Ref<T>(static_cast<T*>(c));
    } else {
      if (Component* c = copyOf(static_cast<const Component*>(target))) ref = Ref<T>(dynamic_cast<T*>(c));
    }
  }

  void add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
  void add(const Component* original, Component* copy) { components_[original] = copy; }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

// Copies a live subtree (names, activity, transforms, components that implement clone) under
// `parent`, keeping local values. Lifecycle as for templates.
GameObject& cloneObject(const GameObject& original, GameObject* parent = nullptr, bool active = true);

}  // namespace engine
