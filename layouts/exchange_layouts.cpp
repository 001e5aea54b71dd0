/*
 * Builds the exchange window as a tree of objects under the canvas and returns its ExchangeDialog,
 * with the parts the dialog works on written into its fields. Small helpers make the repeated
 * pieces: a carriage's summary, a coin beside a price, the cards for goods and guards, and the pop
 * panel for one deal. The cards are hidden templates, so no goods or guards are listed here.
 * Clicks reach the window by name: a button holds the root object and a method name as a string,
 * so a method renamed in the dialog must be renamed here too. The parts are stacked by fixed
 * offsets from the top edge.
 */
#include "layouts/exchange_layouts.h"

#include "core/const_colors.h"
#include "dialogs/exchange_dialog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/route_layouts.h"
#include "layouts/scene_widgets.h"
#include "layouts/tavern_layouts.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;
using trade_layout::label;

namespace {

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr float kDlgW = 600.0f;
constexpr float kDlgH = 980.0f;
// The window's 600 less a margin of 12 on either side. The goods grid takes 10 + 5 x 100 + 4 x 8 =
// 542 of it and the guards grid 10 + 3 x 180 + 2 x 8 = 566, so a card or gap made wider soon runs
// past the list.
constexpr float kListW = 576.0f;
constexpr float kItemSize = 100.0f;
const engine::Color kBlockFill{0.97f, 0.97f, 0.92f, 1.0f};
// Opaque: what an info panel covers must not show through its numbers.
const engine::Color kInfoFill{0.16f, 0.14f, 0.22f, 1.0f};
const engine::Color kListFill{1.0f, 1.0f, 1.0f, 0.18f};
// On the light cards: names of figures a step lighter than the figures, the grade's steps in gold.
const engine::Color kCaptionColor{0.36f, 0.36f, 0.36f, 1.0f};
const engine::Color kGradeLit{0.78f, 0.55f, 0.08f, 1.0f};
const engine::Color kGradeUnlit{0.0f, 0.0f, 0.0f, 0.12f};

// A carriage's name with its room or its guards.
GameObject& summary(const std::string& name, GameObject* parent, Vec2 pos) {
  // The summary is an outer panel with an "Info Panel" of the same size inside, the same shape and
  // child names as the own carriage's content below. Keep the two alike, so that one way of
  // filling works for both.
  GameObject& panel = rect(name, parent, {0.5f, 1.0f}, {0.5f, 1.0f}, pos, {kListW, 64.0f});
  GameObject& info = rect("Info Panel", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kListW, 64.0f});
  label("Name", &info, kTopLeft, {8.0f, 0.0f}, {380.0f, 30.0f}, 22, layout::kTextDark);
  label("Capacity", &info, {0.0f, 0.0f}, {8.0f, 2.0f}, {270.0f, 28.0f}, 18, layout::kTextDark);
  label("Loading", &info, {1.0f, 0.0f}, {-8.0f, 2.0f}, {270.0f, 28.0f}, 18, layout::kTextDark);
  // Stands in the same corner as Capacity, so the two texts overlap when both are active: a
  // summary shows either the room for goods or the number of guards.
  label("Monsters Number", &info, {0.0f, 0.0f}, {8.0f, 2.0f}, {360.0f, 28.0f}, 18, layout::kTextDark);
  return panel;
}

// A coin left of a number, at the bottom right of its parent. Its origin is its right edge: the
// window moves the coin next to the number it shows.
GameObject& coinPanel(const std::string& name, GameObject* parent, Vec2 pos, const engine::Color& color) {
  GameObject& panel = rect(name, parent, {1.0f, 0.0f}, {1.0f, 0.5f}, pos, {90.0f, 22.0f});
  GameObject& img =
      layout::icon("Image", &panel, "icon_coin", "main_atlas", {1.0f, 0.5f}, {-70.0f, 0.0f}, {18.0f, 18.0f});
  // With the pivot on the icon's right edge, x says where the coin ends. At -70 the 18 wide coin
  // covers -88 to -70 of the 90 wide panel, which leaves the last 68 for the number.
  if (auto* r = img.getComponent<engine::RectTransform>()) r->pivot = {1.0f, 0.5f};
  label("Text", &panel, {1.0f, 0.5f}, {}, {68.0f, 22.0f}, 16, color);
  return panel;
}

