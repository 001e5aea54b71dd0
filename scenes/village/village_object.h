#pragma once
// VillageObject: base of every view on a village's 12 by 12 grid (empty plots, buildings, wild
// plots, job countdowns, chests). A view shows its plot only; the village model holds the state,
// so a rebuild always shows the current model. Clicks go to the open village scene.
#include <memory>
#include <string>
#include <vector>

#include "core/cell.h"
#include "engine/render/color.h"
#include "engine/routine.h"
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
  // An empty plot's mask (212, 55, 29 at alpha 150).
  static constexpr engine::Color GRID_MASK_COLOR{212.0f / 255.0f, 55.0f / 255.0f, 29.0f / 255.0f,
                                                 150.0f / 255.0f};
  static constexpr engine::Color MISSING_WORKER_COLOR{0xBC / 255.0f, 0x3F / 255.0f, 0x45 / 255.0f, 1.0f};

  void didClick() override;
  // An accepted click: false in zoomed-out view; otherwise the sound, the selection and the kind's
  // action (build menu, building sheet or upgrade, reclaim, job cancel).
  bool didSelect();
  void playSFX();
  // Local x of person icon i of n under a building's info panel.
  static std::vector<float> personIconOffsets(int n);
  void highlight();
  void unhighlight();
  // The highlight shown for `duration` seconds; pending delayed calls of the object are dropped.
  void playHighlightedAnim(float duration);
  // The empty plot's mask colour (its highlight).
  void setMaskColor(const engine::Color& color);
  // A building's name plate ("Market L3") and caution, from its record.
  void updateDisplay();
  // The name plate and info panel (product, idle residents or missing workers); with bAutoHide
  // they go again after 2 s.
  void showMoreInfo(bool bAutoHide);
  void hideMoreInfo();
  // A building's working area: the empty-plot views within its range (none without a range).
  std::vector<VillageObject*> getWorkingAreaGrids() const;
  // Those plots lit for 2 s; hideWorkingArea puts them out at once.
  void showWorkingArea();
  void hideWorkingArea();
  static constexpr float SHOW_WORKING_AREA_DURATION = 2.0f;
  static constexpr engine::Color WORKING_AREA_COLOR{0.0f, 1.0f, 185.0f / 255.0f, 150.0f / 255.0f};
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
  engine::RoutineHandle moreInfoRoutine;
  VillageScene* villageScene() const;
};
