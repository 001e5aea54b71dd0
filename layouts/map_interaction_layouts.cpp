/*
 * Builds the UI that lies over the world map: two side panels with their size strips, the pinned
 * note, a banner, a command menu and a gear button. Small helpers each create one subtree under
 * the given container, and `build` runs them in turn and stores pointers to the main parts in the
 * scene. Clicks go out by name: a button holds a target object and a method string, so renaming a
 * scene method means changing the string here too. Child object names matter as well, since parts
 * are looked up by them with `findChild`. Many parts are created hidden and wait to be switched
 * on.
 */
#include "layouts/map_interaction_layouts.h"

#include <string>

#include "core/common_const.h"
#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/utils_layout.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/map/map_scene.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// The panels lie over the map: the dark strip colour, a little see-through.
constexpr engine::Color kSidePanelFill{0.20f, 0.235f, 0.341f, 0.78f};
constexpr engine::Color kHaloColor{1.0f, 0.9f, 0.3f, 0.45f};
constexpr engine::Color kGearShade{0.36f, 0.40f, 0.48f, 1.0f};
// Distance down from the container's top edge, clear of the status bar. Y grows upward here, so it
// is used negated.
constexpr float kPanelTop = layout::STATUS_BAR_HEIGHT + 8.0f;
constexpr float kEdgeGap = 4.0f;
constexpr float kViewportInset = 2.0f;
// Fits two 36-unit buttons each way: with centres at 20 and 60 they cover 2 to 38 and 42 to 78,
// which leaves 4 between them and 2 at the rim.
constexpr float kStripSide = 80.0f;
constexpr float kStripButton = 36.0f;
constexpr float kPopRowWidth = 200.0f;
constexpr float kPopRowHeight = 52.0f;
constexpr float kPinnedHeight = 96.0f;

// Adds the rect transform when the object has none, so callers can use the reference without a
// null check.
engine::RectTransform& rectOf(GameObject& obj) {
  auto* r = obj.getComponent<engine::RectTransform>();
  return r ? *r : obj.addComponent<engine::RectTransform>();
}

std::shared_ptr<engine::Sprite> mainSprite(const std::string& name) {
  return engine::SpriteSheets::sprite("Images/" + CommonConst::SPRITE_SHEET_DEFAULT, name);
}

// A picture that never takes the pointer from the block under it.
GameObject& picture(const std::string& name, GameObject& parent, const std::string& spriteName, Vec2 anchor,
                    Vec2 pivot, Vec2 pos, Vec2 size) {
  GameObject& obj = layout::rect(name, &parent, anchor, pivot, pos, size);
  auto& img = layout::image(obj, engine::Color::white());
  img.sprite = mainSprite(spriteName);
  img.raycastTarget = false;
  return obj;
}

// `fontSize` is the upper limit of a best-fit range that starts at 8, so it should not be below 8.
// Callers with room for larger text raise the minimum afterwards.
engine::Text& smallText(GameObject& obj, int fontSize, engine::Color color) {
  auto& t = layout::text(obj, "", fontSize, color, engine::TextAnchor::MiddleCenter);
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = 8;
  t.resizeTextMaxSize = fontSize;
  return t;
}

