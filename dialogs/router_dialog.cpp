/*
 * Edits a carriage's trade route: an ordered list of stops, each with up to TradeSpot::MAX_RULES
 * buy or sell rules. show(view) sets cv, from which carriage() gets the data for the other
 * methods. Most commands change the carriage and then call reset(), which rebuilds the blocks from
 * the route; a submitted rule redraws just its own block. Rules are edited on a copy in currRule
 * that reaches the stop only on submit. Copied rules and routes wait in TempData, so they outlast
 * a change of carriage.
 */
#include "dialogs/router_dialog.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/callable.h"
#include "engine/template.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "layouts/route_layouts.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

using engine::GameObject;

namespace {

// The pointer form of any_cast gives null on another type instead of throwing, so data that is not
// a stop ends up as a null stop.
std::shared_ptr<TradeSpot> spotOf(const std::any& data) {
  const auto* p = std::any_cast<std::shared_ptr<TradeSpot>>(&data);
  return p ? *p : nullptr;
}

// Takes a null parent and returns null for it, so lookups can be chained without a test at each
// level.
GameObject* child(GameObject* obj, const char* name) {
  return obj ? obj->findChild(name) : nullptr;
}

GameObject* child(GameObject* obj, const char* a, const char* b) {
  return child(child(obj, a), b);
}

void setSprite(GameObject* obj, const std::shared_ptr<engine::Sprite>& sprite, const engine::Color& tint) {
  if (!obj) return;
  if (auto* img = obj->getComponent<engine::Image>()) {
    img->sprite = sprite;
    img->color = tint;
  }
}

MyButton* buttonOf(GameObject* obj) {
  return obj ? obj->getComponent<MyButton>() : nullptr;
}

}  // namespace

const engine::CallTableBase* RouterDialog::callTable() const {
  static const engine::CallTable<RouterDialog> table({
      {"doClickBlock", &RouterDialog::doClickBlock},
      {"doNavigate", &RouterDialog::doNavigate},
      {"doClickTradeSlot", &RouterDialog::doClickTradeSlot},
      {"doShiftUp", &RouterDialog::doShiftUp},
      {"doShiftDown", &RouterDialog::doShiftDown},
      {"doProceedSpot", &RouterDialog::doProceedSpot},
      {"doDeleteSpot", &RouterDialog::doDeleteSpot},
      {"doCopyRules", &RouterDialog::doCopyRules},
      {"doPasteRules", &RouterDialog::doPasteRules},
      {"doAddSpot", &RouterDialog::doAddSpot},
      {"doSwitchStatus", &RouterDialog::doSwitchStatus},
      {"doCopy", &RouterDialog::doCopy},
      {"doPaste", &RouterDialog::doPaste},
      {"doClose", static_cast<void (RouterDialog::*)()>(&RouterDialog::doClose)},
      {"doChooseVillage", &RouterDialog::doChooseVillage},
      {"doChooseItem", &RouterDialog::doChooseItem},
      {"doAdjustTradeNumber", &RouterDialog::doAdjustTradeNumber},
      {"doChangeTradeMode", &RouterDialog::doChangeTradeMode},
      {"doCancelTradeRule", &RouterDialog::doCancelTradeRule},
      {"doSubmitTradeRule", &RouterDialog::doSubmitTradeRule},
      {"hidePopVillagePanel", &RouterDialog::hidePopVillagePanel},
      {"hidePopTradePanel", &RouterDialog::hidePopTradePanel},
      {"doClickMask", &RouterDialog::doClickMask},
  });
  return &table;
}

// Both buttons work while held: pressing shows the extra labels and releasing hides them. The
// callbacks hold a Ref and test it, since they belong to the buttons and not to the dialog.
void RouterDialog::onCreated() {
  MyDialog::onCreated();
  if (MyButton* b = btnViewPriceChange.get()) {
    engine::Ref<RouterDialog> self(this);
    b->onMouseDownCB = [self](MyButton*) {
      if (self) self->showPriceChange();
    };
    b->onMouseUpCB = [self](MyButton*) {
      if (self) self->hidePriceChange();
    };
  }
  // The stop blocks show their slots' names, not the base's info panels.
  if (GameObject* b = btnViewInfo.get()) {
    if (auto* btn = b->getComponent<MyButton>()) {
      engine::Ref<RouterDialog> self(this);
      btn->onMouseDownCB = [self](MyButton*) {
        if (self) self->showMoreInfo();
      };
      btn->onMouseUpCB = [self](MyButton*) {
        if (self) self->hideMoreInfo();
      };
    }
  }
}

std::shared_ptr<Carriage> RouterDialog::carriage() const {
  CarriageView* v = cv.get();
  return v ? v->dataobj : nullptr;
}

// Null when the dialog sits in a scene of another kind; callers test it and leave the map steps
// out.
MapScene* RouterDialog::mapScene() const {
  return dynamic_cast<MapScene*>(scene.get());
}

bool RouterDialog::show() {
  logError("should not call this mehod!");
  return false;
}

// cv is set before reset(), which reads the route through it. If the base refuses to open, cv
// stays as it was.
bool RouterDialog::show(CarriageView* aCv) {
  if (!aCv || !aCv->dataobj) return false;
  if (!MyDialog::show(targetScale)) return false;
  cv = aCv;
  reset();
  return true;
}

void RouterDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  if (MyPopupPanel* p = popTradePanel.get()) p->hide(false);
  if (MyPopupPanel* p = popVillagePanel.get()) p->hide(false);
}

// The position is the one createBlock stored in the block's button; -1 means no block or no
// button.
int RouterDialog::getBlockIndex(const GameObject* block) const {
  auto* btn = block ? block->getComponent<MyButton>() : nullptr;
  return btn ? btn->targetMethodParam : -1;
}

