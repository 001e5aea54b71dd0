/*
 * Shows the sheet of one building and runs its commands. show(view) stores the grid object and its
 * record, updateDisplay fills the window from that record, and the buttons reach the commands by
 * name through the call table. Destroying and upgrading go through the scene's confirmations,
 * while switching work off or on changes the record at once. That switch sets bDidFeedWorkers,
 * which didHide reads to decide whether the scene's plots need a refresh.
 */
#include "dialogs/building_info_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/const_colors.h"
#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/utils_format.h"
#include "engine/callable.h"
#include "engine/ui/graphic.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_delay.h"
#include "layouts/building_sheet_layouts.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/village/village_object.h"
#include "scenes/village/village_scene.h"
#include "world/building.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/village.h"
#include "world/village_orders.h"

using engine::GameObject;

const engine::CallTableBase* BuildingInfoDialog::callTable() const {
  using D = BuildingInfoDialog;
  // Built once and shared by all instances, since it holds member pointers and no object. The cast
  // on doClose picks the overload that takes no argument.
  static const engine::CallTable<D> table({
      {"doClose", static_cast<void (D::*)()>(&D::doClose)},
      {"doDestroy", &D::doDestroy},
      {"doUpgrade", &D::doUpgrade},
      {"doShowWorkingArea", &D::doShowWorkingArea},
      {"doSwitchWorking", &D::doSwitchWorking},
  });
  return &table;
}

VillageScene* BuildingInfoDialog::villageScene() const {
  return dynamic_cast<VillageScene*>(scene.get());
}

// The inherited show() brings no building to fill the window from, so it is refused here; callers
// must pass a view.
bool BuildingInfoDialog::show() {
  logError("should not call this mehod!");
  return false;
}

bool BuildingInfoDialog::show(VillageObject* aView) {
  // Both are set before the base show runs, so a refresh made during it already finds the new
  // building. A null view gives null data, and the base show is then not called.
  bv = aView;
  data = aView ? aView->building : nullptr;
  bDidFeedWorkers = false;
  if (data && MyDialog::show()) return true;
  logWarning("data is null!");
  return false;
}

bool BuildingInfoDialog::hide(AnimationMode mode) {
  // The tip closes only once the base has accepted the hide; a refused hide leaves the window and
  // its tip as they were.
  if (!MyDialog::hide(mode)) return false;
  hidePopInfo();
  return true;
}

void BuildingInfoDialog::didHide() {
  MyDialog::didHide();
  // The workers were handed out again: every building's caution follows.
  if (bDidFeedWorkers)
    if (VillageScene* s = villageScene()) s->updatePlots();
}

void BuildingInfoDialog::onRemoved() {
  bv.reset();
  // The record is shared: letting go of it here keeps a removed dialog from holding a building
  // alive.
  data.reset();
  MyDialog::onRemoved();
}

void BuildingInfoDialog::updateDisplay() {
  MyDialog::updateDisplay();
  const Building* bd = data.get();
  if (!bd) return;
  if (engine::Text* t = lblTitle.get()) t->setText(bd->name());
  if (engine::Text* t = lblDesc.get()) t->setText(bd->desc());
  if (engine::Image* img = imgItem.get()) {
    // A building that sells nothing, or has no item chosen yet (key 0), hides the picture instead
    // of showing the previous building's product.
    const bool bProduct = bd->isCommercial() && bd->itemKey() > 0;
    if (bProduct) img->sprite = Item::getSpriteByKey(bd->itemKey());
    img->gameObject().setActive(bProduct);
  }
  if (MyButton* b = btnDestroy.get()) b->gameObject().setActive(bd->isDestroyable());
  if (MyButton* b = btnWorkingArea.get()) b->gameObject().setActive(bd->hasWorkingArea());
  if (MyButton* b = btnSwitchWorking.get()) b->gameObject().setActive(bd->isAbleToShutdown());
  if (MyButton* b = btnUpgrade.get()) b->gameObject().setActive(true);
  if (engine::Image* img = imgBuilding.get()) {
    img->sprite = bd->sprite();
    img->gameObject().setActive(img->sprite != nullptr);
  }
  updateUpgradeCost();
  updateWorkingIcon();
}

