// The game manager's save road: local files, the post to the server, the start-up load and adopting
// the server's record. What it shows or plays goes through the online services' screen hooks.
#include "world/game_manager_save.h"

#include "core/my_utils.h"
#include "core/string_utils.h"
#include "core/user_pref.h"
#include "core/utils_device.h"
#include "engine/files.h"
#include "framework/my_scene.h"
#include "framework/sound_manager.h"
#include "online/game_manager_account.h"
#include "online/online_ui.h"
#include "world/background_save.h"
#include "world/game_data.h"
#include "world/map_data.h"
#include "world/persistent_data.h"
#include "world/temp_data.h"

namespace {

void reportSaveFailure(const std::string& message, bool bQuiet,
                       const GameManagerSave::SaveCallback& callback) {
  OnlineUi& ui = OnlineUi::get();
  if (bQuiet) {
    ui.growl(message);
    ui.playError(2);
  } else {
    ui.alert(message, nullptr);
    ui.playErrorBig();
  }
  if (callback) callback(-1);
}

// A dir for a record's file, made when missing; false (logged) when it cannot be.
bool haveDir(const std::string& dir) {
  if (engine::Files::isDir(dir) || engine::Files::createDirs(dir)) return true;
  MyUtils::logWarning("get an exception: " + engine::Files::lastError());
  return false;
}

// The local save of a quiet moment: the records are taken now, as the game is, and written off the
// frame; the same files, names and order as saveLocalData.
void saveLocalDataInBackground() {
  std::vector<BackgroundSave::File> files;
  if (!GameData::Instance) {
    MyUtils::logWarning("there is no instance existed! can't save data...");
  } else if (haveDir(GameData::getDirPath())) {
    if (TempData* td = TempData::Instance()) {
      GameData::Instance->playElaspedSeconds +=
          static_cast<float>(MyUtils::getElapsedSeconds(td->lastSavePlayTime));
      td->lastSavePlayTime = MyUtils::getNowDate();
    }
    // As GameData::save: a new game's seed is drawn before its first write.
    GameData::Instance->generateSeed(false);
    const std::string path = GameData::getFilePath();
    files.push_back({path, GameData::Instance->toJSON(), [path](bool ok, const std::string& error) {
                       if (ok) {
                         MyUtils::log("save game data... filePath: " + path);
                         GameData::deleteOldFiles(path);
                       } else {
                         MyUtils::logWarning("get an exception: " + error);
                       }
                       MyUtils::log(std::string("##### save game data! result: ") + (ok ? "True" : "False"));
                     }});
  }
  auto warnOnly = [](bool ok, const std::string& error) {
    if (!ok) MyUtils::logWarning("get an exception: " + error);
  };
  if (PersistentData::Instance && haveDir(PersistentData::getDirPath()))
    files.push_back({PersistentData::getFilePath(), PersistentData::Instance->toJSON(), warnOnly});
  if (MapData::Instance && haveDir(MapData::getDirPath()))
    files.push_back({MapData::getFilePath(), MapData::Instance->toJSON(), warnOnly});
  if (!files.empty()) BackgroundSave::save(std::move(files));
}

}  // namespace

void GameManagerSave::saveData(SaveCallback callback, bool bShowSavingMask, bool bQuiet) {
  if (bShowSavingMask) {
    if (MyScene* scene = MyScene::getCurrScene()) scene->showSavingMaskBlock(true);
  }
  if (!UserPref::getUserId().empty()) {
    saveToServer(std::move(callback), bQuiet);
    return;
  }
  if (bQuiet && !callback) {
    saveLocalDataInBackground();
  } else {
    saveLocalData();
  }
  if (!bQuiet) {
    OnlineUi::get().playGet(2);
    if (OnlineUi::get().hasCurrentScene()) OnlineUi::get().growl("System/S_SYS_SAVE_DATA_SUCCESS");
  }
  GameManagerAccount::didSaveLocally(std::move(callback));
}

void GameManagerSave::saveToServer(SaveCallback callback, bool bQuiet) {
  const std::string uid = UserPref::getUserId();
  const std::string token = UserPref::getToken();
  if (uid.empty() || token.empty() || !UserPref::isVerifiedAccount()) {
    // The local files never depend on the account: only the post needs it.
    saveLocalData();
    const std::string message = MyUtils::getString("System/S_SYS_SAVE_DATA_TO_SERVER_FAILED",
                                                   MyUtils::getString("System/S_SYS_CANNOT_ACCESS_UID"));
    reportSaveFailure(message, bQuiet, callback);
    return;
  }
  if (!GameData::Instance) {
    reportSaveFailure("S_SYS_INTERNAL_ERROR_SHORT", bQuiet, callback);
    return;
  }
  saveLocalData();
  const std::string json = GameData::getJsonString(false);
  if (!bQuiet) {
    OnlineUi::get().showLoadingIndicator();
    OnlineUi::get().showAlertMask();
  }
  GameManagerAccount::sendRecordToServer(json, bQuiet, std::move(callback));
}

