/*
 * Runs the common part of a sortable list window, while a subclass supplies the rows, the current
 * mode and the jump target. The stored preferences are the source of truth: reset() reads mode and
 * direction from them, has the subclass fill the data, then builds the blocks and updates the sort
 * controls. The switch buttons therefore store the new choice first and call reset() after. A
 * row's index travels in its button's targetMethodParam, which links a clicked block back to its
 * entry in dataList.
 */
#include "dialogs/sorted_list_dialog.h"

#include "core/my_utils.h"
#include "engine/callable.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/utils_sprite.h"
#include "scenes/map/map_scene.h"

using engine::GameObject;

const engine::CallTableBase* SortedListDialog::callTable() const {
  static const engine::CallTable<SortedListDialog> table({
      {"doClickBlock", &SortedListDialog::doClickBlock},
      {"doSwitchSortMode", &SortedListDialog::doSwitchSortMode},
      {"doSwitchSortDirection", &SortedListDialog::doSwitchSortDirection},
      {"doNavigate", &SortedListDialog::doNavigate},
      {"doClose", static_cast<void (SortedListDialog::*)()>(&SortedListDialog::doClose)},
      {"doClickMask", &MyDialog::doClickMask},
  });
  return &table;
}

MapScene* SortedListDialog::mapScene() const {
  return dynamic_cast<MapScene*>(scene.get());
}

bool SortedListDialog::show() {
  if (!MyDialog::show()) return false;
  reset();
  return true;
}

void SortedListDialog::reset() {
  currClickedBlock.reset();
  const int mode = sortingSetup.storedMode();
  // A stored mode outside the key list falls back to the first one: with three keys, both -1 and 3
  // give 0.
  setSortingIndex(mode >= 0 && mode < static_cast<int>(sortingSetup.modeKeys.size()) ? mode : 0);
  bSortingDirectionReverse = sortingSetup.storedReverse();
  // The rows must be sorted before initBlocks() creates blocks, because block indices refer to
  // positions in dataList.
  initDataListBySorting();
  initBlocks();
  updateSortingMode();
  updateSortingDirection();
}

void SortedListDialog::updateSortingMode() {
  const auto mode = static_cast<size_t>(sortingIndex());
  if (mode < sortingSetup.modeKeys.size())
    dialog_ui::setChildText(sortingPanel.get(), "Text", MyUtils::getString(sortingSetup.modeKeys[mode]));
}

void SortedListDialog::updateSortingDirection() {
  // A negative y scale mirrors the arrow vertically, so one sprite serves both directions.
  if (GameObject* icon = iconSortDir.get())
    icon->setLocalScale({1.0f, bSortingDirectionReverse ? -1.0f : 1.0f, sortingSetup.arrowDepthScale});
}

void SortedListDialog::doSwitchSortMode() {
  // Steps round the modes: with three keys, 2 goes to (2 + 1) % 3 = 0. The modulo needs at least
  // one key.
  setSortingIndex((sortingIndex() + 1) % static_cast<int>(sortingSetup.modeKeys.size()));
  // Stored before reset(), which reads the mode back and would otherwise return to the old one.
  sortingSetup.storeMode(static_cast<float>(sortingIndex()));
  willSwitchSortMode();
  reset();
  updateSortingMode();
}

void SortedListDialog::doSwitchSortDirection() {
  bSortingDirectionReverse = !bSortingDirectionReverse;
  // As with the mode, reset() reloads this flag from the preferences, so the flip has to be stored
  // first.
  sortingSetup.storeReverse(bSortingDirectionReverse);
  reset();
  updateSortingDirection();
}

GameObject* SortedListDialog::createRow(int index, const std::any& data,
                                        std::shared_ptr<engine::Sprite> sprite, const std::string& name) {
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  MyUtilsSprite::changeChildSprite(block, std::move(sprite), "Image");
  dialog_ui::setChildText(block, "Name", name);
  // getBlockIndex() reads this number back when a row is used later.
  if (auto* btn = block->getComponent<MyButton>()) btn->targetMethodParam = index;
  return block;
}

// Prepares the detail panel for a refill; the subclass places its rows and then calls
// showDetailRows(). Nothing is destroyed unless both the list area and the template are found.
std::optional<SortedListDialog::DetailRows> SortedListDialog::clearDetailRows() const {
  MyPopupPanel* pop = detailPanel();
  if (!pop) return std::nullopt;
  GameObject* root = &pop->gameObject();
  DetailRows rows{
      root->findChild("Scrollable Panel/Viewport/Display Panel"), root->findChild("Template Block"), {}};
  if (!rows.display || !rows.templ) return std::nullopt;
  rows.templ->setActive(false);
  for (GameObject* c : rows.display->children()) engine::World::destroyNow(*c);
  rows.rowSize = dialog_ui::boundarySize(rows.templ);
  return rows;
}

void SortedListDialog::showDetailRows(const DetailRows& rows, int count, float height) const {
  MyPopupPanel* pop = detailPanel();
  if (!pop) return;
  dialog_ui::setActive(pop->gameObject().findChild("Empty Text"), count == 0);
  dialog_ui::setUiHeight(rows.display, height);
  dialog_ui::setUiLocalPosition(rows.display, {0.0f, 0.0f});
  pop->show();
}

int SortedListDialog::getBlockIndex(const GameObject* block) {
  if (!block) return -1;
  const auto* btn = block->getComponent<MyButton>();
  return btn ? btn->targetMethodParam : -1;
}

void SortedListDialog::updateLocationButton(GameObject* block, bool bVisible) {
  if (block) dialog_ui::setActive(block->findChild("Location Button"), bVisible);
}

void SortedListDialog::doClickBlock(int index) {
  log("doClickBlock: " + std::to_string(index));
  MyDialog::doClickBlock(index);
  // A call from code (no pressed object) still picks the row.
  if (!currClickedBlock) currClickedBlock = getBlockAt(index);
}

void SortedListDialog::doNavigate() {
  GameObject* block = currClickedBlock.get();
  if (!block) return;
  const int index = getBlockIndex(block);
  // focusRow() expects a valid index, so a block without a button (-1) or one beyond the current
  // data ends here and the window stays open.
  if (index < 0 || index >= static_cast<int>(dataList.size())) return;
  if (MapScene* s = mapScene()) focusRow(*s, index);
  // Runs even when the scene is not a MapScene; only the jump is skipped then.
  hide(AnimationMode::Immediately);
}

void SortedListDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  if (MyPopupPanel* p = detailPanel()) p->hide(true);
}

// Returns true when the key was dealt with here. A window that is not escapable is tested first,
// so its detail panel stays open as well.
bool SortedListDialog::processEscapeFunc() {
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  if (MyPopupPanel* p = detailPanel(); p && p->isVisible()) {
    hideMask();
    p->hide(true);
    return true;
  }
  return false;
}

void SortedListDialog::doClose() {
  MyDialog::doClose();
  // Comes after the base close. doNavigate() calls hide() instead of this method, so it does not
  // clear the selection here.
  if (MapScene* s = mapScene()) s->resetSelectedObj();
}

void SortedListDialog::testing1() {
  MyDialog::testing1();
  showMask();
}