// "Scrollable Panel" -> "Viewport" -> "Display Panel", the content hanging from the top-left corner.
GameObject& scrollArea(GameObject& root, float left, float right, float bottom, float top) {
  // The four numbers are margins inside `root`. Only vertical scrolling is left on.
  GameObject& scroll = GameObject::create("Scrollable Panel", &root);
  layout::stretch(scroll, left, right, bottom, top);
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  sr.horizontal = false;
  GameObject& viewport = GameObject::create("Viewport", &scroll);
  layout::stretch(viewport, 0.0f, 0.0f, 0.0f, 0.0f);
  // Local (0, 0) is the top-left corner, where the content starts.
  rectOf(viewport).pivot = {0.0f, 1.0f};
  // Clips the content to the viewport; without it, rows scrolled past the edge would be drawn
  // outside the panel.
  viewport.addComponent<engine::RectMask2D>();
  GameObject& display =
      layout::rect("Display Panel", &viewport, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  // Moving the right anchor to the far corner makes the zero width mean "as wide as the viewport",
  // so the content follows when the panel is resized. The height stays 0 until the content is
  // sized.
  auto& dr = rectOf(display);
  dr.anchorMax = {1.0f, 1.0f};
  sr.content = &dr;
  sr.viewport = &rectOf(viewport);
  return display;
}

// A block of a side panel: a button that sends its parameter to the scene, with "Image" and "Name".
GameObject& blockTemplate(GameObject& panel, GameObject& target, const std::string& method) {
  // The template hangs on the panel itself, not inside "Display Panel", so it is not among the
  // scrolled content.
  GameObject& block = layout::rect("Template Block", &panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {},
                                   {MapInteractionLayouts::BLOCK_SIZE, MapInteractionLayouts::BLOCK_SIZE});
  GameObject& bg = layout::rect("BG", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {70.0f, 70.0f});
  layout::panel(bg, layout::kPanelFill, 2.0f).raycastTarget = false;
  // Fully clear, but unlike the background its `raycastTarget` is not turned off: it lets the
  // whole 76-unit square take the pointer, including the 3-unit rim around the 70-unit background.
  auto& hit = layout::image(block, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  (void)hit;
  auto& b = block.addComponent<MyButton>();
  b.targetObject = &target;
  b.targetMethodName = method;
  // Picture and name share the height without touching: the picture covers 6 to 50 units from the
  // top, the name 51 to 71 of the block's 76.
  picture("Image", block, "icon_unknown_product", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -6.0f}, {44.0f, 44.0f});
  GameObject& name = layout::rect("Name", &block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 5.0f}, {68.0f, 20.0f});
  // One line that shrinks: a name broken across lines would leave the block.
  smallText(name, 14, layout::kTextDark).horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  GameObject& halo = layout::rect("Halo", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {76.0f, 76.0f});
  layout::image(halo, kHaloColor).raycastTarget = false;
  halo.setActive(false);
  return block;
}

// Needs a block already made by `blockTemplate`, because it looks up that block's "Halo". New
// children go to the end of the list and would be drawn over the halo, hence the reordering as the
// last step.
void carriageBlockParts(GameObject& block) {
  // One status icon at the top-left corner; the unspent points at the top-right one.
  struct Icon {
    const char* name;
    const char* sprite;
  };
  // All three icons occupy the same 20-unit spot, so at most one should be active at a time. They
  // start hidden.
  for (const Icon& i : {Icon{"Icon Idle", "icon_pause"}, Icon{"Icon Moving Dest", "icon_play"},
                        Icon{"Icon Processing Router", "check_point"}}) {
    GameObject& icon =
        picture(i.name, block, i.sprite, {0.0f, 1.0f}, {0.0f, 1.0f}, {4.0f, -4.0f}, {20.0f, 20.0f});
    icon.setActive(false);
  }
  GameObject& pts =
      layout::rect("Remain Points Panel", &block, {1.0f, 1.0f}, {1.0f, 1.0f}, {-3.0f, -3.0f}, {24.0f, 22.0f});
  layout::panel(pts, layout::kAccentFill, 2.0f).raycastTarget = false;
  GameObject& ptsText = GameObject::create("Text", &pts);
  layout::stretch(ptsText, 1.0f, 1.0f, 1.0f, 1.0f);
  smallText(ptsText, 14, layout::kTextDark);
  pts.setActive(false);
  // The halo stays on top of everything else in the block.
  if (GameObject* halo = block.findChild("Halo"))
    halo->setSiblingIndex(static_cast<int>(block.children().size()) - 1);
}

// The strip of the four size buttons below a panel: 1 moves the inner edge left, 2 right, 3 makes
// the panel higher, 4 lower.
void adjustStrip(GameObject& panel, bool bLeft, GameObject& target) {
  // Anchored to the panel's bottom outer corner with its own top at that point, so the strip hangs
  // 4 units below and moves along when the panel's height changes.
  GameObject& strip = layout::rect("Adjust UI Panel", &panel, {bLeft ? 0.0f : 1.0f, 0.0f},
                                   {bLeft ? 0.0f : 1.0f, 1.0f}, {0.0f, -kEdgeGap}, {kStripSide, kStripSide});
  layout::panel(strip, kSidePanelFill, 2.0f);
  static const char* const kLabels[] = {"<", ">", "+", "-"};
  // `p` gives both the place and the button's parameter: 1 is at (20, -20), 2 at (60, -20), 3 at
  // (20, -60) and 4 at (60, -60). Both panels use the same numbers and method, so the parameter
  // alone does not tell which panel is meant.
  for (int p = 1; p <= 4; ++p) {
    const float x = (p % 2 == 1) ? 20.0f : 60.0f;
    const float y = p <= 2 ? -20.0f : -60.0f;
    layout::sceneButton("Btn Size " + std::to_string(p), &strip, {0.0f, 1.0f}, {x, y},
                        {kStripButton, kStripButton}, layout::kButtonFill, &target, "doAdjustPanelSize",
                        kLabels[p - 1], 24, p);
  }
  strip.setActive(false);
}

