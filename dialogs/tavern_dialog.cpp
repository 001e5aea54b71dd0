/*
 * Shows a village's monsters for hire beside the guards of one of its contacting carriages, and
 * carries out hiring, dismissing and refreshing. Both lists use the same card template and the
 * same click handler; a parameter below GUARD_PARAM_BASE is an index into the offer, and one from
 * there up is a guard. A click sets currClickedBlock and selectedMonster and brings up the
 * matching button, whose action works on selectedMonster and selectedCarriage. Orders go through a
 * confirmation to Tavern or CarriageOrders, and the lists are rebuilt only after the order has
 * gone through. Because the answer comes later, the callbacks hold a Ref to the dialog and test it
 * before use.
 */
#include "dialogs/tavern_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/const.h"
#include "core/my_utils.h"
#include "dialogs/monster_card.h"
#include "engine/callable.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "framework/confirm_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "layouts/tavern_layouts.h"
#include "online/ad_manager.h"
#include "online/server_info.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "world/carriage.h"
#include "world/carriage_orders.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/skill.h"
#include "world/tavern.h"
#include "world/village.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// The chosen carriage's tab stands out in the call-to-action colour.
constexpr engine::Color kSelectedTabFill{1.0f, 0.804f, 0.459f, 1.0f};

// Passes null through, so nested lookups need no check at each level: one missing part makes the
// whole chain null.
GameObject* child(GameObject* obj, const char* name) {
  return obj ? obj->findChild(name) : nullptr;
}

// Does nothing for a null object or one without a text, which lets callers hand over the result of
// child() directly.
void setText(GameObject* obj, const std::string& text) {
  if (engine::Text* t = obj ? dialog_ui::textOf(obj) : nullptr) t->setText(text);
}

// Climbs from the object itself to the nearest scroll area and stops that one only, so leftover
// momentum does not carry on into rebuilt content.
void stopScroll(GameObject* obj) {
  for (GameObject* o = obj; o; o = o->parent())
    if (auto* sr = o->getComponent<engine::ScrollRect>()) {
      sr->stopMovement();
      return;
    }
}

}  // namespace

BaseScene* TavernDialog::baseScene() const {
  return dynamic_cast<BaseScene*>(scene.get());
}

const engine::CallTableBase* TavernDialog::callTable() const {
  using D = TavernDialog;
  static const engine::CallTable<D> table({
      {"doSelectCarriage", &D::doSelectCarriage},
      {"doClickBlock", &D::doClickBlock},
      {"doClickContentBG", &D::doClickContentBG},
      {"doHire", &D::doHire},
      {"doKick", &D::doKick},
      {"doRefresh", &D::doRefresh},
      {"doClose", static_cast<void (D::*)()>(&D::doClose)},
  });
  return &table;
}

// Fills a card from a creature, for offers and guards alike. Parts are looked up by name and a
// missing one is skipped, so renaming a child in the template silently leaves its value unset.
void TavernDialog::fillMonsterBlock(GameObject* block, const Creature& cr) {
  if (!block) return;
  if (GameObject* img = child(block, "Image"))
    if (auto* image = img->getComponent<engine::Image>()) image->sprite = cr.getSprite();
  GameObject* name = child(block, "Name Panel");
  setText(child(name, "Level"), "L" + std::to_string(cr.level));
  if (GameObject* t = child(name, "Text")) {
    setText(t, cr.name());
    if (engine::Text* text = dialog_ui::textOf(t)) text->color = dialog_ui::hexColor(cr.getRarityColor());
    dialog_ui::keepReadable(t);
  }
  setText(child(child(block, "Type Panel"), "Text"), cr.getTypeDisplayStr());
  monster_card::showGradeScale(block, cr.type);
  GameObject* info = child(block, "Info Panel");
  if (GameObject* skill = child(info, "Skill")) {
    // Switched both ways: a creature without a skill hides the line, so that the template's own
    // text does not show.
    skill->setActive(cr.skill != nullptr);
    if (cr.skill) setText(skill, cr.skill->desc());
  }
  setText(child(info, "HP Value"), std::to_string(cr.hp));
  setText(child(info, "Att Value"), std::to_string(cr.att));
  setText(child(info, "Def Value"), std::to_string(cr.def));
  // A new card starts without the halo; highlightBlock() turns it on when the card is clicked.
  dialog_ui::setActive(child(block, "Halo"), false);
}