// Brings the whole window in line with the carriage. Any command that changes the stops must end
// here, or the indices stored in the blocks no longer match the route.
void RouterDialog::reset() {
  std::shared_ptr<Carriage> cr = carriage();
  dataList.clear();
  if (cr)
    for (const auto& spot : cr->getTradeSpotList()) dataList.emplace_back(spot);
  if (MyButton* add = btnAdd.get()) {
    // didFinishCreateBlocks places this button among the blocks. It is taken out before they are
    // rebuilt and stays hidden unless that method puts it back.
    if (GameObject* c = content.get()) add->gameObject().setParent(c, false);
    add->gameObject().setActive(false);
  }
  initBlocks();
  updateCarriageInfo();
  const bool bHasStops = cr && cr->hasTradeSpots();
  // Comes before updateSwitchStatusButton, which leaves an inactive button alone.
  if (MyButton* b = btnSwitchStatus.get()) b->gameObject().setActive(bHasStops);
  updateSwitchStatusButton();
  TempData* td = TempData::Instance();
  // The carriage that the copied route came from is offered neither Copy nor Paste. For another
  // one, a waiting copy shows Paste, and with no copy waiting a route with stops shows Copy. So
  // after copying from carriage A, opening B shows Paste alone.
  const bool bIsSource = cr && td && !td->copiedCarriageGuid.empty() && td->copiedCarriageGuid == cr->guid();
  const bool bHasCopy = td && td->copiedTradeSpotList.has_value();
  bool bShowCopy = false, bShowPaste = false;
  if (!bIsSource) {
    bShowCopy = !bHasCopy && bHasStops;
    bShowPaste = bHasCopy;
  }
  if (MyButton* b = btnCopy.get()) b->gameObject().setActive(bShowCopy);
  if (MyButton* b = btnPaste.get()) b->gameObject().setActive(bShowPaste);
}

GameObject* RouterDialog::createBlock(int index, const std::any& data) {
  std::shared_ptr<TradeSpot> stop = spotOf(data);
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block || !stop) return block;
  block->setActive(true);
  dialog_ui::setText(child(block, "Name"), Village::getNameByIndex(stop->villageIdx));
  if (MyButton* b = buttonOf(block)) b->targetMethodParam = index;
  initTradePanel(block, *stop);
  std::shared_ptr<Carriage> cr = carriage();
  // The stop the carriage is heading for is marked gold while the route runs and red while it is
  // stopped.
  if (cr && index == cr->getProceedSpotIndex()) {
    const bool bRunning = cr->routerStatus == Carriage::TradeRouterStatus::Processing;
    dialog_ui::setColor(child(block, "BG"), bRunning ? MyColor::gold : MyColor::red);
  }
  return block;
}

// Throws away the block's slots and builds them all again, so it serves both a new block and one
// whose rules have changed.
void RouterDialog::initTradePanel(GameObject* block, const TradeSpot& stop) {
  GameObject* panel = child(block, "Trade Panel");
  GameObject* templ = child(block, "Trade Slot Template");
  if (!panel || !templ) return;
  templ->setActive(false);
  for (GameObject* c : panel->children()) engine::World::destroyNow(*c);
  const float w = dialog_ui::uiSize(templ).x;
  for (int k = 0; k < TradeSpot::MAX_RULES; ++k) {
    GameObject& slot = engine::cloneObject(*templ, panel, false);
    slot.setName("Slot " + std::to_string(k + 1));
    // Slots stand side by side with a gap of 10: with a template 80 wide, slots 0, 1 and 2 start
    // at 0, 90 and 180.
    dialog_ui::setUiLocalPosition(&slot, {static_cast<float>(k) * (w + 10.0f), 0.0f});
    slot.setLocalScale({1.0f, 1.0f, 1.0f});
    slot.setActive(true);
    // This becomes the ruleIdx of doClickTradeSlot, so it must stay the key used in ruleDic.
    if (MyButton* b = buttonOf(&slot)) b->targetMethodParam = k;
    const std::shared_ptr<TradeRule> rule = stop.ruleDic.get(k, nullptr);
    GameObject* image = child(&slot, "Image");
    GameObject* numberPanel = child(&slot, "Number Panel");
    GameObject* info = child(&slot, "Info Panel");
    // Rules may leave gaps, so an empty slot can stand before a filled one. It stays clickable for
    // adding a rule, and its hidden image is what showMoreInfo goes by to skip it.
    if (!rule) {
      dialog_ui::setActive(image, false);
      dialog_ui::setActive(numberPanel, false);
      dialog_ui::setActive(info, false);
      continue;
    }
    setSprite(image, Item::getSpriteByKey(rule->itemKey), MyColor::white);
    dialog_ui::setActive(image, true);
    dialog_ui::setActive(numberPanel, true);
    setSprite(child(numberPanel, "Icon"),
              MyUtils::getSpriteFromSheet(rule->bSelling ? "icon_sell_cargos" : "icon_buy_cargos"),
              rule->bSelling ? MyColor::green : MyColor::red);
    dialog_ui::setText(child(numberPanel, "Number"), std::to_string(rule->number));
    dialog_ui::setText(child(info, "Text"), Item::getNameByKey(rule->itemKey));
    // Hidden until the info button is held down; see showMoreInfo.
    dialog_ui::setActive(info, false);
  }
}

void RouterDialog::didFinishCreateBlocks() {
  MyDialog::didFinishCreateBlocks();
  std::shared_ptr<Carriage> cr = carriage();
  // At the maximum the add button stays where reset() left it, hidden in content.
  if (cr && cr->getTradeSpotsCount() >= Carriage::MAX_TRADE_SPOTS) return;
  MyButton* add = btnAdd.get();
  GameObject* panel = displayPanel.get();
  if (!add || !panel) return;
  GameObject& obj = add->gameObject();
  obj.setParent(panel, false);
  // Puts the button where the next block would go. With a padding of 10, blocks 100 high, a gap of
  // 5 and two stops, y is -(10 + 105 * 2) = -220.
  dialog_ui::setUiLocalPosition(
      &obj,
      {contentPadding, -(contentPadding + (blockSize.y + contentGapY) * static_cast<float>(totalNumber))});
  obj.setLocalScale({1.0f, 1.0f, 1.0f});
  obj.setActive(true);
  updateDisplayPanelHeight(totalNumber, 75.0f);
}

