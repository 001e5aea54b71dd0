/*
 * Lets the player move goods and guards between one carriage and the carriages near it. show sets
 * the own carriage and its first neighbor, and reset redraws both lists for the current mode, Item
 * or Monster. A pressed block tells by its tempValue which side gives, and takeSides sets source
 * and destination from that. Goods then pass through a popup with a slider until doSubmitDeal
 * calls Exchange::moveGoods, while a guard moves at once through Exchange::moveGuard. The sides,
 * the item key and the two item dictionaries carry a deal from click to submit, and reset clears
 * the sides again.
 */
#include "dialogs/exchange_dialog.h"

#include <algorithm>
#include <any>

#include "core/const_colors.h"
#include "core/language.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "dialogs/monster_card.h"
#include "engine/callable.h"
#include "engine/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "layouts/exchange_layouts.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/exchange.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/skill.h"

using engine::GameObject;

namespace {

// Passes null through, so nested lookups end in null when a step is missing instead of crashing.
GameObject* child(GameObject* obj, const char* name) {
  return obj ? obj->findChild(name) : nullptr;
}

GameObject* child(GameObject* obj, const char* a, const char* b) {
  return child(child(obj, a), b);
}

void setSprite(GameObject* obj, const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* img = obj ? obj->getComponent<engine::Image>() : nullptr) img->sprite = sprite;
}

MyButton* buttonOf(GameObject* obj) {
  return obj ? obj->getComponent<MyButton>() : nullptr;
}

// The old children have to be gone before callers add new ones: doSelectCarriage finds a tab by
// its child position, which leftovers would shift.
void clearChildren(GameObject* obj) {
  if (!obj) return;
  for (GameObject* c : obj->children()) engine::World::destroyNow(*c);
}

}  // namespace

const engine::CallTableBase* ExchangeDialog::callTable() const {
  // The names are what buttons call by string, so renaming one here breaks the button that uses
  // it. The table is built once and holds no object.
  static const engine::CallTable<ExchangeDialog> table({
      {"doSelectCarriage", &ExchangeDialog::doSelectCarriage},
      {"doClickBlock", &ExchangeDialog::doClickBlock},
      {"doClickMonsterBlock", &ExchangeDialog::doClickMonsterBlock},
      {"doSwitchMode", &ExchangeDialog::doSwitchMode},
      {"doSubmitDeal", &ExchangeDialog::doSubmitDeal},
      {"doCancelDeal", &ExchangeDialog::doCancelDeal},
      {"doClose", static_cast<void (ExchangeDialog::*)()>(&ExchangeDialog::doClose)},
      {"doClickMask", &ExchangeDialog::doClickMask},
  });
  return &table;
}

void ExchangeDialog::onCreated() {
  MyDialog::onCreated();
  // The callbacks hold this Ref instead of a bare pointer and test it on each call, so one that
  // fires after the dialog is gone does nothing.
  engine::Ref<ExchangeDialog> self(this);
  if (engine::Slider* s = slider.get())
    s->onValueChanged.addListener([self](float v) {
      if (self) self->onSliderValueChanged(v);
    });
  // Both templates serve only as sources for clones and stay hidden; each clone is switched on
  // after it is made.
  dialog_ui::setActive(monsterTemplate, false);
  if (TabButton* t = carriageTemplate.get()) t->gameObject().setActive(false);
  if (GameObject* b = btnViewInfo.get()) {
    if (auto* btn = b->getComponent<MyButton>()) {
      // Works while held: pressing shows the details on the blocks of both lists, and releasing
      // hides them again.
      btn->onMouseDownCB = [self](MyButton*) {
        if (self) self->showMoreInfo();
      };
      btn->onMouseUpCB = [self](MyButton*) {
        if (self) self->hideMoreInfo();
      };
    }
  }
}

// Refuses because there is no carriage to trade from; the overload that takes a carriage is the
// way to open this dialog.
bool ExchangeDialog::show() {
  logError("should not call this mehod!");
  return false;
}

