#include "layouts/map_fight_layouts.h"

#include <cmath>
#include <string>

#include "core/my_cust_value.h"
#include "core/my_utils.h"
#include "dialogs/result_dialog.h"
#include "engine/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/map_layouts.h"
#include "layouts/scene_widgets.h"
#include "scenes/map/map_chest_view.h"
#include "scenes/map/map_event_view.h"
#include "scenes/map/map_loot_spot_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/replay_panel.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;
using maplayout::child;
using maplayout::sprite;

namespace {

constexpr int kObjectOrder = 5;
// The fight's look: dark slate like the status bar, the cards a step darker so that names, damage
// and the result read on them; the guards' side blue, the enemies' red.
const engine::Color kCardFill{0.13f, 0.15f, 0.23f, 1.0f};
const engine::Color kCaption{0.72f, 0.74f, 0.80f, 1.0f};
const engine::Color kHpBack{0.35f, 0.08f, 0.08f, 1.0f};
const engine::Color kHpFill{0.30f, 0.85f, 0.30f, 1.0f};
const engine::Color kInfoFill{0.06f, 0.06f, 0.10f, 1.0f};

// What every map object on one cell shares: collider, sprite, selector ring, press mask, name.
template <class View>
View& cellView(GameObject& root, const std::string& spriteName, float spriteScale, bool bName) {
  auto& view = root.addComponent<View>();
  auto& box = root.addComponent<engine::BoxCollider>(Vec2{0.3f, 0.3f});
  box.isTrigger = true;
  view.box2d = &box;
  GameObject& area = child("Area", root, {0.0f, -0.05f}, 0.42f);
  sprite(area, "circle_pixeled", "main_atlas", kObjectOrder - 2, engine::Color(1.0f, 0.8f, 0.45f, 0.35f));
  GameObject& sp = child("Sprite", root, {}, spriteScale);
  sprite(sp, spriteName, "main_atlas", kObjectOrder);
  view.spriteObj = &sp;
  GameObject& sel = child("Selector", root, {0.0f, -0.05f}, 0.5f);
  sprite(sel, "circle_pixeled", "main_atlas", kObjectOrder - 1, layout::kGoldText);
  view.selector = &sel;
  GameObject& mask = child("Mask", root, {}, 0.5f);
  sprite(mask, "circle_pixeled", "main_atlas", kObjectOrder + 1, engine::Color(1.0f, 1.0f, 1.0f, 0.4f));
  view.mask = &mask;
  if (bName) maplayout::nameLabel(view, root, -0.24f);
  return view;
}

void buildEventView(GameObject& root) {
  cellView<MapEventView>(root, "maze_1", 0.6f, true);
}

void buildChestView(GameObject& root) {
  MapChestView& v = cellView<MapChestView>(root, "chest_1", 0.5f, false);
  (void)v;
}

void buildLootSpotView(GameObject& root) {
  MapLootSpotView& v = cellView<MapLootSpotView>(root, "chest_3_op", 0.5f, false);
  // The winners' mark over the lost cargo.
  GameObject& mark = child("Mark", root, {0.1f, 0.1f}, 0.3f);
  sprite(mark, "icon_xxx", "main_atlas", kObjectOrder + 2, engine::Color(1.0f, 0.3f, 0.3f, 1.0f));
  if (GameObject* a = root.findChild("Area"))
    if (auto* r = a->getComponent<engine::SpriteRenderer>())
      r->color = engine::Color(1.0f, 0.25f, 0.25f, 0.35f);
  (void)v;
}

engine::Text& label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                    int fontSize, const engine::Color& color, engine::TextAnchor align) {
  GameObject& obj = rect(name, &parent, anchor, anchor, pos, size);
  engine::Text& t = layout::text(obj, "", fontSize, color, align);
  t.raycastTarget = false;
  return t;
}

