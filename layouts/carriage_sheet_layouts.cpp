/*
 * Builds the carriage's sheet in one go: title, figures, cargo list, two rows of commands, and six
 * pop panels over a dimming mask. dialogOf returns the sheet under the scene's canvas, or calls
 * build when there is none. The builders store what they make in the fields of CarriageInfoDialog
 * and name the methods that buttons call on the root. Lists get a template block, not rows. The
 * order in build matters, since later children draw over earlier ones: cargo and commands, then
 * the mask, then the pop panels, then the tip.
 */
#include "layouts/carriage_sheet_layouts.h"

#include <string>

#include "core/const_colors.h"
#include "dialogs/carriage_info_dialog.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "layouts/tavern_layouts.h"
#include "scenes/base/base_scene.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;
using sheet_ui::fitText;
using sheet_ui::scrollArea;
using sheet_ui::topLeft;

namespace {

// build names the root with this and dialogOf searches by it, so the two cannot drift apart.
constexpr const char* kRootName = "Carriage Info Dialog";
constexpr Vec2 kSize{600.0f, 1000.0f};
// The sheet's 600 less a margin of 20 at each side; the figures' strip and the cargo list share
// this width.
constexpr float kInnerW = 560.0f;
const engine::Color kBlockFill{0.97f, 0.97f, 0.92f, 1.0f};
// Opaque: what an info panel covers must not show through its numbers.
const engine::Color kInfoFill{0.10f, 0.09f, 0.14f, 1.0f};
const engine::Color kRowFill{1.0f, 1.0f, 1.0f, 0.35f};
// Five of these fill a row of the cargo list: 5 * 100, four gaps of 8 and a padding of 10 at both
// ends make 552 of the 560.
constexpr Vec2 kCargoBlock{100.0f, 118.0f};

// Adds nothing but the default font size of 20; the method is called by name on target, which in
// this file is the sheet's root because CarriageInfoDialog sits there.
MyButton& button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 const engine::Color& color, GameObject* target, const std::string& method,
                 const std::string& key, int fontSize = 20) {
  return layout::sceneButton(name, parent, anchor, pos, size, color, target, method, key, fontSize);
}

