#pragma once
// Scene objects: a name, an own active flag and "active in the tree", a parent, ordered children, a
// 2D transform (position x, y, z; rotation about z in degrees; scale x, y, z) and components.
// Objects are owned by the world (roots) or by their parent; keep Ref<GameObject> across frames,
// never a raw pointer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object_math.h"
#include "engine/ref.h"

namespace engine {

class Component;

class GameObject {
 public:
  // A new active object, last child of `parent` (a root of the current scene when null).
  static GameObject& create(std::string name, GameObject* parent = nullptr);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  ObjectId objectId() const { return id_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  // Moves under `parent` (root when null) as its last child. With worldPositionStays the world
  // position, rotation and scale are kept; otherwise the local values are. Refuses a cycle.
  bool setParent(GameObject* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  // A copy of the child list, safe to walk while children come and go.
  std::vector<GameObject*> children() const;
  int siblingIndex() const;
  void setSiblingIndex(int index);  // clamped to the valid range
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  GameObject& root();
  bool isChildOf(const GameObject& ancestor) const;  // true for itself as well
  // "Scrollable Panel/Viewport/Display Panel": each step a direct child by name, inactive ones too.
  GameObject* findChild(std::string_view path) const;
  // First descendant (depth first, not itself) with this name.
  GameObject* findInChildren(std::string_view name, bool includeInactive = true) const;
  // Names from the root down, joined by '/'.
  std::string path() const;

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInTree_; }
  void setActive(bool active);

  // Transform. Local values are relative to the parent; world values go through every ancestor.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    transformChanged();
  }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    transformChanged();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    transformChanged();
  }
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  Vec3 lossyScale() const;
  // Local point of this object to world, and back. A zero scale on the way makes the way back
  // undefined: it returns the zero vector.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Directions and offsets: rotation and scale only.
  Vec3 transformVector(Vec3 local) const;
  Vec3 inverseTransformVector(Vec3 world) const;
  // Local to world in one matrix, for drawing many points of one object.
  Affine worldMatrix() const;

  // Components, in the order they were added.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }
  size_t componentCount() const { return components_.size(); }
  Component* componentAt(size_t index) const;
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Self first, then descendants depth first; inactive objects skipped unless asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // Self first, then each ancestor.
  template <class T>
  T* getComponentInParent() const;
  // Calls `call` on each component present now (skipping any removed meanwhile), each call guarded
  // like a lifecycle call. For systems that report to an object: contacts, pointer hooks.
  void notifyComponents(const char* what, const std::function<void(Component&)>& call,
                        bool onlyActiveAndEnabled = true);

  // Lifetime.
  // destroy() was called on it or an ancestor; it goes at the end of the frame.
  bool isBeingDestroyed() const;
  // Roots only: kept when another scene is loaded.
  void setSurvivesSceneChange(bool survive);
  bool survivesSceneChange() const { return survives_; }

 private:
  friend class World;
  friend class Component;
  explicit GameObject(std::string name);
  Component& attach(std::unique_ptr<Component> component);
  void updateTree(bool activeInTree);
  // The cached world matrix of this object and every descendant is stale. A stale object's
  // descendants are always stale too, so the walk stops at the first one already marked.
  void transformChanged();
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  ObjectId id_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // What getComponent found for each type asked (none included), dropped whenever the components
  // change: a dynamic cast over every component is the costliest lookup of a busy frame.
  mutable std::vector<std::pair<const std::type_info*, void*>> lookup_;
  Vec3 localPosition_;
  float localRotation_ = 0.0f;
  Vec3 localScale_ = Vec3::one();
  mutable Affine world_;
  mutable bool worldStale_ = true;
  bool activeSelf_ = true;
  bool activeInTree_ = true;
  bool destroyRequested_ = false;
  bool dying_ = false;  // being deleted now
  bool survives_ = false;
};

// Hears when components lose their host, for systems that hold work per component (routines).
class ComponentListener {
 public:
  virtual ~ComponentListener() = default;
  // The component's object left the active tree (the component's own enabled flag is not involved).
  virtual void hostDeactivated(Component& component) { (void)component; }
  // The component is about to be deleted.
  virtual void hostRemoved(Component& component) { (void)component; }
};

// The set of live objects and the per-frame walks over their components.
class World {
 public:
  // Roots in order (the current scene's and the survivors).
  static std::vector<GameObject*> roots();
  // "Canvas/Dialog/Title" from a root down; a single name searches the whole tree (depth first).
  static GameObject* find(std::string_view path, bool includeInactive = false);
  static size_t objectCount();
  // Changes whenever an object or component comes or goes, moves in the tree or the active tree
  // changes: walks over the tree may keep what they found while it stays the same.
  static uint64_t treeVersion();

  // Deferred: the target goes at the end of the frame (flushDestroyed).
  static void destroy(GameObject& object);
  static void destroy(Component& component);
  // At once: onDeactivated and onRemoved run now; inside a DeferFree scope the memory waits.
  static void destroyNow(GameObject& object);
  static void destroyNow(Component& component);
  static void flushDestroyed();
  // Deletes every object, survivors included (shutdown and tests).
  static void clear();

  // While suspended, new objects and components get no lifecycle calls; the outermost resume
  // delivers them to whatever is then active. Templates and scene builders run suspended.
  static void suspendActivation();
  static void resumeActivation();

  static void addListener(ComponentListener* listener);
  static void removeListener(ComponentListener* listener);

  // The loop's walks (engine/app.h).
  static void runPendingStarts();
  static void fixedStep();
  static void frame();
  static void appPause(bool paused);
  // Components receiving frame calls now.
  static size_t activeComponentCount();

 private:
  friend class GameObject;
  friend class Component;
  static void activate(Component& c);
  static void deactivate(Component& c, bool hostLeft);
  static void compact();
  static void noteSuspended(GameObject& object);
  static std::vector<std::unique_ptr<GameObject>>& siblings(GameObject* parent);
  static std::unique_ptr<GameObject> detach(GameObject& object);
  static void markDying(GameObject& object);
  static void removeSubtree(GameObject& object);
  static bool retire(GameObject& object);
  static void deleteRetired(const std::vector<Ref<GameObject>>& retired);
  static void activateSubtree(GameObject& object);
};

inline void destroy(GameObject& object) {
  World::destroy(object);
}
inline void destroy(Component& component) {
  World::destroy(component);
}

// Guards one engine call into game code: an exception is logged with `what` and swallowed.
void guardedCall(const char* what, const Component* component, const std::function<void()>& call);

}  // namespace engine

#include "engine/component.h"

namespace engine {

template <class T>
T* GameObject::getComponent() const {
  const std::type_info* key = &typeid(T);
  for (const auto& [k, found] : lookup_)
    if (k == key) return static_cast<T*>(found);
  T* found = nullptr;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      found = t;
      break;
    }
  }
  lookup_.emplace_back(key, static_cast<void*>(found));
  return found;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInTree_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& ch : children_) {
    ch->collectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
