#pragma once
// The village scene, built object by object with the names and fields its controller reads: the
// camera, the ground map of the village's style, the grid's layers and the canvas with its buttons,
// the panels (buffs, carriages, quest icon, product chooser) and the templates of the figures,
// waypoints and the two job animations.
class VillageScene;

struct VillageLayouts {
  static void buildVillageScene();
  // Templates: "Village/CreatureView", "Village/DirectionalSpot", "Anim/anim_level_up_template",
  // "Anim/anim_job_failed_template".
  static void registerAll();
  // The village's panels and product chooser on the scene's canvas (what the scene layout adds
  // beyond the shared base parts).
  static void attachParts(VillageScene& scene);
};