bool ExchangeDialog::show(const std::shared_ptr<Carriage>& aCarriage) {
  if (!aCarriage) return false;
  // Tested before any member changes, so a failed opening leaves the earlier carriage and mode in
  // place.
  if (!MyDialog::show(targetScale)) return false;
  carriage = aCarriage;
  mode = Mode::Item;
  selectedCarriage = carriage->getNearbyCarriage(0);
  log("carriage: " + carriage->name +
      ", selectedCarriage: " + (selectedCarriage ? selectedCarriage->name : "null"));
  // Tab 0 matches the neighbor chosen above. reset does not rebuild the tabs, so they have to be
  // made here.
  initCarriageTabs(0);
  reset();
  return true;
}

// Compares pointers, so it looks for the same object and not for an equal carriage. -1 stands both
// for no own carriage and for one that is not nearby.
int ExchangeDialog::getCarriageIndex(const std::shared_ptr<Carriage>& c) const {
  if (!carriage) return -1;
  const auto list = carriage->getNearbyCarriages();
  auto it = std::find(list.begin(), list.end(), c);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::shared_ptr<Carriage> ExchangeDialog::getCarriageByIndex(int index) const {
  return carriage ? carriage->getNearbyCarriage(index) : nullptr;
}

void ExchangeDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  hideTradePanel();
}

// --- Tabs and lists ---

void ExchangeDialog::initCarriageTabs(int selectedIdx) {
  GameObject* box = carriageContainer.get();
  TabButton* templ = carriageTemplate.get();
  // Dropped before the old tabs are destroyed, since it refers to one of them.
  selectedCarriageBtn.reset();
  if (!box || !templ) return;
  clearChildren(box);
  const engine::Vec2 tabSize{dialog_ui::uiSize(&templ->gameObject()).x, 0.0f};
  const auto list = carriage ? carriage->getNearbyCarriages() : std::vector<std::shared_ptr<Carriage>>{};
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject& tab = engine::cloneObject(templ->gameObject(), box, false);
    tab.setName("Carriage " + std::to_string(i + 1));
    tab.setLocalScale({1.0f, 1.0f, 1.0f});
    tab.setActive(true);
    dialog_ui::setText(child(&tab, "Text"), list[i] ? list[i]->name : std::string());
    auto* t = tab.getComponent<TabButton>();
    // Tabs rest lower by their shiftDistance. The position has to be set before savePosition
    // below, which would otherwise record the place where the clone started.
    dialog_ui::setUiLocalPosition(&tab, ExchangeGrids::carriageTabs.at(static_cast<int>(i), tabSize) -
                                            engine::Vec2{0.0f, t ? t->shiftDistance : 0.0f});
    if (!t) continue;
    t->savePosition();
    // The position in the list of nearby carriages, which doSelectCarriage uses both as child
    // position and as neighbor index.
    t->targetMethodParam = static_cast<int>(i);
    if (static_cast<int>(i) == selectedIdx) {
      t->select();
      selectedCarriageBtn = t;
    }
  }
  // Sized for all tabs and moved back to the origin, so an earlier scroll offset does not carry
  // over to the new set.
  dialog_ui::setUiWidth(box, ExchangeGrids::carriageTabs.width(static_cast<int>(list.size()), tabSize.x));
  dialog_ui::setUiLocalPosition(box, {0.0f, 0.0f});
}

