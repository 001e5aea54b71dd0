/*
 * Holds the tree of objects with their components and makes the components' lifetime calls. The
 * root list and the parents own their objects, and an object owns its components. Changes of
 * activity and of the enabled flag end in World::activate() and deactivate(), which keep the list
 * that fixedStep() and frame() walk; a component is skipped there until runPendingStarts() has
 * started it. destroy() just queues, and flushDestroyed() does the removal. Component calls may
 * change the tree at many points, so longer walks keep handles that read as null once their target
 * is gone.
 */
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <unordered_set>

#include "engine/defer_free.h"
#include "engine/log.h"

namespace engine {

namespace {

struct WorldState {
  std::vector<std::unique_ptr<GameObject>> roots;
  // Components receiving fixed-step and frame calls; removed entries become null until compacted,
  // so a walk can go on while entries come and go.
  std::vector<Component*> active;
  // Number of null entries in active; compact() removes them once walking is 0.
  size_t holes = 0;
  int walking = 0;
  std::vector<Ref<Component>> pendingStart;
  std::vector<Ref<GameObject>> pendingObjects;
  std::vector<Ref<Component>> pendingComponents;
  // Nesting depth; above 0, activate() notes the object in suspended instead of making calls.
  int suspend = 0;
  std::vector<Ref<GameObject>> suspended;
  std::vector<ComponentListener*> listeners;
  size_t objectCount = 0;
  // Raised by changes to the tree, the component lists and activity; a caller can compare it to
  // know whether cached lookups are out of date.
  uint64_t treeVersion = 1;
  // Open DeferFree scopes, and what destroyNow took out while one was open: out of the tree, its
  // handles emptied, its memory kept until the outermost scope closes.
  int deferFree = 0;
  std::vector<std::unique_ptr<GameObject>> graveObjects;
  std::vector<std::unique_ptr<Component>> graveComponents;
};

// Never destroyed: objects still alive at exit must not outlive the registry they release into.
WorldState& state() {
  static WorldState* s = new WorldState;
  return *s;
}

void treeChanged() {
  ++state().treeVersion;
}

// A target kept for a DeferFree scope reads as gone at once, its whole subtree with it.
void releaseHandles(GameObject& object) {
  // The destructors release these ids again when the memory goes, so release() has to accept an id
  // that was already released.
  detail::Registry::release(object.objectId());
  for (size_t i = 0; i < object.componentCount(); ++i)
    detail::Registry::release(object.componentAt(i)->objectId());
  for (size_t i = 0; i < object.childCount(); ++i) releaseHandles(*object.child(i));
}

void freeDeferred() {
  auto& s = state();
  // Destructors may let go of more; components first, while the objects they name still exist.
  while (!s.graveObjects.empty() || !s.graveComponents.empty()) {
    // Swapped into locals because a destructor may add to the grave lists while these are being
    // cleared.
    std::vector<std::unique_ptr<Component>> comps;
    std::vector<std::unique_ptr<GameObject>> objs;
    comps.swap(s.graveComponents);
    objs.swap(s.graveObjects);
    comps.clear();
    objs.clear();
  }
}

std::string describe(const char* what, const Component* c) {
  return std::string("exception in ") + what + " of '" + (c ? c->name() : std::string()) + "'";
}

template <class F>
inline void guarded(const char* what, const Component* c, F&& f) {
  // An exception is logged here and goes no further, so one failing component does not stop the
  // walk over the others.
  try {
    f();
  } catch (const std::exception& e) {
    Log::error(describe(what, c) + ": " + e.what());
  } catch (...) {
    Log::error(describe(what, c));
  }
}

struct WalkGuard {
  WalkGuard() { ++state().walking; }
  ~WalkGuard() { --state().walking; }
};

const std::string kEmpty;

}  // namespace

void guardedCall(const char* what, const Component* component, const std::function<void()>& call) {
  guarded(what, component, call);
}

// ---------------------------------------------------------------------------------------------
// Component

Component::Component() : id_(detail::Registry::acquire(this)) {}
// A copy gets its own id and takes over the enabled flag; owner and lifetime flags are not copied.
Component::Component(const Component& other)
    : id_(detail::Registry::acquire(this)), enabled_(other.enabled_) {}

Component::~Component() {
  detail::Registry::release(id_);
}

const std::string& Component::name() const {
  return owner_ ? owner_->name() : kEmpty;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) {
    World::activate(*this);
  } else {
    // false: the host object stays where it is, so listeners are not told.
    World::deactivate(*this, false);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInTree_ && !removed_;
}

bool Component::isBeingDestroyed() const {
  return destroyRequested_ || removed_ || (owner_ && owner_->isBeingDestroyed());
}

// ---------------------------------------------------------------------------------------------
// GameObject: hierarchy and activity

GameObject::GameObject(std::string name) : name_(std::move(name)), id_(detail::Registry::acquire(this)) {
  ++state().objectCount;
}

GameObject::~GameObject() {
  // Children go first, then the components from last to first. The lookup cache is cleared along
  // the way so that a destructor cannot find an already destroyed component through it.
  children_.clear();
  lookup_.clear();
  while (!components_.empty()) {
    components_.pop_back();
    lookup_.clear();
  }
  detail::Registry::release(id_);
  --state().objectCount;
  treeChanged();
}

GameObject& GameObject::create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
  GameObject& ref = *obj;
  ref.parent_ = parent;
  ref.activeInTree_ = parent ? parent->activeInTree_ : true;
  World::siblings(parent).push_back(std::move(obj));
  treeChanged();
  // Noted even without components, so that resumeActivation() can treat it as the top of whatever
  // is put under it.
  if (state().suspend > 0) World::noteSuspended(ref);
  return ref;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list entry are in place before activate(), so onCreated() can already reach its
  // object and the components beside it.
  c.owner_ = this;
  components_.push_back(std::move(component));
  lookup_.clear();
  treeChanged();
  World::activate(c);
  return c;
}

