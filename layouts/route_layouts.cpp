/*
 * Builds the route window, in which stops and their trade rules are edited, along with the window,
 * list, label and mask pieces it is put together from. buildRouterDialog takes an inactive root
 * from windowRoot, fills the content area and the bottom row of commands, adds the mask, and then
 * the village and rule panels so that they lie above it. Stops, slots, goods and villages exist
 * here as one hidden template apiece, found and copied by name. Buttons carry the root as target
 * and a method name as a string, which must match a method of the dialog. The root is activated
 * last.
 */
#include "layouts/route_layouts.h"

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/router_dialog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;

namespace {

// Used as anchor and as pivot alike, so that a position means the offset of an object's own
// top-left corner from that of its parent.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
const engine::Color kBlockFill{1.0f, 1.0f, 1.0f, 0.35f};
const engine::Color kSlotFill{0.97f, 0.97f, 0.92f, 1.0f};
// Opaque: what an info panel covers must not show through its numbers.
const engine::Color kInfoFill{0.16f, 0.14f, 0.22f, 1.0f};

constexpr float kDlgW = 600.0f;
constexpr float kDlgH = 940.0f;
// The list is 600 - 24 = 576 wide, which leaves the padding of 10 on either side of a block.
constexpr float kBlockW = 556.0f;
// Room for the name, the slots' held-for-info names under it, the slots and, clear below them, the
// row of commands.
constexpr float kBlockH = 200.0f;
// The slots' top: the name above, and between them the strip where the slots' names show.
constexpr float kSlotTop = -66.0f;
// Six slots take 480 of the trade panel's 532, so the five gaps between them can be 10 at most.
constexpr float kSlotSize = 80.0f;
constexpr float kEntrySize = 80.0f;

// A text-only button with the dialogs' fill and a best-fit label.
MyButton& textButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     GameObject* target, const std::string& method, const std::string& key,
                     const engine::Color& fill = layout::kButtonFill, int fontSize = 20) {
  return layout::sceneButton(name, parent, anchor, pos, size, fill, target, method, key, fontSize);
}

// A button inside a block template: copies of a template do not translate themselves, so the
// label is set in the current language here.
MyButton& templateButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                         GameObject* target, const std::string& method, const std::string& key,
                         const engine::Color& fill, int fontSize) {
  // The key is held back from textButton, so no translation component is attached; the text is
  // looked up once, below, and keeps the language in force at this moment.
  MyButton& b = textButton(name, parent, anchor, pos, size, target, method, "", fill, fontSize);
  // Relies on the button's label being a child named "Text". If it is not found, the button stays
  // blank without any error.
  if (GameObject* t = b.gameObject().findChild("Text"))
    if (auto* txt = t->getComponent<engine::Text>()) txt->setText(MyUtils::getString(key));
  return b;
}

// One of the six rule slots: item, buy/sell mark with the number, the name shown while held.
void buildSlot(GameObject& block, GameObject* root) {
  // Placed at the same corner as the trade panel, (12, -66), but parented to the block, so the
  // panel itself starts out empty.
  GameObject& slot =
      rect("Trade Slot Template", &block, kTopLeft, kTopLeft, {12.0f, kSlotTop}, {kSlotSize, kSlotSize});
  layout::panel(slot, kSlotFill, 3.0f);
  MyButton& b = slot.addComponent<MyButton>();
  b.targetObject = root;
  b.targetMethodName = "doClickTradeSlot";
  // The slot is its own visible face here, so the stored colour has to be the fill it was just
  // given.
  b.displayImageObject = &slot;
  b.orgDisplayImgColor = kSlotFill;
  GameObject& img = rect("Image", &slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 8.0f}, {52.0f, 52.0f});
  // Here and in the parts below raycasts are off, so that a press anywhere on the slot reaches the
  // slot's button.
  layout::image(img, engine::Color::white()).raycastTarget = false;
  GameObject& num =
      rect("Number Panel", &slot, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 2.0f}, {kSlotSize - 6.0f, 22.0f});
  layout::image(num, engine::Color(0.0f, 0.0f, 0.0f, 0.45f)).raycastTarget = false;
  GameObject& icon = rect("Icon", &num, {0.0f, 0.5f}, {0.0f, 0.5f}, {2.0f, 0.0f}, {20.0f, 20.0f});
  layout::image(icon, engine::Color::white()).raycastTarget = false;
  trade_layout::label("Number", &num, {1.0f, 0.5f}, {-3.0f, 0.0f}, {50.0f, 22.0f}, 16, layout::kTextLight);
  // Its bottom edge sits 2 above the slot's top, so it lies outside the slot, in the strip under
  // the stop's name. It is 86 wide, 3 more than the slot on either side, so gaps narrower than 6
  // would make neighbouring names touch.
  GameObject& info =
      rect("Info Panel", &slot, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 2.0f}, {kSlotSize + 6.0f, 26.0f});
  layout::image(info, kInfoFill).raycastTarget = false;
  trade_layout::label("Text", &info, {0.5f, 0.5f}, {}, {kSlotSize + 2.0f, 24.0f}, 14, layout::kTextLight);
  info.setActive(false);
  slot.setActive(false);
}

