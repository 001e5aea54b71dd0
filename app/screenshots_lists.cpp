// Pictures of the map's lists, the item search, the notebook, the daily reward, the return notice
// and the message log, over a late game.
#include <memory>
#include <string>

#include "app/screenshots.h"
#include "core/my_utils.h"
#include "core/user_pref.h"
#include "dialogs/carriage_list_dialog.h"
#include "dialogs/daily_reward_dialog.h"
#include "dialogs/message_list_dialog.h"
#include "dialogs/note_dialog.h"
#include "dialogs/notify_dialog.h"
#include "dialogs/search_item_dialog.h"
#include "dialogs/village_list_dialog.h"
#include "engine/clock.h"
#include "layouts/list_layouts.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/creature.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/note.h"
#include "world/temp_data.h"
#include "world/trade_rule.h"
#include "world/trade_spot.h"
#include "world/village.h"
#include "world/villager.h"

namespace {

using engine::testing::Harness;

// Fills the table of list pictures: each entry pairs a name and a scene with a lambda that puts
// the game into a known state and opens one window. The helpers share one path: load the late map,
// overwrite parts of the GameData singleton, then build and show the window. Loading has to come
// before those edits, since the edits work on the loaded villages and carriages. Helpers that open
// a window hand back its pointer, or null without a map, so that an entry can let time pass and
// then click inside it. The map pointer is borrowed and looked up anew on each call.
MapScene* map() {
  return MapScene::Instance.get();
}

// The late map with carriages that have run for a while: earnings, losses, levels and two routes.
void prepareTraders() {
  shots::prepareLateMap(false);
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  // Counts only the carriages that exist, so a null entry leaves no gap in the pattern of values.
  int i = 0;
  for (const auto& c : gd->carriages) {
    if (!c) continue;
    c->overallElapsedTime = 3600 * (2 + i % 5);
    // Every fourth carriage runs at a loss: for i = 3 it earned 900 against 2400 spent on goods
    // and 900 on upkeep, while i = 0 earned 40000 against 12000.
    c->earnedMoney = (i % 4 == 3) ? 900 : 40000 + 137500 * i;
    c->buyMoney = (i % 4 == 3) ? 2400 : 12000 + 8000 * i;
    c->maintainMoney = 300 * i;
    // 7 and 12 share no factor, so the levels run 1, 8, 3, 10, 5, 12 and so on, and twelve
    // carriages in a row all differ.
    c->level = 1 + (i * 7) % 12;
    ++i;
  }
  // Has to follow the loop, which gives this carriage 40000 + 137500 = 177500 and would overwrite
  // the larger sum.
  if (gd->carriages.size() > 1) gd->carriages[1]->earnedMoney = 2600000;
  if (!gd->carriages.empty()) {
    auto& c = gd->carriages.front();
    // Old stops go first, so the route consists of exactly the three added below.
    c->clearTradeSpots();
    const int keys[][2] = {{101, 0}, {102, 1}, {105, 0}};
    for (int stop = 0; stop < 3; ++stop) {
      // Stops 0, 1 and 2 take villages 0, 3 and 6, so the prepared map must hold at least seven
      // villages.
      auto spot = TradeSpot::getInstance(gd->villages[static_cast<size_t>(stop * 3)]->index);
      for (int slot = 0; slot < 3; ++slot) {
        auto r = TradeRule::getInstance();
        // The base key rotates with the stop and shifts by two per stop, so the stops carry
        // different sets: 101, 102, 105, then 104, 107, 103, then 109, 105, 106.
        r->itemKey = keys[(stop + slot) % 3][0] + stop * 2;
        r->number = 10;
        // Adding the stop to the flag mixes buying and selling: stop 0 sells only its second good,
        // stop 1 its second and third, stop 2 only its third.
        r->bSelling = (keys[(stop + slot) % 3][1] + stop) % 2 == 1;
        // Rules land on keys 0, 2 and 4, and the odd keys between them get none here.
        spot->ruleDic.set(slot * 2, r);
      }
      c->addTradeSpot(spot);
    }
  }
}

// Sorting is stored as a user preference, so it is set before the window is built, and every
// caller sets it again instead of inheriting the mode of an earlier picture.
CarriageListDialog* carriages(int mode) {
  UserPref::setCarriageListSortingMode(static_cast<float>(mode));
  UserPref::setCarriageListSortingDir(false);
  prepareTraders();
  CarriageListDialog* d = map() ? ListLayouts::carriageList(*map()) : nullptr;
  if (d) d->show();
  return d;
}

// Visited villages with their tavern monsters, a quest or an attack here and there.
void prepareVillages() {
  shots::prepareLateMap(false);
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  int i = 0;
  for (const auto& v : gd->villages) {
    // Villages 0, 3, 6 and so on ask for two workers more than they have people; those with a
    // population of 2 or less keep their own demand.
    if (i % 3 == 0 && v->population > 2) v->reqWorkers = v->population + 2;
    if (i == 2) v->bUnderAttack = true;
    if (i == 0) {
      v->clearMonsters();
      // Kind cycles through 1, 2, 3 while the second key argument rises every three monsters, so
      // the seven pairs all differ; m = 4 gives kind 2, second argument 2 and rarity 1.
      for (int m = 0; m < 7; ++m)
        v->addMonster(Creature::getInstance(Creature::getKey(Creature::Kind(1 + m % 3), 1 + m / 3),
                                            static_cast<Creature::Rarity>(1 + m % 4)));
    }
    ++i;
  }
}

VillageListDialog* villages(int mode) {
  UserPref::setVillageListSortingMode(static_cast<float>(mode));
  UserPref::setVillageListSortingDir(false);
  prepareVillages();
  VillageListDialog* d = map() ? ListLayouts::villageList(*map()) : nullptr;
  if (d) d->show();
  return d;
}

SearchItemDialog* search() {
  shots::prepareLateMap(false);
  SearchItemDialog* d = map() ? ListLayouts::searchItem(*map()) : nullptr;
  if (d) d->show();
  return d;
}

NoteDialog* notes() {
  shots::prepareLateMap(false);
  GameData* gd = GameData::Instance.get();
  if (!gd || !map()) return nullptr;
  // Notes kept from an earlier state would mix with the four below.
  gd->clearNotes();
  using Mode = Villager::EvaluateMode;
  const struct {
    Note::Type type;
    int provider, target;
    // Villager messages are optional; a missing one becomes an empty text and the note is still
    // added.
    std::string message;
  } list[] = {
      {Note::Type::Recipe, 3, 0, Villager::getMessage(Mode::High_Price_Item, 3, 103).value_or("")},
      {Note::Type::Quest, 5, 7,
       MyUtils::getString("Special/S_QUEST_DESC_PURCHASE", Item::getNameByKey(104), 20, "")},
      {Note::Type::Recipe, 8, 0, Villager::getMessage(Mode::Locked_Item, 8, 201).value_or("")},
      {Note::Type::Quest, 2, 11, MyUtils::getString("Special/S_QUEST_DESC_HIRE", "", 3)},
  };
  int i = 0;
  for (const auto& n : list) {
    // Time moves on before each note, so no two are created at the same clock reading.
    engine::Clock::advance(900);
    auto note = Note::getInstance(n.type, "shot-note-" + std::to_string(i++));
    note->providerVillageIdx = n.provider;
    note->providerKey = 101;
    note->targetVillageIdx = n.target;
    note->message = n.message;
    gd->addNote(note);
  }
  // Matches the guid built in the loop for the second entry, the purchase quest; reordering the
  // list changes which note is pinned.
  gd->pinnedNoteGuid = "shot-note-1";
  NoteDialog* d = ListLayouts::note(*map());
  if (d) d->show();
  return d;
}

const ShotRegistrar kListShots({
    {"lists_carriages", "MapScene", 1.0, [](Harness&) { carriages(0); }},
    // Four guards level up at once: two toasts show above the window, the other two wait their turn.
    {"lists_carriages_toasts", "MapScene", 0.3,
     [](Harness& h) {
       carriages(0);
       h.advance(0.6);
       const char* names[] = {"Bone Rat", "Storm Roc", "Glacier Titan", "Ember Fox"};
       for (const char* n : names)
         if (MapScene* m = map()) m->growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_LEVEL_UP", n));
     }},
    {"lists_carriages_earnings", "MapScene", 1.0, [](Harness&) { carriages(1); }},
    {"lists_carriages_level", "MapScene", 1.0, [](Harness&) { carriages(2); }},
    {"lists_carriage_route", "MapScene", 0.6,
     [](Harness& h) {
       if (CarriageListDialog* d = carriages(0)) {
         h.advance(0.6);
         d->doClickBlock(0);
       }
     }},
    {"lists_villages", "MapScene", 1.0, [](Harness&) { villages(0); }},
    {"lists_villages_prosperity", "MapScene", 1.0, [](Harness&) { villages(2); }},
    {"lists_villages_details", "MapScene", 1.0,
     [](Harness&) {
       if (VillageListDialog* d = villages(0)) d->doSwitchDataDisplay();
     }},
    {"lists_village_monsters", "MapScene", 0.6,
     [](Harness& h) {
       VillageListDialog* d = villages(0);
       if (!d) return;
       h.advance(0.6);
       d->doSwitchDataDisplay();
       h.advance(0.6);
       // The path names a child inside the first block; the empty check must come first, as
       // front() needs at least one element.
       if (d->displayPanel && !d->displayPanel->children().empty())
         d->viewMonstersOf(d->displayPanel->children().front()->findChild("Info Panel 2/Monster Number"));
     }},
    {"lists_search", "MapScene", 1.0, [](Harness&) { search(); }},
    {"lists_search_compare", "MapScene", 0.6,
     [](Harness& h) {
       SearchItemDialog* d = search();
       GameData* gd = GameData::Instance.get();
       if (!d || !gd) return;
       h.advance(0.6);
       // The good that the most villages make or use.
       int pick = 0, most = -1;
       // A village adds 1 if the good is unlocked there, plus its ingredient count, so unlocked
       // with two uses counts 3. Starting from -1 lets even a good with a count of 0 be picked,
       // and a tie keeps the earlier key. With no unlocked goods pick stays 0 and nothing is
       // clicked.
       for (int key : gd->getUnlockedItemList()) {
         int n = 0;
         for (const auto& v : gd->villages)
           n += (v->isItemUnlocked(key) ? 1 : 0) + v->getItemIsIngredientCount(key);
         if (n > most) {
           most = n;
           pick = key;
         }
       }
       if (pick > 0) d->doClickBlock(pick);
     }},
    {"lists_notes", "MapScene", 1.0, [](Harness&) { notes(); }},
    {"lists_notes_actions", "MapScene", 0.6,
     [](Harness& h) {
       NoteDialog* d = notes();
       if (!d) return;
       h.advance(0.6);
       d->doClickBlock(1);
     }},
    {"lists_daily_reward", "MapScene", 1.0,
     [](Harness&) {
       shots::prepareLateMap(false);
       if (GameData* gd = GameData::Instance.get()) {
         gd->resetDailyReward(4);
         // Claims are marked after the reset, which could otherwise wipe them.
         gd->setDailyRewardClaimed(1, true);
         gd->setDailyRewardClaimed(2, true);
       }
       if (MapScene* s = map()) s->showDailyRewardDlg();
     }},
    {"lists_return_notice", "MapScene", 1.0,
     [](Harness&) {
       shots::prepareLateMap(false);
       // The amount must be stored before the notice opens, as the call that shows it is given no
       // figure.
       if (TempData* td = TempData::Instance())
         td->notifyDataDic.set(TempData::NotifyDataType::Earned_Money, 1284500);
       if (MapScene* s = map()) s->showNotifyDialog();
     }},
    {"lists_return_notice_loss", "MapScene", 1.0,
     [](Harness&) {
       shots::prepareLateMap(false);
       if (TempData* td = TempData::Instance())
         td->notifyDataDic.set(TempData::NotifyDataType::Earned_Money, -1200);
       if (MapScene* s = map()) s->showNotifyDialog();
     }},
    {"lists_messages", "MapScene", 1.5,
     [](Harness&) {
       shots::prepareLateMap(false);
       TempData* td = TempData::Instance();
       if (!td || !map()) return;
       GameData* gd = GameData::Instance.get();
       const std::string village = gd ? gd->villages[4]->name() : std::string();
       const std::string lines[] = {
           MyUtils::getString("S_NOTIF_TITLE_ARRIVED"),
           MyUtils::getString("Popup/S_POPMSG_ACHIEVE_QUEST", village),
           MyUtils::getString("S_NOTIF_EARNED_MONEY", 48200),
           MyUtils::getString("Popup/S_POPMSG_MONEY_IS_NOT_ENOUGH"),
           MyUtils::getString("Popup/S_POPMSG_NAVIGATE_FAILED"),
       };
       // Three rounds of five lines add fifteen messages to whatever the log already holds.
       for (int round = 0; round < 3; ++round)
         for (const std::string& l : lines) td->addMessage(l);
       if (MessageListDialog* d = ListLayouts::messageList(*map())) d->show();
     }},
});

// --- Empty lists: no note kept, no message yet.
const ShotRegistrar kEmptyListShots({
    {"lists_notes_empty", "MapScene", 1.0,
     [](Harness&) {
       shots::prepareLateMap(false);
       GameData* gd = GameData::Instance.get();
       if (!gd || !map()) return;
       gd->clearNotes();
       // The pin is stored apart from the notes, so it is dropped explicitly; otherwise it could
       // still name a note that is gone.
       gd->pinnedNoteGuid.reset();
       if (NoteDialog* d = ListLayouts::note(*map())) d->show();
     }},
    {"lists_messages_empty", "MapScene", 1.0,
     [](Harness&) {
       shots::prepareLateMap(false);
       // Clearing comes after the map is prepared, so messages logged during that step go too.
       if (TempData* td = TempData::Instance()) td->clearMessage();
       if (MessageListDialog* d = map() ? ListLayouts::messageList(*map()) : nullptr) d->show();
     }},
});

}  // namespace
