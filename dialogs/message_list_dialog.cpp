/*
 * Shows the message log kept in TempData as a column of rows of differing height. Opening the
 * dialog copies the log into dataList and rebuilds the rows; clearing empties the log first and
 * then rebuilds in the same way. While rows are built, createBlock records the height of the row
 * it made and createNextBlock uses it to place the following one.
 */
#include "dialogs/message_list_dialog.h"

#include <any>

#include "core/my_utils.h"
#include "dialogs/text_row.h"
#include "engine/callable.h"
#include "engine/input.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "scenes/map/map_scene.h"
#include "world/note.h"
#include "world/temp_data.h"

using engine::GameObject;

const engine::CallTableBase* MessageListDialog::callTable() const {
  static const engine::CallTable<MessageListDialog> table({
      {"doClickBlock", &MessageListDialog::doClickBlock},
      {"doClear", &MessageListDialog::doClear},
      {"doClose", static_cast<void (MessageListDialog::*)()>(&MessageListDialog::doClose)},
      {"doClickMask", &MyDialog::doClickMask},
  });
  return &table;
}

bool MessageListDialog::show() {
  if (!MyDialog::show()) return false;
  reset();
  return true;
}

void MessageListDialog::reset() {
  dataList.clear();
  if (TempData* td = TempData::Instance())
    for (auto& m : td->getMessageList()) dataList.emplace_back(m);
  // Both must be zero before initBlocks, or the new rows would start from the offsets of the last
  // build.
  nextBlockOffsetY = 0.0f;
  totalHeight = 0.0f;
  initBlocks();
}

// The offset moves before the base class builds the row, because nextBlockOffsetY still belongs to
// the row above.
void MessageListDialog::createNextBlock(int index) {
  tmpBlockOffsetY += nextBlockOffsetY;
  MyDialog::createNextBlock(index);
}

GameObject* MessageListDialog::createBlock(int index, const std::any& data) {
  const auto* mp = std::any_cast<std::shared_ptr<MessageLog>>(&data);
  if (!mp || !*mp) return nullptr;
  log("[createBlock] index: " + std::to_string(index) + ", msgData: " + (*mp)->ToString());
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  nextBlockOffsetY = fitTextRow(*block, index, (*mp)->text, blockSize.y, totalHeight);
  return block;
}

// The row's index is kept in its button's parameter; -1 means no block or no button.
int MessageListDialog::getBlockIndex(const GameObject* block) {
  if (!block) return -1;
  const auto* btn = block->getComponent<MyButton>();
  return btn ? btn->targetMethodParam : -1;
}

void MessageListDialog::doClickBlock(int index) {
  log("doClickBlock: " + std::to_string(index));
  MyDialog::doClickBlock(index);
}

void MessageListDialog::doClose() {
  MyDialog::doClose();
  // The cast gives null in any scene but the map, where there is no selection to reset.
  if (MapScene* s = dynamic_cast<MapScene*>(scene.get())) s->resetSelectedObj();
}

void MessageListDialog::doClear() {
  if (TempData* td = TempData::Instance()) td->clearMessage();
  reset();
  SoundManager::playRemove(1);
}

// True stops the escape here; false leaves it to the caller.
bool MessageListDialog::processEscapeFunc() {
  if (bEscapable) return false;
  log("the dialog(" + gameObject().name() + ") cannot be escaped!");
  return true;
}

void MessageListDialog::testing1() {
  MyDialog::testing1();
  showMask();
}

void MessageListDialog::testing_add() {
  TempData* td = TempData::Instance();
  if (!td) return;
  // Ten messages at once with Shift held, otherwise one.
  const int n = scene && scene->bShiftPressed ? 10 : 1;
  for (int i = 0; i < n; ++i) td->addMessage("gg-" + std::to_string(++testingCount));
  reset();
}

void MessageListDialog::testing_clear() {
  if (TempData* td = TempData::Instance()) td->clearMessage();
  reset();
  SoundManager::playReset(1);
}
