// The village scene's panels (buffs, carriages, quest icon, product chooser), its chests and
// recipes, its villagers and waypoints, and the building operations of the building sheet.
#include <algorithm>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "dialogs/carriage_info_dialog.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template.h"
#include "engine/tween_targets.h"
#include "engine/ui/rect_transform.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_create.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "layouts/carriage_sheet_layouts.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/directional_spot.h"
#include "scenes/village/village_scene.h"
#include "world/buff.h"
#include "world/carriage.h"
#include "world/chest.h"
#include "world/item.h"
#include "world/village.h"
#include "world/village_chest.h"
#include "world/villager.h"

using engine::GameObject;
using engine::Vec2;

namespace {
// Carriage rows shown before the add button stops moving down.
constexpr int kMaxRowsAboveAddButton = 6;
// Reaching this many rows hides the add button; the rows themselves are not cut off at it.
constexpr int kMaxCarriagesInList = 50;
}  // namespace

// --- Buffs ---

void VillageScene::updateBuffPanel() {
  // Cleared before the early returns below, so a click on an icon left from an earlier fill finds
  // no entry in doClickBuff instead of an outdated buff.
  buffList.clear();
  if (!buffPanel || !village) return;
  if (lblVillageName)
    MyUtilsLayout::repositionFieldAndValue(&lblVillageName->gameObject(), buffPanel.get(), 10.0f);
  GameObject* tmpl = villageInfoPanel ? villageInfoPanel->findChild("Buff Template") : nullptr;
  MyUtilsCreate::removeAllChildren(buffPanel.get());
  // Expired buffs are only noted during the loop and removed after it, so that the village's buff
  // list is not changed while it is being walked.
  std::vector<Buff::Type> expired;
  if (!tmpl) return;
  tmpl->setActive(false);
  const float w = MyUtils::getBoundarySize(tmpl).x;
  for (const auto& buff : village->getBuffList()) {
    if (!buff) continue;
    if (buff->remainTime() <= 0) {
      expired.push_back(buff->type);
      continue;
    }
    // The count of buffs kept so far serves as the icon's slot and as the index its button hands
    // to doClickBuff, so icon and buffList entry must be added together. Expired buffs leave no
    // gap: with the second of three expired, the icons get n = 0 and 1 and stand at x = -4 and w -
    // 4.
    const int n = static_cast<int>(buffList.size());
    GameObject& icon = engine::cloneObject(*tmpl, buffPanel.get(), false);
    icon.setLocalScale(engine::Vec3::one());
    dialog_ui::setUiLocalPosition(&icon, {w * static_cast<float>(n) - 4.0f, 8.0f});
    MyUtilsSprite::changeChildSprite(&icon, buff->sprite(), "Image");
    if (auto* b = icon.getComponent<MyButton>()) {
      b->targetObject = &gameObject();
      b->targetMethodParam = n;
    }
    icon.setActive(true);
    buffList.push_back(buff);
  }
  for (Buff::Type t : expired) village->removeBuff(t);
}

void VillageScene::doClickBuff(int index) {
  // The index comes from a button's stored parameter, which may be older than the current
  // buffList, so it is checked against the list as it is now.
  if (index < 0 || index >= static_cast<int>(buffList.size()) || !buffList[static_cast<size_t>(index)])
    return;
  growl(buffList[static_cast<size_t>(index)]->desc());
}

// --- Carriages at the village ---

