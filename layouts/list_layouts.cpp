/*
 * Hands out seven list windows, building each the first time a scene asks for it. A public call
 * looks for the window by name under the scene's UI canvas and builds it only when it is not
 * found; without a canvas it returns nullptr. Building runs in a fixed order: window() makes the
 * inactive frame with title, list and close button, the builder adds its tools, a hidden row
 * template and pop panels and stores them in the dialog's fields, and finish() orders and
 * activates the window. No rows are made here. Buttons reach the dialog through the root object
 * and a method name held as a string.
 */
#include "layouts/list_layouts.h"

#include <string>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/carriage_list_dialog.h"
#include "dialogs/daily_reward_dialog.h"
#include "dialogs/message_list_dialog.h"
#include "dialogs/note_dialog.h"
#include "dialogs/notify_dialog.h"
#include "dialogs/search_item_dialog.h"
#include "dialogs/village_list_dialog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/base/base_scene.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using layout::rect;

namespace {

// The list windows' look: the dialogs' sky panel, dark slate rows with light text (the green, red
// and yellow figures read on them), and a paper-light row for the notebook's highlight.
constexpr float kTitleH = 66.0f;
// Height kept free under the list for the close button. A window with a second row of buttons
// passes its own value to window().
constexpr float kFooterH = 96.0f;
// Height of the row of tools between the title and the list; windows without tools pass 0 and
// their list moves up by this much.
constexpr float kHeaderH = 62.0f;
const engine::Color kRowFill = layout::kBarFill;
// The pop panels over a list: the windows' own cyan, their rows and cards dark like the lists' rows.
const engine::Color kPopFill = layout::kPanelFill;
// Captions over the figures on the dark rows.
const engine::Color kCaption{0.72f, 0.78f, 0.88f, 1.0f};
const engine::Color kMaskFill{0.05f, 0.05f, 0.1f, 0.45f};
// Alpha 0, so a note's row shows the light panel behind it. That is why its text is dark while the
// rows on kRowFill have light text.
const engine::Color kHighlight{1.0f, 1.0f, 1.0f, 0.0f};
const std::string kMainSheet = "main_atlas";
const Vec2 kTopLeft{0.0f, 1.0f};

// A text of fixed size that shrinks long translations to fit.
engine::Text& label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                    int fontSize, const engine::Color& color, TextAnchor align, const std::string& key = {}) {
  GameObject& o = rect(name, parent, anchor, pivot, pos, size);
  engine::Text& t = layout::text(o, "", fontSize, color, align);
  // The text shrinks between its full size and 12, so fontSize must not be below 12. The calls
  // here use 16 to 32.
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = fontSize;
  t.resizeTextMinSize = 12;
  t.raycastTarget = false;
  // Without a key the text stays empty, to be written by the window's own code.
  if (!key.empty()) {
    layout::translated(o, key);
    // Copies of a row template do not carry the translator: they keep the text it has now.
    t.setText(MyUtils::getString(key));
  }
  return t;
}

// A text that wraps and grows downward; rows measure it for their height.
engine::Text& wrapText(GameObject* parent, const std::string& name, float left, float right, float top,
                       int fontSize, const engine::Color& color) {
  GameObject& o = GameObject::create(name, parent);
  // The text is tied to the row's edges and not to a size, so it widens and grows with the row. It
  // may run over the bottom edge instead of being cut, which keeps all lines visible while the
  // row's height is worked out.
  layout::stretch(o, left, right, 5.0f, top);
  engine::Text& t = layout::text(o, "", fontSize, color, TextAnchor::UpperLeft);
  t.verticalOverflow = engine::VerticalWrapMode::Overflow;
  t.raycastTarget = false;
  return t;
}

GameObject& sheetIcon(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                      Vec2 pos, Vec2 size) {
  return layout::icon(name, parent, sprite, kMainSheet, anchor, pos, size);
}

// The list area: "Scrollable Panel" / "Viewport" / "Display Panel", the display growing downward
// from the top-left corner.
GameObject& scrollArea(GameObject* parent, Vec2 pos, Vec2 size, engine::Ref<engine::ScrollRect>* outRect) {
  // Three levels: the scrolling panel, the viewport that clips, and the display that moves inside
  // it. The display is as wide as the area and starts with height 0, to be set once rows are
  // placed. Code here and in the dialogs depends on these names and this depth.
  GameObject& scroll = rect("Scrollable Panel", parent, {0.5f, 1.0f}, {0.5f, 1.0f}, pos, size);
  layout::image(scroll, engine::Color(0.0f, 0.0f, 0.0f, 0.08f));
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  sr.horizontal = false;
  GameObject& viewport = GameObject::create("Viewport", &scroll);
  // stretch() also sets the pivot to the centre, so the viewport's own pivot has to be set after
  // it. With no insets the rect fills the panel under either pivot.
  layout::stretch(viewport, 0, 0, 0, 0);
  // The display's local origin is the viewport's top-left corner.
  viewport.getComponent<engine::RectTransform>()->pivot = kTopLeft;
  viewport.addComponent<engine::RectMask2D>();
  // Top-left pivot and the viewport's width: rows are placed from the panel's top-left corner.
  GameObject& display = rect("Display Panel", &viewport, kTopLeft, kTopLeft, {}, {size.x, 0.0f});
  auto* dr = display.getComponent<engine::RectTransform>();
  sr.content = dr;
  sr.viewport = viewport.getComponent<engine::RectTransform>();
  // Pop panels pass nullptr, as no field of the dialog holds their ScrollRect.
  if (outRect) *outRect = &sr;
  return display;
}

