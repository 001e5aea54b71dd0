// The software device's own short cuts against SDL drawing straight, the idle window that is not
// shown again, the texture blocks sent again, and fonts that open every size from the bytes read once.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_changes.h"
#include "engine/scene.h"
#include "engine/text/font.h"
#include "render_fixture.h"

using namespace engine;

namespace {

std::vector<uint8_t> noise(int w, int h, uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (uint8_t& b : px) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return px;
}

void quad(RenderDevice& d, const Texture* t, TextureVariant variant, BlendMode blend, Color c, float x,
          float y, float w, float h) {
  const DrawVertex v[4] = {
      {x, y, 0, 0, c}, {x + w, y, 1, 0, c}, {x + w, y + h, 1, 1, c}, {x, y + h, 0, 1, c}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  d.drawTriangles(t, variant, blend, v, 4, idx, 6);
}

std::vector<uint8_t> read(RenderDevice& d) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(d.readPixels(px, w, h));
  return px;
}

}  // namespace

// Opaque fills are written by the device itself: byte for byte what SDL's own fill gives, cut by the
// frame's edge and the clip, taller than one strip, in more colours than it keeps strips for, and
// left to SDL where its rounding decides.
TEST(RenderDevice, OpaqueFillsDrawWhatTheRendererFills) {
  const int fw = 96, fh = 150;
  const std::vector<uint8_t> under = noise(fw, fh, 99);
  Texture background(fw, fh, under, "noise");
  struct Fill {
    SDL_FRect r;
    Color32 c;
    BlendMode blend;
    bool clip;
  };
  std::vector<Fill> fills = {
      {{2, 3, 30, 20}, {200, 40, 90, 255}, BlendMode::Alpha, false},
      {{-5, -4, 20, 15}, {51, 60, 87, 255}, BlendMode::Alpha, false},
      {{80, 140, 40, 30}, {0, 0, 0, 255}, BlendMode::Alpha, false},
      {{0, 0, 96, 150}, {90, 200, 10, 255}, BlendMode::Alpha, true},
      {{10, 5, 70, 140}, {13, 15, 26, 255}, BlendMode::Alpha, false},
      {{20, 30, 40, 20}, {255, 0, 0, 100}, BlendMode::Opaque, false},
      {{5, 60, 50, 10}, {31, 26, 41, 0}, BlendMode::Opaque, true},
      {{7, 9, 1, 1}, {255, 255, 255, 255}, BlendMode::Alpha, false},
  };
  // More colours than strips kept, then the first again.
  for (int i = 0; i < 20; ++i)
    fills.push_back({{static_cast<float>(i * 4), static_cast<float>(70 + i), 6, 9},
                     {static_cast<uint8_t>(i * 12), 100, static_cast<uint8_t>(255 - i), 255},
                     BlendMode::Alpha,
                     i % 3 == 0});
  fills.push_back(fills.front());
  const IntRect clipRect{8, 6, 60, 125};
  auto device = SdlRenderDevice::offscreen(fw, fh);
  device->beginFrame(fw, fh, Color::black());
  quad(*device, &background, TextureVariant::Normal, BlendMode::Opaque, Color::white(), 0, 0, fw, fh);
  for (const Fill& f : fills) {
    device->setClip(f.clip ? &clipRect : nullptr);
    quad(*device, nullptr, TextureVariant::Normal, f.blend, Color::fromBytes(f.c), f.r.x, f.r.y, f.r.w,
         f.r.h);
  }
  device->setClip(nullptr);
  const std::vector<uint8_t> got = read(*device);
  // Straight through SDL's software renderer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, fw, fh);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, fw, fh);
  SDL_UpdateTexture(t, nullptr, under.data(), fw * 4);
  SDL_SetRenderTarget(r, target);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, t, nullptr, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  for (const Fill& f : fills) {
    const SDL_Rect cr{clipRect.x, clipRect.y, clipRect.w, clipRect.h};
    SDL_RenderSetClipRect(r, f.clip ? &cr : nullptr);
    SDL_SetRenderDrawColor(r, f.c.r, f.c.g, f.c.b, f.c.a);
    SDL_RenderFillRectF(r, &f.r);
  }
  SDL_RenderSetClipRect(r, nullptr);
  std::vector<uint8_t> want(static_cast<size_t>(fw) * fh * 4);
  ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, want.data(), fw * 4), 0);
  SDL_DestroyTexture(t);
  SDL_DestroyTexture(target);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  EXPECT_TRUE(got == want);
}

