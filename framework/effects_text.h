#pragma once
// Text-mesh wrapping and fitting, and texts localised by key.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/my_behaviour.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

namespace engine {
class TextMesh;
class Renderer;
}  // namespace engine

// Breaks text-mesh texts into lines no wider than a limit, by words or by characters. Widths are
// measured by setting the text on the mesh and reading its extent, each piece once.
class AutoWrapTextMesh : public engine::Component {
 public:
  // Single characters and whole pieces are kept apart: a character and a one-character string differ.
  std::unordered_map<std::u32string, float> dict;
  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<engine::Renderer> tRenderer;
  bool bSeperatedByChar = false;

  void onCreated() override;
  void getSpace();
  float GetTextWidth(const std::string& s);
  float width();
  float height() const;
  std::vector<std::string> toStringArray(const std::string& text);
  std::string FitToWidth(const std::string& oldText, float maxWidth);

 private:
  float measure(const std::string& s);
  static std::u32string charKey(char32_t c) { return std::u32string(1, c) + U'\x1F'; }
};

class TextMeshFitWidth : public MyBehaviour {
 public:
  float maxWidth = 0.5f;
  bool bAuto = false;
  float shiftDistance = 0.0f;
  void onStarted() override;
  void process();
};

class AutoResizeTextBlock : public MyBehaviour {
 public:
  enum class Mode { Horizonal = 0, Vertical = 1 };
  Mode mode = Mode::Horizonal;
  float padding = 0.07f;
  float delayTime = 0.05f;
  void onStarted() override;
  void process();
};

class AutoTranslateText : public MyBehaviour {
 public:
  std::string category;
  std::string stringKey;
  std::string prefix;
  std::string suffix;
  std::vector<std::string> paramArray;
  bool bSendMsg = false;
  void onStarted() override;
  // Copies of a template block keep their key, so they are translated too.
  std::unique_ptr<engine::Component> clone() const override {
    return std::make_unique<AutoTranslateText>(*this);
  }
};

class MyText : public engine::Text {
 public:
  std::string stringKey;
  bool bSlienceWarning = false;
  std::string _orgText;
  void onStarted() override;
  void onRemoved() override;
};

class AutoNameTextMesh : public MyBehaviour {
 public:
  engine::Ref<engine::TextMesh> tm;
  bool bShowParentName = false;
};