void RouterDialog::updateCarriageInfo() {
  GameObject* info = child(content.get(), "Info Panel");
  std::shared_ptr<Carriage> cr = carriage();
  dialog_ui::setText(child(info, "Name"), cr ? "[" + cr->name + "]" : std::string("???"));
  std::string status;
  if (cr) {
    const bool bRunning = cr->routerStatus == Carriage::TradeRouterStatus::Processing;
    // Green or red, in the shade that reads on the window.
    const engine::Color shade = dialog_ui::readableOn(bRunning ? MyColor::green : MyColor::red,
                                                      dialog_ui::hexColor(MyColor::dialogDefBgColorHex));
    status = MyUtils::buildColorfulText(cr->getRouterStatusString(), shade);
  }
  dialog_ui::setText(child(info, "Status"), MyUtils::getString("S_TRADE_STATUS") + ": " + status);
}

void RouterDialog::updateSwitchStatusButton() {
  MyButton* b = btnSwitchStatus.get();
  std::shared_ptr<Carriage> cr = carriage();
  if (!b || !cr || !b->gameObject().activeSelf()) return;
  const bool bRunning = cr->routerStatus == Carriage::TradeRouterStatus::Processing;
  // The icon shows what a press will do, not the current state: pause while running, play while
  // stopped.
  setSprite(child(&b->gameObject(), "Image"),
            MyUtils::getSpriteFromSheet(bRunning ? "icon_pause" : "icon_play"), MyColor::white);
}

// Redraws the slots of one stop and leaves the other blocks alone, for a rule change that does not
// touch the order of stops.
void RouterDialog::updateBlock(int index, const TradeSpot& stop) {
  // The range is tested first, so getBlockAt is not called with an index outside the blocks.
  GameObject* block = index >= 0 && index < totalNumber ? getBlockAt(index) : nullptr;
  if (!block) {
    logWarning("the index is wrong!");
    growl("System/S_SYS_INTERNAL_ERROR_SHORT", false);
    SoundManager::playError(1);
    return;
  }
  initTradePanel(block, stop);
}

// While a stop's rules are copied, the Copy buttons give way to Paste buttons on the other stops.
// With three stops and copiedIndex 1, Copy goes off on all three and Paste comes on at 0 and 2;
// the Paste button of block 1 is not touched.
void RouterDialog::updateBlockFuncButtons(int copiedIndex) {
  log("updateBlockFuncButtons: " + std::to_string(copiedIndex));
  GameObject* panel = displayPanel.get();
  if (!panel) return;
  const bool bCopied = TempData::Instance()->copiedSpot != nullptr;
  int i = 0;
  for (GameObject* block : panel->children()) {
    // The position among the panel's children is compared with a stop index, so the blocks must
    // stand there in route order.
    const int pos = i++;
    if (btnAdd && block == &btnAdd->gameObject()) continue;
    dialog_ui::setActive(child(block, "Copy Rule Button"), !bCopied);
    if (pos != copiedIndex) dialog_ui::setActive(child(block, "Paste Rule Button"), bCopied);
  }
}

// --- Blocks and their buttons ---

int RouterDialog::pressedBlockIndex(int levelsUp) const {
  // Finds the stop from the object just pressed by climbing levelsUp parents: 1 for a button
  // directly on the block, 2 for a rule slot inside its Trade Panel.
  GameObject* obj = getSelectedObj();
  for (int i = 0; obj && i < levelsUp; ++i) obj = obj->parent();
  // Unless the climb ends on a direct child of the display panel, the press did not come from a
  // block, and the answer is -1.
  if (!obj || obj->parent() != displayPanel.get()) return -1;
  return getBlockIndex(obj);
}

void RouterDialog::doClickBlock(int index) {
  log("doClickBlock: " + std::to_string(index));
  // The location button shows on one block at a time, so the block clicked before loses it first.
  if (GameObject* prev = pendingLocationBlock.get())
    dialog_ui::setActive(child(prev, "Location Button"), false);
  MyDialog::doClickBlock(index);
  // A click from code has no pressed object: the block of that index is the one.
  if (!currClickedBlock || currClickedBlock->parent() != displayPanel.get())
    currClickedBlock = getBlockAt(index);
  GameObject* block = currClickedBlock.get();
  if (!block) return;
  pendingLocationBlock = block;
  dialog_ui::setActive(child(block, "Location Button"), true);
  engine::Ref<GameObject> ref(block);
  // The button goes away after a second. The block may have been rebuilt by then, so the callback
  // holds a Ref to it and tests it.
  delayProcess(1.0f, [ref] {
    if (GameObject* b = ref.get()) dialog_ui::setActive(b->findChild("Location Button"), false);
  });
}

// Works on the block clicked last, since the location button appears on that one.
void RouterDialog::doNavigate() {
  log("doNavigate");
  GameObject* block = currClickedBlock.get();
  if (!block) return;
  std::shared_ptr<Carriage> cr = carriage();
  std::shared_ptr<TradeSpot> stop = cr ? cr->getTradeSpot(getBlockIndex(block)) : nullptr;
  MapScene* s = mapScene();
  // A village index of zero or below names no place to move to.
  if (!stop || !s || stop->villageIdx <= 0) {
    logWarning("cannot get the trade spot!");
    return;
  }
  hide();
  s->moveCameraToVillage(stop->villageIdx);
}

// Also drops the carriage's selection on the map.
void RouterDialog::doClose() {
  MyDialog::doClose();
  if (MapScene* s = mapScene()) s->resetSelectedObj();
}

