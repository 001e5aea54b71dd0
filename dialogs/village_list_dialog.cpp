#include "dialogs/village_list_dialog.h"

#include <algorithm>
#include <any>
#include <cstdint>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/user_pref.h"
#include "engine/callable.h"
#include "engine/template.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "scenes/map/map_scene.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/quest.h"
#include "world/village.h"

using engine::GameObject;

const engine::CallTableBase* VillageListDialog::callTable() const {
  static const engine::CallTable<VillageListDialog> table({
      {"doClickBlock", &VillageListDialog::doClickBlock},
      {"doNavigate", &VillageListDialog::doNavigate},
      {"doSwitchSortDirection", &VillageListDialog::doSwitchSortDirection},
      {"doSwitchSortMode", &VillageListDialog::doSwitchSortMode},
      {"doSwitchDataDisplay", &VillageListDialog::doSwitchDataDisplay},
      {"doViewMonsters", &VillageListDialog::doViewMonsters},
      {"hidePopMonstersPanel", &VillageListDialog::hidePopMonstersPanel},
      {"doClose", static_cast<void (VillageListDialog::*)()>(&VillageListDialog::doClose)},
      {"doClickMask", &MyDialog::doClickMask},
  });
  return &table;
}

MapScene* VillageListDialog::mapScene() const {
  return dynamic_cast<MapScene*>(scene.get());
}

bool VillageListDialog::show() {
  if (!MyDialog::show()) return false;
  reset();
  return true;
}

void VillageListDialog::reset() {
  currClickedBlock.reset();
  const int mode = UserPref::getVillageListSortingMode();
  sortingMode =
      mode >= 0 && mode < static_cast<int>(Sorting::MAX) ? static_cast<Sorting>(mode) : Sorting::Default;
  bSortingDirectionReverse = UserPref::getVillageListSortingDir();
  initDataListBySorting();
  initBlocks();
  updateSortingMode();
  updateSortingDirection();
}

std::vector<std::shared_ptr<Village>> VillageListDialog::sortVillages(
    std::vector<std::shared_ptr<Village>> list, Sorting mode, bool bReverse) {
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  auto key = [mode](const Village& v) -> int64_t {
    return mode == Sorting::By_Prosperity ? v.prosperity : v.population;
  };
  if (mode == Sorting::Default) {
    if (bReverse) std::reverse(list.begin(), list.end());
  } else {
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
      return bReverse ? key(*a) < key(*b) : key(*a) > key(*b);
    });
  }
  return list;
}

void VillageListDialog::initDataListBySorting() {
  std::vector<std::shared_ptr<Village>> list;
  if (GameData* gd = GameData::Instance.get()) list = gd->getVisitedVillageList();
  dataList.clear();
  for (auto& v : sortVillages(std::move(list), sortingMode, bSortingDirectionReverse))
    dataList.emplace_back(v);
}

void VillageListDialog::updateSortingMode() {
  static constexpr const char* kKeys[] = {"S_VILLAGE_LIST_SORT_BY_DEFAULT",
                                          "S_VILLAGE_LIST_SORT_BY_POPULATION",
                                          "S_VILLAGE_LIST_SORT_BY_PROSPERITY"};
  dialog_ui::setChildText(sortingPanel.get(), "Text",
                          MyUtils::getString(kKeys[static_cast<int>(sortingMode)]));
}

void VillageListDialog::updateSortingDirection() {
  if (GameObject* icon = iconSortDir.get())
    icon->setLocalScale({1.0f, bSortingDirectionReverse ? -1.0f : 1.0f, 1.0f});
}

std::string VillageListDialog::getWorkersText(const Village& v) {
  std::string workers = std::to_string(v.reqWorkers);
  if (v.population < v.reqWorkers) workers = MyUtils::buildColorfulText(workers, MyColor::red);
  return workers + "/" + std::to_string(v.population);
}

