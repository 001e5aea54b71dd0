/*
 * Keeps materials in a registry by path and turns a material's kind into draw calls. A renderer
 * passes its triangles to drawWithMaterial, which picks the texture variant and blend mode and,
 * for fill and flash, recolours a copy of the vertices. The registry hands out shared pointers, so
 * a property set through one holder shows for the others too.
 */
#include "engine/render/material.h"

#include <vector>

namespace engine {
namespace {
// Filled with the built-in materials on first use, so lookups need no setup call before them.
std::map<std::string, std::shared_ptr<Material>>& registry() {
  static std::map<std::string, std::shared_ptr<Material>> r = [] {
    std::map<std::string, std::shared_ptr<Material>> m;
    m["Materials/GrayscaleMaterial"] = std::make_shared<Material>("GrayscaleMaterial", MaterialKind::Grey);
    auto fill = std::make_shared<Material>("FillColorMaterial", MaterialKind::FillColor);
    fill->setColor("_Color", Color::white());
    m["Materials/FillColorMaterial"] = fill;
    auto flash = std::make_shared<Material>("FlashMaterial", MaterialKind::Flash);
    flash->setColor("_FlashColor", Color::white());
    // Put on an object, it shows the object nearly white: the flash itself.
    flash->setFloat("_FlashAmount", 0.8f);
    m["Materials/FlashMaterial"] = flash;
    m["Materials/AdditiveMaterial"] = std::make_shared<Material>("AdditiveMaterial", MaterialKind::Additive);
    m["Materials/SpriteDefault"] = std::make_shared<Material>("SpriteDefault", MaterialKind::Default);
    return m;
  }();
  return r;
}
}  // namespace

// An unset colour reads as white, so a fill material without one paints white; hasProperty tells
// unset from set.
Color Material::getColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}

// An unset float reads as 0, so a flash material without an amount draws just the plain picture.
float Material::getFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::hasProperty(const std::string& property) const {
  return colors_.count(property) > 0 || floats_.count(property) > 0;
}

// An unknown path gives nullptr, which drawWithMaterial treats as the default kind.
std::shared_ptr<Material> Materials::get(const std::string& resourcePath) {
  auto& r = registry();
  auto it = r.find(resourcePath);
  return it == r.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Materials::spriteDefault() {
  return get("Materials/SpriteDefault");
}

// Replaces an existing entry, built-in ones included; objects that already hold the old material
// keep it.
void Materials::registerMaterial(const std::string& resourcePath, std::shared_ptr<Material> material) {
  registry()[resourcePath] = std::move(material);
}

void drawWithMaterial(RenderDevice& device, const Material* material, const Texture* texture,
                      const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount) {
  const MaterialKind kind = material ? material->kind() : MaterialKind::Default;
  // Default leaves the switch for the plain draw at the end; the other cases return on their own.
  switch (kind) {
    case MaterialKind::Grey:
      device.drawTriangles(texture, TextureVariant::Grey, BlendMode::Alpha, vertices, vertexCount, indices,
                           indexCount);
      return;
    case MaterialKind::Additive:
      device.drawTriangles(texture, TextureVariant::Normal, BlendMode::Additive, vertices, vertexCount,
                           indices, indexCount);
      return;
    case MaterialKind::FillColor: {
      // The object's own alpha stays; its colour is the material's.
      const Color fill = material->getColor("_Color");
      // The caller's vertices are const, so the colours change in a copy. Alphas multiply: a fill
      // alpha of 0.5 on a vertex alpha of 0.8 gives 0.4.
      std::vector<DrawVertex> v(vertices, vertices + vertexCount);
      for (auto& x : v) x.color = Color(fill.r, fill.g, fill.b, fill.a * x.color.a);
      device.drawTriangles(texture, TextureVariant::Silhouette, BlendMode::Alpha, v.data(), vertexCount,
                           indices, indexCount);
      return;
    }
    case MaterialKind::Flash: {
      device.drawTriangles(texture, TextureVariant::Normal, BlendMode::Alpha, vertices, vertexCount, indices,
                           indexCount);
      const float amount = material->getFloat("_FlashAmount");
      // The picture is already drawn at this point, so no flash means no second pass.
      if (amount <= 0.0f) return;
      const Color flash = material->getColor("_FlashColor");
      std::vector<DrawVertex> v(vertices, vertices + vertexCount);
      // The second pass lies over the picture, so the order of the two draws matters. Amount 0.8
      // on a vertex alpha of 0.5 gives 0.4; min keeps a larger amount from exceeding the object's
      // own alpha.
      for (auto& x : v) x.color = Color(flash.r, flash.g, flash.b, std::min(1.0f, amount) * x.color.a);
      device.drawTriangles(texture, TextureVariant::Silhouette, BlendMode::Alpha, v.data(), vertexCount,
                           indices, indexCount);
      return;
    }
    case MaterialKind::Default:
      break;
  }
  device.drawTriangles(texture, TextureVariant::Normal, BlendMode::Alpha, vertices, vertexCount, indices,
                       indexCount);
}

}  // namespace engine
