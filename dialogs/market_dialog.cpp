// The market window: opening, carriage tabs, the two lists of goods, tutorial pointer, closing.
#include "dialogs/market_dialog.h"

#include <SDL.h>

#include <algorithm>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "engine/callable.h"
#include "engine/input.h"
#include "engine/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "scenes/base/base_scene.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/village.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Both states are computed from normalPos, not from the present position, so repeated calls don't
// add up. With a normal y of -8 and a shift of 8, the selected tab stands at 0 and the others at
// -8.
void placeTab(TabButton& tab, bool bSelected) {
  if (bSelected)
    tab.select();
  else
    tab.unselect();
  // The tab's own move is on the transform; the rect decides where a UI object stands.
  dialog_ui::setUiLocalPosition(&tab.gameObject(),
                                {tab.normalPos.x, tab.normalPos.y + (bSelected ? tab.shiftDistance : 0.0f)});
}

// Children are destroyed at once because callers add new ones right after, and doSelectCarriage
// finds tabs by child index. A null container is ignored.
void emptyContainer(GameObject* container) {
  if (!container) return;
  for (GameObject* c : container->children()) engine::World::destroyNow(*c);
}

}  // namespace

// Maps names to methods, so that buttons can call by string. The names here must match the
// targetMethodName values set in initCarriageTabs and createItemBlock. The table is built on the
// first call and shared by all windows of this class. The casts pick the overloads without
// arguments.
const engine::CallTableBase* MarketDialog::callTable() const {
  static const engine::CallTable<MarketDialog> table({
      {"doSelectCarriage", &MarketDialog::doSelectCarriage},
      {"doClickBlock", &MarketDialog::doClickBlock},
      {"doClose", static_cast<void (MarketDialog::*)()>(&MarketDialog::doClose)},
      {"doSubmitDeal", &MarketDialog::doSubmitDeal},
      {"doCancelDeal", &MarketDialog::doCancelDeal},
      {"doDealAll", &MarketDialog::doDealAll},
      {"doBuyAllItems", &MarketDialog::doBuyAllItems},
      {"doSellAllItems", &MarketDialog::doSellAllItems},
      {"doViewPriceChange", &MarketDialog::doViewPriceChange},
      {"hidePopPriceOffsetPanel", &MarketDialog::hidePopPriceOffsetPanel},
      {"showTutorialIndicator", &MarketDialog::showTutorialIndicator},
      {"doClickMask", static_cast<void (MarketDialog::*)()>(&MyDialog::doClickMask)},
  });
  return &table;
}

// Null when there is no scene or it is of another type, so callers test the result before use.
BaseScene* MarketDialog::baseScene() const {
  return dynamic_cast<BaseScene*>(scene.get());
}

void MarketDialog::onCreated() {
  MyDialog::onCreated();
  if (engine::Slider* s = slider.get()) {
    engine::Ref<MarketDialog> self(this);
    // The listener may run long after this call, so it holds a Ref and looks up the slider again
    // instead of keeping a raw pointer.
    s->onValueChanged.addListener([self](float v) {
      if (MarketDialog* d = self.get()) d->onSliderValueChanged(d->slider.get(), v);
    });
  }
  // The template serves for cloning only; initCarriageTabs activates its copies.
  if (TabButton* t = carriageTemplate.get()) t->gameObject().setActive(false);
  // The base binds the hold-to-view button to its own lists; this window also has the cargo.
  if (GameObject* b = btnViewInfo.get())
    if (auto* btn = b->getComponent<MyButton>()) {
      btn->onMouseDownCB = [this](MyButton*) { showMoreInfo(); };
      btn->onMouseUpCB = [this](MyButton*) { hideMoreInfo(); };
    }
}

void MarketDialog::onStarted() {
  MyDialog::onStarted();
}

void MarketDialog::detectKeyCode() {
  MyDialog::detectKeyCode();
}

