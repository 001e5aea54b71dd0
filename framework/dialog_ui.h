#pragma once
// Small UI helpers shared by the dialogs and the scene's overlays: rect sizes, placing a UI object
// at a screen point, texts and button states of template children.
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Text;
}

namespace dialog_ui {

// The resource path of a common template; the core's template loader reads the same folder.
std::string commonTemplatePath(std::string_view name);
// A fresh copy of a common template under parent; nullptr (and a warning) when there is none.
engine::GameObject* instantiateCommon(std::string_view name, engine::GameObject* parent, bool active = true);

engine::RectTransform* rectOf(const engine::GameObject* obj);
// The rect size; (0, 0) without a rect.
engine::Vec2 uiSize(const engine::GameObject* obj);
void setUiSize(engine::GameObject* obj, engine::Vec2 size);
void setUiWidth(engine::GameObject* obj, float w);
void setUiHeight(engine::GameObject* obj, float h);
// Rect size times the local scale when both scale parts are above 0, else the rect size.
engine::Vec2 boundarySize(const engine::GameObject* obj);
// Anchors (0, 0) to (1, 1): stretched over the parent.
bool isStretched(const engine::GameObject* obj);
// Moves a UI object so that its pivot lies at a screen point (through its anchored position).
void setUiWorldPosition(engine::GameObject* obj, engine::Vec2 screen);
engine::Vec2 uiWorldPosition(const engine::GameObject* obj);
// Puts a button centred under a block, 13 pixels up into it, whatever either's pivot (the hire and
// dismiss buttons under a chosen monster).
void placeUnder(engine::GameObject* button, engine::GameObject* block);
void setUiLocalPosition(engine::GameObject* obj, engine::Vec2 local);
engine::Vec2 uiLocalPosition(const engine::GameObject* obj);

// The Text on the object, or on its child "Text".
engine::Text* textOf(const engine::GameObject* obj);
void setText(engine::GameObject* obj, std::string_view text);
std::string getText(const engine::GameObject* obj);
void setChildText(engine::GameObject* obj, std::string_view child, std::string_view text);
// Colour of the object's graphic.
void setColor(engine::GameObject* obj, const engine::Color& color);
// Alpha of every graphic on the object (not its children).
void setOpacity(engine::GameObject* obj, float alpha);
// "8CE9FF" into a colour, alpha 1.
engine::Color hexColor(std::string_view hex);
// The contrast ratio of two colours (1 to 21), by their relative luminance.
float contrastRatio(const engine::Color& a, const engine::Color& b);
// `color` moved towards white on a dark background or towards black on a light one, its hue kept,
// until it reads at least at `ratio` against `background`.
engine::Color readableOn(const engine::Color& color, const engine::Color& background, float ratio = 3.2f);
// The colour drawn behind an object: that of its nearest ancestor's opaque image (white without one).
engine::Color backdropOf(const engine::GameObject* obj);
// The rich text's colour tags made readable on `background` (each as readableOn makes it).
std::string readableTags(std::string_view text, const engine::Color& background);
// The object's text colour, and the colours of its tags, made readable on its backdrop.
void keepReadable(engine::GameObject* obj);
// "RRGGBB" of a colour.
std::string hexOf(const engine::Color& color);
// Whether the object's button takes presses.
void setInteractable(engine::GameObject* obj, bool on);
// No pointer hits on the object's graphics.
void disableRaycast(engine::GameObject* obj);
void setActive(engine::GameObject* obj, bool on);
void setActive(const engine::Ref<engine::GameObject>& obj, bool on);

}  // namespace dialog_ui