// A fighter's card: its picture with the dead mark over it, its name and HP bar beside, and the
// numbers panel shown over name and bar while "view info" is held. Anchored at its top-left corner,
// so the replay places it from the panel's top-left. The frame leaves the bottom rows and the right
// edge of the card free: the rows and columns stand closer than a card, and the frames must not touch.
GameObject& creatureCard(GameObject& parent) {
  constexpr float W = MapFightLayouts::CARD_WIDTH;
  constexpr float H = MapFightLayouts::CARD_HEIGHT;
  constexpr float frameW = W - 2.0f, frameH = H - 6.0f;
  constexpr float side = 56.0f;  // where the picture ends and the words begin
  GameObject& card = rect("Creature Template", &parent, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {W, H});
  GameObject& frame = rect("Frame", &card, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {frameW, frameH});
  layout::panel(frame, kCardFill, 2.0f).raycastTarget = false;
  GameObject& img =
      rect("Image", &card, {0.0f, 1.0f}, {0.5f, 0.5f}, {side / 2.0f, -frameH / 2.0f}, {48.0f, 48.0f});
  auto& image = layout::image(img, engine::Color::white());
  image.preserveAspect = true;
  image.raycastTarget = false;
  GameObject& dead = layout::icon("Icon Dead", &card, "icon_xxx", "main_atlas", {0.0f, 1.0f},
                                  {side / 2.0f, -frameH / 2.0f}, {36.0f, 36.0f});
  if (auto* i = dead.getComponent<engine::Image>()) i->raycastTarget = false;
  dead.setActive(false);
  const float wordsW = frameW - side - 6.0f;
  // Room for two lines above the bar: a long name wraps at a readable size instead of shrinking.
  engine::Text& name = label(card, "Name", {0.0f, 1.0f}, {side, -4.0f}, {wordsW, 30.0f}, 15,
                             layout::kTextLight, engine::TextAnchor::MiddleLeft);
  name.gameObject().getComponent<engine::RectTransform>()->pivot = {0.0f, 1.0f};
  name.resizeTextForBestFit = true;
  name.resizeTextMaxSize = 15;
  name.resizeTextMinSize = 9;
  // It stays at the card's place while the card jumps: readable on the ground too.
  name.gameObject().addComponent<engine::Shadow>().effectColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  GameObject& bar = rect("HP Bar", &card, {0.0f, 1.0f}, {0.0f, 0.5f}, {side, -40.0f}, {wordsW, 8.0f});
  layout::image(bar, kHpBack).raycastTarget = false;
  GameObject& inner = rect("Inner Bar", &bar, {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {wordsW, 8.0f});
  layout::image(inner, kHpFill).raycastTarget = false;

  // Level and HP, attack and defence, each value after its short caption.
  GameObject& info = rect("Info Panel", &card, {0.0f, 1.0f}, {0.0f, 1.0f}, {side - 4.0f, 0.0f},
                          {frameW - side + 4.0f, frameH});
  layout::image(info, kInfoFill).raycastTarget = false;
  const float rowH = (frameH - 4.0f) / 4.0f, infoW = frameW - side + 4.0f;
  struct Row {
    const char* name;
    const char* caption;
    engine::Color color;
  } rows[] = {{"Level", nullptr, layout::kGoldText},
              {"HP Value", "S_HP", kHpFill},
              {"Att Value", "S_ATT", engine::Color(1.0f, 0.55f, 0.55f, 1.0f)},
              {"Def Value", "S_DEF", engine::Color(0.62f, 0.84f, 1.0f, 1.0f)}};
  for (int i = 0; i < 4; ++i) {
    const float y = -2.0f - rowH * static_cast<float>(i);
    auto fit = [](engine::Text& t) {
      t.resizeTextForBestFit = true;
      t.resizeTextMaxSize = 13;
      t.resizeTextMinSize = 8;
      t.gameObject().getComponent<engine::RectTransform>()->pivot = {0.0f, 1.0f};
    };
    if (rows[i].caption) {
      engine::Text& c = label(info, std::string(rows[i].name) + " Caption", {0.0f, 1.0f}, {4.0f, y},
                              {infoW * 0.5f - 4.0f, rowH}, 13, kCaption, engine::TextAnchor::MiddleLeft);
      fit(c);
      c.setText(MyUtils::getString(rows[i].caption));
      layout::translated(c.gameObject(), rows[i].caption);
    }
    const bool bWide = !rows[i].caption;
    engine::Text& t = label(info, rows[i].name, {0.0f, 1.0f}, {bWide ? 4.0f : infoW * 0.5f, y},
                            {bWide ? infoW - 8.0f : infoW * 0.5f - 4.0f, rowH}, 13, rows[i].color,
                            bWide ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
    fit(t);
  }
  info.setActive(false);
  card.addComponent<MyCustValue>();
  card.setActive(false);
  return card;
}

// The fighters' ground: the map's grassland tiles, darkened so that the cards stand out, with a trodden
// strip of earth between the two sides. Cut to the panel, which is as tall as the mode asks.
void arenaGround(GameObject& display) {
  constexpr float kTile = 64.0f, kInset = 4.0f;
  GameObject& ground = GameObject::create("Ground", &display);
  layout::stretch(ground, kInset, kInset, kInset, kInset);
  ground.addComponent<engine::RectMask2D>();
  const int cols = static_cast<int>(std::ceil((MapFightLayouts::DISPLAY_WIDTH - 2.0f * kInset) / kTile));
  const int rows = static_cast<int>(std::ceil((ReplayPanel::BIG_HEIGHT - 2.0f * kInset) / kTile));
  const engine::Color shade{0.5f, 0.5f, 0.5f, 1.0f};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const bool bEarth = c == cols / 2 - 1 || c == cols / 2;
      // A fixed scatter of the two grass tiles, the same on every open.
      const bool bOther = ((r * 7 + c * 13) % 5) == 0;
      const std::string tile = bEarth ? (bOther ? "tile_wasteland_b" : "tile_wasteland_a")
                                      : (bOther ? "tile_plain_b" : "tile_plain_a");
      GameObject& t = layout::icon(
          "Tile", &ground, tile, "terrain_atlas", {0.0f, 1.0f},
          {kTile * (static_cast<float>(c) + 0.5f), -kTile * (static_cast<float>(r) + 0.5f)}, {kTile, kTile});
      if (auto* img = t.getComponent<engine::Image>()) img->color = shade;
    }
}

}  // namespace

