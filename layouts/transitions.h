#pragma once
// The scene-change screens under "GUI/": blinds (the general effect) and pixelate.
struct TransitionLayouts {
  static void registerAll();
};
