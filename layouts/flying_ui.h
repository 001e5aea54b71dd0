#pragma once
// The rising feedback templates under "FlyingUI/".
struct FlyingUILayouts {
  static void registerAll();
};
