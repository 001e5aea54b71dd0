/*
 * Fills a village's sheet and its pop panels from the shared `village`, and turns clicks into
 * changes of that village or of the player's data. show() takes the village before the base dialog
 * opens, and updateDisplay() redraws the main sheet from it. Most lists are rebuilt in one go:
 * clear the list, hide the template, copy it per entry, place the copies on a grid, size the list.
 * The price list differs: a routine adds its blocks over time and keeps them between openings.
 * Openers raise the mask and then their panel; whatever changes data redraws the parts that show
 * it.
 */
#include "dialogs/village_info_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/const_colors.h"
#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/utils_format.h"
#include "engine/callable.h"
#include "engine/random.h"
#include "engine/template.h"
#include "engine/text/utf8.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "layouts/village_sheet_layouts.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "scenes/map/map_scene.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/coupon_use.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/item.h"
#include "world/note.h"
#include "world/payouts.h"
#include "world/quest.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"

using engine::GameObject;
using engine::Vec2;

namespace {

using L = MyUtilsLocalization;

using Grids = VillageSheetGrids;

// Blocks are placed by their top-left corner from the top-left of their list.
void place(GameObject* obj, float x, float y) {
  // A null object is skipped, so callers can hand in the result of a lookup or a copy unchecked.
  // An object without a rect keeps its own z and moves in x and y alone.
  if (!obj) return;
  if (auto* r = obj->getComponent<engine::RectTransform>())
    r->anchoredPosition = {x, y};
  else
    obj->setLocalPosition({x, y, obj->localPosition().z});
}
void place(GameObject* obj, Vec2 at) {
  place(obj, at.x, at.y);
}

GameObject* child(GameObject* obj, std::string_view path) {
  // Null in gives null out, so lookups can be nested, as in child(child(a, "B"), "C"), without a
  // check between them.
  return obj ? obj->findChild(path) : nullptr;
}

void setImage(GameObject* obj, std::shared_ptr<engine::Sprite> sprite) {
  // Does nothing for a null object or one that has no image; the sprite is moved in, so the image
  // takes over the caller's share of it.
  if (auto* img = obj ? obj->getComponent<engine::Image>() : nullptr) img->sprite = std::move(sprite);
}

void tint(GameObject* obj, const engine::Color& c) {
  dialog_ui::setColor(obj, c);
}

void clearChildren(GameObject* parent, const GameObject* keep = nullptr) {
  if (!parent) return;
  // The children go at once, not later. With bForce the price routine clears its list and counts
  // the blocks in the same run; leftovers would be counted and their goods skipped.
  for (GameObject* c : parent->children())
    if (c != keep) engine::World::destroyNow(*c);
}

// Whether the label draws all of its text: not cut with an ellipsis, nothing dropped.
bool drawsWhole(const engine::Text& t) {
  // Compares the glyphs laid out with the text's own code points. The count alone isn't enough:
  // "abcd" drawn as "abc" plus an ellipsis also has four glyphs, and just the comparison at the
  // fourth place tells the two apart.
  const engine::TextLayout l = t.currentLayout();
  const std::u32string want = engine::utf8ToCodepoints(t.text());
  if (l.glyphs.size() != want.size()) return false;
  for (size_t i = 0; i < want.size(); ++i)
    if (l.glyphs[i].cp != want[i]) return false;
  return true;
}

// "name x count" on the label's one line: a smaller size first, then the name cut with an
// ellipsis, so that the count always shows beside its name.
void setNameAndCount(GameObject* label, const std::string& name, int count) {
  const std::string suffix = " x " + std::to_string(count);
  dialog_ui::setText(label, name + suffix);
  auto* t = label ? label->getComponent<engine::Text>() : nullptr;
  // Without a font nothing is laid out: nothing to fit.
  if (!t || t->currentLayout().glyphs.empty() || drawsWhole(*t)) return;
  // Shortening goes by code points, not bytes, so a character of several bytes is dropped whole
  // and the text stays valid UTF-8.
  std::u32string cps = engine::utf8ToCodepoints(name);
  while (!cps.empty()) {
    // Each round drops one character, then the spaces this leaves at the end: "Iron Ore" becomes
    // "Iron Or", "Iron O", then "Iron" without a gap before the ellipsis. If no length fits, the
    // loop ends with the ellipsis and the count alone.
    cps.pop_back();
    while (!cps.empty() && cps.back() == U' ') cps.pop_back();
    t->setText(engine::codepointsToUtf8(cps) + "\u2026" + suffix);
    if (drawsWhole(*t)) return;
  }
}

// A fresh copy of a hidden template, shown, under `parent`.
GameObject* copyOf(GameObject* tpl, GameObject* parent, const std::string& name) {
  // Null when the template or the parent is missing. The callers check both before their loops or
  // test the result, so keep such a check when adding a list, because the copy is used right away.
  if (!tpl || !parent) return nullptr;
  GameObject& b = engine::cloneObject(*tpl, parent, false);
  b.setName(name);
  b.setLocalScale({1.0f, 1.0f, 1.0f});
  b.setActive(true);
  return &b;
}

// "Scrollable Panel"/"Viewport"/"Display Panel" of a panel.
GameObject* listOf(GameObject* panel) {
  return child(panel, "Scrollable Panel/Viewport/Display Panel");
}

void setButtonParam(GameObject* block, int param) {
  // The param is what the button hands to its method on a click. The lists also use it to find a
  // block again: doClickCoupon() and doClickIngredient() search for the block whose param equals
  // the value they got.
  if (auto* b = block ? block->getComponent<MyButton>() : nullptr) b->targetMethodParam = param;
}

GameObject* objOf(const engine::Ref<MyPopupPanel>& p) {
  return p ? &p->gameObject() : nullptr;
}

bool visible(const engine::Ref<MyPopupPanel>& p) {
  return p && p->isVisible();
}

// A child's width fitted to an icon on its left and its text: the icon's width, a gap, the text.
void fitIconAndText(GameObject* panel, float gap) {
  GameObject* img = child(panel, "Image");
  engine::Text* t = dialog_ui::textOf(child(panel, "Text"));
  if (!panel || !t) return;
  // The text must be set before this call, as its width is measured here. It is rounded up so that
  // the label doesn't come out narrower than its text. An icon 20 wide, a gap of 4 and a text 31.2
  // wide give a label of 32 and a panel of 20 + 4 + 32 + 8 = 64.
  const float iw = img ? dialog_ui::uiSize(img).x : 0.0f;
  const float tw = std::ceil(t->preferredWidth());
  dialog_ui::setUiWidth(&t->gameObject(), tw);
  dialog_ui::setUiWidth(panel, iw + gap + tw + 8.0f);
}

}  // namespace

// --- Creation, showing, hiding ---