// This window can't open without a village, so the inherited form without arguments refuses and
// logs. Use the overload that takes a village and a carriage.
bool MarketDialog::show() {
  logError("should not call this mehod!");
  return false;
}

// Opens on the given carriage, or on the village's first touching one if none is given. False
// means the window did not open.
bool MarketDialog::show(const std::shared_ptr<Village>& aVillage,
                        const std::shared_ptr<Carriage>& aCarriage) {
  if (!aVillage) return false;
  // The base must agree before any field is set, so a refused opening leaves the present village
  // and carriage in place.
  if (!MyDialog::show()) return false;
  village = aVillage;
  if (aCarriage) {
    selectedCarriage = aCarriage;
    // A carriage that isn't touching the village has index -1: it becomes the selected one, but no
    // tab is raised.
    initCarriageTabs(getCarriageIndex(aCarriage));
  } else {
    // May be null when no carriage is there. The window still opens, with an empty cargo side, and
    // trading is refused until one is chosen.
    selectedCarriage = village->getContactingCarriage(0);
    initCarriageTabs(0);
  }
  // Comes last because it draws from the village and carriage set above.
  reset();
  return true;
}

bool MarketDialog::hide(AnimationMode mode) {
  if (!MyDialog::hide(mode)) return false;
  // The routine must stop before the list is emptied, or it would go on adding blocks to the
  // closed window. Emptying matters too: filling resumes from the block count, so leftovers would
  // show the last village's prices at the next opening.
  tmpPopPanelRoutine.stop();
  tmpPopPanelRoutine = {};
  if (MyPopupPanel* p = popPriceOffsetPanel.get())
    emptyContainer(p->gameObject().findChild("Scrollable Panel/Viewport/Display Panel"));
  return true;
}

// Compares shared pointers, so it finds the same carriage object and not one with equal data. The
// third in the list gives 2; a missing carriage or village gives -1.
int MarketDialog::getCarriageIndex(const std::shared_ptr<Carriage>& cr) const {
  if (!village || !cr) return -1;
  const auto list = village->getAllContactingCarriages();
  const auto it = std::find(list.begin(), list.end(), cr);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::shared_ptr<Carriage> MarketDialog::getCarriageByIndex(int index) const {
  return village ? village->getContactingCarriage(index) : nullptr;
}

// True only while the tutorial stands at opening the market or buying goods. doClose, the bulk
// trades and the finger pointer depend on it, so in other steps the window behaves as usual.
bool MarketDialog::isShowingTutorial() const {
  const BaseScene* s = baseScene();
  if (!s || !s->isShowingTutorial()) return false;
  return s->getTutorialState() == TutorialSteps::kOpenMarket ||
         s->getTutorialState() == TutorialSteps::kBuyGoods;
}

// Rebuilds the tabs from the touching carriages, in their order, so that child index and carriage
// index agree. An index outside the list, such as -1, leaves no tab selected.
void MarketDialog::initCarriageTabs(int selectedIdx) {
  GameObject* container = carriageContainer.get();
  emptyContainer(container);
  // The old tab has just been destroyed with the rest, so the reference to it is dropped before
  // the early return below.
  selectedCarriageBtn.reset();
  TabButton* templ = carriageTemplate.get();
  if (!container || !templ || !village) return;
  const Vec2 size = dialog_ui::uiSize(&templ->gameObject());
  // Tab width plus a gap of 5: with tabs 100 wide, the third starts at 210.
  const float spacing = size.x + 5.0f;
  const auto list = village->getAllContactingCarriages();
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject& obj = engine::cloneObject(templ->gameObject(), container, false);
    obj.setName("Carriage " + std::to_string(i + 1));
    obj.setLocalScale({1.0f, 1.0f, 1.0f});
    obj.setActive(true);
    auto* tab = obj.getComponent<TabButton>();
    if (!tab) continue;
    tab->targetObject = &gameObject();
    tab->targetMethodName = "doSelectCarriage";
    // The position travels with the click and comes back as the index in doSelectCarriage.
    tab->targetMethodParam = static_cast<int>(i);
    // Tabs are first set lower by the shift and that place is saved as the normal one, so
    // selecting a tab lifts it to 0. savePosition has to run before placeTab, which reads
    // normalPos.
    dialog_ui::setUiLocalPosition(&obj, {spacing * static_cast<float>(i), -tab->shiftDistance});
    tab->savePosition();
    if (list[i]) dialog_ui::setChildText(&obj, "Text", list[i]->name);
    const bool bSelected = static_cast<int>(i) == selectedIdx;
    placeTab(*tab, bSelected);
    if (bSelected) selectedCarriageBtn = tab;
  }
  dialog_ui::setUiWidth(container, spacing * static_cast<float>(list.size()));
  dialog_ui::setUiLocalPosition(container, {0.0f, 0.0f});
}

