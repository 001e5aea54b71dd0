/*
 * Builds the village info sheet, a 600 by 960 dialog, together with the panels that pop up over
 * it, and hands the pieces to VillageInfoDialog through its pointer fields. forScene returns the
 * sheet already on the scene's canvas or has buildVillageInfoDialog make one; that function runs
 * the build steps in an order that also decides what is drawn on top. Small helpers place texts,
 * pictures and blocks from the parent's top-left corner. Lists are not filled here: they get an
 * empty display panel and a hidden template block to copy. Buttons carry the name of their handler
 * as a string.
 */
#include "layouts/village_sheet_layouts.h"

#include <string>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/village_info_dialog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/alert_dialog.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/base/base_scene.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;

namespace {

constexpr float kW = 600.0f;
constexpr float kH = 960.0f;
constexpr float kPopW = 560.0f;
// Used as anchor and pivot alike, so positions count from the parent's top-left corner: x grows to
// the right and y is negative going down.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
const engine::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
const engine::Color kCell{1.0f, 1.0f, 1.0f, 0.22f};
const engine::Color kSlot{1.0f, 1.0f, 1.0f, 0.45f};
const engine::Color kTrack{0.2f, 0.24f, 0.34f, 1.0f};
const engine::Color kHappy{0.98f, 0.76f, 0.3f, 1.0f};
const engine::Color kShade{0.05f, 0.06f, 0.11f, 0.55f};
// Opaque: what an info panel covers must not show through its numbers.
const engine::Color kInfoFill{0.16f, 0.14f, 0.22f, 1.0f};

// A text child placed from its parent's top-left corner.
engine::Text& textAt(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize,
                     engine::TextAnchor align, const std::string& key = {},
                     const engine::Color& color = layout::kTextDark) {
  GameObject& obj = rect(name, parent, kTopLeft, kTopLeft, pos, size);
  engine::Text& t = layout::text(obj, "", fontSize, color, align);
  // The text shrinks from fontSize down to 10 to fit its box and is not enlarged beyond fontSize.
  t.resizeTextForBestFit = true;
  t.resizeTextMaxSize = fontSize;
  t.resizeTextMinSize = 10;
  if (!key.empty()) {
    layout::translated(obj, key);
    // Copies of a template block lose the translating component: they keep the text it had.
    t.setText(MyUtils::getString(key));
  }
  return t;
}

// Unlike textAt, the position is the picture's centre: a 44 by 44 picture at (50, -26) covers x 28
// to 72 and y -4 to -48. It takes no clicks, so they reach the button of the block beneath.
engine::Image& imageAt(GameObject* parent, const std::string& name, Vec2 center, Vec2 size,
                       const std::string& sprite = {}) {
  GameObject& obj = rect(name, parent, kTopLeft, {0.5f, 0.5f}, center, size);
  engine::Image& img = layout::image(obj, engine::Color::white());
  if (!sprite.empty()) img.sprite = MyUtils::getSpriteFromSheet(sprite);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

// A hidden template block with its top-left pivot, clickable when `method` is given.
GameObject& templateBlock(GameObject* parent, Vec2 size, GameObject* target, const std::string& method,
                          const engine::Color& fill = kSlot) {
  // Every block carries the same name, so its parent is what tells it apart. With an empty method
  // no button is added and `target` goes unused.
  GameObject& b = rect("Template Block", parent, kTopLeft, kTopLeft, {0.0f, 0.0f}, size);
  layout::image(b, fill);
  if (!method.empty()) {
    MyButton& btn = b.addComponent<MyButton>();
    btn.targetObject = target;
    btn.targetMethodName = method;
  }
  b.setActive(false);
  return b;
}

// "Scrollable Panel"/"Viewport"/"Display Panel" at `pos` (top-left) of `size`.
GameObject& scrollList(GameObject* parent, Vec2 pos, Vec2 size, bool bHorizontal = false) {
  // The list scrolls along one axis, across when bHorizontal is set and otherwise down, and the
  // viewport's mask clips the rest. The display panel returned starts as large as the viewport; it
  // has to be given a larger size once its content outgrows that, or there is nothing to scroll.
  GameObject& scroll = rect("Scrollable Panel", parent, kTopLeft, kTopLeft, pos, size);
  layout::image(scroll, engine::Color(1.0f, 1.0f, 1.0f, 0.12f));
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  sr.horizontal = bHorizontal;
  sr.vertical = !bHorizontal;
  GameObject& viewport = GameObject::create("Viewport", &scroll);
  layout::stretch(viewport, 0, 0, 0, 0);
  viewport.addComponent<engine::RectMask2D>();
  GameObject& display = rect("Display Panel", &viewport, kTopLeft, kTopLeft, {0.0f, 0.0f}, size);
  sr.content = display.getComponent<engine::RectTransform>();
  sr.viewport = viewport.getComponent<engine::RectTransform>();
  return display;
}

// A hidden text shown when a list has nothing.
void emptyText(GameObject* parent, float y, const std::string& key) {
  // The width assumes a pop panel as parent: 560 - 40 = 520, with 20 left on each side.
  engine::Text& t = textAt(parent, "Empty Text", {20.0f, y}, {kPopW - 40.0f, 60.0f}, 24,
                           engine::TextAnchor::MiddleCenter, key);
  t.gameObject().setActive(false);
}

// The title takes y -14 to -54, which is why the lists below start at -64 or lower. With an empty
// titleKey no title is made and the caller adds its own, as buildRecipe does. The panel starts
// hidden.
MyPopupPanel& popPanel(GameObject* root, const std::string& name, const std::string& titleKey, float h) {
  GameObject& p = rect(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {kPopW, h});
  layout::panel(p, layout::kPopPanelFill, 5.0f);
  if (!titleKey.empty())
    textAt(&p, "Title", {20.0f, -14.0f}, {kPopW - 40.0f, 40.0f}, 32, engine::TextAnchor::MiddleCenter,
           titleKey);
  auto& pop = p.addComponent<MyPopupPanel>();
  p.setActive(false);
  return pop;
}

// A label over its value, in one cell of the figures.
engine::Text& figure(GameObject* parent, const std::string& name, Vec2 pos, const std::string& key) {
  // Only the value's text is returned, for the dialog to fill; the label is fixed by its key.
  // Label (-4 to -26) and value (-26 to -58) share the 60 high cell without overlapping.
  GameObject& cell = rect(name, parent, kTopLeft, kTopLeft, pos, {270.0f, 60.0f});
  layout::image(cell, kCell);
  textAt(&cell, "Label", {10.0f, -4.0f}, {250.0f, 22.0f}, 16, engine::TextAnchor::MiddleLeft, key);
  return textAt(&cell, "Value", {10.0f, -26.0f}, {250.0f, 32.0f}, 24, engine::TextAnchor::MiddleLeft);
}

MyButton& commandButton(GameObject* parent, const std::string& name, Vec2 center, GameObject* target,
                        const std::string& method, const std::string& key,
                        const engine::Color& color = layout::kButtonFill, Vec2 size = {176.0f, 56.0f}) {
  return layout::sceneButton(name, parent, kTopLeft, center, size, color, target, method, key, 24);
}

// --- The sheet ---

void buildFigures(VillageInfoDialog& dlg, GameObject* root) {
  // Two columns of 270 wide cells: 20 + 270 + 20 = 310 for the second, which ends at 580 and
  // leaves 20 to the sheet's edge of 600. Rows step by 66, so cells are 6 apart.
  const float x0 = 20.0f, x1 = 310.0f;
  dlg.lblPopulation = &figure(root, "Population", {x0, -80.0f}, "S_POPULATION");
  dlg.lblReqWorkers = &figure(root, "Req Workers", {x1, -80.0f}, "S_REQ_WORKERS");
  dlg.lblProsperity = &figure(root, "Prosperity", {x0, -146.0f}, "S_PROSPERITY");
  dlg.lblMonsterClass = &figure(root, "Monster Class", {x1, -146.0f}, "S_MONSTER_CLASS");
  dlg.lblTaxRate = &figure(root, "Tax Rate", {x0, -212.0f}, "S_TAX_RATE");
  // Built by hand because this cell holds a bar where `figure` would put a value.
  GameObject& cell = rect("Happiness", root, kTopLeft, kTopLeft, {x1, -212.0f}, {270.0f, 60.0f});
  layout::image(cell, kCell);
  textAt(&cell, "Label", {10.0f, -4.0f}, {250.0f, 22.0f}, 16, engine::TextAnchor::MiddleLeft, "S_HAPPINESS");
  GameObject& bar = rect("Happiness Bar", &cell, kTopLeft, kTopLeft, {10.0f, -32.0f}, {250.0f, 20.0f});
  layout::panel(bar, kTrack, 2.0f);
  MyButton& b = bar.addComponent<MyButton>();
  b.targetObject = root;
  b.targetMethodName = "doClickHappiness";
  // Starts empty and is pivoted on its left end, so widening it fills the bar to the right; 250 is
  // full. It takes no clicks, which leaves them to the bar's button.
  GameObject& inner = rect("Inner", &bar, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 20.0f});
  layout::image(inner, kHappy).raycastTarget = false;
  dlg.happinessBar = &bar;
}

void buildProducts(VillageInfoDialog& dlg, GameObject* root) {
  textAt(root, "Products Caption", {20.0f, -280.0f}, {560.0f, 26.0f}, 16, engine::TextAnchor::MiddleLeft,
         "S_PRODUCTS");
  GameObject& panel = rect("Products Panel", root, kTopLeft, kTopLeft, {20.0f, -306.0f}, {560.0f, 230.0f});
  // The one list here that scrolls sideways. Two rows of 104 high cards take 208 of its 230.
  GameObject& list = scrollList(&panel, {0.0f, 0.0f}, {560.0f, 230.0f}, true);
  (void)list;
  // Two rows of cards fit the strip. The output per hour takes the card's foot, under the good's
  // picture and name, which stay in sight while the details show.
  GameObject& tpl = templateBlock(&panel, {100.0f, 104.0f}, root, "doClickProduct");
  imageAt(&tpl, "Image", {50.0f, -26.0f}, {44.0f, 44.0f});
  textAt(&tpl, "Text", {2.0f, -48.0f}, {96.0f, 26.0f}, 16, engine::TextAnchor::MiddleCenter);
  // Starts at -74, where the name ends, and is 30 high, so it ends at the card's lower edge of
  // 104.
  GameObject& info = rect("Info Panel", &tpl, kTopLeft, kTopLeft, {0.0f, -74.0f}, {100.0f, 30.0f});
  layout::image(info, kInfoFill).raycastTarget = false;
  textAt(&info, "Produce Speed", {3.0f, -1.0f}, {94.0f, 28.0f}, 13, engine::TextAnchor::MiddleCenter, {},
         layout::kTextLight);
  info.setActive(false);
  dlg.productsPanel = &panel;
}

void buildNeeds(VillageInfoDialog& dlg, GameObject* root) {
  textAt(root, "Needs Caption", {20.0f, -546.0f}, {560.0f, 26.0f}, 16, engine::TextAnchor::MiddleLeft,
         "S_NEEDS");
  GameObject& panel = rect("Need Panel", root, kTopLeft, kTopLeft, {20.0f, -572.0f}, {560.0f, 80.0f});
  layout::image(panel, kCell);
  // The good's name takes the block's foot while the details show; its picture and the count
  // stay in sight above it.
  GameObject& tpl = templateBlock(&panel, {120.0f, 80.0f}, root, {}, kClear);
  imageAt(&tpl, "Image", {36.0f, -27.0f}, {40.0f, 40.0f});
  textAt(&tpl, "Text", {60.0f, -11.0f}, {58.0f, 32.0f}, 24, engine::TextAnchor::MiddleLeft);
  // The picture ends at -47 and the count at -43, so details starting at -50 cover neither.
  GameObject& info = rect("Info Panel", &tpl, kTopLeft, kTopLeft, {0.0f, -50.0f}, {116.0f, 28.0f});
  layout::image(info, kInfoFill).raycastTarget = false;
  textAt(&info, "Name", {3.0f, -1.0f}, {110.0f, 26.0f}, 16, engine::TextAnchor::MiddleCenter, {},
         layout::kTextLight);
  info.setActive(false);
  // A plain panel and not a scroll list: the needs have to fit within its 560 by 80.
  rect("Display Panel", &panel, kTopLeft, kTopLeft, {0.0f, 0.0f}, {560.0f, 80.0f});
  dlg.needPanel = &panel;
}

void buildQuestLine(VillageInfoDialog& dlg, GameObject* root) {
  GameObject& panel = rect("Quest Panel", root, kTopLeft, kTopLeft, {20.0f, -664.0f}, {560.0f, 60.0f});
  layout::image(panel, kCell);
  textAt(&panel, "Text", {12.0f, -6.0f}, {340.0f, 48.0f}, 24, engine::TextAnchor::MiddleLeft);
  // Text, icon and button have slots of their own, x 12 to 352, 358 to 394 and 402 to 554, so icon
  // and button can be shown in any combination; both start hidden.
  GameObject& done =
      imageAt(&panel, "Completed Icon", {376.0f, -30.0f}, {36.0f, 36.0f}, "icon_vvv").gameObject();
  done.setActive(false);
  MyButton& view = commandButton(&panel, "View Button", {478.0f, -30.0f}, root, "doShowQuests", "S_VIEW",
                                 layout::kAccentFill, {152.0f, 48.0f});
  view.gameObject().setActive(false);
  dlg.questPanel = &panel;
}

void buildCommands(VillageInfoDialog& dlg, GameObject* root) {
  const float y0 = -762.0f, y1 = -828.0f;
  // Centres 192 apart with 176 wide buttons leave gaps of 16; the first starts at 20 and the last
  // ends at 580, in line with the cells above.
  const float xs[] = {108.0f, 300.0f, 492.0f};
  commandButton(root, "Btn Stock", {xs[0], y0}, root, "doViewProductsInStorage", "S_STOCK");
  dlg.btnPriceChange =
      &commandButton(root, "Btn Price Change", {xs[1], y0}, root, "doViewPriceChange", "S_PRICE_CHANGE");
  dlg.btnBuildingStatistics =
      &commandButton(root, "Btn Building Statistics", {xs[2], y0}, root, "doViewStatistics", "S_BUILDINGS");
  dlg.btnRelatedCarriages = &commandButton(root, "Btn Related Carriages", {xs[0], y1}, root,
                                           "doViewRelatedCarriages", "S_RELATED_CARRIAGES");
  commandButton(root, "Btn Monsters", {xs[1], y1}, root, "doViewMonsters", "S_MONSTERS");
  MyButton& info =
      layout::iconButton("Btn View Info", root, kTopLeft, {xs[2], y1}, {176.0f, 56.0f}, layout::kButtonFill,
                         root, "dummyClick", "icon_info", "S_DETAILS", 24, 0, "main_atlas");
  // Held, not clicked: the press and release show and hide the strips' details.
  info.targetObject = &info.gameObject();
  dlg.btnViewInfo = &info.gameObject();
  // The favourite switch and the coupons sit beside the title.
  MyButton& fav = layout::iconButton("Btn Set Favorite", root, kTopLeft, {52.0f, -40.0f}, {60.0f, 56.0f},
                                     layout::kButtonFill, root, "doSwitchFavorite", "icon_favorite", {}, 24,
                                     0, "main_atlas");
  dlg.btnSetFavorite = &fav;
  // Anchored to the top-right corner, it mirrors the favourite switch. Between them, from 82 to
  // 518, the 400 wide title keeps clear of both.
  MyButton& coupon =
      layout::iconButton("Btn Coupon", root, {1.0f, 1.0f}, {-52.0f, -40.0f}, {60.0f, 56.0f},
                         layout::kButtonFill, root, "doShowCoupons", "icon_coupon", {}, 24, 0, "main_atlas");
  // Centred near the button's top-right corner, so the badge sticks out over its edge; it takes no
  // clicks, so the button still gets them there.
  GameObject& notif =
      rect("Notif Number", &coupon.gameObject(), {1.0f, 1.0f}, {0.5f, 0.5f}, {-4.0f, -4.0f}, {30.0f, 26.0f});
  layout::panel(notif, MyColor::red, 2.0f).raycastTarget = false;
  GameObject& nt = GameObject::create("Text", &notif);
  layout::stretch(nt, 0, 0, 0, 0);
  layout::text(nt, "", 16, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  notif.setActive(false);
  dlg.btnCoupon = &coupon;
}

// --- Pop panels ---

void buildQuests(VillageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Quests Panel", "S_QUEST", 440.0f);
  GameObject* p = &pop.gameObject();
  GameObject& list = scrollList(p, {10.0f, -64.0f}, {kPopW - 20.0f, 280.0f});
  (void)list;
  // Desc, Reward Panel and Progress Panel end at -128, -172 and -220 in the 230 high block, each
  // starting below the one before.
  GameObject& tpl = templateBlock(p, {500.0f, 230.0f}, root, {}, kClear);
  textAt(&tpl, "Desc", {0.0f, -8.0f}, {500.0f, 120.0f}, 24, engine::TextAnchor::UpperLeft);
  GameObject& reward = rect("Reward Panel", &tpl, kTopLeft, kTopLeft, {0.0f, -136.0f}, {500.0f, 36.0f});
  textAt(&reward, "Label", {0.0f, 0.0f}, {300.0f, 36.0f}, 24, engine::TextAnchor::MiddleLeft, "S_REWARD");
  imageAt(&reward, "Icon", {330.0f, -18.0f}, {32.0f, 32.0f}, "icon_crystal");
  textAt(&reward, "Value", {352.0f, 0.0f}, {140.0f, 36.0f}, 24, engine::TextAnchor::MiddleLeft);
  GameObject& progress = rect("Progress Panel", &tpl, kTopLeft, kTopLeft, {0.0f, -184.0f}, {500.0f, 36.0f});
  textAt(&progress, "Label", {0.0f, 0.0f}, {180.0f, 36.0f}, 24, engine::TextAnchor::MiddleLeft, "S_PROGRESS");
  GameObject& bar = rect("Progress Bar", &progress, kTopLeft, kTopLeft, {190.0f, -8.0f}, {300.0f, 20.0f});
  layout::panel(bar, kTrack, 2.0f);
  // Starts full at 300 and is pivoted on the left, so progress is shown by cutting its width: a
  // quest at 40 of 100 needs 120.
  GameObject& inner = rect("Inner Bar", &bar, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 20.0f});
  layout::image(inner, MyColor::lightGreen);
  // The buttons' lower edge lies at -410 and 28 is half their height, which gives a centre of
  // -382. Their top at -354 is 10 below the list, which ends at -344.
  const float by = -410.0f + 28.0f;
  // Complete Button covers x 160 to 400, over parts of both Refuse Button (30 to 270) and Add Note
  // Button (290 to 530). Show it alone or show the other two, not all at once; all three start
  // hidden.
  commandButton(p, "Complete Button", {kPopW / 2.0f, by}, root, "doCompleteQuest", "S_COMPLETE",
                layout::kAccentFill, {240.0f, 56.0f})
      .gameObject()
      .setActive(false);
  commandButton(p, "Refuse Button", {150.0f, by}, root, "doRefuseQuest", "S_REFUSE", layout::kDangerFill,
                {240.0f, 56.0f})
      .gameObject()
      .setActive(false);
  commandButton(p, "Add Note Button", {kPopW - 150.0f, by}, root, "doAddNote", "S_ADD_NOTE",
                layout::kButtonFill, {240.0f, 56.0f})
      .gameObject()
      .setActive(false);
  dlg.popQuestsPanel = &pop;
}

void buildCoupons(VillageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Coupons Panel", "S_COUPON", 520.0f);
  GameObject* p = &pop.gameObject();
  scrollList(p, {10.0f, -64.0f}, {kPopW - 20.0f, 250.0f});
  GameObject& tpl = templateBlock(p, {100.0f, 115.0f}, root, "doClickCoupon");
  // Made before the picture and the text, so it lies behind them; it fills the whole block and
  // marks it when shown.
  GameObject& halo = rect("Halo", &tpl, kTopLeft, kTopLeft, {0.0f, 0.0f}, {100.0f, 115.0f});
  layout::image(halo, layout::kAccentFill).raycastTarget = false;
  halo.setActive(false);
  imageAt(&tpl, "Image", {50.0f, -36.0f}, {56.0f, 56.0f}, "icon_coupon");
  // Inset from the block's sides: a long name wraps before it reaches the frame.
  textAt(&tpl, "Text", {6.0f, -68.0f}, {88.0f, 44.0f}, 16, engine::TextAnchor::MiddleCenter);
  // From top to bottom: the list ends at -314, this panel covers -324 to -424 and the button -432
  // to -488, inside the 520 high panel.
  GameObject& desc = rect("Desc Panel", p, kTopLeft, kTopLeft, {10.0f, -324.0f}, {kPopW - 20.0f, 100.0f});
  layout::image(desc, kCell);
  textAt(&desc, "Text", {10.0f, -6.0f}, {kPopW - 40.0f, 88.0f}, 16, engine::TextAnchor::UpperLeft);
  commandButton(p, "Use Button", {kPopW / 2.0f, -460.0f}, root, "doUseCoupon", "S_USE", layout::kAccentFill,
                {240.0f, 56.0f})
      .gameObject()
      .setActive(false);
  dlg.popCouponsPanel = &pop;
}

void buildStock(VillageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Items Panel", "S_STOCK", 740.0f);
  GameObject* p = &pop.gameObject();
  GameObject& info = rect("Info Panel", p, kTopLeft, kTopLeft, {10.0f, -62.0f}, {460.0f, 60.0f});
  layout::image(info, kCell);
  textAt(&info, "Capacity Label", {10.0f, -4.0f}, {220.0f, 22.0f}, 16, engine::TextAnchor::MiddleLeft,
         "S_MARKET_CAPACITY");
  textAt(&info, "Capacity", {10.0f, -26.0f}, {220.0f, 30.0f}, 24, engine::TextAnchor::MiddleLeft);
  textAt(&info, "Loading Label", {240.0f, -4.0f}, {210.0f, 22.0f}, 16, engine::TextAnchor::MiddleLeft,
         "S_MARKET_LOADING");
  textAt(&info, "Loading", {240.0f, -26.0f}, {210.0f, 30.0f}, 24, engine::TextAnchor::MiddleLeft);
  MyButton& more =
      layout::iconButton("Btn View Item Info", p, kTopLeft, {512.0f, -92.0f}, {60.0f, 56.0f},
                         layout::kButtonFill, root, "dummyClick", "icon_info", {}, 24, 0, "main_atlas");
  // The same setup as Btn View Info on the sheet: the target is the button itself, so the root
  // gets no call from it.
  more.targetObject = &more.gameObject();
  dlg.btnViewItemInfo = &more;
  scrollList(p, {10.0f, -134.0f}, {kPopW - 20.0f, 590.0f});
  GameObject& tpl = templateBlock(p, {125.0f, 125.0f}, root, {});
  imageAt(&tpl, "Image", {62.0f, -44.0f}, {64.0f, 64.0f});
  imageAt(&tpl, "Icon Production", {16.0f, -16.0f}, {24.0f, 24.0f}, "icon_hammer")
      .gameObject()
      .setActive(false);
  textAt(&tpl, "Number", {60.0f, -4.0f}, {61.0f, 24.0f}, 16, engine::TextAnchor::MiddleRight);
  GameObject& price = rect("Price Panel", &tpl, kTopLeft, kTopLeft, {4.0f, -94.0f}, {117.0f, 26.0f});
  layout::image(price, kCell);
  imageAt(&price, "Image", {13.0f, -13.0f}, {22.0f, 22.0f}, "icon_coin");
  textAt(&price, "Text", {28.0f, -1.0f}, {86.0f, 24.0f}, 16, engine::TextAnchor::MiddleLeft);
  // Covers the whole 125 by 125 block and is made last, so its opaque fill hides the picture,
  // number and price while it shows.
  GameObject& more2 = rect("Info Panel", &tpl, kTopLeft, kTopLeft, {0.0f, 0.0f}, {125.0f, 125.0f});
  layout::image(more2, kInfoFill).raycastTarget = false;
  textAt(&more2, "Name", {4.0f, -4.0f}, {117.0f, 40.0f}, 16, engine::TextAnchor::MiddleCenter, {},
         layout::kTextLight);
  textAt(&more2, "Text", {4.0f, -48.0f}, {117.0f, 72.0f}, 16, engine::TextAnchor::MiddleLeft, {},
         layout::kTextLight);
  more2.setActive(false);
  dlg.popItemsPanel = &pop;
}

void buildRecipe(VillageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Recipe Panel", {}, 400.0f);
  GameObject* p = &pop.gameObject();
  // popPanel was given no key, so this title starts empty and is left for the dialog to fill.
  textAt(p, "Title", {20.0f, -14.0f}, {kPopW - 40.0f, 48.0f}, 24, engine::TextAnchor::MiddleCenter);
  emptyText(p, -150.0f, "S_NO_RECIPE");
  rect("Display Panel", p, kTopLeft, kTopLeft, {0.0f, 0.0f}, {kPopW, 320.0f});
  // Three blocks and the two signs between them span the panel; the name and its count share
  // one line.
  GameObject& tpl = templateBlock(p, {140.0f, 120.0f}, root, "doClickIngredient");
  imageAt(&tpl, "Image", {70.0f, -40.0f}, {64.0f, 64.0f});
  engine::Text& name =
      textAt(&tpl, "Text", {3.0f, -78.0f}, {134.0f, 38.0f}, 16, engine::TextAnchor::MiddleCenter);
  // Shrinking from 16 stops at 12 here, above textAt's usual 10.
  name.fitOneLine = true;
  name.resizeTextMinSize = 12;
  // Placed from -50 to -6, outside the block's left edge, so each copy brings the sign that stands
  // before it. With gaps of 50, three blocks take 3 * 140 + 2 * 50 = 520 of the panel's 560.
  engine::Text& sym =
      textAt(&tpl, "Symbol Text", {-50.0f, -28.0f}, {44.0f, 44.0f}, 32, engine::TextAnchor::MiddleCenter);
  sym.setText("+");
  dlg.popRecipePanel = &pop;
}

void buildCarriages(VillageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Carriages Panel", "S_RELATED_CARRIAGES", 660.0f);
  GameObject* p = &pop.gameObject();
  // Made before the list and so drawn beneath it; the list's fill has an alpha of 0.12, so the
  // text shows through.
  emptyText(p, -120.0f, "S_NO_RELATED_CARRIAGES");
  scrollList(p, {10.0f, -64.0f}, {kPopW - 20.0f, 580.0f});
  GameObject& tpl = templateBlock(p, {520.0f, 92.0f}, root, {});
  textAt(&tpl, "Name", {10.0f, -4.0f}, {500.0f, 28.0f}, 24, engine::TextAnchor::MiddleLeft);
  // A template inside a template: a copied row brings its own hidden slot to copy in turn. Slots
  // sit at y -34, under the name, which ends at -32.
  GameObject& slot = rect("Trade Slot Template", &tpl, kTopLeft, kTopLeft, {10.0f, -34.0f}, {64.0f, 54.0f});
  imageAt(&slot, "Image", {28.0f, -27.0f}, {44.0f, 44.0f});
  // The small icon lies over the picture's lower right corner, so it has to be added after it.
  imageAt(&slot, "Icon", {50.0f, -40.0f}, {24.0f, 24.0f});
  slot.setActive(false);
  dlg.popCarriagesPanel = &pop;
}

void buildStatistics(VillageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Statistics Panel", "S_BUILDINGS", 600.0f);
  GameObject* p = &pop.gameObject();
  scrollList(p, {10.0f, -64.0f}, {kPopW - 20.0f, 520.0f});
  GameObject& tpl = templateBlock(p, {510.0f, 44.0f}, root, {}, kCell);
  // Name runs from 12 to 392 and Number from 400 to 498, right-aligned, so the figures of the rows
  // line up.
  textAt(&tpl, "Name", {12.0f, -4.0f}, {380.0f, 36.0f}, 24, engine::TextAnchor::MiddleLeft);
  textAt(&tpl, "Number", {400.0f, -4.0f}, {98.0f, 36.0f}, 24, engine::TextAnchor::MiddleRight);
  dlg.popStatisticsPanel = &pop;
}

void buildMonsters(VillageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Monsters Panel", "S_MONSTERS", 680.0f);
  GameObject* p = &pop.gameObject();
  emptyText(p, -120.0f, "S_NO_MONSTERS");
  scrollList(p, {10.0f, -64.0f}, {kPopW - 20.0f, 600.0f});
  GameObject& tpl = templateBlock(p, {160.0f, 196.0f}, root, {});
  imageAt(&tpl, "Image", {80.0f, -58.0f}, {96.0f, 96.0f});
  GameObject& name = rect("Name Panel", &tpl, kTopLeft, kTopLeft, {4.0f, -112.0f}, {152.0f, 40.0f});
  layout::image(name, kInfoFill);
  // Level and name share one strip: 4 to 44 for the level, 44 to 148 for the name.
  textAt(&name, "Level", {4.0f, 0.0f}, {40.0f, 40.0f}, 16, engine::TextAnchor::MiddleLeft, {},
         layout::kTextLight);
  textAt(&name, "Text", {44.0f, 0.0f}, {104.0f, 40.0f}, 16, engine::TextAnchor::MiddleCenter, {},
         layout::kTextLight);
  GameObject& type = rect("Type Panel", &tpl, kTopLeft, kTopLeft, {4.0f, -156.0f}, {152.0f, 34.0f});
  textAt(&type, "Text", {0.0f, 0.0f}, {152.0f, 34.0f}, 24, engine::TextAnchor::MiddleCenter);
  dlg.popMonstersPanel = &pop;
}

void buildPriceChanges(VillageInfoDialog& dlg, GameObject* root) {
  MyPopupPanel& pop = popPanel(root, "Pop Price Offset Panel", "S_PRICE_CHANGE", 720.0f);
  GameObject* p = &pop.gameObject();
  scrollList(p, {10.0f, -64.0f}, {kPopW - 20.0f, 640.0f});
  GameObject& tpl = templateBlock(p, {100.0f, 124.0f}, root, {});
  imageAt(&tpl, "Image", {50.0f, -32.0f}, {52.0f, 52.0f});
  imageAt(&tpl, "Icon Production", {14.0f, -14.0f}, {22.0f, 22.0f}, "icon_hammer")
      .gameObject()
      .setActive(false);
  GameObject& info = rect("Info Panel", &tpl, kTopLeft, kTopLeft, {0.0f, -60.0f}, {100.0f, 64.0f});
  textAt(&info, "Name", {2.0f, 0.0f}, {96.0f, 34.0f}, 16, engine::TextAnchor::MiddleCenter);
  GameObject& change = rect("Price Change Panel", &info, kTop, kTop, {0.0f, -36.0f}, {80.0f, 26.0f});
  // Pivoted on its bottom edge: flipped for a fall, it hangs below and the sheet raises it back.
  GameObject& arrow = rect("Image", &change, kTopLeft, {0.5f, 0.0f}, {12.0f, -23.0f}, {20.0f, 20.0f});
  // Upright, the arrow fills -3 to -23. Flipped about its pivot it fills -23 to -43, so it has to
  // go up by 20 to get back in line with the text.
  auto& ai = layout::image(arrow, engine::Color::white());
  ai.sprite = MyUtils::getSpriteFromSheet("icon_price_arrow");
  ai.raycastTarget = false;
  textAt(&change, "Text", {24.0f, 0.0f}, {56.0f, 26.0f}, 16, engine::TextAnchor::MiddleLeft);
  dlg.popPriceOffsetPanel = &pop;
}

void buildPopInfo(VillageInfoDialog& dlg, GameObject* root) {
  GameObject& info = rect("Pop Info", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 100.0f});
  layout::panel(info, layout::kTutPanelFill, 4.0f);
  MyButton& b = info.addComponent<MyButton>();
  b.targetObject = root;
  b.targetMethodName = "doClickPopInfo";
  GameObject& text = rect("Text", &info, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {296.0f, 60.0f});
  auto& t = layout::text(text, "", 16, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  // A text taller than its 60 units is drawn in full instead of being cut.
  t.verticalOverflow = engine::VerticalWrapMode::Overflow;
  info.setActive(false);
  dlg.popInfoPanel = &info;
  dlg.popInfoText = &t;
}

}  // namespace