// Closes one layer per press: the village list first, then the rule editor. True means the key has
// been used up here, which is also the answer for a dialog that may not be escaped; false leaves
// it to the caller.
bool RouterDialog::processEscapeFunc() {
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  if (MyPopupPanel* p = popVillagePanel.get(); p && p->isVisible()) {
    hideMask();
    p->hide(false);
    return true;
  }
  if (MyPopupPanel* p = popTradePanel.get(); p && p->isVisible()) {
    hideMask();
    // Leaving by Escape counts as cancelling, so the edited copy is dropped.
    clearEditedRule();
    p->hide(false);
    return true;
  }
  return false;
}

void RouterDialog::showMoreInfo() {
  GameObject* panel = displayPanel.get();
  if (!panel) return;
  // The add button is also a child of this panel. It has no Trade Panel, so the lookup gives null
  // and it is passed over.
  for (GameObject* block : panel->children())
    if (GameObject* slots = child(block, "Trade Panel"))
      for (GameObject* slot : slots->children()) {
        GameObject* image = child(slot, "Image");
        if (image && image->activeSelf()) MyUtilsCreate::showInfoPanel(slot);
      }
}

void RouterDialog::hideMoreInfo() {
  GameObject* panel = displayPanel.get();
  if (!panel) return;
  // No test for filled slots here: hiding a label that was never shown does no harm, and a slot
  // that has changed meanwhile is still covered.
  for (GameObject* block : panel->children())
    if (GameObject* slots = child(block, "Trade Panel"))
      for (GameObject* slot : slots->children()) MyUtilsCreate::hideInfoPanel(slot);
}

// --- Editing a rule ---

void RouterDialog::doClickTradeSlot(int ruleIdx) {
  // The slot sits in the block's "Trade Panel".
  const int index = pressedBlockIndex(2);
  // The button tells only which rule was pressed; the stop comes from where the pressed object
  // sits.
  std::shared_ptr<Carriage> cr = carriage();
  std::shared_ptr<TradeSpot> stop = cr ? cr->getTradeSpot(index) : nullptr;
  if (!stop || ruleIdx < 0 || ruleIdx >= TradeSpot::MAX_RULES) {
    logWarning("cannot get spot data!");
    return;
  }
  log("doClickTradeSlot: " + std::to_string(ruleIdx) + ", rules: " + stop->ToString());
  // Both indices are kept for doSubmitTradeRule, which needs them to find the stop and the slot
  // again.
  currSpotIdx = index;
  currRuleIdx = ruleIdx;
  const std::shared_ptr<TradeRule> rule = stop->ruleDic.get(ruleIdx, nullptr);
  // The editor works on a copy, so cancelling leaves the stop's rule as it was. An empty slot
  // starts from a fresh rule.
  currRule = rule ? rule->copy() : TradeRule::getInstance();
  showMask();
  showPopTradePanel(stop, currRule);
}

// The two pop-up panels share this inner structure; a missing level gives null.
GameObject* RouterDialog::popDisplayPanel(MyPopupPanel* panel) const {
  return panel ? child(child(&panel->gameObject(), "Scrollable Panel"), "Viewport", "Display Panel")
               : nullptr;
}

void RouterDialog::showPopTradePanel(const std::shared_ptr<TradeSpot>& stop,
                                     const std::shared_ptr<TradeRule>& rule) {
  // Old entries are removed before the arguments are judged, so a refused call does not leave the
  // previous list behind.
  MyPopupPanel* pop = popTradePanel.get();
  GameObject* display = popDisplayPanel(pop);
  GameObject* templ = pop ? child(&pop->gameObject(), "Template Block") : nullptr;
  if (display)
    for (GameObject* c : display->children()) engine::World::destroyNow(*c);
  if (templ) templ->setActive(false);
  // It pointed at one of the entries just destroyed.
  lastSelectedItemBlock.reset();
  if (!stop || !rule || !pop || !display || !templ) {
    logWarning("spot or rule is null!");
    return;
  }
  // The entry that empties the slot comes first, followed by the unlocked items in ascending key
  // order.
  std::vector<int> keys{CLEAR_ITEM_KEY};
  if (GameData* gd = GameData::Instance.get()) {
    std::vector<int> unlocked = gd->getUnlockedItemList();
    std::sort(unlocked.begin(), unlocked.end());
    keys.insert(keys.end(), unlocked.begin(), unlocked.end());
  }
  std::shared_ptr<Village> v = stop->getTargetVillage();
  // Items found in this list get the production icon below. Without a target village the list
  // stays empty and the price labels are not filled in.
  std::vector<int> made;
  if (v) made = v->getUnlockedItems(0);
  const engine::Vec2 size = dialog_ui::uiSize(templ);
  int c = 0;
  for (int key : keys) {
    GameObject& entry = engine::cloneObject(*templ, display, false);
    // The name is used later: doChooseItem finds an entry by it, and showPriceChange and
    // hidePriceChange leave out the clearing entry by it.
    entry.setName(std::to_string(key));
    dialog_ui::setUiLocalPosition(&entry, RouteGrids::goods.at(c, size));
    entry.setLocalScale({1.0f, 1.0f, 1.0f});
    entry.setActive(true);
    GameObject* image = child(&entry, "Image");
    GameObject* info = child(&entry, "Info Panel");
    if (key == CLEAR_ITEM_KEY) {
      setSprite(image, MyUtils::getSpriteFromSheet("icon_clear"), MyColor::lightGray);
      dialog_ui::setActive(child(info, "Price Change Panel"), false);
    } else {
      setSprite(image, Item::getSpriteByKey(key), MyColor::white);
      if (v) updatePriceChangePanel(info, getPriceChangePercent(*v, key), false, 20.0f);
    }
    dialog_ui::setActive(info, false);
    dialog_ui::setActive(child(&entry, "Icon Production"),
                         key != CLEAR_ITEM_KEY && std::find(made.begin(), made.end(), key) != made.end());
    if (MyButton* b = buttonOf(&entry)) b->targetMethodParam = key;
    // The entry of the rule's current item is marked from the start, by opacity 1 against 0 for
    // the rest. The clearing entry gets its mark only when chosen.
    if (key != CLEAR_ITEM_KEY && key == rule->itemKey) {
      lastSelectedItemBlock = &entry;
      MyUtilsSprite::setOpacity(&entry, 1.0f);
    } else {
      MyUtilsSprite::setOpacity(&entry, 0.0f);
    }
    ++c;
  }
  dialog_ui::setUiHeight(display, RouteGrids::goods.height(RouteGrids::goods.rows(c), size.y));
  dialog_ui::setUiLocalPosition(display, {0.0f, 0.0f});
  updateTradeItemName(rule->itemKey);
  // This also writes the mode into currRule, so the rule passed in must be that same object, as it
  // is in the callers here.
  updateBuySellModeButton(rule->bSelling);
  updateTradeNumber();
  updateSubmitButton();
  pop->show();
}

