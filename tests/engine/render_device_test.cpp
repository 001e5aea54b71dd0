// The software device's own short cuts against SDL drawing straight, the idle window that is not
// shown again, the texture blocks sent again, labels drawn from one kept picture, and fonts that open
// every size from the bytes read once.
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
#include "engine/render/text_mesh.h"
#include "engine/render/texture_changes.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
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

// A call of many one-to-one copies of one tint (a label's glyphs) is drawn from one picture of them
// put together and kept: byte for byte what SDL gives copying each glyph, tinted and faded, cut by
// the frame's edge and the clip, with several tints in one call, overlapping copies and opaque ones;
// and a glyph whose pixels change shows the new ones in the next frame.
TEST(RenderDevice, LabelsDrawnAsOnePictureDrawWhatEachGlyphDraws) {
  const int fw = 120, fh = 60, tw = 64, th = 64;
  const std::vector<uint8_t> under = noise(fw, fh, 3);
  Texture background(fw, fh, under, "background");
  std::vector<uint8_t> pagePx = noise(tw, th, 11);
  // One block is wholly opaque, as a filled glyph would be.
  for (int y = 40; y < 50; ++y)
    for (int x = 40; x < 50; ++x) pagePx[(static_cast<size_t>(y) * tw + x) * 4 + 3] = 255;
  Texture page(tw, th, pagePx, "page");
  struct Glyph {
    int sx, sy, w, h;
    float x, y;
    Color32 c;
  };
  using Label = std::vector<Glyph>;
  const Color32 white{255, 255, 255, 255}, tint{200, 100, 50, 180}, red{255, 40, 40, 255};
  const std::vector<Label> labels = {
      {{0, 0, 7, 9, 2, 2, white},
       {8, 0, 6, 9, 9, 2, white},
       {15, 0, 8, 9, 15, 3, white},
       {0, 10, 5, 9, 23, 2, white}},
      {{0, 20, 9, 11, 30, 5, tint}, {10, 20, 9, 11, 39, 5, tint}, {20, 20, 9, 11, 48, 5, tint}},
      // Cut by the frame's edges.
      {{0, 0, 7, 9, -3, 50, white}, {8, 0, 6, 9, 4, 55, white}, {30, 30, 8, 8, 114, -2, white}},
      // Two tints, then the first again.
      {{0, 0, 7, 9, 60, 20, red},
       {8, 0, 6, 9, 67, 20, red},
       {15, 0, 8, 9, 73, 20, tint},
       {0, 10, 5, 9, 81, 20, tint},
       {20, 20, 9, 11, 86, 20, red}},
      // Overlapping copies.
      {{0, 0, 7, 9, 5, 30, white}, {8, 0, 6, 9, 9, 31, white}, {15, 0, 8, 9, 14, 30, white}},
      // A copy of the opaque block among others.
      {{0, 0, 7, 9, 30, 40, white}, {40, 40, 10, 10, 40, 40, white}, {15, 0, 8, 9, 50, 40, white}},
      // Under the clip.
      {{0, 20, 9, 11, 95, 35, tint}, {10, 20, 9, 11, 104, 35, tint}, {20, 20, 9, 11, 113, 35, tint}},
  };
  const IntRect clipRect{0, 0, 108, 44};
  auto drawLabel = [&](RenderDevice& d, const Label& l) {
    std::vector<DrawVertex> v;
    std::vector<int> idx;
    for (const Glyph& g : l) {
      const float u0 = static_cast<float>(g.sx) / tw, v0 = static_cast<float>(g.sy) / th;
      const float u1 = static_cast<float>(g.sx + g.w) / tw, v1 = static_cast<float>(g.sy + g.h) / th;
      const Color c = Color::fromBytes(g.c);
      const int base = static_cast<int>(v.size());
      v.push_back({g.x, g.y, u0, v0, c});
      v.push_back({g.x + g.w, g.y, u1, v0, c});
      v.push_back({g.x + g.w, g.y + g.h, u1, v1, c});
      v.push_back({g.x, g.y + g.h, u0, v1, c});
      for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    d.drawTriangles(&page, TextureVariant::Normal, BlendMode::Alpha, v.data(), static_cast<int>(v.size()),
                    idx.data(), static_cast<int>(idx.size()));
  };
  int frames = 0;
  auto drawn = [&](RenderDevice& d) {
    d.beginFrame(fw, fh, Color::black());
    // A call that differs in every frame, under everything: each frame is drawn whole.
    quad(d, nullptr, TextureVariant::Normal, BlendMode::Opaque,
         Color::fromBytes({static_cast<uint8_t>(++frames), 0, 0, 255}), 0, 0, 1, 1);
    quad(d, &background, TextureVariant::Normal, BlendMode::Opaque, Color::white(), 0, 0, fw, fh);
    for (size_t i = 0; i < labels.size(); ++i) {
      d.setClip(i + 1 == labels.size() ? &clipRect : nullptr);
      drawLabel(d, labels[i]);
    }
    d.setClip(nullptr);
    return read(d);
  };
  // Straight through SDL's software renderer, glyph by glyph.
  auto straight = [&] {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, fw, fh);
    SDL_Texture* bg = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, fw, fh);
    SDL_Texture* pg = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
    SDL_UpdateTexture(bg, nullptr, under.data(), fw * 4);
    SDL_UpdateTexture(pg, nullptr, page.pixels().data(), tw * 4);
    SDL_SetRenderTarget(r, target);
    SDL_SetTextureBlendMode(bg, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, bg, nullptr, nullptr);
    SDL_SetTextureBlendMode(pg, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < labels.size(); ++i) {
      const SDL_Rect cr{clipRect.x, clipRect.y, clipRect.w, clipRect.h};
      SDL_RenderSetClipRect(r, i + 1 == labels.size() ? &cr : nullptr);
      for (const Glyph& g : labels[i]) {
        SDL_SetTextureColorMod(pg, g.c.r, g.c.g, g.c.b);
        SDL_SetTextureAlphaMod(pg, g.c.a);
        // The opaque block goes as a plain copy, as the device draws opaque pixels.
        const bool bOpaque = g.sx == 40 && g.c.a == 255;
        SDL_SetTextureBlendMode(pg, bOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect src{g.sx, g.sy, g.w, g.h};
        const SDL_Rect dst{static_cast<int>(g.x), static_cast<int>(g.y), g.w, g.h};
        SDL_RenderCopy(r, pg, &src, &dst);
      }
    }
    SDL_RenderSetClipRect(r, nullptr);
    std::vector<uint8_t> want(static_cast<size_t>(fw) * fh * 4);
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, want.data(), fw * 4), 0);
    SDL_DestroyTexture(pg);
    SDL_DestroyTexture(bg);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return want;
  };
  auto device = SdlRenderDevice::offscreen(fw, fh);
  const std::vector<uint8_t> want = straight();
  EXPECT_TRUE(drawn(*device) == want);
  // Drawn again, from the pictures kept.
  EXPECT_TRUE(drawn(*device) == want);
  // A glyph's pixels change (the first label's second glyph), then pixels no label shows.
  const std::vector<uint8_t> block = noise(6, 9, 21);
  page.update(8, 0, 6, 9, block.data(), 6 * 4);
  EXPECT_TRUE(drawn(*device) == straight());
  const std::vector<uint8_t> elsewhere = noise(8, 8, 22);
  page.update(50, 0, 8, 8, elsewhere.data(), 8 * 4);
  EXPECT_TRUE(drawn(*device) == straight());
}