void TavernDialog::onCreated() {
  MyDialog::onCreated();
  dialog_ui::setActive(couponPanel, false);
  hideFloatingButtons();
  engine::Ref<TavernDialog> self(this);
  if (GameObject* b = btnViewInfo.get())
    if (auto* btn = b->getComponent<MyButton>()) {
      // The extra info is shown while the button is held: pressing shows it and releasing hides
      // it. The handlers keep a Ref and test it, since they are stored in the button and not in
      // the dialog.
      btn->onMouseDownCB = [self](MyButton* pressed) {
        if (self) self->showMoreInfo(pressed);
      };
      btn->onMouseUpCB = [self](MyButton* released) {
        if (self) self->hideMoreInfo(released);
      };
    }
}

// This window cannot open without a village, so the plain form only logs an error and reports
// failure. Callers use the overload with a village and an optional carriage.
bool TavernDialog::show() {
  logError("should not call this mehod!");
  return false;
}

bool TavernDialog::show(const std::shared_ptr<Village>& aVillage,
                        const std::shared_ptr<Carriage>& aCarriage) {
  if (!aVillage) return false;
  village = aVillage;
  if (!MyDialog::show(targetScale)) return false;
  int tab = 0;
  if (aCarriage) {
    selectedCarriage = aCarriage;
    // The index is -1 for a carriage that is not among the village's contacts. No tab is raised
    // then, yet selectedCarriage is set and its guards are still listed.
    tab = getCarriageIndex(aCarriage);
  } else {
    // Without a given carriage the first contact is taken, which matches tab 0. The result may be
    // null, and the carriage panel and guard list handle that.
    selectedCarriage = village->getContactingCarriage(0);
  }
  // Tabs are built here and not in reset(), so hiring or refreshing keeps the chosen tab and its
  // scroll position.
  initCarriageTabs(tab);
  reset();
  return true;
}