Component* GameObject::componentAt(size_t index) const {
  return index < components_.size() ? components_[index].get() : nullptr;
}

void GameObject::notifyComponents(const char* what, const std::function<void(Component&)>& call,
                                  bool onlyActiveAndEnabled) {
  // A call may destroy this object: it stays readable until the walk is over.
  DeferFree deferFree;
  // Handles taken up front: components added during the walk are not called, and destroyed ones
  // read as null.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (const auto& c : components_) comps.emplace_back(c.get());
  for (const auto& r : comps) {
    Component* c = r.get();
    if (!c || c->removed_ || (onlyActiveAndEnabled && !c->isActiveAndEnabled())) continue;
    guarded(what, c, [&] { call(*c); });
  }
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

int GameObject::siblingIndex() const {
  const auto& list = World::siblings(parent_);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = World::siblings(parent_);
  const int from = siblingIndex();
  if (from < 0) return;
  const int last = static_cast<int>(list.size()) - 1;
  // The target is the index after removal: in A B C D, moving A to 2 leaves B C D and then gives B
  // C A D. Out-of-range values go to the nearest end.
  const int to = std::clamp(index, 0, last);
  if (to == from) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
  treeChanged();
}

void GameObject::setAsLastSibling() {
  setSiblingIndex(static_cast<int>(World::siblings(parent_).size()) - 1);
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  // Starts with the object itself, so it counts as its own child; setParent() relies on this to
  // refuse an object as its own parent.
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t cut = path.find('/');
    const std::string_view part = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    // Empty parts are skipped, so "a//b/" finds the same as "a/b".
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    // The first child with the name is taken without going back: a second "a" is not tried when
    // the first has no "b".
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::findInChildren(std::string_view name, bool includeInactive) const {
  for (const auto& c : children_) {
    // An inactive child is skipped with its whole subtree, as the objects below it are not active
    // in the tree either.
    if (!includeInactive && !c->activeInTree_) continue;
    if (c->name_ == name) return c.get();
    if (GameObject* found = c->findInChildren(name, includeInactive)) return found;
  }
  return nullptr;
}

std::string GameObject::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent this stays false: the wish is kept in activeSelf_ and takes effect
  // when the parent becomes active.
  updateTree(active && (!parent_ || parent_->activeInTree_));
}

void GameObject::updateTree(bool activeInTree) {
  if (activeInTree_ == activeInTree) return;
  // Set before the calls so that they see the new state and a nested change is noticed by the
  // loop.
  activeInTree_ = activeInTree;
  treeChanged();
  // A call below may flip the state again; stop as soon as it has.
  for (size_t i = 0; i < components_.size() && activeInTree_ == activeInTree; ++i) {
    if (activeInTree) {
      World::activate(*components_[i]);
    } else {
      World::deactivate(*components_[i], true);
    }
  }
  if (activeInTree_ != activeInTree) return;
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (const auto& c : children_) kids.emplace_back(c.get());
  for (const auto& k : kids) {
    GameObject* c = k.get();
    // A call may have destroyed this child or moved it to another parent, where setParent() has
    // already updated it.
    if (!c || c->parent_ != this) continue;
    c->updateTree(activeInTree_ && c->activeSelf_);
  }
}

bool GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && parent->isChildOf(*this)) {
    Log::warning("cannot put '" + name_ + "' under its own descendant '" + parent->name_ + "'");
    return false;
  }
  // Read before detaching, since the world values depend on the old parent.
  const Vec3 wp = position();
  const float wr = rotation();
  const Vec3 ws = lossyScale();
  std::unique_ptr<GameObject> self = World::detach(*this);
  parent_ = parent;
  transformChanged();
  World::siblings(parent).push_back(std::move(self));
  treeChanged();
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
    // World scale 2 under a parent scale of 4 gives local 0.5; with a parent scale of 0 no value
    // fits and the old local one stays.
    auto div = [](float w, float p, float keep) { return p != 0.0f ? w / p : keep; };
    setLocalScale(
        {div(ws.x, ps.x, localScale_.x), div(ws.y, ps.y, localScale_.y), div(ws.z, ps.z, localScale_.z)});
  }
  // Last, so that activation calls see the final place. A move between two active parents changes
  // nothing here and makes no calls.
  updateTree(activeSelf_ && (!parent_ || parent_->activeInTree_));
  return true;
}