const engine::CallTableBase* VillageInfoDialog::callTable() const {
  using D = VillageInfoDialog;
  // Binds the names that buttons carry to methods, so a renamed entry has to be renamed wherever a
  // button uses it. The cast picks the doClose() that takes no arguments. Being static, the table
  // is built on the first call and shared by all instances.
  static const engine::CallTable<D> table({
      {"doClose", static_cast<void (D::*)()>(&D::doClose)},
      {"doClickMask", &D::doClickMask},
      {"doClickPopInfo", &D::doClickPopInfo},
      {"doClickHappiness", &D::doClickHappiness},
      {"doShowQuests", &D::doShowQuests},
      {"doCompleteQuest", &D::doCompleteQuest},
      {"doRefuseQuest", &D::doRefuseQuest},
      {"doAddNote", &D::doAddNote},
      {"doSwitchFavorite", &D::doSwitchFavorite},
      {"doShowCoupons", &D::doShowCoupons},
      {"doClickCoupon", &D::doClickCoupon},
      {"doUseCoupon", &D::doUseCoupon},
      {"doViewProductsInStorage", &D::doViewProductsInStorage},
      {"doClickProduct", &D::doClickProduct},
      {"doClickIngredient", &D::doClickIngredient},
      {"doViewRelatedCarriages", &D::doViewRelatedCarriages},
      {"doViewStatistics", &D::doViewStatistics},
      {"doViewPriceChange", &D::doViewPriceChange},
      {"doViewMonsters", &D::doViewMonsters},
      {"testing_addItem", &D::testing_addItem},
      {"testing_clearCouponsAndHappiness", &D::testing_clearCouponsAndHappiness},
      {"testing_addCouponAndHappiness", &D::testing_addCouponAndHappiness},
      {"testing_unlockAllItems", &D::testing_unlockAllItems},
      {"testing_priceChange", &D::testing_priceChange},
  });
  return &table;
}

void VillageInfoDialog::onCreated() {
  // The base has to run first: it sets its own callbacks on the info button, and the ones assigned
  // below replace them. In the other order the base would overwrite the sheet's.
  MyDialog::onCreated();
  hideAllPopPanels();
  // The base binds the held info button to its own list; the sheet shows its strips instead.
  if (GameObject* b = btnViewInfo.get())
    if (auto* btn = b->getComponent<MyButton>()) {
      btn->onMouseDownCB = [this](MyButton*) { showMoreInfo(); };
      btn->onMouseUpCB = [this](MyButton*) { hideMoreInfo(); };
    }
  // The stock panel has its own held button: pressing it opens the info of the goods, releasing it
  // closes them again.
  if (MyButton* btn = btnViewItemInfo.get()) {
    btn->onMouseDownCB = [this](MyButton* b) { showItemMoreInfo(b); };
    btn->onMouseUpCB = [this](MyButton* b) { hideItemMoreInfo(b); };
  }
}

BaseScene* VillageInfoDialog::baseScene() const {
  // Null when there is no scene or when it is of another kind, so callers test the result before
  // using it.
  return dynamic_cast<BaseScene*>(scene.get());
}

bool VillageInfoDialog::isShowingTutorial() const {
  const BaseScene* s = baseScene();
  // Both ends of the range count as showing. doClose() relies on this to keep the sheet open
  // during its tutorial steps.
  return s && s->bTutorialEnabled && s->tutorialState >= TUTORIAL_FIRST_STATE &&
         s->tutorialState <= TUTORIAL_LAST_STATE;
}

bool VillageInfoDialog::show() {
  // The sheet has nothing to draw without a village, so the form without arguments is refused; the
  // overload that takes the village is the way in.
  logError("should not call this mehod!");
  return false;
}

bool VillageInfoDialog::show(std::shared_ptr<Village> data) {
  if (!data) {
    logWarning("data is null!");
    return false;
  }
  // The price routine skips a good whose block is already there, so blocks of another village
  // would pass for this one's and keep the old percentages. They are dropped before `village` is
  // replaced. The comparison is by pointer: a reloaded village counts as another one even with the
  // same index.
  if (village != data) destroyPriceOffsetBlocks();
  village = std::move(data);
  // The village is stored before the base opens the dialog, so whatever is drawn while opening
  // already reads the new one.
  return MyDialog::show();
}

bool VillageInfoDialog::hide(AnimationMode mode) {
  // When the base declines to hide, the sheet stays up and keeps its price blocks. After a real
  // hide they go, so the next opening works out the percentages anew.
  if (!MyDialog::hide(mode)) return false;
  destroyPriceOffsetBlocks();
  return true;
}

void VillageInfoDialog::doClose() {
  // While the sheet's tutorial steps run, closing is refused with a prompt. Otherwise the tutorial
  // is told of the closing first and then the base closes the dialog.
  if (isShowingTutorial()) {
    if (BaseScene* s = baseScene()) s->alertFinishTutorialFirst();
    return;
  }
  if (BaseScene* s = baseScene()) s->attemptShowNextTutorial(TUTORIAL_CLOSE_STATE);
  MyDialog::doClose();
}

void VillageInfoDialog::hideAllPopPanels() {
  // Hiding the price panel does more than hide: it stops that panel's routine and, if the panel
  // was visible, reports a tutorial step.
  MyDialog::hideAllPopPanels();
  hidePopStatisticsPanel();
  hidePopQuestsPanel();
  hidePopItemsPanel();
  hidePopCarriagesPanel();
  hidePopPriceOffsetPanel();
  hidePopCouponsPanel();
  hidePopRecipePanel();
  hidePopMonstersPanel();
}

bool VillageInfoDialog::processEscapeFunc() {
  // True means that the key press is used up, here because the dialog may not be escaped; false at
  // the end tells the caller that no pop panel was open to take it.
  if (!bEscapable) {
    log("the dialog(" + gameObject().name() + ") cannot be escaped!");
    return true;
  }
  // Each entry pairs a panel with the method that hides it, so that a panel with extra work on
  // hiding, such as the price list, still does it. A new pop panel needs an entry here and a call
  // in hideAllPopPanels().
  const struct {
    const engine::Ref<MyPopupPanel>* panel;
    void (VillageInfoDialog::*hide)();
  } order[] = {
      {&popStatisticsPanel, &VillageInfoDialog::hidePopStatisticsPanel},
      {&popQuestsPanel, &VillageInfoDialog::hidePopQuestsPanel},
      {&popItemsPanel, &VillageInfoDialog::hidePopItemsPanel},
      {&popCarriagesPanel, &VillageInfoDialog::hidePopCarriagesPanel},
      {&popPriceOffsetPanel, &VillageInfoDialog::hidePopPriceOffsetPanel},
      {&popCouponsPanel, &VillageInfoDialog::hidePopCouponsPanel},
      {&popRecipePanel, &VillageInfoDialog::hidePopRecipePanel},
      {&popMonstersPanel, &VillageInfoDialog::hidePopMonstersPanel},
  };
  // One press closes one panel, the first visible one in the order above, and the mask raised for
  // it goes too.
  for (const auto& o : order)
    if (visible(*o.panel)) {
      (this->*o.hide)();
      hideMask();
      return true;
    }
  return false;
}

// --- The sheet ---

std::string VillageInfoDialog::taxRateText(float taxRate) {
  // A rate as a fraction becomes thousandths: 0.125 gives 125, the same scale as the happiness,
  // where 1000 is the whole. Rounding matters because a float product can land just below a whole
  // number, and cutting it off would lose one step.
  const int t = numeric::roundToInt(taxRate * 1000.0f);
  return MyUtilsFormat::getPercentageValueStr(t, true, 1);
}

int VillageInfoDialog::outputPerHour(float producePerStep) {
  // The input is the output of one economy tick, with the tick in seconds. If a tick lasted 60
  // seconds, 0.5 per tick would give 0.5 * 3600 / 60 = 30 per hour. The fraction is dropped, so
  // less than one per hour shows as 0.
  return static_cast<int>(producePerStep * 3600.0f / static_cast<float>(Village::ECONOMY_TICK));
}

