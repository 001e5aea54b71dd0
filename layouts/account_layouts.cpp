/*
 * Builds the login, register, language and settings windows in code and hands each dialog to the
 * scene through its own field. Each builder first calls window for the root object, dialog
 * component, title, content and close button, then hangs its own controls under that root or its
 * content. Parts are stored in the dialog's fields as they are made, so the dialog can reach them
 * without a search by name. Presses are wired by a target object and a method name in a string,
 * which the compiler cannot check, so a renamed handler has to be changed here too.
 */
#include "layouts/account_layouts.h"

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/language_dialog.h"
#include "dialogs/login_dialog.h"
#include "dialogs/register_dialog.h"
#include "dialogs/setting_dialog.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "framework/my_button.h"
#include "layouts/layout_builders.h"
#include "layouts/scene_widgets.h"
#include "scenes/title/main_scene.h"

using engine::GameObject;
using engine::Vec2;
using layout::rect;

namespace {

// The windows are 520 wide and their content 480, so a centred row of 420 leaves 30 on either
// side.
constexpr float kRowW = 420.0f;
constexpr float kRowH = 56.0f;
const engine::Color kFieldFill{0.97f, 0.97f, 0.92f, 1.0f};

// A window in the dialogs' look: title, content with its display panel, close button.
template <class D>
D& window(GameObject& canvas, const std::string& name, const std::string& titleKey, Vec2 size) {
  // D has to offer the members set below, such as animMode, lblTitle, content and btnClose, or the
  // template does not compile. The returned dialog is a component of this root object, so callers
  // keep references to it.
  GameObject& root = rect(name, &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  layout::panel(root, layout::kPanelFill, 6.0f);
  D& dlg = root.addComponent<D>();
  dlg.animMode = MyDialog::AnimationMode::Zoom;
  dlg.bDraggable = false;
  GameObject& title =
      rect("Title", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {size.x - 40.0f, 40.0f});
  dlg.lblTitle = &layout::text(title, "", 32, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  layout::translated(title, titleKey);
  // The title covers 16 to 56 below the top edge and the content starts at 66. In a window 620
  // high the content is 470 high and ends at 536, which leaves 84 at the bottom for the close
  // button.
  GameObject& content =
      rect("Content", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -66.0f}, {size.x - 40.0f, size.y - 150.0f});
  // Each builder reads this back straight after the call, as the parent for its own controls.
  dlg.content = &content;
  MyButton& close = layout::sceneButton("Btn Close", &root, {0.5f, 0.0f}, {0.0f, 44.0f}, {220.0f, 56.0f},
                                        layout::kButtonFill, &root, "doClose", "S_CLOSE", 24);
  dlg.btnClose = &close.gameObject();
  return dlg;
}

// The y is the caption's top edge measured from the parent's top, so going down makes it negative.
// Callers place the input row 32 below it, just clear of the caption's height of 30.
engine::Text& caption(GameObject* parent, const std::string& name, float y, const std::string& key) {
  GameObject& obj = rect(name, parent, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {kRowW, 30.0f});
  engine::Text& t = layout::text(obj, "", 20, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  if (!key.empty()) layout::translated(obj, key);
  return t;
}

// An input row with its hidden "Icon" mark on the right.
engine::InputField& inputRow(GameObject* parent, const std::string& name, float y, bool bPassword) {
  GameObject& field = rect(name, parent, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {kRowW, kRowH});
  layout::panel(field, kFieldFill, 3.0f);
  GameObject& text = GameObject::create("Text", &field);
  // The 56 kept free on the right holds the icon, which needs 46: 36 of width and 10 from the
  // edge. The placeholder has the same margins, so it lines up with typed text.
  layout::stretch(text, 12, 56, 4, 4);
  engine::Text& t = layout::text(text, "", 26, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  GameObject& ph = GameObject::create("Placeholder", &field);
  layout::stretch(ph, 12, 56, 4, 4);
  engine::Text& p =
      layout::text(ph, "", 26, engine::Color(0.5f, 0.5f, 0.5f, 1.0f), engine::TextAnchor::MiddleLeft);
  auto& input = field.addComponent<engine::InputField>();
  input.textComponent = &t;
  input.placeholder = &p;
  // Password rows lower this to 20 after the call; set any earlier, their limit would be
  // overwritten here.
  input.characterLimit = 256;
  if (bPassword) input.contentType = engine::InputContentType::Password;
  GameObject& icon = rect("Icon", &field, {1.0f, 0.5f}, {1.0f, 0.5f}, {-10.0f, 0.0f}, {36.0f, 36.0f});
  layout::image(icon, engine::Color(1, 1, 1, 1));
  icon.setActive(false);
  return input;
}

// Callers give the top edge, as for caption and inputRow, while sceneButton takes the centre,
// hence the half height taken off. A y of -200 gives a centre of -228 and a button from -200 to
// -256.
GameObject& button(GameObject* parent, const std::string& name, float y, GameObject* target,
                   const std::string& method, const std::string& key,
                   const engine::Color& color = layout::kButtonFill) {
  return layout::sceneButton(name, parent, {0.5f, 1.0f}, {0.0f, y - kRowH / 2}, {kRowW, kRowH}, color, target,
                             method, key, 24)
      .gameObject();
}

void buildLogin(GameObject& canvas, MainScene& scene) {
  LoginDialog& dlg = window<LoginDialog>(canvas, "Login Dialog", "S_LOGIN", {520.0f, 620.0f});
  GameObject* root = &dlg.gameObject();
  GameObject* content = dlg.content.get();
  // The form view: first the choice of sign-in, then the e-mail form.
  GameObject& display = rect("Display Panel", content, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kRowW, 300.0f});
  dlg.displayPanel = &display;
  GameObject& general = button(&display, "Btn General Login", -20.0f, root, "doGeneralLogin",
                               "S_LOGIN_WITH_EMAIL", layout::kAccentFill);
  // This field takes the MyButton itself, while btnSubmit and its neighbours take the object that
  // button returns.
  dlg.btnGeneralLogin = general.getComponent<MyButton>();
  // Fills the gap from -90 to -150, between the e-mail button, which ends at -76, and the guest
  // button, which starts at -160.
  GameObject& advance =
      rect("Advance Panel", &display, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -90.0f}, {kRowW, 60.0f});
  advance.setActive(false);
  dlg.advancePanel = &advance;
  // Starts at the same place as the display panel, so the two overlap if both are active; this
  // builder switches neither off.
  GameObject& form = rect("General Login Panel", content, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kRowW, 400.0f});
  dlg.generalLoginPanel = &form;
  // Each caption and input pair takes a step of 96: the first input runs from -32 to -88 and the
  // next caption starts at -96. The second input ends at -184, above the submit button at -200.
  caption(&form, "Lbl Email", 0.0f, "S_EMAIL");
  dlg.emailInputer = &inputRow(&form, "Email Inputer", -32.0f, false);
  caption(&form, "Lbl Password", -96.0f, "S_PASSWORD");
  dlg.pwdInputer = &inputRow(&form, "Password Inputer", -128.0f, true);
  dlg.pwdInputer->characterLimit = 20;
  dlg.btnSubmit =
      &button(&form, "Btn Submit", -200.0f, root, "doSubmitLogin", "S_LOGIN", layout::kAccentFill);
  dlg.btnCantLogin = &button(&form, "Btn Cant Login", -266.0f, root, "doForgetPassword", "S_FORGET_PASSWORD");
  GameObject& err = rect("Lbl Error Msg", &form, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {kRowW, 30.0f});
  layout::text(err, "", 18, engine::Color(0.8f, 0.1f, 0.1f, 1.0f), engine::TextAnchor::MiddleCenter);
  err.setActive(false);
  dlg.lblErrorMsg = &err;
  // Beside either view, so a new player finds it under the e-mail form too.
  dlg.btnRegister = &button(content, "Btn Register", -334.0f, root, "doRegister", "S_REGISTER");
  // A child of the display panel, so it disappears with that panel, unlike the register button,
  // which hangs from the content.
  GameObject& guest = button(&display, "Btn Guest Login", -160.0f, root, "doGuestLogin", "S_LOGIN");
  guest.setActive(false);
  dlg.btnGuestLogin = &guest;
  // The account view of a stored login.
  GameObject& logined =
      rect("Content For Logined", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -66.0f}, {kRowW, 420.0f});
  // Hangs from the root at the content's own offset of -66, so it can take the content's place
  // while the content is switched off.
  logined.setActive(false);
  dlg.contentForLogined = &logined;
  GameObject& status = rect("Lbl Status", &logined, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {kRowW, 40.0f});
  // The account's masked id, written when the view opens.
  layout::text(status, "", 22, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  dlg.lblStatus = &status;
  dlg.btnResendCfmEmail =
      &button(&logined, "Btn Resend Cfm Email", -60.0f, root, "doResendVerifyEmail", "S_RESEND_VERIFY_EMAIL");
  dlg.btnCheckVerifyStatus = &button(&logined, "Btn Check Verify Status", -126.0f, root,
                                     "doCheckVerifyStatus", "S_CHECK_VERIFY_STATUS", layout::kAccentFill);
  dlg.btnLogout = &button(&logined, "Btn Logout", -192.0f, root, "doLogout", "S_LOGOUT", layout::kDangerFill);
  button(&logined, "Btn Reset Login", -258.0f, root, "doResetLogin", "S_RESET_LOGIN");
  scene.loginDlg = &dlg;
}

void buildRegister(GameObject& canvas, MainScene& scene) {
  RegisterDialog& dlg = window<RegisterDialog>(canvas, "Register Dialog", "S_REGISTER", {520.0f, 620.0f});
  GameObject* root = &dlg.gameObject();
  GameObject* content = dlg.content.get();
  GameObject& display = rect("Display Panel", content, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kRowW, 420.0f});
  dlg.displayPanel = &display;
  // Each entry points at the two dialog fields that its row fills, so one loop can set all six
  // without a branch for each input.
  struct Row {
    const char* name;
    const char* key;
    float y;
    bool password;
    engine::Ref<GameObject>* field;
    engine::Ref<engine::InputField>* input;
  } rows[] = {
      {"Email", "S_EMAIL", 0.0f, false, &dlg.emailField, &dlg.emailInputer},
      {"Password", "S_PASSWORD", -96.0f, true, &dlg.pwdField, &dlg.pwdInputer},
      {"Confirm", "S_CONFIRM_PASSWORD", -192.0f, true, &dlg.cfmField, &dlg.cfmInputer},
  };
  // The listeners copy their Refs, because the locals of this function are gone when an event
  // fires. The dialog is asked for again at each event, and a null answer drops the call.
  engine::Ref<RegisterDialog> ref(&dlg);
  // A row is 90 high and holds a caption and an input that ends at -88. Rows step by 96, so the
  // third ends at -282, just above the submit button at -290.
  for (const Row& r : rows) {
    GameObject& row = rect(std::string(r.name) + " Field", &display, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, r.y},
                           {kRowW, 90.0f});
    caption(&row, "Label", 0.0f, r.key);
    engine::InputField& in = inputRow(&row, "Inputer", -32.0f, r.password);
    if (r.password) in.characterLimit = 20;
    // Each field reports itself: when the focus moves on, the one left is tested, not the next.
    engine::Ref<engine::InputField> field(&in);
    in.onEndEdit.addListener([ref, field](const std::string&) {
      if (RegisterDialog* d = ref.get()) d->onEndEdit(field.get());
    });
    in.onValueChanged.addListener([ref, field](const std::string&) {
      if (RegisterDialog* d = ref.get()) d->onInputerChanged(field.get());
    });
    *r.field = &row;
    *r.input = &in;
  }
  dlg.btnSubmit =
      &button(&display, "Btn Submit", -290.0f, root, "doRegister", "S_REGISTER", layout::kAccentFill);
  GameObject& change = button(&display, "Btn Change Login", -356.0f, root, "doChangeLoginUser", "S_LOGIN");
  change.setActive(false);
  dlg.btnChangeLogin = &change;
  scene.registerDlg = &dlg;
}

