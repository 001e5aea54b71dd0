// The side panels of the world map (the player's carriages at the left, the favourite villages at
// the right), their size buttons, and the pinned note between them with its location button.
#include "scenes/map/map_side_panels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/my_utils.h"
#include "core/user_pref.h"
#include "engine/object.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_layout.h"
#include "framework/utils_sprite.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/village.h"

// Only one of width and height changes per press, and a `param` outside 1 to 4 changes neither.
// Width 280 widened gives min(320, 360) = 320; width 120 narrowed gives max(80, 40) = 80.
engine::Vec2 MapSidePanels::adjustedSize(Side side, int param, engine::Vec2 size, float maxHeight) {
  if (side == Side::Other) return size;
  float w = size.x;
  float h = size.y;
  // The inner edge of the carriage panel is its right one, of the village panel its left one.
  const bool bWiden = (side == Side::Carriages) == (param == 2);
  // Cases 1 and 2 move the inner edge, so one button has opposite effects: with param 1 the
  // carriage panel has bWiden false and narrows, while the village panel has false == false and
  // widens.
  switch (param) {
    case 1:
    case 2:
      w = bWiden ? std::min(MAX_WIDTH, w + SIZE_STEP) : std::max(MIN_SIZE, w - SIZE_STEP);
      break;
    case 3:
      h = std::min(maxHeight, h + SIZE_STEP);
      break;
    case 4:
      h = std::max(MIN_SIZE, h - SIZE_STEP);
      break;
    default:
      break;
  }
  return {w, h};
}

int MapSidePanels::blocksPerRow(float panelWidth, float blockWidth) {
  if (blockWidth <= 0.0f) return 1;
  // The cast drops the part block: a panel 320 wide with blocks of 150 gives 2.13, so 2.
  return std::max(1, static_cast<int>(panelWidth / blockWidth));
}

// Fills row by row from the left, with y falling as the rows go down. Index 5 at 2 per row with
// blocks of 100 by 60 lands in column 1, row 2: (100, -120).
engine::Vec2 MapSidePanels::blockPosition(int index, int perRow, engine::Vec2 blockSize) {
  const int n = std::max(1, perRow);
  return {blockSize.x * static_cast<float>(index % n), -blockSize.y * static_cast<float>(index / n)};
}

// A part-filled last row counts as a whole one: 7 blocks at 3 per row give 2 + 1 = 3 rows, 6 give
// 2 and none give 0.
int MapSidePanels::rows(int count, int perRow) {
  const int n = std::max(1, perRow);
  return count / n + (count % n > 0 ? 1 : 0);
}

namespace {

using Side = MapSidePanels::Side;

engine::GameObject* displayPanelOf(engine::GameObject* panel) {
  return panel ? panel->findChild("Scrollable Panel/Viewport/Display Panel") : nullptr;
}

// Destruction waits for the frame's end: the old blocks must not draw, take clicks or count as
// blocks till then.
void clearBlocks(engine::GameObject* display) {
  for (engine::GameObject* c : display->children()) {
    c->setActive(false);
    engine::World::destroy(*c);
  }
}

// Keeps the order of children(), which the carriage code uses as the carriage's index. Skipping
// what clearBlocks has marked lets a lookup later in the same frame count just the new blocks.
std::vector<engine::GameObject*> liveChildren(engine::GameObject* obj) {
  std::vector<engine::GameObject*> list;
  if (!obj) return list;
  for (engine::GameObject* c : obj->children())
    if (!c->isBeingDestroyed()) list.push_back(c);
  return list;
}

void setChildSprite(engine::GameObject* obj, const std::string& childName,
                    const std::shared_ptr<engine::Sprite>& sprite) {
  engine::GameObject* c = obj ? obj->findChild(childName) : nullptr;
  if (auto* img = c ? c->getComponent<engine::Image>() : nullptr) img->sprite = sprite;
}

void setChildActive(engine::GameObject* obj, const std::string& childName, bool bActive) {
  if (engine::GameObject* c = obj ? obj->findChild(childName) : nullptr) c->setActive(bActive);
}

// The stored size of a panel; on the first start the size it has as laid out, which is stored.
engine::Vec2 settlePanelSize(engine::GameObject* panel, Side side) {
  const bool bCarriages = side == Side::Carriages;
  const int w = bCarriages ? UserPref::getCarriagePanelWidth() : UserPref::getVillagePanelWidth();
  const int h = bCarriages ? UserPref::getCarriagePanelHeight() : UserPref::getVillagePanelHeight();
  if (w <= 0 || h <= 0) {
    const engine::Vec2 size = MyUtils::getBoundarySize(panel);
    if (bCarriages) {
      UserPref::setCarriagePanelWidth(size.x);
      UserPref::setCarriagePanelHeight(size.y);
    } else {
      UserPref::setVillagePanelWidth(size.x);
      UserPref::setVillagePanelHeight(size.y);
    }
    // Cut to whole numbers, as the stored sizes are read as int: 250.6 counts as 250.
    return {static_cast<float>(static_cast<int>(size.x)), static_cast<float>(static_cast<int>(size.y))};
  }
  const engine::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
  // The panel is set to the stored size, so whoever changes the size must store it before coming
  // here.
  MyUtilsLayout::setUISize(panel, size);
  return size;
}

}  // namespace