void ExchangeDialog::doSelectCarriage(int index) {
  log("doSelectCarriage: " + std::to_string(index));
  GameObject* box = carriageContainer.get();
  // The range is checked before the cast to size_t, where a negative index would turn into a huge
  // one.
  GameObject* tab = box && index >= 0 && index < static_cast<int>(box->childCount())
                        ? box->child(static_cast<size_t>(index))
                        : nullptr;
  auto* t = tab ? tab->getComponent<TabButton>() : nullptr;
  if (!t) {
    logWarning("cannot get the tab object!");
    return;
  }
  // Unselecting comes first: when the selected tab is pressed again, prev and t are the same
  // object, and the other order would leave it unselected.
  if (TabButton* prev = selectedCarriageBtn.get()) prev->unselect();
  t->select();
  selectedCarriageBtn = t;
  selectedCarriage = getCarriageByIndex(index);
  // The rest refreshes the neighbor's side alone, because the own carriage's list does not depend
  // on the tab.
  updateCarriageInfo(carriageDataPanel.get(), selectedCarriage);
  if (mode == Mode::Item) {
    initItemBlocks(carriageDataContainer.get(),
                   selectedCarriage ? selectedCarriage->getItemDic() : Dictionary<int, int>{}, true);
  } else {
    initMonsterBlocks(
        carriageDataContainer.get(),
        selectedCarriage ? selectedCarriage->getMonsterList() : std::vector<std::shared_ptr<Creature>>{},
        true);
  }
}

// Redraws both sides from the carriages as they are now. A missing neighbor is reported but does
// not stop the redraw.
void ExchangeDialog::reset() {
  if (!selectedCarriage) growl("selected carriage is null!", false);
  // The old blocks are about to be destroyed, so the sides taken from one of them are dropped; the
  // next click sets them again.
  srcCarrage.reset();
  dstCarriage.reset();
  initBlocks();
  updateByMode();
  updateCarriageInfo(content.get(), carriage);
  updateCarriageInfo(carriageDataPanel.get(), selectedCarriage);
}

void ExchangeDialog::updateByMode() {
  engine::Text* t = lblMode.get();
  if (!t) return;
  if (mode == Mode::Item) {
    t->setText(MyUtils::getString("S_CARGO"));
    t->color = MyColor::orange;
  } else {
    t->setText(MyUtils::getString("S_CARRIAGE_ATTR_GUARD"));
    t->color = MyColor::skyblue;
  }
  dialog_ui::keepReadable(&t->gameObject());
}

void ExchangeDialog::updateCarriageInfo(GameObject* panel, const std::shared_ptr<Carriage>& c) {
  GameObject* info = child(panel, "Info Panel");
  if (!info) return;
  dialog_ui::setText(child(info, "Name"), c ? "[" + c->name + "]" : std::string("???"));
  GameObject* capacity = child(info, "Capacity");
  GameObject* loading = child(info, "Loading");
  GameObject* guards = child(info, "Monsters Number");
  if (mode == Mode::Item) {
    // Chinese text puts no space between words, so the two translated parts are joined directly
    // there.
    const std::string gap = GameManagerLanguage::isChinese() ? "" : " ";
    const std::string remaining = MyUtils::getString("S_REMAINING");
    dialog_ui::setText(capacity, remaining + gap + MyUtils::getString("S_CARRIAGE_ATTR_CAPACITY") + ": " +
                                     std::to_string(c ? c->remainCapacity : 0));
    dialog_ui::setText(loading, remaining + gap + MyUtils::getString("S_CARRIAGE_ATTR_LOADING") + ": " +
                                    std::to_string(c ? c->remainLoading : 0));
    dialog_ui::setActive(capacity, true);
    dialog_ui::setActive(loading, true);
    dialog_ui::setActive(guards, false);
  } else {
    dialog_ui::setText(guards, MyUtils::getString("S_CARRIAGE_ATTR_GUARD") + ": " +
                                   std::to_string(c ? c->getMonstersNumber() : 0) + " / " +
                                   std::to_string(c ? c->maxMonsters : 0));
    dialog_ui::setActive(guards, true);
    dialog_ui::setActive(capacity, false);
    dialog_ui::setActive(loading, false);
  }
}

