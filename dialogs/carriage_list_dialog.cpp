#include "dialogs/carriage_list_dialog.h"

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
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/trade_spot.h"

using engine::GameObject;

const engine::CallTableBase* CarriageListDialog::callTable() const {
  static const engine::CallTable<CarriageListDialog> table({
      {"doClickBlock", &CarriageListDialog::doClickBlock},
      {"doSwitchSortMode", &CarriageListDialog::doSwitchSortMode},
      {"doSwitchSortDirection", &CarriageListDialog::doSwitchSortDirection},
      {"doNavigate", &CarriageListDialog::doNavigate},
      {"hidePopRouterPanel", &CarriageListDialog::hidePopRouterPanel},
      {"doClose", static_cast<void (CarriageListDialog::*)()>(&CarriageListDialog::doClose)},
      {"doClickMask", &MyDialog::doClickMask},
  });
  return &table;
}

MapScene* CarriageListDialog::mapScene() const {
  return dynamic_cast<MapScene*>(scene.get());
}

bool CarriageListDialog::show() {
  if (!MyDialog::show()) return false;
  reset();
  return true;
}

void CarriageListDialog::reset() {
  const int mode = UserPref::getCarriageListSortingMode();
  sortingMode =
      mode >= 0 && mode < static_cast<int>(Sorting::MAX) ? static_cast<Sorting>(mode) : Sorting::Default;
  bSortingDirectionReverse = UserPref::getCarriageListSortingDir();
  currClickedBlock.reset();
  initDataListBySorting();
  initBlocks();
  updateSortingMode();
  updateSortingDirection();
}

std::vector<std::shared_ptr<Carriage>> CarriageListDialog::sortCarriages(
    std::vector<std::shared_ptr<Carriage>> list, Sorting mode, bool bReverse) {
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  // Keys compared as 64-bit values: a difference of two 32-bit amounts would wrap.
  auto key = [mode](const Carriage& c) -> int64_t {
    return mode == Sorting::By_Level ? c.level : c.getStatisticsTotalEarnedMoney();
  };
  switch (mode) {
    case Sorting::By_Earned_Money:
    case Sorting::By_Level:
      std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        return bReverse ? key(*a) < key(*b) : key(*a) > key(*b);
      });
      break;
    default:
      if (bReverse) std::reverse(list.begin(), list.end());
      break;
  }
  return list;
}

void CarriageListDialog::initDataListBySorting() {
  std::vector<std::shared_ptr<Carriage>> list;
  if (GameData* gd = GameData::Instance.get()) list = gd->carriages;
  dataList.clear();
  for (auto& c : sortCarriages(std::move(list), sortingMode, bSortingDirectionReverse))
    dataList.emplace_back(c);
}

void CarriageListDialog::updateSortingMode() {
  static constexpr const char* kKeys[] = {"S_CARRIAGE_LIST_SORT_BY_DEFAULT",
                                          "S_CARRIAGE_LIST_SORT_BY_EARNED_MONEY",
                                          "S_CARRIAGE_LIST_SORT_BY_LEVEL"};
  dialog_ui::setChildText(sortingPanel.get(), "Text",
                          MyUtils::getString(kKeys[static_cast<int>(sortingMode)]));
}

void CarriageListDialog::updateSortingDirection() {
  if (GameObject* icon = iconSortDir.get())
    icon->setLocalScale({1.0f, bSortingDirectionReverse ? -1.0f : 1.0f, 0.0f});
}

int CarriageListDialog::getEarnedMoneyPerHour(const Carriage& c) {
  if (c.overallElapsedTime <= 0) return 0;
  const double hours = static_cast<double>(c.overallElapsedTime) / 3600.0;
  return numeric::roundToInt(static_cast<double>(c.getStatisticsTotalEarnedMoney()) / hours);
}