bool GameObject::isBeingDestroyed() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o->destroyRequested_ || o->dying_) return true;
  }
  return false;
}

void GameObject::setSurvivesSceneChange(bool survive) {
  if (parent_) {
    Log::warning("only a root object can survive a scene change: '" + path() + "'");
    return;
  }
  survives_ = survive;
}

// ---------------------------------------------------------------------------------------------
// GameObject: transform

namespace {
// Exact values at quarter turns keep axis-aligned layouts free of rounding.
void sinCos(float degrees, float& s, float& c) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270 and reaches the exact case below.
  if (r < 0) r += 360.0f;
  if (r == 0.0f) {
    s = 0;
    c = 1;
    return;
  }
  if (r == 90.0f) {
    s = 1;
    c = 0;
    return;
  }
  if (r == 180.0f) {
    s = 0;
    c = -1;
    return;
  }
  if (r == 270.0f) {
    s = -1;
    c = 0;
    return;
  }
  const float rad = r * (std::numbers::pi_v<float> / 180.0f);
  s = std::sin(rad);
  c = std::cos(rad);
}
}  // namespace

void GameObject::transformChanged() {
  // A stale object has no fresh descendants, because worldMatrix() refreshes the ancestors first;
  // so the walk can stop here. Without that rule this stop would leave old matrices below.
  if (worldStale_) return;
  worldStale_ = true;
  for (const auto& c : children_) c->transformChanged();
}

Affine GameObject::worldMatrix() const {
  if (!worldStale_) return world_;
  float s, c;
  sinCos(localRotation_, s, c);
  Affine local;
  // At 90 degrees with scale 2 by 3, s is 1 and c is 0, so the matrix gets a = 0, b = -3, c = 2
  // and d = 0.
  local.a = c * localScale_.x;
  local.b = -s * localScale_.y;
  local.c = s * localScale_.x;
  local.d = c * localScale_.y;
  local.tx = localPosition_.x;
  local.ty = localPosition_.y;
  local.sz = localScale_.z;
  local.tz = localPosition_.z;
  world_ = parent_ ? parent_->worldMatrix() * local : local;
  worldStale_ = false;
  return world_;
}