// The index comes from the tab's own parameter. It is checked against the children present, and a
// bad one changes nothing but the log.
void MarketDialog::doSelectCarriage(int index) {
  log("doSelectCarriage: " + std::to_string(index));
  GameObject* container = carriageContainer.get();
  GameObject* obj = container && index >= 0 && index < static_cast<int>(container->childCount())
                        ? container->child(static_cast<size_t>(index))
                        : nullptr;
  auto* tab = obj ? obj->getComponent<TabButton>() : nullptr;
  if (!tab) {
    logWarning("cannot get the tab object!");
    return;
  }
  // The old tab goes down before the new one goes up. In this order, a click on the tab already
  // selected leaves it raised.
  if (TabButton* old = selectedCarriageBtn.get()) placeTab(*old, false);
  placeTab(*tab, true);
  selectedCarriageBtn = tab;
  // May come out null if the village no longer has a carriage at this index; the two calls below
  // then show the blank carriage data and an empty cargo side.
  selectedCarriage = getCarriageByIndex(index);
  updateCarriageInfo();
  initBlocks();
}

// Redraws both lists and both sets of figures, and returns to buying mode. It runs after trades
// and on opening. The carriage tabs are not rebuilt here; that is initCarriageTabs' work.
void MarketDialog::reset() {
  bSelling = false;
  if (!selectedCarriage) log("curr carriage is null!");
  initBlocks();
  updateMarketInfo();
  updateCarriageInfo();
}

void MarketDialog::updateMarketInfo() {
  GameObject* panel = marketInfoPanel.get();
  if (!panel || !village) return;
  // The remainder can drop below zero; the display stops at 0, so -3 is shown as 0.
  const int cap = std::max(0, numeric::toInt(village->remainCapacity));
  const int load = std::max(0, numeric::toInt(village->remainLoading));
  dialog_ui::setChildText(panel, "Capacity", Item::getSizeDisplayStr(cap));
  dialog_ui::setChildText(panel, "Loading", Item::getWeightDisplayStr(load));
}

void MarketDialog::updateCarriageInfo() {
  GameObject* panel = carriageDataPanel.get();
  GameObject* info = panel ? panel->findChild("Info Panel") : nullptr;
  if (!info) return;
  const Carriage* cr = selectedCarriage.get();
  // With no carriage the panel shows question marks and zeros, so figures of an earlier one don't
  // linger.
  dialog_ui::setChildText(info, "Name", cr ? "[" + cr->name + "]" : std::string("???"));
  dialog_ui::setChildText(info, "Capacity", Item::getSizeDisplayStr(cr ? cr->remainCapacity : 0));
  dialog_ui::setChildText(info, "Loading", Item::getWeightDisplayStr(cr ? cr->remainLoading : 0));
}

void MarketDialog::initBlocks() {
  if (!village) return;
  initItemBlocks(displayPanel.get(), village->getItemDicForTrade(), false);
  // Without a carriage the cargo side is emptied: a carriage shown before must not stay on screen.
  if (selectedCarriage)
    initItemBlocks(carriageDataContainer.get(), selectedCarriage->getItemDic(), true);
  else
    emptyContainer(carriageDataContainer.get());
}