void MapFightLayouts::registerTemplates() {
  engine::Templates::add(MapScene::EVENT_TEMPLATE, &buildEventView);
  engine::Templates::add(MapScene::CHEST_TEMPLATE, &buildChestView);
  engine::Templates::add(MapScene::LOOT_SPOT_TEMPLATE, &buildLootSpotView);
}

ReplayPanel& MapFightLayouts::buildReplayPanel(GameObject& canvas, MapScene* scene) {
  GameObject& root = GameObject::create("Replay Panel", &canvas);
  layout::stretch(root, 0.0f, 0.0f, 0.0f, 0.0f);
  // The whole screen: the map underneath takes no clicks while a fight plays.
  layout::image(root, engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
  ReplayPanel& rp = root.addComponent<ReplayPanel>();
  rp.scene = engine::Ref<MapScene>(scene);

  GameObject& display = rect("Display Panel", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 110.0f},
                             {DISPLAY_WIDTH, ReplayPanel::DEFAULT_HEIGHT});
  layout::panel(display, layout::kBarFill, 6.0f);
  rp.displayPanel = &display;
  arenaGround(display);
  GameObject& inner = GameObject::create("Inner Panel", &display);
  layout::stretch(inner, 0.0f, 0.0f, 0.0f, TOP_BAND);
  rp.innerPanel = &inner;
  GameObject& names = GameObject::create("Name Layer", &display);
  layout::stretch(names, 0.0f, 0.0f, 0.0f, TOP_BAND);
  rp.nameLayer = &names;
  rp.creatureTemplate = &creatureCard(root);

  // The result and the paused label are outlined in black: they are drawn over the cards.
  auto outline = [](engine::Text& t, float d) {
    for (const Vec2 off : {Vec2{d, -d}, Vec2{-d, d}, Vec2{d, d}, Vec2{-d, -d}}) {
      auto& sh = t.gameObject().addComponent<engine::Shadow>();
      sh.effectColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
      sh.effectDistance = off;
    }
  };
  engine::Text& result = label(display, "Lbl Result", {0.5f, 0.5f}, {}, {DISPLAY_WIDTH - 40.0f, 80.0f}, 56,
                               layout::kGoldText, engine::TextAnchor::MiddleCenter);
  result.resizeTextForBestFit = true;
  result.resizeTextMaxSize = 56;
  result.resizeTextMinSize = 24;
  outline(result, 2.0f);
  rp.lblResult = &result;
  // Above the panel's top edge, where no card stands.
  engine::Text& paused =
      label(display, "Lbl Paused", {0.5f, 1.0f}, {0.0f, 24.0f}, {DISPLAY_WIDTH - 200.0f, 36.0f}, 26,
            layout::kTextLight, engine::TextAnchor::MiddleCenter);
  paused.gameObject().getComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  paused.resizeTextForBestFit = true;
  paused.resizeTextMaxSize = 26;
  paused.resizeTextMinSize = 14;
  outline(paused, 2.0f);
  paused.setText(MyUtils::getString("S_PAUSED"));
  layout::translated(paused.gameObject(), "S_PAUSED");
  rp.lblPaused = &paused;

  GameObject& control =
      rect("Control Panel", &root, {0.5f, 0.5f}, {0.5f, 0.5f},
           {0.0f, 110.0f - ReplayPanel::DEFAULT_HEIGHT / 2 - 40.0f}, {DISPLAY_WIDTH, 60.0f});
  rp.controlPanel = &control;
  MyButton& info = layout::iconButton("Btn View Info", &control, {0.0f, 0.5f}, {36.0f, 0.0f}, {64.0f, 56.0f},
                                      layout::kButtonFill, nullptr, "", "icon_info", {}, 24, 0, "main_atlas");
  info.bHandleClickBySelf = true;
  rp.btnViewInfo = &info;
  MyButton& sw =
      layout::iconButton("Btn Switch Play", &control, {0.5f, 0.5f}, {}, {96.0f, 56.0f}, layout::kButtonFill,
                         &root, "doSwitchPlay", "icon_pause", {}, 24, 0, "main_atlas");
  rp.btnSwitchPlay = &sw;
  layout::sceneButton("Btn Close", &control, {1.0f, 0.5f}, {-100.0f, 0.0f}, {180.0f, 56.0f},
                      layout::kAccentFill, &root, "doClose", "S_CLOSE", 24);
  root.setActive(false);
  return rp;
}

