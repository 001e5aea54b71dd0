/*
 * Runs the sheet of one carriage: its figures, cargo, buffs, upgrades, coupons, guards, fight
 * records and sale. show(data, view) stores the carriage and reset() rebuilds the cargo blocks;
 * buttons then call methods by name, some with an int that is a list index or an enum value. The
 * pop panels clear their rows and clone new ones from hidden templates each time they open. Orders
 * return a result that selects a refusal message or a refresh. Callbacks of questions hold the
 * carriage they were asked about, since the dialog may be gone or show another by then.
 */
#include "dialogs/carriage_info_dialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "dialogs/monster_card.h"
#include "dialogs/tavern_dialog.h"
#include "engine/callable.h"
#include "engine/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/prompt_dialog.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "layouts/carriage_sheet_layouts.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/buff.h"
#include "world/carriage_event.h"
#include "world/carriage_orders.h"
#include "world/coupon.h"
#include "world/coupon_use.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/temp_data.h"
#include "world/village.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Walks the path one name at a time: "Name Panel/Value" looks for the child "Name Panel", then for
// "Value" inside it. A step that is not found, or a null object, gives null; an empty path gives
// the object's own text.
engine::Text* childText(GameObject* obj, const char* path) {
  GameObject* c = obj;
  std::string_view p(path);
  while (c && !p.empty()) {
    const size_t slash = p.find('/');
    c = c->findChild(std::string(p.substr(0, slash)));
    p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
  }
  return c ? dialog_ui::textOf(c) : nullptr;
}

// Does nothing when the path leads to no text, so callers need not test the layout first.
void setChild(GameObject* obj, const char* path, const std::string& text) {
  if (engine::Text* t = childText(obj, path)) t->setText(text);
}

GameObject* child(GameObject* obj, const char* name) {
  return obj ? obj->findChild(name) : nullptr;
}

// The parameter is the int the button hands to its method. doClickCoupon also reads it back to
// find the block of a type.
void setParam(GameObject* obj, int param) {
  if (auto* b = obj ? obj->getComponent<MyButton>() : nullptr) b->targetMethodParam = param;
}

// "used / max" with the max part resized and tinted.
std::string ratioText(const std::string& used, const std::string& max, int size, const engine::Color& color) {
  return used + " / " + MyUtils::buildColorfulText(MyUtils::buildResizedText(max, size), color);
}

bool popVisible(const engine::Ref<MyPopupPanel>& p) {
  return p && p->isVisible();
}

void hidePop(const engine::Ref<MyPopupPanel>& p) {
  if (MyPopupPanel* panel = p.get()) panel->hide(true);
}

void showPop(const engine::Ref<MyPopupPanel>& p) {
  if (MyPopupPanel* panel = p.get()) panel->show();
}

}  // namespace

BaseScene* CarriageInfoDialog::baseScene() const {
  // Null when the scene is of another kind; callers then leave out the status bar and the scene
  // refresh.
  return dynamic_cast<BaseScene*>(scene.get());
}