Vec3 GameObject::position() const {
  return parent_ ? parent_->worldMatrix().point(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vec3 world) {
  setLocalPosition(parent_ ? parent_->worldMatrix().inversePoint(world) : world);
}

float GameObject::rotation() const {
  float r = 0.0f;
  // The sum is not reduced to one turn: 270 under 180 gives 450.
  for (const GameObject* o = this; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void GameObject::setRotation(float worldDegrees) {
  setLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies the scales axis by axis and leaves out rotation, so under a rotated parent with
  // uneven scale the result is an approximation.
  for (const GameObject* o = parent_; o; o = o->parent_) {
    s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
  }
  return s;
}

Vec3 GameObject::transformPoint(Vec3 local) const {
  return worldMatrix().point(local);
}
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  return worldMatrix().inversePoint(world);
}
Vec3 GameObject::transformVector(Vec3 local) const {
  return worldMatrix().vector(local);
}
Vec3 GameObject::inverseTransformVector(Vec3 world) const {
  return worldMatrix().inverseVector(world);
}

// ---------------------------------------------------------------------------------------------
// World

std::vector<std::unique_ptr<GameObject>>& World::siblings(GameObject* parent) {
  return parent ? parent->children_ : state().roots;
}

std::unique_ptr<GameObject> World::detach(GameObject& object) {
  auto& list = siblings(object.parent_);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &object) {
      // Ownership passes to the caller; dropping the result destroys the object. Activity is left
      // as it was.
      std::unique_ptr<GameObject> self = std::move(*it);
      list.erase(it);
      object.parent_ = nullptr;
      object.transformChanged();
      treeChanged();
      return self;
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::roots() {
  std::vector<GameObject*> out;
  for (const auto& r : state().roots) out.push_back(r.get());
  return out;
}

GameObject* World::find(std::string_view path, bool includeInactive) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const size_t cut = path.find('/');
  auto usable = [&](GameObject* o) { return o && (includeInactive || o->activeInHierarchy()); };
  // A single name is searched at every depth, while a path with a slash must start at a root.
  if (cut == std::string_view::npos) {
    for (const auto& r : state().roots) {
      if (!includeInactive && !r->activeInTree_) continue;
      if (r->name_ == path) return r.get();
      if (GameObject* f = r->findInChildren(path, includeInactive)) return f;
    }
    return nullptr;
  }
  const std::string_view first = path.substr(0, cut);
  const std::string_view rest = path.substr(cut + 1);
  for (const auto& r : state().roots) {
    // Roots with the same name are tried in turn until one has a usable match.
    if (r->name_ != first) continue;
    GameObject* f = rest.empty() ? r.get() : r->findChild(rest);
    if (usable(f)) return f;
  }
  return nullptr;
}

uint64_t World::treeVersion() {
  return state().treeVersion;
}

size_t World::objectCount() {
  return state().objectCount;
}

void World::noteSuspended(GameObject& object) {
  auto& s = state();
  // Drops just direct repeats; other duplicates do no harm, as activate() skips calls already
  // made.
  if (!s.suspended.empty() && s.suspended.back().get() == &object) return;
  s.suspended.emplace_back(&object);
}

void World::suspendActivation() {
  ++state().suspend;
}

void World::resumeActivation() {
  auto& s = state();
  // With two nested suspensions the first resume leaves 1 and returns; the second delivers. An
  // extra resume does nothing.
  if (s.suspend == 0 || --s.suspend > 0) return;
  std::vector<Ref<GameObject>> noted;
  noted.swap(s.suspended);
  // Deliver in tree order from the topmost noted objects.
  std::unordered_set<const GameObject*> set;
  for (const auto& r : noted) {
    if (r) set.insert(r.get());
  }
  std::vector<Ref<GameObject>> tops;
  for (const auto& r : noted) {
    GameObject* o = r.get();
    if (!o) continue;
    // When an object and its ancestor were both noted, the ancestor alone stays, since
    // activateSubtree() reaches the other from there.
    bool covered = false;
    for (GameObject* p = o->parent_; p; p = p->parent_) {
      if (set.count(p)) {
        covered = true;
        break;
      }
    }
    if (!covered) tops.emplace_back(o);
  }
  for (const auto& t : tops) {
    if (GameObject* o = t.get()) activateSubtree(*o);
  }
}

void World::activateSubtree(GameObject& object) {
  if (!object.activeInTree_) return;
  for (size_t i = 0; i < object.components_.size() && object.activeInTree_; ++i)
    activate(*object.components_[i]);
  std::vector<Ref<GameObject>> kids;
  for (const auto& c : object.children_) kids.emplace_back(c.get());
  for (const auto& k : kids) {
    if (GameObject* c = k.get(); c && c->parent_ == &object) activateSubtree(*c);
  }
}

void World::activate(Component& c) {
  auto& s = state();
  GameObject* o = c.owner_;
  if (!o || c.removed_ || !o->activeInTree_) return;
  if (s.suspend > 0) {
    noteSuspended(*o);
    return;
  }
  if (!c.created_) {
    // Set before the call so that a nested activation does not repeat it. onCreated() also runs
    // for a disabled component.
    c.created_ = true;
    guarded("onCreated", &c, [&] { c.onCreated(); });
    if (c.removed_ || !o->activeInTree_) return;
  }
  // onCreated() may have disabled or already activated the component, so both flags are read after
  // it.
  if (c.enabled_ && !c.activeCalled_) {
    c.activeCalled_ = true;
    c.frameSlot_ = static_cast<int>(s.active.size());
    s.active.push_back(&c);
    // May queue the component again when it was switched off and on before its start; started_
    // filters the repeat.
    if (!c.started_) s.pendingStart.emplace_back(&c);
    guarded("onActivated", &c, [&] { c.onActivated(); });
  }
}

void World::deactivate(Component& c, bool hostLeft) {
  auto& s = state();
  if (c.activeCalled_) {
    c.activeCalled_ = false;
    if (c.frameSlot_ >= 0 && static_cast<size_t>(c.frameSlot_) < s.active.size() &&
        s.active[c.frameSlot_] == &c) {
      // Nulled rather than erased, because a running walk counts by index and the frameSlot_ of
      // later entries must still fit.
      s.active[c.frameSlot_] = nullptr;
      ++s.holes;
    }
    c.frameSlot_ = -1;
    guarded("onDeactivated", &c, [&] { c.onDeactivated(); });
  }
  // Listeners hear of this even for a component that was not active, as the whole host has left.
  if (hostLeft) {
    for (size_t i = 0; i < s.listeners.size(); ++i) s.listeners[i]->hostDeactivated(c);
  }
}

void World::compact() {
  auto& s = state();
  if (s.walking > 0 || s.holes == 0) return;
  size_t out = 0;
  for (Component* c : s.active) {
    if (!c) continue;
    c->frameSlot_ = static_cast<int>(out);
    // Moves entries down in place: A, null, B becomes A, B and B's slot goes from 2 to 1.
    s.active[out++] = c;
  }
  s.active.resize(out);
  s.holes = 0;
}

void World::addListener(ComponentListener* listener) {
  auto& l = state().listeners;
  if (listener && std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}

void World::removeListener(ComponentListener* listener) {
  auto& l = state().listeners;
  l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

void World::runPendingStarts() {
  auto& s = state();
  WalkGuard walk;
  // Components that arrive during these calls start at the next round.
  std::vector<Ref<Component>> batch;
  batch.swap(s.pendingStart);
  for (const auto& r : batch) {
    Component* c = r.get();
    // A component switched off in the meantime is dropped; activate() queues it again next time.
    if (!c || c->started_ || !c->activeCalled_) continue;
    c->started_ = true;
    guarded("onStarted", c, [&] { c->onStarted(); });
  }
}

void World::fixedStep() {
  auto& s = state();
  {
    WalkGuard walk;
    // Fixed before the walk: components activated by a call are appended behind n and wait for a
    // later step.
    const size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = s.active[i];
      if (!c || !c->started_) continue;
      guarded("onFixedStep", c, [&] { c->onFixedStep(); });
    }
  }
  // Outside the block, as compact() does nothing while the guard counts.
  compact();
}

void World::frame() {
  auto& s = state();
  {
    WalkGuard walk;
    const size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = s.active[i];
      if (!c || !c->started_) continue;
      guarded("onFrame", c, [&] { c->onFrame(); });
    }
  }
  compact();
}

void World::appPause(bool paused) {
  std::vector<Ref<Component>> targets;
  std::vector<GameObject*> stack;
  // Pushed in reverse so that the stack gives tree order. Targets are collected before the first
  // call, which may change the tree.
  for (auto it = state().roots.rbegin(); it != state().roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInTree_) continue;
    for (const auto& c : o->components_) {
      // Disabled components are included, provided onCreated() has run.
      if (c->created_ && !c->removed_) targets.emplace_back(c.get());
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (const auto& r : targets) {
    if (Component* c = r.get()) guarded("onAppPause", c, [&] { c->onAppPause(paused); });
  }
}

size_t World::activeComponentCount() {
  return state().active.size() - state().holes;
}

void World::destroy(GameObject& object) {
  if (object.destroyRequested_ || object.dying_) return;
  object.destroyRequested_ = true;
  state().pendingObjects.emplace_back(&object);
}

void World::destroy(Component& component) {
  if (component.destroyRequested_ || component.removed_) return;
  component.destroyRequested_ = true;
  state().pendingComponents.emplace_back(&component);
}

void World::markDying(GameObject& object) {
  object.dying_ = true;
  // The whole subtree is marked before the first removal call, so a destroy() on an object in it
  // from there returns at once.
  for (const auto& c : object.children_) markDying(*c);
}

void World::removeSubtree(GameObject& object) {
  auto& s = state();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.removed_) continue;
    // Set first so that a nested destroy of this component returns. onRemoved() is paired with
    // onCreated(): without the one the other is left out.
    c.removed_ = true;
    if (c.created_) guarded("onRemoved", &c, [&] { c.onRemoved(); });
    for (size_t k = 0; k < s.listeners.size(); ++k) s.listeners[k]->hostRemoved(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) removeSubtree(*object.children_[i]);
}

bool World::retire(GameObject& object) {
  // An object on its way out, perhaps with an ancestor, is not retired twice.
  if (object.dying_) return false;
  Ref<GameObject> self(&object);
  markDying(object);
  // Leaving: onDeactivated for whatever is active, then onRemoved; the memory goes after.
  object.updateTree(false);
  if (!self) return false;
  removeSubtree(object);
  return static_cast<bool>(self);
}

void World::destroyNow(GameObject& object) {
  if (!retire(object)) return;
  std::unique_ptr<GameObject> owned = detach(object);
  if (owned && state().deferFree > 0) {
    releaseHandles(*owned);
    state().graveObjects.push_back(std::move(owned));
  }
  // Frees the object at once, unless it went to the grave list above and the pointer is empty.
  owned.reset();
  compact();
}

DeferFree::DeferFree() {
  ++state().deferFree;
}

DeferFree::~DeferFree() {
  if (--state().deferFree == 0) freeDeferred();
}

bool DeferFree::active() {
  return state().deferFree > 0;
}

void World::deleteRetired(const std::vector<Ref<GameObject>>& retired) {
  // One pass per parent list instead of one search per object: emptying a long list stays linear.
  std::vector<GameObject*> parents;
  bool roots = false;
  for (const auto& r : retired) {
    GameObject* o = r.get();
    if (!o || !o->dying_) continue;
    if (o->parent_ && o->parent_->dying_) continue;  // goes with its ancestor
    if (!o->parent_) {
      roots = true;
    } else if (std::find(parents.begin(), parents.end(), o->parent_) == parents.end()) {
      parents.push_back(o->parent_);
    }
  }
  std::vector<std::unique_ptr<GameObject>> graveyard;
  auto sweep = [&graveyard](std::vector<std::unique_ptr<GameObject>>& list) {
    // stable_partition keeps the survivors in order and, unlike remove_if, leaves the dying
    // pointers whole at the end to be moved out.
    auto keep = std::stable_partition(list.begin(), list.end(), [](const auto& c) { return !c->dying_; });
    for (auto it = keep; it != list.end(); ++it) {
      (*it)->parent_ = nullptr;
      (*it)->transformChanged();
      graveyard.push_back(std::move(*it));
    }
    if (keep != list.end()) treeChanged();
    list.erase(keep, list.end());
  };
  if (roots) sweep(state().roots);
  for (GameObject* p : parents) sweep(p->children_);
  // Freed after the lists are settled, so destructors do not meet a half-swept one.
  graveyard.clear();
}

void World::destroyNow(Component& component) {
  if (component.removed_) return;
  Ref<Component> self(&component);
  deactivate(component, false);
  // onDeactivated() may have destroyed the component or its object, so the handle is checked
  // before more is touched.
  if (!self || component.removed_) return;
  component.removed_ = true;
  if (component.created_) guarded("onRemoved", &component, [&] { component.onRemoved(); });
  auto& s = state();
  for (size_t k = 0; k < s.listeners.size() && self; ++k) s.listeners[k]->hostRemoved(component);
  if (!self) return;
  GameObject* o = component.owner_;
  // A dying object frees its components itself; erasing here would shift the list removeSubtree()
  // is walking.
  if (o && !o->dying_) {
    auto& list = o->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == &component) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        o->lookup_.clear();
        treeChanged();
        if (s.deferFree > 0) {
          detail::Registry::release(owned->objectId());
          s.graveComponents.push_back(std::move(owned));
        }
        break;
      }
    }
  }
  compact();
}