GameObject* VillageListDialog::createBlock(int index, const std::any& data) {
  const auto* vp = std::any_cast<std::shared_ptr<Village>>(&data);
  if (!vp || !*vp) return nullptr;
  const Village& v = **vp;
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  MyUtils::changeChildSprite(block, v.sprite(), "Image");
  dialog_ui::setChildText(block, "Name", v.name());
  const bool hasQuest = v.quest != nullptr;
  dialog_ui::setActive(block->findChild("Quest Notif Symbol"), hasQuest && !v.quest->isCompleted());
  dialog_ui::setActive(block->findChild("Quest Completed Symbol"), hasQuest && v.quest->isCompleted());
  dialog_ui::setActive(block->findChild("Attacking Symbol"), v.bUnderAttack);
  dialog_ui::setActive(block->findChild("Location Button"), false);
  GameObject* info1 = block->findChild("Info Panel 1");
  GameObject* info2 = block->findChild("Info Panel 2");
  dialog_ui::setActive(info1, displayMode == DisplayMode::Default);
  dialog_ui::setActive(info2, displayMode == DisplayMode::Mode1);
  if (info1) {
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
      const float w = dialog_ui::boundarySize(templ).x;
      int i = 0;
      for (int key : v.getUnlockedItems(0)) {
        GameObject& p = engine::cloneObject(*templ, container, true);
        p.setActive(true);
        dialog_ui::setUiLocalPosition(&p, {w * static_cast<float>(i), 0.0f});
        MyUtils::changeSprite(&p, Item::getSpriteByKey(key));
        ++i;
      }
      templ->setActive(false);
    }
  }
  if (info2) {
    dialog_ui::setChildText(info2, "Capacity/Text",
                            Item::getSizeDisplayStr(std::max(0, numeric::toInt(v.remainCapacity))));
    dialog_ui::setChildText(info2, "Loading/Text",
                            Item::getWeightDisplayStr(std::max(0, numeric::toInt(v.remainLoading))));
    dialog_ui::setChildText(info2, "Monster Number/Text", std::to_string(v.monsterList.size()));
  }
  if (auto* btn = block->getComponent<MyButton>()) btn->targetMethodParam = index;
  return block;
}

int VillageListDialog::getBlockIndex(const GameObject* block) {
  if (!block) return -1;
  const auto* btn = block->getComponent<MyButton>();
  return btn ? btn->targetMethodParam : -1;
}

void VillageListDialog::doClickBlock(int index) {
  log("doClickBlock: " + std::to_string(index));
  const bool showLocation = displayMode == DisplayMode::Default;
  if (showLocation && currClickedBlock)
    dialog_ui::setActive(currClickedBlock->findChild("Location Button"), false);
  MyDialog::doClickBlock(index);
  if (!currClickedBlock) currClickedBlock = getBlockAt(index);
  if (!showLocation || !currClickedBlock) return;
  dialog_ui::setActive(currClickedBlock->findChild("Location Button"), true);
  engine::Ref<VillageListDialog> self(this);
  delayProcess(LOCATION_BUTTON_DURATION, [self] {
    if (self && self->currClickedBlock)
      dialog_ui::setActive(self->currClickedBlock->findChild("Location Button"), false);
  });
}

void VillageListDialog::doNavigate() {
  GameObject* block = currClickedBlock.get();
  if (!block) return;
  const int index = getBlockIndex(block);
  if (index < 0 || index >= static_cast<int>(dataList.size())) return;
  const auto* v = std::any_cast<std::shared_ptr<Village>>(&dataList[static_cast<size_t>(index)]);
  if (MapScene* s = mapScene(); s && v) s->focusVillage(*v);
  hide(AnimationMode::Immediately);
}

void VillageListDialog::doSwitchSortDirection() {
  bSortingDirectionReverse = !bSortingDirectionReverse;
  UserPref::setVillageListSortingDir(bSortingDirectionReverse);
  reset();
  updateSortingDirection();
}