// A row template: a dark stripe that answers clicks with `method` on the window.
GameObject& rowTemplate(GameObject& root, Vec2 size, const std::string& method,
                        const engine::Color& fill = kRowFill) {
  // The template is a child of the window and not of the display, so clearing the list leaves it
  // alone. It is inactive, so a copy must be activated to be seen.
  GameObject& block = rect("Template Block", &root, kTopLeft, kTopLeft, {}, size);
  layout::image(block, fill);
  // An empty method leaves the row without a button: the daily reward and return notify rows do
  // not answer clicks themselves.
  if (!method.empty()) {
    MyButton& b = block.addComponent<MyButton>();
    b.targetObject = &root;
    b.targetMethodName = method;
  }
  block.setActive(false);
  return block;
}

// Makes the frame the seven windows share and puts the dialog D on its root. The canvas is used
// unchecked, so a caller must have tested scene.UICanvas, as the public functions do. The root is
// switched off before D is added and stays off until finish(), so the builders can fill the fields
// of a window that is not yet running. The name must be the one the public function searches for;
// otherwise each call would build another window.
template <class D>
D& window(BaseScene& scene, const std::string& name, const std::string& titleKey, Vec2 size, float headerH,
          float footerH = kFooterH) {
  GameObject* canvas = scene.UICanvas.get();
  GameObject& root = rect(name, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -24.0f}, size);
  root.setActive(false);
  layout::panel(root, layout::kPanelFill, 6.0f);
  D& dlg = root.addComponent<D>();
  dlg.scene = &scene;
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  dlg.lblTitle = &label(&root, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {size.x - 48.0f, 40.0f},
                        32, layout::kTextDark, TextAnchor::MiddleCenter, titleKey);
  // What is left after title, tools and footer. For the carriage list, 860 - 66 - 62 - 96 = 636
  // high and 600 - 40 = 560 wide, starting 128 below the top edge. For the return notice, 420 - 66
  // - 0 - 170 = 184, room for its one row of 120.
  const Vec2 areaSize{size.x - 40.0f, size.y - kTitleH - headerH - footerH};
  GameObject& display = scrollArea(&root, {0.0f, -kTitleH - headerH}, areaSize, &dlg.scrollRect);
  dlg.displayPanel = &display;
  // Two levels up from the display: past the viewport to the scrolling panel that scrollArea()
  // made.
  dlg.scrollablePanel = display.parent()->parent();
  dlg.content = dlg.scrollablePanel.get();
  MyButton& close = layout::sceneButton("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 46.0f}, {220.0f, 56.0f},
                                        layout::kButtonFill, &root, "doClose", "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();
  return dlg;
}

