#pragma once
// MapVillageView: one village on the world map: sprite, name, the not-visited panel, the stock in an
// info panel, the quest icon, and while an army attacks it the fighting effect and the count-down of
// the battle time. At set-up it surveys the land around the village (its landform) and a few
// walkable cells nearby.
#include <map>
#include <memory>
#include <string>

#include "core/const.h"
#include "engine/routine.h"
#include "scenes/map/map_object.h"

class HumanArmy;
class Village;

class MapVillageView : public MapObject {
 public:
  static constexpr int BATTLE_SECONDS = 86400;
  static constexpr int WALKABLE_CELLS = 5;
  static constexpr int WALKABLE_ATTEMPTS = 30;

  engine::Ref<engine::GameObject> itemTemplate;
  engine::Ref<engine::GameObject> notVisitedPanel;
  engine::Ref<engine::GameObject> effectLayer;
  engine::Ref<engine::GameObject> remainTimePanel;
  // Shown while the camera is zoomed out past its focused size, as large on the screen at every
  // such zoom: a village stays in sight when its picture has shrunk to a few pixels.
  engine::Ref<engine::GameObject> marker;
  engine::Ref<engine::TextMesh> lblRemainTime;
  std::shared_ptr<Village> dataobj;
  engine::RoutineHandle showingInfoRoutine;
  int remainTime = -1;

  void onCreated() override;
  void onRemoved() override;
  void init() override;
  void tick() override;
  void playSFX() override;
  bool didSelect() override;
  Cell getAxis() override;
  engine::Vec2 position() const override;
  void setPosition(engine::Vec2 pos) override;
  void updateDisplay() override;
  void showInfoPanel() override;
  // The first villages lie near the top of the map: their panel opens below them.
  bool opensInfoPanelBelow() const;
  // The world height of the info panel's middle and the panel's height once it shows the stock.
  float infoPanelY() const;
  float infoPanelHeight() const;

  bool isUnderAttack() const;
  void updateBattleRemainTime();
  void initLandform(bool bForce);
  void initNearbyWalkableAxis(bool bForce);
  std::map<Const::Terrain, int> getNearbyTerrain();
  void setAsVisited();
  void showMark();
  void hideMark();
  void highlightNearbyCells() {}
  void playFightingAnim(bool bPlaySFX, float duration);
  void removeFightingAnim();
  // False (and the panel hidden) once the battle time is over.
  bool showBattleRemainTime(const std::shared_ptr<HumanArmy>& army);
  // The count-down from a known number of seconds left (what the army rules hand over).
  bool showBattleRemainSeconds(int seconds);
  void hideBattleRemainTime();
  std::shared_ptr<HumanArmy> getAttackingHumanArmy() const;
  void showUnderAttackNotify();
  // The marker for a camera of half height `cameraSize` (world units) over a screen `screenHeight`
  // pixels high.
  void fitToZoom(float cameraSize, float screenHeight);
  static constexpr float MARKER_PIXELS = 30.0f;
  // The quest icon and its completed mark.
  void updateQuestIcon();

  const engine::CallTableBase* callTable() const override;
};
