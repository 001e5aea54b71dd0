/*
 * Builds the market window as a tree of UI objects and returns its dialog component with the
 * pointers to its parts filled in. buildMarketDialog makes an inactive root, lays the rows and
 * lists down it from the top, then adds a mask and, last, the two pop panels, which store their
 * controls in the same dialog. Creation order matters, since later siblings lie over earlier ones.
 * Buttons reach the dialog through method names held in strings and parts are found by object
 * name, so a rename on one side fails at run time and not when compiling. The root becomes active
 * as the final step.
 */
#include "layouts/market_layouts.h"

#include <string>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/market_dialog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/base/base_scene.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;

namespace {

// The inner width leaves a margin of 20 on both sides, (620 - 580) / 2, and the rows and lists
// below start at x = 20 to match. Change one of them and the others have to follow.
constexpr float kDlgW = 620.0f;
constexpr float kDlgH = 1000.0f;
constexpr float kInnerW = 580.0f;
// Five of these fill a list row: 5 * 106, four gaps of 8 and a padding of 8 at both ends come to
// 578, just inside the list's 580. A wider block needs a smaller numberPerRow.
constexpr Vec2 kBlock{106.0f, 120.0f};
constexpr Vec2 kPriceBlock{102.0f, 112.0f};
// A tab's 44 plus the shift of 10 makes 54, which stays inside the 56-high strip that clips the
// tabs.
constexpr Vec2 kTab{150.0f, 44.0f};
constexpr float kTabShift = 10.0f;
const engine::Color kBlockFill{0.97f, 0.97f, 0.92f, 1.0f};
const engine::Color kListFill{0.30f, 0.62f, 0.74f, 1.0f};
// Opaque: what an info panel covers must not show through its numbers.
const engine::Color kInfoFill{0.10f, 0.10f, 0.16f, 1.0f};
const engine::Color kHaloFill{1.0f, 0.85f, 0.25f, 1.0f};
const engine::Color kTabFill{0.78f, 0.93f, 1.0f, 1.0f};

// Dereferences without a check, so the object must already carry a RectTransform; use it on UI
// objects made by rect() or laid out by stretch().
engine::RectTransform& rectOf(GameObject& obj) {
  return *obj.getComponent<engine::RectTransform>();
}

// Top-left anchored and pivoted: the lists place their blocks from the top-left corner.
GameObject& topLeft(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  // y points up from the parent's top edge, so places further down are negative: a list at y = -94
  // begins 94 below the top of its parent.
  return rect(name, parent, {0.0f, 1.0f}, {0.0f, 1.0f}, pos, size);
}

// Creates the text with best fit, so a long translation shrinks from fontSize down to 10 instead
// of running out of its box. With an empty key no translation is attached and the text stays blank
// until other code writes it, as with names and amounts.
engine::Text& label(GameObject& obj, const std::string& key, int fontSize, const engine::Color& color,
                    engine::TextAnchor anchor) {
  engine::Text& t = layout::text(obj, "", fontSize, color, anchor);
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = fontSize;
  t.resizeTextMinSize = 10;
  if (!key.empty()) layout::translated(obj, key);
  return t;
}

engine::Text& textAt(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                     Vec2 size, const std::string& key, int fontSize, const engine::Color& color,
                     engine::TextAnchor align) {
  GameObject& obj = rect(name, parent, anchor, pivot, pos, size);
  return label(obj, key, fontSize, color, align);
}

GameObject& sprite(const std::string& name, GameObject* parent, const std::string& spriteName, Vec2 anchor,
                   Vec2 pivot, Vec2 pos, Vec2 size, const engine::Color& color = engine::Color::white()) {
  GameObject& obj = rect(name, parent, anchor, pivot, pos, size);
  engine::Image& img = layout::image(obj, color);
  // An empty name leaves the image without a sprite; the blocks' "Image" is made that way because
  // the good is not known while the template is built.
  if (!spriteName.empty()) img.sprite = MyUtils::getSpriteFromSheet(spriteName);
  // The picture must not catch the pointer, or a press on it would miss the button of the block it
  // lies on.
  img.raycastTarget = false;
  return obj;
}

// An "Image" + "Text" pair laid out from the right edge (the window moves the image left of the text).
GameObject& imageTextPanel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, float height,
                           const std::string& spriteName, float imageSide, int fontSize,
                           const engine::Color& color, float imagePivotY = 0.5f) {
  // The pivot on the right edge keeps that edge fixed at `pos`. The width of 100 is nominal, since
  // both children hang from the right.
  GameObject& panel = rect(name, parent, anchor, {1.0f, 0.5f}, pos, {100.0f, height});
  // With a pivot at the bottom the image is lowered by half its side, so it covers the same box as
  // a centred one: side 20 and pivot 0 give y = -10 and a span of -10 to 10. What changes is the
  // point it scales or turns about. The offset works out for pivots 0.0 and 0.5; another value
  // would shift the image.
  GameObject& img = sprite("Image", &panel, spriteName, {1.0f, 0.5f}, {1.0f, imagePivotY},
                           {0.0f, imagePivotY == 0.5f ? 0.0f : -imageSide / 2.0f}, {imageSide, imageSide});
  (void)img;
  GameObject& text = rect("Text", &panel, {1.0f, 0.5f}, {1.0f, 0.5f}, {}, {80.0f, height});
  engine::Text& t = layout::text(text, "", fontSize, color, engine::TextAnchor::MiddleRight);
  // Right-aligned and free to overflow, a long number grows to the left past the 80 of its box.
  t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  return panel;
}

