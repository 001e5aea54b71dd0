#pragma once
// VillageObject: base of every view on a village's 12 by 12 grid (empty plots, buildings, wild
// plots, job countdowns, chests). A view shows its plot only; the village model holds the state,
// so a rebuild always shows the current model. Clicks go to the open village scene.
#include <memory>
#include <string>

#include "core/cell.h"
#include "engine/render/color.h"
#include "framework/my_object.h"

class Building;
class WorkingJob;
class Chest;
class VillageScene;
class VillageObject : public MyObject {
 public:
  enum class Kind { Unknown = 0, Grid = 1, Building = 2, Wild = 3, Job = 4, Chest = 5 };

  Kind kind = Kind::Unknown;
  Cell axis{0, 0};
  bool bHighlighted = false;
  std::shared_ptr<Building> building;
  std::shared_ptr<WorkingJob> job;
  std::shared_ptr<Chest> chest;

  static constexpr float MORE_INFO_AUTO_HIDE = 2.0f;

  void didClick() override;
  void highlight();
  void unhighlight();
  // The highlight shown for `duration` seconds; pending delayed calls of the object are dropped.
  void playHighlightedAnim(float duration);
  // The empty plot's mask colour (its highlight).
  void setMaskColor(const engine::Color& color);
  // A building's name plate ("Market L3") and caution, from its record.
  void updateDisplay();
  void showMoreInfo(bool bAutoHide);
  void hideMoreInfo();
  // The caution key a building shows now, empty for none.
  std::string getCautionKey() const;
  void setSpriteColor(const engine::Color& color);
  void restoreSpriteColor();
  // The countdown a job view shows: whole seconds left, never below 0.
  int getJobRemainTime() const;
  // The job view's text ("3s", "2s" ...).
  std::string getJobText() const;
  // Writes the countdown into the job view's child "Time".
  void updateJobText();

 private:
  VillageScene* villageScene() const;
};
