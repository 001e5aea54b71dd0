/*
 * Lists the player's notes by category and lets one be pinned, removed or followed on the map.
 * Opening, switching category and removing all go through reset, which reloads dataList from
 * GameData and rebuilds the rows. A click stores the row in selectedIdx and opens the function
 * panel, whose actions find their note through selectedNote. The pin lives in GameData; pinnedGuid
 * is the dialog's copy, and the two must change together.
 */
#include "dialogs/note_dialog.h"

#include <any>

#include "core/my_utils.h"
#include "dialogs/text_row.h"
#include "engine/callable.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "scenes/base/base_scene.h"
#include "scenes/map/map_scene.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/villager.h"

using engine::GameObject;

namespace {
MapScene* openMap() {
  return MapScene::Instance.get();
}
}  // namespace

const engine::CallTableBase* NoteDialog::callTable() const {
  static const engine::CallTable<NoteDialog> table({
      {"doClickBlock", &NoteDialog::doClickBlock},
      {"doSwitchCategory", &NoteDialog::doSwitchCategory},
      {"doClear", &NoteDialog::doClear},
      {"doClearPin", &NoteDialog::doClearPin},
      {"doPin", &NoteDialog::doPin},
      {"doRemove", &NoteDialog::doRemove},
      {"doNavigate", &NoteDialog::doNavigate},
      {"hidePopFuncPanel", &NoteDialog::hidePopFuncPanel},
      {"doClose", static_cast<void (NoteDialog::*)()>(&MyDialog::doClose)},
      {"doClickMask", &MyDialog::doClickMask},
  });
  return &table;
}

BaseScene* NoteDialog::baseScene() const {
  return dynamic_cast<BaseScene*>(scene.get());
}

bool NoteDialog::show() {
  if (!MyDialog::show()) return false;
  reset();
  return true;
}

bool NoteDialog::hide(AnimationMode mode) {
  if (!MyDialog::hide(mode)) return false;
  hidePopInfo();
  return true;
}

void NoteDialog::reset() {
  dataList.clear();
  GameData* gd = GameData::Instance.get();
  if (gd)
    for (auto& n : gd->getNoteList(static_cast<Note::Type>(category))) dataList.emplace_back(n);
  // The old index would point at a different note in the reloaded list, so the selection is
  // dropped.
  selectedIdx = -1;
  // An empty string stands for "no pin" in the rest of the dialog.
  pinnedGuid = gd ? gd->pinnedNoteGuid.value_or("") : "";
  nextBlockOffsetY = 0.0f;
  totalHeight = 0.0f;
  initBlocks();
  updateClearPinButton();
}

void NoteDialog::updateDisplay() {
  MyDialog::updateDisplay();
  updateCategoryPanel();
  // Navigation moves the map's camera, so the button works only while a map scene is open.
  if (MyButton* b = btnNavigate.get()) updateButtonEnDisable(&b->gameObject(), openMap() != nullptr, true);
}

void NoteDialog::updateCategoryPanel() {
  const std::string text = category == Category::All ? MyUtils::getString("S_ALL")
                                                     : Note::getTypeString(static_cast<Note::Type>(category));
  dialog_ui::setChildText(categoryPanel.get(), "Text", text);
}

void NoteDialog::updateClearPinButton() {
  if (MyButton* b = btnClearPin.get()) b->gameObject().setActive(!pinnedGuid.empty());
}

void NoteDialog::createNextBlock(int index) {
  // nextBlockOffsetY still holds the height of the previous row, set by createBlock, so it is
  // added before this row is built.
  tmpBlockOffsetY += nextBlockOffsetY;
  MyDialog::createNextBlock(index);
}

GameObject* NoteDialog::createBlock(int index, const std::any& data) {
  const auto* np = std::any_cast<std::shared_ptr<Note>>(&data);
  if (!np || !*np) return nullptr;
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  nextBlockOffsetY = fitTextRow(*block, index, (*np)->desc(), blockSize.y, totalHeight);
  // The symbol is set either way, so its state on a new row does not depend on the template.
  if (!pinnedGuid.empty() && (*np)->guid() == pinnedGuid)
    showPinnedSymbol(block);
  else
    hidePinnedSymbol(block);
  return block;
}

