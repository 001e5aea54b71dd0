#pragma once
// TempData: the state scenes, dialogs, rules and the online code share during one run; never saved.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/const.h"
#include "core/dictionary.h"
#include "core/singleton.h"
#include "core/utils_time.h"
#include "engine/object_math.h"
#include "world/chest.h"
#include "world/coupon.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/trade_spot.h"

class Carriage;
class Village;

class TempData : public Singleton<TempData> {
 public:
  static constexpr int MAX_MESSAGE_LOGS = 100;
  // Kinds of amounts gathered for the return notice; Earned_Money is the only one.
  enum class NotifyDataType { Earned_Money = 0 };

  bool _bInitialized = false;
  bool bDidLoginAccount = false;
  bool bDidLoadNews = false;
  bool bHaveReturnApp = false;
  bool bShowingReLoginAlert = false;
  bool bClearMapFog = false;
  DateTime lastSavePlayTime = MyUtilsTime::getNowDate();
  DateTime lastEnterAppTime = MyUtilsTime::getNowDate();
  DateTime lastGetLoginSerialTime = DateTime::minValue();
  engine::Vec2 mapCenter{-9999.0f, -9999.0f};
  // The carriage whose route was copied, by guid (its list position moves when a carriage is sold);
  // empty when nothing is copied.
  std::string copiedCarriageGuid;
  std::optional<std::vector<std::shared_ptr<TradeSpot>>> copiedTradeSpotList;
  std::shared_ptr<TradeSpot> copiedSpot;
  bool bViewStoryFromMainScene = false;
  bool bLoadDataSuccess = false;
  std::optional<Dictionary<int, int>> tmpResultDic;
  Dictionary<NotifyDataType, int> notifyDataDic;
  int autoSaveCountDown = Const::AUTO_SAVE_DATA_INTERVAL;
  bool bOfflineMode = false;
  bool bSkipParseRecord = false;
  bool bCheckDeviceIdFailed = false;
  bool bAppEnterBackground = false;
  bool bCheckProgressByRealTime = true;
  bool bHasVisitedAllVillages = false;
  std::optional<std::string> lastSceneName;
  std::shared_ptr<Village> currVillage;
  std::shared_ptr<Carriage> currCarriage;
  Dictionary<Cell, std::shared_ptr<Chest>> chestDic;
  Dictionary<Cell, std::shared_ptr<MapLootSpot>> lootSpotDic;
  // Newest first.
  std::vector<std::shared_ptr<MessageLog>> msgList;

  TempData() { init(); }

  void init();
  static void reset();
  void _reset();
  // Clears the flags of one run (background, offline play, a skipped record, the re-login alert and
  // a failed device check) on the way back to the loading scene.
  void resetRunFlags();
  void clearMapCenter() { mapCenter = engine::Vec2{-9999.0f, -9999.0f}; }

  // The spot goes under its cell; with 20 stored, the one stored first leaves.
  bool addLootSpot(Cell cell, std::shared_ptr<MapLootSpot> spot);
  bool removeLootSpot(Cell cell);
  void clearLootSpots();
  bool addChest(Cell cell, int itemKey, int number, int worth);
  bool addChest(Cell cell, const Dictionary<int, int>& itemDic, const Dictionary<int, int>& itemWorthDic);
  bool addChest(Cell cell, Coupon::Type couponType);
  bool removeChest(Cell cell) { return chestDic.erase(cell) > 0; }
  void clearChests() { chestDic.clear(); }
  void addMessage(const std::string& msg);
  void clearMessage() { msgList.clear(); }
  std::vector<std::shared_ptr<MessageLog>>& getMessageList() { return msgList; }

  static void log(const std::string& text);
  static void logWarning(const std::string& text);
  static void logError(const std::string& text);

 private:
  // Cells of the stored loot spots in the order they were stored. The dictionary alone cannot tell:
  // a new key takes the slot of the last removed one.
  std::deque<Cell> _lootSpotOrder;
};
