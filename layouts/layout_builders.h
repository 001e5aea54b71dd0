#pragma once
// Small builders for UI templates: rect objects, flat pixel panels with a dark outline, texts and
// buttons in the game's one look.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/render/color.h"
#include "engine/text/text_layout.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace layout {

// The palette of the common overlays.
inline constexpr engine::Color kOutline{0.12f, 0.10f, 0.16f, 1.0f};
inline constexpr engine::Color kTextDark{0.196f, 0.196f, 0.196f, 1.0f};
inline constexpr engine::Color kTextLight{0.94f, 0.94f, 0.94f, 1.0f};
inline constexpr engine::Color kCancelColor{1.0f, 0.62f, 0.42f, 1.0f};
// The scenes' own panels, in the dialogs' sky colours: pop menus and bubbles, their buttons, the
// tutorial's dark message panel, and the light of one-shot marks.
inline constexpr engine::Color kPopPanelFill{0x8C / 255.0f, 0xE9 / 255.0f, 1.0f, 0.97f};
inline constexpr engine::Color kButtonFill{0x2A / 255.0f, 0xD6 / 255.0f, 1.0f, 1.0f};
inline constexpr engine::Color kTutPanelFill{0.16f, 0.14f, 0.22f, 0.92f};
inline constexpr engine::Color kEffectLight{1.0f, 1.0f, 1.0f, 0.8f};
inline constexpr engine::Color kEffectGlow{1.0f, 0.95f, 0.7f, 0.75f};
// The scenes' strips, panels and buttons, in the same flat look as the common dialogs.
inline constexpr engine::Color kPanelFill{0.549f, 0.914f, 1.0f, 1.0f};    // the dialogs' 8CE9FF
inline constexpr engine::Color kBarFill{0.20f, 0.235f, 0.341f, 0.94f};    // dark slate strips
inline constexpr engine::Color kAccentFill{1.0f, 0.804f, 0.459f, 1.0f};   // the main call to action
inline constexpr engine::Color kDangerFill{0.945f, 0.51f, 0.486f, 1.0f};  // restarts and exits
inline constexpr engine::Color kGoldText{1.0f, 0.804f, 0.459f, 1.0f};
inline constexpr engine::Color kNightSky{0.05f, 0.06f, 0.11f, 1.0f};

// A child with a rect: anchors and pivot at `anchor`, placed at `pos` from it, of `size`.
engine::GameObject& rect(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);
// Gives the root of a template its rect (centred on the canvas).
engine::RectTransform& rootRect(engine::GameObject& root, engine::Vec2 size);
// Stretched over the parent with insets.
void stretch(engine::GameObject& obj, float left, float right, float bottom, float top);
engine::Image& image(engine::GameObject& obj, const engine::Color& color);
// A flat panel with a hard dark drop shadow.
engine::Image& panel(engine::GameObject& obj, const engine::Color& fill, float outline = 4.0f);
engine::Text& text(engine::GameObject& obj, const std::string& value, int fontSize,
                   const engine::Color& color, engine::TextAnchor alignment);
// A button with a child "Text" label; the click runs `onClick`.
engine::GameObject& button(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, const engine::Color& color,
                           std::function<void()> onClick);

}  // namespace layout