// The card of one good. It hangs on the window and not in the list, so the list holds nothing but
// its copies. The card's own image is also what the button recolours, so orgDisplayImgColor has to
// be the fill the panel was painted with; another value would change the card's resting colour.
GameObject& itemTemplate(GameObject* parent, GameObject* root) {
  GameObject& block = rect("Template Block", parent, kTopLeft, kTopLeft, {}, {kItemSize, kItemSize});
  layout::panel(block, kBlockFill, 3.0f);
  MyButton& b = block.addComponent<MyButton>();
  b.targetObject = root;
  b.targetMethodName = "doClickBlock";
  b.displayImageObject = &block;
  b.orgDisplayImgColor = kBlockFill;
  // Eight larger than the card, so a rim of 4 shows on each side. It is the first child, which
  // keeps the picture, number and price, added later, in front of it.
  GameObject& halo =
      rect("Halo", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kItemSize + 8.0f, kItemSize + 8.0f});
  layout::image(halo, engine::Color(MyColor::gold.r, MyColor::gold.g, MyColor::gold.b, 0.6f)).raycastTarget =
      false;
  halo.setAsFirstSibling();
  halo.setActive(false);
  GameObject& img = rect("Image", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 8.0f}, {60.0f, 60.0f});
  layout::image(img, engine::Color::white()).raycastTarget = false;
  label("Number", &block, {1.0f, 1.0f}, {-4.0f, -2.0f}, {60.0f, 22.0f}, 18, layout::kTextDark);
  coinPanel("Price Panel", &block, {-6.0f, 13.0f}, layout::kTextDark);
  // Shown while the view-info button is held: name, size and weight, the average paid price.
  GameObject& info = rect("Info Panel", &block, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kItemSize, kItemSize});
  // Covers the whole card but takes no pointer hits, so a press still belongs to the card's
  // button. The CanvasGroup added next gives the panel and its children one common alpha.
  layout::image(info, kInfoFill).raycastTarget = false;
  info.addComponent<engine::CanvasGroup>();
  label("Name", &info, {0.5f, 1.0f}, {0.0f, -2.0f}, {kItemSize - 6.0f, 24.0f}, 16, layout::kTextLight);
  GameObject& text = rect("Text", &info, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 4.0f}, {kItemSize - 6.0f, 40.0f});
  engine::Text& t = layout::text(text, "", 14, layout::kTextLight, engine::TextAnchor::MiddleCenter);
  t.raycastTarget = false;
  coinPanel("Avg Price Panel", &info, {-6.0f, 13.0f}, MyColor::lightYellow);
  block.setActive(false);
  return block;
}

