#pragma once
// The route editor's window on the map's canvas, and the small builders the trading windows share:
// the window frame, a scroll area, the price-change label.
#include <string>

#include "engine/object.h"
#include "engine/render/color.h"
#include "layouts/block_grid.h"

class MyButton;
class MyDialog;
class RouterDialog;

namespace trade_layout {

// A window root (inactive until the caller activates it) in the dialogs' look, with its title.
engine::GameObject& windowRoot(engine::GameObject& canvas, const std::string& name,
                               const std::string& titleKey, engine::Vec2 size, engine::Vec2 pos = {});
// "Scrollable Panel" / "Viewport" / "Display Panel" (top-left pivot) at `pos` from the parent's top
// left; gives the display panel.
engine::GameObject& scrollArea(engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                               const engine::Color& fill);
// A text child anchored and pivoted at `anchor`.
engine::GameObject& label(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                          engine::Vec2 pos, engine::Vec2 size, int fontSize, const engine::Color& color,
                          const std::string& key = {});
// "Price Change Panel" with its arrow "Image" and "Text".
engine::GameObject& priceChangePanel(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos);
// The dark mask of a window, below its pop panels; a click hides it and the pop panels.
engine::GameObject& dialogMask(engine::GameObject& root, MyDialog& dlg);
// A button whose colour is its child "BG".
MyButton& modeButton(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                     engine::Vec2 pos, engine::Vec2 size, engine::GameObject* target,
                     const std::string& method, const std::string& key, int param);

}  // namespace trade_layout

// Where the route editor's pop panels put their blocks: the goods to choose, six a row, and the
// villages to choose, one a row.
struct RouteGrids {
  static constexpr BlockGrid goods{.columns = 6, .left = 7.0f, .top = 7.0f, .bottom = 7.0f};
  static constexpr BlockGrid villages{.gapY = 7.0f, .left = 10.0f, .top = 10.0f, .bottom = 10.0f};
};

struct RouteLayouts {
  // The route editor, hidden, on the map scene's canvas (the map's current scene owns it).
  static RouterDialog& buildRouterDialog(engine::GameObject& canvas);
};
