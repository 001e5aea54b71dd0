#pragma once
// Materials by resource path ("Materials/GrayscaleMaterial"). Without shaders a material picks how a
// texture is sampled and blended: grey tones, one fill colour ("_Color"), or a flash toward a colour
// ("_FlashColor" by "_FlashAmount").
#include <map>
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/render_device.h"

namespace engine {

enum class MaterialKind { Default, Grey, FillColor, Flash, Additive };

class Material {
 public:
  Material(std::string name, MaterialKind kind) : name_(std::move(name)), kind_(kind) {}
  const std::string& name() const { return name_; }
  MaterialKind kind() const { return kind_; }

  void setColor(const std::string& property, const Color& c) { colors_[property] = c; }
  Color getColor(const std::string& property) const;
  void setFloat(const std::string& property, float v) { floats_[property] = v; }
  float getFloat(const std::string& property) const;
  bool hasProperty(const std::string& property) const;

 private:
  std::string name_;
  MaterialKind kind_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
};

class Materials {
 public:
  // The shared material of that path: one object however often it is loaded. nullptr, without a
  // warning, for a name that is no material (callers decide what a miss means).
  static std::shared_ptr<Material> get(const std::string& resourcePath);
  // The plain sprite material.
  static std::shared_ptr<Material> spriteDefault();
  static void registerMaterial(const std::string& resourcePath, std::shared_ptr<Material> material);
};

// Draws one textured mesh the way a material asks: the variant, the blend and, for flash, a second pass.
void drawWithMaterial(RenderDevice& device, const Material* material, const Texture* texture,
                      const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount);

}  // namespace engine