ResultDialog& MapFightLayouts::buildResultDialog(GameObject& canvas) {
  constexpr float kW = 520.0f, kH = 560.0f;
  constexpr int kPerRow = 5;
  const Vec2 block{80.0f, 96.0f};
  GameObject& root = rect("Result Dialog", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kW, kH});
  layout::panel(root, layout::kPanelFill, 6.0f);
  ResultDialog& dlg = root.addComponent<ResultDialog>();
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  GameObject& title = rect("Title", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {kW - 40.0f, 44.0f});
  engine::Text& t = layout::text(title, "", 30, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = 30;
  t.resizeTextMinSize = 16;
  t.supportRichText = true;
  dlg.lblTitle = &t;
  const float gap = 10.0f, pad = 10.0f;
  const float displayW = pad * 2 + block.x * kPerRow + gap * (kPerRow - 1);
  GameObject& content =
      rect("Content", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {displayW, kH - 160.0f});
  dlg.content = &content;
  GameObject& scroll = GameObject::create("Scrollable Panel", &content);
  layout::stretch(scroll, 0.0f, 0.0f, 0.0f, 0.0f);
  // The dialog puts the display panel at the scroll area's pivot: both at the top-left corner.
  scroll.getComponent<engine::RectTransform>()->pivot = {0.0f, 1.0f};
  layout::image(scroll, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  scroll.addComponent<engine::RectMask2D>();
  sr.horizontal = false;
  GameObject& display = rect("Display Panel", &scroll, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {displayW, 0.0f});
  sr.content = display.getComponent<engine::RectTransform>();
  dlg.scrollablePanel = &scroll;
  dlg.scrollRect = &sr;
  dlg.displayPanel = &display;
  dlg.numberPerRow = kPerRow;
  dlg.blockSize = block;
  dlg.contentGapX = gap;
  dlg.contentGapY = gap;
  dlg.contentPadding = pad;

  GameObject& tb = rect("Template Block", &content, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, block);
  layout::panel(tb, engine::Color(0.93f, 0.98f, 1.0f, 1.0f), 3.0f);
  GameObject& img = rect("Image", &tb, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {56.0f, 56.0f});
  layout::image(img, engine::Color::white()).preserveAspect = true;
  GameObject& num = rect("Number", &tb, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {block.x - 8.0f, 26.0f});
  engine::Text& n = layout::text(num, "", 20, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  n.resizeTextForBestFit = true;
  n.resizeTextMaxSize = 20;
  n.resizeTextMinSize = 10;
  tb.setActive(false);
  dlg.templateBlock = &tb;

  MyButton& close = layout::sceneButton("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 44.0f}, {220.0f, 56.0f},
                                        layout::kAccentFill, &root, "doClose", "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();
  root.setActive(false);
  return dlg;
}

void MapFightLayouts::attach(MapScene& scene, GameObject& canvas) {
  scene.replayPanel = &buildReplayPanel(canvas, &scene);
  scene.resultDlg = &buildResultDialog(canvas);
}
