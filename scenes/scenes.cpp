#include "scenes/scenes.h"

#include "engine/scene.h"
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
