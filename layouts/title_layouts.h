#pragma once
// The loading and title scenes, built object by object with the names and fields their controllers
// read. Each builder makes a whole scene: camera, canvas, controller and content.
struct TitleLayouts {
  // How far down the title's landscape its art begins (the tower's flag), as a share of its height.
  static constexpr float TITLE_ART_TOP = 80.0f / 270.0f;
  // The landscape's height over the screen's: room to drift, little enough that the art stays below
  // the name and subtitle however far it drifts up.
  static constexpr float TITLE_BG_EXTRA_HEIGHT = 48.0f;
  // The picture's width over its height.
  static constexpr float TITLE_BG_ASPECT = 200.0f / 270.0f;

  static void buildLoadingScene();
  static void buildMainScene();
};
