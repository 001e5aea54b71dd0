/*
 * Fills a sortable list with the villages the player has visited, draws a row for each, and lists
 * one village's monsters in a pop panel. Sorting stores each village in dataList as a std::any
 * holding a shared_ptr<Village>, and createBlock unwraps exactly that type, so both ends must
 * change together. The sorting mode decides the order and also which figure a row shows. The
 * display mode picks one of two info panels in each row and decides whether a click reveals the
 * location button.
 */
#include "dialogs/village_list_dialog.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <iterator>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/user_pref.h"
#include "engine/callable.h"
#include "engine/template.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/utils_sprite.h"
#include "layouts/list_layouts.h"
#include "scenes/map/map_scene.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/village.h"

using engine::GameObject;

namespace {
const char* const kModeKeys[] = {"S_VILLAGE_LIST_SORT_BY_DEFAULT", "S_VILLAGE_LIST_SORT_BY_POPULATION",
                                 "S_VILLAGE_LIST_SORT_BY_PROSPERITY"};
// Stops the build when a sorting mode is added without a text key. Only the counts are compared,
// so keys in the wrong order would still compile.
static_assert(std::size(kModeKeys) == static_cast<size_t>(VillageListDialog::Sorting::MAX));
}  // namespace

VillageListDialog::VillageListDialog()
    : SortedListDialog({&UserPref::getVillageListSortingMode,
                        &UserPref::setVillageListSortingMode,
                        &UserPref::getVillageListSortingDir,
                        &UserPref::setVillageListSortingDir,
                        {std::begin(kModeKeys), std::end(kModeKeys)},
                        1.0f}) {}

// The table is built once, on the first call, and is given the base class's table as its parent.
// Methods are listed under strings, so renaming one here also means changing whoever looks it up
// by that string.
const engine::CallTableBase* VillageListDialog::callTable() const {
  static const engine::CallTable<VillageListDialog> table(
      SortedListDialog::callTable(), {
                                         {"doSwitchDataDisplay", &VillageListDialog::doSwitchDataDisplay},
                                         {"doViewMonsters", &VillageListDialog::doViewMonsters},
                                         {"hidePopMonstersPanel", &VillageListDialog::hidePopMonstersPanel},
                                     });
  return &table;
}

MyPopupPanel* VillageListDialog::detailPanel() const {
  return popMonstersPanel.get();
}

std::vector<std::shared_ptr<Village>> VillageListDialog::sortVillages(
    std::vector<std::shared_ptr<Village>> list, Sorting mode, bool bReverse) {
  // Default passes false as the second argument; for every mode except By_Prosperity the key would
  // be the population. The explicit int64_t return type gives both fields one common key type.
  return sortRows(std::move(list), mode != Sorting::Default, bReverse, [mode](const Village& v) -> int64_t {
    return mode == Sorting::By_Prosperity ? v.prosperity : v.population;
  });
}

void VillageListDialog::initDataListBySorting() {
  std::vector<std::shared_ptr<Village>> list;
  // Without a GameData instance the list stays empty, and dataList is still cleared, so no old
  // rows are left in it.
  if (GameData* gd = GameData::Instance.get()) list = gd->getVisitedVillageList();
  dataList.clear();
  for (auto& v : sortVillages(std::move(list), sortingMode, bSortingDirectionReverse))
    dataList.emplace_back(v);
}

// The required number turns red only when the population is below it: 120 required with 80 living
// there gives a red "120" followed by "/80", while 80 of 80 stays plain.
std::string VillageListDialog::getWorkersText(const Village& v) {
  std::string workers = std::to_string(v.reqWorkers);
  if (v.population < v.reqWorkers) workers = MyUtils::buildColorfulText(workers, MyColor::red);
  return workers + "/" + std::to_string(v.population);
}

GameObject* VillageListDialog::createBlock(int index, const std::any& data) {
  // The pointer form of any_cast returns null on a type mismatch instead of throwing. The second
  // test catches an entry that holds an empty shared_ptr.
  const auto* vp = std::any_cast<std::shared_ptr<Village>>(&data);
  if (!vp || !*vp) return nullptr;
  const Village& v = **vp;
  GameObject* block = createRow(index, data, v.sprite(), v.name());
  if (!block) return nullptr;
  // Guards both reads of the quest below through short-circuiting; a village without a quest gets
  // neither symbol.
  const bool hasQuest = v.quest != nullptr;
  dialog_ui::setActive(block->findChild("Quest Notif Symbol"), hasQuest && !v.quest->isCompleted());
  dialog_ui::setActive(block->findChild("Quest Completed Symbol"), hasQuest && v.quest->isCompleted());
  dialog_ui::setActive(block->findChild("Attacking Symbol"), v.bUnderAttack);
  updateLocationButton(block, false);
  GameObject* info1 = block->findChild("Info Panel 1");
  GameObject* info2 = block->findChild("Info Panel 2");
  dialog_ui::setActive(info1, displayMode == DisplayMode::Default);
  dialog_ui::setActive(info2, displayMode == DisplayMode::Mode1);
  if (info1) {
    // Default sorting shows the population too, since only By_Prosperity swaps the panels.
    const bool byProsperity = sortingMode == Sorting::By_Prosperity;
    GameObject* pop = info1->findChild("Population Panel");
    GameObject* pros = info1->findChild("Prosperity Panel");
    dialog_ui::setActive(pop, !byProsperity);
    dialog_ui::setActive(pros, byProsperity);
    if (byProsperity)
      dialog_ui::setChildText(pros, "Text", std::to_string(v.prosperity));
    else
      dialog_ui::setChildText(pop, "Text", getWorkersText(v));
    GameObject* container = info1->findChild("Products Panel/Container");
    GameObject* templ = info1->findChild("Products Panel/Product Template");
    if (container && templ) {
      // Measured once and used as the step between icons: with a width of 40, the products sit at
      // x = 0, 40 and 80.
      const float w = dialog_ui::boundarySize(templ).x;
      int i = 0;
      for (int key : v.getUnlockedItems(0)) {
        GameObject& p = engine::cloneObject(*templ, container, true);
        p.setActive(true);
        dialog_ui::setUiLocalPosition(&p, {w * static_cast<float>(i), 0.0f});
        MyUtilsSprite::changeSprite(&p, Item::getSpriteByKey(key));
        ++i;
      }
      // Hidden only after the cloning; each clone was activated on its own, so this doesn't affect
      // them.
      templ->setActive(false);
    }
  }
  if (info2) {
    // Clamped so that an overfilled village shows zero: a remainder of -3 is displayed as 0.
    dialog_ui::setChildText(info2, "Capacity/Text",
                            Item::getSizeDisplayStr(std::max(0, numeric::toInt(v.remainCapacity))));
    dialog_ui::setChildText(info2, "Loading/Text",
                            Item::getWeightDisplayStr(std::max(0, numeric::toInt(v.remainLoading))));
    dialog_ui::setChildText(info2, "Monster Number/Text", std::to_string(v.monsterList.size()));
  }
  return block;
}