void buildLanguage(GameObject& canvas, MainScene& scene) {
  LanguageDialog& dlg =
      window<LanguageDialog>(canvas, "Language Dialog", "S_LANGUAGE_DLG_TITLE", {520.0f, 640.0f});
  GameObject* root = &dlg.gameObject();
  GameObject* content = dlg.content.get();
  GameObject& display = rect("Display Panel", content, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kRowW, 330.0f});
  dlg.displayPanel = &display;
  // Matches the size of the template block below, so change both together. With the gap of 6, five
  // blocks take 5 * 56 + 4 * 6 = 304 of the panel's 330, while six would take 366.
  dlg.blockSize = {kRowW, kRowH};
  dlg.contentGapY = 6.0f;
  GameObject& block = rect("Template Block", content, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kRowW, kRowH});
  // Fully clear, so it draws nothing, but it gives the block a graphic that can receive presses.
  layout::image(block, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  GameObject& name = GameObject::create("Text", &block);
  layout::stretch(name, 12, 12, 4, 4);
  layout::text(name, "", 26, layout::kTextDark, engine::TextAnchor::MiddleCenter);
  GameObject& mark = rect("Current Mark", &block, {0.0f, 0.5f}, {0.5f, 0.5f}, {30.0f, 0.0f}, {32.0f, 32.0f});
  layout::image(mark, MyColor::green).sprite = MyUtils::getSpriteFromSheet("icon_vvv");
  // Keeps the mark out of hit testing, so a press on it lands on the block behind.
  mark.getComponent<engine::Image>()->raycastTarget = false;
  mark.setActive(false);
  MyButton& pick = block.addComponent<MyButton>();
  pick.targetObject = root;
  pick.targetMethodName = "doClickBlock";
  block.setActive(false);
  dlg.templateBlock = &block;
  // The bottom buttons have their centres at 44 for close, then 112 and 180: steps of 68, made of
  // 56 for the button and 12 for the gap. This one reaches 208 above the bottom, which is 432
  // below the top of the 640 window, while the display panel ends at 396.
  dlg.btnSubmit = &layout::sceneButton("Btn Submit", root, {0.5f, 0.0f}, {0.0f, 180.0f}, {kRowW, kRowH},
                                       layout::kAccentFill, root, "doSubmit", "S_YES", 24);
  dlg.btnHelpTranslate =
      &layout::sceneButton("Btn Help Translate", root, {0.5f, 0.0f}, {0.0f, 112.0f}, {kRowW, kRowH},
                           layout::kButtonFill, root, "doHelpTranslate", "S_HELP_TRANSLATE", 24);
  scene.languageDlg = &dlg;
}