void VillageScene::updateCarriagesPanel() {
  if (!carriagesPanel || !village) return;
  GameObject* display = carriagesPanel->findChild("Scrollable Panel/Viewport/Display Panel");
  GameObject* tmpl = carriagesPanel->findChild("Template Block");
  if (!display || !tmpl) return;
  tmpl->setActive(false);
  const float h = MyUtils::getBoundarySize(tmpl).y;
  // The rows go; the add button may live under the same panel.
  for (GameObject* child : display->children())
    if (!btnAddCarriage || child != &btnAddCarriage->gameObject()) engine::World::destroy(*child);
  const auto carriages = village->getAllContactingCarriages();
  int i = 0;
  for (const auto& c : carriages) {
    if (!c) continue;
    GameObject& row = engine::cloneObject(*tmpl, display, false);
    row.setName("Carriage " + std::to_string(i + 1));
    row.setLocalScale(engine::Vec3::one());
    dialog_ui::setUiLocalPosition(&row, {0.0f, -h * static_cast<float>(i)});
    MyUtilsSprite::changeChildText(&row, c->name, "Name");
    if (auto* b = row.getComponent<MyButton>()) {
      b->targetObject = &gameObject();
      b->targetMethodParam = i;
    }
    row.setActive(true);
    ++i;
  }
  const float listH = h * static_cast<float>(i);
  MyUtilsLayout::setUIHeight(display, listH);
  const float panelH = MyUtils::getBoundarySize(carriagesPanel.get()).y;
  // A scroll still running from an earlier update would keep moving the list after its new
  // position is set.
  engine::killTweens(*display);
  // A list taller than the panel is shifted up by the excess, which brings its last row to the
  // panel's lower edge. With rows 50 high, 8 carriages and a panel of 300, listH is 400 and the
  // list slides to y = 100. A list that fits goes straight back to the top, undoing an earlier
  // shift.
  if (listH > panelH) {
    // Show the end of the list.
    const engine::Vec3 lp = display->localPosition();
    engine::tweenLocalMove(*display, {lp.x, listH - panelH, lp.z}, 0.4f);
  } else {
    dialog_ui::setUiLocalPosition(display, {0.0f, 0.0f});
  }
  if (btnAddCarriage) {
    GameObject& add = btnAddCarriage->gameObject();
    if (i >= kMaxCarriagesInList) {
      add.setActive(false);
    } else {
      // The button takes the slot just under the last row until six rows are there, then stays
      // put: 3 carriages give -3h, while 6 and 9 both give -6h.
      const engine::Vec2 at{0.0f, -h * static_cast<float>(std::min(i, kMaxRowsAboveAddButton))};
      // Top-left on top-left of the list, so the button lines up with the rows.
      if (auto* rt = add.getComponent<engine::RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 1.0f};
        rt->anchoredPosition = at;
        rt->syncPosition();
      } else {
        dialog_ui::setUiLocalPosition(&add, at);
      }
      // Switched on again explicitly, since an earlier update with a full list may have hidden it.
      add.setActive(true);
    }
  }
}

void VillageScene::doClickCarriageBlock(int index) {
  if (!village) return;
  const auto carriages = village->getAllContactingCarriages();
  // The list is fetched anew on each click and may have shrunk since the rows were built, so an
  // index past its end is ignored.
  if (index < 0 || index >= static_cast<int>(carriages.size())) return;
  if (CarriageInfoDialog* d = CarriageSheetLayouts::dialogOf(*this))
    d->show(carriages[static_cast<size_t>(index)], nullptr);
  SoundManager::play("carriage_sound");
}

void VillageScene::updateNotifIcons() {
  if (iconNotifQuest) iconNotifQuest->setActive(village && village->quest != nullptr);
}

void VillageScene::updateAllBuildingViews() {
  if (!village) return;
  // The village's own check of its buildings comes first, so the views redraw from the state it
  // leaves behind.
  village->checkBuildings();
  for (auto& [c, bv] : bdDic)
    if (bv) bv->updateDisplay();
}

// --- Chests and recipes ---

void VillageScene::updateChests() {
  // All views are thrown away and rebuilt from chestDic, so a chest that left the village's data
  // loses its view here too.
  for (auto& cv : chestList)
    if (cv) engine::World::destroy(cv->gameObject());
  chestList.clear();
  if (!village) return;
  for (const auto& [c, chest] : village->chestDic) createChestView(c, chest);
}

VillageObject* VillageScene::createChestView(Cell axis, std::shared_ptr<Chest> data) {
  if (!data) return nullptr;
  const bool bRecipe = data->type == Chest::Type::Recipe;
  // Just recipes and item chests have a view; for another type nothing is created and the caller
  // gets null.
  if (!bRecipe && data->type != Chest::Type::Items) return nullptr;
  VillageObject& cv = makeObject(VillageObject::Kind::Chest, "Chest ", axis,
                                 objectLayer ? objectLayer.get() : effectLayer.get(), Z_ORDER_JOB,
                                 bRecipe ? "recipe_scroll" : "chest_closed");
  cv.chest = data;
  // Relies on makeObject giving the object a BoxCollider, as the pointer is used at once.
  cv.gameObject().getComponent<engine::BoxCollider>()->size = {0.8f, 0.8f};
  // The click handler holds a Ref rather than a bare this, so that it can test whether the scene
  // still exists when the click arrives.
  engine::Ref<VillageScene> self(*this);
  cv.onClickCB = [self, bRecipe](MyObject* obj) {
    auto* v = dynamic_cast<VillageObject*>(obj);
    if (!self) return;
    if (bRecipe)
      self->didClickRecipe(v);
    else
      self->didClickChest(v);
  };
  chestList.push_back(&cv);
  return &cv;
}

