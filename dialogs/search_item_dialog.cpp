/*
 * Lists the player's unlocked goods as clickable blocks and, for a clicked good, opens a popup
 * with one row per visited village showing its price change there. Showing the dialog rebuilds the
 * list from the game data, and each block's button carries its good's key, which a click passes on
 * to fill the popup. The mask goes up with the popup, and Escape takes both down before it can
 * affect the dialog itself.
 */
#include "dialogs/search_item_dialog.h"

#include <any>
#include <cstdlib>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/callable.h"
#include "engine/template.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/utils_sprite.h"
#include "layouts/list_layouts.h"
#include "scenes/map/map_scene.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/village.h"

using engine::GameObject;

const engine::CallTableBase* SearchItemDialog::callTable() const {
  // Built once and shared by all instances; the string names are the keys under which these
  // methods can be called.
  static const engine::CallTable<SearchItemDialog> table({
      {"doClickBlock", &SearchItemDialog::doClickBlock},
      {"doClose", static_cast<void (SearchItemDialog::*)()>(&SearchItemDialog::doClose)},
      {"doClickMask", &MyDialog::doClickMask},
      {"hidePopDataPanel", &SearchItemDialog::hidePopDataPanel},
  });
  return &table;
}

MapScene* SearchItemDialog::mapScene() const {
  // Null when the dialog runs in some other kind of scene, so callers must check it.
  return dynamic_cast<MapScene*>(scene.get());
}

bool SearchItemDialog::show() {
  // The list is rebuilt only if the base class agrees to show the dialog.
  if (!MyDialog::show()) return false;
  reset();
  return true;
}

void SearchItemDialog::reset() {
  // Forgetting the old block matters because doClickBlock searches for one only while this is
  // empty.
  currClickedBlock.reset();
  dataList.clear();
  std::vector<int> keys;
  if (GameData* gd = GameData::Instance.get()) keys = gd->getUnlockedItemList();
  MyUtils::logList(keys);
  for (int key : keys) dataList.emplace_back(Item::getInstance(key));
  initBlocks();
}

GameObject* SearchItemDialog::createBlock(int index, const std::any& data) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
  // unexpected entry yields no block.
  const auto* item = std::any_cast<std::shared_ptr<Item>>(&data);
  if (!item || !*item) return nullptr;
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  MyUtilsSprite::changeChildSprite(block, (*item)->sprite(), "Image");
  dialog_ui::setChildText(block, "Name", (*item)->name());
  // The button's parameter becomes the item key, not the list position; getBlockIndex and
  // doClickBlock rely on that.
  if (auto* btn = block->getComponent<MyButton>()) btn->targetMethodParam = (*item)->key;
  return block;
}

// Returns the item key stored on the block's button, or -1 without a block or button.
int SearchItemDialog::getBlockIndex(const GameObject* block) {
  if (!block) return -1;
  const auto* btn = block->getComponent<MyButton>();
  return btn ? btn->targetMethodParam : -1;
}

void SearchItemDialog::doClickBlock(int itk) {
  log("doClickBlock: " + std::to_string(itk));
  MyDialog::doClickBlock(itk);
  // A click from code has no selected object: the block of that good is the one.
  if (!currClickedBlock)
    if (GameObject* panel = displayPanel.get())
      for (GameObject* b : panel->children())
        if (getBlockIndex(b) == itk) currClickedBlock = b;
  showMask();
  showPopDataPanel(itk);
}

int SearchItemDialog::getPriceChangePercent(const Village& v, int itemKey) {
  // A factor of 1.25 gives 25 and one of 0.8 gives -20; an unchanged price gives 0.
  const float p = (v.getItemPriceFactor(itemKey, true) - 1.0f) * 100.0f;
  return numeric::roundToInt(p);
}

