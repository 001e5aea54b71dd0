#pragma once
// The building sheet's window, built under a village scene's UI canvas.
#include "engine/object.h"

class BaseScene;
class BuildingInfoDialog;

struct BuildingSheetLayouts {
  // A new sheet under `canvas`, registered with `scene`; hidden until shown.
  static BuildingInfoDialog& buildBuildingInfoDialog(engine::GameObject& canvas, BaseScene& scene);
  // The scene's sheet, built under its UI canvas on first use (null without a canvas).
  static BuildingInfoDialog* forScene(BaseScene& scene);
};