// Blocks of a texture changed between frames (a glyph page growing), many or few, show in the next
// frame, plain, grey and as a silhouette, exactly as a device that never drew it before draws them.
TEST(RenderDevice, ChangedBlocksOfATextureShowAsDrawnAfresh) {
  const int tw = 32, th = 32;
  Texture tex(tw, th, noise(tw, th, 5), "page");
  auto kept = SdlRenderDevice::offscreen(96, 32);
  auto frame = [&](RenderDevice& d) {
    d.beginFrame(96, 32, Color::black());
    quad(d, &tex, TextureVariant::Normal, BlendMode::Alpha, Color::white(), 0, 0, 32, 32);
    quad(d, &tex, TextureVariant::Grey, BlendMode::Alpha, Color::white(), 32, 0, 32, 32);
    quad(d, &tex, TextureVariant::Silhouette, BlendMode::Alpha, Color::fromBytes({40, 200, 90, 255}), 64, 0,
         32, 32);
    return read(d);
  };
  frame(*kept);
  uint32_t seed = 77;
  // Updates between two frames: one, a few, and more than the texture remembers.
  for (const int updates : {1, 3, 1, 70, 2, 0, 5}) {
    SCOPED_TRACE(updates);
    for (int i = 0; i < updates; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const int x = static_cast<int>(seed >> 8) % (tw - 1) - 2, y = static_cast<int>(seed >> 16) % (th - 1);
      const int w = 1 + static_cast<int>(seed >> 4) % 9, h = 1 + static_cast<int>(seed >> 12) % 7;
      const std::vector<uint8_t> block = noise(w, h, seed);
      tex.update(x, y, w, h, block.data(), w * 4);
    }
    auto fresh = SdlRenderDevice::offscreen(96, 32);
    EXPECT_TRUE(frame(*kept) == frame(*fresh));
  }
}