std::string CarriageListDialog::getEarnedMoneyPerHourText(const Carriage& c) {
  const int perHour = getEarnedMoneyPerHour(c);
  const std::string amount = (perHour > 0 ? "+" : "") + MyUtils::getApproxMoneyString(perHour);
  const engine::Color color = c.getStatisticsTotalEarnedMoney() > 0 ? MyColor::green : MyColor::red;
  return MyUtils::buildColorfulText(amount, color) + "<size=18><color=#DCDCDC>/hr</color></size>";
}

std::string CarriageListDialog::getEarnedMoneyText(const Carriage& c) {
  const int net = c.getStatisticsTotalEarnedMoney();
  return MyUtils::buildColorfulText((net > 0 ? "+" : "") + MyUtils::getApproxMoneyString(net),
                                    net > 0 ? MyColor::green : MyColor::red);
}

GameObject* CarriageListDialog::createBlock(int index, const std::any& data) {
  const auto* cp = std::any_cast<std::shared_ptr<Carriage>>(&data);
  if (!cp || !*cp) return nullptr;
  const Carriage& c = **cp;
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  MyUtils::changeChildSprite(block, c.sprite(), "Image");
  dialog_ui::setChildText(block, "Name", c.name);
  GameObject* monsters = block->findChild("Monsters Panel");
  GameObject* perHour = block->findChild("Earned Money Per Hour Panel");
  GameObject* earned = block->findChild("Earned Money Panel");
  GameObject* level = block->findChild("Level Panel");
  const bool byMoney = sortingMode == Sorting::By_Earned_Money;
  dialog_ui::setActive(monsters, !byMoney);
  dialog_ui::setActive(perHour, byMoney);
  if (byMoney) {
    dialog_ui::setChildText(perHour, "Text", getEarnedMoneyPerHourText(c));
    dialog_ui::keepReadable(perHour);
  } else {
    dialog_ui::setChildText(monsters, "Text",
                            std::to_string(c.getMonstersNumber()) + "/" + std::to_string(c.maxMonsters));
  }
  const bool byLevel = sortingMode == Sorting::By_Level;
  dialog_ui::setActive(earned, !byLevel);
  dialog_ui::setActive(level, byLevel);
  if (byLevel)
    dialog_ui::setChildText(level, "Text", "L" + std::to_string(c.level));
  else
    dialog_ui::setChildText(earned, "Text", getEarnedMoneyText(c));
  dialog_ui::keepReadable(earned);
  if (auto* btn = block->getComponent<MyButton>()) btn->targetMethodParam = index;
  return block;
}

void CarriageListDialog::doSwitchSortMode() {
  sortingMode = static_cast<Sorting>((static_cast<int>(sortingMode) + 1) % static_cast<int>(Sorting::MAX));
  UserPref::setCarriageListSortingMode(static_cast<float>(sortingMode));
  reset();
  updateSortingMode();
}

void CarriageListDialog::doSwitchSortDirection() {
  bSortingDirectionReverse = !bSortingDirectionReverse;
  UserPref::setCarriageListSortingDir(bSortingDirectionReverse);
  reset();
  updateSortingDirection();
}

int CarriageListDialog::getBlockIndex(const GameObject* block) {
  if (!block) return -1;
  const auto* btn = block->getComponent<MyButton>();
  return btn ? btn->targetMethodParam : -1;
}

void CarriageListDialog::updateLocationButton(GameObject* block, bool bVisible) {
  if (block) dialog_ui::setActive(block->findChild("Location Button"), bVisible);
}

void CarriageListDialog::doClickBlock(int index) {
  log("doClickBlock: " + std::to_string(index));
  MyDialog::doClickBlock(index);
  if (!currClickedBlock) {
    currClickedBlock = getBlockAt(index);
    highlightBlock(currClickedBlock.get());
  }
  showMask();
  if (index >= 0 && index < static_cast<int>(dataList.size()))
    if (const auto* c = std::any_cast<std::shared_ptr<Carriage>>(&dataList[static_cast<size_t>(index)]))
      showPopRouterPanel(*c);
}