// The window's own mask over its content; a click on it hides the mask and the pop panels.
void windowMask(MyDialog& dlg) {
  GameObject& root = dlg.gameObject();
  // Call this after the list and the row template and before the pop panels. Later children stand
  // in front, so the mask then covers the list and the pop panels stay above it. The size given
  // here does not matter, as stretch() replaces it with the window's full area.
  GameObject& mask = rect("Mask", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
  layout::stretch(mask, 0, 0, 0, 0);
  layout::image(mask, kMaskFill);
  MyButton& b = mask.addComponent<MyButton>();
  b.targetObject = &root;
  b.targetMethodName = "doClickMask";
  dlg.mask = &mask;
}

// A pop panel over the window's mask: "Title", its own list area, "Template Block", "Empty Text"
// and a close button.
MyPopupPanel& popPanel(MyDialog& dlg, const std::string& name, Vec2 size, const std::string& titleKey,
                       const std::string& closeMethod, Vec2 templSize, float bottomH) {
  // The list starts 62 below the top and ends 12 + bottomH above the bottom. With 660 and a
  // bottomH of 76 it is 660 - 74 - 76 = 510 high and leaves 88 for a button; with 640 and 0 it is
  // 566 high with a margin of 12. The panel's parts are found later by their names, so a caller
  // adds its row's content to the "Template Block" made here.
  GameObject& root = dlg.gameObject();
  GameObject& pop = rect(name, &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  layout::panel(pop, kPopFill, 4.0f);
  MyPopupPanel& p = pop.addComponent<MyPopupPanel>();
  label(&pop, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {size.x - 110.0f, 40.0f}, 32,
        layout::kTextDark, TextAnchor::MiddleCenter, titleKey);
  scrollArea(&pop, {0.0f, -62.0f}, {size.x - 24.0f, size.y - 74.0f - bottomH}, nullptr);
  GameObject& templ = rect("Template Block", &pop, kTopLeft, kTopLeft, {}, templSize);
  layout::image(templ, kRowFill);
  templ.setActive(false);
  engine::Text& empty = label(&pop, "Empty Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size.x - 60.0f, 40.0f}, 24,
                              layout::kTextDark, TextAnchor::MiddleCenter, "S_NO_DATA");
  // Hidden at first, so an empty list does not claim to have no data before it has been filled.
  empty.gameObject().setActive(false);
  layout::closeCross(&pop, &root, closeMethod);
  pop.setActive(false);
  return p;
}

// A sort-mode button with its code-set "Text", and the direction button whose arrow flips.
void sortButtons(MyDialog& dlg, float width, engine::Ref<GameObject>& sortingPanel,
                 engine::Ref<GameObject>& iconSortDir) {
  GameObject& root = dlg.gameObject();
  // The middle of the tools row, raised by 4: -66 - 31 + 4 = -93. The note and village windows
  // repeat this sum for their own buttons; keep them equal, or the row gets uneven.
  const float y = -kTitleH - kHeaderH / 2.0f + 4.0f;
  MyButton& sort =
      layout::sceneButton("Sorting Panel", &root, {0.0f, 1.0f}, {20.0f + width / 2.0f, y}, {width, 48.0f},
                          layout::kButtonFill, &root, "doSwitchSortMode", "", 24);
  sortingPanel = &sort.gameObject();
  // The sort button's left edge is at 20. With a width of 380 it ends at 400, and this 60 wide
  // button around x = 440 covers 410 to 470, a gap of 10.
  MyButton& dir = layout::iconButton("Btn Sort Dir", &root, {0.0f, 1.0f}, {20.0f + width + 40.0f, y},
                                     {60.0f, 48.0f}, layout::kButtonFill, &root, "doSwitchSortDirection",
                                     "pointer_arrow", {}, 24, 0, kMainSheet);
  // Keeps the picture inside the button, so flipping the arrow leaves the button itself as it is.
  iconSortDir = dir.gameObject().findChild("Image");
}

// Returns nullptr when there is no canvas, no child of that name, or a child without the component
// D. The callers take all three as "not built yet" and then test the canvas themselves.
template <class D>
D* findOrNull(BaseScene& scene, const std::string& name) {
  GameObject* canvas = scene.UICanvas.get();
  if (!canvas) return nullptr;
  GameObject* obj = canvas->findChild(name);
  return obj ? obj->getComponent<D>() : nullptr;
}

// Built after the scene: kept under its alert mask, so the questions the window asks come above it.
void finish(MyDialog& dlg) {
  if (MyScene* s = dlg.scene.get()) s->assignUISiblingIndex(&dlg.gameObject(), 0);
  // Last step of a builder: by now the template, the mask and the pop panels are in the dialog's
  // fields. Anything the dialog needs when it becomes active must be set before this line.
  dlg.gameObject().setActive(true);
}

// --- Windows ---

SearchItemDialog& buildSearchItem(BaseScene& scene) {
  constexpr Vec2 kSize{600.0f, 820.0f};
  constexpr Vec2 kBlock{100.0f, 112.0f};
  auto& dlg = window<SearchItemDialog>(scene, "Search Item Dialog", "S_SEARCH_ITEM_TITLE", kSize, 0.0f);
  GameObject& root = dlg.gameObject();
  // Five blocks of 100 and four gaps of 10 take 540 of the list's 560. A sixth would need 650, so
  // a wider block means fewer per row.
  dlg.numberPerRow = 5;
  dlg.contentGapX = 10.0f;
  dlg.contentGapY = 10.0f;
  dlg.blockSize = kBlock;
  GameObject& block = rowTemplate(root, kBlock, "doClickBlock");
  sheetIcon(&block, "Image", "icon_unknown_product", {0.5f, 1.0f}, {0.0f, -38.0f}, {60.0f, 60.0f});
  label(&block, "Name", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {kBlock.x - 8.0f, 38.0f}, 16,
        layout::kTextLight, TextAnchor::MiddleCenter);
  dlg.templateBlock = &block;
  windowMask(dlg);
  MyPopupPanel& pop =
      popPanel(dlg, "Pop Data Panel", {560.0f, 640.0f}, "", "hidePopDataPanel", {510.0f, 56.0f}, 0.0f);
  // Searched from the pop panel and not from the root, because the window's own row template has
  // the same name.
  GameObject* row = pop.gameObject().findChild("Template Block");
  label(row, "Name", {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 0.0f}, {230.0f, 44.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  // The row is 510 wide: the name ends at 242, this panel covers 256 to 376, and the two icons
  // stand around 426 and 476, counted from the right edge.
  GameObject& change =
      rect("Price Change Panel", row, {0.0f, 0.5f}, {0.0f, 0.5f}, {256.0f, 0.0f}, {120.0f, 44.0f});
  // Its pivot at the bottom: turned over for a fall, it is lifted back by its height.
  GameObject& arrow =
      sheetIcon(&change, "Image", "pointer_arrow", {0.0f, 0.5f}, {14.0f, -12.0f}, {24.0f, 24.0f});
  // With the pivot on the bottom edge, y = -12 centres the 24 high arrow in the row: it covers -12
  // to 12. Another arrow size needs another y.
  arrow.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
  label(&change, "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, 0.0f}, {88.0f, 40.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  // Both marks start hidden, so a copied row shows neither until the window decides which apply to
  // that village.
  sheetIcon(row, "Icon Production", "icon_hammer", {1.0f, 0.5f}, {-84.0f, 0.0f}, {36.0f, 36.0f})
      .setActive(false);
  sheetIcon(row, "Icon Import", "icon_buy_cargos", {1.0f, 0.5f}, {-34.0f, 0.0f}, {36.0f, 36.0f})
      .setActive(false);
  dlg.popDataPanel = &pop;
  finish(dlg);
  return dlg;
}

CarriageListDialog& buildCarriageList(BaseScene& scene) {
  constexpr Vec2 kSize{600.0f, 860.0f};
  constexpr Vec2 kRow{540.0f, 84.0f};
  auto& dlg =
      window<CarriageListDialog>(scene, "Carriage List Dialog", "S_CARRIAGE_LIST_TITLE", kSize, kHeaderH);
  GameObject& root = dlg.gameObject();
  dlg.contentGapY = 8.0f;
  dlg.blockSize = kRow;
  sortButtons(dlg, 380.0f, dlg.sortingPanel, dlg.iconSortDir);
  GameObject& block = rowTemplate(root, kRow, "doClickBlock");
  sheetIcon(&block, "Image", "carriage_t1_1", {0.0f, 0.5f}, {44.0f, 0.0f}, {64.0f, 64.0f});
  label(&block, "Name", {0.0f, 1.0f}, {0.0f, 1.0f}, {88.0f, -6.0f}, {260.0f, 36.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  GameObject& monsters =
      rect("Monsters Panel", &block, {0.0f, 0.0f}, {0.0f, 0.0f}, {88.0f, 6.0f}, {260.0f, 34.0f});
  label(&monsters, "Label", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {150.0f, 32.0f}, 16, kCaption,
        TextAnchor::MiddleLeft, "S_GUARDS");
  label(&monsters, "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {156.0f, 0.0f}, {100.0f, 32.0f}, 24,
        layout::kTextLight, TextAnchor::MiddleLeft);
  // Lies exactly on the Monsters Panel, and the Level Panel lies on the Earned Money Panel in the
  // same way. The template starts with guards and earned money visible and the other two hidden;
  // whoever shows one of a pair has to hide its partner, or the texts overlap.
  GameObject& perHour =
      rect("Earned Money Per Hour Panel", &block, {0.0f, 0.0f}, {0.0f, 0.0f}, {88.0f, 6.0f}, {260.0f, 34.0f});
  label(&perHour, "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {260.0f, 32.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  perHour.setActive(false);
  GameObject& earned =
      rect("Earned Money Panel", &block, {1.0f, 0.5f}, {1.0f, 0.5f}, {-14.0f, 0.0f}, {176.0f, 40.0f});
  sheetIcon(&earned, "Icon", "icon_coin", {0.0f, 0.5f}, {16.0f, 0.0f}, {28.0f, 28.0f});
  label(&earned, "Text", {1.0f, 0.5f}, {1.0f, 0.5f}, {}, {140.0f, 36.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleRight);
  GameObject& level =
      rect("Level Panel", &block, {1.0f, 0.5f}, {1.0f, 0.5f}, {-14.0f, 0.0f}, {176.0f, 40.0f});
  label(&level, "Text", {1.0f, 0.5f}, {1.0f, 0.5f}, {}, {176.0f, 36.0f}, 32, layout::kGoldText,
        TextAnchor::MiddleRight);
  level.setActive(false);
  sheetIcon(&block, "Location Button", "icon_zoom_in", {1.0f, 1.0f}, {-20.0f, -18.0f}, {28.0f, 28.0f})
      .setActive(false);
  dlg.templateBlock = &block;
  windowMask(dlg);
  // The last argument keeps 76 free under the list for the Navigate button added below. The list
  // is 516 wide, enough for the rows of 490.
  MyPopupPanel& pop = popPanel(dlg, "Pop Router Panel", {540.0f, 660.0f}, "S_TRADE_ROUTE_TITLE",
                               "hidePopRouterPanel", {490.0f, 88.0f}, 76.0f);
  GameObject* row = pop.gameObject().findChild("Template Block");
  label(row, "Text", {0.0f, 1.0f}, {0.0f, 1.0f}, {10.0f, -4.0f}, {470.0f, 34.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  GameObject& slots = rect("Trade Data Panel", row, kTopLeft, kTopLeft, {12.0f, -40.0f}, {466.0f, 42.0f});
  // The slot template stands beside the Trade Data Panel and not in it, so that panel starts empty
  // and holds just the copies. The small icon hangs on the slot's lower right corner and is copied
  // with it.
  GameObject& slot = rect("Trade Slot Template", row, kTopLeft, kTopLeft, {}, {42.0f, 42.0f});
  layout::image(slot, engine::Color::white()).raycastTarget = false;
  GameObject& slotIcon =
      sheetIcon(&slot, "Icon", "icon_sell_cargos", {1.0f, 0.0f}, {-4.0f, 6.0f}, {22.0f, 22.0f});
  (void)slotIcon;
  (void)slots;
  slot.setActive(false);
  layout::sceneButton("Btn Navigate", &pop.gameObject(), {0.5f, 0.0f}, {0.0f, 42.0f}, {280.0f, 52.0f},
                      layout::kAccentFill, &root, "doNavigate", "S_NAVIGATE", 24);
  dlg.popRouterPanel = &pop;
  finish(dlg);
  return dlg;
}

// A caption over a figure, for the village rows.
GameObject& figure(GameObject* parent, const std::string& name, const std::string& captionKey, Vec2 pos,
                   float w) {
  // The caption takes 24 and the value 34 below it, 58 of the 60. The children are called "Label"
  // and "Text" in each figure; the name that tells figures apart is on the outer object.
  GameObject& o = rect(name, parent, kTopLeft, kTopLeft, pos, {w, 60.0f});
  label(&o, "Label", kTopLeft, kTopLeft, {}, {w, 24.0f}, 16, kCaption, TextAnchor::MiddleLeft, captionKey);
  label(&o, "Text", kTopLeft, kTopLeft, {0.0f, -24.0f}, {w, 34.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  return o;
}

VillageListDialog& buildVillageList(BaseScene& scene) {
  constexpr Vec2 kSize{600.0f, 860.0f};
  constexpr Vec2 kRow{540.0f, 112.0f};
  auto& dlg =
      window<VillageListDialog>(scene, "Village List Dialog", "S_VILLAGE_LIST_TITLE", kSize, kHeaderH);
  GameObject& root = dlg.gameObject();
  dlg.contentGapY = 8.0f;
  dlg.blockSize = kRow;
  // Narrower than in the carriage list, to make room on the right: the direction button ends at
  // 390 and the Switch Display button covers 440 to 580. With the 380 used there, the two would
  // overlap by 30.
  sortButtons(dlg, 300.0f, dlg.sortingPanel, dlg.iconSortDir);
  layout::sceneButton("Btn Switch Display", &root, {1.0f, 1.0f},
                      {-20.0f - 70.0f, -kTitleH - kHeaderH / 2.0f + 4.0f}, {140.0f, 48.0f},
                      layout::kAccentFill, &root, "doSwitchDataDisplay", "S_SWITCH_DISPLAY", 24);
  GameObject& block = rowTemplate(root, kRow, "doClickBlock");
  sheetIcon(&block, "Image", "icon_unknown_product", {0.0f, 0.5f}, {50.0f, 0.0f}, {76.0f, 76.0f});
  label(&block, "Name", kTopLeft, kTopLeft, {100.0f, -6.0f}, {240.0f, 34.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  // The two quest symbols share the upper left corner, so at most one of them should be visible;
  // the attacking symbol has the lower corner and can join either.
  sheetIcon(&block, "Quest Notif Symbol", "icon_info", kTopLeft, {18.0f, -18.0f}, {26.0f, 26.0f})
      .setActive(false);
  sheetIcon(&block, "Quest Completed Symbol", "icon_vvv", kTopLeft, {18.0f, -18.0f}, {26.0f, 26.0f})
      .setActive(false);
  sheetIcon(&block, "Attacking Symbol", "icon_xxx", {0.0f, 0.0f}, {18.0f, 18.0f}, {26.0f, 26.0f})
      .setActive(false);
  // A button inside the row's own button: it calls doNavigate, while the rest of the row calls
  // doClickBlock. It is hidden until the window offers it.
  MyButton& loc =
      layout::iconButton("Location Button", &block, {1.0f, 1.0f}, {-34.0f, -30.0f}, {52.0f, 44.0f},
                         layout::kAccentFill, &root, "doNavigate", "icon_zoom_in", {}, 24, 0, kMainSheet);
  loc.gameObject().setActive(false);
  GameObject& info1 = rect("Info Panel 1", &block, kTopLeft, kTopLeft, {100.0f, -40.0f}, {430.0f, 66.0f});
  GameObject& pop = rect("Population Panel", &info1, kTopLeft, kTopLeft, {}, {170.0f, 30.0f});
  label(&pop, "Label", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {72.0f, 28.0f}, 16, kCaption, TextAnchor::MiddleLeft,
        "S_WORKERS");
  label(&pop, "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {76.0f, 0.0f}, {94.0f, 30.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  // In the same place as the Population Panel, so one of the two is hidden at a time; the template
  // starts with the workers shown.
  GameObject& pros = rect("Prosperity Panel", &info1, kTopLeft, kTopLeft, {}, {170.0f, 30.0f});
  label(&pros, "Label", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {72.0f, 28.0f}, 16, kCaption, TextAnchor::MiddleLeft,
        "S_PROSPERITY");
  label(&pros, "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {76.0f, 0.0f}, {94.0f, 30.0f}, 24, layout::kTextLight,
        TextAnchor::MiddleLeft);
  pros.setActive(false);
  GameObject& products = rect("Products Panel", &info1, kTopLeft, kTopLeft, {0.0f, -34.0f}, {430.0f, 32.0f});
  GameObject& container = rect("Container", &products, kTopLeft, kTopLeft, {}, {430.0f, 32.0f});
  (void)container;
  // Kept next to the container, as the trade slots are, so the container holds nothing but copies.
  GameObject& product = rect("Product Template", &products, kTopLeft, kTopLeft, {}, {32.0f, 32.0f});
  layout::image(product, engine::Color::white()).raycastTarget = false;
  product.setActive(false);
  // The second face of the row, in the same place as Info Panel 1 and hidden at first. The panel
  // ends at 106 of the row's 112. Its figures stand at 0, 146 and 292 with widths of 140, 140 and
  // 130, so they end at 422 of the 430.
  GameObject& info2 = rect("Info Panel 2", &block, kTopLeft, kTopLeft, {100.0f, -40.0f}, {430.0f, 66.0f});
  figure(&info2, "Capacity", "S_FREE_CAPACITY", {}, 140.0f);
  figure(&info2, "Loading", "S_FREE_LOADING", {146.0f, 0.0f}, 140.0f);
  GameObject& monsters = figure(&info2, "Monster Number", "S_TAVERN_MONSTERS", {292.0f, 0.0f}, 130.0f);
  // The faint fill sets this figure apart as something to press and gives the button below a
  // surface to be hit on.
  layout::image(monsters, engine::Color(1.0f, 1.0f, 1.0f, 0.12f));
  MyButton& view = monsters.addComponent<MyButton>();
  view.targetObject = &root;
  view.targetMethodName = "doViewMonsters";
  info2.setActive(false);
  dlg.templateBlock = &block;
  windowMask(dlg);
  // The pop's list is 560 - 24 = 536 wide, so three cards of 160 fit with 56 left for gaps. In a
  // card the picture ends at 78, the name strip covers 80 to 112 and the type 114 to 144 of the
  // 150.
  MyPopupPanel& mp = popPanel(dlg, "Pop Monsters Panel", {560.0f, 620.0f}, "S_TAVERN_MONSTERS",
                              "hidePopMonstersPanel", {160.0f, 150.0f}, 0.0f);
  GameObject* m = mp.gameObject().findChild("Template Block");
  GameObject& img = rect("Image", m, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -6.0f}, {72.0f, 72.0f});
  layout::image(img, engine::Color::white()).raycastTarget = false;
  GameObject& name = rect("Name Panel", m, kTopLeft, kTopLeft, {4.0f, -80.0f}, {152.0f, 32.0f});
  label(&name, "Level", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {40.0f, 30.0f}, 16, layout::kGoldText,
        TextAnchor::MiddleLeft);
  label(&name, "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, 0.0f}, {112.0f, 30.0f}, 16, layout::kTextLight,
        TextAnchor::MiddleLeft);
  GameObject& type = rect("Type Panel", m, kTopLeft, kTopLeft, {4.0f, -114.0f}, {152.0f, 30.0f});
  label(&type, "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {152.0f, 28.0f}, 16, kCaption,
        TextAnchor::MiddleCenter);
  dlg.popMonstersPanel = &mp;
  finish(dlg);
  return dlg;
}

NoteDialog& buildNote(BaseScene& scene) {
  constexpr Vec2 kSize{600.0f, 860.0f};
  constexpr Vec2 kRow{540.0f, 44.0f};
  auto& dlg = window<NoteDialog>(scene, "Note Dialog", "S_NOTE_TITLE", kSize, kHeaderH);
  GameObject& root = dlg.gameObject();
  dlg.contentGapY = 5.0f;
  dlg.blockSize = kRow;
  // The same line as in sortButtons(), -93. Across the 600, the category button covers 20 to 240,
  // Clear Pin 255 to 405 and Clear 420 to 580, with gaps of 15, so a longer caption has to shrink
  // and cannot widen its button.
  const float y = -kTitleH - kHeaderH / 2.0f + 4.0f;
  MyButton& cat =
      layout::sceneButton("Category Panel", &root, {0.0f, 1.0f}, {20.0f + 110.0f, y}, {220.0f, 48.0f},
                          layout::kButtonFill, &root, "doSwitchCategory", "", 24);
  dlg.categoryPanel = &cat.gameObject();
  dlg.btnClearPin =
      &layout::sceneButton("Btn Clear Pin", &root, {1.0f, 1.0f}, {-20.0f - 250.0f, y}, {150.0f, 48.0f},
                           layout::kAccentFill, &root, "doClearPin", "S_CLEAR_PIN", 24);
  layout::sceneButton("Btn Clear", &root, {1.0f, 1.0f}, {-20.0f - 80.0f, y}, {160.0f, 48.0f},
                      layout::kDangerFill, &root, "doClear", "S_CLEAR_ALL", 24);
  GameObject& block = rowTemplate(root, kRow, "doClickBlock", kHighlight);
  // The inset of 40 on the right keeps the text away from the pin symbol in the upper corner. 44
  // is the height of a row with short text; longer notes make it grow, which is why the symbol
  // hangs from the top.
  wrapText(&block, "Text", 10.0f, 40.0f, 5.0f, 24, layout::kTextDark);
  sheetIcon(&block, "Pinned Symbol", "pointer_arrow", {1.0f, 1.0f}, {-18.0f, -20.0f}, {22.0f, 22.0f})
      .setActive(false);
  dlg.templateBlock = &block;
  windowMask(dlg);
  // Built by hand and not by popPanel(), as it holds three buttons and no list. They are 150 wide
  // and 160 apart, so 10 lies between them and 15 at either end of the 500. It comes after
  // windowMask(), like the other pop panels.
  GameObject& func =
      rect("Pop Func Panel", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -200.0f}, {500.0f, 76.0f});
  layout::panel(func, kPopFill, 4.0f);
  MyPopupPanel& pop = func.addComponent<MyPopupPanel>();
  dlg.btnPin = &layout::sceneButton("Btn Pin", &func, {0.5f, 0.5f}, {-160.0f, 0.0f}, {150.0f, 52.0f},
                                    layout::kAccentFill, &root, "doPin", "S_PIN", 24);
  dlg.btnRemove = &layout::sceneButton("Btn Remove", &func, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 52.0f},
                                       layout::kDangerFill, &root, "doRemove", "S_REMOVE", 24);
  dlg.btnNavigate = &layout::sceneButton("Btn Navigate", &func, {0.5f, 0.5f}, {160.0f, 0.0f}, {150.0f, 52.0f},
                                         layout::kButtonFill, &root, "doNavigate", "S_NAVIGATE", 24);
  func.setActive(false);
  dlg.popFuncPanel = &pop;
  finish(dlg);
  return dlg;
}

DailyRewardDialog& buildDailyReward(BaseScene& scene) {
  constexpr Vec2 kSize{600.0f, 860.0f};
  constexpr Vec2 kRow{540.0f, 86.0f};
  auto& dlg = window<DailyRewardDialog>(scene, "Daily Reward Dialog", "S_DAILY_REWARD_TITLE", kSize, 0.0f);
  GameObject& root = dlg.gameObject();
  dlg.contentGapY = 8.0f;
  dlg.blockSize = kRow;
  // No method for the row itself: the claim button is the one part of it that can be pressed.
  GameObject& block = rowTemplate(root, kRow, "");
  // Alpha 0, so the player does not see it: the text is a place in the row for its index. Do not
  // remove it as an unused label.
  label(&block, "Index", {0.0f, 0.0f}, {0.0f, 0.0f}, {4.0f, 2.0f}, {20.0f, 16.0f}, 16,
        engine::Color(1.0f, 1.0f, 1.0f, 0.0f), TextAnchor::MiddleLeft);
  sheetIcon(&block, "Image", "chest_1", {0.0f, 0.5f}, {48.0f, 0.0f}, {64.0f, 64.0f});
  label(&block, "Day", {0.0f, 0.5f}, {0.0f, 0.5f}, {92.0f, 0.0f}, {150.0f, 40.0f}, 24, layout::kGoldText,
        TextAnchor::MiddleLeft);
  sheetIcon(&block, "Reward Icon", "icon_coin", {0.0f, 0.5f}, {262.0f, 0.0f}, {32.0f, 32.0f});
  label(&block, "Reward Number", {0.0f, 0.5f}, {0.0f, 0.5f}, {284.0f, 0.0f}, {100.0f, 40.0f}, 24,
        layout::kTextLight, TextAnchor::MiddleLeft);
  MyButton& claim = layout::sceneButton("Claim Button", &block, {1.0f, 0.5f}, {-76.0f, 0.0f}, {132.0f, 52.0f},
                                        layout::kAccentFill, &root, "doGetReward", "S_CLAIM", 24);
  // The button is part of a row template, and copies do not carry the translator. The text is
  // therefore written now, as label() does for its own.
  dialog_ui::setChildText(&claim.gameObject(), "Text", MyUtils::getString("S_CLAIM"));
  claim.gameObject().setActive(false);
  // Takes the claim button's place at the right end of the row. Both start hidden, so a row for a
  // day that cannot be claimed yet shows neither.
  label(&block, "Claimed Text", {1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 0.0f}, {132.0f, 40.0f}, 24,
        MyColor::green, TextAnchor::MiddleCenter, "S_CLAIMED")
      .gameObject()
      .setActive(false);
  dlg.templateBlock = &block;
  finish(dlg);
  return dlg;
}

ReturnNotifyDialog& buildReturnNotify(BaseScene& scene) {
  constexpr Vec2 kSize{560.0f, 420.0f};
  constexpr Vec2 kRow{500.0f, 120.0f};
  // The footer is 170 here because two buttons are stacked in it: Close at 46 and the one below at
  // 116, both 56 high, with 14 between them.
  auto& dlg =
      window<ReturnNotifyDialog>(scene, "Return Notify Dialog", "S_RETURN_NOTIFY_TITLE", kSize, 0.0f, 170.0f);
  GameObject& root = dlg.gameObject();
  dlg.blockSize = kRow;
  GameObject& block = rowTemplate(root, kRow, "");
  GameObject& text = GameObject::create("Text", &block);
  // Made without label(), since the text fills the row less its insets, 472 by 104, and has no
  // fixed size. The three lines below give it the same shrinking from 24 to 12.
  layout::stretch(text, 14, 14, 8, 8);
  engine::Text& t = layout::text(text, "", 24, layout::kTextLight, TextAnchor::MiddleCenter);
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = 24;
  t.resizeTextMinSize = 12;
  dlg.templateBlock = &block;
  // Its label is the code's: the bonus in percent.
  dlg.btnWatchAD = &layout::sceneButton("Btn Watch AD", &root, {0.5f, 0.0f}, {0.0f, 116.0f}, {400.0f, 56.0f},
                                        layout::kAccentFill, &root, "doWatchAD", "", 24);
  // Hidden until the window has a bonus to offer and has written the caption, which has no key of
  // its own.
  dlg.btnWatchAD->gameObject().setActive(false);
  finish(dlg);
  return dlg;
}

MessageListDialog& buildMessageList(BaseScene& scene) {
  constexpr Vec2 kSize{600.0f, 860.0f};
  constexpr Vec2 kRow{540.0f, 40.0f};
  auto& dlg = window<MessageListDialog>(scene, "Message List Dialog", "S_MESSAGE_LIST_TITLE", kSize, 0.0f);
  GameObject& root = dlg.gameObject();
  dlg.contentGapY = 5.0f;
  dlg.blockSize = kRow;
  GameObject& block = rowTemplate(root, kRow, "doClickBlock", engine::Color(1.0f, 1.0f, 1.0f, 0.25f));
  // 40 is the height of a row with short text. The text wraps at 520, the row's 540 less 10 on
  // each side, and a longer message makes its row taller.
  wrapText(&block, "Text", 10.0f, 10.0f, 5.0f, 24, layout::kTextDark);
  dlg.templateBlock = &block;
  // The close button moves aside for the clear button.
  if (GameObject* close = dlg.btnClose.get())
    if (auto* r = close->getComponent<engine::RectTransform>()) r->anchoredPosition = {-120.0f, 46.0f};
  // Both buttons are 220 wide at -120 and 120, which leaves 20 between them. The y of 46 is the
  // one window() gave the close button; change them together.
  layout::sceneButton("Btn Clear", &root, {0.5f, 0.0f}, {120.0f, 46.0f}, {220.0f, 56.0f}, layout::kDangerFill,
                      &root, "doClear", "S_CLEAR_ALL", 24);
  finish(dlg);
  return dlg;
}

}  // namespace

// The name searched for must be the one given to window() in the builder. The result is nullptr
// when the scene has no canvas, so the caller has to check it.
SearchItemDialog* ListLayouts::searchItem(BaseScene& scene) {
  if (auto* d = findOrNull<SearchItemDialog>(scene, "Search Item Dialog")) return d;
  return scene.UICanvas ? &buildSearchItem(scene) : nullptr;
}

CarriageListDialog* ListLayouts::carriageList(BaseScene& scene) {
  if (auto* d = findOrNull<CarriageListDialog>(scene, "Carriage List Dialog")) return d;
  return scene.UICanvas ? &buildCarriageList(scene) : nullptr;
}

VillageListDialog* ListLayouts::villageList(BaseScene& scene) {
  if (auto* d = findOrNull<VillageListDialog>(scene, "Village List Dialog")) return d;
  return scene.UICanvas ? &buildVillageList(scene) : nullptr;
}

// A window that is found comes back as it was left: the builder does not run again, so its lists
// and pop panels keep their last state until the dialog refreshes them.
NoteDialog* ListLayouts::note(BaseScene& scene) {
  if (auto* d = findOrNull<NoteDialog>(scene, "Note Dialog")) return d;
  return scene.UICanvas ? &buildNote(scene) : nullptr;
}

DailyRewardDialog* ListLayouts::dailyReward(BaseScene& scene) {
  if (auto* d = findOrNull<DailyRewardDialog>(scene, "Daily Reward Dialog")) return d;
  return scene.UICanvas ? &buildDailyReward(scene) : nullptr;
}

ReturnNotifyDialog* ListLayouts::returnNotify(BaseScene& scene) {
  if (auto* d = findOrNull<ReturnNotifyDialog>(scene, "Return Notify Dialog")) return d;
  return scene.UICanvas ? &buildReturnNotify(scene) : nullptr;
}

// The canvas is tested after the search, as findOrNull() returns nullptr for a missing canvas too;
// without this test the builder would use a canvas that is not there.
MessageListDialog* ListLayouts::messageList(BaseScene& scene) {
  if (auto* d = findOrNull<MessageListDialog>(scene, "Message List Dialog")) return d;
  return scene.UICanvas ? &buildMessageList(scene) : nullptr;
}
