/*
 * Builds the tavern window as a tree of UI objects and fills in the TavernDialog component that
 * runs it. dialogOf is the way in: it returns the dialog already on the scene's canvas or has
 * build make one. The sheet_ui helpers supply placed boxes, shrinking texts and scroll areas, and
 * monsterBlock makes the card used as a template. Control returns to the dialog in two ways:
 * buttons send method names to the root object, and the two scroll areas report each movement as a
 * difference from their last offset. The root stays inactive until the pointers are set.
 */
#include "layouts/tavern_layouts.h"

#include "core/const_colors.h"
#include "dialogs/tavern_dialog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/base/base_scene.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;

namespace {

// build names the root with this and dialogOf searches for it. If the two differed, dialogOf would
// build another dialog on each call.
constexpr const char* kRootName = "Tavern Dialog";
constexpr Vec2 kSize{600.0f, 1000.0f};
// The window's 600 less a margin of 20 on either side; the wide panels below therefore start at x
// = 20.
constexpr float kInnerW = 560.0f;
const engine::Color kAreaFill{1.0f, 1.0f, 1.0f, 0.25f};
// Monster blocks are dark, so that every rarity's colour reads on them.
const engine::Color kBlockFill = layout::kBarFill;
// Opaque: what an info panel covers must not show through its numbers.
const engine::Color kInfoFill{0.10f, 0.09f, 0.14f, 1.0f};

}  // namespace

namespace sheet_ui {

// Anchor and pivot are both the top-left corner, so x counts to the right and y is negative going
// down: {20, -58} puts the box's corner 20 in and 58 below the parent's.
GameObject& topLeft(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  return rect(name, parent, {0.0f, 1.0f}, {0.0f, 1.0f}, pos, size);
}

// `size` is the largest font size, and best fit may shrink the text down to 10. The text starts
// empty; without a key it stays so until someone sets it. The returned Text lets callers keep a
// pointer or change further settings.
engine::Text& fitText(GameObject& obj, int size, const engine::Color& color, engine::TextAnchor align,
                      const std::string& key) {
  engine::Text& t = layout::text(obj, "", size, color, align);
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = size;
  t.resizeTextMinSize = 10;
  if (!key.empty()) layout::translated(obj, key);
  return t;
}

// A frame of four thin lines just outside the block, returned hidden. The holder is 4 units larger
// on each side, so a block of 100 by 150 gets one of 108 by 158.
GameObject& halo(GameObject& block, Vec2 size) {
  constexpr float kLine = 4.0f;
  const engine::Color gold{1.0f, 0.85f, 0.2f, 1.0f};
  GameObject& h =
      rect("Halo", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size.x + 2 * kLine, size.y + 2 * kLine});
  // Each anchor also serves as the line's pivot below, which lays the line against the inside of
  // the holder's edge and so leaves the block itself uncovered.
  const struct {
    Vec2 anchor;
    Vec2 size;
  } sides[] = {{{0.5f, 1.0f}, {size.x + 2 * kLine, kLine}},
               {{0.5f, 0.0f}, {size.x + 2 * kLine, kLine}},
               {{0.0f, 0.5f}, {kLine, size.y + 2 * kLine}},
               {{1.0f, 0.5f}, {kLine, size.y + 2 * kLine}}};
  for (const auto& side : sides) {
    GameObject& line = rect("Line", &h, side.anchor, side.anchor, {}, side.size);
    // The frame is a child of a clickable block and must not take the click from it.
    layout::image(line, gold).raycastTarget = false;
  }
  h.setActive(false);
  return h;
}

// A row of twelve cells, all unlit at first. The cells share what is left after eleven gaps of 2:
// a width of 118 gives (118 - 22) / 12 = 8 per cell, with cells starting at 0, 10, 20 and so on up
// to 110.
GameObject& gradeScale(GameObject& card, Vec2 pos, float width, const engine::Color& lit,
                       const engine::Color& unlit) {
  constexpr int kSteps = 12;
  constexpr float kGap = 2.0f, kHeight = 8.0f;
  GameObject& scale = topLeft("Grade Scale", &card, pos, {width, kHeight});
  const float step = (width - kGap * (kSteps - 1)) / kSteps;
  for (int i = 0; i < kSteps; ++i) {
    // Names count from one, "Step 1" to "Step 12", while the loop index that sets the position
    // counts from zero.
    GameObject& cell = topLeft("Step " + std::to_string(i + 1), &scale,
                               {(step + kGap) * static_cast<float>(i), 0.0f}, {step, kHeight});
    layout::image(cell, unlit).raycastTarget = false;
    // An overlay covering the whole cell. A step is lit by activating this child, so neither
    // colour has to be known again later.
    GameObject& on = GameObject::create("Lit", &cell);
    layout::stretch(on, 0, 0, 0, 0);
    layout::image(on, lit).raycastTarget = false;
    on.setActive(false);
  }
  return scale;
}

