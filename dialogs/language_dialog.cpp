/*
 * Builds one row per entry of Language::getAll(), remembers the clicked row and hands its language
 * code to the title scene on submit. Each row's button carries its own Language, so the submit
 * reads the choice from the clicked row and not from dataList. The submit button stays disabled
 * until a click has chosen a row, and each show() starts again without a choice.
 */
#include "dialogs/language_dialog.h"

#include <any>

#include "core/const.h"
#include "core/language.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/callable.h"
#include "engine/ui/graphic.h"
#include "framework/my_button.h"
#include "online/conn_manager.h"
#include "scenes/title/loading_scene.h"
#include "scenes/title/main_scene.h"

using engine::GameObject;

// The static table is built at the first call and shared by all instances. The cast turns the
// inherited doClose into a LanguageDialog member pointer, the type that this table holds.
const engine::CallTableBase* LanguageDialog::callTable() const {
  static const engine::CallTable<LanguageDialog> table({
      {"doSubmit", &LanguageDialog::doSubmit},
      {"doHelpTranslate", &LanguageDialog::doHelpTranslate},
      {"doDownloadData", &LanguageDialog::doDownloadData},
      {"doClickBlock", &LanguageDialog::doClickBlock},
      {"doClose", static_cast<void (LanguageDialog::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

// The template's colour is kept before a row is tinted; highlighting later replaces only its
// alpha. Without a template or an image the white default stays.
void LanguageDialog::onCreated() {
  MyDialog::onCreated();
  if (GameObject* t = templateBlock.get())
    if (auto* img = t->getComponent<engine::Image>()) blockColor = img->color;
}

bool LanguageDialog::show() {
  if (!MyDialog::show()) return false;
  hideMask();
  hideLoadingIndicator();
  if (engine::Text* t = lblTitle.get()) t->setText(MyUtils::getString("S_LANGUAGE_DLG_TITLE"));
  // The translation help is a page of the server: without its address the button goes.
  if (MyButton* b = btnHelpTranslate.get())
    b->gameObject().setActive(!ConnManager::getSiteURL("", "").empty());
  if (MyButton* b = btnHelpTranslate.get())
    if (GameObject* t = b->gameObject().findChild("Text"))
      if (auto* text = t->getComponent<engine::Text>()) text->setText(MyUtils::getString("S_HELP_TRANSLATE"));
  // Must be set before initBlocks(), because createBlock() compares each row's code with it to
  // place the tick.
  currLocale = UserPref::getLanguageCode();
  dataList.clear();
  for (const Language& l : Language::getAll()) dataList.emplace_back(l);
  if (LoadingScene::Instance.get())
    if (GameObject* c = btnClose.get()) c->setActive(false);
  currClickedBlock.reset();
  // Greyed, not faded: its word stays readable while nothing is chosen.
  if (MyButton* b = btnSubmit.get()) disableButton(&b->gameObject(), false);
  initBlocks();
  return true;
}

GameObject* LanguageDialog::createBlock(int index, const std::any& data) {
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  unhighlightBlock(block);
  // The pointer form of any_cast gives null instead of throwing, so data of another type yields a
  // row with no name and no tick.
  const Language* lang = std::any_cast<Language>(&data);
  if (GameObject* t = block->findChild("Text"))
    if (auto* text = t->getComponent<engine::Text>()) text->setText(lang ? lang->name : "");
  // The language the game speaks now is ticked.
  if (GameObject* mark = block->findChild("Current Mark")) mark->setActive(lang && lang->code == currLocale);
  if (auto* btn = block->getComponent<MyButton>()) {
    btn->targetMethodParam = index;
    btn->tempData = data;
  }
  return block;
}

namespace {
// The row's own image only: its name stays readable.
void setRowOpacity(GameObject* block, const engine::Color& base, float opacity) {
  if (!block) return;
  if (auto* img = block->getComponent<engine::Image>()) img->color = {base.r, base.g, base.b, opacity};
}
}  // namespace

void LanguageDialog::highlightBlock(GameObject* block) {
  setRowOpacity(block, blockColor, BLOCK_OPACITY_HT);
}

void LanguageDialog::unhighlightBlock(GameObject* block) {
  setRowOpacity(block, blockColor, BLOCK_OPACITY);
}

// The old row is faded first, while currClickedBlock still names it. A second click on the same
// row fades it and lights it again, so it stays chosen.
void LanguageDialog::doClickBlock(int index) {
  if (currClickedBlock) unhighlightBlock(currClickedBlock.get());
  MyDialog::doClickBlock(index);
  // A click from code has no selected object: the row of that index is the one.
  if (!currClickedBlock) currClickedBlock = getBlockAt(index);
  highlightBlock(currClickedBlock.get());
  if (MyButton* b = btnSubmit.get()) enableButton(&b->gameObject(), false);
}

// Without a chosen row, or with a row that holds no Language, nothing happens and the window stays
// open.
void LanguageDialog::doSubmit() {
  GameObject* block = currClickedBlock.get();
  if (!block) return;
  auto* btn = block->getComponent<MyButton>();
  const Language* lang = btn ? std::any_cast<Language>(&btn->tempData) : nullptr;
  if (!lang) return;
  if (MainScene* s = MainScene::Instance.get()) s->didChangeLanguage(lang->code);
  doClose();
}

void LanguageDialog::doHelpTranslate() {
  const std::string url = ConnManager::getSiteURL("/help_translate", UserPref::getLanguageCode());
  if (MainScene* title = MainScene::Instance.get())
    title->openLink(url);
  else if (!url.empty())
    MyUtils::openURL(url);
}
