// Pictures of the world map's interaction: a carriage's pop menu, moving mode, the side panels with
// the pinned note and their size strips, the short panel beside a carriage block, the info panels of
// the views, the pause, the saving mask and a list of tips in the description window.
#include <string>
#include <vector>

#include "app/screenshots.h"
#include "core/my_utils.h"
#include "engine/ui/event_system.h"
#include "framework/camera_follow.h"
#include "framework/pop_desc_dialog.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/note.h"
#include "world/village.h"

namespace {

using engine::testing::Harness;

void favourites() {
  if (GameData* gd = GameData::Instance.get())
    for (size_t i : {2u, 6u, 14u, 21u})
      if (i < gd->villages.size()) gd->villages[i]->bFavorite = true;
}

// A quest note of the village, pinned. The saved game outlives a picture, so every picture of this
// file sets the same state.
void pinNote(int villageIdx) {
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  const std::string guid = "pinned-quest-note";
  std::shared_ptr<Note> note = gd->getNote(guid);
  if (!note) {
    note = Note::getInstance(Note::Type::Quest, guid);
    gd->addNote(note);
  }
  note->providerVillageIdx = villageIdx;
  note->message = MyUtils::getString("Special/S_QUEST_DESC_HIRE", "", 3);
  gd->pinnedNoteGuid = note->guid();
}

// The late map with favourite villages and a pinned note, and a moment for the carriages to touch
// their villages.
MapScene* lateMap(Harness& h) {
  // The map may still be loading.
  for (int i = 0; i < 40 && !MapScene::Instance; ++i) h.advance(0.1);
  favourites();
  shots::prepareLateMap(false);
  pinNote(15);
  MapScene* s = MapScene::Instance.get();
  if (s) {
    s->initVillageBlocks();
    s->updatePinnedMessage();
  }
  h.advance(0.3);
  return s;
}

// The carriage standing at the village the camera looks at.
CarriageView* carriageInView(MapScene& s) {
  return s.carriageList.size() > 14 ? s.carriageList[14].get() : nullptr;
}

// The camera put where the view lands at the screen point (pixels from the lower left).
void showAt(MapScene& s, engine::Vec2 world, engine::Vec2 screen) {
  const engine::Vec2 offset = (screen - s.getScreenSize() * 0.5f) * MyUtils::getPixelRatio();
  const engine::Vec2 cam = world - offset;
  if (SmoothCamera2D* sc = s.getSmoothCamera()) sc->setTargetPosition({cam.x, cam.y, 0.0f});
  s.updateCameraPos(cam);
}

// The carriage at its village, clicked where the view shows it at the screen point.
void carriageMenuAt(Harness& h, engine::Vec2 screen) {
  MapScene* s = lateMap(h);
  CarriageView* cv = s ? carriageInView(*s) : nullptr;
  if (!cv) return;
  showAt(*s, cv->position(), screen);
  // The camera settles (at the world's edge it stops short) before the click.
  h.advance(0.5);
  s->didSelectObject(cv);
  s->didSelectCarriage(cv);
}

void villageMenuAt(Harness& h, engine::Vec2 screen) {
  MapScene* s = lateMap(h);
  CarriageView* cv = s ? carriageInView(*s) : nullptr;
  MapVillageView* vv = cv ? cv->contactingVillage.get() : nullptr;
  if (!vv) return;
  showAt(*s, vv->position(), screen);
  h.advance(0.5);
  s->didSelectObject(vv);
  s->didSelectVillage(vv);
}

const ShotRegistrar kMapInteractShots({
    // Near the top of the view the long menu opens below its carriage; in a corner, beside or above.
    {"map_pop_menu_top", "MapScene", 0.6,
     [](Harness& h) {
       const engine::Vec2 screen = MyUtils::getScreenSize();
       carriageMenuAt(h, {screen.x * 0.5f, screen.y - 110.0f});
     }},
    {"map_pop_menu_top_left", "MapScene", 0.6,
     [](Harness& h) {
       const engine::Vec2 screen = MyUtils::getScreenSize();
       carriageMenuAt(h, {200.0f, screen.y - 110.0f});
     }},
    {"map_pop_menu_middle_right", "MapScene", 0.6,
     [](Harness& h) {
       const engine::Vec2 screen = MyUtils::getScreenSize();
       carriageMenuAt(h, {screen.x - 40.0f, screen.y * 0.5f});
     }},
    {"map_pop_menu_bottom_right", "MapScene", 0.6,
     [](Harness& h) {
       const engine::Vec2 screen = MyUtils::getScreenSize();
       villageMenuAt(h, {screen.x - 40.0f, 40.0f});
     }},
    {"map_pop_menu_top_right", "MapScene", 0.6,
     [](Harness& h) {
       const engine::Vec2 screen = MyUtils::getScreenSize();
       villageMenuAt(h, {screen.x - 120.0f, screen.y - 110.0f});
     }},
    {"map_pop_menu", "MapScene", 0.6,
     [](Harness& h) {
       MapScene* s = lateMap(h);
       if (CarriageView* cv = s ? carriageInView(*s) : nullptr) {
         s->didSelectObject(cv);
         s->didSelectCarriage(cv);
       }
     }},
    {"map_moving_mode", "MapScene", 0.6,
     [](Harness& h) {
       MapScene* s = lateMap(h);
       if (CarriageView* cv = s ? carriageInView(*s) : nullptr) {
         s->didSelectObject(cv);
         s->doCmdMove();
       }
     }},
    {"map_side_panels", "MapScene", 0.6,
     [](Harness& h) {
       MapScene* s = lateMap(h);
       if (!s) return;
       s->doAdjustUI();
       s->doClickPinnedMsg();
     }},
    {"map_carriage_block_panel", "MapScene", 0.6,
     [](Harness& h) {
       MapScene* s = lateMap(h);
       if (!s) return;
       if (engine::GameObject* block = s->getCarriageBlock(2)) {
         engine::EventSystem::setSelectedGameObject(block);
         s->doClickCarriageBlock(2);
       }
     }},
    // The info button held: what each carriage and village on the screen carries.
    {"map_more_info", "MapScene", 0.8,
     [](Harness& h) {
       MapScene* s = lateMap(h);
       if (!s) return;
       if (CarriageView* cv = carriageInView(*s); cv && cv->dataobj) {
         int n = 0;
         for (int key : Item::getAllKeys())
           if (n < 6) cv->dataobj->incrItem(key, 4 + 3 * n, (4 + 3 * n) * Item::getBasePrice(key)), ++n;
       }
       s->showMoreInfo(nullptr);
     }},
    // The end of the escape chain: nothing open, the game pauses under its label.
    {"map_paused", "MapScene", 0.6,
     [](Harness& h) {
       if (MapScene* s = lateMap(h)) s->doSwitchPause();
     }},
    {"map_saving_mask", "MapScene", 0.3,
     [](Harness& h) {
       if (MapScene* s = lateMap(h)) s->showSavingMaskBlock(false);
     }},
    {"map_pop_desc", "MapScene", 0.6,
     [](Harness& h) {
       MapScene* s = lateMap(h);
       if (!s) return;
       std::vector<std::string> tips;
       for (const char* key : {"Tip/S_TIP_CLICK_CARRIAGE_BLOCK_AGAIN", "Tip/S_TIP_WILL_LOST_CHESTS",
                               "Tip/S_TIP_UPGARDE_CARRIAGE_REQ_POINTS", "Tip/S_TIP_CLICK_EVENT_TO_VIEW"})
         tips.push_back(MyUtils::getString(key));
       s->popDesc(tips, MyPopDescListingMode::Number);
     }},
});

// --- More states of the map: the dots of a carriage's way with the marker at its end, and the
// followers of a carriage on the move.

// The carriage in view sent through moving mode to open land `dx` cells east and `dy` south of it,
// as a click on the map sends it.
CarriageView* sendCarriage(Harness& h, int dx, int dy) {
  MapScene* s = lateMap(h);
  CarriageView* cv = s ? carriageInView(*s) : nullptr;
  if (!cv) return nullptr;
  const Cell from = s->getGridAxis(cv->position());
  Cell to = from;
  for (int step = 0; step < 6; ++step) {
    const Cell c{from.x + dx - step, from.y + dy};
    if (!s->checkCollision(c)) {
      to = c;
      break;
    }
  }
  s->didSelectObject(cv);
  s->doCmdMove();
  h.advance(0.5);
  s->processClickRoutine(s->getGridPos(to));
  return cv;
}

const ShotRegistrar kMapWayShots({
    {"map_path_dots", "MapScene", 0.4, [](Harness& h) { sendCarriage(h, 5, 2); }},
    // A few seconds on the road: the three followers of a carriage of four guard places trail it.
    {"map_followers", "MapScene", 4.0, [](Harness& h) { sendCarriage(h, 9, 1); }},
});

}  // namespace
