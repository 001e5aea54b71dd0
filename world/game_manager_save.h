#pragma once
// The game manager's save road: the local files, the post to the server, the start-up load, the
// version stamp, a new game and adopting the server's record (world/game_manager_save.cpp). The local
// files of a quiet save are written by the background worker (world/background_save.h).
#include <functional>
#include <string>

#include "core/json_node.h"

struct GameManagerSave {
  // Called with 0 on success, the server's code or -1 on failure.
  using SaveCallback = std::function<void(int)>;
  static void saveData(SaveCallback callback, bool bShowSavingMask, bool bQuiet);
  static void saveToServer(SaveCallback callback, bool bQuiet);
  static void saveLocalData();
  static bool loadLocalData(bool bRetry);
  static void processCheckVersionRoutine();
  static void resetData(bool bIncludePersistentData);
  static bool parsePlayerRecord(const JSONNode& data, bool bSilent);

 private:
  // The data folder whose unfinished temporary files the first load of a run removed.
  static inline std::string tempsClearedIn;
};