// A stop: village name, the six slots, the stop's commands.
GameObject& buildStopBlock(GameObject* content, GameObject* root) {
  GameObject& block = rect("Template Block", content, kTopLeft, kTopLeft, {}, {kBlockW, kBlockH});
  // Fully transparent, it gives the block's button an area to be hit on; the visible fill is the
  // separate background, which ignores the pointer.
  layout::image(block, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  MyButton& pick = block.addComponent<MyButton>();
  pick.targetObject = root;
  pick.targetMethodName = "doClickBlock";
  pick.bPlayPressEffect = false;
  GameObject& bg = rect("BG", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kBlockW, kBlockH});
  // Created first among the children so that name, slots and commands are drawn over it.
  layout::panel(bg, kBlockFill, 3.0f).raycastTarget = false;
  // The name's box ends above the strip of the slots' names (26 high, 2 above the slots).
  trade_layout::label("Name", &block, kTopLeft, {12.0f, -4.0f}, {300.0f, 32.0f}, 24, layout::kTextDark);
  GameObject& trade =
      rect("Trade Panel", &block, kTopLeft, kTopLeft, {12.0f, kSlotTop}, {kBlockW - 24.0f, kSlotSize});
  (void)trade;
  buildSlot(block, root);
  // Covers the block's top right corner, x = 374 to 546, while the name's box ends at 312, so the
  // two can show together.
  GameObject& loc = templateButton("Location Button", &block, {1.0f, 1.0f}, {-96.0f, -21.0f}, {172.0f, 34.0f},
                                   root, "doNavigate", "S_ROUTE_LOCATE", layout::kAccentFill, 18)
                        .gameObject();
  // Starts hidden, like the paste button below; showing it is left to the code that fills the
  // copies.
  loc.setActive(false);
  // `name` is the child's object name, `method` the dialog's method called on a click, and `key`
  // the text to look up for the label.
  struct Cmd {
    const char* name;
    const char* method;
    const char* key;
  } cmds[] = {
      {"Up Button", "doShiftUp", "S_ROUTE_UP"},
      {"Down Button", "doShiftDown", "S_ROUTE_DOWN"},
      {"Proceed Button", "doProceedSpot", "S_ROUTE_GO"},
      {"Delete Button", "doDeleteSpot", "S_ROUTE_DELETE"},
      {"Copy Rule Button", "doCopyRules", "S_ROUTE_COPY"},
      {"Paste Rule Button", "doPasteRules", "S_ROUTE_PASTE"},
  };
  // Six commands fit the block's width, the paste button's included.
  const float w = 84.0f, gap = 6.0f;
  // Buttons are placed by their centres, so the first is at 12 + 42 = 54 and the next ones follow
  // in steps of 90. The sixth is at 504 and ends at 546, inside the block's 556; a seventh would
  // not fit.
  float x = 12.0f + w / 2.0f;
  for (const Cmd& c : cmds) {
    // Wrapped in std::string to compare the characters; comparing the two pointers would not be
    // reliable.
    const engine::Color fill =
        std::string(c.name) == "Delete Button" ? layout::kDangerFill : layout::kButtonFill;
    GameObject& btn =
        templateButton(c.name, &block, {0.0f, 0.0f}, {x, 24.0f}, {w, 36.0f}, root, c.method, c.key, fill, 18)
            .gameObject();
    // Last in the row, so hiding it leaves no hole between the others.
    if (std::string(c.name) == "Paste Rule Button") btn.setActive(false);
    x += w + gap;
  }
  // The template itself stays out of sight, so copies have to be activated after they are made.
  block.setActive(false);
  return block;
}