// Returns the innermost object, the display panel, to which content is added; the nesting is area,
// "Viewport", "Display Panel". Scrolling runs along one axis only. `out` may be null when the
// caller has no use for the ScrollRect.
GameObject& scrollArea(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, bool bHorizontal,
                       engine::ScrollRect** out) {
  GameObject& scroll = topLeft(name, parent, pos, size);
  layout::image(scroll, kAreaFill);
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  sr.horizontal = bHorizontal;
  sr.vertical = !bHorizontal;
  GameObject& view = GameObject::create("Viewport", &scroll);
  layout::stretch(view, 0, 0, 0, 0);
  // Pivoted top-left, so the display panel's origin is the area's top-left corner.
  view.getComponent<engine::RectTransform>()->pivot = {0.0f, 1.0f};
  // Cuts off whatever part of the content lies outside the viewport.
  view.addComponent<engine::RectMask2D>();
  // Starts exactly as large as the area, so there is nothing to scroll until the panel is made
  // larger to hold its content.
  GameObject& display = topLeft("Display Panel", &view, {}, size);
  sr.content = display.getComponent<engine::RectTransform>();
  sr.viewport = view.getComponent<engine::RectTransform>();
  if (out) *out = &sr;
  return display;
}

}  // namespace sheet_ui

using sheet_ui::fitText;
using sheet_ui::scrollArea;
using sheet_ui::topLeft;

// Builds one monster card with empty texts and returns it inactive, so whoever shows a card must
// fill and activate it. Child names such as "Name Panel", "Type Panel" and "Info Panel" are the
// only handles to its parts, as no pointers to them are kept.
GameObject& TavernLayouts::monsterBlock(const std::string& name, GameObject* parent, GameObject* target,
                                        const std::string& method) {
  constexpr float W = MONSTER_BLOCK_W, H = MONSTER_BLOCK_H;
  GameObject& block = topLeft(name, parent, {}, {W, H});
  layout::panel(block, kBlockFill, 3.0f);
  // The figure as wide as the card: its picture's clear border may reach under the name.
  GameObject& img = rect("Image", &block, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {108.0f, 108.0f});
  layout::image(img, engine::Color::white()).raycastTarget = false;
  GameObject& namePanel = topLeft("Name Panel", &block, {4.0f, -104.0f}, {W - 8.0f, 26.0f});
  GameObject& lv = topLeft("Level", &namePanel, {}, {34.0f, 26.0f});
  fitText(lv, 16, layout::kGoldText, engine::TextAnchor::MiddleLeft);
  GameObject& nm = topLeft("Text", &namePanel, {34.0f, 0.0f}, {W - 42.0f, 26.0f});
  fitText(nm, 18, layout::kTextLight, engine::TextAnchor::MiddleLeft);
  // The grade, named, with its place among the twelve beneath it. The card's foot stays clear for
  // the hire and kick buttons that float over it.
  GameObject& typePanel = topLeft("Type Panel", &block, {4.0f, -130.0f}, {W - 8.0f, 24.0f});
  // Leaves 36 units of the panel for the grade on the right, which takes 34. Horizontal overflow
  // keeps a long caption on one line instead of wrapping it.
  GameObject& typeCap = topLeft("Caption", &typePanel, {}, {W - 44.0f, 24.0f});
  fitText(typeCap, 14, MyColor::textColorGray, engine::TextAnchor::MiddleLeft, "S_BD_TAVERN_FIELD")
      .horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  GameObject& type = rect("Text", &typePanel, {1.0f, 1.0f}, {1.0f, 1.0f}, {}, {34.0f, 24.0f});
  fitText(type, 20, layout::kTextLight, engine::TextAnchor::MiddleRight);
  sheet_ui::gradeScale(block, {6.0f, -156.0f}, W - 12.0f, layout::kGoldText);
  // Shown while the info button is held: the skill and the three figures over the picture.
  GameObject& info = topLeft("Info Panel", &block, {0.0f, 0.0f}, {W, H});
  layout::image(info, kInfoFill).raycastTarget = false;
  GameObject& skill = topLeft("Skill", &info, {6.0f, -6.0f}, {W - 12.0f, 80.0f});
  fitText(skill, 15, layout::kGoldText, engine::TextAnchor::UpperLeft);
  const struct {
    const char* name;
    const char* key;
  } rows[] = {{"HP Value", "S_HP"}, {"Att Value", "S_ATT"}, {"Def Value", "S_DEF"}};
  // The rows start at -92, -124 and -156, below the skill text that ends at -86; the last ends at
  // -186, which the card's height has to allow for.
  float y = -92.0f;
  for (const auto& r : rows) {
    GameObject& cap = topLeft(std::string(r.name) + " Caption", &info, {6.0f, y}, {58.0f, 30.0f});
    fitText(cap, 16, MyColor::textColorGray, engine::TextAnchor::MiddleLeft, r.key);
    GameObject& val = topLeft(r.name, &info, {64.0f, y}, {W - 70.0f, 30.0f});
    fitText(val, 20, layout::kTextLight, engine::TextAnchor::MiddleRight);
    y -= 32.0f;
  }
  info.setActive(false);
  sheet_ui::halo(block, {W, H});
  // The whole card is the button. Its original colour must match the fill given to the panel
  // above.
  MyButton& b = block.addComponent<MyButton>();
  b.targetObject = target;
  b.targetMethodName = method;
  b.displayImageObject = &block;
  b.orgDisplayImgColor = kBlockFill;
  block.setActive(false);
  return block;
}

