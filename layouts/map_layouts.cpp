#include "layouts/map_layouts.h"

#include <tuple>

#include "core/common_const.h"
#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/resources.h"
#include "engine/template.h"
#include "engine/tilemap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/camera_follow.h"
#include "framework/effects_drawing.h"
#include "framework/game_manager_scenes.h"
#include "framework/my_button.h"
#include "framework/utils_layout.h"
#include "layouts/base_scene_parts.h"
#include "layouts/layout_builders.h"
#include "layouts/map_fight_layouts.h"
#include "layouts/map_interaction_layouts.h"
#include "layouts/scene_widgets.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Drawing order on the map: tiles, villages, carriages and their followers, then labels.
constexpr int kTilesOrder = -100;
constexpr int kVillageOrder = 5;
constexpr int kCarriageOrder = 10;
constexpr int kLabelOrder = 40;
constexpr int kPanelOrder = 60;
// The map's buttons stand in a column at each side, their centres this far in from the edge.
constexpr float kButtonInset = 60.0f;
constexpr float kButtonSide = 88.0f;
constexpr float kButtonGap = 8.0f;
const std::string kWorldMapResource = "Maps/MapScene";
// An info panel's entry is a map cell wide; its amount 0.14 units high, 20 screen pixels at the
// map's usual zoom.
constexpr float kInfoEntrySize = 0.32f;
constexpr float kInfoNumberHeight = 0.14f;

}  // namespace

namespace maplayout {

engine::SpriteRenderer& sprite(GameObject& obj, const std::string& name, const std::string& sheet, int order,
                               engine::Color color) {
  auto& r = obj.addComponent<engine::SpriteRenderer>();
  r.sprite = MyUtils::getSpriteFromSheet(name, sheet);
  r.sortingOrder = static_cast<int16_t>(order);
  r.color = color;
  return r;
}

GameObject& child(const std::string& name, GameObject& parent, Vec2 pos, float scale) {
  GameObject& o = GameObject::create(name, &parent);
  o.setLocalPosition({pos.x, pos.y, 0.0f});
  o.setLocalScale({scale, scale, 1.0f});
  return o;
}

engine::TextMesh& textMesh(GameObject& obj, int fontSize, engine::Color color, int order) {
  auto& t = obj.addComponent<engine::TextMesh>();
  t.setFont(GameManagerScenes::getFont());
  t.setFontSize(fontSize);
  t.setCharacterSize(0.01f);
  t.setAnchor(engine::TextAnchor::MiddleCenter);
  t.color = color;
  t.sortingOrder = static_cast<int16_t>(order);
  return t;
}

// The name under a view, outlined all round in the dark so that it reads on snow and sand as on
// grass and water: the shadow a step down and right, its copies (`setNameText` fills them) at the
// seven other steps around the name.
void nameLabel(MapObject& view, GameObject& root, float y) {
  GameObject& panel = child("Name Panel", root, {0.0f, y});
  constexpr float d = 0.012f;
  GameObject& shadow = child("Name Shadow", panel, {d, -d});
  view.lblNameShadow = &textMesh(shadow, 110, layout::kOutline, kLabelOrder);
  const Vec2 around[] = {{-d, -d}, {-d, 0.0f}, {-d, d}, {0.0f, -d}, {0.0f, d}, {d, 0.0f}, {d, d}};
  for (Vec2 at : around)
    // Placed from the shadow's own corner.
    textMesh(child("Outline", shadow, {at.x - d, at.y + d}), 110, layout::kOutline, kLabelOrder);
  GameObject& name = child("Name", panel, {});
  view.lblName = &textMesh(name, 110, layout::kTextLight, kLabelOrder + 1);
  view.namePanel = &panel;
}

}  // namespace maplayout