// The rule editor: the chosen good, buy or sell, the number, the item picker.
MyPopupPanel& buildTradePanel(GameObject& root, RouterDialog& dlg) {
  GameObject& pop =
      rect("Pop Trade Panel", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {572.0f, 780.0f});
  layout::panel(pop, layout::kPopPanelFill, 5.0f);
  auto& panel = pop.addComponent<MyPopupPanel>();
  GameObject* target = &root;
  GameObject& op =
      rect("Operation Panel", &pop, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {540.0f, 200.0f});
  trade_layout::label("Item Name", &op, {0.5f, 1.0f}, {0.0f, 0.0f}, {520.0f, 36.0f}, 26, layout::kTextDark);
  // Both mode buttons call the same method; the last argument, 0 for buy and 1 for sell, is what
  // tells them apart.
  dlg.btnBuyMode = &trade_layout::modeButton("Btn Buy Mode", &op, {0.5f, 1.0f}, {-100.0f, -64.0f},
                                             {180.0f, 44.0f}, target, "doChangeTradeMode", "S_ROUTE_BUY", 0);
  dlg.btnSellMode =
      &trade_layout::modeButton("Btn Sell Mode", &op, {0.5f, 1.0f}, {100.0f, -64.0f}, {180.0f, 44.0f}, target,
                                "doChangeTradeMode", "S_ROUTE_SELL", 1);
  // The number between its signed steps.
  const int steps[] = {-100, -10, -1, 1, 10, 100};
  // Centres matching `steps` by index. With buttons 56 wide the inner pair ends at -72 and 72,
  // which leaves 7 on either side of the 130-wide number box. A new step needs an entry in both
  // arrays and a higher loop bound.
  const float xs[] = {-228.0f, -160.0f, -100.0f, 100.0f, 160.0f, 228.0f};
  for (int i = 0; i < 6; ++i) {
    // to_string already writes the minus, so a sign is added to positive steps alone: 10 gives
    // "+10" and -10 gives "-10". The text serves as label and as part of the object's name, while
    // the number itself travels as the button's parameter.
    const std::string text = (steps[i] > 0 ? "+" : "") + std::to_string(steps[i]);
    MyButton& b =
        layout::sceneButton("Btn Adjust " + text, &op, {0.5f, 1.0f}, {xs[i], -122.0f}, {56.0f, 44.0f},
                            layout::kButtonFill, target, "doAdjustTradeNumber", "", 18, steps[i]);
    // The label is a number and has no translation key, so it is written directly.
    if (GameObject* t = b.gameObject().findChild("Text"))
      if (auto* txt = t->getComponent<engine::Text>()) txt->setText(text);
  }
  GameObject& num = rect("Lbl Number", &op, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -122.0f}, {130.0f, 44.0f});
  layout::panel(num, kSlotFill, 3.0f);
  GameObject& numText = GameObject::create("Text", &num);
  layout::stretch(numText, 4, 4, 2, 2);
  dlg.lblPopTradeNumber =
      &layout::text(numText, "0", 26, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  // Ends at -178 - 22 = -200, exactly the bottom of the operation panel. That panel starts at -10,
  // so the picker at -218 follows with a gap of 8.
  dlg.btnSubmitTrade = &textButton("Btn Submit", &op, {0.5f, 1.0f}, {-96.0f, -178.0f}, {180.0f, 44.0f},
                                   target, "doSubmitTradeRule", "S_YES", layout::kAccentFill, 22);
  textButton("Btn Cancel", &op, {0.5f, 1.0f}, {96.0f, -178.0f}, {180.0f, 44.0f}, target, "doCancelTradeRule",
             "S_CANCEL", layout::kCancelColor, 22);
  // The picker: the clear entry first, then every unlocked good.
  GameObject& display = trade_layout::scrollArea(&pop, {14.0f, -218.0f}, {544.0f, 490.0f},
                                                 engine::Color(1.0f, 1.0f, 1.0f, 0.3f));
  (void)display;
  GameObject& entry = rect("Template Block", &pop, kTopLeft, kTopLeft, {}, {kEntrySize, kEntrySize});
  // The entry's own image is its selection frame: only it follows the entry's opacity.
  layout::image(entry, engine::Color(MyColor::gold.r, MyColor::gold.g, MyColor::gold.b, 0.0f));
  MyButton& choose = entry.addComponent<MyButton>();
  choose.targetObject = target;
  choose.targetMethodName = "doChooseItem";
  // Smaller than the entry by 8, it leaves a rim of 4 in which the gold frame can show. Without it
  // the frame would fill the whole entry.
  GameObject& face =
      rect("Face", &entry, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kEntrySize - 8.0f, kEntrySize - 8.0f});
  layout::image(face, kSlotFill).raycastTarget = false;
  GameObject& img = rect("Image", &entry, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {56.0f, 56.0f});
  layout::image(img, engine::Color::white()).raycastTarget = false;
  GameObject& prod = layout::icon("Icon Production", &entry, "icon_hammer", "main_atlas", {1.0f, 1.0f},
                                  {-14.0f, -14.0f}, {22.0f, 22.0f});
  // Hidden in the template, so a copy shows the mark only after it is switched on for its good.
  prod.setActive(false);
  GameObject& info =
      rect("Info Panel", &entry, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 2.0f}, {kEntrySize - 6.0f, 24.0f});
  layout::image(info, kInfoFill).raycastTarget = false;
  // Built while the info panel is still active; hiding the parent afterwards hides the arrow and
  // its number with it.
  trade_layout::priceChangePanel(&info, {0.5f, 0.5f}, {});
  info.setActive(false);
  entry.setActive(false);
  // With no target and no method, a click calls nothing by name; the dialog works with the button
  // through btnViewPriceChange.
  MyButton& view = textButton("Btn View Price Change", &pop, {0.5f, 0.0f}, {0.0f, 34.0f}, {300.0f, 44.0f},
                              nullptr, "", "S_ROUTE_PRICE_CHANGE", layout::kAccentFill, 20);
  view.bHandleClickBySelf = true;
  dlg.btnViewPriceChange = &view;
  pop.setActive(false);
  return panel;
}

