/*
 * Fills a sortable list of carriages and the popup that shows the stops of a pressed row.
 * initDataListBySorting takes the carriages from GameData through sortCarriages, and createBlock
 * turns an entry into a row whose visible panels depend on sortingMode. doClickBlock passes the
 * pressed row's carriage to showPopRouterPanel, which rebuilds the popup from that carriage's
 * trade spots. Mode and direction are loaded and stored through the UserPref accessors given to
 * the SortedListDialog constructor, so the numeric values of Sorting end up in the preferences and
 * have to stay stable.
 */
#include "dialogs/carriage_list_dialog.h"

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
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/trade_spot.h"

using engine::GameObject;

namespace {
// Listed in the order of Sorting's numeric values, so a key's position is its mode: index 1
// belongs to By_Earned_Money.
const char* const kModeKeys[] = {"S_CARRIAGE_LIST_SORT_BY_DEFAULT", "S_CARRIAGE_LIST_SORT_BY_EARNED_MONEY",
                                 "S_CARRIAGE_LIST_SORT_BY_LEVEL"};
// Stops the build when a mode is added without a key. It compares counts only, so two keys in
// swapped order still pass.
static_assert(std::size(kModeKeys) == static_cast<size_t>(CarriageListDialog::Sorting::MAX));
}  // namespace

CarriageListDialog::CarriageListDialog()
    : SortedListDialog({&UserPref::getCarriageListSortingMode,
                        &UserPref::setCarriageListSortingMode,
                        &UserPref::getCarriageListSortingDir,
                        &UserPref::setCarriageListSortingDir,
                        {std::begin(kModeKeys), std::end(kModeKeys)},
                        0.0f}) {}

const engine::CallTableBase* CarriageListDialog::callTable() const {
  // Built on the first call and shared by all instances, which works because it holds member
  // pointers and no object.
  static const engine::CallTable<CarriageListDialog> table(
      SortedListDialog::callTable(), {{"hidePopRouterPanel", &CarriageListDialog::hidePopRouterPanel}});
  return &table;
}

MyPopupPanel* CarriageListDialog::detailPanel() const {
  return popRouterPanel.get();
}

std::vector<std::shared_ptr<Carriage>> CarriageListDialog::sortCarriages(
    std::vector<std::shared_ptr<Carriage>> list, Sorting mode, bool bReverse) {
  // Any other value, Default included, leaves byKey false. setSortingIndex casts a plain int
  // without a range check, so an unknown mode is sorted like Default.
  const bool byKey = mode == Sorting::By_Earned_Money || mode == Sorting::By_Level;
  // For Default the lambda would still yield the earnings, so byKey has to tell sortRows that the
  // keys do not count.
  return sortRows(std::move(list), byKey, bReverse, [mode](const Carriage& c) -> int64_t {
    return mode == Sorting::By_Level ? c.level : c.getStatisticsTotalEarnedMoney();
  });
}

void CarriageListDialog::initDataListBySorting() {
  std::vector<std::shared_ptr<Carriage>> list;
  // Copies the pointers into a separate vector, so sorting leaves the order inside GameData alone.
  // Without game data the list stays empty and the dialog has no rows.
  if (GameData* gd = GameData::Instance.get()) list = gd->carriages;
  dataList.clear();
  // Entries go in as std::shared_ptr<Carriage>; createBlock casts to exactly this type and would
  // reject any other.
  for (auto& c : sortCarriages(std::move(list), sortingMode, bSortingDirectionReverse))
    dataList.emplace_back(c);
}

int CarriageListDialog::getEarnedMoneyPerHour(const Carriage& c) {
  // Keeps a new carriage from causing a division by zero.
  if (c.overallElapsedTime <= 0) return 0;
  // The time is in seconds. The division is done in double because 1800 / 3600 would be 0 in
  // integers; here it gives 0.5 hours, so 500 earned shows as 1000 per hour.
  const double hours = static_cast<double>(c.overallElapsedTime) / 3600.0;
  return numeric::roundToInt(static_cast<double>(c.getStatisticsTotalEarnedMoney()) / hours);
}

std::string CarriageListDialog::getEarnedMoneyPerHourText(const Carriage& c) {
  const int perHour = getEarnedMoneyPerHour(c);
  const std::string amount = (perHour > 0 ? "+" : "") + MyUtils::getApproxMoneyString(perHour);
  // The color follows the total and the sign follows the rounded rate. A total of 1 over three
  // hours rounds to 0 per hour: no plus, but green.
  const engine::Color color = c.getStatisticsTotalEarnedMoney() > 0 ? MyColor::green : MyColor::red;
  return MyUtils::buildColorfulText(amount, color) + "<size=18><color=#DCDCDC>/hr</color></size>";
}