void ExchangeDialog::initBlocks() {
  if (mode == Mode::Item) {
    // The last argument marks the side: it ends up in the tempValue of each block's button and
    // later decides which carriage gives.
    initItemBlocks(displayPanel.get(), carriage ? carriage->getItemDic() : Dictionary<int, int>{}, false);
    initItemBlocks(carriageDataContainer.get(),
                   selectedCarriage ? selectedCarriage->getItemDic() : Dictionary<int, int>{}, true);
  } else {
    using List = std::vector<std::shared_ptr<Creature>>;
    initMonsterBlocks(displayPanel.get(), carriage ? carriage->getMonsterList() : List{}, false);
    initMonsterBlocks(carriageDataContainer.get(),
                      selectedCarriage ? selectedCarriage->getMonsterList() : List{}, true);
  }
}

GameObject* ExchangeDialog::createBlock(int index, const std::any& data) {
  (void)index;
  (void)data;
  // The two lists are built by createItemBlock and createMonsterBlock, so the hook for a single
  // list has nothing to make.
  return nullptr;
}

void ExchangeDialog::initItemBlocks(GameObject* container, const Dictionary<int, int>& dic,
                                    bool bIsOtherCarrage) {
  if (!container) return;
  clearChildren(container);
  GameObject* templ = templateBlock.get();
  if (!templ) return;
  const engine::Vec2 size = dialog_ui::uiSize(templ);
  // Counts the blocks placed, so skipped goods leave no hole in the grid and add nothing to the
  // height.
  int k = 0;
  for (const auto& [key, count] : dic) {
    // Also protects createItemBlock, which divides by count.
    if (count <= 0) continue;
    GameObject* block = createItemBlock(key, count, bIsOtherCarrage);
    if (!block) continue;
    block->setParent(container, false);
    dialog_ui::setUiLocalPosition(block, ExchangeGrids::goods.at(k, size));
    block->setLocalScale({1.0f, 1.0f, 1.0f});
    ++k;
  }
  dialog_ui::setUiHeight(container, ExchangeGrids::goods.height(ExchangeGrids::goods.rows(k), size.y));
  dialog_ui::setUiLocalPosition(container, {0.0f, 0.0f});
}

// Returns a clone without a parent; the caller has to attach it to a container and position it.
// Needs a count above zero for the average price.
GameObject* ExchangeDialog::createItemBlock(int itemKey, int count, bool bIsOtherCarrage) {
  GameObject* templ = templateBlock.get();
  if (!templ) return nullptr;
  GameObject& block = engine::cloneObject(*templ, nullptr, false);
  block.setName("Item " + std::to_string(itemKey));
  block.setActive(true);
  setSprite(child(&block, "Image"), Item::getSpriteByKey(itemKey));
  dialog_ui::setText(child(&block, "Number"), std::to_string(count));
  GameObject* price = child(&block, "Price Panel");
  dialog_ui::setText(child(price, "Text"), std::to_string(Item::getBasePrice(itemKey)));
  if (price) dialog_ui::setUiWidth(price, MyUtilsLayout::repositionImageAndTextRight(price, 2.0f));
  dialog_ui::setActive(child(&block, "Halo"), false);
  GameObject* info = child(&block, "Info Panel");
  dialog_ui::setText(child(info, "Name"), Item::getNameByKey(itemKey));
  dialog_ui::setText(child(info, "Text"), MyUtils::getString("S_ITEM_SIZE_ABBR") + ": " +
                                              std::to_string(Item::getPrototypeSize(itemKey)) + "\n" +
                                              MyUtils::getString("S_ITEM_WEIGHT_ABBR") + ": " +
                                              std::to_string(Item::getPrototypeWeight(itemKey)));
  // The average is taken from the stock of the carriage the block belongs to, so the same good can
  // show different averages on the two sides: a worth of 300 for 4 units shows 75. Without an
  // owner it is 0.
  const std::shared_ptr<Carriage>& owner = bIsOtherCarrage ? selectedCarriage : carriage;
  const int worth = owner ? owner->getItemWorth(itemKey) : 0;
  GameObject* avg = child(info, "Avg Price Panel");
  dialog_ui::setText(child(avg, "Text"), std::to_string(numeric::roundToInt(static_cast<float>(worth) /
                                                                            static_cast<float>(count))));
  if (avg) {
    dialog_ui::setUiWidth(avg, MyUtilsLayout::repositionImageAndTextRight(avg, 2.0f));
    avg->setActive(true);
  }
  // Hidden through its canvas group and not switched off, which is the same means showMoreInfo and
  // hideMoreInfo use to toggle it.
  if (info) MyUtilsSprite::hideUIByCanvasGroup(info);
  if (MyButton* b = buttonOf(&block)) {
    // The parameter is the item key and not a position, because doClickBlock looks the good up by
    // key. tempValue is 1 for the neighbor's goods and 0 for the own ones.
    b->targetMethodParam = itemKey;
    b->tempValue = bIsOtherCarrage ? 1 : 0;
  }
  return &block;
}

