#pragma once
// Scenes: a builder per name that creates the scene's objects. Loading one destroys every root of
// the current scene except those marked to survive scene changes, then runs the new builder.
// The registration order is the build order used by next/previous.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void registerScene(std::string name, Builder builder);
  static bool hasScene(std::string_view name);
  // Names in build order.
  static const std::vector<std::string>& buildOrder();
  static int buildIndex(std::string_view name);  // -1 when unknown

  // Loads at the end of the current frame (after deferred destruction). Unknown names warn and
  // change nothing. A second request in the same frame replaces the first.
  static bool load(std::string_view name);
  // Loads now; never from inside a component call of the scene being replaced.
  static bool loadNow(std::string_view name);
  // The loop's step: performs a pending load.
  static void performPendingLoad();
  static bool loadPending();

  static const std::string& currentSceneName();
  // Neighbours in the build order, wrapping; the current name when alone, empty with no scenes.
  static std::string nextSceneName();
  static std::string prevSceneName();

  // Forgets registrations and the current scene (tests).
  static void reset();
};

}  // namespace engine