// Anchor and pivot share the top outer corner, so a change of width moves only the inner edge and
// a change of height only the bottom. The left panel at width 160 covers x from 4 to 164.
GameObject& sidePanel(const std::string& name, GameObject& container, bool bLeft, float width) {
  GameObject& root = layout::rect(name, &container, {bLeft ? 0.0f : 1.0f, 1.0f}, {bLeft ? 0.0f : 1.0f, 1.0f},
                                  {bLeft ? kEdgeGap : -kEdgeGap, -kPanelTop},
                                  {width, MapInteractionLayouts::SIDE_PANEL_HEIGHT});
  layout::panel(root, kSidePanelFill, 3.0f);
  scrollArea(root, kViewportInset, kViewportInset, kViewportInset, kViewportInset);
  return root;
}

void buildPinnedPanel(MapScene& scene, GameObject& container, GameObject& target) {
  GameObject& root = layout::rect("Pinned Msg Panel", &container, {0.5f, 1.0f}, {0.5f, 1.0f},
                                  {0.0f, -kPanelTop}, {0.0f, kPinnedHeight});
  // The anchors are spread over the full width before the left and right margins are set, as those
  // margins are measured from the anchors. The height stays at 96.
  auto& r = rectOf(root);
  r.anchorMin = {0.0f, 1.0f};
  r.anchorMax = {1.0f, 1.0f};
  // The scene stretches it between the side panels as they are sized.
  MyUtilsLayout::setRTLeftRight(&root,
                                MapInteractionLayouts::CARRIAGE_PANEL_WIDTH + MapScene::PINNED_MSG_PANEL_GAP,
                                MapInteractionLayouts::VILLAGE_PANEL_WIDTH + MapScene::PINNED_MSG_PANEL_GAP);
  layout::panel(root, layout::kPopPanelFill, 3.0f);
  auto& b = root.addComponent<MyButton>();
  b.targetObject = &target;
  b.targetMethodName = "doClickPinnedMsg";
  b.bPlayPressEffect = false;
  // The text keeps clear of the location button at the right.
  GameObject& display = scrollArea(root, 8.0f, 62.0f, 6.0f, 6.0f);
  GameObject& text = layout::rect("Text", &display, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 40.0f});
  // As wide as the content, with a starting height of 40. Vertical overflow lets a longer note run
  // past that height instead of being cut at it; the viewport's mask still clips it.
  auto& tr = rectOf(text);
  tr.anchorMin = {0.0f, 1.0f};
  tr.anchorMax = {1.0f, 1.0f};
  auto& t = layout::text(text, "", 20, layout::kTextDark, engine::TextAnchor::UpperLeft);
  t.verticalOverflow = engine::VerticalWrapMode::Overflow;
  // Centred 30 units from the right edge and 48 wide, it covers 6 to 54 from that edge, 8 short of
  // the text's margin of 62.
  MyButton& loc = layout::iconButton("Location Button", &root, {1.0f, 0.5f}, {-30.0f, 0.0f}, {48.0f, 48.0f},
                                     layout::kAccentFill, &target, "doNavigatePinnedMsg", "icon_zoom_in", {},
                                     24, 0, CommonConst::SPRITE_SHEET_DEFAULT);
  // Hidden separately from the panel: activating the panel alone does not bring this button up.
  loc.gameObject().setActive(false);
  root.setActive(false);
  scene.pinnedMsgPanel = &root;
}

void buildMovingModePanel(MapScene& scene, GameObject& container) {
  // Between the gear button on the left and the screen's right edge, tall enough for two lines.
  GameObject& root = layout::rect("Moving Mode Panel", &container, {0.5f, 0.0f}, {0.5f, 0.0f}, {8.0f, 206.0f},
                                  {400.0f, 76.0f});
  // The banner's background lets the pointer through to what lies under it.
  layout::panel(root, layout::kBarFill, 3.0f).raycastTarget = false;
  GameObject& label = GameObject::create("Text", &root);
  layout::stretch(label, 14.0f, 14.0f, 6.0f, 6.0f);
  auto& t = smallText(label, 24, layout::kGoldText);
  t.resizeTextMinSize = 12;
  layout::translated(label, "S_MAP_MOVING_MODE");
  root.setActive(false);
  scene.movingModePanel = &root;
}

