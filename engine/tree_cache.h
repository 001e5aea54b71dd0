#pragma once
// What a walk over the whole tree found, kept until the tree changes: the frame's walks for
// renderers, cameras, masks and canvases would otherwise cast every component of every object.
#include <cstdint>
#include <vector>

#include "engine/object.h"

namespace engine {

// Every T of the objects in the active tree, roots in order, each depth first. The list is the
// cache itself: copy it before calling anything that may change the tree.
template <class T>
const std::vector<T*>& componentsInTree() {
  static uint64_t version = 0;
  static std::vector<T*> list;
  if (version != World::treeVersion()) {
    list.clear();
    for (GameObject* root : World::roots())
      for (T* c : root->template getComponentsInChildren<T>()) list.push_back(c);
    version = World::treeVersion();
  }
  return list;
}

}  // namespace engine