void GameManagerSave::saveLocalData() {
  // After any save still being written, so the newest file is this one.
  BackgroundSave::wait();
  GameData::save();
  PersistentData::save();
  MapData::save();
}

bool GameManagerSave::loadLocalData(bool bRetry) {
  BackgroundSave::wait();
  // Once per run (and data folder), before anything is written: what interrupted writes left goes.
  if (tempsClearedIn != engine::Files::dataDir()) {
    tempsClearedIn = engine::Files::dataDir();
    for (const std::string& dir : {engine::Files::dataDir(), GameData::getDirPath(),
                                   PersistentData::getDirPath(), MapData::getDirPath()}) {
      if (const int n = engine::Files::removeStaleTemps(dir); n > 0)
        MyUtils::log("removed " + std::to_string(n) + " unfinished temporary files in " + dir);
    }
  }
  GameData::load(0, bRetry, false);
  if (GameData::Instance) {
    processCheckVersionRoutine();
    PersistentData::load(false);
    MapData::load(false);
    return true;
  }
  MyUtils::logWarning("load game data failed!!");
  bool bAlerted = false;
  if (bRetry) {
    OnlineUi::get().alert("S_SYS_GAME_DATA_BROKEN", nullptr);
    OnlineUi::get().playErrorBig();
    bAlerted = true;
    for (int attempt = 1; attempt <= 2; ++attempt) {
      MyUtils::log("#### load file index: " + std::to_string(attempt));
      GameData::load(attempt, true, false);
      if (GameData::Instance) {
        processCheckVersionRoutine();
        MyUtils::log("has restore game data from index: " + std::to_string(attempt));
        break;
      }
    }
  }
  if (!GameData::Instance) {
    // No file gave a game: play on with a new one in memory; the broken files stay on disk.
    GameData::reset();
    if (!bAlerted) {
      OnlineUi::get().alert("S_SYS_GAME_DATA_BROKEN", nullptr);
      OnlineUi::get().playErrorBig();
    }
  }
  PersistentData::load(false);
  MapData::load(false);
  return false;
}

void GameManagerSave::processCheckVersionRoutine() {
  if (!GameData::Instance) {
    MyUtils::logError("there is no game data!");
    return;
  }
  GameData::Instance->applicationVersion = MyUtilsDevice::getCurrVersion();
}

void GameManagerSave::resetData(bool bIncludePersistentData) {
  MyUtils::log("reset data!");
  if (bIncludePersistentData) PersistentData::reset();
  GameData::reset();
  TempData::reset();
}

bool GameManagerSave::parsePlayerRecord(const JSONNode& data, bool bSilent) {
  // The record is adopted for the title scene's login flow only.
  MyScene* title = MyScene::getTitleScene();
  if (!title) {
    MyUtils::logWarning("scene is null!");
    OnlineUi::get().playErrorBig();
    return false;
  }
  engine::Ref<MyScene> titleRef(title);
  TempData* td = TempData::Instance();
  if (td && td->bSkipParseRecord) {
    td->bSkipParseRecord = false;
    MyUtils::log("skip parse player record...");
    title->didLogin(false);
    return false;
  }
  bool ok = false;
  if (!data.isObject() || !data.has("record")) {
    MyUtils::logWarning("there is no record!");
  } else {
    const std::optional<std::string> json = StringUtils::decompress(data["record"].asString());
    JSONNode record;
    std::string error;
    if (!json || !JSONNode::parse(*json, record, &error) || !record.isObject()) {
      MyUtils::logWarning("e: " + (json ? error : std::string("the record cannot be decompressed")));
    } else {
      const float serverSeconds = record["playElaspedSeconds"].asFloat();
      std::shared_ptr<GameData> local = GameData::Instance;
      if (local && local->playElaspedSeconds > serverSeconds) {
        // Newer progress on this device is never thrown away: keep it and send it up instead.
        MyUtils::log("the local game has played longer; keep it and save it to the server");
        saveToServer(nullptr, true);
        if (MyScene* t = titleRef.get()) t->didLogin(false);
        return true;
      }
      ok = GameData::parseJsonData(record);
    }
  }
  if (!ok) {
    if (!bSilent) OnlineUi::get().alert("System/S_SYS_LOAD_DATA_FROM_SERVER_FAILED", nullptr);
    OnlineUi::get().playErrorBig();
    return false;
  }
  processCheckVersionRoutine();
  PersistentData::load(false);
  MapData::load(false);
  saveLocalData();
  if (!bSilent) OnlineUi::get().growl("System/S_SYS_LOAD_DATA_FROM_SERVER_SUCCESS");
  SoundManager::playBeep(1);
  if (MyScene* t = titleRef.get()) t->didLogin(false);
  return true;
}
