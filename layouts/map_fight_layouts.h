#pragma once
// The map's fight pieces: the templates of the event, chest and loot-spot views, the fight replay
// panel with its creature card, and the result window.
class MapScene;
class ReplayPanel;
class ResultDialog;
namespace engine {
class GameObject;
}

struct MapFightLayouts {
  // A fighter's card: room for its picture, name and HP bar; two columns a side fit the panel.
  static constexpr float CARD_WIDTH = 132.0f;
  static constexpr float CARD_HEIGHT = 60.0f;
  static constexpr float DISPLAY_WIDTH = 600.0f;
  // The band over the cards inside the panel: a damage number rising from the top row stays in it.
  static constexpr float TOP_BAND = 30.0f;

  // "Map/Event View", "Map/Chest View", "Map/Loot Spot View".
  static void registerTemplates();
  // The replay panel and the result window on the scene's canvas, bound to the scene.
  static void attach(MapScene& scene, engine::GameObject& canvas);
  static ReplayPanel& buildReplayPanel(engine::GameObject& canvas, MapScene* scene);
  static ResultDialog& buildResultDialog(engine::GameObject& canvas);
};