// A settings row that switches on a press, with its "Checkbox"/"Icon" mark.
GameObject& switchRow(GameObject* parent, const std::string& name, GameObject* target,
                      const std::string& method, const std::string& key) {
  // The whole row takes the press, not just the checkbox, since the button is added to the row
  // itself.
  GameObject& row = rect(name, parent, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kRowW, 80.0f});
  layout::image(row, engine::Color(1.0f, 1.0f, 1.0f, 0.1f));
  // The label runs from 16 to 336 and the checkbox from 360 to 404, which leaves 24 between them.
  GameObject& label = rect("Label", &row, {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 0.0f}, {kRowW - 100.0f, 60.0f});
  layout::text(label, "", 22, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  layout::translated(label, key);
  GameObject& box = rect("Checkbox", &row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {44.0f, 44.0f});
  layout::panel(box, kFieldFill, 3.0f);
  GameObject& icon = rect("Icon", &box, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {34.0f, 34.0f});
  layout::image(icon, MyColor::green).sprite = MyUtils::getSpriteFromSheet("icon_vvv");
  MyButton& press = row.addComponent<MyButton>();
  press.targetObject = target;
  press.targetMethodName = method;
  return row;
}

void buildSetting(GameObject& canvas, MainScene& scene) {
  SettingDialog& dlg = window<SettingDialog>(canvas, "Setting Dialog", "S_MENU_SETTING", {520.0f, 520.0f});
  GameObject* root = &dlg.gameObject();
  GameObject* content = dlg.content.get();
  GameObject& display = rect("Display Panel", content, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kRowW, 300.0f});
  dlg.displayPanel = &display;
  dlg.notchedModePanel =
      &switchRow(&display, "Notched Mode Panel", root, "doSwitchShiftStatusBar", "S_SETTING_NOTCHED");
  // Like the two switch rows, this panel is created at the top of the display panel with no offset
  // of its own. The three need 240 of its 300 when stacked.
  GameObject& shift = rect("Force Shift Panel", &display, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {kRowW, 80.0f});
  layout::image(shift, engine::Color(1.0f, 1.0f, 1.0f, 0.2f));
  GameObject& shiftLabel =
      rect("Label", &shift, {0.0f, 1.0f}, {0.0f, 1.0f}, {16.0f, -4.0f}, {kRowW - 100.0f, 30.0f});
  layout::text(shiftLabel, "", 20, layout::kTextDark, engine::TextAnchor::MiddleLeft);
  layout::translated(shiftLabel, "S_SETTING_SHIFT");
  GameObject& value =
      rect("Lbl Shift Distance", &shift, {1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -4.0f}, {80.0f, 30.0f});
  dlg.lblShiftDisance = &layout::text(value, "0", 20, layout::kTextDark, engine::TextAnchor::MiddleRight);
  GameObject& track =
      rect("Shift Slider", &shift, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {kRowW - 40.0f, 20.0f});
  layout::panel(track, kFieldFill, 2.0f);
  // Zero width here and a handle at the left edge agree with the "0" in the value label. The
  // slider gets hold of both rects through the two links below.
  GameObject& fill = rect("Fill", &track, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {0.0f, 20.0f});
  layout::image(fill, layout::kButtonFill);
  GameObject& handle = rect("Handle", &track, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {24.0f, 32.0f});
  layout::panel(handle, layout::kAccentFill, 2.0f);
  auto& slider = track.addComponent<engine::Slider>();
  slider.fillRect = fill.getComponent<engine::RectTransform>();
  slider.handleRect = handle.getComponent<engine::RectTransform>();
  engine::Ref<SettingDialog> ref(&dlg);
  // The new value is not passed on, because the handler takes no argument; the dialog can reach
  // the slider through shiftPosSlider.
  slider.onValueChanged.addListener([ref](float) {
    if (SettingDialog* d = ref.get()) d->onShiftSliderValueChanged();
  });
  dlg.shiftPosSlider = &slider;
  dlg.forceShiftPanel = &shift;
  dlg.notificationsPanel =
      &switchRow(&display, "Notifications Panel", root, "doSwitchNotifications", "S_SETTING_NOTIFICATIONS");
  scene.settingDlg = &dlg;
}

}  // namespace

// Builds the language and settings windows as well. The four builders share only the canvas and
// the scene and each sets a different scene field, so none needs another to run first. The scene's
// dialog fields can be relied on only after this returns.
void AccountLayouts::buildLoginAndRegister(GameObject& canvas, MainScene& scene) {
  buildLogin(canvas, scene);
  buildRegister(canvas, scene);
  buildLanguage(canvas, scene);
  buildSetting(canvas, scene);
}