void VillageScene::didClickRecipe(VillageObject* obj) {
  if (!obj || !obj->chest) {
    logWarning("cannot get VillageChestView component!");
    return;
  }
  log("didClickRecipe: " + obj->gameObject().name());
  // The chest leaves the village's data before the item is unlocked, so one recipe cannot be
  // cashed in twice. If the removal fails, nothing is unlocked and the scroll stays on its plot.
  if (!village || !village->removeChestAt(obj->axis)) {
    logWarning("remove chest data failed!");
    SoundManager::playError(1);
    return;
  }
  // The village has let go of the chest by now, but the view still holds its own pointer to it, so
  // the key can be read until removeSelf.
  const int key = obj->chest->recipeItemKey;
  village->unlockItem(key, true, true);
  growl(MyUtils::getStringWithDetection("Popup/S_POPMSG_HAS_UNLOCKED_ITEM", Item::getNameByKey(key)));
  SoundManager::playGet(2);
  // The list entry goes while obj is still valid for the comparison; removeSelf has to stay the
  // last use of obj.
  std::erase_if(chestList, [obj](const engine::Ref<VillageObject>& c) { return c.get() == obj; });
  obj->removeSelf();
}

void VillageScene::didClickChest(VillageObject* obj) {
  if (!obj || !obj->chest) {
    logWarning("cannot get VillageChestView component!");
    return;
  }
  log("didClickChest: " + obj->gameObject().name());
  if (!village) return;
  // Opening changes the village's data and reports per item who took it; the rest of this method
  // only shows that result.
  const ChestResult r = VillageChest::open(*village, obj->axis, obj->chest);
  for (const auto& g : r.goods) {
    // An item without a taker fitted nowhere. The loop goes on, because a later item may still
    // have found a carriage.
    if (!g.taker) {
      refuse("S_POPMSG_CANNOT_OBTAIN_ITEM");
      continue;
    }
    growl(MyUtils::getStringWithDetection("Popup/S_POPMSG_HAS_OBTAIN_ITEM", Item::getNameByKey(g.itemKey),
                                          g.number, g.taker->name));
    SoundManager::play("open_chest_sound");
    SoundManager::playGet(1);
    const engine::Vec3 p = obj->gameObject().position();
    showFlyingSprite(effectLayer.get(), Item::getSpriteByKey(g.itemKey), {p.x, p.y}, 1.5f, true, 0.4f, 1.0f,
                     true, false, -9999);
  }
  // What no carriage could take stays in the chest, and the chest on its plot.
  if (r && !r.bEmptied) return;
  // A failed opening does not return here: after the error sound the view is removed just as for
  // an emptied chest.
  if (!r) {
    logWarning("remove chest data failed!");
    SoundManager::playError(1);
  }
  std::erase_if(chestList, [obj](const engine::Ref<VillageObject>& c) { return c.get() == obj; });
  obj->removeSelf();
}

// --- Buildings for the building sheet ---

bool VillageScene::removeBuilding(Cell axis) {
  // The data decides first: when the village refuses, the view and the grid stay untouched.
  if (!village || !village->removeBuilding(axis)) return false;
  if (VillageObject* bv = getBuildingView(axis)) {
    engine::World::destroy(bv->gameObject());
    // The entry must be gone before updateAllBuildingViews walks bdDic and before
    // updateAppearedSpots next collects the built plots from its keys.
    bdDic.erase(axis);
  } else {
    logWarning("there is no building view existed at " + cellText(axis));
  }
  village->init(false);
  updateAllBuildingViews();
  // With the building gone, the plot's own grid cell has to take clicks again.
  enableGridCollider(axis);
  return true;
}

void VillageScene::focusBuilding(VillageObject* bv) {
  if (!bv) return;
  bv->showMoreInfo(true);
  const engine::Vec3 p = bv->gameObject().position();
  focusPos({p.x, p.y});
}

void VillageScene::highlightGrid(Cell axis) {
  highlightGrid(axis, MyColor::purple);
}

