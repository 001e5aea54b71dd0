#pragma once
// The village sheet's window with its pop panels, built under a scene's UI canvas.
#include "engine/object.h"

class BaseScene;
class VillageInfoDialog;

struct VillageSheetLayouts {
  // A new sheet under `canvas`, registered with `scene`; hidden until shown.
  static VillageInfoDialog& buildVillageInfoDialog(engine::GameObject& canvas, BaseScene& scene);
  // The scene's sheet, built under its UI canvas on first use (null without a canvas).
  static VillageInfoDialog* forScene(BaseScene& scene);
};