void NoteDialog::highlightBlock(GameObject* block) {
  if (block) dialog_ui::setOpacity(block, 0.8f);
}

void NoteDialog::unhighlightBlock(GameObject* block) {
  if (block) dialog_ui::setOpacity(block, 0.0f);
}

void NoteDialog::showPinnedSymbol(GameObject* block) {
  if (block) dialog_ui::setActive(block->findChild("Pinned Symbol"), true);
}

void NoteDialog::hidePinnedSymbol(GameObject* block) {
  if (block) dialog_ui::setActive(block->findChild("Pinned Symbol"), false);
}

// Returns null when nothing is selected or the index no longer fits the list, so callers must
// check before use.
std::shared_ptr<Note> NoteDialog::selectedNote() const {
  if (selectedIdx < 0 || selectedIdx >= static_cast<int>(dataList.size())) return nullptr;
  const auto* n = std::any_cast<std::shared_ptr<Note>>(&dataList[static_cast<size_t>(selectedIdx)]);
  return n ? *n : nullptr;
}

void NoteDialog::doClickBlock(int index) {
  MyDialog::doClickBlock(index);
  // If the base class leaves no clicked block, the row is looked up by index, because the
  // highlight and the panel's position both need it.
  if (!currClickedBlock) {
    currClickedBlock = getBlockAt(index);
    highlightBlock(currClickedBlock.get());
  }
  const MyButton* btn = currClickedBlock ? currClickedBlock->getComponent<MyButton>() : nullptr;
  selectedIdx = btn ? btn->targetMethodParam : index;
  showMask();
  showPopFuncPanel(selectedIdx);
}

void NoteDialog::showPopFuncPanel(int index) {
  (void)index;
  log(std::string("currClickedBlock: ") + (currClickedBlock ? currClickedBlock->name() : "null"));
  MyPopupPanel* pop = popFuncPanel.get();
  if (!pop) return;
  pop->show();
  // A note that is already pinned cannot be pinned again.
  if (std::shared_ptr<Note> n = selectedNote())
    if (MyButton* b = btnPin.get()) updateButtonEnDisable(&b->gameObject(), n->guid() != pinnedGuid, false);
  if (GameObject* block = currClickedBlock.get()) {
    const engine::Vec2 at = dialog_ui::uiWorldPosition(block);
    const engine::Vec2 cur = dialog_ui::uiWorldPosition(&pop->gameObject());
    // The panel keeps its own x and follows the row in y: a row at 300 with a height of 60 puts it
    // at 300 - 60 + 20 = 260.
    dialog_ui::setUiWorldPosition(&pop->gameObject(), {cur.x, at.y - dialog_ui::uiSize(block).y + 20.0f});
  }
}

void NoteDialog::hidePopFuncPanel() {
  if (MyPopupPanel* p = popFuncPanel.get()) p->hide(true);
  unhighlightBlock(currClickedBlock.get());
}

void NoteDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  hidePopFuncPanel();
}

void NoteDialog::doSwitchCategory() {
  // The remainder wraps the last category round to the first.
  category = static_cast<Category>((static_cast<int>(category) + 1) % static_cast<int>(Category::TOTAL));
  reset();
  updateDisplay();
}

void NoteDialog::refreshPinnedPanel() {
  if (MapScene* m = openMap()) m->updatePinnedMessage();
}

void NoteDialog::doPin() {
  std::shared_ptr<Note> n = selectedNote();
  GameData* gd = GameData::Instance.get();
  if (!n || !gd) return;
  gd->pinnedNoteGuid = n->guid();
  pinnedGuid = n->guid();
  hideMask();
  hideAllPopPanels();
  // Only one note can be pinned, so every row loses the symbol before the clicked one gets it.
  // This avoids rebuilding the list.
  if (GameObject* panel = displayPanel.get())
    for (GameObject* b : panel->children()) hidePinnedSymbol(b);
  showPinnedSymbol(currClickedBlock.get());
  updateClearPinButton();
  refreshPinnedPanel();
  SoundManager::playNotify(2);
}