void ExchangeDialog::initMonsterBlocks(GameObject* container,
                                       const std::vector<std::shared_ptr<Creature>>& list,
                                       bool bIsOtherCarrage) {
  if (!container) return;
  clearChildren(container);
  GameObject* templ = monsterTemplate.get();
  if (!templ) return;
  const engine::Vec2 size = dialog_ui::uiSize(templ);
  int k = 0;
  for (const auto& creature : list) {
    // Unlike with goods, an empty place still advances k. This keeps k equal to the guard's index
    // in the carriage's list, which processExchangeMonster passes to getMonster.
    if (!creature) {
      ++k;
      continue;
    }
    GameObject* block = createMonsterBlock(k, creature, bIsOtherCarrage);
    block->setParent(container, false);
    dialog_ui::setUiLocalPosition(block, ExchangeGrids::guards.at(k, size));
    block->setLocalScale({1.0f, 1.0f, 1.0f});
    ++k;
  }
  // Takes the full list length, because empty places keep their cell in the grid.
  const int n = static_cast<int>(list.size());
  dialog_ui::setUiHeight(container, ExchangeGrids::guards.height(ExchangeGrids::guards.rows(n), size.y));
  dialog_ui::setUiLocalPosition(container, {0.0f, 0.0f});
  monster_card::fitNamesPerRow(container, templ);
}

// Expects monsterTemplate and creature to be set; initMonsterBlocks checks both before calling. As
// with goods, the caller attaches the returned block.
GameObject* ExchangeDialog::createMonsterBlock(int k, const std::shared_ptr<Creature>& creature,
                                               bool bIsOtherCarrage) {
  GameObject& block = engine::cloneObject(*monsterTemplate, nullptr, false);
  block.setName("Monster " + std::to_string(k + 1));
  block.setActive(true);
  setSprite(child(&block, "Image"), creature->getSprite());
  dialog_ui::setText(child(&block, "Name Panel", "Level"), "L" + std::to_string(creature->level));
  GameObject* name = child(&block, "Name Panel", "Text");
  dialog_ui::setText(name, creature->name());
  dialog_ui::setColor(name, dialog_ui::hexColor(creature->getRarityColor()));
  dialog_ui::keepReadable(name);
  dialog_ui::setText(child(&block, "Type Panel", "Text"), creature->getTypeDisplayStr());
  monster_card::showGradeScale(&block, creature->type);
  GameObject* info = child(&block, "Info Panel");
  GameObject* skill = child(info, "Skill");
  // A guard without a skill hides the line, so the template's own text does not show through.
  if (creature->skill) {
    dialog_ui::setText(skill, creature->skill->desc());
  } else {
    dialog_ui::setActive(skill, false);
  }
  dialog_ui::setText(child(info, "HP Value"), std::to_string(creature->hp));
  dialog_ui::setText(child(info, "Att Value"), std::to_string(creature->att));
  dialog_ui::setText(child(info, "Def Value"), std::to_string(creature->def));
  if (MyButton* b = buttonOf(&block)) {
    // The index is just a fallback for the click. The weak pointer stored below names the guard
    // without keeping it alive.
    b->targetMethodParam = k;
    b->tempValue = bIsOtherCarrage ? 1 : 0;
    // The guard itself: its place in the list may change while the window is open.
    b->tempData = std::weak_ptr<Creature>(creature);
  }
  return &block;
}