// The short panel of commands beside a clicked carriage block; its rows are copies of
// "Button Template" under "Buttons Panel", its top-left corner is its position.
void buildPopCarriageMenu(MapScene& scene, GameObject& container, GameObject& target) {
  // Room for three rows with a gap above, between and below them: 3 * 52 plus four gaps.
  const float h = 3.0f * (kPopRowHeight + MapScene::POP_CARRIAGE_ROW_GAP) + MapScene::POP_CARRIAGE_ROW_GAP;
  // The extra 46 units of width are for the close button, which covers 6 to 42 from the right
  // edge, so it stays off rows that start at `POP_CARRIAGE_ROW_X`.
  GameObject& root = layout::rect("Pop Carriage Menu Panel", &container, {0.0f, 1.0f}, {0.0f, 1.0f}, {},
                                  {MapScene::POP_CARRIAGE_ROW_X * 2.0f + kPopRowWidth + 46.0f, h});
  layout::panel(root, layout::kPopPanelFill, 3.0f);
  auto& panel = root.addComponent<MyPopupPanel>();
  GameObject& rows = GameObject::create("Buttons Panel", &root);
  layout::stretch(rows, 0.0f, 0.0f, 0.0f, 0.0f);
  rectOf(rows).pivot = {0.0f, 1.0f};
  // Kept outside "Buttons Panel", so the rows there can be cleared without losing the template. It
  // carries the target but no method name, as each row has its own command.
  GameObject& tmpl =
      layout::rect("Button Template", &root, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {kPopRowWidth, kPopRowHeight});
  layout::panel(tmpl, layout::kButtonFill, 2.0f);
  auto& b = tmpl.addComponent<MyButton>();
  b.targetObject = &target;
  GameObject& label = GameObject::create("Text", &tmpl);
  layout::stretch(label, 8.0f, 8.0f, 2.0f, 2.0f);
  auto& t = smallText(label, 24, layout::kTextDark);
  t.resizeTextMinSize = 12;
  tmpl.setActive(false);
  MyButton& close = layout::iconButton("Btn Close", &root, {1.0f, 1.0f}, {-24.0f, -24.0f}, {36.0f, 36.0f},
                                       layout::kCancelColor, &target, "doClosePopCarriageUI", "icon_xxx", {},
                                       24, 0, CommonConst::SPRITE_SHEET_DEFAULT);
  (void)close;
  root.setActive(false);
  // The scene holds the popup component here, where the other panels are held as game objects.
  scene.popCarriageMenuPanel = &panel;
}

}  // namespace

// Call it while the scene's controller is still inactive, as `buildMapScene` does, so that the
// pointers are set before the scene starts. Order counts too: later siblings are drawn over
// earlier ones, so the command menu comes after the side panels it opens beside.
void MapInteractionLayouts::build(MapScene& scene, GameObject& container, GameObject& target) {
  GameObject& carriages = sidePanel("Carriages Panel", container, true, CARRIAGE_PANEL_WIDTH);
  carriageBlockParts(blockTemplate(carriages, target, "doClickCarriageBlock"));
  adjustStrip(carriages, true, target);
  scene.carriagesPanel = &carriages;

  GameObject& villages = sidePanel("Villages Panel", container, false, VILLAGE_PANEL_WIDTH);
  // Village blocks keep the plain template, without status icons or points. Their halo is already
  // the last child, so it needs no reordering.
  blockTemplate(villages, target, "doClickVillageBlock");
  adjustStrip(villages, false, target);
  scene.villagesPanel = &villages;

  buildPinnedPanel(scene, container, target);
  buildMovingModePanel(scene, container);
  buildPopCarriageMenu(scene, container, target);

  // Takes the free place in the left column of buttons that `buildMapScene` lays out, between
  // those centred at heights 150 and 350. At 88 high, each is 12 from the next, so a change of
  // size or position there has to be matched here.
  MyButton& adjust = layout::iconButton("Btn Adjust UI", &container, {0.0f, 0.0f}, {60.0f, 250.0f},
                                        {88.0f, 88.0f}, layout::kButtonFill, &target, "doAdjustUI",
                                        "icon_setting", {}, 24, 0, "title_atlas");
  // The pale gear is shaded down so that it stands out on the button's cyan.
  if (GameObject* gear = adjust.gameObject().findChild("Image")) dialog_ui::setColor(gear, kGearShade);
  scene.btnAdjustUI = &adjust;
}
