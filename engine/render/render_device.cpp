/*
 * Reduces quads and filled rectangles to drawTriangles calls, and lets the headless device count
 * calls and triangles.
 */
#include "engine/render/render_device.h"

namespace engine {

void RenderDevice::drawQuad(const Texture* texture, TextureVariant variant, BlendMode blend,
                            const DrawVertex corners[4]) {
  // Both triangles share the diagonal from top left to bottom right.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, variant, blend, corners, 4, kIndices, 6);
}

void RenderDevice::fillRect(float x, float y, float w, float h, const Color& color) {
  DrawVertex v[4];
  v[0] = {x, y, 0, 0, color};
  v[1] = {x + w, y, 1, 0, color};
  v[2] = {x + w, y + h, 1, 1, color};
  v[3] = {x, y + h, 0, 1, color};
  drawQuad(nullptr, TextureVariant::Normal, BlendMode::Alpha, v);
}

void NullRenderDevice::beginFrame(int w, int h, const Color&) {
  // The size is stored even though nothing is drawn, so logicalWidth() and logicalHeight() still
  // answer headless.
  logicalWidth_ = w;
  logicalHeight_ = h;
}

void NullRenderDevice::drawTriangles(const Texture*, TextureVariant, BlendMode, const DrawVertex*, int,
                                     const int*, int indexCount) {
  ++drawCalls_;
  triangles_ += indexCount / 3;
}

}  // namespace engine