// "Scrollable Panel" / "Viewport" / "Display Panel", the list growing downwards from its top.
GameObject& scrollList(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       bool bHorizontal = false) {
  GameObject& scroll = topLeft(name, parent, pos, size);
  layout::panel(scroll, kListFill, 3.0f);
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  // One axis scrolls at a time: the flag swaps the direction, it does not add a second one.
  sr.horizontal = bHorizontal;
  sr.vertical = !bHorizontal;
  GameObject& viewport = GameObject::create("Viewport", &scroll);
  layout::stretch(viewport, 0, 0, 0, 0);
  // The pivot goes to the top-left corner, so the viewport's local origin is the corner from which
  // the list is laid out.
  rectOf(viewport).pivot = {0.0f, 1.0f};
  // Clips the blocks that reach beyond the viewport; without it a long list would draw over the
  // rows beneath.
  viewport.addComponent<engine::RectMask2D>();
  // The content starts as large as the view, which leaves nothing to scroll until it is made
  // larger.
  GameObject& display = topLeft("Display Panel", &viewport, {}, {size.x, size.y});
  sr.content = &rectOf(display);
  sr.viewport = &rectOf(viewport);
  // The innermost object is returned because the blocks belong in it. Callers reach the outer
  // scroll panel with parent()->parent(), so an extra level in between would break them.
  return display;
}

