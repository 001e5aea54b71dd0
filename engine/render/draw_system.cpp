/*
 * Draws a frame in a fixed order: sorted world renderers, then lights, then overlays. renderFrame
 * does this for whichever device it is given; drawFrame runs it on the run's device and ends the
 * frame, while Screenshot::captureFrame runs it on an offscreen device and reads the pixels back.
 * The device and overlays live in one shared State; the reset and shutdown hooks drop the device
 * but keep the overlays.
 */
#include "engine/render/draw_system.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/app.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/light2d.h"
#include "engine/render/media_resources.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_render_device.h"
#include "engine/render/sprite_mask.h"
#include "engine/tree_cache.h"

namespace engine {
namespace {
struct State {
  std::unique_ptr<RenderDevice> device;
  bool chosen = false;  // the device was picked for this run
  // Keyed by name, so adding a name again replaces its order and function.
  std::map<std::string, std::pair<int, DrawSystem::Overlay>> overlays;
};
State& state() {
  static State s;
  return s;
}

struct SortKey {
  int layer;
  int order;
  float z;
  size_t walk;
  Renderer* r;
};

// Inactive renderers are dropped before sorting. With equal layer and order, z 5 is drawn before z
// 0 and so lies behind it; if z is equal too, the tree walk decides.
std::vector<SortKey> collect() {
  std::vector<SortKey> keys;
  size_t walk = 0;
  for (Renderer* r : componentsInTree<Renderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    keys.push_back({SortingLayers::value(r->sortingLayerName), r->sortingOrder, r->gameObject().position().z,
                    walk++, r});
  }
  // Farther from the camera (larger z) first within one layer and order.
  std::stable_sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.walk < b.walk;
  });
  return keys;
}

struct MaskJob {
  std::vector<SpriteMask::Snapshot> masks;
  const Camera* camera;
  bool inside;
  float pixelScale;
};

// Runs on a finished layer and clears the alpha of pixels on the wrong side of the masks. With no
// masks nothing is covered, so inside mode blanks the layer and outside mode leaves it whole.
void applyMask(void* user, std::vector<uint8_t>& px, int w, int h) {
  auto* job = static_cast<MaskJob*>(user);
  // The layer is as large as the frame, which may be made at another size than the logical one.
  const float ppu = job->camera->pixelsPerUnit() * job->pixelScale;
  const Vec3 cam = job->camera->gameObject().position();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t& a = px[(static_cast<size_t>(y) * w + x) * 4 + 3];
      if (a == 0) continue;
      // Undoes worldToFrame for the pixel's centre. In a 640x1136 frame at 113.6 pixels per unit
      // with the camera at the origin, pixel (0, 0) gives x = -319.5 / 113.6 = -2.81 and y = 567.5
      // / 113.6, just under 5.
      const Vec2 world{(x + 0.5f - w * 0.5f) / ppu + cam.x, (h * 0.5f - (y + 0.5f)) / ppu + cam.y};
      bool covered = false;
      for (const SpriteMask::Snapshot& m : job->masks)
        if (m.covers(world.x, world.y)) {
          covered = true;
          break;
        }
      if (covered != job->inside) a = 0;
    }
  }
}

std::vector<SortKey> gLastSorted;
}  // namespace

void DrawSystem::ensureInstalled() {
  MediaResources::install();
  // One name answers for all three hooks, as they are installed together.
  if (FrameHooks::has("engine.draw")) return;
  FrameHooks::install(FramePhase::Draw, "engine.draw", [] { drawFrame(); });
  FrameHooks::installReset("engine.draw.reset", [] {
    State& s = state();
    s.device.reset();
    s.chosen = false;
    gLastSorted.clear();
  });
  FrameHooks::installShutdown("engine.draw.shutdown", [] {
    State& s = state();
    s.device.reset();
    s.chosen = false;
    gLastSorted.clear();
  });
}

RenderDevice& DrawSystem::device() {
  State& s = state();
  // The window is tried once per run. Without a usable one the null device fills the slot, so
  // callers get a device in either case.
  if (!s.device && !s.chosen) {
    s.chosen = true;
    App* app = App::current();
    if (app && !app->headless() && app->window()) s.device = SdlRenderDevice::forWindow(app->window());
  }
  if (!s.device) s.device = std::make_unique<NullRenderDevice>();
  return *s.device;
}

void DrawSystem::useDevice(std::unique_ptr<RenderDevice> device) {
  State& s = state();
  s.device = std::move(device);
  // With nullptr, chosen goes back to false and the next device() call looks for the window again.
  s.chosen = s.device != nullptr;
}

void DrawSystem::addOverlay(const std::string& name, int order, Overlay overlay) {
  ensureInstalled();
  state().overlays[name] = {order, std::move(overlay)};
}

void DrawSystem::removeOverlay(const std::string& name) {
  state().overlays.erase(name);
}

std::vector<Renderer*> DrawSystem::sortedRenderers() {
  std::vector<Renderer*> out;
  for (const SortKey& k : collect()) out.push_back(k.r);
  return out;
}