void VillageScene::highlightGrid(Cell axis, const engine::Color& color) {
  VillageObject* g = getGridAt(axis);
  if (!g) return;
  engine::Color c = color;
  // The caller's alpha is overridden, so the mask is half transparent whatever colour is passed.
  c.a = 0.5f;
  g->setMaskColor(c);
  g->playHighlightedAnim(0.3f);
}

void VillageScene::enableGridCollider(Cell axis) {
  if (VillageObject* g = getGridAt(axis)) g->enableCollider();
}

void VillageScene::disableGridCollider(Cell axis) {
  if (VillageObject* g = getGridAt(axis)) g->disableCollider();
}

std::vector<VillageObject*> VillageScene::getBuildingList(Building::Type type) const {
  std::vector<VillageObject*> out;
  for (const auto& [c, bv] : bdDic)
    if (bv && bv->building && bv->building->type == type) out.push_back(bv.get());
  return out;
}

VillageObject* VillageScene::getFirstBuildingView() const {
  for (const auto& [c, bv] : bdDic)
    if (bv) return bv.get();
  return nullptr;
}

std::vector<VillageObject*> VillageScene::getOutlineGrids(Cell axis, int dimension) const {
  std::vector<VillageObject*> out;
  // Outline positions that have no grid cell are dropped, so the result can be shorter than the
  // outline, for example at the village's edge.
  for (Cell c : Village::getOutlineAxisList(axis, dimension))
    if (VillageObject* g = getGridAt(c)) out.push_back(g);
  return out;
}

void VillageScene::playLevelUpAnim(Vec2 pos) {
  playAnimationTemplate("anim_level_up_template", effectLayer.get(), pos, {1.5f, 1.5f}, true, 30000);
}

void VillageScene::playJobFailedAnim(Vec2 pos) {
  playAnimationTemplate("anim_job_failed_template", effectLayer.get(), pos, {4.0f, 4.0f}, true, 30000);
}

// --- Product chooser of a new factory ---

void VillageScene::showPopItemChooser(VillageObject* refObj) {
  if (!popItemChooser || !village || !refObj) return;
  GameObject& panel = popItemChooser->gameObject();
  GameObject* tmpl = panel.findChild("Item Template");
  GameObject* buttons = panel.findChild("Buttons Panel");
  if (!tmpl || !buttons) return;
  tmpl->setActive(false);
  const Vec2 size = MyUtils::getBoundarySize(tmpl);
  MyUtilsCreate::removeAllChildren(buttons);
  const std::vector<int> items = village->getUnlockedItems(0);
  int i = 0;
  for (int key : items) {
    GameObject& b = engine::cloneObject(*tmpl, buttons, false);
    b.setName("Item " + std::to_string(key));
    b.setLocalScale(engine::Vec3::one());
    // Four columns, filled row by row. Item i = 5 lands in column 1 (5 % 4) of row 1 (5 / 4), so
    // at x = 10 + size.x + 5 and y = -5 - (size.y + 5).
    dialog_ui::setUiLocalPosition(&b, {10.0f + (size.x + 5.0f) * static_cast<float>(i % 4),
                                       -5.0f - (size.y + 5.0f) * static_cast<float>(i / 4)});
    MyUtilsSprite::changeChildSprite(&b, Item::getSpriteByKey(key), "Image");
    if (auto* mb = b.getComponent<MyButton>()) {
      mb->targetObject = &gameObject();
      // The method is named by a string, so renaming doChooseItemTypeToBuild means changing this
      // text as well.
      mb->targetMethodName = "doChooseItemTypeToBuild";
      mb->targetMethodParam = key;
    }
    b.setActive(true);
    ++i;
  }
  // Division rounded up: 4 items give 1 row, 5 give 2, none give 0.
  const int rows = (i + 3) / 4;
  // Each row takes its height plus a gap of 5, with 5 more for the margin. Two rows of 60 need 65
  // * 2 + 5 = 135, plus the buttons' offset from the top when that is positive. The height is set
  // before placePopPanel, so the panel is placed at its final size.
  MyUtilsLayout::setUIHeight(&panel, (size.y + 5.0f) * static_cast<float>(rows) + 5.0f +
                                         std::max(0.0f, MyUtilsLayout::getRTTop(buttons)));
  popItemChooser->trigger = &refObj->gameObject();
  placePopPanel(&panel, &refObj->gameObject(), POP_INFO_MIN_X, POP_INFO_MAX_X);
  popItemChooser->show();
}

