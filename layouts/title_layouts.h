#pragma once
// The loading and title scenes, built object by object with the names and fields their controllers
// read. Each builder makes a whole scene: camera, canvas, controller and content.
struct TitleLayouts {
  static void buildLoadingScene();
  static void buildMainScene();
};