// The village's price factor as a change in percent, plus the effect of a Popular_Item buff when
// it is aimed at this very item. A factor of 1.25 gives 25, and a buff of 10 on that item makes it
// 35.
int RouterDialog::getPriceChangePercent(const Village& v, int itemKey) {
  const float factor = v.getItemPriceFactor(itemKey, true);
  int p = numeric::roundToInt((factor - 1.0f) * 100.0f);
  if (std::shared_ptr<Buff> b = v.getBuff(Buff::Type::Popular_Item); b && b->targetItemKey == itemKey)
    p += b->buffEffect();
  return p;
}

// The text has no sign; direction is told by the arrow and the colour. A change of 0 counts as a
// fall, so it is red with the arrow turned.
void RouterDialog::updatePriceChangePanel(GameObject* parent, int percentVal, bool bReposition,
                                          float invertOffsetY) {
  GameObject* panel = child(parent, "Price Change Panel");
  if (!panel) return;
  panel->setActive(true);
  GameObject* arrow = child(panel, "Image");
  GameObject* text = child(panel, "Text");
  dialog_ui::setText(text, std::to_string(std::abs(percentVal)) + "%");
  const engine::Color color = percentVal <= 0 ? MyColor::red : MyColor::green;
  dialog_ui::setColor(arrow, color);
  dialog_ui::setColor(text, color);
  if (arrow) {
    // The arrow's own place is kept in its first use, so a later label never raises it twice.
    const engine::Vec3 sc = arrow->localScale();
    const bool bFlipped = sc.y < 0.0f;
    const bool bDown = percentVal <= 0;
    // The sign of the y scale records whether the arrow is already turned, and it moves only when
    // that changes. With an offset of 20, going from +5 to -5 percent raises it by 20, a further
    // -8 leaves it, and a return to +3 lowers it by 20. This works out only if calls for one arrow
    // pass the same offset.
    if (bFlipped != bDown) {
      arrow->setLocalScale({sc.x, -sc.y, sc.z});
      const engine::Vec2 p = dialog_ui::uiLocalPosition(arrow);
      dialog_ui::setUiLocalPosition(arrow, {p.x, p.y + (bDown ? invertOffsetY : -invertOffsetY)});
    }
  }
  if (bReposition) dialog_ui::setUiWidth(panel, MyUtilsLayout::repositionImageAndTextRight(panel, 10.0f));
}

void RouterDialog::updateTradeItemName(int key) {
  GameObject* pop = popTradePanel ? &popTradePanel->gameObject() : nullptr;
  const std::string name = key == CLEAR_ITEM_KEY ? MyUtils::getString("S_CLEAR") : Item::getNameByKey(key);
  dialog_ui::setText(child(pop, "Operation Panel", "Item Name"), "[" + name + "]");
}

// Sets the mode in the edited rule and colours the two buttons to match. Without a rule just the
// colours change.
void RouterDialog::updateBuySellModeButton(bool bSelling) {
  if (currRule) currRule->bSelling = bSelling;
  MyButton* chosen = bSelling ? btnSellMode.get() : btnBuyMode.get();
  MyButton* other = bSelling ? btnBuyMode.get() : btnSellMode.get();
  if (chosen) dialog_ui::setColor(child(&chosen->gameObject(), "BG"), MyColor::skyblue);
  if (other) dialog_ui::setColor(child(&other->gameObject(), "BG"), MyColor::textColorLighter);
}

void RouterDialog::updateTradeNumber() {
  if (engine::Text* t = lblPopTradeNumber.get()) t->setText(std::to_string(currRule ? currRule->number : 0));
}

void RouterDialog::updateSubmitButton() {
  if (!currRule) return;
  log("currRule: " + currRule->ToString());
  // Clearing a slot needs no amount; trading needs a real item and at least one piece.
  // doSubmitTradeRule makes the same test, so the two must change together.
  const bool bOk = currRule->itemKey == CLEAR_ITEM_KEY || (currRule->itemKey > 0 && currRule->number > 0);
  if (MyButton* b = btnSubmitTrade.get()) updateButtonEnDisable(&b->gameObject(), bOk, false);
}

void RouterDialog::doChooseItem(int itKey) {
  log("doChooseItem: " + std::to_string(itKey));
  if (!currRule) {
    logWarning("currRule is null!");
    return;
  }
  // The mark leaves the old entry before the new one gets it, which also works when the same entry
  // is chosen twice.
  if (GameObject* prev = lastSelectedItemBlock.get()) MyUtilsSprite::setOpacity(prev, 0.0f);
  GameObject* entry = getSelectedObj();
  GameObject* display = popDisplayPanel(popTradePanel.get());
  // From code there is no pressed entry: the picker's entry of that key is the one.
  if ((!entry || entry->parent() != display) && display) entry = display->findChild(std::to_string(itKey));
  if (entry) MyUtilsSprite::setOpacity(entry, 1.0f);
  lastSelectedItemBlock = entry;
  // The amount and the mode stay, so the player can change the item without setting them again.
  currRule->itemKey = itKey;
  updateTradeItemName(itKey);
  updateSubmitButton();
}