// --- Clicks ---

GameObject* ExchangeDialog::pressedBlock() const {
  GameObject* obj = getSelectedObj();
  if (!obj) return nullptr;
  // Accepts direct children of the two lists only. A selected tab, slider or popup button gives
  // null, so it cannot be mistaken for a block.
  if (obj->parent() == displayPanel.get() || obj->parent() == carriageDataContainer.get()) return obj;
  return nullptr;
}

int ExchangeDialog::pressedSide() const {
  MyButton* b = buttonOf(pressedBlock());
  // Without a pressed block this returns 0, the value that makes the own carriage the source in
  // takeSides.
  return b ? b->tempValue : 0;
}

void ExchangeDialog::takeSides(int side) {
  // 1 means the neighbor gives and the own carriage receives; any other value means the reverse.
  if (side == 1) {
    srcCarrage = selectedCarriage;
    dstCarriage = carriage;
  } else {
    srcCarrage = carriage;
    dstCarriage = selectedCarriage;
  }
}

void ExchangeDialog::highlightBlock(GameObject* block) {
  if (block) dialog_ui::setActive(child(block, "Halo"), true);
}

void ExchangeDialog::unhighlightBlock(GameObject* block) {
  if (block) dialog_ui::setActive(child(block, "Halo"), false);
}

void ExchangeDialog::doClickBlock(int itemKey) {
  // Read before the base handler runs, so the side does not depend on what that call does with the
  // selection.
  const int side = pressedSide();
  MyDialog::doClickBlock(itemKey);
  takeSides(side);
  if (!srcCarrage) return;
  // The stock at the moment of the click. It sets the slider's limit and goes along with the deal
  // in doSubmitDeal, so a cargo that has changed since then can be noticed.
  currItemDic = srcCarrage->getItemDic();
  currItemWorthDic = srcCarrage->getItemWorthDic();
  showMask();
  showExchangeItemPanel(itemKey);
}

// Prepares the popup for one good. currItemDic has to be filled before the call, because the
// largest amount is read from it; a key it lacks gives 0, and then nothing can be submitted.
void ExchangeDialog::showExchangeItemPanel(int itemKey) {
  currItemKey = itemKey;
  currItem = Item::getInstance(itemKey);
  if (MyPopupPanel* p = popExchangePanel.get()) p->show();
  maxDealNumber = currItemDic.get(itemKey, 0);
  dealNumber = 0;
  // Set without notification, so opening the popup neither runs onSliderValueChanged nor plays the
  // counting sound.
  if (engine::Slider* s = slider.get()) s->setValueWithoutNotify(0.0f);
  // Off until the slider yields an amount above zero.
  if (MyButton* b = btnSubmit.get()) updateButtonEnDisable(&b->gameObject(), false, false);
  updateExchangePanel();
}

void ExchangeDialog::updateExchangePanel() {
  const int size = Item::getPrototypeSize(currItemKey);
  const int weight = Item::getPrototypeWeight(currItemKey);
  if (engine::Text* t = lblItemName.get()) t->setText(Item::getNameByKey(currItemKey));
  if (engine::Text* t = lblAmount.get()) t->setText(std::to_string(dealNumber));
  // mulWrap lets a product too large for int wrap around, where a plain signed multiplication
  // would be undefined.
  if (engine::Text* t = lblSize.get()) t->setText(std::to_string(numeric::mulWrap(size, dealNumber)));
  if (engine::Text* t = lblWeight.get()) t->setText(std::to_string(numeric::mulWrap(weight, dealNumber)));
}

void ExchangeDialog::onSliderValueChanged(float value) {
  // The slider value is a fraction of the stock: with 10 units, 0.34 gives 3.4 and so 3.
  dealNumber = numeric::roundToInt(static_cast<float>(maxDealNumber) * value);
  updateExchangePanel();
  SoundManager::playWithCheck("counting_sound", 1, 0.1f);
  // Checked on every change, so dragging back to zero disables the button again.
  if (MyButton* b = btnSubmit.get()) updateButtonEnDisable(&b->gameObject(), dealNumber > 0, false);
}