// A pop panel centred on the sheet, with its title and a close button that hides it with the mask.
MyPopupPanel& popPanel(GameObject* root, const std::string& name, const std::string& titleKey, Vec2 size) {
  // Centred by anchor and pivot, so the size alone decides where its edges fall; callers add their
  // parts to the returned panel's object.
  GameObject& p = rect(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  layout::panel(p, layout::kPopPanelFill, 5.0f);
  // 60 stays free at both ends of the title, which keeps the centred text off the close cross.
  GameObject& title = rect("Title", &p, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {size.x - 120.0f, 40.0f});
  fitText(title, 28, layout::kTextDark, engine::TextAnchor::MiddleCenter, titleKey);
  // The cross calls the same method as a click on the mask, so a panel and the mask go away by one
  // path.
  layout::closeCross(&p, root, "doClickMask");
  MyPopupPanel& pop = p.addComponent<MyPopupPanel>();
  return pop;
}

// A figure of the sheet: its caption over a value.
engine::Text& figure(GameObject* parent, const std::string& name, Vec2 pos, const std::string& key) {
  // The cell is 270 wide: the caption takes 0 to 112 and the value 116 to 266.
  GameObject& cell = topLeft(name + " Panel", parent, pos, {270.0f, 44.0f});
  GameObject& cap = topLeft("Caption", &cell, {}, {112.0f, 44.0f});
  fitText(cap, 17, MyColor::textColorGray, engine::TextAnchor::MiddleLeft, key);
  // The value bears the bare name and its cell the name with " Panel", so a search for "Level"
  // gives the number.
  GameObject& val = topLeft(name, &cell, {116.0f, 0.0f}, {150.0f, 44.0f});
  return fitText(val, 24, layout::kTextLight, engine::TextAnchor::MiddleLeft);
}

void buildCargo(CarriageInfoDialog& dlg, GameObject* root) {
  // Lower than the figures' band by the armour tip's height: the tip keeps off the cargo rows.
  GameObject& display = scrollArea(root, "Scrollable Panel", {20.0f, -390.0f}, {kInnerW, 466.0f}, false);
  // scrollArea returns the content that blocks go into; the panel with the ScrollRect is two
  // levels up, past the viewport between them.
  dlg.scrollablePanel = display.parent()->parent();
  dlg.scrollRect = dlg.scrollablePanel->getComponent<engine::ScrollRect>();
  dlg.displayPanel = &display;
  dlg.numberPerRow = 5;
  dlg.contentPadding = 10.0f;
  dlg.contentGapX = 8.0f;
  dlg.contentGapY = 8.0f;
  // The template hangs on the root, not in the list, so clearing or counting the list's children
  // leaves it alone.
  GameObject& block = topLeft("Template Block", root, {}, kCargoBlock);
  layout::panel(block, kBlockFill, 3.0f);
  GameObject& img = rect("Image", &block, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {64.0f, 64.0f});
  layout::image(img, engine::Color::white()).raycastTarget = false;
  GameObject& num = rect("Number", &block, {1.0f, 1.0f}, {1.0f, 1.0f}, {-4.0f, -54.0f}, {60.0f, 26.0f});
  fitText(num, 20, layout::kTextDark, engine::TextAnchor::MiddleRight);
  GameObject& avg = rect("Avg Price Panel", &block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {92.0f, 30.0f});
  layout::icon("Icon", &avg, "icon_coin", "main_atlas", {0.0f, 0.5f}, {14.0f, 0.0f}, {22.0f, 22.0f});
  GameObject& avgText = topLeft("Text", &avg, {28.0f, 0.0f}, {62.0f, 30.0f});
  fitText(avgText, 18, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  // Covers the whole block when switched on, hiding picture and numbers; as it takes no raycasts,
  // the block beneath still gets the tap.
  GameObject& info = topLeft("Info Panel", &block, {}, kCargoBlock);
  layout::image(info, kInfoFill).raycastTarget = false;
  GameObject& name = topLeft("Name", &info, {4.0f, -4.0f}, {kCargoBlock.x - 8.0f, 40.0f});
  fitText(name, 16, layout::kGoldText, engine::TextAnchor::UpperLeft);
  GameObject& text = topLeft("Text", &info, {4.0f, -48.0f}, {kCargoBlock.x - 8.0f, 64.0f});
  fitText(text, 16, layout::kTextLight, engine::TextAnchor::UpperLeft);
  info.setActive(false);
  MyButton& b = block.addComponent<MyButton>();
  b.targetObject = root;
  b.targetMethodName = "doClickBlock";
  b.displayImageObject = &block;
  // The same colour as the panel's fill, so the block returns to its own look after a press.
  b.orgDisplayImgColor = kBlockFill;
  block.setActive(false);
  dlg.templateBlock = &block;
}

void buildUpgradePanel(CarriageInfoDialog& dlg, GameObject* root) {
  // Room under the rows for a row's tip, above the two buttons.
  MyPopupPanel& pop = popPanel(root, "Pop Upgrade Panel", "S_CARRIAGE_UPGRADE", {520.0f, 640.0f});
  GameObject* p = &pop.gameObject();
  GameObject& remain = topLeft("Remain Points Panel", p, {20.0f, -62.0f}, {480.0f, 36.0f});
  GameObject& cap = topLeft("Caption", &remain, {}, {360.0f, 36.0f});
  fitText(cap, 20, layout::kTextDark, engine::TextAnchor::MiddleLeft, "S_CARRIAGE_UPGRADE_PTS");
  GameObject& val = topLeft("Value", &remain, {364.0f, 0.0f}, {116.0f, 36.0f});
  fitText(val, 26, layout::kTextDark, engine::TextAnchor::MiddleRight);
  // Ends 455 below the panel's top, and the buttons begin at 570; the tip panel, 90 high, fits in
  // the 115 between.
  GameObject& container = topLeft("Upgrade Container", p, {20.0f, -100.0f}, {480.0f, 355.0f});
  dlg.upgradeContainer = &container;
  GameObject& row = topLeft("Upgrade Template", p, {}, {480.0f, 58.0f});
  layout::image(row, kRowFill);
  GameObject& name = topLeft("Name", &row, {10.0f, 0.0f}, {190.0f, 58.0f});
  fitText(name, 22, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  GameObject& level = topLeft("Level", &row, {204.0f, 0.0f}, {110.0f, 58.0f});
  fitText(level, 30, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  // Two buttons nest here: the row calls doClickUpgradeBlock, and the Add button on top of it
  // calls doAddAttr.
  MyButton& rowBtn = row.addComponent<MyButton>();
  rowBtn.targetObject = root;
  rowBtn.targetMethodName = "doClickUpgradeBlock";
  MyButton& add = button("Add Button", &row, {1.0f, 0.5f}, {-76.0f, 0.0f}, {140.0f, 46.0f},
                         layout::kAccentFill, root, "doAddAttr", "S_CARRIAGE_ADD_POINT", 18);
  // The label gives up 58 at its right for the cost box, 54 wide and 4 from the edge, so word and
  // number do not overlap.
  if (GameObject* t = add.gameObject().findChild("Text")) layout::stretch(*t, 6, 58, 2, 2);
  GameObject& cost = rect("Consume Points Panel", &add.gameObject(), {1.0f, 0.5f}, {1.0f, 0.5f},
                          {-4.0f, 0.0f}, {54.0f, 36.0f});
  // A tap on the cost has to press the Add button under it, so the box takes no raycasts.
  layout::image(cost, engine::Color(1.0f, 1.0f, 1.0f, 0.6f)).raycastTarget = false;
  GameObject& costText = GameObject::create("Text", &cost);
  layout::stretch(costText, 2, 2, 2, 2);
  fitText(costText, 20, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  row.setActive(false);
  dlg.upgradeTemplate = &row;
  dlg.btnResetUpgradePts =
      &button("Btn Reset", p, {0.5f, 0.0f}, {-120.0f, 44.0f}, {210.0f, 52.0f}, layout::kDangerFill, root,
              "doResetUpgradedPts", "S_CARRIAGE_RESET_POINTS");
  dlg.btnSubmitUpgrade = &button("Btn Submit", p, {0.5f, 0.0f}, {120.0f, 44.0f}, {210.0f, 52.0f},
                                 layout::kAccentFill, root, "doSubmitUpgrade", "S_CARRIAGE_SUBMIT_UPGRADE");
  dlg.popUpgradePanel = &pop;
}

void buildStatisticsPanel(CarriageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Statistics Panel", "S_CARRIAGE_STATISTICS", {540.0f, 640.0f});
  GameObject* p = &pop.gameObject();
  GameObject& display = scrollArea(p, "Scrollable Panel", {15.0f, -64.0f}, {510.0f, 556.0f}, false);
  dlg.statisticsContainer = &display;
  GameObject& row = topLeft("Statistics Template", p, {}, {480.0f, 36.0f});
  layout::image(row, kRowFill);
  GameObject& field = topLeft("Field", &row, {8.0f, 0.0f}, {300.0f, 36.0f});
  fitText(field, 18, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  GameObject& value = topLeft("Value", &row, {310.0f, 0.0f}, {162.0f, 36.0f});
  fitText(value, 20, layout::kTextDark, engine::TextAnchor::MiddleRight);
  row.setActive(false);
  dlg.statisticsTemplate = &row;
  dlg.popStatisticsPanel = &pop;
}

void buildMonstersPanel(CarriageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Monsters Panel", "S_CARRIAGE_GUARDS", {440.0f, 720.0f});
  GameObject* p = &pop.gameObject();
  GameObject& display = scrollArea(p, "Scrollable Panel", {10.0f, -64.0f}, {420.0f, 560.0f}, false);
  dlg.monsterContainer = &display;
  // The block comes from the tavern's layouts, so a change made there shows here as well; only the
  // method called on a click is this sheet's.
  dlg.monsterTemplate = &TavernLayouts::monsterBlock("Monster Template", p, root, "doClickMonsterBlock");
  // Has no target and no method name, unlike the Kick button beside it, so a press calls nothing
  // by name; the dialog gets the button itself through its field.
  MyButton& info =
      layout::iconButton("Btn View Monster Info", p, {0.0f, 0.0f}, {60.0f, 44.0f}, {64.0f, 52.0f},
                         layout::kButtonFill, nullptr, "", "icon_info", {}, 24, 0, "main_atlas");
  dlg.btnViewMonsterInfo = &info;
  dlg.btnKick = &button("Btn Kick", p, {0.0f, 1.0f}, {80.0f, -200.0f}, {120.0f, 44.0f}, layout::kDangerFill,
                        root, "doKick", "S_KICK", 18);
  dlg.popMonstersPanel = &pop;
}

void buildEventPanel(CarriageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Event Panel", "S_CARRIAGE_FIGHTS", {540.0f, 720.0f});
  GameObject* p = &pop.gameObject();
  GameObject& display = scrollArea(p, "Scrollable Panel", {15.0f, -64.0f}, {510.0f, 636.0f}, false);
  dlg.eventContainer = &display;
  GameObject& block = topLeft("Event Template", p, {}, {490.0f, 60.0f});
  layout::panel(block, kBlockFill, 3.0f);
  GameObject& text = topLeft("Text", &block, {8.0f, -5.0f}, {474.0f, 50.0f});
  engine::Text& t = layout::text(text, "", 17, layout::kTextDark, engine::TextAnchor::UpperLeft);
  // The text lies over most of the block and would catch the taps meant for the block's button.
  t.raycastTarget = false;
  MyButton& b = block.addComponent<MyButton>();
  b.targetObject = root;
  b.targetMethodName = "doClickEventBlock";
  b.displayImageObject = &block;
  b.orgDisplayImgColor = kBlockFill;
  block.setActive(false);
  dlg.eventTemplate = &block;
  dlg.popEventPanel = &pop;
}

void buildDropPanel(CarriageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Drop Panel", "S_CARRIAGE_DROP_ITEM", {480.0f, 330.0f});
  GameObject* p = &pop.gameObject();
  GameObject& namePanel = topLeft("Name Panel", p, {20.0f, -66.0f}, {440.0f, 40.0f});
  GameObject& value = GameObject::create("Value", &namePanel);
  layout::stretch(value, 0, 0, 0, 0);
  fitText(value, 26, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  GameObject& track = rect("Drop Slider", p, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -132.0f}, {400.0f, 24.0f});
  layout::panel(track, kBlockFill, 2.0f);
  GameObject& fill = rect("Fill", &track, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {0.0f, 24.0f});
  layout::image(fill, layout::kButtonFill);
  GameObject& handle = rect("Handle", &track, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {28.0f, 38.0f});
  layout::panel(handle, layout::kAccentFill, 2.0f);
  // The slider sits on the track and drives two of its children, so both are made first; without
  // the two rects the value would change with nothing to see.
  auto& slider = track.addComponent<engine::Slider>();
  slider.fillRect = fill.getComponent<engine::RectTransform>();
  slider.handleRect = handle.getComponent<engine::RectTransform>();
  dlg.popDropSlider = &slider;
  GameObject& number = rect("Number", p, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -166.0f}, {200.0f, 44.0f});
  dlg.lblPopDropNumber = &fitText(number, 32, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  button("Btn Cancel", p, {0.5f, 0.0f}, {-110.0f, 44.0f}, {190.0f, 52.0f}, layout::kButtonFill, root,
         "doCancelDrop", "S_CANCEL");
  button("Btn Submit", p, {0.5f, 0.0f}, {110.0f, 44.0f}, {190.0f, 52.0f}, layout::kAccentFill, root,
         "doSubmitDrop", "S_CARRIAGE_DROP");
  dlg.popDropPanel = &pop;
}

void buildCouponsPanel(CarriageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Coupons Panel", "S_CARRIAGE_COUPONS", {560.0f, 540.0f});
  GameObject* p = &pop.gameObject();
  // The area's content is not kept in a field here, unlike the other panels' lists; the name
  // "Scrollable Panel" is the way to it from popCouponsPanel.
  scrollArea(p, "Scrollable Panel", {15.0f, -64.0f}, {530.0f, 250.0f}, false);
  GameObject& block = topLeft("Template Block", p, {}, {96.0f, 112.0f});
  layout::panel(block, kBlockFill, 3.0f);
  layout::icon("Image", &block, "icon_coupon", "main_atlas", {0.5f, 1.0f}, {0.0f, -36.0f}, {56.0f, 56.0f});
  GameObject& text = rect("Text", &block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {90.0f, 44.0f});
  fitText(text, 16, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  sheet_ui::halo(block, {96.0f, 112.0f});
  MyButton& b = block.addComponent<MyButton>();
  b.targetObject = root;
  b.targetMethodName = "doClickCoupon";
  b.displayImageObject = &block;
  b.orgDisplayImgColor = kBlockFill;
  block.setActive(false);
  GameObject& desc = topLeft("Desc Panel", p, {15.0f, -324.0f}, {530.0f, 120.0f});
  layout::image(desc, kRowFill);
  GameObject& descText = GameObject::create("Text", &desc);
  layout::stretch(descText, 10, 10, 6, 6);
  fitText(descText, 18, layout::kTextDark, engine::TextAnchor::UpperLeft);
  button("Use Button", p, {0.5f, 0.0f}, {0.0f, 44.0f}, {220.0f, 52.0f}, layout::kAccentFill, root,
         "doUseCoupon", "S_CARRIAGE_USE_COUPON");
  dlg.popCouponsPanel = &pop;
}

}  // namespace

// build does not look for an existing sheet, which is dialogOf's part; a direct call adds another
// one under the canvas.
CarriageInfoDialog& CarriageSheetLayouts::build(GameObject& canvas, BaseScene& scene) {
  GameObject& root = rect(kRootName, &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kSize);
  // Kept off until the end, when the fields the dialog works with have been set.
  root.setActive(false);
  layout::panel(root, layout::kPanelFill, 6.0f);
  CarriageInfoDialog& dlg = root.addComponent<CarriageInfoDialog>();
  dlg.scene = &scene;
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  GameObject* r = &root;

  // Pushed 30 to the left of the middle to make room for the rename button.
  GameObject& title = rect("Title", r, {0.5f, 1.0f}, {0.5f, 1.0f}, {-30.0f, -14.0f}, {400.0f, 42.0f});
  dlg.lblTitle = &fitText(title, 30, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  dlg.btnRename = &button("Btn Rename", r, {0.5f, 1.0f}, {220.0f, -35.0f}, {112.0f, 40.0f},
                          layout::kButtonFill, r, "doRename", "S_CARRIAGE_RENAME", 18);

  // The figures, light on a dark strip.
  GameObject& figures = topLeft("Figures Panel", r, {20.0f, -66.0f}, {kInnerW, 200.0f});
  layout::panel(figures, layout::kBarFill, 4.0f);
  // Two columns at 12 and 284, cells of 270; rows step by 47, so the fourth ends at 147 + 44 =
  // 191, within the strip's 200.
  dlg.lblLevel = &figure(&figures, "Level", {12.0f, -6.0f}, "S_LEVEL");
  dlg.lblCapacity = &figure(&figures, "Capacity", {12.0f, -53.0f}, "S_CARRIAGE_ATTR_CAPACITY");
  dlg.lblLoading = &figure(&figures, "Loading", {12.0f, -100.0f}, "S_CARRIAGE_ATTR_LOADING");
  // The armour last on its side: its tip opens under the panel, clear of the other figures.
  dlg.lblSpeed = &figure(&figures, "Speed", {284.0f, -6.0f}, "S_CARRIAGE_ATTR_SPEED");
  dlg.lblArmor = &figure(&figures, "Armor", {12.0f, -147.0f}, "S_CARRIAGE_ATTR_ARMOR");
  dlg.lblMonsters = &figure(&figures, "Monsters", {284.0f, -53.0f}, "S_CARRIAGE_ATTR_GUARD");
  dlg.lblMaintainCost = &figure(&figures, "Maintain Cost", {284.0f, -100.0f}, "S_CARRIAGE_MAINTAIN_COST");
  dlg.lblUpgradePts = &figure(&figures, "Upgrade Pts", {284.0f, -147.0f}, "S_CARRIAGE_UPGRADE_PTS");
  // Room for the icon after these two figures.
  for (GameObject* l : {&dlg.lblArmor->gameObject(), &dlg.lblMonsters->gameObject()})
    if (auto* rt = l->getComponent<engine::RectTransform>()) rt->sizeDelta.x = 106.0f;
  // The value's parent is the figure's cell, so the icon shares the line with its number; cutting
  // the value from 150 to 106 left 48 of the cell free for it.
  MyButton& armorInfo = layout::iconButton("Icon Armor Info", dlg.lblArmor->gameObject().parent(),
                                           {0.0f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f}, layout::kButtonFill, r,
                                           "doViewArmorInfo", "icon_info", {}, 20, 0, "main_atlas");
  dlg.iconArmorInfo = &armorInfo.gameObject();
  dlg.iconMonsters = &layout::icon("Icon Monsters", dlg.lblMonsters->gameObject().parent(), "icon_exp",
                                   "main_atlas", {0.0f, 0.5f}, {}, {28.0f, 28.0f});

  GameObject& coord = topLeft("Coordinate Panel", r, {20.0f, -276.0f}, {250.0f, 50.0f});
  GameObject& coordText = GameObject::create("Text", &coord);
  layout::stretch(coordText, 0, 0, 0, 0);
  fitText(coordText, 20, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  dlg.coordinatePanel = &coord;
  // Holds three 46-wide buffs with 38 to spare; a fourth would need 184. It ends at x 516, before
  // the info button that starts at 522.
  GameObject& buffs = topLeft("Buff Panel", r, {340.0f, -276.0f}, {176.0f, 50.0f});
  dlg.buffPanel = &buffs;
  GameObject& buffTmpl = topLeft("Buff Template", r, {}, {46.0f, 46.0f});
  layout::panel(buffTmpl, kBlockFill, 2.0f);
  GameObject& buffImg = rect("Image", &buffTmpl, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {38.0f, 38.0f});
  layout::image(buffImg, engine::Color::white()).raycastTarget = false;
  MyButton& buffBtn = buffTmpl.addComponent<MyButton>();
  buffBtn.targetObject = r;
  buffBtn.targetMethodName = "doClickBuff";
  buffTmpl.setActive(false);
  // Also without target and method; its centre at -301 lines up with the middle of the coordinate
  // and buff panels, -276 to -326.
  MyButton& viewInfo =
      layout::iconButton("Btn View Info", r, {1.0f, 1.0f}, {-50.0f, -301.0f}, {56.0f, 48.0f},
                         layout::kButtonFill, nullptr, "", "icon_info", {}, 24, 0, "main_atlas");
  dlg.btnViewInfo = &viewInfo.gameObject();

  // Before the mask, so that the mask covers the cargo and takes its taps while a pop panel is
  // open.
  buildCargo(dlg, r);

  // Two rows of commands.
  struct Cmd {
    const char* name;
    const char* method;
    const char* key;
    engine::Color color;
  };
  const Cmd cmds[] = {
      {"Btn Upgrade", "doUpgrade", "S_CARRIAGE_UPGRADE", layout::kAccentFill},
      {"Btn Statistics", "doViewStatistics", "S_CARRIAGE_STATISTICS", layout::kButtonFill},
      {"Btn Guards", "doViewMonsterList", "S_CARRIAGE_GUARDS", layout::kButtonFill},
      {"Btn Fights", "doViewEvent", "S_CARRIAGE_FIGHTS", layout::kButtonFill},
      {"Btn Drop Item", "doSwitchDropItemMode", "S_CARRIAGE_DROP_MODE", layout::kButtonFill},
      {"Btn Coupon", "doShowCoupons", "S_CARRIAGE_COUPONS", layout::kButtonFill},
      {"Btn Sell", "doSell", "S_CARRIAGE_SELL", layout::kDangerFill},
      {"Btn Close", "doClose", "S_CLOSE", layout::kButtonFill},
  };
  // Runs over exactly the table's 8 entries, so a new command needs a new count and a place in the
  // grid. Entry 5, the coupons, gets x = -210 + 140 = -70 and y = 44, the lower row.
  for (int i = 0; i < 8; ++i) {
    const Cmd& c = cmds[i];
    const float x = -210.0f + 140.0f * static_cast<float>(i % 4);
    const float y = i < 4 ? 104.0f : 44.0f;
    MyButton& b = button(c.name, r, {0.5f, 0.0f}, {x, y}, {132.0f, 50.0f}, c.color, r, c.method, c.key, 18);
    // A string, so that == below compares the letters; three of the commands are also kept in
    // fields.
    const std::string name = c.name;
    if (name == "Btn Close") dlg.btnClose = &b.gameObject();
    if (name == "Btn Drop Item") {
      dlg.btnDropItem = &b;
      sheet_ui::halo(b.gameObject(), {132.0f, 50.0f});
    }
    if (name == "Btn Coupon") {
      dlg.btnCoupon = &b;
      // A small badge over the button's upper right corner, off until there is a number to show.
      GameObject& notif =
          rect("Notif Number", &b.gameObject(), {1.0f, 1.0f}, {0.5f, 0.5f}, {-12.0f, -4.0f}, {24.0f, 24.0f});
      layout::panel(notif, MyColor::red, 2.0f);
      GameObject& nt = GameObject::create("Text", &notif);
      layout::stretch(nt, 0, 0, 0, 0);
      fitText(nt, 18, layout::kTextLight, engine::TextAnchor::MiddleCenter);
      notif.setActive(false);
    }
  }

  // The mask under the pop panels; a click on it hides them all.
  GameObject& mask = GameObject::create("Mask", r);
  // Spans the sheet and no more, so it neither dims nor blocks the rest of the screen.
  layout::stretch(mask, 0, 0, 0, 0);
  layout::image(mask, engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
  MyButton& maskBtn = mask.addComponent<MyButton>();
  maskBtn.targetObject = r;
  maskBtn.targetMethodName = "doClickMask";
  maskBtn.bPlayPressEffect = false;
  dlg.mask = &mask;

  // The mask comes before these in the root's list of children; made earlier, the panels would be
  // dimmed and out of reach under it.
  buildUpgradePanel(dlg, r);
  buildStatisticsPanel(dlg, r);
  buildMonstersPanel(dlg, r);
  buildEventPanel(dlg, r);
  buildDropPanel(dlg, r);
  buildCouponsPanel(dlg, r);

  // Made last so that a tip also shows over an open pop panel, such as the one for upgrades.
  GameObject& popInfo = topLeft("Pop Info Panel", r, {}, {300.0f, 90.0f});
  layout::panel(popInfo, layout::kTutPanelFill, 3.0f);
  GameObject& popText = rect("Text", &popInfo, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {280.0f, 40.0f});
  dlg.popInfoText = &layout::text(popText, "", 18, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  popInfo.setActive(false);
  dlg.popInfoPanel = &popInfo;

  // Built after the scene: under its alert mask, so the sheet's questions come above it.
  scene.assignUISiblingIndex(&root, 0);
  // From here the dialog can run, with its fields set and its place under the canvas fixed.
  root.setActive(true);
  return dlg;
}

// Looks for the sheet by name on each call, so nothing has to be remembered between calls. Null
// comes back only when the scene has no canvas; callers have to check for that.
CarriageInfoDialog* CarriageSheetLayouts::dialogOf(BaseScene& scene) {
  GameObject* canvas = scene.UICanvas.get();
  if (!canvas) return nullptr;
  if (GameObject* found = canvas->findChild(kRootName))
    if (auto* d = found->getComponent<CarriageInfoDialog>()) return d;
  return &build(*canvas, scene);
}
