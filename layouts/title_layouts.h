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

  // The music and sound switches: their on/off badge's width and its inset from the button's right
  // edge, and the least room between the badge and the switch's name.
  static constexpr float SWITCH_STATE_WIDTH = 64.0f;
  static constexpr float SWITCH_STATE_INSET = 10.0f;
  static constexpr float SWITCH_LABEL_GAP = 8.0f;
  // The footer row: its centre's height over the bottom edge, the gap between its buttons, their
  // widest width and the row's widest span.
  static constexpr float FOOTER_Y = 72.0f;
  static constexpr float FOOTER_GAP = 12.0f;
  static constexpr float FOOTER_BUTTON_MAX_WIDTH = 150.0f;
  static constexpr float FOOTER_MAX_WIDTH = 600.0f;

  static void buildLoadingScene();
  static void buildMainScene();
};