void CarriageListDialog::showPopRouterPanel(const std::shared_ptr<Carriage>& carriage) {
  MyPopupPanel* pop = popRouterPanel.get();
  if (!pop || !carriage) return;
  GameObject* root = &pop->gameObject();
  GameObject* display = root->findChild("Scrollable Panel/Viewport/Display Panel");
  GameObject* templ = root->findChild("Template Block");
  if (!display || !templ) return;
  templ->setActive(false);
  for (GameObject* c : display->children()) engine::World::destroyNow(*c);
  const engine::Vec2 size = dialog_ui::boundarySize(templ);
  const auto spots = carriage->getTradeSpotList();
  int i = 0;
  for (const auto& spot : spots) {
    if (!spot) continue;
    GameObject& row = engine::cloneObject(*templ, display, true);
    row.setActive(true);
    dialog_ui::setUiLocalPosition(&row, {10.0f, -10.0f - (size.y + 5.0f) * static_cast<float>(i)});
    dialog_ui::setChildText(&row, "Text",
                            std::to_string(i + 1) + "." + spot->getTargetVillageName().value_or("?"));
    GameObject* slotTempl = row.findChild("Trade Slot Template");
    GameObject* slots = row.findChild("Trade Data Panel");
    if (slotTempl && slots) {
      slotTempl->setActive(false);
      const float sw = dialog_ui::boundarySize(slotTempl).x;
      int j = 0;
      for (int slot = 0; slot < TradeSpot::MAX_RULES; ++slot) {
        const auto it = spot->ruleDic.find(slot);
        if (it == spot->ruleDic.end() || !it->second) continue;
        const TradeRule& rule = *it->second;
        GameObject& s = engine::cloneObject(*slotTempl, slots, true);
        s.setActive(true);
        dialog_ui::setUiLocalPosition(&s, {(sw + 5.0f) * static_cast<float>(j), 0.0f});
        s.setLocalScale({1.0f, 1.0f, 1.0f});
        MyUtils::changeSprite(&s, Item::getSpriteByKey(rule.itemKey));
        if (GameObject* icon = s.findChild("Icon")) {
          MyUtils::changeSprite(
              icon, MyUtils::getSpriteFromSheet(rule.bSelling ? "icon_sell_cargos" : "icon_buy_cargos"));
          dialog_ui::setColor(icon, rule.bSelling ? MyColor::green : MyColor::red);
        }
        ++j;
      }
    }
    ++i;
  }
  dialog_ui::setActive(root->findChild("Empty Text"), i == 0);
  dialog_ui::setUiHeight(display, (size.y + 5.0f) * static_cast<float>(i) + 20.0f);
  dialog_ui::setUiLocalPosition(display, {0.0f, 0.0f});
  pop->show();
}

void CarriageListDialog::hidePopRouterPanel() {
  if (MyPopupPanel* p = popRouterPanel.get()) p->hide(true);
}

void CarriageListDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  hidePopRouterPanel();
}

void CarriageListDialog::doNavigate() {
  GameObject* block = currClickedBlock.get();
  if (!block) return;
  const int index = getBlockIndex(block);
  if (index < 0 || index >= static_cast<int>(dataList.size())) return;
  const auto* c = std::any_cast<std::shared_ptr<Carriage>>(&dataList[static_cast<size_t>(index)]);
  if (MapScene* s = mapScene(); s && c) s->focusCarriage(*c);
  hide(AnimationMode::Immediately);
}

bool CarriageListDialog::processEscapeFunc() {
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  if (MyPopupPanel* p = popRouterPanel.get(); p && p->isVisible()) {
    hideMask();
    p->hide(true);
    return true;
  }
  return false;
}

void CarriageListDialog::doClose() {
  MyDialog::doClose();
  if (MapScene* s = mapScene()) s->resetSelectedObj();
}

void CarriageListDialog::testing1() {
  MyDialog::testing1();
  showMask();
}