// --- Blocks ---

void MapScene::initCarriageBlocks() {
  engine::GameObject* panel = carriagesPanel.get();
  engine::GameObject* tmpl = panel ? panel->findChild("Template Block") : nullptr;
  engine::GameObject* display = displayPanelOf(panel);
  if (!tmpl || !display) return;
  tmpl->setActive(false);
  const engine::Vec2 size = settlePanelSize(panel, Side::Carriages);
  const engine::Vec2 bs = MyUtils::getBoundarySize(tmpl);
  const int n = MapSidePanels::blocksPerRow(size.x, bs.x);
  std::shared_ptr<GameData> gd = GameData::Instance;
  const int count = gd ? static_cast<int>(gd->carriages.size()) : 0;
  // Every arrival at a stop asks for the blocks again: the same carriages keep their blocks, only
  // their texts and icons change, so a busy map does not rebuild fifty blocks a frame.
  std::vector<engine::GameObject*> blocks = liveChildren(display);
  // A different count drops all the old blocks, and the null slots make the loop clone new ones.
  // Without game data the count is 0 and the list is just emptied.
  if (static_cast<int>(blocks.size()) != count) {
    clearBlocks(display);
    blocks.assign(static_cast<size_t>(count), nullptr);
  }
  // Block i belongs to carriage i. A reused block is placed anew as well, because a changed panel
  // width changes the blocks per row.
  for (int i = 0; i < count; ++i) {
    const std::shared_ptr<Carriage>& cr = gd->carriages[static_cast<size_t>(i)];
    engine::GameObject*& slot = blocks[static_cast<size_t>(i)];
    if (!cr) {
      if (slot) slot->setActive(false);
      continue;
    }
    if (!slot) slot = &engine::cloneObject(*tmpl, display, false);
    engine::GameObject& block = *slot;
    block.setName("Carriage " + std::to_string(i + 1));
    dialog_ui::setUiLocalPosition(&block, MapSidePanels::blockPosition(i, n, bs));
    fillCarriageBlock(block, *cr, i);
  }
  MyUtilsLayout::setUIHeight(display, bs.y * static_cast<float>(MapSidePanels::rows(count, n)));
}

// The short way for one changed carriage: finds its index and refills that block, or falls back to
// initCarriageBlocks when blocks and carriages do not match up.
void MapScene::updateCarriageBlock(const Carriage& carriage) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  const std::vector<engine::GameObject*> blocks = liveChildren(displayPanelOf(carriagesPanel.get()));
  if (!gd || blocks.size() != gd->carriages.size()) {
    initCarriageBlocks();
    return;
  }
  // One carriage's arrival changes its own block only: the others and the layout stay.
  for (size_t i = 0; i < gd->carriages.size(); ++i) {
    // Compares addresses, so the caller must pass the object held by gd->carriages; a copy is not
    // found and ends in the full refresh.
    if (gd->carriages[i].get() != &carriage) continue;
    fillCarriageBlock(*blocks[i], carriage, static_cast<int>(i));
    return;
  }
  initCarriageBlocks();
}

// Hides parts as well as showing them, because a reused block still carries its last state. Name
// and position are left to initCarriageBlocks.
void MapScene::fillCarriageBlock(engine::GameObject& block, const Carriage& cr, int index) {
  setChildSprite(&block, "Image", cr.sprite());
  MyUtilsSprite::changeChildText(&block, cr.name, "Name");
  setChildActive(&block, "Remain Points Panel", cr.upgradePts > 0);
  if (cr.upgradePts > 0)
    MyUtilsSprite::changeChildText(block.findChild("Remain Points Panel"), std::to_string(cr.upgradePts),
                                   "Text");
  // At most one of the three icons shows: idle comes first, then a trade route in progress, then a
  // destination. A carriage with none of these shows no icon.
  const bool bIdle = cr.isIdle();
  const bool bRouting = !bIdle && cr.routerStatus == Carriage::TradeRouterStatus::Processing;
  setChildActive(&block, "Icon Idle", bIdle);
  setChildActive(&block, "Icon Processing Router", bRouting);
  setChildActive(&block, "Icon Moving Dest", !bIdle && !bRouting && cr.hasDestination());
  // The button carries the index from 0, while the block's name counts from 1: "Carriage 3" has
  // parameter 2.
  if (auto* b = block.getComponent<MyButton>()) b->targetMethodParam = index;
  block.setActive(true);
}