void BuildingInfoDialog::updateUpgradeCost() {
  GameObject* panel = upgradeCostPanel.get();
  if (!panel || !data) return;
  // The amount the upgrade's confirmation asks for.
  const int cost = data->getUpgradeCost();
  // One gold is 10000 coins: 25300 shows as 2 gold and 5300 coins, 20000 as 2 gold alone, and 0 as
  // a coin figure of 0, because the coin part also shows when there is no gold.
  const int gold = cost / 10000, coins = cost % 10000;
  // The caption and each shown amount (its icon, then its figure) side by side, centred.
  std::vector<std::pair<engine::RectTransform*, float>> row;
  if (GameObject* cap = panel->findChild("Caption")) {
    dialog_ui::setText(cap, MyUtils::getString("S_REQ_COST") + ":");
    if (engine::Text* t = dialog_ui::textOf(cap))
      row.push_back({dialog_ui::rectOf(cap), std::min(t->preferredWidth(), dialog_ui::uiSize(cap).x)});
  }
  const struct {
    const char* name;
    int amount;
    bool bShown;
  } parts[] = {{"Gold", gold, gold > 0}, {"Coin", coins, coins > 0 || gold == 0}};
  for (const auto& p : parts) {
    GameObject* part = panel->findChild(p.name);
    if (!part) continue;
    part->setActive(p.bShown);
    if (!p.bShown) continue;
    GameObject* text = part->findChild("Text");
    dialog_ui::setText(text, std::to_string(p.amount));
    engine::RectTransform* textRect = dialog_ui::rectOf(text);
    engine::Text* t = dialog_ui::textOf(text);
    // A part's width is where its figure starts plus the figure's own width, so the icon to the
    // left is counted in: a figure starting at 30 and 50 wide makes 80. The text must be set
    // before it is measured.
    if (textRect && t)
      row.push_back({dialog_ui::rectOf(part), textRect->anchoredPosition.x + t->preferredWidth()});
  }
  float total = 0.0f;
  for (const auto& [rt, w] : row) total += w;
  // Gaps lie between entries, one fewer than the entries. The empty case is taken apart because
  // size() is unsigned and 0 - 1 would wrap to a huge number.
  total += BuildingSheetGrids::upgradeCost.gapX * static_cast<float>(row.empty() ? 0 : row.size() - 1);
  // Widths of 60, 80 and 90 with gaps of 10 total 250; in a panel of 300 they start at 25, 95 and
  // 185. A row wider than the panel starts at 0 instead of at a negative offset.
  float x = std::max(0.0f, (dialog_ui::uiSize(panel).x - total) / 2.0f);
  for (const auto& [rt, w] : row) {
    if (rt) rt->anchoredPosition.x = x;
    x += w + BuildingSheetGrids::upgradeCost.gapX;
  }
}

void BuildingInfoDialog::updateWorkingIcon() {
  if (MyButton* b = btnSwitchWorking.get())
    dialog_ui::setColor(b->gameObject().findChild("Image"),
                        data && data->bShutdown ? MyColor::red : MyColor::white);
}

std::string BuildingInfoDialog::getDestroyMessage(const Building& bd) {
  // The confirmation is a light window: its marked words take the shade of their colour that reads
  // on it. The association's warning comes before the cost, which the confirmation puts under "Cost:".
  const engine::Color back = dialog_ui::hexColor(MyColor::dialogDefBgColorHex);
  std::string msg = MyUtilsLocalization::getString(
      "Popup/S_POPMSG_DESTROY_BUILDING",
      MyUtilsFormat::buildColorfulText(std::to_string(bd.getDestroyDownHappiness()),
                                       dialog_ui::readableOn(MyColor::parameterColor1, back)));
  // The warning ends with its own line break, so the cost caption added below starts on a fresh
  // line.
  if (bd.type == Building::Type::Association)
    msg += MyUtilsFormat::buildResizedText(
               MyUtilsFormat::buildColorfulText(
                   "(" + MyUtilsLocalization::getString("Popup/S_POPMSG_DESTROY_ASSOCIATION") + ")",
                   dialog_ui::readableOn(MyColor::yellow, back)),
               24) +
           "\n";
  msg += MyUtilsLocalization::getString("S_REQ_COST") + ":";
  return msg;
}