// The good block of both sides.
GameObject& buildGoodBlock(GameObject* parent, GameObject* target) {
  // The layers are created from back to front: halo, background, picture and numbers, then the
  // info panel that covers them.
  GameObject& block = topLeft("Template Block", parent, {}, kBlock);
  // Eight larger than the block in both directions and behind the background, the halo shows as a
  // rim of 4 all round once it is switched on.
  GameObject& halo = rect("Halo", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kBlock + Vec2{8.0f, 8.0f});
  layout::image(halo, kHaloFill).raycastTarget = false;
  halo.setActive(false);
  GameObject& bg = rect("BG", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kBlock);
  layout::panel(bg, kBlockFill, 3.0f);
  auto& btn = block.addComponent<MyButton>();
  // The click goes by name to the dialog's root and not to the block, so a single doClickBlock
  // serves the copies of this template.
  btn.targetObject = target;
  btn.targetMethodName = "doClickBlock";
  // The button sits on a transparent image, so its visible face is named separately, and the
  // stored colour has to equal the fill given to the background above.
  btn.displayImageObject = &bg;
  btn.orgDisplayImgColor = kBlockFill;
  // Invisible but needed: it gives the button an area to be hit on, while the background stays
  // visible.
  layout::image(block, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  sprite("Image", &block, "", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {56.0f, 56.0f});
  GameObject& number = rect("Number", &block, {1.0f, 1.0f}, {1.0f, 1.0f}, {-5.0f, -4.0f}, {60.0f, 22.0f});
  layout::text(number, "", 18, layout::kTextDark, engine::TextAnchor::MiddleRight);
  sprite("Icon Production", &block, "icon_production", {0.0f, 1.0f}, {0.0f, 1.0f}, {4.0f, -4.0f},
         {22.0f, 22.0f});
  // Spans 28 to 46 above the block's bottom edge, clear of the price panel, which is 22 high
  // around y = 14 and so ends at 25.
  GameObject& extra = rect("Extra Percent Panel", &block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 28.0f},
                           {kBlock.x - 8.0f, 18.0f});
  GameObject& extraText = GameObject::create("Text", &extra);
  layout::stretch(extraText, 0, 0, 0, 0);
  layout::text(extraText, "", 15, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  imageTextPanel("Price Panel", &block, {1.0f, 0.0f}, {-6.0f, 14.0f}, 22.0f, "icon_coin", 18.0f, 18,
                 layout::kTextDark);
  // Shown while the view-info button is held.
  GameObject& info = rect("Info Panel", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kBlock);
  layout::image(info, kInfoFill).raycastTarget = false;
  // Hidden by opacity and not by setActive, so the panel stays active and needs only its alpha
  // raised to show. It blocks no raycasts, so presses still reach the block under it.
  auto& cg = info.addComponent<engine::CanvasGroup>();
  cg.alpha = 0.0f;
  cg.blocksRaycasts = false;
  GameObject& name = rect("Name", &info, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {kBlock.x - 8.0f, 36.0f});
  engine::Text& n = label(name, "", 15, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  // Must come after label(), which sets the smallest size to 10.
  n.resizeTextMinSize = 9;
  GameObject& text =
      rect("Text", &info, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -42.0f}, {kBlock.x - 8.0f, 40.0f});
  label(text, "", 14, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  // This panel and the next share one spot, 16 above the bottom edge, so they are alternatives:
  // with both filled in, their numbers would overlap.
  imageTextPanel("Avg Price Panel", &info, {1.0f, 0.0f}, {-6.0f, 16.0f}, 22.0f, "icon_coin", 18.0f, 16,
                 layout::kGoldText);
  imageTextPanel("Price Change Panel", &info, {1.0f, 0.0f}, {-6.0f, 16.0f}, 22.0f, "icon_price_arrow", 20.0f,
                 16, layout::kTextLight, 0.0f);
  return block;
}

// `y` is the row's top edge. The market row at -56 is 34 high and ends at -90, 4 above the list
// that starts at -94.
GameObject& summaryRow(GameObject* parent, const std::string& name, float y, const std::string& titleKey) {
  GameObject& row = topLeft(name, parent, {20.0f, y}, {kInnerW, 34.0f});
  textAt("Title", &row, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {220.0f, 30.0f}, titleKey, 20,
         layout::kTextDark, engine::TextAnchor::MiddleLeft);
  return row;
}

// "<caption> <value>" pairs at the right of a summary row; the value object carries `valueName`.
void roomFields(GameObject& row, const std::string& valueSizeName, const std::string& valueWeightName) {
  // The four boxes are chained from the right edge: weight value 0 to -74, its caption -78 to
  // -176, size value -176 to -250, its caption -254 to -364. Widening one means moving those to
  // its left, and what remains for the title or name shrinks with it.
  textAt("Lbl Size", &row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-254.0f, 0.0f}, {110.0f, 30.0f}, "S_MARKET_ROOM_SIZE",
         18, layout::kTextDark, engine::TextAnchor::MiddleRight);
  textAt(valueSizeName, &row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-176.0f, 0.0f}, {74.0f, 30.0f}, "", 20,
         layout::kTextDark, engine::TextAnchor::MiddleLeft);
  textAt("Lbl Weight", &row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-78.0f, 0.0f}, {98.0f, 30.0f},
         "S_MARKET_ROOM_WEIGHT", 18, layout::kTextDark, engine::TextAnchor::MiddleRight);
  textAt(valueWeightName, &row, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {74.0f, 30.0f}, "", 20,
         layout::kTextDark, engine::TextAnchor::MiddleLeft);
}

MyButton& button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 const engine::Color& color, GameObject* target, const std::string& method,
                 const std::string& key, int fontSize = 22) {
  return layout::sceneButton(name, parent, anchor, pos, size, color, target, method, key, fontSize);
}

