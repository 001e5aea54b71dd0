#pragma once
// The world map's interaction parts: the carriage and village side panels with their blocks and
// size strips, the pinned-note panel with its location button, the moving-mode banner, the short
// command panel beside a carriage block and the button that shows the size strips.
class MapScene;
namespace engine {
class GameObject;
}

struct MapInteractionLayouts {
  static constexpr float BLOCK_SIZE = 76.0f;
  static constexpr float CARRIAGE_PANEL_WIDTH = 160.0f;
  static constexpr float VILLAGE_PANEL_WIDTH = 80.0f;
  static constexpr float SIDE_PANEL_HEIGHT = 480.0f;

  // Builds the parts on the scene's UI container and binds them to the scene; `target` receives the
  // buttons' calls by name.
  static void build(MapScene& scene, engine::GameObject& container, engine::GameObject& target);
};