void VillageInfoDialog::updateDisplay() {
  MyDialog::updateDisplay();
  Village* v = village.get();
  if (!v) return;
  if (engine::Text* t = lblTitle.get()) t->setText(v->name());
  if (engine::Text* t = lblPopulation.get()) t->setText(std::to_string(v->maxPopulation));
  if (engine::Text* t = lblReqWorkers.get()) t->setText(std::to_string(v->reqWorkers));
  if (engine::Text* t = lblProsperity.get()) t->setText(std::to_string(v->prosperity));
  if (engine::Text* t = lblMonsterClass.get()) t->setText(v->getMonsterClass());
  if (engine::Text* t = lblTaxRate.get()) t->setText(taxRateText(v->taxRate()));
  if (GameObject* bar = happinessBar.get()) {
    const float w = dialog_ui::uiSize(bar).x;
    // The clamp keeps the inner bar within the outer one. With an outer width of 200, a happiness
    // of 750 gives 750 / 1000 * 200 = 150; a value above 1000 fills the bar and no more.
    const int happy = std::clamp(v->happiness, 0, 1000);
    dialog_ui::setUiWidth(child(bar, "Inner"),
                          static_cast<float>(numeric::roundToInt(static_cast<float>(happy) / 1000.0f * w)));
  }
  if (MyButton* btn = btnCoupon.get()) {
    const int n = GameData::Instance ? GameData::Instance->getCouponNumberByVillage() : 0;
    GameObject* notif = child(&btn->gameObject(), "Notif Number");
    if (notif) {
      // With no coupons the badge disappears instead of showing a 0.
      notif->setActive(n > 0);
      dialog_ui::setChildText(notif, "Text", std::to_string(n));
    }
  }
  // The product and need blocks are destroyed and made again here, so a plain pointer to one of
  // them must not be kept across updateDisplay().
  initProductsPanel();
  updateQuestPanel();
  updateNeedPanel();
  updateFavoriteButton();
}

void VillageInfoDialog::initProductsPanel() {
  GameObject* panel = productsPanel.get();
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  if (!village || !tpl || !list) return;
  clearChildren(list);
  tpl->setActive(false);
  const Vec2 size = dialog_ui::uiSize(tpl);
  // Two lists work together: possibleItemKeys gives the order and the number of blocks, `unlocked`
  // decides whether a block shows its product or the unknown picture.
  const std::vector<int> unlocked = village->getUnlockedItems(0);
  const std::vector<int>& keys = village->possibleItemKeys;
  for (size_t a = 0; a < keys.size(); ++a) {
    const int key = keys[a];
    GameObject* b = copyOf(tpl, list, "Product " + std::to_string(key));
    place(b, Grids::products.at(static_cast<int>(a), size));
    if (std::find(unlocked.begin(), unlocked.end(), key) != unlocked.end()) {
      setImage(child(b, "Image"), Item::getSpriteByKey(key));
      dialog_ui::setChildText(b, "Text", Item::getNameByKey(key));
      dialog_ui::setChildText(child(b, "Info Panel"), "Produce Speed",
                              L::getString("S_PRODUCE_SPEED") + ":\n" +
                                  std::to_string(outputPerHour(village->getItemProduceSpeed(key))) + " /Hr");
      // Known products alone get their key as the param, which doClickProduct() receives to open
      // the recipe.
      setButtonParam(b, key);
    } else {
      setImage(child(b, "Image"), MyUtils::getSpriteFromSheet("icon_unknown_product"));
      dialog_ui::setActive(child(b, "Info Panel"), false);
      dialog_ui::setChildText(b, "Text", "");
      // A product not yet known has no recipe to show.
      if (auto* btn = b->getComponent<MyButton>()) {
        btn->targetObject = b;
        btn->targetMethodName = "dummyClick";
      }
    }
  }
  // The width counts the unknown products too, since each key takes a cell of the strip whether
  // its product is known or not.
  dialog_ui::setUiWidth(list, Grids::products.width(static_cast<int>(keys.size()), size.x));
  place(list, 0.0f, 0.0f);
}

void VillageInfoDialog::updateQuestPanel() {
  GameObject* panel = questPanel.get();
  if (!panel || !village) return;
  // `q` may be null: the title then reads as none, and the view button and the completed icon are
  // both off.
  const Quest* q = village->quest.get();
  dialog_ui::setChildText(panel, "Text",
                          L::getString("S_QUEST_TITLE") + ": " + (q ? q->name() : L::getString("S_NONE")));
  dialog_ui::setActive(child(panel, "View Button"), q != nullptr);
  dialog_ui::setActive(child(panel, "Completed Icon"), q && q->isCompleted());
}

void VillageInfoDialog::updateNeedPanel() {
  GameObject* panel = needPanel.get();
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = child(panel, "Display Panel");
  if (!village || !tpl || !list) return;
  tpl->setActive(false);
  clearChildren(list);
  const float w = dialog_ui::uiSize(tpl).x;
  int index = 0;
  // The blocks stand side by side in the dictionary's order: with a template 50 wide the third one
  // starts at 100. The number is what is still needed, not what was asked for at first.
  for (const auto& [key, remain] : village->needRemainDic) {
    GameObject* b = copyOf(tpl, list, Item::getNameByKey(key));
    place(b, w * static_cast<float>(index++), 0.0f);
    setImage(child(b, "Image"), Item::getSpriteByKey(key));
    dialog_ui::setChildText(b, "Text", std::to_string(remain));
    dialog_ui::setChildText(child(b, "Info Panel"), "Name", Item::getNameByKey(key));
  }
}

void VillageInfoDialog::updateFavoriteButton() {
  if (MyButton* btn = btnSetFavorite.get())
    tint(child(&btn->gameObject(), "Image"),
         village && village->bFavorite ? MyColor::red : MyColor::lightGray);
}

void VillageInfoDialog::doClickHappiness() {
  if (!village) return;
  const std::string h = MyUtilsFormat::getPercentageValueStr(village->happiness, true, 1);
  const std::string s = MyUtilsFormat::getPercentageValueStr(village->shoppingRate(), 1);
  showPopInfo(happinessBar.get(), L::getString("S_HAPPINESS_DESC", h, s), 0.0f, 20.0f, 3.0f, 1.0f, false);
}

void VillageInfoDialog::showMoreInfo() {
  // Opens the info panels of the product strip and the need strip while the button is held.
  // hideMoreInfo() walks the same two lists; a strip added to one of them has to be added to the
  // other, or its infos would stay open after the release.
  for (GameObject* panel : {listOf(productsPanel.get()), child(needPanel.get(), "Display Panel")})
    if (panel)
      for (GameObject* c : panel->children()) MyUtilsCreate::showInfoPanel(c);
}

void VillageInfoDialog::hideMoreInfo() {
  for (GameObject* panel : {listOf(productsPanel.get()), child(needPanel.get(), "Display Panel")})
    if (panel)
      for (GameObject* c : panel->children()) MyUtilsCreate::hideInfoPanel(c);
}

// --- Quest ---