// A frame whose calls moved less than a pixel or changed colour by less than a byte step draws the
// same pixels: it counts as unchanged and draws nothing. Anything that does move a pixel or a step,
// and triangles the renderer does not copy as rectangles, is drawn, as a fresh device draws it.
TEST(RenderDevice, CallsThatDrawTheSamePixelsCountAsUnchanged) {
  const int lw = 64, lh = 32, fw = 96, fh = 48;  // 1.5 frame pixels to the logical one
  Texture tex(16, 16, noise(16, 16, 21), "tinted");
  const float hair = 0.3f / 255.0f;
  struct Scene {
    Color tint = Color::fromBytes(200, 120, 60, 255);
    float x = 10, y = 6;
    Color fill = Color::fromBytes(30, 90, 200, 160);
    Color corner = Color::fromBytes(30, 90, 200, 160);  // the fill's last corner
    Color triangle = Color::fromBytes(250, 20, 20, 255);
    float triangleX = 44;
  };
  auto frame = [&](RenderDevice& d, const Scene& s) {
    d.beginFrame(lw, lh, Color::black());
    quad(d, &tex, TextureVariant::Normal, BlendMode::Alpha, s.tint, s.x, s.y, 16, 16);
    const DrawVertex fill[4] = {
        {30, 4, 0, 0, s.fill}, {42, 4, 1, 0, s.fill}, {42, 20, 1, 1, s.fill}, {30, 20, 0, 1, s.corner}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    d.drawTriangles(nullptr, TextureVariant::Normal, BlendMode::Alpha, fill, 4, idx, 6);
    const float tx = s.triangleX;
    const DrawVertex tri[3] = {
        {tx, 2, 0, 0, s.triangle}, {tx + 15, 9, 0, 0, s.triangle}, {tx + 3, 28, 0, 0, s.triangle}};
    d.drawTriangles(nullptr, TextureVariant::Normal, BlendMode::Alpha, tri, 3, idx, 3);
    return read(d);
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    bool unchanged;
  };
  const Case cases[] = {
      {"tint a hair off its byte", [&](Scene& s) { s.tint.g += hair; }, true},
      {"tint to the next byte", [&](Scene& s) { s.tint.g += 1.0f / 255.0f; }, false},
      {"copy moved less than a pixel", [](Scene& s) { s.x += 0.2f, s.y -= 0.1f; }, true},
      {"copy moved a pixel", [](Scene& s) { s.x += 1.0f; }, false},
      {"fill a hair off its byte", [&](Scene& s) { s.fill.a += hair, s.corner.a += hair; }, true},
      {"one corner of the fill a hair off", [&](Scene& s) { s.corner.r += hair; }, false},
      {"triangle a hair off its byte", [&](Scene& s) { s.triangle.b += hair; }, true},
      {"triangle moved less than a pixel", [](Scene& s) { s.triangleX += 0.2f; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto kept = SdlRenderDevice::offscreen(fw, fh);
    const Scene before;
    Scene after;
    c.change(after);
    for (int i = 0; i < 3; ++i) frame(*kept, before);
    const long drawn = kept->callsDrawn();
    const std::vector<uint8_t> got = frame(*kept, after);
    auto fresh = SdlRenderDevice::offscreen(fw, fh);
    EXPECT_TRUE(got == frame(*fresh, after));
    if (c.unchanged)
      EXPECT_EQ(kept->callsDrawn(), drawn);
    else
      EXPECT_GT(kept->callsDrawn(), drawn);
  }
  // A slow drift and a slow fade: every frame as drawn afresh, and the picture does move on.
  auto kept = SdlRenderDevice::offscreen(fw, fh);
  Scene s;
  const std::vector<uint8_t> first = frame(*kept, s);
  std::vector<uint8_t> last = first;
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    s.x += 0.15f, s.y += 0.1f;
    s.tint.r -= 0.4f / 255.0f;
    s.fill.g += 0.35f / 255.0f, s.corner.g = s.fill.g;
    last = frame(*kept, s);
    auto fresh = SdlRenderDevice::offscreen(fw, fh);
    EXPECT_TRUE(last == frame(*fresh, s));
  }
  EXPECT_FALSE(last == first);
}

// What changed since a version: the blocks after it put together, cut to the texture; nothing when
// nothing changed; the whole texture once too many changes passed to tell.
TEST(RenderDevice, ATextureTellsTheBlockChangedSinceAVersion) {
  Texture tex(40, 30, {}, "blocks");
  const std::vector<uint8_t> px(20 * 20 * 4, 200);
  const uint64_t v0 = tex.version();
  tex.update(2, 3, 4, 5, px.data(), 4 * 4);
  const uint64_t v1 = tex.version();
  tex.update(30, 20, 20, 20, px.data(), 20 * 4);  // past the right and bottom edges
  struct Case {
    uint64_t since;
    TextureArea want;
  };
  const Case cases[] = {{v0, {2, 3, 38, 27}}, {v1, {30, 20, 10, 10}}, {tex.version(), {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    const TextureArea got = changedSince(tex, c.since);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.w, c.want.w);
    EXPECT_EQ(got.h, c.want.h);
  }
  for (int i = 0; i < 100; ++i) tex.update(1, 1, 1, 1, px.data(), 4);
  const TextureArea whole = changedSince(tex, v1);
  EXPECT_EQ(whole.w, 40);
  EXPECT_EQ(whole.h, 30);
  const TextureArea last = changedSince(tex, tex.version() - 1);
  EXPECT_EQ(last.x, 1);
  EXPECT_EQ(last.w, 1);
}

namespace {
// A window's picture as RGBA rows, the frame's part of it only.
std::vector<uint8_t> shown(SDL_Window* window, const IntRect& view) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_RGBA32, 0);
  std::vector<uint8_t> px;
  if (!s) return px;
  for (int y = view.y; y < view.y + view.h; ++y)
    for (int x = view.x; x < view.x + view.w; ++x) {
      const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      px.insert(px.end(), {p[0], p[1], p[2], 255});
    }
  SDL_FreeSurface(s);
  return px;
}

std::vector<uint8_t> opaque(std::vector<uint8_t> px) {
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}
}  // namespace

// A screen where nothing changed is not copied to the window again: the window keeps the last
// picture. A change shows at once; uncovering or showing the window again shows it again.
TEST(RenderDevice, AnIdleWindowIsNotShownAgainUntilUncovered) {
  render_fixture::useSheet();
  SceneManager::reset();
  SceneManager::registerScene("Still", [] {
    GameObject::create("MainCamera").addComponent<Camera>().backgroundColor = Color::fromBytes(30, 40, 50);
    GameObject& o = GameObject::create("Red");
    o.addComponent<SpriteRenderer>().sprite = render_fixture::sprite("red");
  });
  AppConfig config;  // a real window on the tests' dummy video driver
  config.maxFps = 0;
  config.width = 160;
  config.height = 284;
  config.firstScene = "Still";
  {
    App app(config);
    ASSERT_TRUE(app.start());
    app.frame(1.0 / 60);
    auto* device = dynamic_cast<SdlRenderDevice*>(&DrawSystem::device());
    ASSERT_TRUE(device);
    for (int i = 0; i < 3; ++i) app.frame(1.0 / 60);
    const long presented = device->framesPresented();
    for (int i = 0; i < 5; ++i) app.frame(1.0 / 60);
    EXPECT_EQ(device->framesPresented(), presented);
    EXPECT_TRUE(shown(app.window(), device->viewport()) == opaque(read(*device)));

    World::find("Red")->getComponent<SpriteRenderer>()->color = Color::fromBytes(20, 200, 20);
    app.frame(1.0 / 60);
    EXPECT_EQ(device->framesPresented(), presented + 1);
    const std::vector<uint8_t> changed = shown(app.window(), device->viewport());
    EXPECT_TRUE(changed == opaque(read(*device)));
    app.frame(1.0 / 60);
    EXPECT_EQ(device->framesPresented(), presented + 1);

    struct Uncover {
      const char* name;
      std::function<void()> apply;
    };
    const Uncover uncovers[] = {
        {"exposed",
         [&] {
           SDL_Event e{};
           e.type = SDL_WINDOWEVENT;
           e.window.windowID = SDL_GetWindowID(app.window());
           e.window.event = SDL_WINDOWEVENT_EXPOSED;
           SDL_PushEvent(&e);
         }},
        {"hidden and shown",
         [&] {
           SDL_HideWindow(app.window());
           SDL_ShowWindow(app.window());
         }},
    };
    long before = device->framesPresented();
    for (const Uncover& u : uncovers) {
      SCOPED_TRACE(u.name);
      u.apply();
      app.frame(1.0 / 60);
      EXPECT_EQ(device->framesPresented(), before + 1);
      EXPECT_TRUE(shown(app.window(), device->viewport()) == changed);
      app.frame(1.0 / 60);
      EXPECT_EQ(device->framesPresented(), before + 1);
      before = device->framesPresented();
    }
  }
  SceneManager::reset();
}

// Every size of a font opens from the file's bytes read when the font was: a size asked for after
// the file went still has the font's own metrics.
TEST(RenderDevice, FontSizesOpenFromTheBytesReadOnce) {
  const auto dir = std::filesystem::temp_directory_path() / ("wm_font_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto copy = dir / "copy.otf";
  std::filesystem::copy_file(Fonts::kPixelFontFile, copy, std::filesystem::copy_options::overwrite_existing);
  Fonts::registerFile("Fonts/Copy", copy.string());
  auto font = Fonts::get("Fonts/Copy");
  ASSERT_TRUE(font);
  std::filesystem::remove_all(dir);
  auto original = Font::open(Fonts::kPixelFontFile, "original");
  ASSERT_TRUE(original);
  for (const int size : {37, 53}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(font->lineHeight(size), original->lineHeight(size));
    EXPECT_EQ(font->ascent(size), original->ascent(size));
    EXPECT_EQ(font->advance(U'W', size, false), original->advance(U'W', size, false));
    EXPECT_NE(font->face(size, true), nullptr);
  }
}