int TavernDialog::getCarriageIndex(const std::shared_ptr<Carriage>& c) const {
  if (!village || !c) return -1;
  const auto all = village->getAllContactingCarriages();
  const auto it = std::find(all.begin(), all.end(), c);
  return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

// True only in the hiring step of the tutorial. doRefresh() and doClose() use it to keep the
// player in the window until a guard has been hired.
bool TavernDialog::isShowingTutorial() const {
  BaseScene* s = baseScene();
  return s && s->isShowingTutorial() && s->getTutorialState() == TutorialSteps::kHireGuard;
}

// Rebuilds everything except the tabs. The selection is dropped first because it refers to cards
// and offers that are about to be replaced.
void TavernDialog::reset() {
  selectedMonster.reset();
  currClickedBlock.reset();
  dataList.clear();
  // Empty entries are added too, which keeps each index in dataList equal to the one in
  // monsterList; createBlock() makes no card for them.
  if (village)
    for (const auto& m : village->monsterList) dataList.emplace_back(m);
  initBlocks();
  stopScroll(displayPanel.get());
  updateCarriageInfo();
  initCarriageMonsters();
  updateRemainTime();
  updateFreeCount();
  hideFloatingButtons();
}

void TavernDialog::hideFloatingButtons() {
  if (MyButton* b = btnHire.get()) b->gameObject().setActive(false);
  if (MyButton* b = btnKick.get()) b->gameObject().setActive(false);
}

void TavernDialog::initCarriageTabs(int selectedIdx) {
  GameObject* panel = carriagesPanel.get();
  if (!panel) return;
  GameObject* tmpl = child(panel, "Template Block");
  GameObject* display = child(child(child(panel, "Scrollable Panel"), "Viewport"), "Display Panel");
  dialog_ui::setActive(tmpl, false);
  if (display)
    for (GameObject* o : display->children()) engine::World::destroyNow(*o);
  // The old tabs have just been destroyed, so the reference is cleared and set again only if
  // selectedIdx matches a new tab.
  selectedCarriageBtn.reset();
  stopScroll(display);
  const auto all = village ? village->getAllContactingCarriages() : std::vector<std::shared_ptr<Carriage>>{};
  const engine::Vec2 tabSize{tmpl ? dialog_ui::uiSize(tmpl).x : 0.0f, 0.0f};
  if (tmpl && display) {
    auto* tb = tmpl->getComponent<TabButton>();
    const float shift = tb ? tb->shiftDistance : 30.0f;
    for (size_t i = 0; i < all.size(); ++i) {
      GameObject& tab = engine::cloneObject(*tmpl, display, false);
      tab.setActive(true);
      tab.setName("Carriage " + std::to_string(i + 1));
      tab.setLocalScale({1.0f, 1.0f, 1.0f});
      // A tab rests below its grid slot by the shift distance, so raising it brings it exactly to
      // the slot. With a slot at y = 0 and a shift of 30, it rests at -30 and is raised to 0.
      const engine::Vec2 pos =
          TavernGrids::carriageTabs.at(static_cast<int>(i), tabSize) - engine::Vec2{0.0f, shift};
      dialog_ui::setUiLocalPosition(&tab, pos);
      setText(child(&tab, "Text"), all[i] ? all[i]->name : "");
      if (auto* b = tab.getComponent<TabButton>()) {
        // The resting place is kept because raiseTab() computes from it and not from the current
        // position, so repeated calls do not add up.
        b->normalPos = pos;
        b->targetMethodParam = static_cast<int>(i);
        if (static_cast<int>(i) == selectedIdx) {
          b->select();
          raiseTab(b, true);
          selectedCarriageBtn = b;
        }
      }
    }
  }
  dialog_ui::setActive(child(panel, "Empty Text"), all.empty());
  if (display) {
    // The area is as wide as all tabs together, which sets how far it can scroll.
    dialog_ui::setUiWidth(display, TavernGrids::carriageTabs.width(static_cast<int>(all.size()), tabSize.x));
    dialog_ui::setUiLocalPosition(display, {0.0f, 0.0f});
  }
}

void TavernDialog::raiseTab(TabButton* tab, bool bSelected) {
  if (!tab) return;
  // Through the rect, so the layout pass keeps the raised tab where it is.
  dialog_ui::setUiLocalPosition(
      &tab->gameObject(), {tab->normalPos.x, tab->normalPos.y + (bSelected ? tab->shiftDistance : 0.0f)});
  // The press effect restores the button's own colour, so that colour follows the choice too.
  engine::Color normal = tab->orgDisplayImgColor;
  // A chosen tab has its own orgDisplayImgColor overwritten with the selected fill, so the plain
  // colour has to come from the template. Without a template the tab's own value is used.
  if (GameObject* tmpl = child(carriagesPanel.get(), "Template Block"))
    if (auto* t = tmpl->getComponent<TabButton>()) normal = t->orgDisplayImgColor;
  tab->orgDisplayImgColor = bSelected ? kSelectedTabFill : normal;
  if (tab->displayImageObject) dialog_ui::setColor(tab->displayImageObject.get(), tab->orgDisplayImgColor);
}

// Lowers the old tab, raises the new one and shows its carriage. The index serves both as the
// tab's place among the display's children and as the carriage's number in the village, so the two
// orders have to agree.
void TavernDialog::doSelectCarriage(int index) {
  log("doSelectCarriage: " + std::to_string(index));
  if (TabButton* b = selectedCarriageBtn.get()) {
    b->unselect();
    raiseTab(b, false);
  }
  GameObject* panel = carriagesPanel.get();
  GameObject* display = child(child(child(panel, "Scrollable Panel"), "Viewport"), "Display Panel");
  GameObject* tab = display && index >= 0 && index < static_cast<int>(display->childCount())
                        ? display->child(static_cast<size_t>(index))
                        : nullptr;
  auto* tb = tab ? tab->getComponent<TabButton>() : nullptr;
  if (!tb || !village) {
    logWarning("cannot get the tab object!");
    return;
  }
  tb->select();
  raiseTab(tb, true);
  selectedCarriageBtn = tb;
  selectedCarriage = village->getContactingCarriage(index);
  updateCarriageInfo();
  // Only the guards are rebuilt. An offer picked before the switch stays selected, and doHire()
  // will then use the new carriage.
  initCarriageMonsters();
}

void TavernDialog::updateCarriageInfo() {
  GameObject* info = child(carriageDataPanel.get(), "Info Panel");
  if (!info) return;
  // Without a carriage the whole panel is hidden; otherwise it shows the name and the load, for
  // example "3 / 5" for three guards in a carriage for five.
  info->setActive(selectedCarriage != nullptr);
  if (!selectedCarriage) return;
  setText(child(info, "Name"), "[" + selectedCarriage->name + "]");
  setText(child(child(info, "Number Panel"), "Text"), std::to_string(selectedCarriage->getMonstersNumber()) +
                                                          " / " +
                                                          std::to_string(selectedCarriage->maxMonsters));
}

void TavernDialog::initCarriageMonsters() {
  // The Kick button belongs to a guard card that is about to be destroyed, so it goes first.
  if (MyButton* b = btnKick.get()) b->gameObject().setActive(false);
  GameObject* row = carriageMonsterContainer.get();
  if (!row) return;
  for (GameObject* o : row->children()) engine::World::destroyNow(*o);
  // The search for the scroll area starts two levels above the row, or at the row itself when it
  // has no parent.
  stopScroll(row->parent() ? row->parent()->parent() : row);
  int n = 0;
  GameObject* tmpl = templateBlock.get();
  if (selectedCarriage && tmpl) {
    const float h = dialog_ui::uiSize(tmpl).y;
    for (const auto& guard : selectedCarriage->getMonsterList()) {
      // The offset marks the card as a guard: the third card gets GUARD_PARAM_BASE + 2, and
      // doClickBlock() subtracts the base again to find guard 2.
      GameObject* block = createBlock(GUARD_PARAM_BASE + n, guard);
      if (!block) continue;
      // Moved into the guards' row first; size, scale and position are set afterwards, so they
      // apply within the new parent.
      block->setParent(row, false);
      block->setName("Guard " + std::to_string(n + 1));
      dialog_ui::setUiSize(block, {TavernGrids::guardWidth, h});
      block->setLocalScale({1.0f, 1.0f, 1.0f});
      dialog_ui::setUiLocalPosition(block, TavernGrids::guards.at(n, {TavernGrids::guardWidth, h}));
      ++n;
    }
  }
  dialog_ui::setUiWidth(row, TavernGrids::guards.width(n, TavernGrids::guardWidth));
  dialog_ui::setUiLocalPosition(row, {0.0f, 0.0f});
  // Names are fitted once all cards stand in the row, because the fitting looks at the row as a
  // whole.
  monster_card::fitNamesPerRow(row, tmpl);
}

GameObject* TavernDialog::createBlock(int index, const std::any& data) {
  const auto* cr = std::any_cast<std::shared_ptr<Creature>>(&data);
  // Checked before the base creates anything, so an empty entry leaves no blank card behind.
  if (!cr || !*cr) return nullptr;
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  fillMonsterBlock(block, **cr);
  MyUtilsCreate::hideInfoPanel(block);
  if (auto* b = block->getComponent<MyButton>()) {
    // Offers and guards both report to this dialog's doClickBlock(); the parameter alone tells
    // them apart.
    b->targetObject = &gameObject();
    b->targetMethodName = "doClickBlock";
    b->targetMethodParam = index;
  }
  // Offers arrive one at a time and refit their row as they come. Guards are skipped here, since
  // initCarriageMonsters() fits them together at the end.
  if (index < GUARD_PARAM_BASE) fitOfferRow(index);
  return block;
}

// Refits the names of the cards made so far in the new card's row, so the last card of a row
// leaves the whole row fitted. With three per row, index 4 is in row 4 / 3 = 1, which covers
// parameters 3 to 5. The card's parameter must already be set, or it would be sorted into the
// wrong row.
void TavernDialog::fitOfferRow(int index) {
  GameObject* panel = displayPanel.get();
  if (!panel || index < 0) return;
  // The block is placed only after this: its row comes from the offer's order.
  const int row = index / blocksPerRow();
  std::vector<GameObject*> cards;
  for (GameObject* b : panel->children())
    if (auto* btn = b->getComponent<MyButton>(); btn && btn->targetMethodParam / blocksPerRow() == row)
      cards.push_back(b);
  monster_card::fitNames(cards, templateBlock.get());
}

void TavernDialog::updateRemainTime() {
  if (!village) return;
  // The village's time is reduced by the ticks counted here and stops at zero: 60 left after 65
  // ticks shows 0 and not -5.
  const int left = std::max(0, village->getDevRemainTime() - localElapsedTime);
  if (engine::Text* t = lblRemainTime.get()) t->setText(MyUtils::getTimeStringShort(left, false));
}

void TavernDialog::updateFreeCount() {
  // Without game data the count is 0, which hides the coupon panel just as having no coupon does.
  const int n = GameData::Instance ? GameData::Instance->getCouponNumber(Coupon::Type::Tavern) : 0;
  GameObject* p = couponPanel.get();
  if (!p) return;
  p->setActive(n > 0);
  if (n > 0) setText(child(p, "Number"), "x" + std::to_string(n));
}

void TavernDialog::tick() {
  MyDialog::tick();
  // Counted before the label is redrawn, so the time shown already includes this tick.
  ++localElapsedTime;
  updateRemainTime();
}

void TavernDialog::highlightBlock(GameObject* block) {
  dialog_ui::setActive(child(block, "Halo"), true);
}

void TavernDialog::unhighlightBlock(GameObject* block) {
  dialog_ui::setActive(child(block, "Halo"), false);
}

void TavernDialog::placeUnder(GameObject* button, GameObject* block) {
  dialog_ui::placeUnder(button, block);
}

// Selects a card of either list and puts the matching button under it. The old halo is removed
// first, while currClickedBlock still points at the old card.
void TavernDialog::doClickBlock(int param) {
  if (currClickedBlock) unhighlightBlock(currClickedBlock.get());
  GameObject* block = getSelectedObj();
  // A click from code has no selected object: the block of that parameter is the one.
  GameObject* row = carriageMonsterContainer.get();
  // The pressed object counts only if it is a direct child of one of the two lists. Otherwise the
  // card is found by parameter: GUARD_PARAM_BASE + 1 is the second child of the guards' row, and 1
  // is the second offer.
  if (!block || (block->parent() != displayPanel.get() && block->parent() != row)) {
    block = nullptr;
    if (param >= GUARD_PARAM_BASE && row && param - GUARD_PARAM_BASE < static_cast<int>(row->childCount()))
      block = row->child(static_cast<size_t>(param - GUARD_PARAM_BASE));
    else if (param < GUARD_PARAM_BASE)
      block = getBlockAt(param);
  }
  currClickedBlock = block;
  highlightBlock(block);
  // Both buttons are hidden before one is shown, so Hire and Kick do not appear together. A click
  // that finds no card leaves both hidden.
  hideFloatingButtons();
  if (!block) return;
  if (param >= GUARD_PARAM_BASE) {
    selectedMonster = selectedCarriage ? selectedCarriage->getMonster(param - GUARD_PARAM_BASE) : nullptr;
    if (selectedMonster)
      if (MyButton* b = btnKick.get()) {
        b->gameObject().setActive(true);
        placeUnder(&b->gameObject(), block);
      }
  } else {
    // Cleared first, so a parameter outside the offer leaves no monster selected and no Hire
    // button.
    selectedMonster.reset();
    if (param >= 0 && param < static_cast<int>(dataList.size()))
      if (const auto* cr = std::any_cast<std::shared_ptr<Creature>>(&dataList[static_cast<size_t>(param)]))
        selectedMonster = *cr;
    if (selectedMonster)
      if (MyButton* b = btnHire.get()) {
        b->gameObject().setActive(true);
        placeUnder(&b->gameObject(), block);
        setText(child(child(&b->gameObject(), "Req Crystal Panel"), "Text"),
                std::to_string(selectedMonster->getHireCost()));
      }
  }
}

// Clears card, monster and buttons together, so that no button is left acting on a choice that is
// no longer marked. Does nothing when no card is marked.
void TavernDialog::unselectCurrMonsterBlock() {
  if (!currClickedBlock) return;
  unhighlightBlock(currClickedBlock.get());
  currClickedBlock.reset();
  selectedMonster.reset();
  hideFloatingButtons();
}

// The offer is checked for vertical movement and the guards' row for horizontal. A drag up to and
// including the threshold keeps the selection, so a slightly shaky tap does not lose it.
void TavernDialog::onDraggingVillageMonsterPanel(Vec2 offset) {
  if (std::fabs(offset.y) > SCROLL_CHECKING_OFFSET_VAL) unselectCurrMonsterBlock();
}

void TavernDialog::onDraggingCarriageMonsterPanel(Vec2 offset) {
  if (std::fabs(offset.x) > SCROLL_CHECKING_OFFSET_VAL) unselectCurrMonsterBlock();
}

void TavernDialog::showMoreInfo(MyButton*) {
  MyDialog::showMoreInfo();
  // The guards sit in a container of their own, so their info panels are switched here, after the
  // base call.
  if (GameObject* row = carriageMonsterContainer.get())
    for (GameObject* b : row->children()) MyUtilsCreate::showInfoPanel(b);
  unselectCurrMonsterBlock();
}

void TavernDialog::hideMoreInfo(MyButton*) {
  MyDialog::hideMoreInfo();
  if (GameObject* row = carriageMonsterContainer.get())
    for (GameObject* b : row->children()) MyUtilsCreate::hideInfoPanel(b);
}

// Checks the order and asks for confirmation; the hire itself happens in confirmedHire(). A
// missing or full carriage is explained to the player, while a missing monster just ends the call.
void TavernDialog::doHire() {
  MyScene* s = scene.get();
  if (!s) return;
  if (!selectedCarriage) {
    refuse("S_POPMSG_NO_CARRIAGE_TO_HIRE_MONSTER");
    logWarning("selectedCarriage is null!");
    return;
  }
  if (selectedCarriage->isMonsterFull()) {
    refuse("S_POPMSG_CARRIAGE_MONSTER_FULL");
    return;
  }
  if (!selectedMonster) return;
  const int cost = selectedMonster->getHireCost();
  engine::Ref<TavernDialog> self(this);
  // Carriage, monster and cost are copied into the callback, so it carries out exactly what the
  // player was asked about, whatever is selected by then.
  std::shared_ptr<Carriage> target = selectedCarriage;
  std::shared_ptr<Creature> monster = selectedMonster;
  s->confirmCrystal(
      MyUtils::getString("Popup/S_POPMSG_HIRE_MONSTER") + MyUtils::getString("S_REQ_COST") + ":", cost,
      [self, target, monster, cost] {
        if (TavernDialog* d = self.get()) d->confirmedHire(target, monster, cost);
      });
}

bool TavernDialog::confirmedHire(const std::shared_ptr<Carriage>& target,
                                 const std::shared_ptr<Creature>& monster, int cost) {
  GameData* gd = GameData::Instance.get();
  if (!village || !gd) return false;
  // The agreed cost goes along, so a price that has changed since the question is refused instead
  // of charged. The other conditions are judged here again too, as they may have changed while the
  // question was open.
  const HireResult r = Tavern::hire(*gd, *village, target, monster, cost);
  MyScene* s = scene.get();
  switch (r.refusal) {
    case HireRefusal::None:
      break;
    case HireRefusal::NotOffered:
      logWarning("the monster is no longer offered!");
      return false;
    case HireRefusal::CarriageFull:
      refuse("S_POPMSG_CARRIAGE_MONSTER_FULL");
      return false;
    case HireRefusal::NoCrystal:
      if (s) s->alertNoCrystal();
      return false;
    // Both refusals end in the same general error message; the cards stay as they were, because
    // reset() is reached only on success.
    case HireRefusal::PriceChanged:
    case HireRefusal::Refused:
      if (s) s->alertError();
      return false;
    default:
      return false;
  }
  // A hire affects both lists, so offer, guards and carriage load are all redrawn and the
  // selection is dropped.
  reset();
  if (BaseScene* b = baseScene()) {
    if (MyStatusBar* bar = b->statusBar.get()) bar->showPopupedCrystal(-r.crystalsPaid, true);
  }
  SoundManager::playPut(1);
  SoundManager::playBuy();
  // The tutorial moves on only after a hire that went through; each refusal has returned before
  // this point.
  if (BaseScene* b = baseScene()) b->attemptShowNextTutorial(TutorialSteps::kHireGuard, false);
  return true;
}

void TavernDialog::doKick() {
  if (!selectedCarriage || !selectedMonster) return;
  engine::Ref<TavernDialog> self(this);
  std::shared_ptr<Carriage> target = selectedCarriage;
  std::shared_ptr<Creature> guard = selectedMonster;
  confirm("S_POPMSG_KICK_MONSTER", [self, target, guard] {
    // The dismissal does not depend on the window: it is carried out even if the dialog is gone by
    // then, and only the redraw below needs it.
    if (!CarriageOrders::dismissGuard(*target, guard)) return;
    TavernDialog* d = self.get();
    if (!d) return;
    // Unselected before the guards are rebuilt, while the marked card still exists. The offer is
    // untouched, so a full reset() is not needed.
    d->unselectCurrMonsterBlock();
    d->updateCarriageInfo();
    d->initCarriageMonsters();
    SoundManager::playPut(1);
  });
}

void TavernDialog::showNewOffer() {
  reset();
  SoundManager::playReset(1);
}

// Offers a new set of monsters for a coupon, for crystals or for a video. A held coupon takes
// precedence: that branch returns early, so neither crystals nor the video are offered.
void TavernDialog::doRefresh() {
  MyScene* s = scene.get();
  BaseScene* bs = baseScene();
  GameData* gd = GameData::Instance.get();
  if (!s || !gd || !village) return;
  if (isShowingTutorial()) {
    if (bs) bs->alertFinishTutorialFirst();
    return;
  }
  const std::string text = MyUtils::getString("Popup/S_POPMSG_REFRESH_VILLAGE_MONSTERS");
  engine::Ref<TavernDialog> self(this);
  if (gd->getCouponNumber(Coupon::Type::Tavern) > 0) {
    s->confirm(text + MyUtils::getString("Popup/S_POPMSG_CONSUME_TAVERN_TICKET"), [self] {
      TavernDialog* d = self.get();
      GameData* g = GameData::Instance.get();
      if (!d || !g || !d->village) return;
      // The payment is decided at this moment and not when the question was asked. If the coupon
      // is gone by then, the old offer stays and only a warning is logged.
      if (!Tavern::refresh(*g, *d->village, RefreshPayment::Coupon)) {
        d->logWarning("tavern ticket is not enough!");
        return;
      }
      d->showNewOffer();
      SoundManager::play("turn_page_sound");
    });
    return;
  }
  s->confirmCrystal(text + MyUtils::getString("S_REQ_COST") + ":", Tavern::refreshCost(), [self] {
    TavernDialog* d = self.get();
    GameData* g = GameData::Instance.get();
    if (!d || !g || !d->village) return;
    const RefreshResult r = Tavern::refresh(*g, *d->village, RefreshPayment::Crystals);
    if (!r) {
      // The refresh was refused and the old offer stays; the player is told about the missing
      // crystals.
      if (MyScene* sc = d->scene.get()) sc->alertNoCrystal();
      return;
    }
    d->showNewOffer();
    if (BaseScene* b = d->baseScene())
      if (MyStatusBar* bar = b->statusBar.get()) bar->showPopupedCrystal(-r.crystalsPaid, true);
    SoundManager::playBuy();
  });
  // The video button is added to the confirmation opened just above, so this part has to follow
  // confirmCrystal(). It is left out when the server information is missing or does not allow such
  // ads.
  ServerInfo* info = ServerInfo::Instance();
  MyConfirmDialog* cfm = s->getConfirmDlg();
  if (!info || !info->bPlayRewardedVideoAd || !cfm) return;
  cfm->setMiddleButtonColor(dialog_ui::hexColor("75EEF9"));
  engine::Ref<MyScene> sceneRef(s);
  cfm->setMiddleButtonFunc(MyUtils::getString("S_WATCH_AD"), [self, sceneRef] {
    MyUtils::log("watch ad!");
    // The question is closed before the ad starts, so its crystal choice cannot be pressed as
    // well.
    if (MyScene* sc = sceneRef.get()) sc->hideConfirm(MyDialogAnimationMode::Unknown, false);
    ADManager::showAd(
        [self] {
          // An ad takes time, so dialog, game data and village are all looked up anew when it
          // reports back.
          TavernDialog* d = self.get();
          GameData* g = GameData::Instance.get();
          if (!d || !g || !d->village) return;
          Tavern::refresh(*g, *d->village, RefreshPayment::Video);
          d->showNewOffer();
          GameManager::saveLocalData();
        },
        {});
    SoundManager::playBeep(1);
  });
}

// During the hiring step the window stays open and the player is reminded of the tutorial.
// Otherwise the closing step is reported first and the window closes after it.
void TavernDialog::doClose() {
  BaseScene* s = baseScene();
  if (isShowingTutorial()) {
    if (s) s->alertFinishTutorialFirst();
    return;
  }
  if (s) s->attemptShowNextTutorial(TutorialSteps::kCloseTavern, false);
  MyDialog::doClose();
}

bool TavernDialog::processEscapeFunc() {
  // False means the key was not dealt with here; only a window that may not be escaped takes it,
  // with a log line.
  if (bEscapable) return false;
  log("the dialog(" + gameObject().name() + ") cannot be escaped!");
  return true;
}

void TavernDialog::testing1() {
  MyDialog::testing1();
}

void TavernDialog::testing2() {
  MyDialog::testing2();
  if (GameData* gd = GameData::Instance.get()) {
    gd->lastPlayAdTime = DateTime::minValue();
    log("reset last play ad time! " + MyUtils::getTimestamp(gd->lastPlayAdTime));
  }
}

void TavernDialog::testing6() {
  MyDialog::testing6();
  reset();
  SoundManager::playReset(1);
}

// Steps to the next or previous village and shows its offer. The count is added before the second
// modulo because % keeps the sign in C++: with five villages, going back from 0 gives (-1 % 5 + 5)
// % 5 = 4.
void TavernDialog::testing_changeVillage(bool bNext) {
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  // Reloaded before the count is read, so the index is wrapped by the new list.
  GameManager::reloadVillagesData();
  const int count = static_cast<int>(gd->villages.size());
  if (count <= 0) return;
  // Wraps by the villages there are.
  testingIndex = ((testingIndex + (bNext ? 1 : -1)) % count + count) % count;
  village = gd->villages[static_cast<size_t>(testingIndex)];
  log(">>> village index: " + std::to_string(testingIndex) +
      ", data: " + (village ? village->ToString() : ""));
  reset();
}

void TavernDialog::testing_updateTickets(bool bIncr) {
  if (GameData* gd = GameData::Instance.get()) {
    if (bIncr)
      gd->addCoupon(Coupon::Type::Tavern);
    else
      gd->consumeCoupon(Coupon::Type::Tavern);
  }
  // Coupons affect only their own counter, so the cards are not rebuilt.
  updateFreeCount();
}

void TavernDialog::testing_updateMonsterLv(bool bIncr) {
  if (!village) return;
  // Holding shift makes ten steps out of one. Going down stops at level 1: a level 4 monster with
  // ten steps gets max(1, 4 - 10) = 1.
  const int steps = bShiftPressed ? 10 : 1;
  for (const auto& m : village->monsterList) {
    if (!m) continue;
    if (bIncr) {
      for (int i = 0; i < steps; ++i) m->attemptLevelUp(true);
    } else {
      m->assignLevel(std::max(1, m->level - steps));
    }
  }
  reset();
  SoundManager::playReset(1);
}

void TavernDialog::testing_generateMonsters() {
  if (!village) return;
  // The static data is read again before the monsters are generated, so edits to it show up in the
  // new offer.
  GameManager::reloadStaticData();
  village->generateMonsters(bShiftPressed);
  reset();
  SoundManager::playReset(1);
}

void TavernDialog::testing_clearMonsters() {
  if (!village) return;
  village->clearMonsters();
  reset();
  SoundManager::playReset(1);
}