void RouterDialog::showPriceChange() {
  GameObject* display = popDisplayPanel(popTradePanel.get());
  if (!display) return;
  // The clearing entry has no price to show.
  for (GameObject* e : display->children())
    if (e->name() != std::to_string(CLEAR_ITEM_KEY)) MyUtilsCreate::showInfoPanel(e);
}

void RouterDialog::hidePriceChange() {
  GameObject* display = popDisplayPanel(popTradePanel.get());
  if (!display) return;
  for (GameObject* e : display->children())
    if (e->name() != std::to_string(CLEAR_ITEM_KEY)) MyUtilsCreate::hideInfoPanel(e);
}

void RouterDialog::doAdjustTradeNumber(int val) {
  log("doAdjustTradeNumber: " + std::to_string(val));
  if (!currRule) return;
  // Added in 64 bits and then clamped, so the sum cannot overflow and stays from 0 to
  // MAX_TRADE_NUMBER: 3 with a step of -10 becomes 0. At 0 the submit button goes off unless the
  // slot is being cleared.
  const int64_t n = static_cast<int64_t>(currRule->number) + val;
  currRule->number = static_cast<int>(std::clamp<int64_t>(n, 0, MAX_TRADE_NUMBER));
  updateTradeNumber();
  updateSubmitButton();
}

// 1 means selling; another value means buying.
void RouterDialog::doChangeTradeMode(int param) {
  log("doChangeTradeMode: " + std::to_string(param));
  updateBuySellModeButton(param == 1);
}

// Ends an edit. With the indices at -1 and no rule, a later submit changes nothing until a slot is
// clicked again.
void RouterDialog::clearEditedRule() {
  currSpotIdx = -1;
  currRuleIdx = -1;
  currRule.reset();
}

void RouterDialog::doSubmitTradeRule() {
  if (currRule) log("currRule: " + currRule->ToString());
  std::shared_ptr<Carriage> cr = carriage();
  std::shared_ptr<TradeSpot> stop = cr ? cr->getTradeSpot(currSpotIdx) : nullptr;
  const bool bValid =
      currRule && (currRule->itemKey == CLEAR_ITEM_KEY || (currRule->itemKey > 0 && currRule->number > 0));
  // An invalid rule, a stop that can no longer be found or a slot out of range changes nothing,
  // but the editor still closes.
  if (bValid && stop && currRuleIdx >= 0 && currRuleIdx < TradeSpot::MAX_RULES) {
    if (currRule->itemKey != CLEAR_ITEM_KEY) {
      // The edited copy itself goes into the stop. clearEditedRule below then lets go of the
      // dialog's own pointer, so a later edit cannot reach the stored rule.
      stop->ruleDic.set(currRuleIdx, currRule);
    } else {
      // Choosing the clearing entry removes the rule, which leaves the slot empty instead of
      // holding a rule without an item.
      stop->ruleDic.erase(currRuleIdx);
    }
    // Must come before clearEditedRule, which sets currSpotIdx to -1.
    updateBlock(currSpotIdx, *stop);
  }
  clearEditedRule();
  hideMask();
  if (MyPopupPanel* p = popTradePanel.get()) p->hide(false);
}

// Nothing needs undoing in the stop, because only the copy was edited.
void RouterDialog::doCancelTradeRule() {
  clearEditedRule();
  hideMask();
  if (MyPopupPanel* p = popTradePanel.get()) p->hide(false);
}

void RouterDialog::hidePopTradePanel() {
  doCancelTradeRule();
}

// --- Adding a stop ---

void RouterDialog::doAddSpot() {
  log("doAddSpot");
  showMask();
  showPopVillagePanel();
}

void RouterDialog::showPopVillagePanel() {
  MyPopupPanel* pop = popVillagePanel.get();
  GameObject* display = popDisplayPanel(pop);
  GameObject* templ = pop ? child(&pop->gameObject(), "Template Block") : nullptr;
  if (!pop || !display || !templ) return;
  // The list is built anew at each opening, so villages unlocked since the last time appear in it.
  for (GameObject* c : display->children()) engine::World::destroyNow(*c);
  templ->setActive(false);
  const float h = dialog_ui::uiSize(templ).y;
  int a = 0;
  if (GameData* gd = GameData::Instance.get())
    for (const auto& v : gd->getUnlockedVillageList()) {
      // Skipped before the counter moves on, so a null entry leaves no gap in the list.
      if (!v) continue;
      GameObject& entry = engine::cloneObject(*templ, display, false);
      entry.setName("Village " + std::to_string(v->index));
      dialog_ui::setUiLocalPosition(&entry, RouteGrids::villages.at(a, {0.0f, h}));
      entry.setLocalScale({1.0f, 1.0f, 1.0f});
      entry.setActive(true);
      dialog_ui::setText(child(&entry, "Text"), v->name());
      // This is what doChooseVillage receives: the village's own index, not its row.
      if (MyButton* b = buttonOf(&entry)) b->targetMethodParam = v->index;
      ++a;
    }
  dialog_ui::setUiHeight(display, RouteGrids::villages.height(a, h));
  dialog_ui::setUiLocalPosition(display, {0.0f, 0.0f});
  pop->show();
}

void RouterDialog::doChooseVillage(int index) {
  log("doChooseVillage: " + std::to_string(index));
  // The new stop starts from the village alone; its rules are set afterwards through its slots.
  if (std::shared_ptr<Carriage> cr = carriage()) cr->addTradeSpot(TradeSpot::getInstance(index));
  hidePopVillagePanel();
  // Rebuilds the list with the new stop and decides anew whether another may be added.
  reset();
}

