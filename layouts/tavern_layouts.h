#pragma once
// The tavern window of the village scene, and the monster block it shares with the carriage sheet.
#include <string>

#include "engine/object.h"
#include "engine/render/color.h"
#include "engine/text/text_layout.h"
#include "layouts/block_grid.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

class BaseScene;
class TavernDialog;

// Builders shared by the sheets' layouts.
namespace sheet_ui {
// A rect anchored and pivoted at the parent's top-left corner.
engine::GameObject& topLeft(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size);
// A text that shrinks to fit rather than leave its rect; with a key it takes the key's text.
engine::Text& fitText(engine::GameObject& obj, int size, const engine::Color& color, engine::TextAnchor align,
                      const std::string& key = {});
// "Halo": a gold frame just outside the block, hidden; shown while the block is chosen.
engine::GameObject& halo(engine::GameObject& block, engine::Vec2 size);
// "Grade Scale": twelve steps in a row, `width` wide at `pos` from the card's top-left corner; the
// card lights one step for each grade up to its creature's.
engine::GameObject& gradeScale(engine::GameObject& card, engine::Vec2 pos, float width,
                               const engine::Color& lit,
                               const engine::Color& unlit = {1.0f, 1.0f, 1.0f, 0.18f});
// A scroll area with "Viewport" and its "Display Panel" (top-left); the display panel is returned.
engine::GameObject& scrollArea(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                               engine::Vec2 size, bool bHorizontal, engine::ScrollRect** out = nullptr);
}  // namespace sheet_ui

struct TavernLayouts {
  static constexpr float MONSTER_BLOCK_W = 128.0f;
  static constexpr float MONSTER_BLOCK_H = 196.0f;
  // A hidden monster block template ("Image", "Name Panel", "Type Panel", "Info Panel", "Halo") whose
  // button sends `method` to `target`; its pivot is the top-left corner.
  static engine::GameObject& monsterBlock(const std::string& name, engine::GameObject* parent,
                                          engine::GameObject* target, const std::string& method);
  static TavernDialog& build(engine::GameObject& canvas, BaseScene& scene);
  // The scene's tavern: the one on its canvas, or one built there now.
  static TavernDialog* dialogOf(BaseScene& scene);
};

// Where the tavern puts its carriage tabs and the chosen carriage's guards (one row each).
struct TavernGrids {
  static constexpr BlockGrid carriageTabs{.columns = BlockGrid::kOneRow, .gapX = 5.0f};
  static constexpr BlockGrid guards{.columns = BlockGrid::kOneRow, .gapX = 0.0f};
  static constexpr float guardWidth = TavernLayouts::MONSTER_BLOCK_W;
};
