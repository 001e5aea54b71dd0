#pragma once
// The loading and title scenes, built object by object with the names and fields their controllers
// read. Each builder makes a whole scene: camera, canvas, controller and content.
struct TitleLayouts {
  static void buildLoadingScene();
  static void buildMainScene();
  // The title's colour cycle: morning, noon, dusk and night tints over the landscape.
  static constexpr int BG_COLOR_COUNT = 4;
};