void VillageInfoDialog::doShowQuests() {
  GameObject* panel = objOf(popQuestsPanel);
  if (!panel || !village) return;
  showMask();
  // The mask and the panel come up before the list is filled, so a village without a quest still
  // opens the panel, with an empty list and no buttons.
  popQuestsPanel->show();
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  if (!tpl || !list) return;
  tpl->setActive(false);
  clearChildren(list);
  const float h = dialog_ui::uiSize(tpl).y;
  const Quest* q = village->quest.get();
  if (q) {
    log("quest: " + q->ToString());
    GameObject* b = copyOf(tpl, list, "Quest 1");
    place(b, Grids::quest.at(0, {0.0f, h}));
    dialog_ui::setChildText(b, "Desc", q->desc());
    // The quest's amount and good are coloured for the dark panels: kept readable on this one.
    dialog_ui::keepReadable(child(b, "Desc"));
    dialog_ui::setChildText(child(b, "Reward Panel"), "Value", std::to_string(q->getReward()));
    if (GameObject* inner = child(b, "Progress Panel/Progress Bar/Inner Bar")) {
      // The bar is drawn by scaling its inner part sideways: 0.4 done makes it 40% wide. The clamp
      // keeps a share below 0 from mirroring the bar and one above 1 from running past its frame.
      const engine::Vec3 sc = inner->localScale();
      inner->setLocalScale({std::clamp(q->getCompletePercent(), 0.0f, 1.0f), sc.y, sc.z});
    }
  }
  // A finished quest offers the complete button alone, an unfinished one refusing and noting.
  // Without a quest `done` is false, and the test of `q` keeps the other two hidden as well.
  const bool done = q && q->isCompleted();
  dialog_ui::setActive(child(panel, "Complete Button"), done);
  dialog_ui::setActive(child(panel, "Refuse Button"), q && !done);
  dialog_ui::setActive(child(panel, "Add Note Button"), q && !done);
  dialog_ui::setUiHeight(list, Grids::quest.height(q ? 1 : 0, h));
  place(list, 0.0f, 0.0f);
}

void VillageInfoDialog::doCompleteQuest() {
  if (!village || !village->quest || !GameData::Instance) {
    logWarning("there is no quest data!");
    return;
  }
  // Payouts decides whether the quest pays; the dialog acts on the result and takes the number of
  // crystals for the animation from it.
  const PayoutResult r = Payouts::completeQuest(*GameData::Instance, *village);
  // An unfinished quest does nothing.
  if (!r) return;
  BaseScene* s = baseScene();
  if (s && s->statusBar) s->statusBar->playFlyingCrystalAnimation(r.crystals, 100.0f, {}, true);
  hideMask();
  hidePopQuestsPanel();
  updateQuestPanel();
  updateDisplay();
  SoundManager::playGet(1);
  SoundManager::play("crystal_sound");
  // The map shows this quest too, so its pinned message and the village's icon are brought up to
  // date along with the sheet.
  if (MapScene* m = MapScene::Instance.get()) {
    m->updatePinnedMessage();
    m->updateVillageQuestIcon(village);
  }
}

void VillageInfoDialog::doRefuseQuest() {
  if (!village || !village->quest) {
    logWarning("there is no quest data!");
    return;
  }
  // The answer comes later, when the dialog may be gone or the quest already cleared. The callback
  // therefore holds a Ref instead of `this` and checks the dialog, its village and the quest again
  // before it touches them.
  engine::Ref<VillageInfoDialog> self(this);
  confirm("S_POPMSG_REFUSE_REQUEST", [self] {
    VillageInfoDialog* d = self.get();
    if (!d || !d->village || !d->village->quest) return;
    // The note is found through the quest, so its guid has to be read before clearQuest().
    // Afterwards there is no quest to ask, and the note would stay behind in the notebook.
    const std::optional<std::string> noteGuid = Note::getGuidByQuest(d->village->quest.get());
    d->village->clearQuest();
    d->hideMask();
    d->hidePopQuestsPanel();
    d->updateQuestPanel();
    if (MapScene* m = MapScene::Instance.get()) m->updateVillageQuestIcon(d->village);
    SoundManager::playRemove(1);
    if (GameData::Instance && noteGuid) GameData::Instance->removeNote(*noteGuid);
  });
}

void VillageInfoDialog::doAddNote() {
  const Quest* q = village ? village->quest.get() : nullptr;
  if (!q || q->isCompleted()) {
    logWarning("quest is null!");
    return;
  }
  // The note's guid is derived from the quest. That lets doRefuseQuest() find and remove the note
  // later, and a note that GameData turns down is reported to the player as a duplicate.
  auto note = Note::getInstance(Note::Type::Quest, Note::getGuidByQuest(q).value_or(""));
  note->providerVillageIdx = village->index;
  note->message = q->desc();
  // A dungeon quest also hands its target to the note; for other types the note points to the
  // village alone.
  if (q->type == Quest::Type::Explore_Dungeon) note->targetGuid = q->targetGuid;
  if (!GameData::Instance) return;
  BaseScene* s = baseScene();
  if (GameData::Instance->addNote(note)) {
    if (s && s->statusBar) s->statusBar->playAddNoteAnim();
  } else if (s) {
    s->growl("S_ADD_NOTE_DUPLICATED", true);
  }
}

// --- Favourite and coupons ---

void VillageInfoDialog::doSwitchFavorite() {
  log("doSwitchFavorite");
  if (!village) return;
  village->bFavorite = !village->bFavorite;
  updateFavoriteButton();
  // The map's village blocks are made again so that they follow the flag. Both directions do this,
  // but the message comes up just when the village becomes a favourite.
  if (MapScene* m = MapScene::Instance.get()) m->initVillageBlocks();
  if (village->bFavorite)
    if (BaseScene* s = baseScene())
      s->growl(L::getString("Popup/S_POPMSG_HAS_SET_FAVORITE_VILLAGE", village->name()));
}

void VillageInfoDialog::doShowCoupons() {
  showMask();
  showPopCouponsPanel();
}

void VillageInfoDialog::showPopCouponsPanel() {
  GameObject* panel = objOf(popCouponsPanel);
  if (!panel) return;
  popCouponsPanel->show();
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  // The selected block is about to be destroyed with the old list, so the selection is dropped
  // first. The use button and the description start empty until doClickCoupon() picks a block.
  selectedCouponBlock.reset();
  dialog_ui::setActive(child(panel, "Use Button"), false);
  dialog_ui::setChildText(child(panel, "Desc Panel"), "Text", "");
  if (!tpl || !list) return;
  clearChildren(list);
  tpl->setActive(false);
  const Vec2 size = dialog_ui::uiSize(tpl);
  int n = 0;
  for (Coupon::Type type : Coupon::getAllWorkingOnVillageTypes()) {
    const int count = GameData::Instance ? GameData::Instance->getCouponNumber(type) : 0;
    // Types the player doesn't own are left out, and `n` counts drawn blocks alone, so the grid
    // has no holes: counts of 2, 0 and 1 fill the cells 0 and 1.
    if (count < 1) continue;
    GameObject* b = copyOf(tpl, list, "Coupon " + std::to_string(n));
    place(b, Grids::coupons.at(n, size));
    tint(child(b, "Image"), dialog_ui::hexColor(Coupon::getColorHexByType(type)));
    dialog_ui::setChildText(b, "Text", Coupon::getNameByType(type) + " x " + std::to_string(count));
    dialog_ui::setActive(child(b, "Halo"), false);
    // The coupon's type travels as the button's param: doClickCoupon() receives it on a click and
    // doUseCoupon() reads it back from the selected block.
    setButtonParam(b, static_cast<int>(type));
    ++n;
  }
  dialog_ui::setUiHeight(list, Grids::coupons.height(Grids::coupons.rows(n), size.y));
  place(list, 0.0f, 0.0f);
}