// Labels keep their placed glyphs from frame to frame. After every change (text, colour, size, a
// move by a fraction of a pixel, scale, fade), with a label beside them that does not change, the
// next frame is byte for byte what the same labels made afresh draw.
TEST(RenderDevice, KeptLabelsShowEveryChangeAsNewLabelsDo) {
  engine::testing::Harness h;
  DrawSystem::useDevice(SdlRenderDevice::offscreen(640, 1136));
  GameObject& camObj = GameObject::create("MainCamera");
  camObj.addComponent<Camera>();
  camObj.setPosition({0, 0, -10});
  GameObject& canvas = Canvas::create("Canvas");
  struct Look {
    std::string text;
    Color color;
    int size;
    float x, scale;
  };
  struct Labels {
    GameObject* ui;
    GameObject* world;
  };
  auto apply = [](Labels& l, const Look& s) {
    auto* rt = l.ui->getComponent<RectTransform>();
    rt->anchoredPosition = {s.x, 0};
    l.ui->setLocalScale({s.scale, s.scale, 1});
    auto* t = l.ui->getComponent<Text>();
    t->setText(s.text);
    t->setFontSize(s.size);
    t->color = s.color;
    l.world->setPosition({s.x / 100, -2, 0});
    l.world->setLocalScale({s.scale, s.scale, 1});
    auto* m = l.world->getComponent<TextMesh>();
    m->setText(s.text);
    m->setFontSize(s.size);
    m->color = s.color;
  };
  auto make = [&](const Look& s, float y) {
    Labels l{&GameObject::create("Label", &canvas), &GameObject::create("World label")};
    auto& rt = l.ui->addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.sizeDelta = {400, 80};
    l.ui->addComponent<Text>();
    l.world->addComponent<TextMesh>().setCharacterSize(0.1f);
    apply(l, s);
    l.ui->getComponent<RectTransform>()->anchoredPosition = {s.x, y};
    l.world->setPosition({s.x / 100, y / 100 - 2, 0});
    return l;
  };
  auto frame = [&] {
    h.step();
    std::vector<uint8_t> px;
    int w = 0, hh = 0;
    EXPECT_TRUE(DrawSystem::device().readPixels(px, w, hh));
    return px;
  };
  const Look still{"Stays 不变", Color::white(), 16, -100, 1};
  const std::vector<Look> looks = {
      {"Gold 1,234", Color::white(), 16, 0, 1},
      {"Gold 1,235", Color::white(), 16, 0, 1},
      {"Gold 1,235", Color(1, 0.8f, 0.2f, 1), 16, 0, 1},
      {"Gold 1,235", Color(1, 0.8f, 0.2f, 1), 24, 0, 1},
      {"Gold 1,235", Color(1, 0.8f, 0.2f, 1), 24, 0.4f, 1},
      {"Gold 1,235", Color(1, 0.8f, 0.2f, 1), 24, 0.9f, 1},
      {"Gold 1,235", Color(1, 0.8f, 0.2f, 1), 24, 0.9f, 1.5f},
      {"Gold 1,235", Color(1, 0.8f, 0.2f, 0.5f), 24, 0.9f, 1.5f},
      {"<color=#ff0000>金</color> 1,235", Color::white(), 16, 3, 1},
  };
  Labels fixed = make(still, 200);
  Labels kept = make(looks.front(), -200);
  for (int i = 0; i < 3; ++i) frame();
  for (const Look& look : looks) {
    SCOPED_TRACE(look.text + " " + std::to_string(look.size) + " " + std::to_string(look.x));
    apply(kept, look);
    kept.ui->getComponent<RectTransform>()->anchoredPosition = {look.x, -200};
    kept.world->setPosition({look.x / 100, -4, 0});
    const std::vector<uint8_t> shown = frame();
    EXPECT_TRUE(frame() == shown) << "the unchanged frame after it";
    for (GameObject* o : {fixed.ui, fixed.world, kept.ui, kept.world}) o->setActive(false);
    Labels a = make(still, 200), b = make(look, -200);
    EXPECT_TRUE(frame() == shown);
    for (GameObject* o : {a.ui, a.world, b.ui, b.world}) World::destroy(*o);
    for (GameObject* o : {fixed.ui, fixed.world, kept.ui, kept.world}) o->setActive(true);
  }
  DrawSystem::useDevice(nullptr);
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