namespace {

using namespace maplayout;

// The info panel above a view: background with its border, and the entries' container.
void infoPanel(MapObject& view, GameObject& root, float y) {
  GameObject& panel = child("Info Panel", root, {0.0f, y});
  GameObject& bg = child("BG", panel, {});
  bg.setLocalScale({1.8f, 0.4f, 1.0f});
  sprite(bg, "white_block", "main_atlas", kPanelOrder, engine::Color(0.1f, 0.1f, 0.16f, 0.85f));
  GameObject& border = child("Border", bg, {});
  sprite(border, "white_block", "main_atlas", kPanelOrder - 1, layout::kGoldText);
  GameObject& box = child("Container", panel, {0.9f, 0.0f});
  (void)box;
  // Whose goods: the view's name in the band over the first row (`MapInfoPanel::setTitle`).
  GameObject& title = child("Title", panel, {});
  textMesh(title, 100, layout::kGoldText, kPanelOrder + 3);
  textMesh(child("Shadow", title, {0.012f, -0.012f}), 100, layout::kOutline, kPanelOrder + 2);
  view.infoPanel = &panel;
}

// An entry of the info panel: a cell a map cell wide (five fit the panel side by side), the good's
// picture in its upper left and its amount in its lower right corner, both inside the cell: an
// amount never runs into the next picture.
GameObject& itemTemplate(GameObject& root) {
  GameObject& item = child("Item Template", root, {}, kInfoEntrySize);
  // The cell: one unit across at scale 1, drawn clear.
  sprite(item, "white_block", "main_atlas", kPanelOrder + 1, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  sprite(child("Image", item, {-0.12f, 0.12f}, 0.76f), "icon_unknown_product", "main_atlas", kPanelOrder + 1);
  // The amount is larger than the game's smallest texts at the map's usual zoom, with a shadow that
  // keeps it readable over a light picture.
  // Fonts go up to 300 layout pixels: under the entry's small scale the characters are drawn larger.
  GameObject& num = child("Number", item, {0.47f, -0.48f});
  constexpr float kCharacterSize = 0.02f;
  const int size = static_cast<int>(
      kInfoNumberHeight / (kInfoEntrySize * kCharacterSize / engine::TextMesh::kPixelsPerUnitAtSize1) + 0.5f);
  for (auto [obj, color, order] :
       {std::tuple{&num, layout::kTextLight, kPanelOrder + 3},
        std::tuple{&child("Shadow", num, {0.06f, -0.06f}), layout::kOutline, kPanelOrder + 2}}) {
    engine::TextMesh& t = textMesh(*obj, size, color, order);
    t.setCharacterSize(kCharacterSize);
    t.setAnchor(engine::TextAnchor::LowerRight);
  }
  return item;
}

void buildVillageView(GameObject& root) {
  auto& view = root.addComponent<MapVillageView>();
  auto& box = root.addComponent<engine::BoxCollider>(Vec2{0.6f, 0.6f});
  box.isTrigger = true;
  view.box2d = &box;
  GameObject& sp = child("Sprite", root, {}, 0.6f);
  sprite(sp, "village_1_l1", Const::SPRITE_SHEET_VILLAGE, kVillageOrder);
  view.spriteObj = &sp;
  GameObject& sel = child("Selector", root, {0.0f, -0.05f}, 0.8f);
  sprite(sel, "circle_pixeled", "main_atlas", kVillageOrder - 1, layout::kGoldText);
  view.selector = &sel;
  GameObject& mask = child("Mask", root, {}, 0.7f);
  sprite(mask, "circle_pixeled", "main_atlas", kVillageOrder + 1, engine::Color(1.0f, 1.0f, 1.0f, 0.4f));
  view.mask = &mask;
  nameLabel(view, root, -0.36f);
  GameObject& notVisited = child("Not Visited Panel", root, {0.22f, 0.2f}, 0.4f);
  sprite(notVisited, "icon_unknown_product", "main_atlas", kVillageOrder + 2);
  view.notVisitedPanel = &notVisited;
  GameObject& quest = child("Quest Notif Symbol", root, {-0.22f, 0.26f}, 0.4f);
  sprite(quest, "icon_info", "main_atlas", kVillageOrder + 3);
  GameObject& done = child("Completed Symbol", quest, {0.2f, -0.2f}, 0.7f);
  sprite(done, "icon_vvv", "main_atlas", kVillageOrder + 4);
  quest.setActive(false);
  // The battle's count-down: big enough to read at a glance over the fight's effect.
  GameObject& remain = child("Remain Time Panel", root, {0.0f, 0.5f});
  GameObject& remainBg = child("BG", remain, {});
  remainBg.setLocalScale({1.0f, 0.3f, 1.0f});
  sprite(remainBg, "white_block", "main_atlas", kLabelOrder, engine::Color(0.6f, 0.1f, 0.1f, 0.92f));
  GameObject& lbl = child("Remain Time", remain, {});
  view.lblRemainTime = &textMesh(lbl, 150, engine::Color::white(), kLabelOrder + 1);
  view.remainTimePanel = &remain;
  GameObject& fx = child("Effect Layer", root, {});
  view.effectLayer = &fx;
  infoPanel(view, root, 0.75f);
  view.itemTemplate = &itemTemplate(root);
  // A gold disc in a dark ring, one unit across at scale 1, behind the village's picture: from afar
  // the picture stands on it.
  GameObject& marker = child("Marker", root, {});
  sprite(child("Ring", marker, {}, 0.5f), "circle_pixeled", "main_atlas", kVillageOrder - 3,
         layout::kOutline);
  sprite(child("Disc", marker, {}, 0.42f), "circle_pixeled", "main_atlas", kVillageOrder - 2,
         layout::kGoldText);
  marker.setActive(false);
  view.marker = &marker;
}

void buildCarriageView(GameObject& root) {
  auto& view = root.addComponent<CarriageView>();
  auto& box = root.addComponent<engine::BoxCollider>(Vec2{0.3f, 0.3f});
  box.isTrigger = true;
  view.box2d = &box;
  GameObject& sp = child("Sprite", root, {}, 0.5f);
  sprite(sp, "carriage_t1_1", "main_atlas", kCarriageOrder);
  view.spriteObj = &sp;
  auto& anim = sp.addComponent<MyImageAnimation>();
  anim.interval = 0.25f;
  anim.bStopped = true;
  anim.spriteSheetName = "main_atlas";
  view.mia = &anim;
  GameObject& sel = child("Selector", root, {0.0f, -0.05f}, 0.5f);
  sprite(sel, "circle_pixeled", "main_atlas", kCarriageOrder - 1, layout::kGoldText);
  view.selector = &sel;
  GameObject& mask = child("Mask", root, {}, 0.5f);
  sprite(mask, "circle_pixeled", "main_atlas", kCarriageOrder + 30, engine::Color(1.0f, 1.0f, 1.0f, 0.4f));
  view.mask = &mask;
  nameLabel(view, root, -0.22f);
  view.hideName();
  GameObject& followers = child("Follower Layer", root, {});
  view.followerLayer = &followers;
  GameObject& fx = child("Effect Layer", root, {});
  view.effectLayer = &fx;
  infoPanel(view, root, 0.5f);
  view.itemTemplate = &itemTemplate(root);
}

}  // namespace

void MapLayouts::registerTemplates() {
  engine::Templates::add(MapScene::VILLAGE_TEMPLATE, &buildVillageView);
  engine::Templates::add(MapScene::CARRIAGE_TEMPLATE, &buildCarriageView);
  MapFightLayouts::registerTemplates();
}

void MapLayouts::buildMapScene() {
  registerTemplates();
  GameObject& camObj = GameObject::create("MainCamera");
  camObj.setPosition({16.0f, -16.0f, engine::Camera::kDefaultZ});
  auto& cam = camObj.addComponent<engine::Camera>();
  cam.backgroundColor = layout::kNightSky;
  cam.orthographicSize = MapScene::DEFAULT_CAMERA_SIZE;
  auto& smooth = camObj.addComponent<SmoothCamera2D>();
  smooth.main = &cam;
  smooth.defaultPosX = 16.0f;
  smooth.defaultPosY = -16.0f;

  GameObject& canvas = engine::Canvas::create("UICanvas");
  canvas.setActive(false);
  GameObject& controller = GameObject::create(CommonConst::DEFAULT_SCENE_CONTROLLER_NAME);
  controller.setActive(false);
  MapScene& scene = controller.addComponent<MapScene>();
  scene.UICanvas = &canvas;
  scene.bgmName = "map_theme";
  // Zoomed out, a double click brings the camera down on the place (the zoom tip says so).
  scene._bDetectDoubleClickEvent = true;
  // The left button or a finger drags the map, as do the right button and the arrow keys.
  scene.bMouseShift = true;
  scene.bKeyboardShift = true;
  scene.sc = &smooth;

  // The world: the tile map with its top-left corner at the origin, then the view layers.
  GameObject& container = GameObject::create("Map Container");
  GameObject& tiles = GameObject::create("Tile Map", &container);
  auto& tm = tiles.addComponent<engine::TilemapRenderer>();
  tm.map = std::make_shared<engine::TileMap>(MapScene::MAP_SIDE, MapScene::MAP_SIDE);
  tm.sheetPath = "Images/terrain_atlas";
  tm.sortingOrder = kTilesOrder;
  if (auto text = engine::Resources::tryText(kWorldMapResource); !text || !tm.map->fromXml(*text))
    MyUtils::logWarning("the world map cannot be read: " + kWorldMapResource);
  scene.mapContainer = &container;
  scene.tileMap = &tm;
  scene.villageLayer = &GameObject::create("Village Layer");
  scene.carriageLayer = &GameObject::create("Carriage Layer");
  scene.objectLayer = &GameObject::create("Object Layer");
  scene.effectLayer = &GameObject::create("Effect Layer");

  GameObject& box = GameObject::create("Container", &canvas);
  layout::stretch(box, 0.0f, 0.0f, 0.0f, 0.0f);
  scene.container = &box;
  MyStatusBar& bar = layout::statusBar(&canvas);
  scene.statusBar = &bar;

  MyButton& zoom = layout::iconButton("Btn Zoom", &box, {1.0f, 0.0f}, {-kButtonInset, 150.0f},
                                      {kButtonSide, kButtonSide}, layout::kButtonFill, &controller,
                                      "doSwitchZoomInOutMode", "icon_zoom_out", {}, 24, 0, "main_atlas");
  scene.btnZoomInOut = &zoom;
  // Held down, every village and carriage on screen shows its info panel.
  MyButton& info = layout::iconButton("Btn View Info", &box, {0.0f, 0.0f}, {kButtonInset, 150.0f},
                                      {kButtonSide, kButtonSide}, layout::kButtonFill, nullptr, "",
                                      "icon_info", {}, 24, 0, "main_atlas");
  info.bHandleClickBySelf = true;
  scene.btnViewInfo = &info;

  // The map's windows: the goods search and the village list above the zoom, the carriage list above
  // the panel-size button, the message log beside the notebook on the status bar.
  struct Opener {
    const char* name;
    Vec2 anchor;
    Vec2 pos;
    const char* method;
    const char* icon;
  };
  for (const Opener& o :
       {Opener{"Btn Search", {1.0f, 0.0f}, {-kButtonInset, 250.0f}, "doSearchItem", "icon_search"},
        Opener{"Btn Village List",
               {1.0f, 0.0f},
               {-kButtonInset, 350.0f},
               "doViewVillageList",
               "icon_village_list"},
        Opener{"Btn Carriage List",
               {0.0f, 0.0f},
               {kButtonInset, 350.0f},
               "doViewCarriageList",
               "icon_carriage_list"}})
    layout::iconButton(o.name, &box, o.anchor, o.pos, {kButtonSide, kButtonSide}, layout::kButtonFill,
                       &controller, o.method, o.icon, {}, 24, 0, "main_atlas");
  layout::iconButton("Btn Message", &bar.gameObject(), {1.0f, 0.5f}, {-164.0f, 0.0f}, {56.0f, 52.0f},
                     layout::kPanelFill, &controller, "doViewMessageList", "icon_message", {}, 24, 0,
                     "main_atlas");

  // The busy mask over everything while a long feed runs.
  GameObject& mask = layout::rect("Processing Mask", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
  layout::stretch(mask, 0.0f, 0.0f, 0.0f, 0.0f);
  layout::image(mask, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
  layout::icon("Icon", &mask, "icon_hammer", "main_atlas", {0.5f, 0.5f}, {}, {96.0f, 96.0f});
  scene.processingMask = &mask;

  MapInteractionLayouts::build(scene, box, controller);

  MapFightLayouts::attach(scene, canvas);
  BaseScenePartLayouts::attach(scene);
  // The tour's message fits between the two columns of buttons, which stay in sight beside it.
  if (GameObject* tut = scene.tutorialPanel.get()) {
    const float w = static_cast<float>(engine::Display::width()) -
                    2.0f * (kButtonInset + kButtonSide / 2.0f + kButtonGap);
    MyUtilsLayout::setUIWidth(tut, w);
    if (GameObject* scroll = tut->findChild("Scrollable Panel")) MyUtilsLayout::setUIWidth(scroll, w);
  }
  controller.setActive(true);
  canvas.setActive(true);
}