void VillageInfoDialog::doClickCoupon(int param) {
  log("doClickCoupon: " + std::to_string(param));
  GameObject* panel = objOf(popCouponsPanel);
  GameObject* list = listOf(panel);
  if (!list) return;
  // The old halo goes off before the search, so at most one block is marked even when no block
  // carries the new param.
  dialog_ui::setActive(child(selectedCouponBlock.get(), "Halo"), false);
  selectedCouponBlock.reset();
  for (GameObject* b : list->children()) {
    auto* btn = b->getComponent<MyButton>();
    if (btn && btn->targetMethodParam == param) selectedCouponBlock = b;
  }
  if (!selectedCouponBlock) return;
  dialog_ui::setActive(child(selectedCouponBlock.get(), "Halo"), true);
  auto coupon = Coupon::getInstance(static_cast<Coupon::Type>(param));
  dialog_ui::setChildText(child(panel, "Desc Panel"), "Text", coupon ? coupon->desc() : "");
  dialog_ui::setActive(child(panel, "Use Button"), true);
}

void VillageInfoDialog::doUseCoupon() {
  GameObject* block = selectedCouponBlock.get();
  auto* btn = block ? block->getComponent<MyButton>() : nullptr;
  if (!btn || !village || !GameData::Instance) return;
  // The selection is kept as a block, not as a type, so a coupon can't be used unless its block is
  // still on the list.
  const auto type = static_cast<Coupon::Type>(btn->targetMethodParam);
  log("doUseCoupon: " + std::to_string(btn->targetMethodParam));
  BaseScene* s = baseScene();
  // The rules for using a coupon lie in CouponUse; the switch turns its refusal into a message.
  // Each refusal returns early, so the sounds and redraws below belong to a coupon that was used.
  const CouponResult r = CouponUse::onVillage(*GameData::Instance, *village, type);
  switch (r.refusal) {
    case CouponRefusal::None:
      break;
    case CouponRefusal::BuffRunning:
      MyDialog::refuseOn(
          s, L::getString("Popup/S_POPMSG_HAS_COUPON_EFFECT_ALREAEDY", L::getString("S_VILLAGE")), 2);
      return;
    case CouponRefusal::TavernOnly:
      MyDialog::refuseOn(s, "S_POPMSG_USE_COUPON_AT_TAVERN", 2);
      return;
    case CouponRefusal::NoCoupon:
      logWarning("consume coupon failed!");
      if (s) s->alertError();
      SoundManager::playError(1);
      return;
  }
  // Not every result carries a buff, so the name is announced just when there is one.
  if (s && r.buff) s->growl(L::getString("S_HAS_GAINED", r.buff->name()));
  SoundManager::playPowerUp(6);
  if (s) s->updateDisplay();
  updateDisplay();
  showMask();
  // The list is made again so that the count falls by the used coupon, or its block disappears
  // with the last one. This destroys `block` and `btn`, which must not be used after this call.
  showPopCouponsPanel();
}

// --- Pop panels: openers ---

void VillageInfoDialog::doViewProductsInStorage() {
  showMask();
  showPopItemsPanel();
}

void VillageInfoDialog::doClickProduct(int itemKey) {
  log("doClickProduct: " + std::string(currClickedBlock ? currClickedBlock->name() : "none") +
      ", itemKey: " + std::to_string(itemKey));
  showMask();
  showPopRecipePanel(itemKey);
}

void VillageInfoDialog::doClickIngredient(int itemKey) {
  GameObject* at = nullptr;
  // The click brings just the item's key, so the block that the bubble hangs on is looked up by
  // its param. If several blocks carried the same key, the last one would be taken.
  if (GameObject* list = child(objOf(popRecipePanel), "Display Panel"))
    for (GameObject* b : list->children()) {
      auto* btn = b->getComponent<MyButton>();
      if (btn && btn->targetMethodParam == itemKey) at = b;
    }
  showPopInfo(at, Item::getNameByKey(itemKey), 0.0f, -40.0f, 3.0f, 1.0f, false);
}

void VillageInfoDialog::doViewRelatedCarriages() {
  log("doViewRelatedCarriages");
  showMask();
  showPopCarriagesPanel();
}

void VillageInfoDialog::doViewStatistics() {
  showMask();
  showPopStatisticsPanel();
}

void VillageInfoDialog::doViewPriceChange() {
  showMask();
  showPopPriceOffsetPanel(PRICE_CHANGE_INTERVAL, false);
  BaseScene* s = baseScene();
  // In the tutorial the player is told to tap the mask. That tap matters: hiding the price panel
  // is what reports the last step and lets the tutorial go on.
  if (s && s->bTutorialEnabled && s->tutorialState >= TUTORIAL_FIRST_STATE &&
      s->tutorialState <= TUTORIAL_LAST_STATE) {
    s->hideAllIndicators();
    s->growl("S_POPMSG_CLICK_MASK_TO_HIDE_POP_PANEL", true);
  }
}

void VillageInfoDialog::doViewMonsters() {
  showMask();
  showPopMonstersPanel(village);
}

void VillageInfoDialog::showItemMoreInfo(MyButton* btn) {
  (void)btn;
  // Named with its base because the sheet's own showMoreInfo() opens the product and need strips,
  // while here the base's version is wanted, followed by the goods of the stock panel.
  MyDialog::showMoreInfo();
  if (GameObject* list = listOf(objOf(popItemsPanel)))
    for (GameObject* c : list->children()) MyUtilsCreate::showInfoPanel(c);
}

void VillageInfoDialog::hideItemMoreInfo(MyButton* btn) {
  (void)btn;
  MyDialog::hideMoreInfo();
  if (GameObject* list = listOf(objOf(popItemsPanel)))
    for (GameObject* c : list->children()) MyUtilsCreate::hideInfoPanel(c);
}

// --- Stock ---

void VillageInfoDialog::showPopItemsPanel() {
  GameObject* panel = objOf(popItemsPanel);
  if (!panel || !village) return;
  popItemsPanel->show();
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  if (!tpl || !list) return;
  clearChildren(list);
  tpl->setActive(false);
  updateMarketInfo();
  const Vec2 size = dialog_ui::uiSize(tpl);
  int n = 0;
  for (const auto& [key, count] : village->getItemDicForTrade()) {
    // Goods with less than one in stock are skipped without leaving a gap, since `n` moves on for
    // drawn blocks alone.
    if (count < 1) continue;
    GameObject* b = copyOf(tpl, list, "Item " + std::to_string(key));
    place(b, Grids::goods.at(n, size));
    setImage(child(b, "Image"), Item::getSpriteByKey(key));
    dialog_ui::setChildText(b, "Number", std::to_string(count));
    GameObject* price = child(b, "Price Panel");
    dialog_ui::setChildText(price, "Text", std::to_string(village->getItemPrice(key)));
    // Comes after the price is set, as the panel's width is measured from the text: a longer price
    // makes a wider panel.
    fitIconAndText(price, 4.0f);
    GameObject* info = child(b, "Info Panel");
    dialog_ui::setChildText(info, "Name", Item::getNameByKey(key));
    dialog_ui::setChildText(info, "Text",
                            L::getString("Item/S_ITEM_SIZE_ABBR") + ": " +
                                Item::getSizeDisplayStr(Item::getPrototypeSize(key)) + "\n" +
                                L::getString("Item/S_ITEM_WEIGHT_ABBR") + ": " +
                                Item::getWeightDisplayStr(Item::getPrototypeWeight(key)));
    // The infos start closed and open while the info button is held, through showItemMoreInfo().
    MyUtilsCreate::hideInfoPanel(b);
    // The icon marks goods this village has unlocked itself, as opposed to those that just lie in
    // its stock.
    dialog_ui::setActive(child(b, "Icon Production"), village->isItemUnlocked(key));
    ++n;
  }
  dialog_ui::setUiHeight(list, Grids::goods.height(Grids::goods.rows(n), size.y));
  place(list, 0.0f, 0.0f);
}

