#pragma once
// Builders shared by the game scenes' layouts: icons from a sprite sheet, buttons that call their
// scene by name, and the status bar.
#include <string>

#include "engine/object.h"
#include "engine/render/color.h"

class MyButton;
class MyStatusBar;

namespace layout {

// An image of a sheet's sprite at `size` (the sprite's own size when zero).
engine::GameObject& icon(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                         const std::string& sheet, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size = {});
// A framework button that sends `method` with `param` to `target`; its label is the child "Text"
// (a localisation key turns into its text through AutoTranslateText). Pivot at its centre.
MyButton& sceneButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                      engine::Vec2 pos, engine::Vec2 size, const engine::Color& color,
                      engine::GameObject* target, const std::string& method, const std::string& textKey,
                      int fontSize = 24, int param = 0);
// The same with an icon from `sheet` on its left, or only an icon when the key is empty.
MyButton& iconButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                     engine::Vec2 pos, engine::Vec2 size, const engine::Color& color,
                     engine::GameObject* target, const std::string& method, const std::string& sprite,
                     const std::string& textKey = {}, int fontSize = 24, int param = 0,
                     const std::string& sheet = "title_atlas");
// The one close cross of pop panels and small windows, in the top-right corner (centred at `pos`
// from it): the cross icon on the danger fill, sending `method` to `target`.
MyButton& closeCross(engine::GameObject* parent, engine::GameObject* target, const std::string& method,
                     engine::Vec2 pos = {-34.0f, -32.0f});
// A text that takes its key's text when it starts (and again when the title re-translates).
void translated(engine::GameObject& obj, const std::string& key);

// The status bar across the top of the canvas, wired to its labels and panels.
MyStatusBar& statusBar(engine::GameObject* canvas);
inline constexpr float STATUS_BAR_HEIGHT = 64.0f;

}  // namespace layout