void World::flushDestroyed() {
  auto& s = state();
  // Removal calls may destroy more; those go in the same flush, within reason. The frame list is
  // compacted once at the end, not after every object.
  struct CompactAfter {
    CompactAfter() { ++state().walking; }
    ~CompactAfter() {
      --state().walking;
      World::compact();
    }
  } compactAfter;
  for (int round = 0; round < 64; ++round) {
    if (s.pendingComponents.empty() && s.pendingObjects.empty()) return;
    std::vector<Ref<Component>> comps;
    std::vector<Ref<GameObject>> objs;
    comps.swap(s.pendingComponents);
    objs.swap(s.pendingObjects);
    for (const auto& r : comps) {
      if (Component* c = r.get()) destroyNow(*c);
    }
    // The objects are retired first and freed together by deleteRetired(), with objs still holding
    // handles to them.
    for (const auto& r : objs) {
      if (GameObject* o = r.get()) retire(*o);
    }
    deleteRetired(objs);
  }
  // What the last round queued stays in the pending lists for the next flush.
  Log::warning("objects keep destroying each other; the rest goes next frame");
}

void World::clear() {
  auto& s = state();
  // onRemoved() may create new roots, hence more than one round. Roots marked to survive a scene
  // change go too.
  for (int round = 0; round < 64 && !s.roots.empty(); ++round) {
    std::vector<Ref<GameObject>> all;
    for (const auto& r : s.roots) all.emplace_back(r.get());
    for (const auto& r : all) {
      if (GameObject* o = r.get()) destroyNow(*o);
    }
  }
  // Roots still left after 64 rounds end here through their destructors, without onRemoved().
  s.roots.clear();
  s.active.clear();
  s.holes = 0;
  s.pendingObjects.clear();
  s.pendingComponents.clear();
  s.pendingStart.clear();
  s.suspended.clear();
  s.suspend = 0;
  // With a DeferFree scope still open, its destructor does this later.
  if (s.deferFree == 0) freeDeferred();
}

}  // namespace engine