void VillageInfoDialog::updateMarketInfo() {
  GameObject* info = child(objOf(popItemsPanel), "Info Panel");
  if (!info || !village) return;
  // What remains can be negative or carry a fraction: -3.5 shows as 0 and 12.7 as 12, so the panel
  // doesn't promise room that isn't there.
  const int cap = village->remainCapacity > 0.0f ? static_cast<int>(village->remainCapacity) : 0;
  const int load = village->remainLoading > 0.0f ? static_cast<int>(village->remainLoading) : 0;
  dialog_ui::setChildText(info, "Capacity", Item::getSizeDisplayStr(cap));
  dialog_ui::setChildText(info, "Loading", Item::getWeightDisplayStr(load));
}

// --- Recipe ---

void VillageInfoDialog::showPopRecipePanel(int itemKey) {
  GameObject* panel = objOf(popRecipePanel);
  if (!panel) return;
  popRecipePanel->show();
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = child(panel, "Display Panel");
  if (!tpl || !list) return;
  clearChildren(list);
  tpl->setActive(false);
  dialog_ui::setChildText(panel, "Title",
                          L::getString("Item/S_ITEM_INGREDIENT", "<" + Item::getNameByKey(itemKey) + ">"));
  const Dictionary<int, int>* recipe = Item::findPrototypeRecipe(itemKey);
  GameObject* empty = child(panel, "Empty Text");
  // A good without a recipe leaves the list cleared and without height, and the text for an empty
  // recipe takes its place. A key of 0 or less doesn't get that text either.
  if (!recipe || recipe->empty()) {
    dialog_ui::setActive(empty, itemKey > 0);
    dialog_ui::setUiHeight(list, 0.0f);
    return;
  }
  dialog_ui::setActive(empty, false);
  int i = 0;
  for (const auto& [key, count] : *recipe) createRecipeBlock(i++, tpl, key, count, list, false);
  // The result has a fixed cell behind the ingredients: cell 2 for one or two of them, cell 5 for
  // three or more. Four ingredients take the cells 0 to 3, cell 4 stays empty and the result goes
  // to 5. A sixth ingredient would land on the result's cell, so a recipe has to stay at five or
  // fewer.
  const int outIndex = recipe->size() < 3 ? 2 : 5;
  createRecipeBlock(outIndex, tpl, itemKey, Item::getPrototypeOutput(itemKey), list, true);
  const float h = dialog_ui::uiSize(tpl).y;
  // The height follows the result's cell, not the number of blocks, because empty cells may lie
  // before it.
  dialog_ui::setUiHeight(list, Grids::recipe.height(Grids::recipe.rows(outIndex + 1), h));
}

GameObject* VillageInfoDialog::createRecipeBlock(int i, GameObject* tpl, int itKey, int number,
                                                 GameObject* parent, bool bIsOutput) {
  GameObject* b = copyOf(tpl, parent, "Ingredient " + std::to_string(i));
  if (!b) return nullptr;
  const Vec2 size = dialog_ui::uiSize(tpl);
  const int col = i % Grids::recipe.columns;
  place(b, Grids::recipe.at(i, size));
  setImage(child(b, "Image"), Item::getSpriteByKey(itKey));
  setNameAndCount(child(b, "Text"), Item::getNameByKey(itKey), number);
  GameObject* sym = child(b, "Symbol Text");
  // The symbol stands between a block and the one on its left, so the first block of a row has
  // none. Ingredients keep the template's symbol; the result replaces it with "=".
  dialog_ui::setActive(sym, col != 0);
  if (bIsOutput) dialog_ui::setText(sym, "=");
  // The layout's click on an ingredient names it.
  setButtonParam(b, itKey);
  return b;
}

// --- Carriages trading here ---

void VillageInfoDialog::showPopCarriagesPanel() {
  GameObject* panel = objOf(popCarriagesPanel);
  if (!panel || !village) return;
  popCarriagesPanel->show();
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  if (!tpl || !list) return;
  clearChildren(list);
  tpl->setActive(false);
  const std::vector<std::shared_ptr<Carriage>> carriages = village->getRelatedCarriges();
  dialog_ui::setActive(child(panel, "Empty Text"), carriages.empty());
  const float h = dialog_ui::uiSize(tpl).y;
  int a = 0;
  for (const auto& c : carriages) {
    if (!c) continue;
    // A row stands for a trade spot, not for a carriage: a carriage with two spots at this village
    // gets two rows with the same name. `a` counts these rows and so gives both the place and the
    // list's height.
    for (const auto& spot : c->getTradeSpotListByVillage(village->index)) {
      if (!spot) continue;
      GameObject* row = copyOf(tpl, list, "Carriage " + std::to_string(a + 1));
      place(row, Grids::carriages.at(a, {0.0f, h}));
      dialog_ui::setChildText(row, "Name", c->name);
      GameObject* slotTpl = child(row, "Trade Slot Template");
      if (slotTpl) {
        slotTpl->setActive(false);
        const float ws = dialog_ui::uiSize(slotTpl).x;
        // A rule keeps the place of its slot even when others are empty: rules in the slots 0 and
        // 2 leave a gap at 1.
        for (int k = 0; k <= 5; ++k) {
          const std::shared_ptr<TradeRule> rule = spot->ruleDic.get(k, nullptr);
          if (!rule) continue;
          GameObject* slot = copyOf(slotTpl, row, "Trade Data Panel");
          if (auto* r = slot->getComponent<engine::RectTransform>())
            r->anchoredPosition = {
                // Measured from the template's own place: with the template at x = 10 and 40 wide,
                // slot 2 stands at 10 + 40 * 2 = 90.
                dialog_ui::rectOf(slotTpl)->anchoredPosition.x + ws * static_cast<float>(k),
                dialog_ui::rectOf(slotTpl)->anchoredPosition.y};
          setImage(child(slot, "Image"), Item::getSpriteByKey(rule->itemKey));
          GameObject* icon = child(slot, "Icon");
          // The side is told from `bSelling`, twice over: by the icon's picture and by its colour,
          // green for selling and red for buying.
          setImage(icon,
                   MyUtils::getSpriteFromSheet(rule->bSelling ? "icon_sell_cargos" : "icon_buy_cargos"));
          tint(icon, rule->bSelling ? MyColor::green : MyColor::red);
        }
      }
      ++a;
    }
  }
  dialog_ui::setUiHeight(list, Grids::carriages.height(a, h));
  place(list, 0.0f, 0.0f);
}

// --- Building counts ---

void VillageInfoDialog::showPopStatisticsPanel() {
  GameObject* panel = objOf(popStatisticsPanel);
  if (!panel || !village) return;
  popStatisticsPanel->show();
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  if (!tpl || !list) return;
  clearChildren(list);
  tpl->setActive(false);
  const Dictionary<int, int> dic = village->getAllBuildingKeyNumberDic(true);
  std::vector<int> keys = dic.keys();
  // Sorted by key so that the rows keep the same order whatever order the dictionary has.
  std::sort(keys.begin(), keys.end());
  const float h = dialog_ui::uiSize(tpl).y;
  int i = 0;
  for (int key : keys) {
    const int count = dic.get(key, 0);
    // Key 0 and kinds without a building get no row, and `i` doesn't move on for them, so the rows
    // stay close together.
    if (key == 0 || count < 1) continue;
    GameObject* row = copyOf(tpl, list, "Building " + std::to_string(key));
    place(row, Grids::buildings.at(i, {0.0f, h}));
    dialog_ui::setChildText(row, "Name", Building::getNameByKey(key));
    dialog_ui::keepReadable(child(row, "Name"));
    dialog_ui::setChildText(row, "Number", std::to_string(count));
    ++i;
  }
  dialog_ui::setUiHeight(list, Grids::buildings.height(i, h));
  place(list, 0.0f, 0.0f);
}