void VillageListDialog::doClickBlock(int index) {
  const bool showLocation = displayMode == DisplayMode::Default;
  // Must come before the base call, which may change currClickedBlock; afterwards the previously
  // clicked row could no longer be reached from here. The member is read again below for the same
  // reason.
  if (showLocation) updateLocationButton(currClickedBlock.get(), false);
  SortedListDialog::doClickBlock(index);
  if (!showLocation || !currClickedBlock) return;
  updateLocationButton(currClickedBlock.get(), true);
  // The delayed callback may run after the dialog is gone, so it holds a Ref and tests it instead
  // of capturing this. It looks up the clicked row when it runs, not when it is scheduled.
  engine::Ref<VillageListDialog> self(this);
  delayProcess(LOCATION_BUTTON_DURATION, [self] {
    if (self) updateLocationButton(self->currClickedBlock.get(), false);
  });
}

void VillageListDialog::focusRow(MapScene& scene, int index) {
  scene.focusVillage(rowAt<Village>(index));
}

void VillageListDialog::doSwitchDataDisplay() {
  // Switched before reset(), because createBlock reads the mode while it builds a row.
  displayMode = displayMode == DisplayMode::Default ? DisplayMode::Mode1 : DisplayMode::Default;
  reset();
}

void VillageListDialog::doViewMonsters() {
  viewMonstersOf(MyUtils::getSelectedGUI());
}

// Expects the pressed object two levels below the row: its grandparent must carry the MyButton
// whose targetMethodParam is the row index. Moving the button in the layout breaks this climb,
// which then ends in the warning.
void VillageListDialog::viewMonstersOf(GameObject* pressed) {
  GameObject* parent = pressed ? pressed->parent() : nullptr;
  GameObject* block = parent ? parent->parent() : nullptr;
  MyButton* btn = block ? block->getComponent<MyButton>() : nullptr;
  if (!btn) {
    logWarning("cannot get MyButton component!");
    return;
  }
  const auto v = rowAt<Village>(btn->targetMethodParam);
  // Looked up before the mask appears, so an index without a village changes nothing on screen.
  if (!v) return;
  showMask();
  showPopMonstersPanel(v);
}

void VillageListDialog::showPopMonstersPanel(const std::shared_ptr<Village>& village) {
  if (!village) return;
  const auto rows = clearDetailRows();
  if (!rows) return;
  GameObject* display = rows->display;
  GameObject* templ = rows->templ;
  const engine::Vec2 size = rows->rowSize;
  // Counts the blocks made, not the entries visited, so a null monster leaves no gap: with the
  // second of three entries null, the others take cells 0 and 1 and the panel is told 2.
  int i = 0;
  for (const auto& m : village->monsterList) {
    if (!m) continue;
    GameObject& b = engine::cloneObject(*templ, display, true);
    b.setActive(true);
    dialog_ui::setUiLocalPosition(&b, ListGrids::villageMonsters.at(i, size));
    MyUtilsSprite::changeChildSprite(&b, m->getSprite(), "Image");
    dialog_ui::setChildText(&b, "Name Panel/Level", "L" + std::to_string(m->level));
    // The rarity's colour, as light or dark as the name's panel needs.
    const engine::Color rarity = dialog_ui::readableOn(dialog_ui::hexColor(m->getRarityColor()),
                                                       dialog_ui::backdropOf(b.findChild("Name Panel/Text")));
    dialog_ui::setChildText(&b, "Name Panel/Text",
                            MyUtils::buildColorfulText(m->name(), dialog_ui::hexOf(rarity)));
    dialog_ui::setChildText(&b, "Type Panel/Text", m->getTypeDisplayStr());
    ++i;
  }
  // The height comes from the grid rows that i blocks occupy, so it must be worked out after the
  // loop.
  showDetailRows(*rows, i, ListGrids::villageMonsters.height(ListGrids::villageMonsters.rows(i), size.y));
}

void VillageListDialog::hidePopMonstersPanel() {
  if (MyPopupPanel* p = popMonstersPanel.get()) p->hide(true);
}