void DrawSystem::renderFrame(RenderDevice& dev) {
  // Must come first: the viewport and the logical size below follow from the window size.
  Display::syncWithApp();
  Camera* camera = Camera::main();
  // Offscreen frames are made at the size the window would show them.
  const IntRect shown = Display::viewport();
  dev.setOutputSize(shown.w, shown.h);
  dev.beginFrame(Display::width(), Display::height(), camera ? camera->backgroundColor : Color::black());
  if (camera) {
    DrawContext ctx{dev, camera->worldToFrame(), camera->pixelsPerUnit()};
    std::vector<SortKey> keys = collect();
    std::vector<SpriteMask::Snapshot> masks;
    for (SpriteMask* m : componentsInTree<SpriteMask>()) {
      SpriteMask::Snapshot snap;
      if (m->isActiveAndEnabled() && m->snapshot(snap)) masks.push_back(snap);
    }
    // Lights go over everything else of the world, in their own order.
    std::vector<Renderer*> lights;
    for (size_t i = 0; i < keys.size(); ++i) {
      Renderer* r = keys[i].r;
      if (dynamic_cast<Light2D*>(r)) {
        lights.push_back(r);
        continue;
      }
      // Masking edits pixels, so a device without them draws masked renderers directly and needs
      // no layer.
      if (r->maskInteraction == SpriteMaskInteraction::None || !dev.drawsPixels()) {
        r->draw(ctx);
        continue;
      }
      // A run of renderers with the same interaction shares one layer.
      const SpriteMaskInteraction mode = r->maskInteraction;
      dev.beginLayer();
      size_t j = i;
      // The run ends at another interaction or at a light. With None, Inside, Inside, Outside and
      // i = 1, j stops at 3; i is set to 2 and the loop's ++i moves on to 3, which opens its own
      // layer.
      for (; j < keys.size() && keys[j].r->maskInteraction == mode && !dynamic_cast<Light2D*>(keys[j].r); ++j)
        keys[j].r->draw(ctx);
      MaskJob job{masks, camera, mode == SpriteMaskInteraction::VisibleInsideMask, dev.pixelScaleX()};
      dev.endLayer(&applyMask, &job);
      i = j - 1;
    }
    for (Renderer* l : lights) l->draw(ctx);
  }
  std::vector<std::pair<int, const Overlay*>> order;
  // The map is walked by name and the sort is stable, so overlays of equal order draw in name
  // order. The list points into the map, so entries must stay registered until the last overlay
  // has run.
  for (auto& [name, entry] : state().overlays) order.push_back({entry.first, &entry.second});
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [o, overlay] : order) (*overlay)(dev);
}

void DrawSystem::drawFrame() {
  RenderDevice& dev = device();
  renderFrame(dev);
  dev.endFrame();
}

bool Screenshot::captureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Kept for later calls; renderFrame sets the real output size in place of 16x16. If creation
  // fails, the next call tries again.
  static std::unique_ptr<SdlRenderDevice> offscreen;
  if (!offscreen) offscreen = SdlRenderDevice::offscreen(16, 16);
  if (!offscreen) return false;
  DrawSystem::renderFrame(*offscreen);
  return offscreen->readPixels(rgba, width, height);
}

std::shared_ptr<Texture> Screenshot::captureScreenRegion(int x, int y, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
  // Alpha is set here and not copied from the frame, so the texture stays opaque throughout.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  std::vector<uint8_t> frame;
  int fw = 0, fh = 0;
  RenderDevice& dev = DrawSystem::device();
  if (dev.drawsPixels() && dev.readPixels(frame, fw, fh)) {
    // The frame may be made at another size than the logical one: take the pixel under each centre.
    const float sx = static_cast<float>(fw) / std::max(1, dev.logicalWidth());
    const float sy = static_cast<float>(fh) / std::max(1, dev.logicalHeight());
    const int lh = std::max(1, dev.logicalHeight());
    // With lh 1136, y 0 and height 100, row 0 reads ly = 1036 and row 99 reads ly = 1135, the
    // frame's bottom row. Rows and columns outside the frame keep the black fill.
    for (int row = 0; row < height; ++row) {
      // Texture rows go top first; the screen rectangle's top row is y + height - 1.
      const int ly = lh - 1 - (y + height - 1 - row);
      const int fy = static_cast<int>(std::floor((ly + 0.5f) * sy));
      if (ly < 0 || fy < 0 || fy >= fh) continue;
      for (int col = 0; col < width; ++col) {
        const int lx = x + col;
        const int fx = lx < 0 ? -1 : static_cast<int>(std::floor((lx + 0.5f) * sx));
        if (fx < 0 || fx >= fw) continue;
        const uint8_t* src = &frame[(static_cast<size_t>(fy) * fw + fx) * 4];
        uint8_t* dst = &out[(static_cast<size_t>(row) * width + col) * 4];
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
      }
    }
  }
  return std::make_shared<Texture>(width, height, std::move(out), "screen capture");
}

bool Screenshot::capture(const std::string& pngPath) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!captureFrame(px, w, h)) return false;
  return Texture::savePng(pngPath, w, h, px);
}

}  // namespace engine