// --- Tavern monsters ---

void VillageInfoDialog::showPopMonstersPanel(const std::shared_ptr<Village>& v) {
  GameObject* panel = objOf(popMonstersPanel);
  if (!panel || !v) return;
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  if (!tpl || !list) return;
  clearChildren(list);
  tpl->setActive(false);
  const Vec2 size = dialog_ui::uiSize(tpl);
  int i = 0;
  for (const auto& c : v->monsterList) {
    // Empty entries are passed over, and `i` counts the monsters drawn; the text for an empty
    // tavern depends on that count, not on the size of the village's list.
    if (!c) continue;
    GameObject* b = copyOf(tpl, list, "Monster " + std::to_string(i));
    place(b, Grids::monsters.at(i, size));
    setImage(child(b, "Image"), c->getSprite());
    dialog_ui::setChildText(child(b, "Name Panel"), "Level", "L" + std::to_string(c->level));
    GameObject* name = child(b, "Name Panel/Text");
    dialog_ui::setText(name, c->name());
    tint(name, dialog_ui::hexColor(c->getRarityColor()));
    // The rarity colour goes on first and is then adjusted to the panel behind it. In the other
    // order the tint would undo the adjustment.
    dialog_ui::keepReadable(name);
    dialog_ui::setChildText(child(b, "Type Panel"), "Text", c->getTypeDisplayStr());
    ++i;
  }
  dialog_ui::setActive(child(panel, "Empty Text"), i == 0);
  dialog_ui::setUiHeight(list, Grids::monsters.height(Grids::monsters.rows(i), size.y));
  place(list, 0.0f, 0.0f);
  // Shown last, unlike the other panels: if the template or the list is missing, the method has
  // returned before this and the panel stays closed.
  popMonstersPanel->show();
}

// --- Price changes ---

int VillageInfoDialog::getPriceChangePercent(int itemKey) const {
  if (!village) return 0;
  // A factor of 1.25 gives 25 and one of 0.9 gives -10. Rounding is needed because 1.15 as a float
  // lies just below its value, and cutting off would turn 15 into 14.
  int p = numeric::roundToInt((village->getItemPriceFactor(itemKey, true) - 1.0f) * 100.0f);
  // The popular item's buff adds its effect in percentage points, and just for the good it names:
  // 15 from the factor and 20 from the buff show as 35.
  if (auto buff = village->getBuff(Buff::Type::Popular_Item); buff && buff->targetItemKey == itemKey)
    p += buff->buffEffect();
  return p;
}

void VillageInfoDialog::updatePriceChangePanel(GameObject* parent, int percentVal, bool bReposition,
                                               float invertOffsetY) {
  GameObject* panel = child(parent, "Price Change Panel");
  if (!panel) return;
  GameObject* img = child(panel, "Image");
  GameObject* text = child(panel, "Text");
  // The number is shown without a sign; the arrow's direction and the colour tell a fall from a
  // rise.
  dialog_ui::setText(text, std::to_string(std::abs(percentVal)) + "%");
  const engine::Color c =
      dialog_ui::readableOn(percentVal <= 0 ? MyColor::red : MyColor::green, dialog_ui::backdropOf(text));
  tint(img, c);
  tint(text, c);
  if (img) {
    // The arrow's place is kept on the template's first use, so a second drawing raises it once.
    auto* r = img->getComponent<engine::RectTransform>();
    const engine::Vec3 sc = img->localScale();
    // The sign of the scale is the record of which way the arrow points, so it has to be read
    // before the scale is set.
    const bool wasFlipped = sc.y < 0.0f;
    const bool flip = percentVal <= 0;
    img->setLocalScale({sc.x, flip ? -std::fabs(sc.y) : std::fabs(sc.y), sc.z});
    // The arrow moves just when it turns over. With an offset of 20, a fall, another fall and then
    // a rise move it by +20, 0 and -20, back to where it began.
    if (r && flip != wasFlipped) r->anchoredPosition.y += flip ? invertOffsetY : -invertOffsetY;
  }
  if (bReposition) fitIconAndText(panel, 10.0f);
}

void VillageInfoDialog::showPopPriceOffsetPanel(float interval, bool bForce) {
  // A routine still running is stopped before a new one starts; two at once would add blocks to
  // the same list and count each other's.
  tmpPopPanelRoutine.stop();
  tmpPopPanelRoutine = {};
  if (!popPriceOffsetPanel) return;
  // The panel shows before the routine runs: a routine needs its host active.
  popPriceOffsetPanel->show();
  tmpPopPanelRoutine = engine::startRoutine(*this, _processShowPopPriceOffsetPanel(interval, bForce));
}

int VillageInfoDialog::priceOffsetBlockCount() const {
  GameObject* list = listOf(objOf(popPriceOffsetPanel));
  if (!list) return 0;
  int n = 0;
  for (GameObject* c : list->children())
    if (c->name().rfind("Item ", 0) == 0) ++n;
  return n;
}

void VillageInfoDialog::sizePriceOffsetList(int blocks) {
  GameObject* panel = objOf(popPriceOffsetPanel);
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  if (!tpl || !list) return;
  const float h = dialog_ui::uiSize(tpl).y;
  // The height is that of the full rows needed for `blocks`; a last row that is partly filled
  // counts as a row. Placing the list at 0, 0 then takes it back to its start.
  dialog_ui::setUiHeight(list, Grids::priceChanges.height(Grids::priceChanges.rows(blocks), h));
  place(list, 0.0f, 0.0f);
}

void VillageInfoDialog::destroyPriceOffsetBlocks() {
  // Called when the village changes, when the sheet hides and when a redraw is forced; in other
  // cases the blocks stay for the next opening.
  clearChildren(listOf(objOf(popPriceOffsetPanel)));
}

engine::Routine VillageInfoDialog::_processShowPopPriceOffsetPanel(float interval, bool bForce) {
  GameObject* panel = objOf(popPriceOffsetPanel);
  GameObject* tpl = child(panel, "Template Block");
  GameObject* list = listOf(panel);
  if (!tpl || !list || !village) co_return;
  tpl->setActive(false);
  if (bForce) destroyPriceOffsetBlocks();
  // The routine keeps its own hold on the village it began with, so that after each wait it can
  // tell whether the sheet has moved on to another.
  const std::shared_ptr<Village> v = village;
  const Vec2 size = dialog_ui::uiSize(tpl);
  // The goods to show, in the table's order.
  std::vector<std::pair<int, int>> goods;
  for (const auto& [key, offset] : v->priceOffsetDic)
    if (GameData::Instance && GameData::Instance->isItemUnlocked(key)) goods.emplace_back(key, offset);
  // Counts the blocks left from an earlier run. With 5 of 12 goods drawn, the first new block goes
  // to cell 5; with all 12 there, the list is just sized and the routine ends.
  int i = priceOffsetBlockCount();
  if (i >= static_cast<int>(goods.size())) {
    sizePriceOffsetList(i);
    co_return;
  }
  dialog_ui::setUiHeight(list, 100.0f);
  place(list, 0.0f, 0.0f);
  for (const auto& [key, offset] : goods) {
    (void)offset;
    // A run stopped part way, or a second opening, goes on where the last one stopped.
    if (list->findChild("Item " + std::to_string(key))) continue;
    _createPriceOffsetBlock(i, key, getPriceChangePercent(key), tpl, size, list);
    ++i;
    // The list grows every tenth block instead of every block, and the call after the loop covers
    // the rest: 23 goods drawn from an empty list size it at 10, 20 and 23.
    if (i % 10 == 0) sizePriceOffsetList(i);
    // An interval of 0 skips the wait, so the rest of the list is drawn without a pause.
    if (interval > 0.0f) co_await engine::wait(interval);
    // The sheet may have switched villages during the wait. Going on would mix this village's
    // goods into a list that was cleared for the other one.
    if (village != v) co_return;
  }
  sizePriceOffsetList(i);
}

