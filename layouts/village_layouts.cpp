/*
 * Assembles the whole village scene in code: camera, ground map, world layers, canvas, buttons and
 * panels, all wired into the fields of one VillageScene controller. The controller and canvas are
 * kept inactive while buildVillageScene fills them, the shared base parts are attached,
 * attachParts adds what is still absent, and then both are switched on. Buttons reach the
 * controller through method names held as strings, so those names must match what the controller
 * answers to. Figures, waypoints and the two job marks are not placed here; registerAll records
 * builders for them under template names.
 */
#include "layouts/village_layouts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/common_const.h"
#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/resources.h"
#include "engine/template.h"
#include "engine/tilemap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/alert_dialog.h"
#include "framework/camera_follow.h"
#include "framework/flying_text.h"
#include "framework/my_button.h"
#include "framework/text_widgets.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/directional_spot.h"
#include "scenes/village/village_scene.h"
#include "world/temp_data.h"
#include "world/village.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kVillageStyles = 8;
// The frame of a mode button whose mode is on.
constexpr engine::Color kModeLight{1.0f, 0.93f, 0.25f, 1.0f};

// The ground of the village's style; the first style's when the style has no map.
std::shared_ptr<engine::TileMap> loadGround() {
  int style = 1;
  if (auto v = TempData::Instance()->currVillage) style = std::clamp(v->style, 1, kVillageStyles);
  // Style 12 is clamped to 8, so VillageScene_8.xml is tried first and VillageScene_1.xml second.
  // With style 1 both passes ask for the same file, and the result is null when neither pass
  // yields a map.
  for (int s : {style, 1}) {
    const std::optional<std::string> xml =
        engine::Resources::tryText("Maps/VillageScene_" + std::to_string(s) + ".xml");
    if (!xml) continue;
    // The 1 by 1 size is a placeholder until the XML is read. A new map for each pass keeps a
    // half-read one out of the next try; a map that does not parse counts as absent.
    auto map = std::make_shared<engine::TileMap>(1, 1);
    if (map->fromXml(*xml)) return map;
  }
  return nullptr;
}

GameObject& layer(const std::string& name, GameObject* parent) {
  return GameObject::create(name, parent);
}

engine::SpriteRenderer& villageSprite(GameObject& obj, const std::string& name, int sortingOrder) {
  auto& sr = obj.addComponent<engine::SpriteRenderer>();
  sr.sprite = MyUtils::getSpriteFromSheet(name, "village_atlas");
  sr.sortingOrder = static_cast<int16_t>(sortingOrder);
  return sr;
}

// A figure: its sprite, the notify icon above it and the speech bubble with its typewriter.
void buildCreatureView(GameObject& root) {
  root.addComponent<engine::BoxCollider>(Vec2{0.5f, 0.6f});
  auto& cv = root.addComponent<CreatureView>();
  GameObject& sprite = GameObject::create("Sprite", &root);
  sprite.setLocalPosition({0.0f, 0.1f, 0.0f});
  sprite.setLocalScale({0.55f, 0.55f, 1.0f});
  sprite.addComponent<engine::SpriteRenderer>();
  cv.spriteObj = &sprite;
  GameObject& notify = GameObject::create("Notify", &root);
  notify.setLocalPosition({0.0f, 0.55f, -0.01f});
  villageSprite(notify, "villager_notify", 1);
  notify.setActive(false);
  cv.iconNotify = &notify;
  GameObject& bubble = GameObject::create("Dialogue", &root);
  bubble.setLocalPosition({0.0f, 1.05f, -0.02f});
  villageSprite(bubble, "speech_bubble", 2);
  GameObject& text = GameObject::create("Text", &bubble);
  // The text hangs from its upper-left corner: from x -1.05, a line of the full 2.05 ends at 1.0,
  // inside the 2.1 wide Inner box, which reaches from -1.05 to 1.05.
  text.setLocalPosition({-1.05f, 0.32f, -0.01f});
  auto& tm = text.addComponent<engine::TextMesh>();
  tm.setFontSize(32);
  tm.setCharacterSize(0.045f);
  tm.setAnchor(engine::TextAnchor::UpperLeft);
  tm.setAlignment(engine::TextAlignment::Left);
  tm.color = layout::kTextDark;
  tm.sortingOrder = 3;
  GameObject& inner = GameObject::create("Inner", &bubble);
  inner.addComponent<engine::BoxCollider>(Vec2{2.1f, 0.62f}).setEnabled(false);
  auto& tt = text.addComponent<TextTyper>();
  // Long hints wrap inside the bubble (world units).
  tt.maxWidth = 2.05f;
  tt.soundEffectName = "";
  cv.dialogue = &bubble;
  cv.tt = &tt;
  bubble.setActive(false);
}