// After a refusal for lack of room, lowers the slider to what the destination can still take. With
// 3 fitting out of 12, the slider goes to 0.25, which onSliderValueChanged turns back into 3.
void ExchangeDialog::updateSliderAsMinNumber() {
  // A negative result counts as no room, so the slider is never asked for a value below zero.
  const int fit = dstCarriage ? std::max(0, Exchange::fitNumber(*dstCarriage, currItemKey)) : 0;
  if (engine::Slider* s = slider.get()) {
    // An empty stock would divide by zero here.
    const float v = maxDealNumber > 0 ? static_cast<float>(fit) / static_cast<float>(maxDealNumber) : 0.0f;
    s->setValue(v);
    // The same value again sends no change: the amount is set here as well.
    onSliderValueChanged(s->value());
  }
  updateExchangePanel();
}

// The reason goes to the log alone; the player sees the general failure message.
void ExchangeDialog::refuseMove(const std::string& reason) {
  logWarning("exchange refused: " + reason);
  growl(MyUtils::getString("Popup/S_POPMSG_TRADE_FAILED"), false);
  SoundManager::playError(1);
}

// Order matters: hideTradePanel takes the halo off the clicked block while it still exists, and
// reset then destroys that block and draws the lists with the new amounts.
void ExchangeDialog::closeDealPanel() {
  dealNumber = 0;
  hideMask();
  hideTradePanel();
  reset();
}

void ExchangeDialog::doSubmitDeal() {
  const int n = dealNumber;
  const int key = currItemKey;
  // Submitting nothing just closes the popup, without a message or error sound.
  if (n <= 0) {
    closeDealPanel();
    return;
  }
  // The last two arguments are the amount and worth seen at the click. The refusal tells apart a
  // lack of room, lost contact and a source that no longer matches.
  const ExchangeResult r = Exchange::moveGoods(srcCarrage, dstCarriage, key, n, currItemDic.get(key, 0),
                                               currItemWorthDic.get(key, 0));
  switch (r.refusal) {
    case ExchangeRefusal::None:
      SoundManager::playPut(5);
      break;
    case ExchangeRefusal::NoRoom:
      growl(MyUtils::getString("Popup/S_POPMSG_TRADE_FAILED") +
                MyUtils::getString("Popup/S_POPMSG_CAPACITY_NOT_ENOUGH", MyUtils::getString("S_CARRIAGE")),
            false);
      SoundManager::playError(1);
      // The popup stays open with a lowered amount. Returning here skips closeDealPanel, whose
      // reset would clear the sides a second submit needs.
      updateSliderAsMinNumber();
      return;
    case ExchangeRefusal::NotInContact:
      refuseMove("the carriages are no longer in contact");
      break;
    default:
      refuseMove("the source's cargo changed");
      break;
  }
  closeDealPanel();
}

// Nothing has moved, so the lists are still right and no reset is needed; the next click replaces
// the sides.
void ExchangeDialog::doCancelDeal() {
  hideMask();
  hideTradePanel();
}

// Also reached through hideAllPopPanels when no deal is open, so both the panel and the clicked
// block may be missing.
void ExchangeDialog::hideTradePanel() {
  if (MyPopupPanel* p = popExchangePanel.get()) p->hide(false);
  unhighlightBlock(currClickedBlock.get());
}

// A guard has no amount to choose, so the click performs the move at once, without mask or popup.
void ExchangeDialog::doClickMonsterBlock(int index) {
  takeSides(pressedSide());
  processExchangeMonster(index);
}