// Rebuilds one side from scratch. bIsCarriage is passed on to the blocks, where it decides which
// details they show and what a click means.
void MarketDialog::initItemBlocks(GameObject* container, const Dictionary<int, int>& map, bool bIsCarriage) {
  if (!container) return;
  emptyContainer(container);
  const Vec2 size = templateBlock ? dialog_ui::uiSize(templateBlock.get()) : blockSize;
  const int perRow = blocksPerRow();
  // Counts the blocks placed, not the entries read, so skipped goods leave no hole: counts of 4, 0
  // and 2 fill places 0 and 1.
  int k = 0;
  for (const auto& [key, count] : map) {
    if (count <= 0) continue;
    GameObject* block = createItemBlock(container, key, count, bIsCarriage);
    if (!block) continue;
    // The place gives column by remainder and row by division; y is negative because rows run
    // downwards from the top.
    dialog_ui::setUiLocalPosition(
        block, {contentPadding + (size.x + contentGapX) * static_cast<float>(k % perRow),
                -contentPadding - (size.y + contentGapY) * static_cast<float>(k / perRow)});
    block->setLocalScale({1.0f, 1.0f, 1.0f});
    ++k;
  }
  const int rows = MyUtilsLayout::getRows(k, perRow);
  // Padding at both ends, rows, and gaps between them. With padding 10, blocks 80 high, a gap of 5
  // and 3 rows: 20 + 85 * 3 - 5 = 270.
  dialog_ui::setUiHeight(
      container, 2.0f * contentPadding + (size.y + contentGapY) * static_cast<float>(rows) - contentGapY);
  dialog_ui::setUiLocalPosition(container, {0.0f, 0.0f});
}

GameObject* MarketDialog::createBlock(int index, const std::any& data) {
  (void)index;
  // The pointer form of any_cast gives null for a wrong type instead of throwing. The data must
  // hold exactly an int, the item key.
  const int* key = std::any_cast<int>(&data);
  if (!key) return nullptr;
  // The count comes from currItemDic, which is the cargo after a click on a cargo block and the
  // village's stock otherwise; a key not in it counts as 0.
  return createItemBlock(displayPanel.get(), *key, currItemDic.get(*key, 0), false);
}

int MarketDialog::getPriceChangePercent(int itemKey) const {
  if (!village) return 0;
  const float f = village->getItemPriceFactor(itemKey, true);
  // A factor of 1.25 gives 25, and 0.9 gives -10. Rounding is needed because the float product may
  // fall just beside the whole number.
  int p = numeric::roundToInt((f - 1.0f) * 100.0f);
  // The buff counts for its target good alone: 25 from the factor and an effect of 15 make 40.
  // addWrap keeps an overflowing sum defined.
  if (auto b = village->getBuff(Buff::Type::Popular_Item); b && b->targetItemKey == itemKey)
    p = numeric::addWrap(p, b->buffEffect());
  return p;
}

