#pragma once
// The world-map scene and the templates of its views, built object by object with the names and
// fields the map's controller and views read.
struct MapLayouts {
  // The view templates ("Map/Village View", "Map/Carriage View").
  static void registerTemplates();
  static void buildMapScene();
};
