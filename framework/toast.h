#pragma once
// A toast: a small coloured panel with a line or two of text in the screen's top-right corner. It
// stays a few seconds, fades out and removes itself, or goes at once when tapped.
#include <functional>
#include <string>

#include "core/my_behaviour.h"
#include "engine/callable.h"
#include "engine/ref.h"
#include "engine/render/color.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class GrowlMessage : public MyBehaviour {
 public:
  using OnRemovedDelegate = std::function<void()>;
  static constexpr float DEFAULT_DURATION = 3.0f;
  static constexpr float DIALOG_HEIGHT_OFFSET = 20.0f;
  static inline const engine::Color DEFAULT_BG_COLOR{130 / 255.0f, 90 / 255.0f, 70 / 255.0f, 240 / 255.0f};
  static inline const engine::Color DEFAULT_TEXT_COLOR{1, 1, 1, 1};

  engine::Ref<engine::CanvasGroup> cg;
  engine::Ref<engine::Image> imgObj;
  engine::Ref<engine::Text> textObj;
  OnRemovedDelegate onRemovedCB;
  engine::Color bgColor = DEFAULT_BG_COLOR;
  engine::Color textColor = DEFAULT_TEXT_COLOR;
  float duration = DEFAULT_DURATION;
  float alpha = 1.0f;
  float startAlpha = 1.0f;

  void onCreated() override;
  void onFrame() override;
  float show(const std::string& msg, engine::Color aBgColor, engine::Color aTextColor, float aDuration,
             OnRemovedDelegate aCallback, bool bAddDescShadow = false);
  float show(const std::string& msg, float aDuration, OnRemovedDelegate aCallback,
             bool bAddDescShadow = false);
  void didClick();
  void removeSelf() override;
  void hide();
  bool isVisible() const;
  const engine::CallTableBase* callTable() const override;
};
