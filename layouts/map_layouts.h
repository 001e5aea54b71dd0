#pragma once
// The world-map scene and the templates of its views, built object by object with the names and
// fields the map's controller and views read.
#include <string>

#include "engine/object.h"
#include "engine/render/color.h"

class MapObject;
namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

struct MapLayouts {
  // The view templates ("Map/Village View", "Map/Carriage View").
  static void registerTemplates();
  static void buildMapScene();
};

// Pieces of the map views' templates, shared by the view families' layouts.
namespace maplayout {
engine::SpriteRenderer& sprite(engine::GameObject& obj, const std::string& name, const std::string& sheet,
                               int order, engine::Color color = engine::Color::white());
engine::GameObject& child(const std::string& name, engine::GameObject& parent, engine::Vec2 pos,
                          float scale = 1.0f);
engine::TextMesh& textMesh(engine::GameObject& obj, int fontSize, engine::Color color, int order);
// The name under a view, with its shadow one step behind.
void nameLabel(MapObject& view, engine::GameObject& root, float y);
}  // namespace maplayout
