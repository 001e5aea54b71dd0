/*
 * Registers builders for the alert, confirm, prompt and description dialogs, plus a small
 * icon-and-number item. A builder is handed a root object and fills it in code. The four dialog
 * builders start with buildModal, which adds the dialog component and the shared parts, then hang
 * their own buttons or fields on the root and store references to them in the component. A click
 * runs a small handler that calls back into that component. registerAll has to run before a dialog
 * is asked for by its template path.
 */
#include "layouts/common_dialogs.h"

#include "core/localization_utils.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/pop_desc_dialog.h"
#include "framework/prompt_dialog.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float W = CommonDialogLayouts::WIDTH;
constexpr float BH = CommonDialogLayouts::BUTTON_HEIGHT;
// Space below and above the button row. In the alert, the slot for extra content therefore starts
// 20 + 80 + 20 = 120 units above the bottom edge.
constexpr float kMargin = 20.0f;

// The message across the top of the dialog.
GameObject& buildDesc(GameObject& root) {
  GameObject& desc =
      layout::rect("Desc", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kMargin}, {0.0f, 100.0f});
  // The rect starts with a single-point anchor; widening it to the whole top edge makes the
  // message follow the root's width. sizeDelta.x is then a difference from the parent's width,
  // which is why it is negative: one padding for each side.
  auto* r = desc.getComponent<engine::RectTransform>();
  r->anchorMin = {0.0f, 1.0f};
  r->anchorMax = {1.0f, 1.0f};
  r->sizeDelta = {-2.0f * MyAlertDialog::PADDING_X, 100.0f};
  layout::text(desc, "", 32, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  auto& sh = desc.addComponent<engine::Shadow>();
  sh.effectColor = engine::Color(1, 1, 1, 0.6f);
  sh.effectDistance = {2.0f, -2.0f};
  // Added but switched off, so the message is drawn plain until something enables the shadow.
  sh.setEnabled(false);
  return desc;
}