void SearchItemDialog::updatePriceChangePanel(GameObject* parent, int percentVal, bool bReposition,
                                              float invertOffsetY) {
  GameObject* panel = parent ? parent->findChild("Price Change Panel") : nullptr;
  if (!panel) return;
  GameObject* arrow = panel->findChild("Image");
  GameObject* text = panel->findChild("Text");
  // The sign is dropped, so -20 reads "20%" and only colour and arrow tell a fall from a rise.
  dialog_ui::setText(text, std::to_string(std::abs(percentVal)) + "%");
  const engine::Color c =
      dialog_ui::readableOn(percentVal > 0 ? MyColor::green : MyColor::red, dialog_ui::backdropOf(text));
  dialog_ui::setColor(arrow, c);
  dialog_ui::setColor(text, c);
  // Rows are fresh copies of the template, whose arrow points up: a fall turns it and lifts it.
  if (arrow && percentVal <= 0) {
    const engine::Vec3 sc = arrow->localScale();
    // The flip and the shift are relative to the current state, so a second call on the same row
    // would turn the arrow back up.
    arrow->setLocalScale({sc.x, -sc.y, sc.z});
    const engine::Vec2 p = dialog_ui::uiLocalPosition(arrow);
    dialog_ui::setUiLocalPosition(arrow, {p.x, p.y + invertOffsetY});
  }
  if (bReposition && text)
    if (auto* t = dialog_ui::textOf(text)) dialog_ui::setUiWidth(panel, 40.0f + t->preferredWidth());
}

void SearchItemDialog::showPopDataPanel(int itemKey) {
  MyPopupPanel* pop = popDataPanel.get();
  if (!pop) return;
  GameObject* root = &pop->gameObject();
  GameObject* display = root->findChild("Scrollable Panel/Viewport/Display Panel");
  GameObject* templ = root->findChild("Template Block");
  if (!display || !templ) return;
  // Rows of the previously shown good are removed first, or the new ones would be added to them.
  for (GameObject* c : display->children()) engine::World::destroyNow(*c);
  templ->setActive(false);
  pop->show();
  dialog_ui::setChildText(root, "Title", Item::getNameByKey(itemKey));
  const float h = dialog_ui::uiSize(templ).y;
  std::vector<std::shared_ptr<Village>> villages;
  if (GameData* gd = GameData::Instance.get()) villages = gd->getVisitedVillageList();
  // Counts only rows really created, so a null village leaves no gap and the height and empty text
  // stay right.
  int i = 0;
  for (const auto& v : villages) {
    if (!v) continue;
    GameObject& row = engine::cloneObject(*templ, display, true);
    // The clone is made from the template just switched off, so it is activated explicitly.
    row.setActive(true);
    dialog_ui::setUiLocalPosition(&row, ListGrids::searchVillages.at(i, {0.0f, h}));
    dialog_ui::setChildText(&row, "Name", v->name());
    updatePriceChangePanel(&row, getPriceChangePercent(*v, itemKey), false, 24.0f);
    dialog_ui::setActive(row.findChild("Icon Production"), v->isItemUnlocked(itemKey));
    dialog_ui::setActive(row.findChild("Icon Import"), v->getItemIsIngredientCount(itemKey) > 0);
    ++i;
  }
  dialog_ui::setActive(root->findChild("Empty Text"), i == 0);
  dialog_ui::setUiHeight(display, ListGrids::searchVillages.height(i, h));
  // Puts the content back at its origin, undoing any scrolling from the previous good.
  dialog_ui::setUiLocalPosition(display, {0.0f, 0.0f});
}

void SearchItemDialog::hidePopDataPanel() {
  if (MyPopupPanel* p = popDataPanel.get()) p->hide(true);
}

void SearchItemDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  hidePopDataPanel();
}

bool SearchItemDialog::processEscapeFunc() {
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    // True means the key press was dealt with, here by ignoring it.
    return true;
  }
  if (MyPopupPanel* p = popDataPanel.get(); p && p->isVisible()) {
    p->hide(true);
    hideMask();
    return true;
  }
  // With no popup open, Escape is left to the caller.
  return false;
}

void SearchItemDialog::doClose() {
  MyDialog::doClose();
  if (MapScene* s = mapScene()) s->resetSelectedObj();
}

void SearchItemDialog::testing1() {
  MyDialog::testing1();
  showMask();
}