void RouterDialog::hidePopVillagePanel() {
  hideMask();
  if (MyPopupPanel* p = popVillagePanel.get()) p->hide(false);
}

// --- Stop commands ---

void RouterDialog::doShiftUp() {
  const int index = pressedBlockIndex(1);
  log("doShiftUp: " + std::to_string(index));
  std::shared_ptr<Carriage> cr = carriage();
  // When the shift is refused, the route and the carriage's way stay untouched.
  if (!cr || !cr->shiftTradeSpot(index, true)) return;
  // The old destination and path were made for the old order. cv needs no test here, because
  // carriage() returned something and it reads through cv.
  cv->resetDestination();
  cv->clearPath();
  reset();
}

void RouterDialog::doShiftDown() {
  const int index = pressedBlockIndex(1);
  log("doShiftDown: " + std::to_string(index));
  std::shared_ptr<Carriage> cr = carriage();
  // The same steps as doShiftUp in the other direction.
  if (!cr || !cr->shiftTradeSpot(index, false)) return;
  cv->resetDestination();
  cv->clearPath();
  reset();
}

// Sends the carriage towards the stop's village without showing the path.
void RouterDialog::proceedSpot(int index) {
  std::shared_ptr<Carriage> cr = carriage();
  CarriageView* view = cv.get();
  if (!cr || !view) return;
  std::shared_ptr<TradeSpot> spot = cr->getTradeSpot(index);
  log("[didProceedSpot][" + std::to_string(index) +
      "] spot: " + (spot ? spot->ToString() : std::string("null")));
  std::shared_ptr<Village> v = spot ? spot->getTargetVillage() : nullptr;
  // If the stop or its village cannot be found, the carriage keeps its course and its current
  // stop.
  if (!v) return;
  view->moveTo(v->coordinate, false);
  cr->routerStatus = Carriage::TradeRouterStatus::Processing;
  // Records where the carriage is heading; createBlock reads it to mark the block, and
  // doSwitchStatus to resume.
  cr->proceedSpotIndex = index;
}

void RouterDialog::refreshMapBlocks() {
  if (MapScene* s = mapScene()) s->initCarriageBlocks();
}

void RouterDialog::doProceedSpot() {
  // Read first, because reset() below rebuilds the blocks and the pressed button goes with them.
  const int index = pressedBlockIndex(1);
  log("doProceedSpot: " + std::to_string(index));
  std::shared_ptr<Carriage> cr = carriage();
  std::shared_ptr<TradeSpot> stop = cr ? cr->getTradeSpot(index) : nullptr;
  if (!stop) {
    logWarning("cannot get the spot! index: " + std::to_string(index));
    return;
  }
  cr->routerStatus = Carriage::TradeRouterStatus::Processing;
  // The destination held so far is dropped before proceedSpot gives a new one.
  cr->resetDestination();
  proceedSpot(index);
  // Redraws after the new course is set, so the mark moves to the chosen stop and the status line
  // and button follow.
  reset();
  refreshMapBlocks();
  growl(MyUtils::getString("Popup/S_POPMSG_PROCEED_SPOT", Village::getNameByIndex(stop->villageIdx)), false);
}

// Forgets the old destination and path before a new path is made from the route as it now stands.
void RouterDialog::regeneratePath() {
  CarriageView* view = cv.get();
  if (!view) return;
  view->resetDestination();
  view->clearPath();
  view->travel().generatePath();
}

void RouterDialog::doDeleteSpot() {
  const int index = pressedBlockIndex(1);
  log("doDeleteSpot: " + std::to_string(index));
  std::shared_ptr<Carriage> cr = carriage();
  if (!cr || !cr->getTradeSpot(index)) return;
  // The stop itself, not its position: the confirmation waits while the clock runs.
  std::shared_ptr<TradeSpot> stop = cr->getTradeSpot(index);
  engine::Ref<RouterDialog> self(this);
  confirm("S_POPMSG_DELETE_SPOT", [self, stop] {
    RouterDialog* d = self.get();
    std::shared_ptr<Carriage> c = d ? d->carriage() : nullptr;
    if (!c) return;
    const auto& list = c->tradeSpotList;
    // Looks the stop up again by identity. If it stood at 2 when the question came up and an
    // earlier stop has gone since, it is found at 1; if it is gone itself, nothing is removed.
    auto it = std::find(list.begin(), list.end(), stop);
    if (it == list.end()) return;
    const int at = static_cast<int>(it - list.begin());
    // Compared before the removal, after which the same position belongs to the next stop.
    const bool bWasProceeding = at == c->getProceedSpotIndex();
    c->removeTradeSpot(at);
    if (c->hasTradeSpots()) {
      // The carriage was on its way to the stop just removed, so it is sent on to the next one.
      // Removing another stop needs no new target.
      if (bWasProceeding) c->proceedNextSpot();
    } else {
      // The last stop is gone: the route stops, its position goes back to the start and the
      // carriage halts on the map.
      c->routerStatus = Carriage::TradeRouterStatus::Stopped;
      c->proceedSpotIndex = 0;
      if (CarriageView* v = d->cv.get()) v->stop();
    }
    d->regeneratePath();
    d->reset();
    d->refreshMapBlocks();
    SoundManager::playRemove(3);
  });
}

void RouterDialog::doCopyRules() {
  const int index = pressedBlockIndex(1);
  log("doCopyRules: " + std::to_string(index));
  std::shared_ptr<Carriage> cr = carriage();
  std::shared_ptr<TradeSpot> stop = cr ? cr->getTradeSpot(index) : nullptr;
  if (!stop) return;
  // A copy, so later edits of this stop do not change what gets pasted.
  TempData::Instance()->copiedSpot = stop->copy();
  growl("S_POPMSG_COPY_RULES", false);
  updateBlockFuncButtons(index);
}