void VillageListDialog::doSwitchSortMode() {
  sortingMode = static_cast<Sorting>((static_cast<int>(sortingMode) + 1) % static_cast<int>(Sorting::MAX));
  UserPref::setVillageListSortingMode(static_cast<float>(sortingMode));
  displayMode = DisplayMode::Default;
  reset();
  updateSortingMode();
}

void VillageListDialog::doSwitchDataDisplay() {
  displayMode = displayMode == DisplayMode::Default ? DisplayMode::Mode1 : DisplayMode::Default;
  reset();
}

void VillageListDialog::doViewMonsters() {
  viewMonstersOf(MyUtils::getSelectedGUI());
}

void VillageListDialog::viewMonstersOf(GameObject* pressed) {
  GameObject* parent = pressed ? pressed->parent() : nullptr;
  GameObject* block = parent ? parent->parent() : nullptr;
  MyButton* btn = block ? block->getComponent<MyButton>() : nullptr;
  if (!btn) {
    logWarning("cannot get MyButton component!");
    return;
  }
  const int index = btn->targetMethodParam;
  if (index < 0 || index >= static_cast<int>(dataList.size())) return;
  const auto* v = std::any_cast<std::shared_ptr<Village>>(&dataList[static_cast<size_t>(index)]);
  if (!v) return;
  showMask();
  showPopMonstersPanel(*v);
}

void VillageListDialog::showPopMonstersPanel(const std::shared_ptr<Village>& village) {
  MyPopupPanel* pop = popMonstersPanel.get();
  if (!pop || !village) return;
  GameObject* root = &pop->gameObject();
  GameObject* display = root->findChild("Scrollable Panel/Viewport/Display Panel");
  GameObject* templ = root->findChild("Template Block");
  if (!display || !templ) return;
  templ->setActive(false);
  for (GameObject* c : display->children()) engine::World::destroyNow(*c);
  const engine::Vec2 size = dialog_ui::boundarySize(templ);
  int i = 0;
  for (const auto& m : village->monsterList) {
    if (!m) continue;
    GameObject& b = engine::cloneObject(*templ, display, true);
    b.setActive(true);
    dialog_ui::setUiLocalPosition(&b, {15.0f + (size.x + 15.0f) * static_cast<float>(i % 3),
                                       -8.0f - (size.y + 5.0f) * static_cast<float>(i / 3)});
    MyUtils::changeChildSprite(&b, m->getSprite(), "Image");
    dialog_ui::setChildText(&b, "Name Panel/Level", "L" + std::to_string(m->level));
    // The rarity's colour, as light or dark as the name's panel needs.
    const engine::Color rarity = dialog_ui::readableOn(dialog_ui::hexColor(m->getRarityColor()),
                                                       dialog_ui::backdropOf(b.findChild("Name Panel/Text")));
    dialog_ui::setChildText(&b, "Name Panel/Text",
                            MyUtils::buildColorfulText(m->name(), dialog_ui::hexOf(rarity)));
    dialog_ui::setChildText(&b, "Type Panel/Text", m->getTypeDisplayStr());
    ++i;
  }
  dialog_ui::setActive(root->findChild("Empty Text"), i == 0);
  const int rows = (i + 2) / 3;
  dialog_ui::setUiHeight(display, (size.y + 5.0f) * static_cast<float>(rows) + 16.0f);
  dialog_ui::setUiLocalPosition(display, {0.0f, 0.0f});
  pop->show();
}

void VillageListDialog::hidePopMonstersPanel() {
  if (MyPopupPanel* p = popMonstersPanel.get()) p->hide(true);
}

void VillageListDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  hidePopMonstersPanel();
}

bool VillageListDialog::processEscapeFunc() {
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  if (MyPopupPanel* p = popMonstersPanel.get(); p && p->isVisible()) {
    hideMask();
    p->hide(true);
    return true;
  }
  return false;
}

void VillageListDialog::doClose() {
  MyDialog::doClose();
  if (MapScene* s = mapScene()) s->resetSelectedObj();
}

void VillageListDialog::testing1() {
  MyDialog::testing1();
  showMask();
}