const engine::CallTableBase* CarriageInfoDialog::callTable() const {
  using D = CarriageInfoDialog;
  // The names are the ones buttons ask for, so renaming an entry cuts off its button. The casts
  // pick the overloads of doClickMask and doClose that take no argument.
  static const engine::CallTable<D> table({
      {"doRename", &D::doRename},
      {"doViewArmorInfo", &D::doViewArmorInfo},
      {"doUpgrade", &D::doUpgrade},
      {"doClickUpgradeBlock", &D::doClickUpgradeBlock},
      {"doAddAttr", &D::doAddAttr},
      {"doSubmitUpgrade", &D::doSubmitUpgrade},
      {"doResetUpgradedPts", &D::doResetUpgradedPts},
      {"doSwitchDropItemMode", &D::doSwitchDropItemMode},
      {"doClickBlock", &D::doClickBlock},
      {"doSubmitDrop", &D::doSubmitDrop},
      {"doCancelDrop", &D::doCancelDrop},
      {"doShowCoupons", &D::doShowCoupons},
      {"doClickCoupon", &D::doClickCoupon},
      {"doUseCoupon", &D::doUseCoupon},
      {"doClickBuff", &D::doClickBuff},
      {"doViewStatistics", &D::doViewStatistics},
      {"doViewMonsterList", &D::doViewMonsterList},
      {"doClickMonsterBlock", &D::doClickMonsterBlock},
      {"doKick", &D::doKick},
      {"doViewEvent", &D::doViewEvent},
      {"doClickEventBlock", &D::doClickEventBlock},
      {"doSell", &D::doSell},
      {"willShowPopPanel", &D::willShowPopPanel},
      {"doClickMask", static_cast<void (D::*)()>(&MyDialog::doClickMask)},
      {"doClose", static_cast<void (D::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

void CarriageInfoDialog::onCreated() {
  MyDialog::onCreated();
  // The templates stay in the layout as hidden originals; each clone is switched on separately
  // after it is made.
  for (auto* t : {&upgradeTemplate, &statisticsTemplate, &monsterTemplate, &eventTemplate})
    dialog_ui::setActive(*t, false);
  dialog_ui::setActive(gameObject().findChild("Buff Template"), false);
  hideAllPopPanels();
  if (MyButton* b = btnKick.get()) b->gameObject().setActive(false);
  engine::Ref<CarriageInfoDialog> self(this);
  // The guards' details show while the button is held down and go away on release, hence two mouse
  // callbacks instead of a click method.
  if (MyButton* b = btnViewMonsterInfo.get()) {
    b->onMouseDownCB = [self](MyButton*) {
      if (self) self->showMonsterInfo();
    };
    b->onMouseUpCB = [self](MyButton*) {
      if (self) self->hideMonsterInfo();
    };
  }
  if (engine::Slider* s = popDropSlider.get())
    s->onValueChanged.addListener([self](float v) {
      if (self) self->onSliderValueChanged(v);
    });
}

bool CarriageInfoDialog::show() {
  // Without a carriage there is nothing to show, so the inherited entry is refused; callers use
  // the overload that takes the carriage and its view.
  logError("should not call this mehod!");
  return false;
}

bool CarriageInfoDialog::show(const std::shared_ptr<Carriage>& data, CarriageView* theCv) {
  carriage = data;
  cv = theCv;
  // Null data stops before the base window opens. reset() runs only after the base has agreed to
  // show, and it reads the carriage stored above.
  if (!data || !MyDialog::show(targetScale)) return false;
  reset();
  log("##### carriage exp: " + std::to_string(data->exp));
  return true;
}

void CarriageInfoDialog::reset() {
  // Choices left from the carriage shown before must not act on the new one: the tentative
  // upgrades, the picked guard and drop mode all go.
  tempUpgradeDic.reset();
  remainPts = 0;
  selectedMonsterBlock.reset();
  selectedMonster.reset();
  bDropMode = false;
  dataList.clear();
  // The list holds item keys wrapped as std::any, the type createBlock and doClickBlock unwrap.
  // Entries with a count below 1 get no block. It must be filled before initBlocks.
  if (carriage)
    for (const auto& [key, count] : carriage->getItemDic())
      if (count >= 1) dataList.emplace_back(key);
  if (MyScene* s = scene.get()) s->clearTooltip();
  initBlocks();
  updateByDropMode();
}

void CarriageInfoDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  for (auto* p : {&popUpgradePanel, &popStatisticsPanel, &popMonstersPanel, &popEventPanel, &popDropPanel,
                  &popCouponsPanel})
    hidePop(*p);
  // Dropping the tentative levels with their panel discards points that were assigned but not
  // submitted; doAddAttr and doSubmitUpgrade do nothing while it is empty.
  tempUpgradeDic.reset();
}

void CarriageInfoDialog::updateDisplay() {
  MyDialog::updateDisplay();
  Carriage* c = carriage.get();
  if (!c) return;
  if (engine::Text* t = lblTitle.get()) {
    t->setText(c->name);
    // The rename button follows the name.
    if (MyButton* b = btnRename.get()) {
      GameObject* tobj = &t->gameObject();
      const Vec2 size = dialog_ui::uiSize(tobj);
      const Vec2 at = dialog_ui::uiLocalPosition(tobj);
      const Vec2 pv = dialog_ui::rectOf(tobj) ? dialog_ui::rectOf(tobj)->pivot : Vec2{0.5f, 0.5f};
      // The title is taken as centred in its box, so its visible end lies half its width right of
      // the box's centre. With the centre at 0, a text 200 wide and a button 40 wide, the button's
      // place is 0 + 100 + 10 + 20 = 130. A name longer than the box counts as the box's width.
      const float w = std::min(t->preferredWidth(), size.x);
      const float centreX = at.x + (0.5f - pv.x) * size.x;
      const float centreY = at.y + (0.5f - pv.y) * size.y;
      const Vec2 bs = dialog_ui::uiSize(&b->gameObject());
      dialog_ui::setUiLocalPosition(&b->gameObject(), {centreX + w / 2.0f + 10.0f + bs.x / 2.0f, centreY});
    }
  }
  auto set = [](const engine::Ref<engine::Text>& l, const std::string& s) {
    if (engine::Text* t = l.get()) t->setText(s);
  };
  set(lblLevel, "L" + std::to_string(c->level));
  set(lblCapacity, ratioText(Item::getSizeDisplayStr(c->maxCapacity - c->remainCapacity),
                             Item::getSizeDisplayStr(c->maxCapacity), 24, MyColor::textColorGray));
  set(lblLoading, ratioText(Item::getWeightDisplayStr(c->maxLoading - c->remainLoading),
                            Item::getWeightDisplayStr(c->maxLoading), 24, MyColor::textColorGray));
  set(lblSpeed, std::to_string(c->speed) + "%");
  set(lblArmor, std::to_string(c->armor));
  set(lblMonsters, ratioText(std::to_string(c->getMonstersNumber()), std::to_string(c->maxMonsters), 32,
                             MyColor::textColorLighter));
  // The game's one money name and a per-hour unit in the player's language.
  set(lblMaintainCost, MyUtils::getString("S_MONEY_PER_HOUR", numeric::mulWrap(c->maintainCost, 20)));
  set(lblUpgradePts, std::to_string(c->upgradePts));
  // The icons sit 20 units right of their figures.
  auto follow = [](const engine::Ref<engine::GameObject>& icon, const engine::Ref<engine::Text>& label) {
    GameObject* i = icon.get();
    engine::Text* l = label.get();
    if (!i || !l) return;
    GameObject* lobj = &l->gameObject();
    const Vec2 size = dialog_ui::uiSize(lobj);
    const Vec2 at = dialog_ui::uiLocalPosition(lobj);
    const Vec2 pv = dialog_ui::rectOf(lobj) ? dialog_ui::rectOf(lobj)->pivot : Vec2{0.0f, 0.5f};
    const float w = std::min(l->preferredWidth(), size.x);
    // The pivot share is taken off to reach the label's left edge, and the icon's own share is
    // added back at the end. A label at 100 with pivot 0, a figure 60 wide and an icon 30 wide
    // with pivot 0.5 give 100 + 60 + 20 + 15 = 195. Vertically the two centres are brought level.
    const float left = at.x - pv.x * size.x;
    const Vec2 is = dialog_ui::uiSize(i);
    const Vec2 ip = dialog_ui::rectOf(i) ? dialog_ui::rectOf(i)->pivot : Vec2{0.5f, 0.5f};
    dialog_ui::setUiLocalPosition(
        i, {left + w + 20.0f + ip.x * is.x, at.y + (0.5f - pv.y) * size.y + (ip.y - 0.5f) * is.y});
  };
  follow(iconArmorInfo, lblArmor);
  follow(iconMonsters, lblMonsters);
  const int n = GameData::Instance ? GameData::Instance->getCouponNumberByCarriage() : 0;
  log("updateCouponNumber: " + std::to_string(n));
  if (MyButton* b = btnCoupon.get())
    if (GameObject* notif = b->gameObject().findChild("Notif Number")) {
      // The badge is hidden at zero, so its old figure need not be cleared.
      notif->setActive(n > 0);
      if (n > 0) setChild(notif, "Text", std::to_string(n));
    }
  if (GameObject* p = coordinatePanel.get())
    setChild(p, "Text",
             MyUtils::getString("S_COORDINATE") + ": (" + std::to_string(c->currAxis.x) + ", " +
                 std::to_string(c->currAxis.y) + ")");
  initBuffPanel();
}

void CarriageInfoDialog::initBuffPanel() {
  Carriage* c = carriage.get();
  if (!c) return;
  // Starts again from the carriage's own list on every refresh; the extra profit entry is
  // therefore added anew each time and does not pile up.
  buffList = c->getBuffList();
  log("###### extraProfitFactor: " + MyUtils::formatFloat(c->extraProfitFactor));
  if (c->extraProfitFactor > 0.0f) {
    // Shown only: the carriage does not hold it.
    auto profit = Buff::getInstance(Buff::Type::Extra_Profit);
    if (profit) {
      profit->targetFactor = c->extraProfitFactor;
      buffList.push_back(profit);
    }
  }
  GameObject* tmpl = gameObject().findChild("Buff Template");
  GameObject* panel = buffPanel.get();
  if (!tmpl || !panel) return;
  const float w = dialog_ui::uiSize(tmpl).x;
  tmpl->setActive(false);
  // The old icons go before new ones are cloned, otherwise each refresh would stack another set
  // over the last.
  for (GameObject* o : panel->children()) engine::World::destroyNow(*o);
  std::vector<std::shared_ptr<Buff>> shown;
  std::vector<Buff::Type> expired;
  for (const auto& b : buffList) {
    if (!b) continue;
    // Permanent buffs never run out (and have no duration to look up).
    if (!b->isPermanent() && b->remainTime() <= 0) {
      // Only noted here; the carriage is told after the loop, so nothing is removed while the
      // buffs are being walked.
      expired.push_back(b->type);
      continue;
    }
    // Counts the icons placed so far, so an expired buff leaves no gap. With a template 50 wide
    // the icons stand at -4, 46 and 96.
    const int k = static_cast<int>(shown.size());
    GameObject& icon = engine::cloneObject(*tmpl, panel, false);
    icon.setName("Buff " + std::to_string(k + 1));
    icon.setActive(true);
    icon.setLocalScale({1.0f, 1.0f, 1.0f});
    dialog_ui::setUiLocalPosition(&icon, {w * static_cast<float>(k) - 4.0f, 0.0f});
    if (GameObject* img = icon.findChild("Image"))
      if (auto* image = img->getComponent<engine::Image>()) image->sprite = b->sprite();
    setParam(&icon, k);
    shown.push_back(b);
  }
  for (Buff::Type t : expired) c->removeBuff(t);
  // The list now matches the icons one to one, which doClickBuff relies on: the parameter of icon
  // k is its index here.
  buffList = std::move(shown);
}

void CarriageInfoDialog::doClickBuff(int index) {
  // The list is replaced at each refresh, so an index is checked against the present one before
  // use.
  if (index < 0 || index >= static_cast<int>(buffList.size()) || !buffList[static_cast<size_t>(index)])
    return;
  growl(buffList[static_cast<size_t>(index)]->desc());
}

void CarriageInfoDialog::popInfoAt(GameObject* control, GameObject* explained, const std::string& text,
                                   float duration, GameObject* under) {
  // Opens the tip through the base first, because its size must be known before it can be placed.
  // The steps below then move it clear of the control and of the explained object; a null
  // explained or under is simply left out of the reckoning.
  showPopInfo(control, text, 0.0f, 0.0f, duration, 1.0f, false);
  placeAsOpen([&] {
    GameObject* panel = popInfoPanel.get();
    auto* prt = dialog_ui::rectOf(panel);
    if (!panel || !prt) return;
    const Vec2 size = dialog_ui::uiSize(panel);
    const Vec2 pv = prt->pivot;
    // The base puts the text at the panel's corner: centre it in the panel that grew around it.
    if (engine::Text* t = popInfoText.get())
      dialog_ui::setUiLocalPosition(&t->gameObject(), {(0.5f - pv.x) * size.x, (0.5f - pv.y) * size.y});
    auto* crt = dialog_ui::rectOf(control);
    if (!crt) return;
    // Above or below the explained text rather than over it or over the window's title.
    engine::UiRect keep = crt->worldRect();
    if (auto* ert = dialog_ui::rectOf(explained)) {
      const engine::UiRect e = ert->worldRect();
      // The smallest rectangle around both: a control from 200 to 220 and a text from 50 to 180
      // give 50 to 220, a width of 170.
      const float x0 = std::min(keep.x, e.x), y0 = std::min(keep.y, e.y);
      keep = {x0, y0, std::max(keep.xMax(), e.xMax()) - x0, std::max(keep.yMax(), e.yMax()) - y0};
    }
    constexpr float kGap = 4.0f, kEdge = 10.0f;
    // Flush with the row's outer edge (its left one in the left half of the screen): it stands in
    // line with its control and the side's figures.
    const bool bLeft = keep.center().x < screenSize.x / 2.0f;
    // On a screen 1000 wide, a row from 600 to 900 is in the right half, so a tip 300 wide starts
    // at 900 - 300 = 600, within the limits 10 and 690. The inner max keeps the upper limit from
    // falling below the lower one when the tip is wider than the screen, which std::clamp does not
    // allow.
    const float x = std::clamp(bLeft ? keep.x : keep.xMax() - size.x, kEdge,
                               std::max(kEdge, screenSize.x - kEdge - size.x));
    // Under the row, or under the part of the window that leaves it room.
    float bottom = keep.y;
    if (auto* urt = dialog_ui::rectOf(under)) bottom = std::min(bottom, urt->worldRect().y);
    // y grows upwards and marks the tip's lower edge. With the bottom at 300 and a tip 100 high it
    // is 196; with the bottom at 80 it would be -24, below the margin of 10, so the tip goes above
    // the row instead.
    float y = bottom - kGap - size.y;
    if (y < kEdge) y = keep.yMax() + kGap;
    // x and y are the tip's lower left corner, while the position is that of its pivot, so the
    // pivot's share of the size is added.
    dialog_ui::setUiWorldPosition(panel, {x + pv.x * size.x, y + pv.y * size.y});
  });
}

void CarriageInfoDialog::doViewArmorInfo() {
  Carriage* c = carriage.get();
  if (!c) return;
  // lostPercent is a fraction: 0.125 is passed on as 12.5 for the percent figure.
  const std::string text = MyUtils::getString("Item/S_ITEM_LOST_PERCENT") + ": " +
                           MyUtils::getFloatValueString(c->lostPercent * 100.0f, 1) + "%\n" +
                           MyUtils::getString("S_EXTRA_DEF_PTS") + ": " +
                           std::to_string(c->getExtraDefPoints());
  // The armour row (its caption and figure) stays readable under the tip.
  GameObject* row = lblArmor ? lblArmor->gameObject().parent() : nullptr;
  popInfoAt(iconArmorInfo ? iconArmorInfo.get() : row, row, text, 50.0f);
}

// --- Cargo ---

GameObject* CarriageInfoDialog::createBlock(int index, const std::any& data) {
  // The entry must hold an int item key; any other content, or no carriage, gives no block.
  const int* key = std::any_cast<int>(&data);
  Carriage* c = carriage.get();
  if (!key || !c) return nullptr;
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  if (GameObject* img = block->findChild("Image"))
    if (auto* image = img->getComponent<engine::Image>()) image->sprite = Item::getSpriteByKey(*key);
  const int count = c->getItemNumber(*key);
  setChild(block, "Number", std::to_string(count));
  if (GameObject* info = block->findChild("Info Panel")) {
    setChild(info, "Name", Item::getNameByKey(*key));
    setChild(info, "Text",
             MyUtils::getString("Item/S_ITEM_SIZE_ABBR") + ": " +
                 std::to_string(Item::getPrototypeSize(*key)) + "\n" +
                 MyUtils::getString("Item/S_ITEM_WEIGHT_ABBR") + ": " +
                 std::to_string(Item::getPrototypeWeight(*key)));
    // The details start hidden on each new block.
    MyUtilsCreate::hideInfoPanel(block);
  }
  if (GameObject* avg = block->findChild("Avg Price Panel")) {
    avg->setActive(true);
    // The average is the total worth divided by the count, rounded: 100 for 3 units shows 33. A
    // count of 0 shows 0 instead of dividing by it.
    const int price =
        count > 0 ? numeric::roundToInt(static_cast<float>(c->getItemWorth(*key)) / static_cast<float>(count))
                  : 0;
    setChild(avg, "Text", std::to_string(price));
  }
  // The parameter is the position in dataList, so the blocks must be rebuilt whenever an entry
  // leaves that list, as doSubmitDrop does.
  setParam(block, index);
  dialog_ui::setInteractable(block, bDropMode);
  return block;
}

void CarriageInfoDialog::doSwitchDropItemMode() {
  bDropMode = !bDropMode;
  updateByDropMode();
  if (bDropMode) growl("S_POPMSG_DROP_ITEM_FROM_CARRIAGE_MODE");
}

// Brings the halo on the drop button and the blocks' clickability in line with bDropMode. It has
// to follow each change of the mode.
void CarriageInfoDialog::updateByDropMode() {
  if (MyButton* b = btnDropItem.get()) {
    b->gameObject().setActive(true);
    dialog_ui::setActive(b->gameObject().findChild("Halo"), bDropMode);
  }
  if (GameObject* panel = displayPanel.get())
    for (GameObject* block : panel->children()) dialog_ui::setInteractable(block, bDropMode);
}

void CarriageInfoDialog::doClickBlock(int index) {
  MyDialog::doClickBlock(index);
  log("doClickBlock: " + std::to_string(index));
  // Outside drop mode a click on cargo goes no further than the base's handling.
  if (!bDropMode || !carriage) return;
  if (index < 0 || index >= static_cast<int>(dataList.size())) return;
  const int* key = std::any_cast<int>(&dataList[static_cast<size_t>(index)]);
  if (!key) return;
  selectedItemKey = *key;
  // The count is fixed at the click: the slider gives a fraction of this figure until another
  // block is chosen.
  selectedItemMaxNumber = carriage->getItemNumber(*key);
  showMask();
  hidePopInfo();
  showPop(popDropPanel);
  if (MyPopupPanel* p = popDropPanel.get())
    setChild(&p->gameObject(), "Name Panel/Value", Item::getNameByKey(*key));
  // Set without notice so that opening the panel does not run onSliderValueChanged and its
  // counting sound; the label therefore has to be put back to 0 by hand.
  if (engine::Slider* s = popDropSlider.get()) s->setValueWithoutNotify(0.0f);
  if (engine::Text* t = lblPopDropNumber.get()) t->setText("0");
}

void CarriageInfoDialog::onSliderValueChanged(float value) {
  // The slider's value is a fraction of the units aboard: 0.25 of 40 shows 10.
  const int n = numeric::roundToInt(static_cast<float>(selectedItemMaxNumber) * value);
  if (engine::Text* t = lblPopDropNumber.get()) t->setText(std::to_string(n));
  SoundManager::playWithCheck("counting_sound", 1, 0.1f);
}

void CarriageInfoDialog::doSubmitDrop() {
  Carriage* c = carriage.get();
  TempData* td = TempData::Instance();
  // The panel must be open, since the key and the maximum belong to the block that opened it.
  if (!c || !td || !popVisible(popDropPanel)) return;
  const float v = popDropSlider ? popDropSlider->value() : 0.0f;
  // Same product and rounding as in onSliderValueChanged, so the number dropped is the number the
  // player read.
  const int n = numeric::roundToInt(v * static_cast<float>(selectedItemMaxNumber));
  const int key = selectedItemKey;
  const CarriageResult r = CarriageOrders::drop(*td, *c, key, n);
  // Fewer than one unit chosen: the panel stays as it is.
  if (r.refusal == CarriageRefusal::NothingChosen) return;
  if (!r) {
    logWarning("drop refused: " + std::to_string(n) + " of " + std::to_string(key));
    SoundManager::playError(1);
    return;
  }
  // When the last unit has gone, its key leaves the list before initBlocks runs, or an empty block
  // with the figure 0 would stay.
  if (c->getItemNumber(key) <= 0)
    dataList.erase(std::remove_if(dataList.begin(), dataList.end(),
                                  [key](const std::any& a) {
                                    const int* k = std::any_cast<int>(&a);
                                    return k && *k == key;
                                  }),
                   dataList.end());
  if (MapScene* ms = MapScene::Instance.get()) {
    // The chests are set up anew first, so that the check below can find the one this drop has
    // just made.
    ms->initChests();
    // The carriage stands on its own chest: it touches it at once, not at its next move.
    if (CarriageView* v = cv.get()) ms->checkChestsByCarriage(v);
  }
  SoundManager::playPut(2);
  hideMask();
  hidePop(popDropPanel);
  // The figures follow the lighter load; drop mode stays on.
  updateDisplay();
  initBlocks();
  updateByDropMode();
}

void CarriageInfoDialog::doCancelDrop() {
  hideMask();
  hidePop(popDropPanel);
}

// --- Upgrades ---

void CarriageInfoDialog::doUpgrade() {
  showMask();
  hidePopInfo();
  showPopUpgradePanel();
}

void CarriageInfoDialog::rowsClear(GameObject* container) {
  if (!container) return;
  // The old rows are destroyed at once because rows are later looked up by their position in the
  // container; leftovers would shift every index.
  for (GameObject* o : container->children()) engine::World::destroyNow(*o);
}

void CarriageInfoDialog::showPopUpgradePanel() {
  Carriage* c = carriage.get();
  GameObject* container = upgradeContainer.get();
  GameObject* tmpl = upgradeTemplate.get();
  if (!c) return;
  showPop(popUpgradePanel);
  rowsClear(container);
  if (MyButton* b = btnResetUpgradePts.get()) {
    // The same condition under which doResetUpgradedPts does something: with no points spent there
    // is nothing to give back.
    if (c->getConsumedUpgradePts() > 0)
      enableButton(&b->gameObject(), true);
    else
      disableButton(&b->gameObject(), true);
  }
  // The plus buttons work on this copy and on remainPts; the carriage stays unchanged until
  // doSubmitUpgrade. The copy must exist before the rows are made, as updateUpgradeRow reads the
  // levels from it.
  tempUpgradeDic.emplace(c->upgradedDic);
  if (container && tmpl) {
    const float h = dialog_ui::uiSize(tmpl).y;
    // One row for each attribute in enum order, so a row's position, its parameter and the
    // attribute's value are the same number.
    for (int i = 0; i < static_cast<int>(Carriage::Attr::TOTAL); ++i) {
      GameObject& row = engine::cloneObject(*tmpl, container, false);
      row.setName("Row " + std::to_string(i + 1));
      row.setActive(true);
      row.setLocalScale({1.0f, 1.0f, 1.0f});
      dialog_ui::setUiLocalPosition(&row, CarriageSheetGrids::upgrades.at(i, {0.0f, h}));
      setChild(&row, "Name", Carriage::getAttrName(static_cast<Carriage::Attr>(i)) + ":");
      setParam(&row, i);
      setParam(row.findChild("Add Button"), i);
      updateUpgradeRow(i);
    }
    dialog_ui::setUiHeight(container,
                           CarriageSheetGrids::upgrades.height(static_cast<int>(Carriage::Attr::TOTAL), h));
  }
  // The budget starts from the carriage's free points each time the panel opens, together with the
  // fresh copy of the levels.
  remainPts = c->upgradePts;
  if (MyPopupPanel* p = popUpgradePanel.get())
    setChild(&p->gameObject(), "Remain Points Panel/Value", std::to_string(remainPts));
  if (MyScene* s = scene.get()) s->tip("S_TIP_UPGARDE_CARRIAGE_REQ_POINTS", 3, 10);
}

void CarriageInfoDialog::updateUpgradeRow(int attr) {
  GameObject* container = upgradeContainer.get();
  if (!container || !tempUpgradeDic || attr < 0 || attr >= static_cast<int>(container->childCount())) return;
  GameObject* row = container->child(static_cast<size_t>(attr));
  const auto a = static_cast<Carriage::Attr>(attr);
  // An attribute that was never upgraded has no entry and counts as level 0. The price shown on
  // the button is the one from this tentative level to the next.
  const int lv = tempUpgradeDic->get(a, 0);
  setChild(row, "Level", MyUtils::buildLevelString(lv, 24));
  setChild(row, "Add Button/Consume Points Panel/Text",
           std::to_string(Carriage::getNextUpgradeAttrReqPoints(a, lv)));
}

void CarriageInfoDialog::doClickUpgradeBlock(int param) {
  if (param < 0 || param >= static_cast<int>(Carriage::Attr::TOTAL)) return;
  GameObject* container = upgradeContainer.get();
  GameObject* row = container && param < static_cast<int>(container->childCount())
                        ? container->child(static_cast<size_t>(param))
                        : nullptr;
  // Under the last row, where the panel leaves it room above its buttons: a tip among the rows
  // would lie over the next row's level and button.
  GameObject* last =
      container && container->childCount() > 0 ? container->child(container->childCount() - 1) : nullptr;
  popInfoAt(row, row, Carriage::getAttrPerLvString(static_cast<Carriage::Attr>(param)), 3.0f, last);
}

void CarriageInfoDialog::doAddAttr(int param) {
  if (!tempUpgradeDic || param < 0 || param >= static_cast<int>(Carriage::Attr::TOTAL)) return;
  const auto a = static_cast<Carriage::Attr>(param);
  const int lv = tempUpgradeDic->get(a, 0);
  // Asked for at each click, since the price depends on the tentative level. With 5 points left
  // and a price of 2, the click leaves 3 and raises level 4 to 5; with 1 point left nothing
  // changes but the message.
  const int req = Carriage::getNextUpgradeAttrReqPoints(a, lv);
  log("doAddAttr: " + enums::toString(a) + ", level: " + std::to_string(lv) +
      ", reqPts: " + std::to_string(req));
  if (remainPts < req) {
    growl("S_POPMSG_REMAINING_POINTS_NOT_ENOUGH");
    SoundManager::playError(1);
    return;
  }
  remainPts -= req;
  if (MyPopupPanel* p = popUpgradePanel.get())
    setChild(&p->gameObject(), "Remain Points Panel/Value", std::to_string(remainPts));
  tempUpgradeDic->set(a, lv + 1);
  updateUpgradeRow(param);
}

void CarriageInfoDialog::doSubmitUpgrade() {
  Carriage* c = carriage.get();
  if (!c || !tempUpgradeDic) return;
  // The whole set of tentative levels goes in as one order. When points are short the panel stays
  // open with its choices kept; any other refusal discards them and closes the panel.
  const CarriageResult r = CarriageOrders::upgrade(*c, *tempUpgradeDic);
  if (r.refusal == CarriageRefusal::PointsShort) {
    growl("S_POPMSG_REMAINING_POINTS_NOT_ENOUGH");
    SoundManager::playError(1);
    return;
  }
  // From here on a second submit finds no copy and returns at the top.
  tempUpgradeDic.reset();
  if (!r) {
    hidePop(popUpgradePanel);
    hideMask();
    if (MyScene* s = scene.get()) s->alertError();
    return;
  }
  updateDisplay();
  SoundManager::playLevelUp(1);
  hidePop(popUpgradePanel);
  hideMask();
  // The map is told last, when the carriage already has its new figures.
  if (MapScene* ms = MapScene::Instance.get()) ms->didCarriageUpgrade(cv.get());
}

void CarriageInfoDialog::doResetUpgradedPts() {
  Carriage* c = carriage.get();
  MyScene* s = scene.get();
  if (!c || !s) return;
  // The price in crystals equals the upgrade points spent: 12 points used ask for 12 crystals. The
  // same figure is handed to the order after the answer.
  const int cost = c->getConsumedUpgradePts();
  if (cost <= 0) return;
  engine::Ref<CarriageInfoDialog> self(this);
  std::shared_ptr<Carriage> target = carriage;
  s->confirmCrystal(MyUtils::getString("Popup/S_POPMSG_RESET_CARRIAGE_UPGRADED_PTS") +
                        MyUtils::getString("S_REQ_COST") + ":",
                    cost, [self, target, cost] {
                      CarriageInfoDialog* d = self.get();
                      GameData* gd = GameData::Instance.get();
                      // The answer counts only if the dialog still shows the carriage the question
                      // was about; otherwise nothing is paid or reset.
                      if (!d || !gd || d->carriage != target) return;
                      const CarriageResult r = CarriageOrders::resetUpgrades(*gd, *target, cost);
                      MyScene* sc = d->scene.get();
                      if (r.refusal == CarriageRefusal::NoCrystal) {
                        if (sc) sc->alertNoCrystal();
                        return;
                      }
                      if (!r) {
                        if (sc) sc->alertError();
                        return;
                      }
                      d->updateDisplay();
                      // Any tentative levels were based on the upgrades just taken back, so they
                      // are dropped along with the other choices.
                      d->reset();
                      if (BaseScene* b = d->baseScene())
                        if (MyStatusBar* bar = b->statusBar.get())
                          bar->showPopupedCrystal(-r.crystalsPaid, true);
                      SoundManager::playReset(1);
                    });
}

// --- Rename ---

void CarriageInfoDialog::doRename() {
  MyScene* s = scene.get();
  if (!s || !carriage) return;
  engine::Ref<CarriageInfoDialog> self(this);
  std::shared_ptr<Carriage> target = carriage;
  s->prompt("S_NEW_NAME", carriage->name, Carriage::MAX_NAME_LENGTH,
            [self, target](MyPromptDialog*, const std::string& text) {
              // An empty name is ignored and the old one stays. The name is written to the
              // carriage held by the callback, so it takes effect even when the dialog has gone in
              // the meantime.
              if (text.empty() || !target) return;
              target->name = text;
              CarriageInfoDialog* d = self.get();
              if (!d) return;
              if (engine::Text* t = d->lblTitle.get()) t->setText(target->name);
              if (BaseScene* sc = d->baseScene()) sc->updateDisplay();
            });
}

// --- Coupons ---

void CarriageInfoDialog::doShowCoupons() {
  showMask();
  hidePopInfo();
  showPopCouponsPanel();
}

void CarriageInfoDialog::showPopCouponsPanel() {
  MyPopupPanel* pop = popCouponsPanel.get();
  GameData* gd = GameData::Instance.get();
  if (!pop || !gd) return;
  pop->show();
  GameObject* root = &pop->gameObject();
  GameObject* display = child(child(child(root, "Scrollable Panel"), "Viewport"), "Display Panel");
  GameObject* tmpl = child(root, "Template Block");
  rowsClear(display);
  dialog_ui::setActive(tmpl, false);
  // The blocks were just destroyed, so the selection goes with them, and the use button stays
  // hidden until doClickCoupon makes a new one.
  selectedCouponBlock.reset();
  selectedCouponType.reset();
  dialog_ui::setActive(child(root, "Use Button"), false);
  setChild(root, "Desc Panel/Text", "");
  if (!display || !tmpl) return;
  const Vec2 sz = dialog_ui::uiSize(tmpl);
  int n = 0;
  const auto held = gd->getCouponDic();
  for (Coupon::Type type : Coupon::getAllWorkingOnCarriageTypes()) {
    const int count = held.get(type, 0);
    // Types not held are skipped without using up a place: n advances only for blocks made, and
    // the panel's height below follows from it.
    if (count < 1) continue;
    GameObject& block = engine::cloneObject(*tmpl, display, false);
    block.setName("Coupon " + std::to_string(n));
    block.setActive(true);
    block.setLocalScale({1.0f, 1.0f, 1.0f});
    dialog_ui::setUiLocalPosition(&block, CarriageSheetGrids::coupons.at(n, sz));
    if (GameObject* img = block.findChild("Image"))
      dialog_ui::setColor(img, dialog_ui::hexColor(Coupon::getColorHexByType(type)));
    setChild(&block, "Text", Coupon::getNameByType(type) + " x " + std::to_string(count));
    dialog_ui::setActive(block.findChild("Halo"), false);
    // The parameter is the coupon's type and not its position, so it still names the right coupon
    // where skipped types shift the blocks.
    setParam(&block, static_cast<int>(type));
    ++n;
  }
  dialog_ui::setUiHeight(display,
                         CarriageSheetGrids::coupons.height(CarriageSheetGrids::coupons.rows(n), sz.y));
}

void CarriageInfoDialog::doClickCoupon(int param) {
  log("doClickCoupon: " + std::to_string(param));
  MyPopupPanel* pop = popCouponsPanel.get();
  // A coupon's key is its type times KEY_FACTOR; the check comes before the int is cast to the
  // enum, so a number that is no coupon type goes no further.
  if (!pop || !Coupon::isCorrectKey(param * Coupon::KEY_FACTOR)) return;
  if (GameObject* prev = selectedCouponBlock.get()) dialog_ui::setActive(prev->findChild("Halo"), false);
  GameObject* root = &pop->gameObject();
  GameObject* display = child(child(child(root, "Scrollable Panel"), "Viewport"), "Display Panel");
  GameObject* block = nullptr;
  // The block is searched by its parameter, because its position among the children need not equal
  // its type.
  if (display)
    for (GameObject* b : display->children())
      if (auto* btn = b->getComponent<MyButton>(); btn && btn->targetMethodParam == param) block = b;
  selectedCouponBlock = block;
  selectedCouponType = param;
  if (block) dialog_ui::setActive(block->findChild("Halo"), true);
  const auto type = static_cast<Coupon::Type>(param);
  const auto coupon = Coupon::getInstance(type);
  setChild(root, "Desc Panel/Text", coupon ? coupon->desc() : "");
  dialog_ui::setActive(child(root, "Use Button"), true);
}

void CarriageInfoDialog::doUseCoupon() {
  Carriage* c = carriage.get();
  GameData* gd = GameData::Instance.get();
  if (!c || !gd || !selectedCouponType) return;
  const auto type = static_cast<Coupon::Type>(*selectedCouponType);
  log("doUseCoupon: " + std::to_string(*selectedCouponType));
  const CouponResult r = CouponUse::onCarriage(*gd, *c, type);
  // Each refusal listed here tells the player and returns, leaving the panel and the selection as
  // they were; None goes on to the success steps below.
  switch (r.refusal) {
    case CouponRefusal::None:
      break;
    case CouponRefusal::BuffRunning:
      refuse(
          MyUtils::getString("Popup/S_POPMSG_HAS_COUPON_EFFECT_ALREAEDY", MyUtils::getString("S_CARRIAGE")),
          2);
      return;
    case CouponRefusal::TavernOnly:
      refuse("S_POPMSG_USE_COUPON_AT_TAVERN", 2);
      return;
    case CouponRefusal::NoCoupon:
      logWarning("consume coupon failed!");
      if (MyScene* s = scene.get()) s->alertError();
      SoundManager::playError(1);
      return;
  }
  if (r.buff) growl(MyUtils::getString("S_HAS_GAINED", r.buff->name()));
  SoundManager::playPowerUp(6);
  updateDisplay();
  // The panel is built again rather than closed: the counts follow the coupon just used, a type
  // that has run out disappears, and the selection is cleared, so another use needs another pick.
  showMask();
  hidePopInfo();
  showPopCouponsPanel();
}

// --- Guards ---

void CarriageInfoDialog::doViewMonsterList() {
  showMask();
  hidePopInfo();
  showPopMonstersPanel();
}

void CarriageInfoDialog::showPopMonstersPanel() {
  Carriage* c = carriage.get();
  if (!c) return;
  showPop(popMonstersPanel);
  GameObject* container = monsterContainer.get();
  GameObject* tmpl = monsterTemplate.get();
  rowsClear(container);
  // The blocks are about to be replaced, so neither the picked guard nor the kick button may
  // survive from the old ones.
  selectedMonster.reset();
  selectedMonsterBlock.reset();
  if (MyButton* b = btnKick.get()) b->gameObject().setActive(false);
  if (!container || !tmpl) return;
  const Vec2 sz = dialog_ui::uiSize(tmpl);
  const auto guards = c->getMonsterList();
  for (size_t i = 0; i < guards.size(); ++i) {
    if (!guards[i]) continue;
    // The index in the carriage's list, not a count of blocks made, because doClickMonsterBlock
    // passes it to getMonster. An empty entry leaves its place in the grid free.
    const int k = static_cast<int>(i);
    GameObject& block = engine::cloneObject(*tmpl, container, false);
    block.setName("Guard " + std::to_string(k + 1));
    block.setActive(true);
    block.setLocalScale({1.0f, 1.0f, 1.0f});
    dialog_ui::setUiLocalPosition(&block, CarriageSheetGrids::guards.at(k, sz));
    TavernDialog::fillMonsterBlock(&block, *guards[i]);
    MyUtilsCreate::hideInfoPanel(&block);
    setParam(&block, k);
  }
  const int rows = CarriageSheetGrids::guards.rows(static_cast<int>(guards.size()));
  dialog_ui::setUiHeight(container, CarriageSheetGrids::guards.height(rows, sz.y));
  // Runs once all blocks stand in the container, since it works on the rows as a whole.
  monster_card::fitNamesPerRow(container, tmpl);
}

void CarriageInfoDialog::showMonsterInfo() {
  // The button is taken away before the details appear. Releasing does not bring it back; the next
  // click on a guard does.
  if (MyButton* b = btnKick.get()) b->gameObject().setActive(false);
  if (GameObject* c = monsterContainer.get())
    for (GameObject* block : c->children()) MyUtilsCreate::showInfoPanel(block);
}

void CarriageInfoDialog::hideMonsterInfo() {
  if (GameObject* c = monsterContainer.get())
    for (GameObject* block : c->children()) MyUtilsCreate::hideInfoPanel(block);
}

void CarriageInfoDialog::placeUnder(GameObject* button, GameObject* block) {
  dialog_ui::placeUnder(button, block);
}

void CarriageInfoDialog::doClickMonsterBlock(int index) {
  log("doClickMonsterBlock: " + std::to_string(index));
  GameObject* block = getSelectedObj();
  GameObject* container = monsterContainer.get();
  // The object the click came from is used when it is a block of this container; otherwise the
  // block is looked up by index. With neither, nothing is selected.
  if ((!block || block->parent() != container) && container && index >= 0 &&
      index < static_cast<int>(container->childCount()))
    block = container->child(static_cast<size_t>(index));
  if (!block || !carriage) return;
  // The old halo goes out before the new one is lit. In the other order a second click on the same
  // guard would leave it dark.
  if (GameObject* prev = selectedMonsterBlock.get()) dialog_ui::setActive(prev->findChild("Halo"), false);
  dialog_ui::setActive(block->findChild("Halo"), true);
  selectedMonsterBlock = block;
  selectedMonster = carriage->getMonster(index);
  if (selectedMonster) log("selectedMonster: " + selectedMonster->ToString());
  if (MyButton* b = btnKick.get()) {
    // The kick button appears only with a guard behind the index, and moves under the clicked
    // block.
    b->gameObject().setActive(selectedMonster != nullptr);
    placeUnder(&b->gameObject(), block);
  }
}

void CarriageInfoDialog::doKick() {
  if (!carriage || !selectedMonster) return;
  engine::Ref<CarriageInfoDialog> self(this);
  std::shared_ptr<Carriage> target = carriage;
  // The guard itself is kept and not its index, which could mean another guard if the list changes
  // while the question is open.
  std::shared_ptr<Creature> guard = selectedMonster;
  confirm("S_POPMSG_KICK_MONSTER", [self, target, guard] {
    if (!CarriageOrders::dismissGuard(*target, guard)) return;
    CarriageInfoDialog* d = self.get();
    // The guard has already left the carriage here; only the refresh is left out when the dialog
    // is gone or shows another carriage.
    if (!d || d->carriage != target) return;
    d->updateDisplay();
    d->showMask();
    d->hidePopInfo();
    // Rebuilding gives the remaining guards new indices that match the shortened list, and clears
    // the selection.
    d->showPopMonstersPanel();
    SoundManager::playPut(1);
  });
}

// --- Statistics and fight records ---

void CarriageInfoDialog::doViewStatistics() {
  Carriage* c = carriage.get();
  if (!c) return;
  showMask();
  hidePopInfo();
  showPop(popStatisticsPanel);
  GameObject* container = statisticsContainer.get();
  GameObject* tmpl = statisticsTemplate.get();
  rowsClear(container);
  if (!container || !tmpl) return;
  const float h = dialog_ui::uiSize(tmpl).y;
  int i = 0;
  // The keys are names of localized strings and are translated here, while the values arrive as
  // finished text.
  for (const auto& [key, value] : c->getStatisticsData()) {
    GameObject& row = engine::cloneObject(*tmpl, container, false);
    row.setName("Row " + std::to_string(i + 1));
    row.setActive(true);
    row.setLocalScale({1.0f, 1.0f, 1.0f});
    dialog_ui::setUiLocalPosition(&row, CarriageSheetGrids::statistics.at(i, {0.0f, h}));
    setChild(&row, "Field", MyUtils::getString(key) + ":");
    setChild(&row, "Value", value);
    dialog_ui::keepReadable(row.findChild("Value"));
    ++i;
  }
  dialog_ui::setUiHeight(container, CarriageSheetGrids::statistics.height(i, h));
}

void CarriageInfoDialog::doViewEvent() {
  Carriage* c = carriage.get();
  if (!c) return;
  showMask();
  hidePopInfo();
  showPop(popEventPanel);
  GameObject* container = eventContainer.get();
  GameObject* tmpl = eventTemplate.get();
  rowsClear(container);
  shownEvents = c->getEvents();
  // Turned round so that the last record comes first, and only then cut: the cut thus drops the
  // earliest records of the list. This order is also what the blocks' parameters index in
  // doClickEventBlock.
  std::reverse(shownEvents.begin(), shownEvents.end());
  if (shownEvents.size() > static_cast<size_t>(Carriage::MAX_EVENTS))
    shownEvents.resize(Carriage::MAX_EVENTS);
  if (!container || !tmpl) return;
  // The running distance from the top, used as a negative position because y grows upwards. A
  // first text 60 high makes a block of 70 at -10; the next one then stands at -(10 + 70 + 5) =
  // -85.
  float y = 10.0f;
  for (size_t i = 0; i < shownEvents.size(); ++i) {
    if (!shownEvents[i]) continue;
    GameObject& block = engine::cloneObject(*tmpl, container, false);
    block.setName("Event " + std::to_string(i + 1));
    block.setActive(true);
    block.setLocalScale({1.0f, 1.0f, 1.0f});
    dialog_ui::setUiLocalPosition(&block, {10.0f, -y});
    // The template's height serves when the block has no text to measure.
    float blockH = dialog_ui::uiSize(&block).y;
    if (engine::Text* t = childText(&block, "Text")) {
      t->setText(shownEvents[i]->desc());
      // Each record is as tall as its story.
      const float th = t->preferredHeight();
      dialog_ui::setUiHeight(&t->gameObject(), th);
      blockH = th + 10.0f;
      dialog_ui::setUiHeight(&block, blockH);
    }
    setParam(&block, static_cast<int>(i));
    if (auto* b = block.getComponent<MyButton>()) b->tempData = shownEvents[i];
    y += blockH + 5.0f;
  }
  dialog_ui::setUiHeight(container, y + 10.0f);
  if (MyScene* s = scene.get()) s->tip("S_TIP_CLICK_EVENT_TO_VIEW", 3, 10);
}

void CarriageInfoDialog::doClickEventBlock(int index) {
  MapScene* ms = MapScene::Instance.get();
  if (!ms || index < 0 || index >= static_cast<int>(shownEvents.size())) return;
  std::shared_ptr<CarriageEvent> ev = shownEvents[static_cast<size_t>(index)];
  if (!ev) return;
  // The callback needs the map and the record, not this dialog, so the replay can start even if
  // the dialog has closed by then. The shared pointer keeps the record alive while the question is
  // open.
  engine::Ref<MapScene> map(ms);
  confirm("S_POPMSG_WATCH_REPLAY", [map, ev] {
    MapScene* m = map.get();
    if (!m) return;
    // The map logs why when it has no replay to show.
    m->showReplay(ev, ev->type == CarriageEvent::Type::Army_Battle, {});
  });
}

// --- Sale ---

void CarriageInfoDialog::doSell() {
  Carriage* c = carriage.get();
  MyScene* s = scene.get();
  if (!c || !s) return;
  // Asked before the question so that the player is not offered a sale that would be refused; the
  // order's own answer is looked at again after the confirmation.
  if (c->hasMonsters() || c->getTotalItemNumber() > 0) {
    refuse("S_POPMSG_CARRIAGE_MUST_BE_EMPTY");
    return;
  }
  engine::Ref<CarriageInfoDialog> self(this);
  std::shared_ptr<Carriage> target = carriage;
  s->confirmMoney("S_POPMSG_SELL_CARRIAGE", c->getSellMoney(), [self, target] {
    GameData* gd = GameData::Instance.get();
    if (!gd) return;
    const CarriageResult r = CarriageOrders::sell(*gd, target);
    CarriageInfoDialog* d = self.get();
    // Guards or cargo may have come aboard while the question was open.
    if (r.refusal == CarriageRefusal::NotEmpty && d) d->refuse("S_POPMSG_CARRIAGE_MUST_BE_EMPTY");
    // From here the carriage is sold. A dialog that has gone in the meantime does not stop the
    // sale: only hiding it, the flying money and the scene's refresh depend on it.
    if (!r) return;
    if (d) d->hide();
    BaseScene* b = d ? d->baseScene() : nullptr;
    if (b) {
      if (MyStatusBar* bar = b->statusBar.get()) bar->playFlyingMoneyAnimation(r.money, 100.0f, {});
      b->updateDisplay();
    }
    SoundManager::play("coin_sound");
  });
}

bool CarriageInfoDialog::processEscapeFunc() {
  // True means the key has been dealt with: a dialog that may not be escaped swallows it and stays
  // open.
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  for (auto* p : {&popUpgradePanel, &popStatisticsPanel, &popMonstersPanel, &popEventPanel, &popDropPanel,
                  &popCouponsPanel}) {
    // Closes the first open panel in the list and its mask, then stops, so one press closes one
    // panel. With none open the false below leaves the key to the caller.
    if (!popVisible(*p)) continue;
    hidePop(*p);
    hideMask();
    return true;
  }
  return false;
}

// --- Developer hooks ---

void CarriageInfoDialog::testing1() {
  MyDialog::testing1();
}

void CarriageInfoDialog::testing2() {
  MyDialog::testing2();
  showMask();
  testing_addCoupon();
  showPopCouponsPanel();
}

void CarriageInfoDialog::testing_addCoupon() {
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  // Adds one coupon of every type, or ten of each with Ctrl held.
  const int times = bCtrlPressed ? 10 : 1;
  for (Coupon::Type t : Coupon::getAllTypes())
    for (int i = 0; i < times; ++i) gd->addCoupon(t);
  updateDisplay();
}

void CarriageInfoDialog::testing_changeCarriage(bool bNext) {
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  GameManager::reloadVillagesData();
  const int count = gd->getCarriageNumber();
  // No carriages means nothing to show, and the remainder by count below would divide by zero.
  // That remainder is taken twice because in C++ it keeps the sign: going back from 0 with 3
  // carriages gives -1, then (-1 + 3) % 3 = 2.
  if (count <= 0) return;
  // Wraps by the carriages there are, not by the most there may be.
  testingIndex = ((testingIndex + (bNext ? 1 : -1)) % count + count) % count;
  carriage = gd->getCarriage(testingIndex);
  log(">>> village index: " + std::to_string(testingIndex) +
      ", data: " + (carriage ? carriage->ToString() : ""));
  updateDisplay();
}

void CarriageInfoDialog::changeLevel(int delta) {
  Carriage* c = carriage.get();
  if (!c) return;
  // The level stops at 1: level 4 changed by -10 becomes 1. The upgrades are cleared after it, and
  // init comes last so that it runs on the new level without the old upgrades.
  c->assignLevel(std::max(1, c->level + delta));
  c->clearUpgradedAttr();
  c->init();
  updateDisplay();
}

void CarriageInfoDialog::testing_incrLv() {
  changeLevel(bShiftPressed ? 10 : 1);
}

void CarriageInfoDialog::testing_decrLv() {
  changeLevel(bShiftPressed ? -10 : -1);
}
