#pragma once
// The village scene, built object by object with the names and fields its controller reads: the
// camera, the ground map of the village's style, the grid's layers and the canvas with its buttons.
struct VillageLayouts {
  static void buildVillageScene();
};
