#include "scenes/scenes.h"

#include <algorithm>

#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/window.h"
#include "layouts/map_layouts.h"
#include "layouts/testing_layouts.h"
#include "layouts/title_layouts.h"
#include "layouts/village_layouts.h"

void Scenes::registerAll() {
  // Build order: "LoadingScene", "MainScene", then "MapScene", "VillageScene" and "TestingScene" as
  // their layouts land. A name asked for before it is registered leaves the current scene in place.
  struct Entry {
    const char* name;
    void (*build)();
  };
  static const Entry kScenes[] = {
      {"LoadingScene", &TitleLayouts::buildLoadingScene},
      {"MainScene", &TitleLayouts::buildMainScene},
      {"MapScene", &MapLayouts::buildMapScene},
      {"VillageScene", &VillageLayouts::buildVillageScene},
      {"TestingScene", &TestingLayouts::buildTestingScene},
  };
  for (const Entry& e : kScenes)
    if (!engine::SceneManager::hasScene(e.name)) engine::SceneManager::registerScene(e.name, e.build);
}

void Scenes::addAssetRoots() {
  // Art and sound: the generated sheets first; texts and tables: the hand-written assets first.
  static bool bMediaAdded = false;
  if (!bMediaAdded) {
    bMediaAdded = true;
    engine::Window::addMediaRoot(WM_GENERATED_ASSETS_DIR);
    engine::Window::addMediaRoot(WM_ASSETS_DIR);
  }
  for (const char* root : {WM_ASSETS_DIR, WM_GENERATED_ASSETS_DIR}) {
    const auto& roots = engine::Resources::roots();
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) engine::Resources::addRoot(root);
  }
}