bool ExchangeDialog::processExchangeMonster(int index) {
  std::shared_ptr<Carriage> src = srcCarrage;
  // The guard the block showed, wherever it stands in the list now.
  std::shared_ptr<Creature> guard = src ? src->getMonster(index) : nullptr;
  // The index may point at someone else by now, so the stored guard replaces the one found by
  // index. If that guard no longer exists, lock gives null and no other guard is moved in its
  // place.
  if (MyButton* b = buttonOf(pressedBlock()))
    if (const auto* w = std::any_cast<std::weak_ptr<Creature>>(&b->tempData)) guard = w->lock();
  const ExchangeResult r = Exchange::moveGuard(src, dstCarriage, guard);
  switch (r.refusal) {
    case ExchangeRefusal::None:
      // Redraws both lists, which also gives the remaining guards new indexes.
      reset();
      SoundManager::playPut(1);
      return true;
    case ExchangeRefusal::NotInContact:
      refuseMove("the carriages are no longer in contact");
      reset();
      return false;
    case ExchangeRefusal::GuardsFull:
      // No redraw here: a full destination says nothing against the lists on screen, while the
      // other refusals suggest that they are out of date.
      refuse("S_POPMSG_CARRIAGE_MONSTER_FULL");
      return false;
    default:
      logWarning("remove monste from source carrage failed! index: " + std::to_string(index));
      SoundManager::playError(1);
      reset();
      return false;
  }
}

void ExchangeDialog::doSwitchMode() {
  // The own carriage and the chosen tab stay; reset redraws both lists, the label and the info
  // panels for the new mode.
  mode = mode == Mode::Item ? Mode::Monster : Mode::Item;
  reset();
}

// True means the key press is used up. A locked dialog swallows it, and an open deal popup takes
// it to close itself alone; otherwise false leaves the decision to the caller.
bool ExchangeDialog::processEscapeFunc() {
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  if (MyPopupPanel* p = popExchangePanel.get(); p && p->isVisible()) {
    hideMask();
    hideTradePanel();
    return true;
  }
  return false;
}

void ExchangeDialog::showMoreInfo() {
  // Reaches just the blocks present in both lists right now; children without an "Info Panel" are
  // passed over.
  for (GameObject* list : {displayPanel.get(), carriageDataContainer.get()})
    if (list)
      for (GameObject* c : list->children())
        if (GameObject* info = child(c, "Info Panel")) MyUtilsSprite::showUIByCanvasGroup(info, false);
}

void ExchangeDialog::hideMoreInfo() {
  for (GameObject* list : {displayPanel.get(), carriageDataContainer.get()})
    if (list)
      for (GameObject* c : list->children())
        if (GameObject* info = child(c, "Info Panel")) MyUtilsSprite::hideUIByCanvasGroup(info);
}

// --- Developer hooks ---

void ExchangeDialog::testing_changeCarriage(bool bNext) {
  GameManager::reloadVillagesData();
  testingIndex += bNext ? 1 : -1;
  // Keeps the index within 0 to 29 as a ring: a step back from 0 gives 29, and a step on from 29
  // gives 0.
  if (testingIndex < 0) testingIndex = 29;
  if (testingIndex >= 30) testingIndex = 0;
  GameData* gd = GameData::Instance.get();
  // May be null, for example without game data; the log line and reset both cope with that.
  carriage = gd ? gd->getCarriage(testingIndex) : nullptr;
  log(">>> carriage index: " + std::to_string(testingIndex) +
      ", data: " + (carriage ? carriage->ToString() : "null"));
  reset();
}

void ExchangeDialog::testing1() {
  MyDialog::testing1();
  if (!carriage) return;
  showMask();
  currItemDic = carriage->getItemDic();
  currItemWorthDic = carriage->getItemWorthDic();
  // The base list is never filled here: the own carriage's first good stands in.
  if (!currItemDic.empty()) {
    // No block was pressed, so the side is set by hand to the own carriage. The two dictionaries
    // are filled above because the popup reads its limit from them.
    takeSides(0);
    showExchangeItemPanel(currItemDic.begin()->first);
  }
}

void ExchangeDialog::testing2() {
  MyDialog::testing2();
}
