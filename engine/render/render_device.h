#pragma once
// The drawing back end. Everything above it (camera, sprites, text, UI) is the same for both back
// ends; a device only turns textured triangles into pixels, or nothing when headless.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

struct DrawVertex {
  float x = 0, y = 0;  // logical pixels, y downward
  float u = 0, v = 0;  // 0..1 over the texture
  Color color;
};

// How a texture is sampled: as it is, in grey tones, or as a silhouette (white with the texture's
// alpha) that the vertex colour tints: the fill-colour and flash materials.
enum class TextureVariant { Normal, Grey, Silhouette };
// Opaque copies the pixels as they are (for pictures with no transparency: cheapest in software).
enum class BlendMode { Alpha, Additive, Multiply, Opaque };

struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const IntRect&) const = default;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Whether this device makes pixels (false headless: layout only).
  virtual bool drawsPixels() const = 0;
  // Starts a frame of the logical size, cleared to a colour. Vertices, clips and blocks stay in logical
  // pixels; a device may make the frame's pixels at another size (the window's), see pixelScaleX.
  virtual void beginFrame(int logicalWidth, int logicalHeight, const Color& clear) = 0;
  // The size in pixels an offscreen frame is made at (the letterboxed window it stands for); none or
  // 0: the logical size. A device with a window takes its window's size instead.
  virtual void setOutputSize(int /*width*/, int /*height*/) {}
  // Triangles of a texture (none: flat colour).
  virtual void drawTriangles(const Texture* texture, TextureVariant variant, BlendMode blend,
                             const DrawVertex* vertices, int vertexCount, const int* indices,
                             int indexCount) = 0;
  // Drawing is cut to the rectangle (none: the whole frame).
  virtual void setClip(const IntRect* rect) = 0;
  // Coarsens the frame drawn so far into blocks of `block` pixels (the pixelate transition).
  virtual void pixelate(int block) = 0;
  // Draws into a clear layer the size of the frame until endLayer, which lets `edit` change the layer's
  // pixels (masks) and lays it over the frame. Layers do not nest.
  using LayerEdit = void (*)(void* user, std::vector<uint8_t>& rgba, int width, int height);
  virtual void beginLayer() = 0;
  virtual void endLayer(LayerEdit edit, void* user) = 0;
  // The frame drawn so far, RGBA rows top first, at the frame's own pixel size.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  // Shows the frame in the window, scaled and letterboxed.
  virtual void endFrame() = 0;

  int logicalWidth() const { return logicalWidth_; }
  int logicalHeight() const { return logicalHeight_; }
  // Frame pixels per logical pixel (1 when the frame is made at the logical size): texts rasterise
  // their glyphs at the size they take on the frame, so they stay whole at any window size.
  float pixelScaleX() const { return pixelScaleX_; }
  float pixelScaleY() const { return pixelScaleY_; }
  long drawCalls() const { return drawCalls_; }
  long trianglesDrawn() const { return triangles_; }

  // One textured quad, corners in order top left, top right, bottom right, bottom left.
  void drawQuad(const Texture* texture, TextureVariant variant, BlendMode blend, const DrawVertex corners[4]);
  void fillRect(float x, float y, float w, float h, const Color& color);

 protected:
  int logicalWidth_ = 0, logicalHeight_ = 0;
  float pixelScaleX_ = 1.0f, pixelScaleY_ = 1.0f;
  long drawCalls_ = 0;
  long triangles_ = 0;
};

// Headless: counts the work and draws nothing.
class NullRenderDevice final : public RenderDevice {
 public:
  bool drawsPixels() const override { return false; }
  void beginFrame(int w, int h, const Color&) override;
  void drawTriangles(const Texture*, TextureVariant, BlendMode, const DrawVertex*, int, const int*,
                     int indexCount) override;
  void setClip(const IntRect*) override {}
  void pixelate(int) override {}
  void beginLayer() override {}
  void endLayer(LayerEdit, void*) override {}
  bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
  void endFrame() override {}
};

}  // namespace engine