// The card of one guard, 180 by 176. From the top: the name strip ends at 28, the picture runs
// from 22 to 112 on the left, the type and grade stand right of it from x = 92, and the info panel
// fills the last 66 up to a margin of 2. A taller info panel would therefore climb into the
// picture and the grade scale.
GameObject& monsterTemplate(GameObject* parent, GameObject* root) {
  const Vec2 size{180.0f, 176.0f};
  GameObject& block = rect("Monster Template", parent, kTopLeft, kTopLeft, {}, size);
  layout::panel(block, kBlockFill, 3.0f);
  MyButton& b = block.addComponent<MyButton>();
  b.targetObject = root;
  b.targetMethodName = "doClickMonsterBlock";
  b.displayImageObject = &block;
  b.orgDisplayImgColor = kBlockFill;
  // Level and name along the top, the figure with its named grade beside it, skill and figures below.
  GameObject& name = rect("Name Panel", &block, kTopLeft, kTopLeft, {4.0f, -2.0f}, {size.x - 8.0f, 26.0f});
  label("Level", &name, {0.0f, 0.5f}, {0.0f, 0.0f}, {40.0f, 24.0f}, 16, layout::kTextDark);
  label("Text", &name, {1.0f, 0.5f}, {0.0f, 0.0f}, {size.x - 50.0f, 24.0f}, 17, layout::kTextDark);
  // The figure as large as its corner of the card: its picture's clear border may reach under the
  // name and the figures.
  GameObject& img = rect("Image", &block, kTopLeft, kTopLeft, {0.0f, -22.0f}, {90.0f, 90.0f});
  layout::image(img, engine::Color::white()).raycastTarget = false;
  GameObject& type = rect("Type Panel", &block, kTopLeft, kTopLeft, {92.0f, -32.0f}, {84.0f, 48.0f});
  label("Caption", &type, kTopLeft, {}, {84.0f, 18.0f}, 13, kCaptionColor, "S_BD_TAVERN_FIELD");
  // The lookup uses the name given to the label just above; change both together. A long
  // translation then runs on past the 84 wide box instead of breaking into a second line over the
  // type's name.
  if (auto* t = type.findChild("Caption")->getComponent<engine::Text>())
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  label("Text", &type, kTopLeft, {0.0f, -18.0f}, {84.0f, 30.0f}, 24, layout::kTextDark);
  sheet_ui::gradeScale(block, {92.0f, -88.0f}, 82.0f, kGradeLit, kGradeUnlit);
  GameObject& info =
      rect("Info Panel", &block, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 2.0f}, {size.x - 6.0f, 64.0f});
  label("Skill", &info, {0.5f, 1.0f}, {0.0f, 0.0f}, {size.x - 10.0f, 28.0f}, 13, MyColor::darkBlue);
  // A skill's description can be long for one 28 high strip, so its text may shrink further than
  // the others, down to 9.
  if (auto* t = info.findChild("Skill")->getComponent<engine::Text>()) t->resizeTextMinSize = 9;
  // Each figure under its name.
  const struct {
    const char* name;
    const char* key;
    Vec2 anchor;
    float x;
    engine::Color color;
  } figures[] = {{"HP Value", "S_HP", {0.0f, 0.0f}, 4.0f, MyColor::darkRed},
                 {"Att Value", "S_ATT", {0.5f, 0.0f}, 0.0f, layout::kTextDark},
                 {"Def Value", "S_DEF", {1.0f, 0.0f}, -4.0f, MyColor::darkBlue}};
  // Three boxes of 54 share the panel's 174, anchored left, centre and right, which leaves 12 for
  // margins and gaps. The value is 20 high and its caption 14, standing on it from 20 to 34; the
  // skill above starts at 64 - 28 = 36. The value keeps the plain name, such as "HP Value", and
  // the caption gets " Caption" added, so a search by name finds the number.
  for (const auto& f : figures) {
    label(std::string(f.name) + " Caption", &info, f.anchor, {f.x, 20.0f}, {54.0f, 14.0f}, 12, kCaptionColor,
          f.key);
    label(f.name, &info, f.anchor, {f.x, 0.0f}, {54.0f, 20.0f}, 16, f.color);
  }
  block.setActive(false);
  return block;
}