std::string CarriageListDialog::getEarnedMoneyText(const Carriage& c) {
  // Zero counts as not earned: it gets no plus and is red.
  const int net = c.getStatisticsTotalEarnedMoney();
  return MyUtils::buildColorfulText((net > 0 ? "+" : "") + MyUtils::getApproxMoneyString(net),
                                    net > 0 ? MyColor::green : MyColor::red);
}

GameObject* CarriageListDialog::createBlock(int index, const std::any& data) {
  // The pointer form of any_cast returns null on a wrong type instead of throwing, so one check
  // covers both a foreign entry and an empty pointer.
  const auto* cp = std::any_cast<std::shared_ptr<Carriage>>(&data);
  if (!cp || !*cp) return nullptr;
  const Carriage& c = **cp;
  GameObject* block = createRow(index, data, c.sprite(), c.name);
  if (!block) return nullptr;
  GameObject* monsters = block->findChild("Monsters Panel");
  GameObject* perHour = block->findChild("Earned Money Per Hour Panel");
  GameObject* earned = block->findChild("Earned Money Panel");
  GameObject* level = block->findChild("Level Panel");
  // Two pairs of panels are switched independently. Default shows guards and earnings,
  // By_Earned_Money shows the hourly rate and earnings, and By_Level shows guards and the level.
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
  return block;
}

void CarriageListDialog::doClickBlock(int index) {
  SortedListDialog::doClickBlock(index);
  showMask();
  showPopRouterPanel(rowAt<Carriage>(index));
}

void CarriageListDialog::showPopRouterPanel(const std::shared_ptr<Carriage>& carriage) {
  if (!carriage) return;
  const auto rows = clearDetailRows();
  if (!rows) return;
  GameObject* display = rows->display;
  GameObject* templ = rows->templ;
  const engine::Vec2 size = rows->rowSize;
  const auto spots = carriage->getTradeSpotList();
  // Counts the stops placed, not the position in the list, so an empty spot leaves no gap: if the
  // second of three is null, the third is shown as "2." in the second place.
  int i = 0;
  for (const auto& spot : spots) {
    if (!spot) continue;
    GameObject& row = engine::cloneObject(*templ, display, true);
    row.setActive(true);
    dialog_ui::setUiLocalPosition(&row, ListGrids::carriageStops.at(i, size));
    dialog_ui::setChildText(&row, "Text",
                            std::to_string(i + 1) + "." + spot->getTargetVillageName().value_or("?"));
    GameObject* slotTempl = row.findChild("Trade Slot Template");
    GameObject* slots = row.findChild("Trade Data Panel");
    if (slotTempl && slots) {
      slotTempl->setActive(false);
      const float sw = dialog_ui::boundarySize(slotTempl).x;
      int j = 0;
      // Walks the slot numbers upward instead of iterating ruleDic, so icons keep slot order. j
      // counts the icons drawn and closes gaps: rules in slots 0 and 3 with a slot width of 40 are
      // placed at x 0 and 45.
      for (int slot = 0; slot < TradeSpot::MAX_RULES; ++slot) {
        const auto it = spot->ruleDic.find(slot);
        if (it == spot->ruleDic.end() || !it->second) continue;
        const TradeRule& rule = *it->second;
        GameObject& s = engine::cloneObject(*slotTempl, slots, true);
        s.setActive(true);
        dialog_ui::setUiLocalPosition(&s, {(sw + 5.0f) * static_cast<float>(j), 0.0f});
        s.setLocalScale({1.0f, 1.0f, 1.0f});
        MyUtilsSprite::changeSprite(&s, Item::getSpriteByKey(rule.itemKey));
        if (GameObject* icon = s.findChild("Icon")) {
          MyUtilsSprite::changeSprite(
              icon, MyUtils::getSpriteFromSheet(rule.bSelling ? "icon_sell_cargos" : "icon_buy_cargos"));
          dialog_ui::setColor(icon, rule.bSelling ? MyColor::green : MyColor::red);
        }
        ++j;
      }
    }
    ++i;
  }
  // i is now the number of rows built, so skipped spots add no height.
  showDetailRows(*rows, i, ListGrids::carriageStops.height(i, size.y));
}

void CarriageListDialog::hidePopRouterPanel() {
  if (MyPopupPanel* p = popRouterPanel.get()) p->hide(true);
}

void CarriageListDialog::focusRow(MapScene& scene, int index) {
  scene.focusCarriage(rowAt<Carriage>(index));
}