void NoteDialog::doClearPin() {
  if (GameData* gd = GameData::Instance.get()) gd->pinnedNoteGuid.reset();
  pinnedGuid.clear();
  if (GameObject* panel = displayPanel.get())
    for (GameObject* b : panel->children()) hidePinnedSymbol(b);
  updateClearPinButton();
  refreshPinnedPanel();
  SoundManager::playNotify(2);
}

void NoteDialog::doRemove() {
  std::shared_ptr<Note> n = selectedNote();
  GameData* gd = GameData::Instance.get();
  if (!n || !gd) return;
  // The pin goes before its note, so that it never refers to a removed one. The dialog's own copy
  // is refreshed by reset below.
  if (!pinnedGuid.empty() && n->guid() == pinnedGuid) {
    gd->pinnedNoteGuid.reset();
    refreshPinnedPanel();
  }
  gd->removeNote(n->guid());
  hideMask();
  hideAllPopPanels();
  reset();
  SoundManager::playRemove(1);
}

void NoteDialog::doClear() {
  // The answer may come after the dialog is gone, so the callback holds a Ref and checks it before
  // touching anything.
  engine::Ref<NoteDialog> self(this);
  confirm("S_POPMSG_CLEAR_NOTES", [self] {
    if (!self) return;
    if (GameData* gd = GameData::Instance.get()) {
      gd->clearNotes();
      // Must be cleared before reset, which reads pinnedGuid back from here.
      gd->pinnedNoteGuid.reset();
    }
    self->pinnedGuid.clear();
    self->reset();
    self->refreshPinnedPanel();
    SoundManager::playReset(1);
  });
}

void NoteDialog::doNavigate() {
  // The dialog closes first, even if no note is selected or no map is open.
  MyDialog::hide();
  std::shared_ptr<Note> n = selectedNote();
  if (!n) return;
  MapScene* map = openMap();
  if (!map) {
    log("MapScene is null!");
    return;
  }
  // A quest note with a target leads to its map event. If the event cannot be found, the camera
  // stays put; there is no fall back to a village.
  if (n->type == Note::Type::Quest && n->targetGuid && !n->targetGuid->empty()) {
    GameData* gd = GameData::Instance.get();
    if (std::shared_ptr<MapEvent> e = gd ? gd->getMapEventByGuid(*n->targetGuid) : nullptr)
      map->moveCameraToAxis(e->axis);
    else
      logWarning("cannot get the map event data!");
    return;
  }
  // The target village is preferred when its index is above 0; with target 0 and provider 4 the
  // camera goes to 4.
  const int idx = n->targetVillageIdx > 0 ? n->targetVillageIdx : n->providerVillageIdx;
  if (!map->moveCameraToVillage(idx)) {
    growl("S_POPMSG_NAVIGATE_FAILED");
    SoundManager::playError(1);
  }
}

// Escape works in two steps: the first closes an open function panel and is used up by that
// (true), the next finds none and is passed on (false). A dialog that is not escapable uses up
// every one.
bool NoteDialog::processEscapeFunc() {
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  if (MyPopupPanel* p = popFuncPanel.get(); p && p->isVisible()) {
    hideMask();
    hidePopFuncPanel();
    return true;
  }
  return false;
}

void NoteDialog::testing_add() {
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  // The random part keeps test notes apart from one another in most cases, though a repeat is
  // possible.
  auto n = Note::getInstance(Note::Type::Recipe, "t-" + std::to_string(MyUtils::randomInt(999999999)));
  n->providerVillageIdx = 1;
  n->providerKey = 101;
  n->message =
      Villager::getMessage(static_cast<Villager::EvaluateMode>(MyUtils::randomIntWithin(1, 3)), 2, 301);
  gd->addNote(n);
  SoundManager::playReset(1);
  reset();
}

void NoteDialog::testing_clearAll() {
  if (GameData* gd = GameData::Instance.get()) gd->clearNotes();
  SoundManager::playReset(1);
  reset();
}
