// Reloads the tables and lets every village pick up the new figures, keeping its own state.
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/village.h"

void GameManager::reloadVillagesData() {
  reloadStaticData();
  if (!GameData::Instance) return;
  for (const auto& v : GameData::Instance->villages)
    if (v) v->init(false);
}