// Makes a new dialog each time without looking for an existing one; dialogOf does that check
// first.
TavernDialog& TavernLayouts::build(GameObject& canvas, BaseScene& scene) {
  GameObject& root = rect(kRootName, &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kSize);
  // Inactive while being assembled, so the components do not start with half of their fields
  // unset.
  root.setActive(false);
  layout::panel(root, layout::kPanelFill, 6.0f);
  TavernDialog& dlg = root.addComponent<TavernDialog>();
  dlg.scene = &scene;
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  GameObject* target = &root;

  GameObject& title = rect("Title", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {360.0f, 40.0f});
  dlg.lblTitle = &fitText(title, 32, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  layout::translated(title, "Name/S_BUILDING_NAME_TAVERN");

  GameObject& remain = topLeft("Remain Time Panel", &root, {20.0f, -58.0f}, {360.0f, 32.0f});
  GameObject& remainCap = topLeft("Caption", &remain, {}, {250.0f, 32.0f});
  fitText(remainCap, 18, layout::kTextDark, engine::TextAnchor::MiddleLeft, "S_TAVERN_NEXT_OFFER");
  GameObject& remainVal = topLeft("Value", &remain, {254.0f, 0.0f}, {106.0f, 32.0f});
  dlg.lblRemainTime = &fitText(remainVal, 22, layout::kTextDark, engine::TextAnchor::MiddleLeft);

  GameObject& coupon =
      rect("Coupon Panel", &root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -58.0f}, {110.0f, 32.0f});
  layout::icon("Icon", &coupon, "icon_coupon", "main_atlas", {0.0f, 0.5f}, {18.0f, 0.0f}, {30.0f, 30.0f});
  GameObject& couponNum = topLeft("Number", &coupon, {38.0f, 0.0f}, {72.0f, 32.0f});
  fitText(couponNum, 22, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  dlg.couponPanel = &coupon;

  // The offer: four monsters a row.
  engine::ScrollRect* offerScroll = nullptr;
  GameObject& display =
      scrollArea(&root, "Scrollable Panel", {20.0f, -96.0f}, {kInnerW, 424.0f}, false, &offerScroll);
  // Climbs from the display panel over the viewport to the scroll area itself. This relies on the
  // nesting made by scrollArea; another level there would pick the wrong object.
  GameObject* offerArea = display.parent()->parent();
  // Turns the area behind the cards into a button, so a click beside a card reaches the dialog
  // too. Being a background, it gives neither sound nor press effect.
  MyButton& bg = offerArea->addComponent<MyButton>();
  bg.targetObject = target;
  bg.targetMethodName = "doClickContentBG";
  bg.bPlaySound = false;
  bg.bPlayPressEffect = false;
  dlg.scrollablePanel = offerArea;
  dlg.scrollRect = offerScroll;
  dlg.displayPanel = &display;
  // Hangs on the root and not on the display panel, which keeps the template out of the displayed
  // content.
  dlg.templateBlock = &monsterBlock("Template Block", &root, target, "doClickBlock");
  dlg.numberPerRow = 4;
  dlg.contentPadding = 10.0f;
  dlg.contentGapX = 8.0f;
  dlg.contentGapY = 10.0f;
  // The listeners below hold this reference instead of a plain pointer and test it on every event,
  // since the dialog may be gone by then.
  engine::Ref<TavernDialog> ref(&dlg);
  // Held by shared pointer because the listener must update it from call to call, and copies of
  // the listener must share one value. It starts at zero, so the first event reports the full
  // offset.
  auto lastOffer = std::make_shared<Vec2>();
  offerScroll->onValueChanged.addListener([ref, offerScroll, lastOffer](Vec2) {
    // Uses the content's offset, not the value passed to the listener. Offsets of 30 and then 50
    // reach the dialog as steps of 30 and 20.
    const Vec2 now = offerScroll->contentOffset();
    const Vec2 d{now.x - lastOffer->x, now.y - lastOffer->y};
    *lastOffer = now;
    // The last offset is already updated at this point; if the handler scrolls the area itself,
    // the nested event measures from here and no distance is counted twice.
    if (TavernDialog* t = ref.get()) t->onDraggingVillageMonsterPanel(d);
  });

  // Placed by its centre: 554 down with a height of 50 covers 529 to 579, between the offer's end
  // at 520 and the tabs' start at 590.
  layout::sceneButton("Btn Refresh", &root, {0.5f, 1.0f}, {0.0f, -554.0f}, {260.0f, 50.0f},
                      layout::kAccentFill, target, "doRefresh", "S_TAVERN_REFRESH", 22);

  // The tabs of the carriages touching the village.
  GameObject& tabs = topLeft("Carriages Panel", &root, {20.0f, -590.0f}, {kInnerW, 64.0f});
  GameObject& tabDisplay = scrollArea(&tabs, "Scrollable Panel", {}, {kInnerW, 64.0f}, true);
  // The tab is 44 high in a row of 64, which leaves 20 units for its shiftDistance of 16.
  GameObject& tab = topLeft("Template Block", &tabs, {}, {170.0f, 44.0f});
  layout::panel(tab, layout::kButtonFill, 3.0f);
  GameObject& tabText = GameObject::create("Text", &tab);
  layout::stretch(tabText, 8, 8, 2, 2);
  fitText(tabText, 18, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  auto& tb = tab.addComponent<TabButton>();
  tb.targetObject = target;
  tb.targetMethodName = "doSelectCarriage";
  tb.displayImageObject = &tab;
  tb.orgDisplayImgColor = layout::kButtonFill;
  tb.shiftDistance = 16.0f;
  tab.setActive(false);
  (void)tabDisplay;
  // Lies over the same space as the tabs and is left active here. It is reached through
  // carriagesPanel by its name.
  GameObject& empty = topLeft("Empty Text", &tabs, {}, {kInnerW, 64.0f});
  fitText(empty, 20, layout::kTextDark, engine::TextAnchor::MiddleCenter, "S_TAVERN_NO_CARRIAGE");
  dlg.carriagesPanel = &tabs;

  GameObject& data = topLeft("Carriage Data Panel", &root, {20.0f, -660.0f}, {kInnerW, 34.0f});
  GameObject& info = topLeft("Info Panel", &data, {}, {kInnerW, 34.0f});
  GameObject& cname = topLeft("Name", &info, {}, {360.0f, 34.0f});
  fitText(cname, 22, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  // The caption's 110, a gap of 6 and the number's 74 fill the 190 exactly. With the name's 360 on
  // the left, 10 units of the row remain between them.
  GameObject& num = rect("Number Panel", &info, {1.0f, 1.0f}, {1.0f, 1.0f}, {}, {190.0f, 34.0f});
  GameObject& numCap = topLeft("Caption", &num, {}, {110.0f, 34.0f});
  fitText(numCap, 18, layout::kTextDark, engine::TextAnchor::MiddleRight, "S_CARRIAGE_ATTR_GUARD");
  GameObject& numText = topLeft("Text", &num, {116.0f, 0.0f}, {74.0f, 34.0f});
  fitText(numText, 22, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  dlg.carriageDataPanel = &data;

  engine::ScrollRect* guardScroll = nullptr;
  // The 8 extra units match the halo's lines, 4 above and 4 below a card, which the viewport's
  // mask would cut off in a row of the card's own height.
  GameObject& guardRow = scrollArea(&root, "Guards Scroll", {20.0f, -698.0f},
                                    {kInnerW, MONSTER_BLOCK_H + 8.0f}, true, &guardScroll);
  dlg.carriageMonsterContainer = &guardRow;
  // Kept apart from the offer's offset, as the two areas scroll independently.
  auto lastGuard = std::make_shared<Vec2>();
  guardScroll->onValueChanged.addListener([ref, guardScroll, lastGuard](Vec2) {
    const Vec2 now = guardScroll->contentOffset();
    const Vec2 d{now.x - lastGuard->x, now.y - lastGuard->y};
    *lastGuard = now;
    if (TavernDialog* t = ref.get()) t->onDraggingCarriageMonsterPanel(d);
  });

  // Has no target and no method, so it sends no message by name; the dialog receives the object
  // itself through btnViewInfo.
  MyButton& info2 =
      layout::iconButton("Btn View Info", &root, {0.0f, 0.0f}, {60.0f, 44.0f}, {64.0f, 52.0f},
                         layout::kButtonFill, nullptr, "", "icon_info", {}, 24, 0, "main_atlas");
  dlg.btnViewInfo = &info2.gameObject();
  MyButton& close = layout::sceneButton("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 44.0f}, {220.0f, 52.0f},
                                        layout::kButtonFill, target, "doClose", "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();

  // The floating buttons go under the chosen block.
  MyButton& hire = layout::sceneButton("Btn Hire", &root, {0.0f, 1.0f}, {64.0f, -200.0f}, {120.0f, 44.0f},
                                       layout::kAccentFill, target, "doHire", "S_TAVERN_HIRE", 18);
  // Narrows the label to make room for the crystal price on the right: 120 - 6 - 56 leaves it 58
  // units.
  if (GameObject* t = hire.gameObject().findChild("Text")) layout::stretch(*t, 6, 56, 2, 2);
  // A child of the hire button, so the price moves and hides together with it.
  GameObject& req = rect("Req Crystal Panel", &hire.gameObject(), {1.0f, 0.5f}, {1.0f, 0.5f}, {-4.0f, 0.0f},
                         {54.0f, 36.0f});
  layout::icon("Icon", &req, "icon_crystal", "main_atlas", {0.0f, 0.5f}, {10.0f, 0.0f}, {20.0f, 20.0f});
  GameObject& reqText = topLeft("Text", &req, {20.0f, 0.0f}, {34.0f, 36.0f});
  fitText(reqText, 18, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  dlg.btnHire = &hire;
  dlg.btnKick = &layout::sceneButton("Btn Kick", &root, {0.0f, 1.0f}, {64.0f, -200.0f}, {120.0f, 44.0f},
                                     layout::kDangerFill, target, "doKick", "S_KICK", 18);
  // Built after the scene: under its alert mask, so the hire's question comes above the tavern.
  scene.assignUISiblingIndex(&root, 0);
  // Comes last, when the fields are filled and the place among the canvas's children is settled.
  root.setActive(true);
  return dlg;
}

// Returns null only when the scene has no canvas, so callers must test for it. Otherwise repeated
// calls give the same dialog as long as its root stays on the canvas.
TavernDialog* TavernLayouts::dialogOf(BaseScene& scene) {
  GameObject* canvas = scene.UICanvas.get();
  if (!canvas) return nullptr;
  // An object of this name without a TavernDialog does not count as found, and a new dialog is
  // built.
  if (GameObject* found = canvas->findChild(kRootName))
    if (auto* d = found->getComponent<TavernDialog>()) return d;
  return &build(*canvas, scene);
}
