/*
 * Collects an e-mail, a password and its confirmation, marks each as valid or not, and hands a
 * valid set to the title scene to create the account. Fields are tested when the player leaves
 * them, but only the two password fields and only once typed in, which typedIn records by
 * fieldIndex; doRegister tests all three again on submit. focusedInputer remembers where
 * switchFocus last put the focus, so Tab can go on from there. The register flow itself runs in
 * MainScene, which also shows the result after this window has closed.
 */
#include "dialogs/register_dialog.h"

#include <SDL_keycode.h>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/string_utils.h"
#include "engine/callable.h"
#include "engine/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/sound_manager.h"
#include "scenes/title/main_scene.h"
#include "world/game_manager.h"

using engine::GameObject;

namespace {
MainScene* title() {
  return MainScene::Instance.get();
}
std::string textOf(const engine::Ref<engine::InputField>& in) {
  return in ? in->text() : std::string();
}
}  // namespace

const engine::CallTableBase* RegisterDialog::callTable() const {
  static const engine::CallTable<RegisterDialog> table({
      {"doRegister", &RegisterDialog::doRegister},
      {"doChangeLoginUser", &RegisterDialog::doChangeLoginUser},
      {"onEndEdit", static_cast<void (RegisterDialog::*)()>(&RegisterDialog::onEndEdit)},
      {"doClose", static_cast<void (RegisterDialog::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

void RegisterDialog::onCreated() {
  MyDialog::onCreated();
}

void RegisterDialog::onFrame() {
  MyDialog::onFrame();
  if (!gameObject().activeInHierarchy()) return;
  if (engine::Input::getKeyUp(SDLK_TAB)) switchFocus();
}

// The message and its callback go to the title scene; when there is none, neither happens.
void RegisterDialog::alert(const std::string& key, std::function<void()> callback) {
  if (MainScene* s = title()) s->alert(key, std::move(callback));
}

bool RegisterDialog::show() {
  if (!MyDialog::show()) return false;
  // Nothing typed yet: clearing the fields and the focus tests none of them.
  typedIn.fill(false);
  focusedInputer.reset();
  engine::EventSystem::setSelectedGameObject(nullptr);
  for (engine::InputField* in : {emailInputer.get(), pwdInputer.get(), cfmInputer.get()}) {
    if (!in) continue;
    // The focus was dropped above, so onInputerChanged does not take this change of text for
    // typing.
    in->setText("");
    hideInputerIcon(in);
  }
  // With no current field left, this puts the focus in the e-mail field.
  switchFocus();
  // Back to the login window, for a player who has an account after all.
  if (GameObject* b = btnChangeLogin.get()) b->setActive(true);
  return true;
}

bool RegisterDialog::hide(AnimationMode mode) {
  // Closing is not leaving a field: no error comes up behind the closing window.
  typedIn.fill(false);
  engine::EventSystem::setSelectedGameObject(nullptr);
  return MyDialog::hide(mode);
}

int RegisterDialog::fieldIndex(const engine::InputField* inputer) const {
  // An unassigned field Ref also yields null, so without this test a null argument could match it
  // and pass for a real field.
  if (!inputer) return -1;
  if (inputer == emailInputer.get()) return 0;
  if (inputer == pwdInputer.get()) return 1;
  if (inputer == cfmInputer.get()) return 2;
  return -1;
}

// Moves the focus in a ring: e-mail, password, confirmation, e-mail again. With no known current
// field it starts at the e-mail.
void RegisterDialog::switchFocus() {
  // The field the player is in, clicked into or reached by Tab.
  engine::InputField* cur = focusedInputer.get();
  // A selected object counts only if it is one of the three fields; with a button selected,
  // fieldIndex gives -1 and the last focused field stays the starting point.
  if (GameObject* sel = engine::EventSystem::currentSelected())
    if (auto* in = sel->getComponent<engine::InputField>(); fieldIndex(in) >= 0) cur = in;
  engine::InputField* next = emailInputer.get();
  if (cur && cur == emailInputer.get())
    next = pwdInputer.get();
  else if (cur && cur == pwdInputer.get())
    next = cfmInputer.get();
  focusedInputer = next;
  if (next) {
    engine::EventSystem::setSelectedGameObject(&next->gameObject());
    next->activateInputField();
  }
}

void RegisterDialog::onEndEdit() {
  onEndEdit(focusedInputer.get());
}

void RegisterDialog::onEndEdit(engine::InputField* inputer) {
  const int idx = fieldIndex(inputer);
  // The e-mail is tested on submit only.
  if (idx < 1 || !typedIn[static_cast<size_t>(idx)]) return;
  if (idx == 1)
    checkPassword();
  else
    checkCfmPassword();
}

void RegisterDialog::onInputerChanged(engine::InputField* inputer) {
  const int idx = fieldIndex(inputer);
  // The focus test tells the player's typing from text set by code, such as the clearing in
  // show().
  if (idx >= 0 && inputer->isFocused()) typedIn[static_cast<size_t>(idx)] = true;
}

void RegisterDialog::onDeselectInputer(engine::InputField* inputer) {
  onEndEdit(inputer);
}

void RegisterDialog::changeInputerIcon(engine::InputField* inputer, bool bValid) {
  if (!inputer) return;
  GameObject* icon = inputer->gameObject().findChild("Icon");
  if (!icon) return;
  if (auto* img = icon->getComponent<engine::Image>()) {
    img->sprite = MyUtils::getSpriteFromSheet(bValid ? "icon_vvv" : "icon_xxx");
    img->color = bValid ? MyColor::green : MyColor::red;
  }
  icon->setActive(true);
}

void RegisterDialog::hideInputerIcon(engine::InputField* inputer) {
  if (!inputer) return;
  if (GameObject* icon = inputer->gameObject().findChild("Icon")) icon->setActive(false);
}

void RegisterDialog::showErrorMessage(const std::string& key) {
  refuse(key, BIG_ERROR_SOUND);
}

void RegisterDialog::showConnectionError() {
  showErrorMessage("S_SYS_CONNECTION_ERROR");
}

// Tests the normalized id, not the raw text. An empty field only gets the red mark, without a
// message. A tester id passes in place of a valid e-mail address, but either kind must still pass
// checkUid.
bool RegisterDialog::checkEmail() {
  engine::InputField* in = emailInputer.get();
  const std::string uid = GameManager::normalizeUserId(textOf(emailInputer));
  if (uid.empty()) {
    changeInputerIcon(in, false);
    return false;
  }
  const bool format = StringUtils::isValidEmail(uid) || GameManager::isTesterUID(uid);
  if (format && GameManager::checkUid(uid)) {
    changeInputerIcon(in, true);
    return true;
  }
  // A well-formed id that checkUid turned down gets the first message, a malformed one the second.
  showErrorMessage(format ? "System/S_SYS_UID_INVALID" : "S_SYS_EMAIL_FORMAT_INVALID");
  changeInputerIcon(in, false);
  return false;
}

bool RegisterDialog::checkPassword() {
  engine::InputField* in = pwdInputer.get();
  const std::string pwd = textOf(pwdInputer);
  if (pwd.empty()) {
    changeInputerIcon(in, false);
    return false;
  }
  // The limits 4 and 20 are for the password's length.
  if (StringUtils::checkStringLength(pwd, 4, 20)) {
    changeInputerIcon(in, true);
    return true;
  }
  showErrorMessage("S_SYS_PASSWORD_FORMAT_INVALID");
  changeInputerIcon(in, false);
  return false;
}

// Unlike the other two checks, an empty confirmation brings up the message as well as the mark.
bool RegisterDialog::checkCfmPassword() {
  engine::InputField* in = cfmInputer.get();
  const std::string cfm = textOf(cfmInputer);
  if (!cfm.empty() && cfm == textOf(pwdInputer)) {
    changeInputerIcon(in, true);
    return true;
  }
  showErrorMessage("S_SYS_PASSWORD_CONFIRM_FAILED");
  changeInputerIcon(in, false);
  return false;
}

void RegisterDialog::doRegister() {
  GameManager::clearLoginData(false);
  // All three run before the result is judged, so each field gets its mark at once; joining the
  // calls with && would stop at the first bad field.
  const bool email = checkEmail();
  const bool pwd = checkPassword();
  const bool cfm = checkCfmPassword();
  if (!email || !pwd || !cfm) {
    SoundManager::playErrorBig();
    return;
  }
  MainScene* s = title();
  if (!s) return;
  // The id in its one form, so the login from any device finds this account with the same token.
  const std::string uid = GameManager::normalizeUserId(textOf(emailInputer));
  const std::string token = GameManager::generatePlayerToken(uid, textOf(pwdInputer));
  engine::Ref<RegisterDialog> self(this);
  // The answer comes later, when the title scene may have been replaced. Each nested callback
  // therefore looks it up again and does nothing if it is gone.
  s->processRegisterFlow(
      uid, token, "",
      [](const JSONNode&) {
        if (MainScene* sc = title())
          sc->delayProcess(0.3f, [] {
            if (MainScene* s2 = title())
              s2->alert("S_SYS_REGISTER_USER_SUCCESS", [] {
                if (MainScene* s3 = title()) {
                  s3->hideFingerIndicatorUI();
                  s3->showLoginDialog(false);
                }
              });
          });
      },
      false);
  // Closes without waiting for the answer; the success message and the login window come from the
  // title scene.
  doClose();
}

void RegisterDialog::doChangeLoginUser() {
  doClose();
  if (MainScene* s = title()) s->showLoginDialog(true);
}
