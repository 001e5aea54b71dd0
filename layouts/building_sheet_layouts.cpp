/*
 * Builds the sheet that shows one building of a village and finds it again later. forScene returns
 * the sheet already under the canvas or has buildBuildingInfoDialog make it. The builder places
 * the parts by fixed numbers, stores them in the dialog's fields and gives the buttons the names
 * of methods to call on the root, where the dialog sits.
 */
#include "layouts/building_sheet_layouts.h"

#include "dialogs/building_info_dialog.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/base/base_scene.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;

namespace {

constexpr float kW = 540.0f;
constexpr float kH = 620.0f;
// Also the space kept free at the right of the description's text, so a wider picture narrows the
// text with it.
constexpr float kPictureW = 150.0f;
constexpr Vec2 kTopLeft{0.0f, 1.0f};
const engine::Color kCell{1.0f, 1.0f, 1.0f, 0.22f};

}  // namespace

BuildingInfoDialog& BuildingSheetLayouts::buildBuildingInfoDialog(GameObject& canvas, BaseScene& scene) {
  GameObject& root =
      rect("Building Info Dialog", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -24.0f}, {kW, kH});
  // Off while the parts are built, so the dialog does not come on with fields still empty.
  root.setActive(false);
  layout::panel(root, layout::kPanelFill, 6.0f);
  BuildingInfoDialog& dlg = root.addComponent<BuildingInfoDialog>();
  dlg.scene = &scene;
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  // The title is 380 wide and ends at x 460, exactly where the product's picture begins: its
  // centre is at 540 - 52 = 488 and half its width is 28.
  GameObject& title = rect("Title", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {kW - 160.0f, 48.0f});
  engine::Text& tt = layout::text(title, "", 32, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  tt.resizeTextForBestFit = true;
  tt.resizeTextMaxSize = 32;
  tt.resizeTextMinSize = 16;
  dlg.lblTitle = &tt;
  // The product of a factory, beside the title.
  GameObject& item = rect("Img Item", &root, {1.0f, 1.0f}, {0.5f, 0.5f}, {-52.0f, -40.0f}, {56.0f, 56.0f});
  auto& img = layout::image(item, engine::Color::white());
  img.preserveAspect = true;
  img.raycastTarget = false;
  dlg.imgItem = &img;
  GameObject& desc = rect("Desc", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -76.0f}, {kW - 40.0f, 240.0f});
  layout::image(desc, kCell);
  GameObject& dt = GameObject::create("Text", &desc);
  // The cell is 500 wide; insets of 16 and 166 leave 318 for the text, which ends at x 334, just
  // short of the picture at 338.
  layout::stretch(dt, 16, 16 + kPictureW, 10, 10);
  engine::Text& t = layout::text(dt, "", 24, layout::kTextDark, engine::TextAnchor::UpperLeft);
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = 24;
  t.resizeTextMinSize = 12;
  dlg.lblDesc = &t;
  // The building as it stands on the grid, beside its description.
  GameObject& pic =
      rect("Img Building", &desc, {1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 0.0f}, {kPictureW, kPictureW});
  auto& picture = layout::image(pic, engine::Color::white());
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  dlg.imgBuilding = &picture;
  const Vec2 size{230.0f, 60.0f};
  // Button centres, with the buttons 20 from the edges: x0 = 135 and x1 = 405, so two buttons of
  // 230 leave 40 between them.
  const float x0 = 20.0f + size.x / 2.0f, x1 = kW - 20.0f - size.x / 2.0f;
  dlg.btnUpgrade =
      &layout::iconButton("Btn Upgrade", &root, kTopLeft, {x0, -366.0f}, size, layout::kAccentFill, &root,
                          "doUpgrade", "icon_hammer", "S_UPGRADE", 24, 0, "main_atlas");
  dlg.btnDestroy =
      &layout::iconButton("Btn Destroy", &root, kTopLeft, {x1, -366.0f}, size, layout::kDangerFill, &root,
                          "doDestroy", "icon_hammer_2", "S_DESTROY", 24, 0, "main_atlas");
  // What the next level costs, under the upgrade button: gold and coins, as the confirmation asks.
  GameObject& cost = rect("Upgrade Cost Panel", &root, kTopLeft, kTopLeft, {20.0f, -400.0f}, {size.x, 32.0f});
  // Caption and amounts all start in the same corner; BuildingSheetGrids::upgradeCost holds the
  // spacing for setting them out in a row.
  GameObject& caption = rect("Caption", &cost, kTopLeft, kTopLeft, {}, {80.0f, 32.0f});
  engine::Text& ct = layout::text(caption, "", 20, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  ct.resizeTextForBestFit = true;
  ct.resizeTextMaxSize = 20;
  ct.resizeTextMinSize = 12;
  for (const char* part : {"Gold", "Coin"}) {
    GameObject& money = rect(part, &cost, kTopLeft, kTopLeft, {}, {110.0f, 32.0f});
    // part is a plain character pointer, so it is made a string first; comparing it directly would
    // compare addresses, not letters.
    layout::icon("Icon", &money, std::string(part) == "Gold" ? "icon_gold" : "icon_coin", "main_atlas",
                 {0.0f, 0.5f}, {12.0f, 0.0f}, {24.0f, 24.0f});
    GameObject& amount = rect("Text", &money, kTopLeft, kTopLeft, {28.0f, 0.0f}, {80.0f, 32.0f});
    engine::Text& at = layout::text(amount, "", 22, layout::kTextDark, engine::TextAnchor::MiddleLeft);
    at.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  }
  dlg.upgradeCostPanel = &cost;
  dlg.btnWorkingArea =
      &layout::iconButton("Btn Working Area", &root, kTopLeft, {x0, -470.0f}, size, layout::kButtonFill,
                          &root, "doShowWorkingArea", "icon_zoom_in", "S_WORKING_AREA", 24, 0, "main_atlas");
  dlg.btnSwitchWorking =
      &layout::iconButton("Btn Switch Working", &root, kTopLeft, {x1, -470.0f}, size, layout::kButtonFill,
                          &root, "doSwitchWorking", "icon_pause", "S_SWITCH_WORKING", 24, 0, "main_atlas");
  MyButton& close = layout::sceneButton("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 48.0f}, {240.0f, 56.0f},
                                        layout::kButtonFill, &root, "doClose", "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();
  // On and off again: the sheet is activated once with its fields filled in, and ends up hidden.
  root.setActive(true);
  root.setActive(false);
  // Built after the scene: kept under its alert mask, so alerts and confirmations cover it.
  scene.assignUISiblingIndex(&root, 0);
  return dlg;
}

BuildingInfoDialog* BuildingSheetLayouts::forScene(BaseScene& scene) {
  GameObject* canvas = scene.UICanvas.get();
  if (!canvas) return nullptr;
  // Must be the name given to the root above; with another name the search would fail and each
  // call would build one more sheet.
  if (GameObject* existing = canvas->findChild("Building Info Dialog"))
    if (auto* d = existing->getComponent<BuildingInfoDialog>()) return d;
  return &buildBuildingInfoDialog(*canvas, scene);
}