GameObject* VillageInfoDialog::_createPriceOffsetBlock(int index, int itemKey, int percentVal,
                                                       GameObject* tpl, Vec2 size, GameObject* parentLayer) {
  // The key in the name is what lets a later run see that this good is already drawn.
  GameObject* b = copyOf(tpl, parentLayer, "Item " + std::to_string(itemKey));
  if (!b) return nullptr;
  place(b, Grids::priceChanges.at(index, size));
  setImage(child(b, "Image"), Item::getSpriteByKey(itemKey));
  GameObject* info = child(b, "Info Panel");
  dialog_ui::setChildText(info, "Name", Item::getNameByKey(itemKey));
  updatePriceChangePanel(info, percentVal, true, 20.0f);
  dialog_ui::setActive(child(b, "Icon Production"), village && village->isItemUnlocked(itemKey));
  return b;
}

// --- Pop panels: hiding ---

void VillageInfoDialog::hidePopItemsPanel() {
  if (popItemsPanel) popItemsPanel->hide(true);
}
void VillageInfoDialog::hidePopRecipePanel() {
  if (popRecipePanel) popRecipePanel->hide(true);
}
void VillageInfoDialog::hidePopCarriagesPanel() {
  if (popCarriagesPanel) popCarriagesPanel->hide(true);
}
void VillageInfoDialog::hidePopStatisticsPanel() {
  if (popStatisticsPanel) popStatisticsPanel->hide(true);
}
void VillageInfoDialog::hidePopMonstersPanel() {
  if (popMonstersPanel) popMonstersPanel->hide(true);
}
void VillageInfoDialog::hidePopQuestsPanel() {
  if (popQuestsPanel) popQuestsPanel->hide(true);
}
void VillageInfoDialog::hidePopCouponsPanel() {
  if (popCouponsPanel) popCouponsPanel->hide(true);
}

void VillageInfoDialog::hidePopPriceOffsetPanel() {
  // The routine stops even if the panel isn't visible. The blocks drawn so far stay, and the next
  // opening goes on from them.
  tmpPopPanelRoutine.stop();
  tmpPopPanelRoutine = {};
  // The tutorial step below is for a panel the player really closed; hiding everything while this
  // panel is closed must not move the tutorial on.
  if (!visible(popPriceOffsetPanel)) return;
  popPriceOffsetPanel->hide(true);
  if (BaseScene* s = baseScene()) {
    log("tutorial state: " + std::to_string(s->tutorialState));
    s->attemptShowNextTutorial(TUTORIAL_LAST_STATE);
  }
}

// --- Developer hooks ---

void VillageInfoDialog::testing_changeVillage(bool bNext) {
  GameData* gd = GameData::Instance.get();
  const int n = gd ? static_cast<int>(gd->villages.size()) : 0;
  // Wrapped over the villages the game really has; with none there is nothing to show.
  if (n == 0) return;
  // The villages are reloaded before one is fetched, so `village` points to the fresh data.
  GameManager::reloadVillagesData();
  // C++ keeps the sign of a remainder, so n is added before the second one. With 5 villages, a
  // step back from 0 gives -1, then 4; a step on from 4 gives 0.
  testingIndex = ((testingIndex + (bNext ? 1 : -1)) % n + n) % n;
  village = gd->getVillage(testingIndex);
  log(">>> village index: " + std::to_string(testingIndex) +
      ", data: " + (village ? village->ToString() : ""));
  destroyPriceOffsetBlocks();
  updateDisplay();
}

void VillageInfoDialog::testing1() {
  MyDialog::testing1();
  if (!village) return;
  village->initNeed();
  village->init(false);
  updateDisplay();
  log("village level: " + std::to_string(village->level) + ", prosperity: " +
      std::to_string(village->prosperity) + ", happiness: " + std::to_string(village->happiness));
}

void VillageInfoDialog::testing3() {
  MyDialog::testing3();
  if (!village) return;
  // The old quest is dropped before a new one is generated, and the quest panel then opens on the
  // result.
  village->clearQuest();
  village->generateQuest(100);
  village->init(false);
  updateDisplay();
  doShowQuests();
}

void VillageInfoDialog::testing2() {
  MyDialog::testing2();
  MyUtils::clearLog();
  showMask();
  showPopStatisticsPanel();
}

void VillageInfoDialog::testing4() {
  MyDialog::testing4();
  if (!village) return;
  village->happiness = engine::Random::range(0, 1000);
  updateDisplay();
  SoundManager::playReset(1);
}

void VillageInfoDialog::testing5() {
  MyDialog::testing5();
  MyUtils::clearLog();
  if (!village) return;
  const std::vector<int> keys = village->checkUnlockedProducts();
  // Nothing newly unlocked means no redraw and no message; otherwise the product strip is made
  // again before each new product is announced.
  if (keys.empty()) return;
  initProductsPanel();
  if (BaseScene* s = baseScene())
    for (int key : keys) s->growl(L::getString("Popup/S_POPMSG_HAS_UNLOCKED_ITEM", Item::getNameByKey(key)));
}

void VillageInfoDialog::testing_addItem() {
  if (!village) return;
  const BaseScene* s = baseScene();
  // Holding Ctrl adds ten instead of one. The stock panel reads the amounts when it is opened, so
  // the change shows at the next opening.
  const int n = s && s->bCtrlPressed ? 10 : 1;
  village->incrItem(133, static_cast<float>(n));
  log("increase item: " + Item::getNameByKey(133) + ": " + std::to_string(n));
}

void VillageInfoDialog::testing_clearCouponsAndHappiness() {
  if (GameData* gd = GameData::Instance.get()) gd->clearCoupons();
  if (village) village->happiness = 0;
  updateDisplay();
  SoundManager::playReset(1);
}

void VillageInfoDialog::testing_addCouponAndHappiness() {
  GameData* gd = GameData::Instance.get();
  const BaseScene* s = baseScene();
  // Each round gives one coupon of each type, so with Ctrl held the player gets ten of each.
  const int rounds = s && s->bCtrlPressed ? 10 : 1;
  if (gd)
    for (int i = 0; i < rounds; ++i)
      for (Coupon::Type t : Coupon::getAllTypes()) gd->addCoupon(t);
  if (village) village->incrHappiness(engine::Random::range(0, 100));
  updateDisplay();
}

void VillageInfoDialog::testing_unlockAllItems() {
  if (!village) return;
  // Runs over a copy of the keys, so the loop stays valid even if unlocking changes the village's
  // own list.
  for (int key : std::vector<int>(village->possibleItemKeys)) village->unlockItem(key, true, true);
  updateDisplay();
  SoundManager::playReset(1);
}

void VillageInfoDialog::testing_priceChange() {
  if (!village) return;
  village->processPriceChange(1, false);
  showMask();
  // Forced, because the blocks already drawn hold the percentages from before the change and would
  // otherwise be kept; with no interval the new ones are drawn without waiting.
  showPopPriceOffsetPanel(0.0f, true);
}
