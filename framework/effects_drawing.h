#pragma once
// Frame animation of a sprite or UI image, and the two-colour gradient of UI graphics.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"

class MyImageAnimation : public MyBehaviour {
 public:
  using OnFinishDelegate = std::function<void(engine::GameObject* gobj, const std::string& mainFilename,
                                              const std::string& spriteSheetName)>;
  OnFinishDelegate onFinishCB;
  float delay = 0.0f;
  float interval = 0.5f;
  bool bStopped = false;
  bool bLoop = true;
  bool bAutoDestroy = false;
  bool bAutoReset = false;
  std::string mainFilename;
  std::string spriteSheetName;
  std::vector<std::shared_ptr<engine::Sprite>> spriteList;
  float elapsedTime = 0.0f;
  int index = 0;

  void onFixedStep() override;
  void play();
  void reset();
  void clearSpriteList() { spriteList.clear(); }
  void addSprite(std::shared_ptr<engine::Sprite> sp) { spriteList.push_back(std::move(sp)); }
};

class MyGradient : public engine::MeshModifier {
 public:
  enum class Type { Vertical = 0, Horizontal = 1 };
  Type TextType = Type::Vertical;
  engine::Color color1 = engine::Color(1, 1, 1, 1);
  engine::Color color2 = engine::Color(0, 0, 0, 1);
  void modifyMesh(engine::UiMesh& mesh) override { ModifyMesh(mesh); }
  void ModifyMesh(engine::UiMesh& vh);
  void ModifyVertices(std::vector<engine::UiVertex>& list);
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<MyGradient>(*this); }
};

// Fainter copies of a sprite trailing behind it.
class MyGhostSprite : public MyBehaviour {
 public:
  int count = 0;
  float gapX = 0.0f;
  float gapY = 0.0f;
  void onStarted() override;
};

// A dark copy of a sprite under it, squashed below it (or scaled around it from above).
class MySpriteShadow : public MyBehaviour {
 public:
  enum class Mode { Default = 0, TopDown = 1 };
  Mode mode = Mode::Default;
  float distance = 0.4f;
  float targetScale = 1.05f;
  float targetZ = 0.0f;
  float zOffset = 0.0f;
  float opacity = 0.3f;
  bool bAdjustSortingOrder = true;
  float delayTime = 0.0f;
  void onStarted() override { process(); }
  void process();
};

// A straight UI line from this object's place along pointB - pointA.
class MyDrawUILine : public MyBehaviour {
 public:
  engine::Vec2 pointA;
  engine::Vec2 pointB;
  float lineWidth = 3.0f;
  void onStarted() override;
};

// Captures the screen under a UI rectangle at the end of the frame and hands over the texture.
class CaptureScreenshot : public MyBehaviour {
 public:
  using OutputTextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
  OutputTextureCallback outputTexturCB;
  int width = 0;
  int height = 0;
  void takeScreenshot();

 private:
  engine::Routine capture();
};

namespace engine {
class LineRenderer;
}

// Drag a rectangle over a sprite to cut that part out into a new sprite object.
class CropSprite : public MyBehaviour {
 public:
  engine::Ref<engine::GameObject> spriteToCrop;
  engine::Vec3 startPoint;
  engine::Vec3 endPoint;
  bool isMousePressed = false;
  engine::Ref<engine::LineRenderer> leftLine, rightLine, topLine, bottomLine;
  void onStarted() override;
  void onFrame() override;
  void cropSprite();

 private:
  bool isOverSprite(engine::Vec2 world) const;
  void drawRectangle();
};
