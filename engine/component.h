#pragma once
// The base of everything attached to a scene object. The engine calls the virtual hooks below;
// overrides never need to call the base. A hook that throws is logged and the frame goes on.
//
// Call order for one component:
//   onCreated        once, the first time it is active in the tree (at once when added to an active
//                    object; inside instantiation when the copy is active; on first activation otherwise)
//   onActivated      after onCreated, and whenever it becomes active and enabled again
//   onStarted        once, before its first onFixedStep/onFrame
//   onFixedStep      every fixed step (0.02 s of scaled time) while active and enabled
//   onFrame          every frame while active and enabled
//   onDeactivated    when its object leaves the active tree or it is disabled
//   onRemoved        once, when destroyed (only if onCreated ran)
#include <memory>
#include <string>
#include <vector>

#include "engine/object_math.h"
#include "engine/ref.h"

namespace engine {

class GameObject;
class Component;
class CloneMap;
class CallTableBase;

// What the contact system reports: the other side of a touch between two colliders.
struct Contact {
  Ref<GameObject> other;         // the other collider's object
  Ref<Component> otherCollider;  // the other collider itself
  bool trigger = false;          // either collider is a trigger
};

// What the collider pointer system reports to the components of a clicked object.
struct PointerEvent {
  int button = 0;       // 0 primary, 1 secondary, 2 middle
  Vec2 screenPosition;  // pixels, origin bottom-left
  Vec3 worldPosition;   // the screen position through the main camera, z 0
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  GameObject* owner() const { return owner_; }
  const std::string& name() const;
  ObjectId objectId() const { return id_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the tree.
  bool isActiveAndEnabled() const;
  bool wasCreated() const { return created_; }
  bool wasStarted() const { return started_; }
  // destroy() was called on it or its object; it goes at the end of the frame.
  bool isBeingDestroyed() const;

  template <class T>
  T* getComponent() const;

  // Lifecycle.
  virtual void onCreated() {}
  virtual void onStarted() {}
  virtual void onFrame() {}
  virtual void onFixedStep() {}
  virtual void onActivated() {}
  virtual void onDeactivated() {}
  virtual void onRemoved() {}
  virtual void onAppPause(bool paused) { (void)paused; }

  // Contacts between colliders, delivered to every component of both objects. "Stay" comes every
  // frame for every touching pair: a component that does not override it hears it once only.
  virtual void onContactEnter(const Contact& contact) { (void)contact; }
  virtual void onContactStay(const Contact& contact) {
    (void)contact;
    deafToContactStay_ = true;
  }
  bool deafToContactStay() const { return deafToContactStay_; }
  virtual void onContactExit(const Contact& contact) { (void)contact; }

  // Pointer on this object's collider. A release over the collider that was pressed reports
  // onPointerClick first, then onPointerUp.
  virtual void onPointerDown(const PointerEvent& e) { (void)e; }
  virtual void onPointerUp(const PointerEvent& e) { (void)e; }
  virtual void onPointerClick(const PointerEvent& e) { (void)e; }

  // Copy for cloning a live subtree: return std::make_unique<Self>(*this). nullptr (the default)
  // leaves the component out of the copy. After every copy exists, remapReferences lets the copy
  // point its Refs at the copied objects instead of the originals (CloneMap::remap).
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  virtual void remapReferences(const CloneMap& map) { (void)map; }

  // Calls by name (engine/callable.h); nullptr when the class declares none.
  virtual const CallTableBase* callTable() const { return nullptr; }

 protected:
  // A copy is a fresh component: own id, no object, not created or started; only `enabled` is kept.
  Component(const Component& other);

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  ObjectId id_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activeCalled_ = false;  // onActivated delivered and not yet undone
  bool removed_ = false;
  bool destroyRequested_ = false;
  int frameSlot_ = -1;  // index in the world's active list
  bool deafToContactStay_ = false;
};

}  // namespace engine

#include "engine/object.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
  return owner_ ? owner_->getComponent<T>() : nullptr;
}
}  // namespace engine