// Makes a block for either side of the window and wires its click; the caller sets its position.
// Null comes back when the template, container or village is missing.
GameObject* MarketDialog::createItemBlock(GameObject* container, int itemKey, int count, bool bIsCarriage) {
  if (!templateBlock || !container || !village) return nullptr;
  GameObject& block = engine::cloneObject(*templateBlock, container, false);
  block.setName("Item " + std::to_string(itemKey));
  block.setActive(true);
  if (GameObject* img = block.findChild("Image"))
    if (auto* i = img->getComponent<engine::Image>()) i->sprite = Item::getSpriteByKey(itemKey);
  dialog_ui::setChildText(&block, "Number", std::to_string(count));
  if (GameObject* price = block.findChild("Price Panel")) {
    dialog_ui::setChildText(price, "Text", std::to_string(village->getItemPrice(itemKey)));
    // Fitted after the text is set, since the width depends on how long the price is.
    dialog_ui::setUiWidth(price, MyUtilsLayout::repositionImageAndTextRight(price, 2.0f));
  }
  if (GameObject* extra = block.findChild("Extra Percent Panel")) {
    // An extra of exactly 0 hides the panel. Otherwise 0.15 reads \"(+15%)\" and -0.2 reads
    // \"(-20%)\"; the plus is added by hand because to_string writes only the minus.
    const float e = village->getItemPriceExtraFactor(itemKey);
    extra->setActive(e != 0.0f);
    if (e != 0.0f) {
      const std::string txt =
          "(" + std::string(e > 0.0f ? "+" : "") + std::to_string(numeric::roundToInt(e * 100.0f)) + "%)";
      dialog_ui::setChildText(extra, "Text", txt);
      // On the block's own panel, drawn under it beside it.
      const GameObject* bg = block.findChild("BG");
      const engine::Image* fill = bg ? bg->getComponent<engine::Image>() : nullptr;
      const engine::Color c = e > 0.0f ? MyColor::green : MyColor::red;
      dialog_ui::setColor(extra->findChild("Text"), fill ? dialog_ui::readableOn(c, fill->color) : c);
    }
  }
  // Marks goods unlocked in this village, on the village's side only.
  dialog_ui::setActive(block.findChild("Icon Production"), !bIsCarriage && village->isItemUnlocked(itemKey));
  dialog_ui::setActive(block.findChild("Halo"), false);
  if (GameObject* info = block.findChild("Info Panel")) {
    dialog_ui::setChildText(info, "Name", Item::getNameByKey(itemKey));
    dialog_ui::setChildText(info, "Text",
                            MyUtils::getString("S_ITEM_SIZE_ABBR") + ": " +
                                std::to_string(Item::getPrototypeSize(itemKey)) + "\n" +
                                MyUtils::getString("S_ITEM_WEIGHT_ABBR") + ": " +
                                std::to_string(Item::getPrototypeWeight(itemKey)));
    // The details are filled in now but kept out of sight; showMoreInfo brings them up while the
    // view button is held.
    MyUtilsSprite::hideUIByCanvasGroup(info);
    // The two panels exclude each other: cargo shows its average worth, stock shows the price
    // change. The unused one is switched off, since the template carries both.
    if (bIsCarriage) {
      dialog_ui::setActive(info->findChild("Price Change Panel"), false);
      if (GameObject* avg = info->findChild("Avg Price Panel")) {
        avg->setActive(true);
        const int worth = selectedCarriage ? selectedCarriage->getItemWorth(itemKey) : 0;
        // Worth is the total for the good, so 100 over 3 pieces shows 33. The test keeps a count
        // of 0 from dividing.
        const int avgPrice =
            count > 0 ? numeric::roundToInt(static_cast<float>(worth) / static_cast<float>(count)) : 0;
        dialog_ui::setChildText(avg, "Text", std::to_string(avgPrice));
        dialog_ui::setUiWidth(avg, MyUtilsLayout::repositionImageAndTextRight(avg, 0.0f));
      }
    } else {
      dialog_ui::setActive(info->findChild("Avg Price Panel"), false);
      dialog_ui::setActive(info->findChild("Price Change Panel"), true);
      updatePriceChangePanel(info, getPriceChangePercent(itemKey), true, 20.0f);
    }
  }
  if (auto* btn = block.getComponent<MyButton>()) {
    btn->targetObject = &gameObject();
    btn->targetMethodName = "doClickBlock";
    btn->targetMethodParam = itemKey;
    // Records the side the block belongs to. doClickBlock reads it to tell selling from buying, as
    // the item key alone may exist on both sides.
    btn->tempValue = bIsCarriage ? 1 : 0;
  }
  return &block;
}