void RouterDialog::doPasteRules() {
  const int index = pressedBlockIndex(1);
  log("doPasteRules: " + std::to_string(index));
  std::shared_ptr<Carriage> cr = carriage();
  std::shared_ptr<TradeSpot> stop = cr ? cr->getTradeSpot(index) : nullptr;
  MyScene* s = scene.get();
  if (!stop || !s) return;
  engine::Ref<RouterDialog> self(this);
  s->confirm(
      "S_POPMSG_PASTE_RULES",
      [self, stop] {
        TempData* td = TempData::Instance();
        if (std::shared_ptr<TradeSpot> copied = td->copiedSpot) {
          // Fills empty slots only and never replaces a rule. If the copied stop has rules in 0, 1
          // and 3 and this one has its own in 1, it gains 0 and 3 and keeps its 1. Each rule is
          // copied again, so the two stops share none.
          for (const auto& [slot, rule] : copied->ruleDic)
            if (rule && !stop->ruleDic.contains(slot)) stop->ruleDic.set(slot, rule->copy());
        }
        // One copy serves one question: it is dropped on confirming and, in the second callback,
        // on declining.
        td->copiedSpot.reset();
        if (RouterDialog* d = self.get()) d->reset();
      },
      [self] {
        TempData::Instance()->copiedSpot.reset();
        if (RouterDialog* d = self.get()) d->reset();
      });
}

// --- Route commands ---

void RouterDialog::doSwitchStatus() {
  std::shared_ptr<Carriage> cr = carriage();
  CarriageView* view = cv.get();
  if (!cr || !view) return;
  if (cr->routerStatus == Carriage::TradeRouterStatus::Processing) {
    cr->routerStatus = Carriage::TradeRouterStatus::Stopped;
    view->stop();
  } else if (cr->hasTradeSpots()) {
    cr->routerStatus = Carriage::TradeRouterStatus::Processing;
    cr->resetDestination();
    // Takes up the route at the stop it was heading for, not at the first.
    proceedSpot(cr->getProceedSpotIndex());
  }
  log("doSwitchStatus: " + enums::toString(cr->routerStatus));
  reset();
  refreshMapBlocks();
}

void RouterDialog::doCopy() {
  log("doCopy");
  std::shared_ptr<Carriage> cr = carriage();
  if (!cr) return;
  std::vector<std::shared_ptr<TradeSpot>> list;
  // Copies each stop, so later changes to this carriage's route do not reach the waiting copy.
  for (const auto& spot : cr->getTradeSpotList())
    if (spot) list.push_back(spot->copy());
  TempData* td = TempData::Instance();
  if (GameData* gd = GameData::Instance.get())
    log("##### crIndex: " + std::to_string(gd->getCarriageIndex(cr)));
  // Lets reset() recognise the source carriage and offer it no Paste of its own route.
  td->copiedCarriageGuid = cr->guid();
  td->copiedTradeSpotList = std::move(list);
  growl("S_POPMSG_COPY_ROUTER", false);
  // The button goes off at once, which is what reset() would decide for the source carriage.
  if (MyButton* b = btnCopy.get()) b->gameObject().setActive(false);
}

void RouterDialog::doPaste() {
  log("doPaste");
  MyScene* s = scene.get();
  if (!s) return;
  engine::Ref<RouterDialog> self(this);
  s->confirm(
      "S_POPMSG_PASTE_ROUTER",
      [self] {
        RouterDialog* d = self.get();
        TempData* td = TempData::Instance();
        std::shared_ptr<Carriage> cr = d ? d->carriage() : nullptr;
        if (cr && td->copiedTradeSpotList) {
          // Pasting a route replaces the stops already there, unlike doPasteRules, which fills in
          // around existing rules.
          cr->clearTradeSpots();
          // The waiting copies themselves go into the route. The list is dropped right after, so a
          // second paste cannot give two carriages the same stop objects.
          for (const auto& spot : *td->copiedTradeSpotList) cr->addTradeSpot(spot);
          cr->proceedSpotIndex = cr->getProceedSpotIndex();
        }
        // Runs even if the dialog or its carriage is gone, so no old copy stays behind to offer
        // Paste. With it cleared, reset() can show Copy again.
        td->copiedCarriageGuid.clear();
        td->copiedTradeSpotList.reset();
        if (d) d->reset();
      },
      [self] {
        TempData* td = TempData::Instance();
        td->copiedCarriageGuid.clear();
        td->copiedTradeSpotList.reset();
        if (RouterDialog* d = self.get()) d->reset();
      });
}

// --- Developer hooks ---

void RouterDialog::testing_clearSpots() {
  if (std::shared_ptr<Carriage> cr = carriage()) cr->clearTradeSpots();
  reset();
}

void RouterDialog::testing_AddSpot() {
  std::shared_ptr<Carriage> cr = carriage();
  if (!cr) return;
  // Stops are added here without the add button, so the limit that button keeps has to be tested
  // separately.
  if (cr->getTradeSpotsCount() >= Carriage::MAX_TRADE_SPOTS) {
    log("exceeds max number!");
    return;
  }
  cr->addTradeSpot(TradeSpot::getInstance(MyUtils::randomIntWithin(1, 30)));
  reset();
}

void RouterDialog::testing1() {
  MyDialog::testing1();
  showMask();
  showPopVillagePanel();
}

void RouterDialog::testing2() {
  MyDialog::testing2();
  currRule = TradeRule::getInstance();
  showMask();
  std::shared_ptr<Carriage> cr = carriage();
  std::shared_ptr<TradeSpot> stop = cr ? cr->getTradeSpot(currSpotIdx) : nullptr;
  if (!stop) {
    logWarning("spot or rule is null!");
    return;
  }
  showPopTradePanel(stop, currRule);
}
