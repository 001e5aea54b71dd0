#pragma once
// The parts every game scene's layout shares: the pop menu, the pop info bubble, the tutorial
// message panel, the four tutorial pointers and the click, reveal and shiny effects.
class BaseScene;

struct BaseScenePartLayouts {
  static void registerAll();
  // Puts the pop menu, the pop info and the tutorial panel on the scene's UI canvas (those the
  // scene does not have yet) and binds them to the scene's fields. Call before the scene's object
  // is activated.
  static void attach(BaseScene& scene);
};