// Rebuilds all the blocks on each call, so swapping one favourite for another, which leaves the
// count as it was, also shows.
void MapScene::initVillageBlocks() {
  engine::GameObject* panel = villagesPanel.get();
  engine::GameObject* tmpl = panel ? panel->findChild("Template Block") : nullptr;
  engine::GameObject* display = displayPanelOf(panel);
  if (!tmpl || !display) return;
  tmpl->setActive(false);
  const engine::Vec2 size = settlePanelSize(panel, Side::Villages);
  clearBlocks(display);
  const engine::Vec2 bs = MyUtils::getBoundarySize(tmpl);
  const int n = MapSidePanels::blocksPerRow(size.x, bs.x);
  std::shared_ptr<GameData> gd = GameData::Instance;
  const std::vector<std::shared_ptr<Village>> list =
      gd ? gd->getFavoriteVillageList() : std::vector<std::shared_ptr<Village>>{};
  // Counts the blocks made, not the list entries, so an empty entry leaves no gap in the grid.
  int i = 0;
  for (const auto& v : list) {
    if (!v) continue;
    engine::GameObject& block = engine::cloneObject(*tmpl, display, false);
    block.setName("Village " + std::to_string(i + 1));
    dialog_ui::setUiLocalPosition(&block, MapSidePanels::blockPosition(i, n, bs));
    setChildSprite(&block, "Image", v->sprite());
    MyUtilsSprite::changeChildText(&block, v->name(), "Name");
    // The parameter is the village's own index, not its place among the favourites.
    if (auto* b = block.getComponent<MyButton>()) b->targetMethodParam = v->index;
    block.setActive(true);
    ++i;
  }
  // One block height per village, even when several share a row.
  MyUtilsLayout::setUIHeight(display, bs.y * static_cast<float>(i));
  // Puts a scrolled list back to its start. initCarriageBlocks leaves the scroll position alone,
  // so arrivals do not make that list jump.
  dialog_ui::setUiLocalPosition(display, {0.0f, 0.0f});
}

void MapScene::didUpdateFavoriteVillages() {
  initVillageBlocks();
}

// Gives null when the index is out of range or the panel is missing. A rebuild destroys the
// blocks, so fetch the pointer anew rather than keep it.
engine::GameObject* MapScene::getCarriageBlock(int index) {
  const std::vector<engine::GameObject*> blocks = liveChildren(displayPanelOf(carriagesPanel.get()));
  if (index < 0 || index >= static_cast<int>(blocks.size())) return nullptr;
  return blocks[static_cast<size_t>(index)];
}

void MapScene::highlightCarriageBlock(engine::GameObject* block) {
  setChildActive(block, "Halo", true);
}

void MapScene::unhighlightCarriageBlock(engine::GameObject* block) {
  setChildActive(block, "Halo", false);
}

// --- Sizes ---

void MapScene::doAdjustUI() {
  bAdjustingUI = !bAdjustingUI;
  updateAdjustUIPanel(carriagesPanel.get(), bAdjustingUI);
  updateAdjustUIPanel(villagesPanel.get(), bAdjustingUI);
  hidePopCarriageUIPanel();
}

void MapScene::updateAdjustUIPanel(engine::GameObject* panel, bool bVisible) {
  setChildActive(panel, "Adjust UI Panel", bVisible);
  // Only the blocks lie over the map; the panel's own ground shows the size being set.
  if (auto* img = panel ? panel->getComponent<engine::Image>() : nullptr) img->setEnabled(bVisible);
}