void buildDirectionalSpot(GameObject& root) {
  auto& box = root.addComponent<engine::BoxCollider>(Vec2{0.16f, 0.16f});
  box.isTrigger = true;
  villageSprite(root, "spot_dot", 5);
  root.addComponent<DirectionalSpot>();
}

// A mark that rises and fades once the scene starts its floating sprite.
void buildFloatingMark(GameObject& root, const std::string& spriteName, float distance) {
  auto& sr = villageSprite(root, spriteName, 0);
  auto& fs = root.addComponent<FlyingSprite>();
  // The level-up mark travels 0.6 and the failed-job mark 0.15 in the same one second, so the
  // first moves four times as fast. The sprite pointer stays valid because both components live on
  // the same object.
  fs.sr = &sr;
  fs.distance = distance;
  fs.duration = 1.0f;
  fs.bAutoFadeOut = true;
}

}  // namespace

void VillageLayouts::buildVillageScene() {
  // A MainCamera already in the world is reused with its own position and background; those are
  // set just on a new one. The zoom is applied either way, and the follow component is added when
  // it is not there yet.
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
  // Inactive until the end of the build, like the canvas: the pointers below are still unset here,
  // and activating now would let the controller run with them empty.
  controller.setActive(false);
  VillageScene& scene = controller.addComponent<VillageScene>();
  scene.UICanvas = &canvas;
  scene.bgmName = "village_theme";
  // The left button or a finger drags the village, as do the right button and the arrow keys.
  scene.bMouseShift = true;
  scene.bKeyboardShift = true;

  GameObject& mapContainer = GameObject::create("Map Container");
  scene.mapContainer = &mapContainer;
  if (auto ground = loadGround()) {
    GameObject& tm = GameObject::create("Tile Map", &mapContainer);
    auto& r = tm.addComponent<engine::TilemapRenderer>();
    r.map = ground;
    r.sheetPath = "Images/terrain_atlas";
    // VillageObjectLayouts gives a plot's sprite the order -depth, so the ground at -100 stays
    // behind it as long as the depth is below 100.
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
  struct Btn {
    const char* name;
    const char* method;
    const char* key;
  };
  // The method is looked up by name on the controller, and the loop below compares the same
  // strings to fill the scene's button fields, so a renamed method has to change in both places.
  static const Btn kButtons[] = {
      {"Btn Back", "doBack", "S_VILLAGE_BACK_TO_MAP"},
      {"Btn Village Info", "doVillageInfo", "S_VILLAGE_INFO_BUTTON"},
      {"Btn Market", "doMarket", "Name/S_BUILDING_NAME_MARKET"},
      {"Btn Tavern", "doTavern", "Name/S_BUILDING_NAME_TAVERN"},
      {"Btn Upgrade Mode", "doSwitchUpgradeMode", "S_VILLAGE_UPGRADE_MODE"},
      {"Btn Reclaim Mode", "doSwitchReclaimMode", "S_VILLAGE_RECLAIM_MODE"},
  };
  // Two rows of three along the bottom edge, centred on screens of every width.
  int i = 0;
  for (const Btn& b : kButtons) {
    // The remainder gives columns -1, 0 and 1. Btn Upgrade Mode has i = 4: column 0, so x = 0, and
    // the second row, y = 46. Steps of 208 and 66 around 198 by 56 buttons leave gaps of 10 both
    // ways.
    const float x = 208.0f * static_cast<float>(i % 3 - 1);
    const float y = i < 3 ? 112.0f : 46.0f;
    // Counted here and not at the foot of the loop: the `continue` below would skip it for the
    // four plain buttons and they would land on top of one another.
    ++i;
    MyButton& btn = layout::sceneButton(b.name, &box, {0.5f, 0.0f}, {x, y}, {198.0f, 56.0f},
                                        layout::kButtonFill, target, b.method, b.key, 22);
    if (std::string(b.method) == "doBack") scene.btnBack = &btn;
    if (std::string(b.method) == "doSwitchUpgradeMode") scene.btnUpgradeMode = &btn;
    if (std::string(b.method) == "doSwitchReclaimMode") scene.btnReclaimMode = &btn;
    if (std::string(b.method) != "doSwitchUpgradeMode" && std::string(b.method) != "doSwitchReclaimMode")
      continue;
    // Lit while the mode is on: a bright frame round the button. Its face and label stay as they
    // are, so the button never looks washed out like a disabled one.
    GameObject& halo = layout::rect("Halo", &btn.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
    layout::stretch(halo, 0.0f, 0.0f, 0.0f, 0.0f);
    constexpr float kRing = 6.0f;
    // Each bar is anchored to one edge with its pivot on the side facing the button, so it lies
    // wholly outside. On a 198 by 56 button the top and bottom bars are 198 + 12 = 210 long and 6
    // thick, which closes the corners; the side bars are 6 by 56.
    const struct {
      Vec2 anchorMin, anchorMax, pivot, size;
    } sides[] = {{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {2.0f * kRing, kRing}},
                 {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {2.0f * kRing, kRing}},
                 {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {kRing, 0.0f}},
                 {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {kRing, 0.0f}}};
    for (const auto& side : sides) {
      GameObject& bar = layout::rect("Ring", &halo, side.anchorMin, side.pivot, {}, side.size);
      auto* rt = bar.getComponent<engine::RectTransform>();
      rt->anchorMax = side.anchorMax;
      // The frame must not take clicks meant for the button or its neighbours.
      layout::image(bar, kModeLight).raycastTarget = false;
    }
    halo.setActive(false);
  }

  // In this order, because attachParts fills only fields that are still null and so keeps what the
  // base parts have set.
  BaseScenePartLayouts::attach(scene);
  attachParts(scene);
  controller.setActive(true);
  canvas.setActive(true);
}

void VillageLayouts::registerAll() {
  engine::Templates::add(BaseScene::CREATURE_TEMPLATE_NAME, buildCreatureView);
  engine::Templates::add(VillageScene::SPOT_TEMPLATE_NAME, buildDirectionalSpot);
  engine::Templates::add("Anim/anim_level_up_template",
                         [](GameObject& root) { buildFloatingMark(root, "anim_level_up", 0.6f); });
  engine::Templates::add("Anim/anim_job_failed_template",
                         [](GameObject& root) { buildFloatingMark(root, "anim_job_failed", 0.15f); });
}

// Each block runs only while its field is null and sets that field, so a second call adds nothing
// and a part put there beforehand is kept. With no canvas nothing is built.
void VillageLayouts::attachParts(VillageScene& scene) {
  GameObject* canvas = scene.UICanvas.get();
  if (!canvas) return;
  // The status bar and the product chooser hang on the canvas itself, so hiding the container
  // leaves them alone.
  GameObject* box = scene.container ? scene.container.get() : canvas;
  GameObject* target = &scene.gameObject();
  // Money and crystals on top, as on the map: job costs and purchases pop beside them.
  if (!scene.statusBar) scene.statusBar = &layout::statusBar(canvas);
  if (!scene.villageInfoPanel) {
    // The name with the buff icons to its right.
    GameObject& info =
        layout::rect("Village Info Panel", box, {0.0f, 1.0f}, {0.0f, 1.0f}, {16.0f, -76.0f}, {560.0f, 60.0f});
    layout::panel(info, layout::kBarFill, 3.0f);
    scene.villageInfoPanel = &info;
    if (!scene.lblVillageName) {
      GameObject& name =
          layout::rect("Village Name", &info, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {260.0f, 48.0f});
      auto& t = layout::text(name, "", 30, layout::kTextLight, engine::TextAnchor::MiddleLeft);
      t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
      scene.lblVillageName = &t;
    }
    GameObject& buffs =
        layout::rect("Buff Panel", &info, {0.0f, 0.5f}, {0.0f, 0.5f}, {290.0f, -8.0f}, {0.0f, 44.0f});
    scene.buffPanel = &buffs;
    GameObject& tmpl =
        layout::rect("Buff Template", &info, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {46.0f, 44.0f});
    auto& b = tmpl.addComponent<MyButton>();
    b.targetObject = target;
    b.targetMethodName = "doClickBuff";
    GameObject& img = layout::rect("Image", &tmpl, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    layout::image(img, engine::Color::white()).preserveAspect = true;
    tmpl.setActive(false);
  }
  if (!scene.iconNotifQuest) {
    // Under the name's left end: beside it the sign left narrow screens.
    GameObject& q =
        layout::rect("Icon Notif Quest", box, {0.0f, 1.0f}, {0.0f, 1.0f}, {16.0f, -144.0f}, {52.0f, 52.0f});
    layout::panel(q, layout::kAccentFill, 3.0f);
    GameObject& mark = GameObject::create("Text", &q);
    layout::stretch(mark, 0, 0, 0, 0);
    layout::text(mark, "!", 36, layout::kTextDark, engine::TextAnchor::MiddleCenter);
    q.setActive(false);
    scene.iconNotifQuest = &q;
  }
  if (!scene.carriagesPanel) {
    // The carriages at the village down the right edge, the add button under the last row.
    GameObject& panel = layout::rect("Carriages Panel", box, {1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -150.0f},
                                     {240.0f, 7.0f * 52.0f});
    // The height of 7 * 52 = 364 has room for seven rows. A row's background is 44 high and raised
    // by 4, which leaves 8 between neighbours.
    scene.carriagesPanel = &panel;
    // Both fill the panel with their origin at its top-left: the list's local (0, 0) is its top.
    GameObject& scroll = layout::rect("Scrollable Panel", &panel, {0.0f, 0.0f}, {0.0f, 1.0f}, {}, {});
    GameObject& viewport = layout::rect("Viewport", &scroll, {0.0f, 0.0f}, {0.0f, 1.0f}, {}, {});
    // rect put both anchors at the bottom-left; moving anchorMax to the top-right with a zero size
    // makes each object exactly as large as its parent.
    for (GameObject* o : {&scroll, &viewport})
      o->getComponent<engine::RectTransform>()->anchorMax = {1.0f, 1.0f};
    GameObject& display =
        layout::rect("Display Panel", &viewport, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {240.0f, 0.0f});
    (void)display;
    GameObject& row =
        layout::rect("Template Block", &panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {240.0f, 52.0f});
    GameObject& bg =
        layout::rect("Background", &row, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 4.0f}, {240.0f, 44.0f});
    layout::panel(bg, layout::kBarFill, 2.0f);
    auto& rb = row.addComponent<MyButton>();
    rb.targetObject = target;
    rb.targetMethodName = "doClickCarriageBlock";
    GameObject& name = layout::rect("Name", &row, {0.0f, 0.0f}, {0.0f, 0.0f}, {12.0f, 4.0f}, {220.0f, 44.0f});
    auto& nt = layout::text(name, "", 24, layout::kTextLight, engine::TextAnchor::MiddleLeft);
    nt.resizeTextForBestFit = true;
    nt.resizeTextMaxSize = 24;
    row.setActive(false);
    if (!scene.btnAddCarriage) {
      MyButton& add =
          layout::sceneButton("Btn Add Carriage", &display, {0.0f, 1.0f}, {0.0f, 0.0f}, {240.0f, 48.0f},
                              layout::kAccentFill, target, "doAddCarriage", "S_VILLAGE_ADD_CARRIAGE", 22);
      // With a top-left pivot the button can be positioned like a row: after three rows of 52 its
      // place would be (0, -156).
      if (auto* rt = add.gameObject().getComponent<engine::RectTransform>()) rt->pivot = {0.0f, 1.0f};
      scene.btnAddCarriage = &add;
    }
  }
  if (!scene.popItemChooser) {
    // The width is 4 * 69 + 15 = 291: four 64 wide items at a step of 69 from x 10 end at 281,
    // with 10 to spare on the right. Buttons Panel repeats 291 as a plain number, so change both
    // together.
    GameObject& chooser = layout::rect("Pop Item Chooser", canvas, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f},
                                       {4.0f * 69.0f + 15.0f, 80.0f});
    layout::panel(chooser, layout::kPopPanelFill, 3.0f);
    chooser.addComponent<MyPopupPanel>();
    GameObject& buttons =
        layout::rect("Buttons Panel", &chooser, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {291.0f, 0.0f});
    (void)buttons;
    GameObject& tmpl =
        layout::rect("Item Template", &chooser, {0.0f, 1.0f}, {0.0f, 1.0f}, {10.0f, -5.0f}, {64.0f, 64.0f});
    layout::panel(tmpl, layout::kButtonFill, 2.0f);
    auto& b = tmpl.addComponent<MyButton>();
    b.bPlayPressEffect = true;
    b.targetObject = target;
    b.targetMethodName = "doChooseItemTypeToBuild";
    GameObject& img = layout::rect("Image", &tmpl, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f});
    layout::image(img, engine::Color::white()).preserveAspect = true;
    tmpl.setActive(false);
    chooser.setActive(false);
    scene.popItemChooser = chooser.getComponent<MyPopupPanel>();
  }
}
