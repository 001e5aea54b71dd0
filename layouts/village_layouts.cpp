#include "layouts/village_layouts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/common_const.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/resources.h"
#include "engine/tilemap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/camera_follow.h"
#include "framework/my_button.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/village/village_scene.h"
#include "world/temp_data.h"
#include "world/village.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kVillageStyles = 8;

// The ground of the village's style; the first style's when the style has no map.
std::shared_ptr<engine::TileMap> loadGround() {
  int style = 1;
  if (auto v = TempData::Instance()->currVillage) style = std::clamp(v->style, 1, kVillageStyles);
  for (int s : {style, 1}) {
    const std::optional<std::string> xml =
        engine::Resources::tryText("Maps/VillageScene_" + std::to_string(s) + ".xml");
    if (!xml) continue;
    auto map = std::make_shared<engine::TileMap>(1, 1);
    if (map->fromXml(*xml)) return map;
  }
  return nullptr;
}

GameObject& layer(const std::string& name, GameObject* parent) {
  return GameObject::create(name, parent);
}

}  // namespace

void VillageLayouts::buildVillageScene() {
  GameObject* cam = engine::World::find("MainCamera", true);
  if (!cam) {
    cam = &GameObject::create("MainCamera");
    cam->setPosition({0.0f, 0.0f, engine::Camera::kDefaultZ});
    cam->addComponent<engine::Camera>().backgroundColor = layout::kNightSky;
  }
  if (auto* c = cam->getComponent<engine::Camera>()) c->orthographicSize = VillageScene::DEFAULT_CAMERA_SIZE;
  if (!cam->getComponent<SmoothCamera2D>()) cam->addComponent<SmoothCamera2D>();

  GameObject& canvas = engine::Canvas::create("UICanvas");
  canvas.setActive(false);
  GameObject& controller = GameObject::create(CommonConst::DEFAULT_SCENE_CONTROLLER_NAME);
  controller.setActive(false);
  VillageScene& scene = controller.addComponent<VillageScene>();
  scene.UICanvas = &canvas;
  scene.bgmName = "village_theme";

  GameObject& mapContainer = GameObject::create("Map Container");
  scene.mapContainer = &mapContainer;
  if (auto ground = loadGround()) {
    GameObject& tm = GameObject::create("Tile Map", &mapContainer);
    auto& r = tm.addComponent<engine::TilemapRenderer>();
    r.map = ground;
    r.sheetPath = "Images/terrain_atlas";
    r.sortingOrder = -100;
  }
  GameObject& world = GameObject::create("Village");
  scene.gridLayer = &layer("Grid Layer", &world);
  scene.wildLayer = &layer("Wild Layer", &world);
  scene.buildingLayer = &layer("Building Layer", &world);
  scene.spotLayer = &layer("Spot Layer", &world);
  scene.monsterLayer = &layer("Monster Layer", &world);
  scene.objectLayer = &layer("Object Layer", &world);
  scene.effectLayer = &layer("Effect Layer", &world);

  GameObject& box = GameObject::create("Container", &canvas);
  layout::stretch(box, 0.0f, 0.0f, 0.0f, 0.0f);
  scene.container = &box;
  GameObject* target = &controller;
  GameObject& name =
      layout::rect("Village Name", &box, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -90.0f}, {360.0f, 48.0f});
  scene.lblVillageName = &layout::text(name, "", 32, layout::kTextLight, engine::TextAnchor::MiddleLeft);
  struct Btn {
    const char* name;
    const char* method;
    const char* key;
  };
  static const Btn kButtons[] = {
      {"Btn Back", "doBack", "S_VILLAGE_BACK_TO_MAP"},
      {"Btn Village Info", "doVillageInfo", "S_VILLAGE_INFO_BUTTON"},
      {"Btn Market", "doMarket", "Name/S_BUILDING_NAME_MARKET"},
      {"Btn Tavern", "doTavern", "Name/S_BUILDING_NAME_TAVERN"},
      {"Btn Upgrade Mode", "doSwitchUpgradeMode", "S_VILLAGE_UPGRADE_MODE"},
      {"Btn Reclaim Mode", "doSwitchReclaimMode", "S_VILLAGE_RECLAIM_MODE"},
      {"Btn Add Carriage", "doAddCarriage", "S_VILLAGE_ADD_CARRIAGE"},
  };
  float x = 110.0f;
  for (const Btn& b : kButtons) {
    MyButton& btn = layout::sceneButton(b.name, &box, {0.0f, 0.0f}, {x, 50.0f}, {190.0f, 56.0f},
                                        layout::kButtonFill, target, b.method, b.key, 22);
    x += 200.0f;
    if (std::string(b.method) == "doBack") scene.btnBack = &btn;
    if (std::string(b.method) == "doSwitchUpgradeMode") scene.btnUpgradeMode = &btn;
    if (std::string(b.method) == "doSwitchReclaimMode") scene.btnReclaimMode = &btn;
    if (std::string(b.method) != "doSwitchUpgradeMode" && std::string(b.method) != "doSwitchReclaimMode")
      continue;
    GameObject& halo =
        layout::rect("Halo", &btn.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 66.0f});
    layout::image(halo, engine::Color(1.0f, 0.9f, 0.3f, 0.4f));
    halo.setActive(false);
  }

  BaseScenePartLayouts::attach(scene);
  controller.setActive(true);
  canvas.setActive(true);
}