// Writes the size of the change without its sign; direction is told by colour and arrow. It can be
// called again on the same panel, as the arrow's present state is taken into account.
void MarketDialog::updatePriceChangePanel(GameObject* parent, int percentVal, bool bReposition,
                                          float invertOffsetY) {
  GameObject* panel = parent ? parent->findChild("Price Change Panel") : nullptr;
  if (!panel) return;
  GameObject* img = panel->findChild("Image");
  GameObject* text = panel->findChild("Text");
  // Widened before negating, because the lowest int has no positive counterpart in int. -12 is
  // written as \"12%\".
  dialog_ui::setText(text,
                     std::to_string(percentVal < 0 ? -static_cast<int64_t>(percentVal) : percentVal) + "%");
  const engine::Color c =
      dialog_ui::readableOn(percentVal <= 0 ? MyColor::red : MyColor::green, dialog_ui::backdropOf(text));
  dialog_ui::setColor(img, c);
  dialog_ui::setColor(text, c);
  if (img) {
    // The template's arrow points up; a fall turns it over and lifts it back into the row.
    const Vec2 base = dialog_ui::uiLocalPosition(img);
    // The arrow moves only when its direction changes, or repeated updates would push it further.
    // From y = 0 and an offset of 20, a fall puts it at 20, a second fall leaves it there, and a
    // rise brings it back to 0.
    const bool bWasFlipped = img->localScale().y < 0.0f;
    const bool bFlip = percentVal <= 0;
    const engine::Vec3 s = img->localScale();
    // Takes the absolute value first, so the size from the template is kept and a second fall
    // doesn't turn the arrow up again.
    img->setLocalScale({s.x, bFlip ? -std::abs(s.y) : std::abs(s.y), s.z});
    if (bFlip != bWasFlipped)
      dialog_ui::setUiLocalPosition(img, {base.x, base.y + (bFlip ? 1.0f : -1.0f) * invertOffsetY});
  }
  if (bReposition) dialog_ui::setUiWidth(panel, MyUtilsLayout::repositionImageAndTextRight(panel, 10.0f));
}

// Turns a click into a trade. The side comes from the block's button, and currItemDic and bSelling
// are set to match before the trade panel is shown.
void MarketDialog::doClickBlock(int itemKey) {
  log("doClickBlock: " + std::to_string(itemKey));
  MyDialog::doClickBlock(itemKey);
  if (!selectedCarriage) {
    if (MyScene* s = scene.get()) s->alert("S_POPMSG_NO_CARRIAGE_TO_TRADE");
    return;
  }
  GameObject* clicked = currClickedBlock.get();
  const MyButton* btn = clicked ? clicked->getComponent<MyButton>() : nullptr;
  // A click names its block; without one the good is taken from the village's side.
  const bool bCargo = btn && btn->tempValue == 1;
  if (bCargo) {
    currItemDic = selectedCarriage->getItemDic();
    bSelling = true;
  } else {
    currItemDic = village ? village->getItemDicForTrade() : Dictionary<int, int>{};
    bSelling = false;
  }
  // The mask goes up with the panel; processEscapeFunc takes both down together.
  showMask();
  showTradePanel(itemKey);
  // The finger pointed at the block that has now been clicked, so it is taken away.
  if (isShowingTutorial())
    if (BaseScene* s = baseScene()) s->hideFingerIndicatorUI();
}

// Points the tutorial's finger at the first block. It can be called by name through callTable;
// without a block it only logs.
void MarketDialog::showTutorialIndicator() {
  GameObject* block = getBlockAt(0);
  if (!block) {
    logWarning("cannot get the block!");
    return;
  }
  if (BaseScene* s = baseScene()) s->pointAtUI(block, true);
}

void MarketDialog::doClose() {
  // The window can't be left in the market steps of the tutorial; the player is told instead.
  if (isShowingTutorial()) {
    if (BaseScene* s = baseScene()) s->alertFinishTutorialFirst();
    return;
  }
  // The tutorial is told before the base closes the window.
  if (BaseScene* s = baseScene()) s->attemptShowNextTutorial(TutorialSteps::kCloseMarket, false);
  MyDialog::doClose();
}