// Puts a caption and its value on either side of the panel's centre line, 10 away from it, so the
// rows line up whatever their text. The value object gets `valueName`; the caption gets "Lbl " in
// front, which makes "Lbl Lbl Amount" for "Lbl Amount" and keeps the two names distinct.
engine::Text& fieldRow(GameObject* parent, const std::string& valueName, float y, const std::string& key) {
  textAt("Lbl " + valueName, parent, {0.5f, 1.0f}, {1.0f, 0.5f}, {-10.0f, y}, {200.0f, 32.0f}, key, 22,
         layout::kTextDark, engine::TextAnchor::MiddleRight);
  GameObject& value = rect(valueName, parent, {0.5f, 1.0f}, {0.0f, 0.5f}, {10.0f, y}, {200.0f, 32.0f});
  engine::Text& t = layout::text(value, "", 24, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  return t;
}

void buildTradePanel(MarketDialog& dlg, GameObject* root) {
  GameObject& panel =
      rect("Pop Trade Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {540.0f, 500.0f});
  layout::panel(panel, layout::kPopPanelFill, 5.0f);
  MyPopupPanel& pop = panel.addComponent<MyPopupPanel>();
  dlg.popTradePanel = &pop;
  GameObject& name =
      rect("Lbl Item Name", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {500.0f, 40.0f});
  dlg.lblItemName = &label(name, "", 30, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  dlg.lblAmount = &fieldRow(&panel, "Lbl Amount", -82.0f, "S_MARKET_AMOUNT");
  GameObject& track = rect("Slider", &panel, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -130.0f}, {460.0f, 24.0f});
  layout::panel(track, kBlockFill, 2.0f);
  // The fill starts with no width and the handle at the left end, the look of a slider at its
  // lowest value.
  GameObject& fill = rect("Fill", &track, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {0.0f, 24.0f});
  layout::image(fill, layout::kButtonFill);
  GameObject& handle = rect("Handle", &track, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {28.0f, 38.0f});
  layout::panel(handle, layout::kAccentFill, 2.0f);
  auto& slider = track.addComponent<engine::Slider>();
  slider.fillRect = &rectOf(fill);
  slider.handleRect = &rectOf(handle);
  dlg.slider = &slider;
  dlg.lblSize = &fieldRow(&panel, "Lbl Size", -178.0f, "S_MARKET_SIZE");
  dlg.lblWeight = &fieldRow(&panel, "Lbl Weight", -218.0f, "S_MARKET_WEIGHT");
  dlg.lblTradeMoney = &fieldRow(&panel, "Lbl Trade Money", -258.0f, "S_DEAL_MONEY");
  // The coin leads the money; the value and its extra profit follow it.
  rectOf(dlg.lblTradeMoney->gameObject()).anchoredPosition.x = 40.0f;
  // Covers x = 10 to 34, the place fieldRow gave the money before it was moved to 40, and so
  // leaves a gap of 6. Coin, money and extra profit repeat y = -258 separately; move them
  // together.
  GameObject& coin = sprite("Img Trade Money Unit", &panel, "icon_coin", {0.5f, 1.0f}, {0.0f, 0.5f},
                            {10.0f, -258.0f}, {24.0f, 24.0f});
  dlg.imgTradeMoneyUnit = coin.getComponent<engine::Image>();
  GameObject& extra =
      rect("Lbl Extra Profit", &panel, {0.5f, 1.0f}, {0.0f, 0.5f}, {120.0f, -258.0f}, {120.0f, 32.0f});
  // The extra profit's green, in the shade that reads on the panel's cyan.
  dlg.lblExtraProfit =
      &layout::text(extra, "", 22, dialog_ui::readableOn(MyColor::green, layout::kPopPanelFill),
                    engine::TextAnchor::MiddleLeft);
  dlg.lblExtraProfit->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  GameObject& tax = rect("Lbl Tax", &panel, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -298.0f}, {460.0f, 30.0f});
  dlg.lblTax = &layout::text(tax, "", 20, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  // Clicks go to the root, where the dialog component lives, and not to the panel the buttons hang
  // from.
  GameObject* target = root;
  // Submit and deal-all read buy or sell by the panel's side: the window writes their texts.
  dlg.btnDealAll = &button("Btn Deal All", &panel, {0.5f, 0.0f}, {0.0f, 116.0f}, {460.0f, 52.0f},
                           layout::kButtonFill, target, "doDealAll", "");
  // Cancel covers x = -228 to -8 and submit 8 to 228, a gap of 16 under the 460-wide deal-all
  // button.
  dlg.btnCancel = &button("Btn Cancel", &panel, {0.5f, 0.0f}, {-118.0f, 46.0f}, {220.0f, 56.0f},
                          layout::kCancelColor, target, "doCancelDeal", "S_CANCEL");
  dlg.btnSubmit = &button("Btn Submit", &panel, {0.5f, 0.0f}, {118.0f, 46.0f}, {220.0f, 56.0f},
                          layout::kAccentFill, target, "doSubmitDeal", "");
  panel.setActive(false);
}

void buildPricePanel(MarketDialog& dlg, GameObject* root) {
  GameObject& panel =
      rect("Pop Price Offset Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 780.0f});
  layout::panel(panel, layout::kPopPanelFill, 5.0f);
  MyPopupPanel& pop = panel.addComponent<MyPopupPanel>();
  dlg.popPriceOffsetPanel = &pop;
  textAt("Title", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {500.0f, 40.0f},
         "S_MARKET_PRICE_CHANGE", 28, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  // Five blocks in a row need six margins: four between them and one at either end. The list hangs
  // from the top-left corner, so half of the width left over from 560 is what centres it.
  const float listW = 5.0f * kPriceBlock.x + 6.0f * MarketDialog::PRICE_PANEL_MARGIN;
  GameObject& list =
      scrollList(&panel, "Scrollable Panel", {(560.0f - listW) / 2.0f, -64.0f}, {listW, 620.0f});
  (void)list;
  // A child of the panel and not of the list, so the template is not among the list's own blocks.
  GameObject& block = topLeft("Template Block", &panel, {}, kPriceBlock);
  layout::panel(block, kBlockFill, 3.0f);
  sprite("Image", &block, "", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {48.0f, 48.0f});
  sprite("Icon Production", &block, "icon_production", {0.0f, 1.0f}, {0.0f, 1.0f}, {4.0f, -4.0f},
         {20.0f, 20.0f});
  GameObject& info =
      rect("Info Panel", &block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {kPriceBlock.x - 6.0f, 54.0f});
  GameObject& name = rect("Name", &info, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kPriceBlock.x - 6.0f, 28.0f});
  engine::Text& n = label(name, "", 14, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  n.resizeTextMinSize = 9;
  imageTextPanel("Price Change Panel", &info, {1.0f, 0.0f}, {-4.0f, 12.0f}, 22.0f, "icon_price_arrow", 20.0f,
                 18, layout::kTextDark, 0.0f);
  block.setActive(false);
  // Uses the mask's method, so closing by button and tapping beside the panel take the same path.
  button("Btn Close", &panel, {0.5f, 0.0f}, {0.0f, 44.0f}, {220.0f, 52.0f}, layout::kButtonFill, root,
         "doClickMask", "S_CLOSE");
  panel.setActive(false);
}

}  // namespace

MarketDialog& MarketLayouts::buildMarketDialog(GameObject& canvas, BaseScene& scene) {
  GameObject& root =
      rect("Market Dialog", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -20.0f}, {kDlgW, kDlgH});
  // Inactive before the dialog component is added, so the window is not live while its fields are
  // still null.
  root.setActive(false);
  layout::panel(root, layout::kPanelFill, 6.0f);
  MarketDialog& dlg = root.addComponent<MarketDialog>();
  dlg.scene = &scene;
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  dlg.numberPerRow = 5;
  dlg.contentPadding = 8.0f;
  dlg.contentGapX = 8.0f;
  dlg.contentGapY = 8.0f;
  GameObject* target = &root;

  GameObject& title =
      rect("Title", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {kDlgW - 40.0f, 40.0f});
  dlg.lblTitle =
      &label(title, "Name/S_BUILDING_NAME_MARKET", 32, layout::kTextDark, engine::TextAnchor::MiddleCenter);

  GameObject& market = summaryRow(&root, "Market Info Panel", -56.0f, "S_MARKET_VILLAGE_STOCK");
  roomFields(market, "Capacity", "Loading");
  dlg.marketInfoPanel = &market;

  GameObject& villageList = scrollList(&root, "Scrollable Panel", {20.0f, -94.0f}, {kInnerW, 340.0f});
  dlg.displayPanel = &villageList;
  // Two steps up from the display panel: first the viewport, then the scroll panel itself.
  dlg.scrollablePanel = villageList.parent()->parent();
  dlg.content = &root;
  GameObject& templ = buildGoodBlock(&root, target);
  dlg.templateBlock = &templ;

  // The buttons are placed by their centres: the list above ends at -94 - 340 = -434, then come a
  // gap of 8 and half the height of 50. The row ends at -492, 8 above the tabs.
  const float rowY = -442.0f - 25.0f;
  dlg.btnBuyAll = &layout::iconButton("Btn Buy All", &root, {0.0f, 1.0f}, {20.0f + 72.0f, rowY},
                                      {144.0f, 50.0f}, layout::kButtonFill, target, "doBuyAllItems",
                                      "icon_buy_cargos", "S_MARKET_BUY_ALL_ITEMS", 18, 0, "main_atlas");
  dlg.btnSellAll = &layout::iconButton("Btn Sell All", &root, {0.0f, 1.0f}, {20.0f + 218.0f, rowY},
                                       {144.0f, 50.0f}, layout::kButtonFill, target, "doSellAllItems",
                                       "icon_sell_cargos", "S_MARKET_SELL_ALL_ITEMS", 18, 0, "main_atlas");
  button("Btn Price Change", &root, {0.0f, 1.0f}, {20.0f + 364.0f, rowY}, {144.0f, 50.0f},
         layout::kButtonFill, target, "doViewPriceChange", "S_MARKET_PRICE_CHANGE", 18);
  // Has no click target, as its info shows while the button is held; the dialog gets the object
  // itself through btnViewInfo.
  MyButton& viewInfo = button("Btn View Info", &root, {0.0f, 1.0f}, {20.0f + 510.0f, rowY}, {136.0f, 50.0f},
                              layout::kAccentFill, nullptr, "dummyClick", "S_MARKET_VIEW_INFO", 18);
  dlg.btnViewInfo = &viewInfo.gameObject();

  // The carriage tabs sit in a strip that scrolls sideways when many carriages stand here.
  GameObject& tabs = scrollList(&root, "Carriages Panel", {20.0f, -500.0f}, {kInnerW, 56.0f}, true);
  // The strip keeps its image at zero opacity and loses its shadow, so the tabs seem to stand on
  // the window itself.
  if (auto* img = tabs.parent()->parent()->getComponent<engine::Image>()) img->color.a = 0.0f;
  if (auto* sh = tabs.parent()->parent()->getComponent<engine::Shadow>()) sh->setEnabled(false);
  dlg.carriagesPanel = tabs.parent()->parent();
  dlg.carriageContainer = &tabs;
  GameObject& tab = topLeft("Carriage Template", &root, {}, kTab);
  layout::panel(tab, kTabFill, 3.0f);
  GameObject& tabText = GameObject::create("Text", &tab);
  layout::stretch(tabText, 6, 6, 14, 2);
  label(tabText, "", 18, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  auto& tb = tab.addComponent<TabButton>();
  tb.shiftDistance = kTabShift;
  tb.targetObject = target;
  tb.targetMethodName = "doSelectCarriage";
  dlg.carriageTemplate = &tb;

  GameObject& carriagePanel = topLeft("Carriage Data Panel", &root, {20.0f, -560.0f}, {kInnerW, 34.0f});
  GameObject& cInfo = GameObject::create("Info Panel", &carriagePanel);
  layout::stretch(cInfo, 0, 0, 0, 0);
  textAt("Name", &cInfo, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {230.0f, 30.0f}, "", 20, layout::kTextDark,
         engine::TextAnchor::MiddleLeft);
  // The same child names as in the market row, so capacity and loading are looked up alike under
  // either panel.
  roomFields(cInfo, "Capacity", "Loading");
  dlg.carriageDataPanel = &carriagePanel;

  GameObject& cargo = scrollList(&root, "Carriage Data Scroll", {20.0f, -598.0f}, {kInnerW, 300.0f});
  dlg.carriageDataContainer = &cargo;

  MyButton& close = button("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 50.0f}, {240.0f, 56.0f},
                           layout::kButtonFill, target, "doClose", "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();

  // The mask keeps the window's own buttons away while a pop panel is up.
  GameObject& mask = rect("Mask", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kDlgW, kDlgH});
  layout::image(mask, engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
  auto& maskBtn = mask.addComponent<MyButton>();
  maskBtn.targetObject = target;
  maskBtn.targetMethodName = "doClickMask";
  // The mask is a button as large as the window, so sound and press effect are off to keep a tap
  // on it from feeling like a real button.
  maskBtn.bPlaySound = false;
  maskBtn.bPlayPressEffect = false;
  dlg.mask = &mask;
  buildTradePanel(dlg, &root);
  buildPricePanel(dlg, &root);
  // Below the scene's alert mask, so the bulk confirmations and the alerts come up over the window.
  scene.assignUISiblingIndex(&root, 0);
  root.setActive(true);
  return dlg;
}