// The move of one good: its name, the amount by a slider, total size and weight.
MyPopupPanel& exchangePanel(GameObject& root, ExchangeDialog& dlg) {
  // The three rows start 36 apart, at -60, -96 and -132, with the field's name on the left and its
  // figure on the right. The figure texts go straight into the dialog's fields, so dlg must
  // already exist when this runs.
  GameObject& pop = rect("Pop Exchange Panel", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {500.0f, 340.0f});
  layout::panel(pop, layout::kPopPanelFill, 5.0f);
  auto& panel = pop.addComponent<MyPopupPanel>();
  dlg.lblItemName =
      label("Lbl Item Name", &pop, {0.5f, 1.0f}, {0.0f, -14.0f}, {460.0f, 36.0f}, 26, layout::kTextDark)
          .getComponent<engine::Text>();
  label("Lbl Amount Field", &pop, kTopLeft, {24.0f, -60.0f}, {220.0f, 30.0f}, 20, layout::kTextDark,
        "S_EXCHANGE_AMOUNT");
  dlg.lblAmount =
      label("Lbl Amount", &pop, {1.0f, 1.0f}, {-24.0f, -60.0f}, {180.0f, 30.0f}, 22, layout::kTextDark)
          .getComponent<engine::Text>();
  label("Lbl Size Field", &pop, kTopLeft, {24.0f, -96.0f}, {220.0f, 30.0f}, 20, layout::kTextDark,
        "S_EXCHANGE_SIZE");
  dlg.lblSize =
      label("Lbl Size", &pop, {1.0f, 1.0f}, {-24.0f, -96.0f}, {180.0f, 30.0f}, 22, layout::kTextDark)
          .getComponent<engine::Text>();
  label("Lbl Weight Field", &pop, kTopLeft, {24.0f, -132.0f}, {220.0f, 30.0f}, 20, layout::kTextDark,
        "S_EXCHANGE_WEIGHT");
  dlg.lblWeight =
      label("Lbl Weight", &pop, {1.0f, 1.0f}, {-24.0f, -132.0f}, {180.0f, 30.0f}, 22, layout::kTextDark)
          .getComponent<engine::Text>();
  GameObject& track = rect("Slider", &pop, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -190.0f}, {420.0f, 24.0f});
  layout::panel(track, kBlockFill, 2.0f);
  // The fill starts with no width and the handle at the left end; the slider moves both through
  // the two rects it is given below. They are children of the track, so their positions are
  // measured along its 420.
  GameObject& fill = rect("Fill", &track, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {0.0f, 24.0f});
  layout::image(fill, layout::kButtonFill);
  GameObject& handle = rect("Handle", &track, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {28.0f, 38.0f});
  layout::panel(handle, layout::kAccentFill, 2.0f);
  auto& slider = track.addComponent<engine::Slider>();
  slider.fillRect = fill.getComponent<engine::RectTransform>();
  slider.handleRect = handle.getComponent<engine::RectTransform>();
  dlg.slider = &slider;
  // Yes and Cancel are 220 apart and 190 wide, which leaves 30 between them. Both call the
  // window's root and not the pop panel, since the deal is handled by the dialog.
  dlg.btnSubmit = &layout::sceneButton("Btn Submit", &pop, {0.5f, 0.0f}, {-110.0f, 50.0f}, {190.0f, 56.0f},
                                       layout::kAccentFill, &root, "doSubmitDeal", "S_YES", 22);
  dlg.btnCancel = &layout::sceneButton("Btn Cancel", &pop, {0.5f, 0.0f}, {110.0f, 50.0f}, {190.0f, 56.0f},
                                       layout::kCancelColor, &root, "doCancelDeal", "S_CANCEL", 22);
  pop.setActive(false);
  return panel;
}

}  // namespace

