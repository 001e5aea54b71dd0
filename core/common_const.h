/*
 * Gathers shared constants and enums in one struct that has no data per instance. The numbers are
 * constexpr and can be used at compile time, while the strings are inline objects, one for the
 * whole program, built at start-up. Each enum is followed by a WM_ENUM_NAMES line that lists its
 * members.
 */
#pragma once
// The framework's durations, drawing orders, reference resolutions, sizes and shared enums.
#include <string>

#include "core/enum.h"
#include "engine/object_math.h"

struct CommonConst {
  // Texture sampling; the game's pixel art is drawn with nearest-pixel sampling.
  enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
  // The list repeats the enum's members by hand, so a new member has to be added in both places;
  // this holds for every enum below.
  WM_ENUM_NAMES(FilterMode, Point, Bilinear, Trilinear)

  static constexpr float AUTO_HIDE_INFO_DURATION = 3.0f;
  // This value, the two after it and AUTO_HIDE_INFO_DURATION also stand in Const with equal
  // numbers. Nothing links the copies, so a change here does not reach them.
  static constexpr float TUTORIAL_DEFAULT_DURATION = 2.0f;
  static constexpr float PERIOD_CALL_INTERVAL = 0.1f;
  static constexpr float TINY_DURATION = 0.03f;
  static constexpr float DEFAULT_FONT_LINE_SPACING = 1.0f;
  static constexpr float CAMERA_DEFAULT_Z = -10.0f;
  // The same depth as CAMERA_DEFAULT_Z, as an int; keep the two equal.
  static constexpr int DEFAULT_CAMERA_Z = -10;
  // The largest signed 16-bit number. SORTING_ORDER_EFFECT stays 2767 below it, which leaves room
  // for orders in between.
  static constexpr int SORTING_ORDER_TOPMOST = 32767;
  static constexpr int SORTING_ORDER_EFFECT = 30000;
  static constexpr int SORTING_ORDER_FACTOR = 300;
  static constexpr int SORTING_ORDER_SHADOW_OFFSET = 100;
  static constexpr int SORTING_ORDER_ANIMATION = 1000;
  static constexpr int DEFAULT_PIXELS_PER_UNIT = 100;
  static constexpr FilterMode DEFAULT_TEXTURE_FILTER_MODE = FilterMode::Point;
  static constexpr float SINGLE_CLICK_MAX_DURATION = 0.15f;
  static constexpr float DOUBLE_CLICK_DETECT_DURATION = 0.3f;
  static constexpr float LONG_PRESS_DURATION = 0.5f;
  static constexpr int AUTO_SAVE_INTERVAL = 180;
  // bench/village_plots.cpp creates its controller object under this same name, written out as a
  // literal.
  inline static const std::string DEFAULT_SCENE_CONTROLLER_NAME = "The Scene Controller";
  inline static const std::string SPRITE_SHEET_DEFAULT = "main_atlas";
  static constexpr bool PLATFORM_STEAM = false;
  static constexpr bool SHOW_DOWNLOAD_EVENT = false;
  static constexpr float DEFAULT_STATUS_BAR_HEIGHT = 44.0f;
  static constexpr float DEFAULT_TOOLBAR_HEIGHT = 60.0f;
  static constexpr float DEFAULT_BUTTON_SIZE = 64.0f;
  static constexpr float TOOLBAR_HEIGHT_FACTOR_FOR_PC = 0.08f;

  // Reference resolutions, width then height in pixels.
  static constexpr engine::Vec2 DEFAULT_RESOLUTION_NORMAL{768.0f, 1024.0f};
  // The wide sizes share the width 640 and differ in height, with height-to-width ratios of 1.775,
  // 2 and about 2.16, against 1.33 for the normal one.
  static constexpr engine::Vec2 DEFAULT_RESOLUTION_WIDE{640.0f, 1136.0f};
  static constexpr engine::Vec2 DEFAULT_RESOLUTION_WIDE2{640.0f, 1280.0f};
  static constexpr engine::Vec2 DEFAULT_RESOLUTION_WIDE3{640.0f, 1385.0f};

  enum class Platform { Unknown = 0, Editor = 1, Android = 2, iOS = 3, PC = 4 };
  WM_ENUM_NAMES(Platform, Unknown, Editor, Android, iOS, PC)

  enum class ResolutionType { Unknown = 0, Normal = 1, Wide = 2, Wide2 = 3, Wide3 = 4 };
  WM_ENUM_NAMES(ResolutionType, Unknown, Normal, Wide, Wide2, Wide3)

  enum class GeoDirection {
    // Runs clockwise from East in steps of 45 degrees, so opposites lie four apart: East 1 and
    // West 5, SouthEast 2 and NorthWest 6.
    Unknown = 0,
    East = 1,
    SouthEast = 2,
    South = 3,
    SouthWest = 4,
    West = 5,
    NorthWest = 6,
    North = 7,
    NorthEast = 8
  };
  WM_ENUM_NAMES(GeoDirection, Unknown, East, SouthEast, South, SouthWest, West, NorthWest, North, NorthEast)

  enum class HorizontalAlignment { Unknown = 0, Left = 1, Center = 2, Right = 3 };
  WM_ENUM_NAMES(HorizontalAlignment, Unknown, Left, Center, Right)

  enum class VerticalAlignment { Unknown = 0, Bottom = 1, Middle = 2, Top = 3 };
  WM_ENUM_NAMES(VerticalAlignment, Unknown, Bottom, Middle, Top)

  enum class Direction { Unknown = 0, Left = 1, Right = 2, Down = 3, Up = 4 };
  // Const::Direction has the same members and numbers but is a separate type, so passing one for
  // the other needs a cast.
  WM_ENUM_NAMES(Direction, Unknown, Left, Right, Down, Up)
};
