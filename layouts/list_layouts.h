#pragma once
// The map's list windows (item search, carriage list, village list, message log), the daily reward
// and the return notice, and the note window that every game scene shows. Each is built on the
// scene's canvas the first time it is asked for and kept there for the scene's life.
#include "layouts/block_grid.h"

class BaseScene;
class CarriageListDialog;
class DailyRewardDialog;
class MessageListDialog;
class NoteDialog;
class ReturnNotifyDialog;
class SearchItemDialog;
class VillageListDialog;

// Where the list windows' detail rows sit.
struct ListGrids {
  static constexpr BlockGrid searchVillages{.left = 15.0f, .top = 8.0f, .bottom = 8.0f};
  static constexpr BlockGrid carriageStops{.left = 10.0f, .top = 10.0f, .bottom = 10.0f};
  static constexpr BlockGrid villageMonsters{
      .columns = 3, .gapX = 15.0f, .left = 15.0f, .top = 8.0f, .bottom = 8.0f};
};

struct ListLayouts {
  static SearchItemDialog* searchItem(BaseScene& scene);
  static CarriageListDialog* carriageList(BaseScene& scene);
  static VillageListDialog* villageList(BaseScene& scene);
  static NoteDialog* note(BaseScene& scene);
  static DailyRewardDialog* dailyReward(BaseScene& scene);
  static ReturnNotifyDialog* returnNotify(BaseScene& scene);
  static MessageListDialog* messageList(BaseScene& scene);
};