// The village picker for a new stop: the villages with an association.
MyPopupPanel& buildVillagePanel(GameObject& root) {
  GameObject& pop = rect("Pop Village Panel", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {420.0f, 640.0f});
  layout::panel(pop, layout::kPopPanelFill, 5.0f);
  auto& panel = pop.addComponent<MyPopupPanel>();
  trade_layout::label("Title", &pop, {0.5f, 1.0f}, {0.0f, -12.0f}, {380.0f, 36.0f}, 24, layout::kTextDark,
                      "S_ROUTE_CHOOSE_VILLAGE");
  // The returned display panel is dropped, so it has to be reached through the names "Scrollable
  // Panel", "Viewport" and "Display Panel".
  trade_layout::scrollArea(&pop, {20.0f, -56.0f}, {380.0f, 500.0f}, engine::Color(1.0f, 1.0f, 1.0f, 0.3f));
  // At 360 wide an entry leaves 10 on either side within the list's 380.
  GameObject& entry = rect("Template Block", &pop, kTopLeft, kTopLeft, {}, {360.0f, 48.0f});
  layout::panel(entry, kSlotFill, 3.0f);
  MyButton& b = entry.addComponent<MyButton>();
  // Unlike the rule panel's builder this one does not touch the dialog: the caller stores the
  // returned panel, and a chosen village arrives at the root by method name.
  b.targetObject = &root;
  b.targetMethodName = "doChooseVillage";
  b.displayImageObject = &entry;
  b.orgDisplayImgColor = kSlotFill;
  trade_layout::label("Text", &entry, {0.5f, 0.5f}, {}, {340.0f, 44.0f}, 22, layout::kTextDark);
  entry.setActive(false);
  textButton("Btn Cancel", &pop, {0.5f, 0.0f}, {0.0f, 40.0f}, {200.0f, 48.0f}, &root, "hidePopVillagePanel",
             "S_CANCEL", layout::kCancelColor, 22);
  pop.setActive(false);
  return panel;
}

}  // namespace