ExchangeDialog& ExchangeLayouts::buildExchangeDialog(GameObject& canvas) {
  GameObject& root =
      trade_layout::windowRoot(canvas, "Exchange Dialog", "S_EXCHANGE_DLG_TITLE", {kDlgW, kDlgH});
  // The dialog sits on the same object that the buttons below name as their target. It is added
  // before the parts are built, because they are stored in its fields as they are made.
  ExchangeDialog& dlg = root.addComponent<ExchangeDialog>();
  GameObject* target = &root;
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  // The own carriage: summary, mode, goods or guards.
  GameObject& content = rect("Content", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -56.0f}, {kListW, 64.0f});
  GameObject& own = rect("Info Panel", &content, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kListW, 64.0f});
  label("Name", &own, kTopLeft, {8.0f, 0.0f}, {380.0f, 30.0f}, 22, layout::kTextDark);
  label("Capacity", &own, {0.0f, 0.0f}, {8.0f, 2.0f}, {270.0f, 28.0f}, 18, layout::kTextDark);
  label("Loading", &own, {1.0f, 0.0f}, {-8.0f, 2.0f}, {270.0f, 28.0f}, 18, layout::kTextDark);
  label("Monsters Number", &own, {0.0f, 0.0f}, {8.0f, 2.0f}, {360.0f, 28.0f}, 18, layout::kTextDark);
  dlg.content = &content;
  GameObject& modeRow =
      rect("Mode Panel", &root, {1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -56.0f}, {180.0f, 30.0f});
  dlg.lblMode = label("Lbl Mode", &modeRow, {0.0f, 0.5f}, {}, {80.0f, 30.0f}, 20, MyColor::orange)
                    .getComponent<engine::Text>();
  layout::sceneButton("Btn Switch Mode", &modeRow, {1.0f, 0.5f}, {-46.0f, 0.0f}, {92.0f, 30.0f},
                      layout::kButtonFill, target, "doSwitchMode", "S_EXCHANGE_SWITCH", 16);
  GameObject& ownList = trade_layout::scrollArea(&root, {12.0f, -126.0f}, {kListW, 310.0f}, kListFill);
  dlg.displayPanel = &ownList;
  // scrollArea returns the inner object that holds the cards. The scrolling panel is two levels
  // above it, and the check covers a list that has no parent.
  dlg.scrollablePanel = ownList.parent() ? ownList.parent()->parent() : nullptr;
  // Both templates hang on the window's root, so emptying a list of its cards cannot remove them.
  dlg.templateBlock = &itemTemplate(&root, target);
  dlg.monsterTemplate = &monsterTemplate(&root, target);
  // The carriages in contact, as tabs, and the chosen one's summary and list.
  GameObject& tabs = rect("Carriages Panel", &root, kTopLeft, kTopLeft, {12.0f, -448.0f}, {kListW, 46.0f});
  dlg.carriagesPanel = &tabs;
  GameObject& box = rect("Carriage Container", &tabs, kTopLeft, kTopLeft, {}, {kListW, 46.0f});
  dlg.carriageContainer = &box;
  // Three tabs of 170 with the row's gaps of 5 take 520 of the 576; a fourth would need 695. The
  // button's original colour repeats the panel's fill, as on the cards.
  GameObject& tab = rect("Carriage Template", &tabs, kTopLeft, kTopLeft, {}, {170.0f, 40.0f});
  layout::panel(tab, layout::kAccentFill, 3.0f);
  TabButton& tb = tab.addComponent<TabButton>();
  tb.targetObject = target;
  tb.targetMethodName = "doSelectCarriage";
  tb.shiftDistance = 6.0f;
  tb.displayImageObject = &tab;
  tb.orgDisplayImgColor = layout::kAccentFill;
  label("Text", &tab, {0.5f, 0.5f}, {}, {160.0f, 36.0f}, 18, layout::kTextDark);
  dlg.carriageTemplate = &tb;
  dlg.carriageDataPanel = &summary("Carriage Data Panel", &root, {0.0f, -500.0f});
  GameObject& otherList = trade_layout::scrollArea(&root, {12.0f, -568.0f}, {kListW, 310.0f}, kListFill);
  dlg.carriageDataContainer = &otherList;
  // Has neither target nor method: the info shows while the button is held, which a single click
  // call cannot express. The dialog gets the button's object in btnViewInfo instead.
  MyButton& viewInfo =
      layout::iconButton("Btn View Info", &root, {0.0f, 0.0f}, {50.0f, 50.0f}, {64.0f, 64.0f},
                         layout::kButtonFill, nullptr, "", "icon_info", {}, 24, 0, "main_atlas");
  viewInfo.bHandleClickBySelf = true;
  dlg.btnViewInfo = &viewInfo.gameObject();
  MyButton& close = layout::sceneButton("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 50.0f}, {220.0f, 56.0f},
                                        layout::kButtonFill, target, "doClose", "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();
  // The mask is made after the lists and before the pop panel. Later children stand in front, so
  // the mask covers the window's content while the deal's panel stays above it.
  trade_layout::dialogMask(root, dlg);
  dlg.popExchangePanel = &exchangePanel(root, dlg);
  // Activated last, when the fields above are set and the dialog can find its parts.
  root.setActive(true);
  return dlg;
}
