#pragma once
// The framework's common widget templates: toast, progress bar, indicators, tooltips, flash panel.
#include <memory>
#include <string>

#include "engine/render/color.h"

namespace engine {
struct Sprite;
}

// One pixel-art look for every widget: dark ink, warm wood panels, a pale parchment text colour.
struct WidgetArt {
  static constexpr engine::Color kInk{0.078f, 0.063f, 0.102f, 1.0f};
  static constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
  static constexpr engine::Color kPanel{130 / 255.0f, 90 / 255.0f, 70 / 255.0f, 240 / 255.0f};
  static constexpr engine::Color kPaper{0.96f, 0.92f, 0.8f, 1.0f};
  static constexpr engine::Color kBar{0.36f, 0.72f, 0.32f, 1.0f};
  // A sprite of the main sheet; nullptr (with the sheet's warning) when the sheet is not built.
  static std::shared_ptr<engine::Sprite> sprite(const std::string& name);
};

struct CommonWidgetLayouts {
  // Also registers the flying feedback and the scene-change screens.
  static void registerAll();
};
