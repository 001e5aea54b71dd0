/*
 * Holds the registered scene builders and swaps one scene for another. load only notes a name;
 * performPendingLoad later passes it to loadNow, which destroys the roots that do not survive a
 * scene change and runs the builder while activation is suspended. The methods share one state
 * object that is never destroyed, and the neighbour lookups find the current name in the
 * registration order.
 */
#include "engine/scene.h"

#include <algorithm>
#include <memory>

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

namespace {
struct SceneState {
  // Parallel to builders: order[i] names builders[i], so both must grow together.
  std::vector<std::string> order;
  std::vector<SceneManager::Builder> builders;
  std::string current;
  std::string pending;
  bool hasPending = false;
};
SceneState& state() {
  static SceneState* s = new SceneState;
  return *s;
}
int indexOf(std::string_view name) {
  const auto& o = state().order;
  auto it = std::find(o.begin(), o.end(), name);
  return it == o.end() ? -1 : static_cast<int>(it - o.begin());
}
}  // namespace

void SceneManager::registerScene(std::string name, Builder builder) {
  auto& s = state();
  const int i = indexOf(name);
  if (i >= 0) {
    // Registering a known name again swaps the builder and keeps its place in the order.
    s.builders[i] = std::move(builder);
    return;
  }
  s.order.push_back(std::move(name));
  s.builders.push_back(std::move(builder));
}

bool SceneManager::hasScene(std::string_view name) {
  return indexOf(name) >= 0;
}
const std::vector<std::string>& SceneManager::buildOrder() {
  return state().order;
}
int SceneManager::buildIndex(std::string_view name) {
  return indexOf(name);
}

bool SceneManager::load(std::string_view name) {
  if (!hasScene(name)) {
    Log::warning("scene not found: " + std::string(name));
    return false;
  }
  state().pending = std::string(name);
  state().hasPending = true;
  return true;
}

bool SceneManager::loadNow(std::string_view name) {
  auto& s = state();
  const int i = indexOf(name);
  if (i < 0) {
    Log::warning("scene not found: " + std::string(name));
    return false;
  }
  // Objects already asked to go, go first; then every root that does not survive.
  World::flushDestroyed();
  for (GameObject* root : World::roots()) {
    if (!root->survivesSceneChange()) World::destroyNow(*root);
  }
  World::flushDestroyed();
  // Set before the builder runs, so it sees the new scene as current; it stays set when the
  // builder throws.
  s.current = std::string(name);
  Builder builder = s.builders[i];  // the builder may register scenes
  World::suspendActivation();
  // An exception must not escape here: resumeActivation below has to match the suspend above.
  try {
    if (builder) builder();
  } catch (const std::exception& e) {
    Log::error("exception building scene " + s.current + ": " + e.what());
  } catch (...) {
    Log::error("exception building scene " + s.current);
  }
  World::resumeActivation();
  return true;
}

void SceneManager::performPendingLoad() {
  auto& s = state();
  if (!s.hasPending) return;
  // Flag and name are taken first, so a load requested by the builder is kept for the next call
  // instead of being wiped.
  s.hasPending = false;
  std::string name = std::move(s.pending);
  s.pending.clear();
  loadNow(name);
}

bool SceneManager::loadPending() {
  return state().hasPending;
}
const std::string& SceneManager::currentSceneName() {
  return state().current;
}

std::string SceneManager::nextSceneName() {
  const auto& o = state().order;
  if (o.empty()) return {};
  const int i = indexOf(state().current);
  if (i < 0) return o.front();
  return o[(static_cast<size_t>(i) + 1) % o.size()];
}

std::string SceneManager::prevSceneName() {
  const auto& o = state().order;
  if (o.empty()) return {};
  const int i = indexOf(state().current);
  if (i < 0) return o.back();
  // Adding the size first keeps the unsigned value from wrapping: index 0 of 3 gives (0 + 3 - 1) %
  // 3 = 2, the last.
  return o[(static_cast<size_t>(i) + o.size() - 1) % o.size()];
}

void SceneManager::reset() {
  auto& s = state();
  s.order.clear();
  s.builders.clear();
  s.current.clear();
  s.pending.clear();
  s.hasPending = false;
}

}  // namespace engine