// The pressed button tells which panel is meant: its parent is the strip, and the strip's parent
// is the panel. The layout must keep this nesting.
void MapScene::doAdjustPanelSize(int param) {
  engine::GameObject* btn = MyUtils::getSelectedGUI();
  engine::GameObject* strip = btn ? btn->parent() : nullptr;
  engine::GameObject* panel = strip ? strip->parent() : nullptr;
  if (!panel) {
    logWarning("doAdjustPanelSize: no panel for the pressed button!");
    return;
  }
  const Side side = panel == carriagesPanel.get()  ? Side::Carriages
                    : panel == villagesPanel.get() ? Side::Villages
                                                   : Side::Other;
  // The panel hangs from its top: it may grow down to the strip's height above the screen's bottom.
  const float maxHeight = panel->position().y - MyUtils::getBoundarySize(strip).y;
  // With the panel at y 700 and a strip 60 high, maxHeight is 640. A panel of neither side comes
  // back unchanged and is not stored.
  const engine::Vec2 size =
      MapSidePanels::adjustedSize(side, param, MyUtilsLayout::getUISize(panel), maxHeight);
  MyUtilsLayout::setUISize(panel, size);
  if (side == Side::Carriages) {
    hidePopCarriageUIPanel();
    // Stored before the blocks are laid out: settlePanelSize sets the panel to the stored size, so
    // the other order would undo the step just made.
    UserPref::setCarriagePanelWidth(size.x);
    UserPref::setCarriagePanelHeight(size.y);
    initCarriageBlocks();
  } else if (side == Side::Villages) {
    hidePopCarriageUIPanel();
    UserPref::setVillagePanelWidth(size.x);
    UserPref::setVillagePanelHeight(size.y);
    initVillageBlocks();
  }
  // The note's edges come from the stored widths, so this runs after they are saved.
  updatePinnedMessage();
}

// --- The pinned note ---

void MapScene::updatePinnedMessage() {
  engine::GameObject* panel = pinnedMsgPanel.get();
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (!panel || !gd) return;
  if (!gd->pinnedNoteGuid || gd->pinnedNoteGuid->empty()) {
    panel->setActive(false);
    return;
  }
  std::shared_ptr<Note> note = gd->getNote(*gd->pinnedNoteGuid);
  if (!note) {
    logWarning("cannot get note data! guid: " + *gd->pinnedNoteGuid);
    return;
  }
  panel->setActive(true);
  // The note fills the space between the side panels: a stored carriage width of 240 puts its left
  // inset at 240 + PINNED_MSG_PANEL_GAP, and the village width sets the right one likewise.
  MyUtilsLayout::setRTLeftRight(panel,
                                static_cast<float>(UserPref::getCarriagePanelWidth()) + PINNED_MSG_PANEL_GAP,
                                static_cast<float>(UserPref::getVillagePanelWidth()) + PINNED_MSG_PANEL_GAP);
  std::string text = note->message.value_or("");
  // A quest note is headed by its village's name. providerVillageIdx is one higher than the index
  // getVillage takes, so 5 is fetched as 4; a village not found leaves the text bare.
  if (note->type == Note::Type::Quest)
    if (std::shared_ptr<Village> v = gd->getVillage(note->providerVillageIdx - 1))
      text = "(" + v->name() + ")" + text;
  engine::GameObject* display = displayPanelOf(panel);
  engine::GameObject* label = display ? display->findChild("Text") : nullptr;
  if (!label) return;
  if (auto* t = label->getComponent<engine::Text>()) t->setText(text);
  // Measured after setText, since the height depends on the new text.
  MyUtilsLayout::setUIHeight(display, MyUtilsLayout::getActualHeight(label));
}

void MapScene::doClickPinnedMsg() {
  if (bZoomOutMode) return;
  resetSelectedObj();
  hidePopMenu(true);
  hidePopCarriageUIPanel();
  updatePinnedMsgLocationButton(true);
  // The button hides a second after the last touch.
  stopDelayProcess(PINNED_MSG_LOCATION_DELAY_KEY);
  // The key lets the next click cancel this call; otherwise the first click's timer would hide the
  // button too soon after a second one.
  delayProcess(
      PINNED_MSG_LOCATION_DURATION,
      [self = engine::Ref<MapScene>(this)] {
        if (self) self->updatePinnedMsgLocationButton(false);
      },
      PINNED_MSG_LOCATION_DELAY_KEY);
}

// Looks for the map event named by targetGuid, else the target village, else the village that
// provided the note. A guid whose event is not found logs a warning and does not fall back to a
// village.
void MapScene::doNavigatePinnedMsg() {
  std::shared_ptr<GameData> gd = GameData::Instance;
  if (std::shared_ptr<Note> note = gd ? gd->getPinnedNote() : nullptr) {
    if (note->targetGuid && !note->targetGuid->empty()) {
      if (std::shared_ptr<MapEvent> ev = gd->getMapEventByGuid(*note->targetGuid))
        moveCamera(getGridPos(ev->axis));
      else
        logWarning("cannot get the map event data!");
    } else {
      const int idx = note->targetVillageIdx > 0 ? note->targetVillageIdx : note->providerVillageIdx;
      if (!moveCameraToVillage(idx)) {
        growl("S_POPMSG_NAVIGATE_FAILED", false);
        SoundManager::playError(1);
      }
    }
  }
  // Hidden at once, whether or not the camera moved.
  updatePinnedMsgLocationButton(false);
}

void MapScene::updatePinnedMsgLocationButton(bool bVisible) {
  setChildActive(pinnedMsgPanel.get(), "Location Button", bVisible);
}