namespace trade_layout {

// Returns the root still inactive, so that the caller can add the dialog component and fill its
// fields first. The caller then has to activate it, or the window never shows.
GameObject& windowRoot(GameObject& canvas, const std::string& name, const std::string& titleKey, Vec2 size,
                       Vec2 pos) {
  GameObject& root = rect(name, &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  root.setActive(false);
  layout::panel(root, layout::kPanelFill, 6.0f);
  // The title keeps 20 free on both sides: a window 600 wide gets a title box of 560.
  GameObject& title =
      rect("Title", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {size.x - 40.0f, 40.0f});
  layout::text(title, "", 30, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  layout::translated(title, titleKey);
  return root;
}

// Makes the scroll panel, its clipping viewport and the display panel inside, and returns the
// innermost. The outer panel is two parents up, which is how buildRouterDialog finds it.
GameObject& scrollArea(GameObject* parent, Vec2 pos, Vec2 size, const engine::Color& fill) {
  GameObject& scroll = rect("Scrollable Panel", parent, kTopLeft, kTopLeft, pos, size);
  layout::image(scroll, fill);
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  sr.horizontal = false;
  GameObject& viewport = GameObject::create("Viewport", &scroll);
  layout::stretch(viewport, 0, 0, 0, 0);
  // The lists put their display panel at (0, 0): the viewport's top-left corner.
  if (auto* r = viewport.getComponent<engine::RectTransform>()) r->pivot = kTopLeft;
  viewport.addComponent<engine::RectMask2D>();
  // As wide as the view but with no height: whoever fills the list must set the height, or there
  // is nothing to scroll.
  GameObject& display = rect("Display Panel", &viewport, kTopLeft, kTopLeft, {}, {size.x, 0.0f});
  sr.content = display.getComponent<engine::RectTransform>();
  sr.viewport = viewport.getComponent<engine::RectTransform>();
  return display;
}

GameObject& label(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, int fontSize,
                  const engine::Color& color, const std::string& key) {
  // The anchor doubles as the pivot, so the box grows inwards from the edge it is tied to: anchor
  // x = 1 with pos x = -8 puts its right edge 8 inside the parent's.
  GameObject& obj = rect(name, parent, anchor, anchor, pos, size);
  // The alignment follows the anchor, so text hugs the side it hangs from: 0 reads left, 0.5
  // centred and 1 right. Anchors from 0.25 to 0.75 count as the middle.
  const engine::TextAnchor align = anchor.x < 0.25f   ? engine::TextAnchor::MiddleLeft
                                   : anchor.x > 0.75f ? engine::TextAnchor::MiddleRight
                                                      : engine::TextAnchor::MiddleCenter;
  engine::Text& t = layout::text(obj, "", fontSize, color, align);
  // A long text shrinks down to size 10 to stay in its box. With an empty key it remains blank
  // until it is written by other code.
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = fontSize;
  t.resizeTextMinSize = 10;
  t.raycastTarget = false;
  if (!key.empty()) layout::translated(obj, key);
  return obj;
}

GameObject& priceChangePanel(GameObject* parent, Vec2 anchor, Vec2 pos) {
  GameObject& panel = rect("Price Change Panel", parent, anchor, anchor, pos, {70.0f, 22.0f});
  // The icon is placed by its centre: 16 wide around x = 10 it ends at 18, and the text takes the
  // right 50 of the 70, starting at 20.
  GameObject& arrow = layout::icon("Image", &panel, "pointer_arrow", "main_atlas", {0.0f, 0.5f},
                                   {10.0f, 0.0f}, {16.0f, 16.0f});
  (void)arrow;
  label("Text", &panel, {1.0f, 0.5f}, {0.0f, 0.0f}, {50.0f, 22.0f}, 16, MyColor::green);
  return panel;
}

// Call it after the window's own widgets are made and before its pop panels, as sibling order
// decides what the mask covers. It stretches over the whole root, so it needs no size and fits
// windows of different dimensions.
GameObject& dialogMask(GameObject& root, MyDialog& dlg) {
  GameObject& mask = rect("Mask", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
  layout::stretch(mask, 0, 0, 0, 0);
  layout::image(mask, engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
  MyButton& b = mask.addComponent<MyButton>();
  b.targetObject = &root;
  b.targetMethodName = "doClickMask";
  b.bPlayPressEffect = false;
  // Starts hidden, otherwise it would darken the window and take the clicks meant for it.
  mask.setActive(false);
  dlg.mask = &mask;
  return mask;
}

MyButton& modeButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     GameObject* target, const std::string& method, const std::string& key, int param) {
  MyButton& b = layout::sceneButton(name, parent, anchor, pos, size, MyColor::textColorLighter, target,
                                    method, key, 22, param);
  // Created after the button's label, the background would cover it, so it is moved to the front
  // of the child list below to be drawn first. It ignores raycasts, which leaves the click to the
  // button.
  GameObject& bg = rect("BG", &b.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  layout::image(bg, MyColor::textColorLighter).raycastTarget = false;
  bg.setAsFirstSibling();
  return b;
}

}  // namespace trade_layout

RouterDialog& RouteLayouts::buildRouterDialog(GameObject& canvas) {
  GameObject& root = trade_layout::windowRoot(canvas, "Router Dialog", "S_ROUTE_DLG_TITLE", {kDlgW, kDlgH});
  RouterDialog& dlg = root.addComponent<RouterDialog>();
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  dlg.contentPadding = 10.0f;
  dlg.contentGapY = 10.0f;
  GameObject& content =
      rect("Content", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -58.0f}, {kDlgW - 24.0f, 760.0f});
  dlg.content = &content;
  GameObject& info = rect("Info Panel", &content, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kDlgW - 24.0f, 40.0f});
  // From x = 8 to 258; the status box, 300 wide and 8 in from the right edge of 576, begins at
  // 268, so the two never meet.
  trade_layout::label("Name", &info, {0.0f, 0.5f}, {8.0f, 0.0f}, {250.0f, 36.0f}, 22, layout::kTextDark);
  trade_layout::label("Status", &info, {1.0f, 0.5f}, {-8.0f, 0.0f}, {300.0f, 36.0f}, 22, layout::kTextDark);
  // The info row takes 40, then come a gap of 4 and 716 of list, which add up to the content's
  // 760.
  GameObject& display = trade_layout::scrollArea(&content, {0.0f, -44.0f}, {kDlgW - 24.0f, 716.0f},
                                                 engine::Color(1.0f, 1.0f, 1.0f, 0.18f));
  dlg.displayPanel = &display;
  dlg.scrollablePanel = display.parent() ? display.parent()->parent() : nullptr;
  dlg.templateBlock = &buildStopBlock(&content, &root);
  // Has to equal the size of the template built above; both come from the same constants.
  dlg.blockSize = {kBlockW, kBlockH};
  MyButton& add = textButton("Add Button", &content, kTopLeft, {}, {kBlockW, 64.0f}, &root, "doAddSpot",
                             "S_ROUTE_ADD_SPOT", layout::kAccentFill, 24);
  // Placed by its top-left corner like the blocks.
  if (auto* r = add.gameObject().getComponent<engine::RectTransform>()) r->pivot = kTopLeft;
  add.gameObject().setActive(false);
  dlg.btnAdd = &add;
  // The route's commands along the bottom.
  MyButton& sw =
      layout::iconButton("Btn Switch Status", &root, {0.0f, 0.0f}, {50.0f, 50.0f}, {64.0f, 64.0f},
                         layout::kAccentFill, &root, "doSwitchStatus", "icon_play", {}, 24, 0, "main_atlas");
  dlg.btnSwitchStatus = &sw;
  // Copy and paste occupy the same rectangle, x = 91 to 281, so one of them has to be hidden while
  // the other is in use.
  dlg.btnCopy = &textButton("Btn Copy", &root, {0.0f, 0.0f}, {186.0f, 50.0f}, {190.0f, 56.0f}, &root,
                            "doCopy", "S_ROUTE_COPY_ROUTE");
  dlg.btnPaste = &textButton("Btn Paste", &root, {0.0f, 0.0f}, {186.0f, 50.0f}, {190.0f, 56.0f}, &root,
                             "doPaste", "S_ROUTE_PASTE_ROUTE");
  MyButton& viewInfo =
      layout::iconButton("Btn View Info", &root, {1.0f, 0.0f}, {-214.0f, 50.0f}, {64.0f, 64.0f},
                         layout::kButtonFill, nullptr, "", "icon_info", {}, 24, 0, "main_atlas");
  // No target and no method are given, so the dialog receives the button's object and works with
  // it directly.
  viewInfo.bHandleClickBySelf = true;
  dlg.btnViewInfo = &viewInfo.gameObject();
  MyButton& close = textButton("Btn Close", &root, {1.0f, 0.0f}, {-96.0f, 50.0f}, {150.0f, 56.0f}, &root,
                               "doClose", "S_CLOSE", layout::kButtonFill, 24);
  dlg.btnClose = &close.gameObject();
  // This position matters: the commands above fall under the mask, and the two pop panels built
  // next lie over it and stay usable.
  trade_layout::dialogMask(root, dlg);
  dlg.popVillagePanel = &buildVillagePanel(root);
  dlg.popTradePanel = &buildTradePanel(root, dlg);
  // By now the dialog's fields set here are filled in and the mask and pop panels are hidden, so
  // activation shows the plain window.
  root.setActive(true);
  return dlg;
}