// True means the key has been dealt with here, false that no panel of this window was open. One
// press closes one panel, the trade panel first.
bool MarketDialog::processEscapeFunc() {
  // A window that may not be escaped still returns true, so the press counts as handled.
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  if (MyPopupPanel* p = popTradePanel.get(); p && p->isVisible()) {
    hideMask();
    hideTradePanel();
    return true;
  }
  if (MyPopupPanel* p = popPriceOffsetPanel.get(); p && p->isVisible()) {
    hideMask();
    hidePopPriceOffsetPanel();
    return true;
  }
  return false;
}

void MarketDialog::hideAllPopPanels() {
  MyDialog::hideAllPopPanels();
  hideTradePanel();
  // Also stops the routine that may be filling the price list.
  hidePopPriceOffsetPanel();
}

// The base deals with its own list, the loop adds the cargo blocks. hideMoreInfo mirrors this and
// must cover the same blocks.
void MarketDialog::showMoreInfo() {
  MyDialog::showMoreInfo();
  if (GameObject* c = carriageDataContainer.get())
    for (GameObject* b : c->children()) MyUtilsCreate::showInfoPanel(b);
}

void MarketDialog::hideMoreInfo() {
  MyDialog::hideMoreInfo();
  if (GameObject* c = carriageDataContainer.get())
    for (GameObject* b : c->children()) MyUtilsCreate::hideInfoPanel(b);
}

void MarketDialog::highlightBlock(GameObject* block) {
  if (block) dialog_ui::setActive(block->findChild("Halo"), true);
}

void MarketDialog::unhighlightBlock(GameObject* block) {
  if (block) dialog_ui::setActive(block->findChild("Halo"), false);
}

// --- Developer hooks ---

void MarketDialog::testing_changeVillage(bool bNext) {
  GameManager::reloadVillagesData();
  // The index runs in a ring from 0 to 29: one step past 29 gives 0, one below 0 gives 29.
  testingIndex += bNext ? 1 : -1;
  if (testingIndex < 0) testingIndex = 29;
  if (testingIndex >= 30) testingIndex = 0;
  if (GameData* gd = GameData::Instance.get())
    if (testingIndex < static_cast<int>(gd->villages.size())) village = gd->villages[testingIndex];
  if (village) log(">>> village index: " + std::to_string(testingIndex) + ", data: " + village->ToString());
  reset();
}

void MarketDialog::testing_clearAll() {
  if (village) village->clearItems();
  reset();
  SoundManager::playReset(1);
}

void MarketDialog::testing_checkProgress() {
  log("testing_checkProgress");
  if (!village) return;
  std::string speeds;
  for (const auto& [key, speed] : village->itemProduceSpeedDic)
    speeds += std::to_string(key) + ": " + std::to_string(speed) + ", ";
  log(speeds);
  // Left shift held down passes 3600 instead of 180, for a longer step. The speeds are logged
  // beforehand, so they are those from before the step.
  village->checkProgress(engine::Input::getKey(SDLK_LSHIFT) ? 3600 : 180);
  reset();
  SoundManager::playReset(1);
}

// Only writes the carriage's trade history and experience to the log; nothing is changed, so no
// redraw follows.
void MarketDialog::testing1() {
  if (!selectedCarriage) return;
  std::string hist;
  for (const auto& [key, money] : selectedCarriage->tradeHistoryDic)
    hist += std::to_string(key) + ": " + std::to_string(money) + ", ";
  log(hist);
  log("carriage exp: " + std::to_string(selectedCarriage->exp));
}

void MarketDialog::testing2() {
  if (village) village->processPriceChange(1, false);
  reset();
}

void MarketDialog::testing3() {
  // Puts fixed amounts of three goods into the stock, past the trade code; the reset below makes
  // them visible.
  if (village) {
    village->incrItem(105, 5.0f);
    village->incrItem(119, 10.0f);
    village->incrItem(120, 20.0f);
  }
  reset();
  SoundManager::playReset(1);
}