// Order matters here. The sheet is inactive while it is filled, and later children are drawn over
// earlier ones: first the sheet's own parts, then the mask, then the pop panels and last Pop Info,
// above them all. A part built after the mask would not be dimmed by it and would still take
// clicks.
VillageInfoDialog& VillageSheetLayouts::buildVillageInfoDialog(GameObject& canvas, BaseScene& scene) {
  GameObject& root =
      rect("Village Info Dialog", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -24.0f}, {kW, kH});
  root.setActive(false);
  layout::panel(root, layout::kPanelFill, 6.0f);
  VillageInfoDialog& dlg = root.addComponent<VillageInfoDialog>();
  dlg.scene = &scene;
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  dlg.lblTitle =
      &textAt(&root, "Title", {100.0f, -16.0f}, {kW - 200.0f, 48.0f}, 32, engine::TextAnchor::MiddleCenter);
  buildFigures(dlg, &root);
  buildProducts(dlg, &root);
  buildNeeds(dlg, &root);
  buildQuestLine(dlg, &root);
  buildCommands(dlg, &root);
  MyButton& close = layout::sceneButton("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 48.0f}, {240.0f, 56.0f},
                                        layout::kButtonFill, &root, "doClose", "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();
  // The mask lies over the sheet and under its pop panels: a click on it hides them all.
  GameObject& mask = GameObject::create("Mask", &root);
  layout::stretch(mask, 0, 0, 0, 0);
  layout::image(mask, kShade);
  MyButton& mb = mask.addComponent<MyButton>();
  mb.targetObject = &root;
  mb.targetMethodName = "doClickMask";
  mb.bPlayPressEffect = false;
  mask.setActive(false);
  dlg.mask = &mask;
  buildStatistics(dlg, &root);
  buildQuests(dlg, &root);
  buildStock(dlg, &root);
  buildCarriages(dlg, &root);
  buildPriceChanges(dlg, &root);
  buildCoupons(dlg, &root);
  buildRecipe(dlg, &root);
  buildMonsters(dlg, &root);
  buildPopInfo(dlg, &root);
  // Active for a moment, now that the fields are set, and then hidden: whatever the components do
  // on first activation happens here and not at the first showing.
  root.setActive(true);
  root.setActive(false);
  // Built after the scene: kept under its alert mask, so alerts and confirmations cover it.
  scene.assignUISiblingIndex(&root, 0);
  return dlg;
}

// Looks for the sheet by its name, which must match the one given in buildVillageInfoDialog;
// otherwise each call would add another sheet. That function makes no such check itself. Null is
// returned when the scene has no canvas.
VillageInfoDialog* VillageSheetLayouts::forScene(BaseScene& scene) {
  GameObject* canvas = scene.UICanvas.get();
  if (!canvas) return nullptr;
  if (GameObject* existing = canvas->findChild("Village Info Dialog"))
    if (auto* d = existing->getComponent<VillageInfoDialog>()) return d;
  return &buildVillageInfoDialog(*canvas, scene);
}