void BuildingInfoDialog::doDestroy() {
  VillageScene* s = villageScene();
  if (!data || !s) return;
  // Kept for confirmedDestroy, which hands these same figures to the order even if the building's
  // own have changed while the question was open.
  lastAskedCost = data->getDestroyCost();
  lastAskedLoss = data->getDestroyDownHappiness();
  engine::Ref<BuildingInfoDialog> self(this);
  s->confirmMoney(getDestroyMessage(*data), lastAskedCost, [self] {
    if (BuildingInfoDialog* d = self.get()) d->confirmedDestroy();
  });
}

bool BuildingInfoDialog::confirmedDestroy() {
  VillageScene* s = villageScene();
  std::shared_ptr<Village> v = s ? s->village : nullptr;
  if (!data || !v) return false;
  // The cost and the loss of happiness the confirmation showed are the ones taken.
  const OrderResult r = VillageOrders::destroyBuilding(*v, data, lastAskedCost, lastAskedLoss);
  // Lack of money has its own alert, so it is told apart before the general refusal, which is
  // merely logged.
  if (r.refusal == OrderRefusal::NoMoney) {
    s->alertNoMoney();
    return false;
  }
  if (!r) {
    logWarning("the building is no longer on its plot!");
    return false;
  }
  s->updatePlots();
  SoundManager::play("debris_sound");
  if (s->statusBar) s->statusBar->showPopupedMoney(-r.cost, true);
  hide();
  return true;
}

void BuildingInfoDialog::doUpgrade() {
  if (VillageScene* s = villageScene()) s->confirmUpgrade(data);
}

void BuildingInfoDialog::doShowWorkingArea() {
  VillageScene* s = villageScene();
  if (!data || !s || !s->village) return;
  // Lit on the grid views, as the building view would light them.
  std::vector<engine::Ref<VillageObject>> lit;
  for (Cell c : data->getNearbyAxisList()) {
    auto plot = s->village->getBuilding(c);
    // Only plots whose type is Unknown are lit; cells holding another type, or having no record,
    // are passed over.
    if (!plot || plot->type != Building::Type::Unknown) continue;
    if (VillageObject* g = s->getGridAt(c)) {
      g->highlight();
      lit.emplace_back(g);
    }
  }
  // The callback captures the lit views and not the dialog, which is hidden right below. They are
  // Refs because a view may be gone when the two seconds are over.
  MyUtilsDelay::delayProcess(WORKING_AREA_DURATION, [lit] {
    for (const auto& g : lit)
      if (g) g->unhighlight();
  });
  hide(AnimationMode::Immediately);
  SoundManager::playBeep(1);
}

void BuildingInfoDialog::doSwitchWorking() {
  VillageScene* s = villageScene();
  if (!data || !s || !s->village) return;
  // The flag flips first so that the village works with the new state; the required workers are
  // then set before the workers are handed out, and a factory's products come last, after the
  // hand-out.
  data->bShutdown = !data->bShutdown;
  s->village->initReqWorkers();
  s->village->feedWorkers();
  if (data->type == Building::Type::Factory) s->village->initProducts();
  bDidFeedWorkers = true;
  updateWorkingIcon();
  updateDisplay();
  // Gray while shut down.
  if (VillageObject* view = bv.get()) {
    if (data->bShutdown)
      view->setSpriteColor(MyColor::gray);
    else
      view->restoreSpriteColor();
  }
}

void BuildingInfoDialog::testing1() {
  MyDialog::testing1();
  if (data) log("### score: " + std::to_string(data->score()));
}

void BuildingInfoDialog::testing2() {
  MyDialog::testing2();
}

void BuildingInfoDialog::testing_updateLv(bool bIncr) {
  VillageScene* s = villageScene();
  if (!data || !s) return;
  // Alt wins over Shift when both are held. The level stops at 1: level 5 lowered by 10 gives
  // max(1, -5), which is 1.
  const int step = s->isAltKeyPressed() ? 100 : s->isShiftKeyPressed() ? 10 : 1;
  data->level = std::max(1, data->level + (bIncr ? step : -step));
  if (s->village) s->village->init(false);
  updateDisplay();
  s->updateDisplay();
}
