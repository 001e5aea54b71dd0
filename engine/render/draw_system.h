#pragma once
// The frame's drawing pass, run from the loop's Draw phase: world renderers sorted by layer, order
// and depth through the main camera, then the overlays (UI canvases, transitions) by their order.
// Headless it runs the same walk on a device that makes no pixels.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_device.h"

namespace engine {

class Renderer;

class DrawSystem {
 public:
  using Overlay = std::function<void(RenderDevice&)>;

  // Installs the loop hooks (idempotent); every drawing component calls it when created.
  static void ensureInstalled();
  // The device of this run: the window's SDL2 renderer, or the headless one.
  static RenderDevice& device();
  // Replaces the device (screenshots and benchmarks draw offscreen); nullptr goes back to the default.
  static void useDevice(std::unique_ptr<RenderDevice> device);
  // Draws one frame now into the device (the Draw hook calls this).
  static void drawFrame();
  // Draws the frame into the device but does not show it (screenshots read it back).
  static void renderFrame(RenderDevice& device);

  static void addOverlay(const std::string& name, int order, Overlay overlay);
  static void removeOverlay(const std::string& name);

  // World renderers in draw order, as the last frame sorted them (tests and pointer picking).
  static std::vector<Renderer*> sortedRenderers();
};

// Draws the current scene through the SDL2 back end into memory and writes a PNG.
class Screenshot {
 public:
  static bool capture(const std::string& pngPath);
  // The pixels of one frame drawn offscreen (RGBA, rows top first).
  static bool captureFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  // The pixels of a screen rectangle (logical pixels, origin bottom left) from the frame the device
  // drew last, as a new texture; opaque black where there is nothing (headless, outside the frame).
  static std::shared_ptr<Texture> captureScreenRegion(int x, int y, int width, int height);
};

}  // namespace engine