void VillageScene::hidePopItemChooser() {
  if (popItemChooser) popItemChooser->hide(true);
}

void VillageScene::doChooseItemTypeToBuild(int itKey) {
  // The build goes on the selected plot, not on the chooser's trigger, so a selection lost or
  // changed to something other than a grid cell ends the order here.
  if (!selectedObj || selectedObj->kind != VillageObject::Kind::Grid) {
    logWarning("selectedObj is null!");
    return;
  }
  // The player picks a product, and the building type follows from it.
  const Building::Type type = Building::getTypeByItemProduct(itKey);
  const std::string msg = MyUtils::getStringWithDetection(
      "Popup/S_POPMSG_BUILD_NEW_COMMERCIAL_BUILDING",
      MyUtils::buildColorfulText(Item::getNameByKey(itKey), MyColor::parameterColor5));
  confirmBuild(selectedObj->axis, type, itKey, msg);
}

// --- Waypoints and villagers ---

DirectionalSpot* VillageScene::getSpot(Cell axis) const {
  // The empty default turns an unknown axis into a null pointer, which updateAppearedSpots skips.
  return spotDic.get(axis, {}).get();
}

void VillageScene::updateAppearedSpots() {
  appearedSpots.clear();
  std::vector<Cell> built;
  for (const auto& [c, bv] : bdDic) built.push_back(c);
  for (const WalkSpot& w : getAppearedSpots(built)) {
    DirectionalSpot* s = getSpot(w.axis);
    if (!s) continue;
    // Directions are only taken away here, not given back, so the result is right only when the
    // spots still have all their directions at the start.
    if (!w.bLeft) s->removeDirection(Const::Direction::Left);
    if (!w.bRight) s->removeDirection(Const::Direction::Right);
    if (!w.bUp) s->removeDirection(Const::Direction::Up);
    if (!w.bDown) s->removeDirection(Const::Direction::Down);
    appearedSpots.push_back(s);
  }
}

void VillageScene::initVillagers(bool bForce) {
  // Dead references go first; otherwise a list holding nothing but removed figures would count as
  // filled and block an unforced layout.
  std::erase_if(monsters, [](const engine::Ref<CreatureView>& m) { return !m; });
  if (!monsters.empty() && !bForce) return;
  clearMonsters();
  lastClickedVillager.reset();
  if (!village) return;
  for (const auto& villager : village->villagerList) {
    // Without a walkable waypoint no figure is created, which is the case when the buildings stand
    // in a single row or column. So updateAppearedSpots has to run before this method.
    if (!villager || appearedSpots.empty()) continue;
    // Each villager draws on its own, so several may start on the same waypoint.
    DirectionalSpot* spot =
        appearedSpots[static_cast<size_t>(MyUtils::randomInt(static_cast<int>(appearedSpots.size())))].get();
    CreatureView* cs = createMonster(villager, false, false);
    if (!cs) {
      logWarning("cs is null!");
      continue;
    }
    // The parent is set before the position, so that the move to another layer cannot disturb the
    // placement.
    cs->gameObject().setParent(monsterLayer.get(), false);
    if (spot) cs->setPosition(spot->position());
    cs->bIsVillger = true;
    if (villager->bUseful) cs->showNotifyIcon();
  }
}

void VillageScene::notifyVillagerClicked(CreatureView* cs) {
  // Only a different villager closes the previous one's dialogue and sends it walking again; a
  // second click on the same one leaves it as it is.
  if (lastClickedVillager && lastClickedVillager.get() != cs) {
    lastClickedVillager->hideDialogue();
    lastClickedVillager->resumeMove();
  }
  lastClickedVillager = cs;
}

void VillageScene::onCreatureRemove(CreatureView* cs) {
  MyUtils::logRed("onCreatureRemove: " + (cs ? cs->gameObject().name() : std::string()));
  std::erase_if(monsters, [cs](const engine::Ref<CreatureView>& m) { return !m || m.get() == cs; });
}

bool VillageScene::pause(bool bShowLabel) {
  // When the base scene refuses the pause, the figures are left alone, so they stay in step with
  // the scene; resume follows the same rule.
  if (!BaseScene::pause(bShowLabel)) return false;
  for (auto& m : monsters)
    if (m) m->pause();
  return true;
}

bool VillageScene::resume() {
  if (!BaseScene::resume()) return false;
  for (auto& m : monsters)
    if (m) m->resume();
  return true;
}
