#pragma once
// The carriage sheet and its pop panels (upgrade, statistics, guards, fight records, drop, coupons).
#include "engine/object.h"

class BaseScene;
class CarriageInfoDialog;

struct CarriageSheetLayouts {
  static CarriageInfoDialog& build(engine::GameObject& canvas, BaseScene& scene);
  // The scene's sheet: the one on its canvas, or one built there now.
  static CarriageInfoDialog* dialogOf(BaseScene& scene);
};
