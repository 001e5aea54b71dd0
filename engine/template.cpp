/*
 * Builds object trees from builders registered by path, and copies existing trees. instantiate
 * looks up a builder and runs it on a new root; cloneObject has copyTree copy objects and
 * components while filling a CloneMap, then lets each copied component remap its references
 * through that map. Both hold a Suspended while they build, so lifecycle calls wait until the tree
 * is complete.
 */
#include "engine/template.h"

#include <exception>
#include <map>

#include "engine/log.h"

namespace engine {

namespace {
std::map<std::string, Templates::Builder, std::less<>>& table() {
  static auto* t = new std::map<std::string, Templates::Builder, std::less<>>;
  return *t;
}

std::string lastSegment(std::string_view path) {
  const size_t cut = path.rfind('/');
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Templates live under the resource folder "Templates/": "Templates/Common/AlertDialog" and
// "Common/AlertDialog" name the same template.
std::string_view key(std::string_view path) {
  constexpr std::string_view kFolder = "Templates/";
  return path.substr(0, kFolder.size()) == kFolder ? path.substr(kFolder.size()) : path;
}

// Suspends lifecycle calls for one build; the outermost end delivers them.
struct Suspended {
  Suspended() { World::suspendActivation(); }
  ~Suspended() { World::resumeActivation(); }
};
}  // namespace

void Templates::add(std::string path, Builder builder) {
  table()[std::string(key(path))] = std::move(builder);
}

bool Templates::has(std::string_view path) {
  return table().find(key(path)) != table().end();
}

void Templates::remove(std::string_view path) {
  auto it = table().find(key(path));
  if (it != table().end()) table().erase(it);
}

GameObject* Templates::instantiate(std::string_view path, GameObject* parent, bool active) {
  auto it = table().find(key(path));
  if (it == table().end() || !it->second) {
    Log::warning("template not found: " + std::string(path));
    return nullptr;
  }
  Builder builder = it->second;  // the builder may register templates
  // Declared before the root exists and released after setActive(false), so a root asked for as
  // inactive is already off when activation resumes.
  Suspended suspended;
  GameObject& root = GameObject::create(lastSegment(path), parent);
  Ref<GameObject> keep(root);
  try {
    builder(root);
  } catch (const std::exception& e) {
    Log::error("exception building template " + std::string(path) + ": " + e.what());
  } catch (...) {
    Log::error("exception building template " + std::string(path));
  }
  // The builder may have destroyed its root, so the reference is touched only after this test.
  // After an exception a surviving root is still returned, as far as it was built.
  if (!keep) return nullptr;
  if (!active) root.setActive(false);
  return &root;
}

void Templates::reset() {
  table().clear();
}

GameObject* CloneMap::copyOf(const GameObject* original) const {
  auto it = objects_.find(original);
  return it == objects_.end() ? nullptr : it->second;
}

Component* CloneMap::copyOf(const Component* original) const {
  auto it = components_.find(original);
  // Null tells the caller that the original was not part of the copy, or that its clone() gave
  // nothing.
  return it == components_.end() ? nullptr : it->second;
}

namespace {
GameObject& copyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                     std::vector<Component*>& copies) {
  // Taken first: the copy may be going under the original itself.
  const std::vector<GameObject*> kids = original.children();
  GameObject& copy = GameObject::create(original.name(), parent);
  map.add(&original, &copy);
  copy.setLocalPosition(original.localPosition());
  copy.setLocalRotation(original.localRotation());
  copy.setLocalScale(original.localScale());
  copy.setActive(original.activeSelf());
  for (size_t i = 0; i < original.componentCount(); ++i) {
    const Component* c = original.componentAt(i);
    std::unique_ptr<Component> cc = c->clone();
    if (!cc) continue;
    Component& added = copy.addComponent(std::move(cc));
    map.add(c, &added);
    copies.push_back(&added);
  }
  // With A cloned into itself, kids still lists only A's old children; walking the live list would
  // reach the new copy and copy it again.
  for (GameObject* kid : kids) copyTree(*kid, &copy, map, copies);
  return copy;
}
}  // namespace

GameObject& cloneObject(const GameObject& original, GameObject* parent, bool active) {
  Suspended suspended;
  CloneMap map;
  std::vector<Component*> copies;
  GameObject& copy = copyTree(original, parent, map, copies);
  // A second pass, because a component can refer to one copied after it, which is in the map only
  // now.
  for (Component* c : copies) c->remapReferences(map);
  // Passing true forces nothing: the copy of a switched-off original stays off.
  if (!active) copy.setActive(false);
  return copy;
}

}  // namespace engine