// The root, the message, the custom-panel slot above the buttons and the closable icon.
template <class T>
T& buildModal(GameObject& root, float slotY) {
  // T must have the fields set below. The message hangs from the top edge and the slot stands on
  // the bottom edge, so the height of 300 can change later without moving either relative to its
  // own edge.
  layout::rootRect(root, {W, 300.0f});
  layout::panel(root, dialog_ui::hexColor(MyAlertDialog::DEFAULT_BG_COLOR), 6.0f);
  T& dlg = root.addComponent<T>();
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  dlg.desc = &buildDesc(root);
  // From x = 30 and 500 wide, the slot leaves 30 of the 560 free on the right. Its anchor and
  // pivot are the bottom left corner, so a taller panel grows upwards, away from the buttons.
  dlg.custPanel =
      &layout::rect("Cust Panel", &root, {0.0f, 0.0f}, {0.0f, 0.0f}, {30.0f, slotY}, {500.0f, 20.0f});
  GameObject& tri =
      layout::rect("Icon Triangle", &root, {1.0f, 0.0f}, {1.0f, 0.0f}, {-12.0f, 8.0f}, {32.0f, 32.0f});
  layout::text(tri, "\u25BC", 24, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  tri.setActive(false);
  dlg.iconTriangle = &tri;
  return dlg;
}

// Click handlers copy this reference because they run after the builder has returned. They test it
// first, so a click does nothing once the reference is empty.
template <class T>
engine::Ref<T> refOf(T& c) {
  return engine::Ref<T>(&c);
}

void buildAlert(GameObject& root) {
  auto& dlg = buildModal<MyAlertDialog>(root, kMargin + BH + kMargin);
  dlg.mode = MyAlertDialog::Mode::Alert;
  auto ref = refOf(dlg);
  dlg.btnOkay = &layout::button("Btn Okay", &root, {0.5f, 0.0f}, {0.0f, kMargin}, {240.0f, BH},
                                dialog_ui::hexColor(MyAlertDialog::DEFAULT_BUTTON_COLOR), [ref] {
                                  if (ref) ref->doOkay();
                                });
  // In the player's language, like the confirmation's buttons.
  dialog_ui::setChildText(dlg.btnOkay.get(), "Text", MyUtilsLocalization::getString("S_OKAY"));
  // The label already has its text; this also ties the object to the key, so both calls must use
  // the same one.
  if (GameObject* t = dlg.btnOkay->findChild("Text")) layout::translated(*t, "S_OKAY");
}

// Okay and Cancel are 260 apart and 220 wide, which leaves 40 between them. The middle and custom
// buttons are built too but start inactive, so a plain confirmation shows two buttons.
void buildConfirm(GameObject& root) {
  auto& dlg = buildModal<MyConfirmDialog>(root, kMargin + BH + kMargin);
  dlg.mode = MyAlertDialog::Mode::Confirm;
  auto ref = refOf(dlg);
  const engine::Color btnColor = dialog_ui::hexColor(MyAlertDialog::DEFAULT_BUTTON_COLOR);
  dlg.btnOkay =
      &layout::button("Btn Okay", &root, {0.5f, 0.0f}, {130.0f, kMargin}, {220.0f, BH}, btnColor, [ref] {
        if (ref) ref->doOkay();
      });
  dlg.btnCancel =
      &layout::button("Btn Cancel", &root, {0.5f, 0.0f}, {-130.0f, kMargin}, {220.0f, BH}, btnColor, [ref] {
        if (ref) ref->doCancel();
      });
  // At 160 wide it does not fit the gap of 40 between the other two, so showing it also means
  // moving or narrowing them.
  GameObject& middle = layout::button("Btn Middle", &root, {0.5f, 0.0f}, {0.0f, kMargin}, {160.0f, BH},
                                      layout::kCancelColor, [ref] {
                                        if (ref) ref->doMiddleFunc();
                                      });
  middle.setActive(false);
  dlg.btnMiddle = &middle;
  // Its y of 120 is also the custom panel's, so this button and a filled panel compete for the
  // same place.
  GameObject& cust = layout::button("Btn Cust", &root, {0.5f, 0.0f}, {0.0f, kMargin + BH + kMargin},
                                    {480.0f, BH}, btnColor, [ref] {
                                      if (ref) ref->doCustFunc();
                                    });
  GameObject& img = layout::rect("Image", &cust, {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 0.0f}, {48.0f, 48.0f});
  // Left out of hit testing, so a press on the icon lands on the button itself.
  layout::image(img, engine::Color::white()).raycastTarget = false;
  GameObject& num =
      layout::rect("Number", &cust, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {120.0f, 48.0f});
  layout::text(num, "", 32, layout::kTextDark, engine::TextAnchor::MiddleRight);
  cust.setActive(false);
  dlg.btnCust = &cust;
}

void buildPrompt(GameObject& root) {
  constexpr float kFieldH = 60.0f;
  // Counted from the bottom: the buttons end at 100, the field runs from 115 to 175 and the slot
  // starts at 190. A change to the field's height moves the slot with it.
  auto& dlg = buildModal<MyPromptDialog>(root, kMargin + BH + 15.0f + kFieldH + 15.0f);
  dlg.mode = MyAlertDialog::Mode::Prompt;
  auto ref = refOf(dlg);
  const engine::Color btnColor = dialog_ui::hexColor(MyAlertDialog::DEFAULT_BUTTON_COLOR);
  dlg.btnOkay =
      &layout::button("Btn Okay", &root, {0.5f, 0.0f}, {130.0f, kMargin}, {220.0f, BH}, btnColor, [ref] {
        if (ref) ref->doOkay();
      });
  dlg.btnCancel =
      &layout::button("Btn Cancel", &root, {0.5f, 0.0f}, {-130.0f, kMargin}, {220.0f, BH}, btnColor, [ref] {
        if (ref) ref->doCancel();
      });
  GameObject& field = layout::rect("Input Field", &root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                   {0.0f, kMargin + BH + 15.0f}, {500.0f, kFieldH});
  layout::panel(field, engine::Color(0.97f, 0.97f, 0.92f, 1.0f), 3.0f);
  GameObject& text = GameObject::create("Text", &field);
  layout::stretch(text, 12, 12, 4, 4);
  auto& t = layout::text(text, "", 32, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  // Covers the same rectangle as the typed text; the input field shows it while nothing has been
  // entered.
  GameObject& ph = GameObject::create("Placeholder", &field);
  layout::stretch(ph, 12, 12, 4, 4);
  auto& p = layout::text(ph, "", 32, engine::Color(0.5f, 0.5f, 0.5f, 1.0f), engine::TextAnchor::MiddleLeft);
  auto& input = field.addComponent<engine::InputField>();
  input.textComponent = &t;
  input.placeholder = &p;
  dlg.inputer = &input;
}

void buildPopDesc(GameObject& root) {
  auto& dlg = buildModal<MyPopDescDialog>(root, 0.0f);
  // This dialog has no slot, so the 0 passed above has no effect. The reference is cleared before
  // the object is destroyed, and findChild needs no null test because buildModal has just created
  // the child.
  dlg.custPanel.reset();
  engine::World::destroyNow(*root.findChild("Cust Panel"));
  // The text scrolls inside the dialog.
  GameObject* desc = dlg.desc.get();
  GameObject& scroll = GameObject::create("Scrollable Panel", &root);
  layout::stretch(scroll, 30, 30, 50, 50);
  auto& sr = scroll.addComponent<engine::ScrollRect>();
  scroll.addComponent<engine::RectMask2D>();
  // Fully transparent: it draws nothing but gives the viewport a surface on which a drag can
  // start.
  layout::image(scroll, engine::Color(1, 1, 1, 0.0f));
  GameObject& display =
      layout::rect("Display Panel", &scroll, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 350.0f});
  auto* dr = display.getComponent<engine::RectTransform>();
  dr->anchorMin = {0.0f, 1.0f};
  dr->anchorMax = {1.0f, 1.0f};
  dr->sizeDelta = {0.0f, 350.0f};
  // Passing false keeps the local values instead of the world position, and the rect is then set
  // again for the new parent. The side padding becomes 0 because the viewport is already inset by
  // 30 on both sides.
  desc->setParent(&display, false);
  auto* descRect = desc->getComponent<engine::RectTransform>();
  descRect->anchoredPosition = {0.0f, 0.0f};
  descRect->sizeDelta = {0.0f, 350.0f};
  sr.content = dr;
  sr.horizontal = false;
  dlg.scrollablePanel = &scroll;
  dlg.displayPanel = &display;
  dlg.scrollRect = &sr;
  // Clear of the text's scroll area below it.
  dlg.btnClose = &layout::closeCross(&root, &root, "doClose", {-34.0f, -28.0f}).gameObject();
}

// An icon with a number beside it; the code sets the width to fit the number.
void buildIconText(GameObject& root) {
  auto& r = root.addComponent<engine::RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
  // The icon's 32 plus a gap of 5 gives 37, where the text begins. The number's own width is not
  // included yet.
  r.sizeDelta = {37.0f, 40.0f};
  GameObject& img = layout::rect("Image", &root, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {32.0f, 32.0f});
  layout::image(img, engine::Color::white()).raycastTarget = false;
  GameObject& text = layout::rect("Text", &root, {0.0f, 0.5f}, {0.0f, 0.5f}, {37.0f, 0.0f}, {200.0f, 40.0f});
  auto& t = layout::text(text, "", 32, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  // A number wider than the 200 box runs on past it instead of wrapping to a second line.
  t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
}

}  // namespace

void CommonDialogLayouts::registerAll() {
  engine::Templates::add("Templates/GUI/Icon_Text_Template", buildIconText);
  engine::Templates::add(dialog_ui::commonTemplatePath("AlertDialog"), buildAlert);
  engine::Templates::add(dialog_ui::commonTemplatePath("ConfirmDialog"), buildConfirm);
  engine::Templates::add(dialog_ui::commonTemplatePath("PromptDialog"), buildPrompt);
  engine::Templates::add(dialog_ui::commonTemplatePath("PopDescDialog"), buildPopDesc);
}
