/*
 * Draws known scenes, reads the pixels back and checks them, by probing single points or by
 * comparing whole frames. One group builds a layout of sprites, text and UI controls and captures
 * it; another hands quads straight to an offscreen device and compares its faster paths with plain
 * blending or with SDL's own renderer. The last tests draw several frames on one device, because
 * it reuses the start of the previous frame and each change must still show. Frame rows count from
 * the top while UI and screen y count from the bottom, hence the many 1136 - y.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/app.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_system.h"
#include "engine/render/sdl_render_device.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "render_fixture.h"

using namespace engine;

namespace {
constexpr Color32 kBackground{26, 28, 43, 255};

// Four bytes a pixel, rows packed without gaps, top row first.
struct Frame {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // Reports alpha as 255 whatever is stored, so comparisons made through at() and near() look at
  // colour alone. The point must lie inside the frame.
  Color32 at(int x, int y) const {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], 255};
  }
  bool near(int x, int y, Color32 c, int tol = 6) const {
    const Color32 p = at(x, y);
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
  }
};

SpriteRenderer& sprite(const char* name, const char* spriteName, Vec3 pos, float scale = 1.0f,
                       int16_t order = 0) {
  GameObject& o = GameObject::create(name);
  o.setPosition(pos);
  o.setLocalScale({scale, scale, 1});
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = render_fixture::sprite(spriteName);
  r.sortingOrder = order;
  return r;
}

// Anchors and pivot all sit at the lower left, so (x, y) is the distance of the element's lower
// left corner from its parent's, with y going up, and (w, h) is its plain size.
template <class G>
G& uiElement(GameObject& parent, const char* name, float x, float y, float w, float h) {
  GameObject& o = GameObject::create(name, &parent);
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {x, y};
  rt.sizeDelta = {w, h};
  return o.addComponent<G>();
}

// The frame rectangle (x0, y0, x1, y1; top down) of a text mesh's bounds.
void frameBox(const Camera& cam, const TextMesh& t, int box[4]) {
  const Bounds b = t.bounds();
  const Vec3 lo = cam.worldToScreenPoint(b.min()), hi = cam.worldToScreenPoint(b.max());
  box[0] = static_cast<int>(std::lround(lo.x));
  box[2] = static_cast<int>(std::lround(hi.x));
  // Turns y around: the upper edge in screen space, hi.y, becomes the smaller row. An edge at
  // screen y 433 becomes row 703.
  box[1] = 1136 - static_cast<int>(std::lround(hi.y));
  box[3] = 1136 - static_cast<int>(std::lround(lo.y));
}

// Holds plain pointers to components owned by their game objects, good for as long as those
// objects exist.
struct Layout {
  Camera* cam;
  std::vector<TextMesh*> texts;
};

// Sprites, materials, a mask, texts in five languages and each UI control.
Layout buildTestLayout() {
  render_fixture::useSheet();
  Layout out;
  GameObject& camObj = GameObject::create("MainCamera");
  out.cam = &camObj.addComponent<Camera>();
  // The size is half the view's height, 568 pixels of 1136. A world point (X, Y) lands at column
  // 320 + 100 X and row 568 - 100 Y, so the sprite at (-2, 4) is centred on (120, 168), where it
  // is probed.
  out.cam->orthographicSize = 5.68f;  // 100 frame pixels a unit
  out.cam->backgroundColor = Color::fromBytes(kBackground);

  sprite("Red", "red", {-2, 4, 0});
  sprite("Flipped", "split", {0, 4, 0}).flipX = true;
  sprite("Over", "blue", {2, 4, 0}, 1.0f, 1);
  // Created after "Over" yet expected below it, so creation order cannot be what decides: order 0
  // goes under order 1. It is moved 0.3 to the right so that a strip of it shows past its
  // neighbour.
  sprite("Under", "red", {2.3f, 4, 0}, 1.0f, 0);
  sprite("Grey", "red", {-2, 2.5f, 0}).material = Materials::get("Materials/GrayscaleMaterial");
  auto& filled = sprite("Filled", "red", {0, 2.5f, 0});
  filled.material = Materials::get("Materials/FillColorMaterial");
  filled.material->setColor("_Color", Color::fromBytes(render_fixture::kGreen));
  // The spotlight: a dark cover with a round hole over a blue patch.
  sprite("Patch", "blue", {0, 0, 0}, 2.5f);
  auto& cover = sprite("Cover", "red", {0, 0, 0}, 2.0f, 10);
  cover.color = Color::black();
  // The cover is left out where the mask's disc lies. Its order 10 puts it over the patch, and its
  // scale of 2.0 against 2.5 leaves a rim of the patch uncovered. Along row 568 the probes thus
  // find the patch at x 320, the cover at 395 and the patch again at 432.
  cover.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  GameObject& hole = GameObject::create("Hole");
  hole.setLocalScale({0.5f, 0.5f, 1});
  hole.addComponent<SpriteMask>().sprite = render_fixture::sprite("disc");

  const char* lines[] = {"Trade route", "貿易路線", "贸易路线", "交易ルート", "무역 경로"};
  for (int i = 0; i < 5; ++i) {
    GameObject& o = GameObject::create("Text");
    // The lines stand 0.3 units, 30 pixels, apart. The ink check looks 6 pixels past each text's
    // box, so a neighbour that came closer would be counted as ink outside.
    o.setPosition({-3.0f, -1.35f - 0.3f * i, 0});
    auto& t = o.addComponent<TextMesh>();
    t.setAnchor(TextAnchor::UpperLeft);
    t.setCharacterSize(1.0f);
    t.setFontSize(16);
    t.setCharacterSize(0.1f);  // one layout pixel a frame pixel
    t.setText(lines[i]);
    out.texts.push_back(&t);
  }

  GameObject& canvas = Canvas::create("Canvas");
  auto& panel = uiElement<Image>(canvas, "Panel", 20, 20, 100, 50);
  panel.color = Color::fromBytes(render_fixture::kGreen);
  uiElement<Image>(canvas, "Hidden", 140, 20, 50, 50).gameObject().addComponent<CanvasGroup>().alpha = 0;
  auto& label = uiElement<Text>(canvas, "Label", 220, 20, 200, 30);
  label.setFontSize(16);
  label.setText("<color=#FF0000>Gold</color> 金币");
  auto& button = uiElement<Image>(canvas, "Button", 20, 100, 120, 40);
  button.gameObject().addComponent<Button>();
  button.sprite = render_fixture::sprite("blue");
  auto& slider = uiElement<Image>(canvas, "Slider", 160, 100, 200, 20);
  slider.color = Color::fromBytes(60, 60, 60);
  auto& fill = uiElement<Image>(slider.gameObject(), "Fill", 0, 0, 0, 0);
  // The zero size given above does not matter, since the fill is stretched over the slider and
  // then driven by the slider's value.
  fill.rectTransform()->stretch();
  fill.color = Color::fromBytes(render_fixture::kRed);
  auto& s = slider.gameObject().addComponent<Slider>();
  s.fillRect = fill.rectTransform();
  // Half of the 200 pixel slider that starts at x 160 is filled, so red runs from 160 to 260. The
  // probes at 200 and 340 look on either side of that edge.
  s.setValue(0.5f);
  auto& field = uiElement<Image>(canvas, "Field", 380, 100, 200, 30);
  auto& f = field.gameObject().addComponent<InputField>();
  auto& fieldText = uiElement<Text>(field.gameObject(), "Text", 4, 4, 190, 22);
  fieldText.color = Color::black();
  f.textComponent = &fieldText;
  f.setText("안녕");
  auto& view = uiElement<Image>(canvas, "Scroll", 20, 160, 100, 100);
  view.color = Color::fromBytes(80, 80, 80);
  view.gameObject().addComponent<RectMask2D>();
  // Much larger than its view on purpose: in canvas pixels it spans x 20 to 320, while the mask
  // lets through 20 to 120. The probe at x 200 lies on the content but outside the mask and must
  // show the background.
  auto& content = uiElement<Image>(view.gameObject(), "Content", 0, -100, 300, 300);
  content.color = Color::fromBytes(render_fixture::kRed);
  view.gameObject().addComponent<ScrollRect>().content = content.rectTransform();
  return out;
}
}  // namespace

// The scene has to run one step before the capture. The size is asserted first because every probe
// below assumes a frame of 640 by 1136.
TEST(Screenshot, TestLayoutDrawsWhereItShould) {
  engine::testing::Harness h;
  Layout layout = buildTestLayout();
  h.step();
  Frame f;
  ASSERT_TRUE(Screenshot::captureFrame(f.px, f.w, f.h));
  ASSERT_EQ(f.w, 640);
  ASSERT_EQ(f.h, 1136);

  struct Probe {
    const char* what;
    int x, y;
    Color32 expected;
  };
  // Rows of UI probes are written as 1136 minus the canvas y. The panel covers y 20 to 70, so its
  // middle, 45, is row 1091.
  const Probe probes[] = {
      {"background", 5, 600, kBackground},
      {"sprite", 120, 168, render_fixture::kRed},
      {"flipped left half", 290, 168, render_fixture::kBlue},
      {"flipped right half", 350, 168, render_fixture::kRed},
      {"higher order on top", 540, 168, render_fixture::kBlue},
      {"lower order shows past it", 590, 168, render_fixture::kRed},
      {"fill colour", 320, 318, render_fixture::kGreen},
      {"spotlight hole", 320, 568, render_fixture::kBlue},
      {"cover outside the hole", 395, 568, Color32{0, 0, 0, 255}},
      {"patch beyond the cover", 432, 568, render_fixture::kBlue},
      {"UI image", 70, 1136 - 45, render_fixture::kGreen},
      {"invisible group", 165, 1136 - 45, kBackground},
      {"button sprite", 80, 1136 - 120, render_fixture::kBlue},
      {"slider filled half", 200, 1136 - 110, render_fixture::kRed},
      {"slider empty half", 340, 1136 - 110, Color32{60, 60, 60, 255}},
      {"scroll content inside the mask", 70, 1136 - 200, render_fixture::kRed},
      {"scroll content cut by the mask", 200, 1136 - 200, kBackground},
  };
  for (const Probe& p : probes) {
    const Color32 c = f.at(p.x, p.y);
    EXPECT_TRUE(f.near(p.x, p.y, p.expected))
        << p.what << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
  // Equal channels alone would also accept black, so the red channel must exceed 40 as well.
  const Color32 grey = f.at(120, 318);
  EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r > 40) << "grey material";

  // Every language draws ink inside its measured box and none outside it.
  for (TextMesh* t : layout.texts) {
    SCOPED_TRACE(t->text());
    int box[4];
    frameBox(*layout.cam, *t, box);
    // A pixel counts as ink when it differs from the background by more than 2 in some channel.
    // The scan takes in a margin of 6 pixels around the box, which is where glyphs drawn beyond
    // their measured bounds would show.
    int inside = 0, outside = 0;
    for (int y = box[1] - 6; y < box[3] + 6; ++y)
      for (int x = box[0] - 6; x < box[2] + 6; ++x) {
        if (f.near(x, y, kBackground, 2)) continue;
        const bool in = x >= box[0] && x < box[2] && y >= box[1] && y < box[3];
        (in ? inside : outside)++;
      }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
  }
  // The rich-text span is red, the rest of the label white.
  bool red = false, white = false;
  // Scans the label's rectangle, canvas y 20 to 50 and x 220 to 420. One strongly coloured pixel
  // of each kind is enough, since the edges of glyphs are mixed with the background.
  for (int y = 1136 - 50; y < 1136 - 20; ++y)
    for (int x = 220; x < 420; ++x) {
      red = red || f.near(x, y, Color32{255, 0, 0, 255}, 10);
      white = white || f.near(x, y, Color32{255, 255, 255, 255}, 10);
    }
  EXPECT_TRUE(red);
  EXPECT_TRUE(white);

  // The process id keeps test processes running side by side from writing to the same file.
  const auto file =
      std::filesystem::temp_directory_path() / ("wm_screenshot_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(Screenshot::capture(file.string()));
  auto back = Texture::loadPng(file.string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixel(120, 168),
            (Color32{render_fixture::kRed.r, render_fixture::kRed.g, render_fixture::kRed.b, 255}));
  // With WM_KEEP_SCREENSHOT set to anything the picture stays on disk, to be looked at after the
  // run.
  if (!std::getenv("WM_KEEP_SCREENSHOT")) std::filesystem::remove(file);
}

// The null device draws no pixels but must count the same calls and report the same logical width.
// The lower limit of 20 keeps the test from passing when both devices were given next to nothing.
TEST(Screenshot, HeadlessAndOffscreenBackEndsDoTheSameWork) {
  engine::testing::Harness h;
  buildTestLayout();
  h.step();
  NullRenderDevice none;
  DrawSystem::renderFrame(none);
  auto sdl = SdlRenderDevice::offscreen(16, 16);
  ASSERT_TRUE(sdl);
  DrawSystem::renderFrame(*sdl);
  EXPECT_EQ(none.drawCalls(), sdl->drawCalls());
  EXPECT_EQ(none.logicalWidth(), sdl->logicalWidth());
  EXPECT_GT(none.drawCalls(), 20);
}

TEST(Screenshot, WindowAndOffscreenDrawTheSameFrame) {
  SceneManager::reset();
  // Registered before the app starts, so the app has a scene to show.
  SceneManager::registerScene("TestLayout", [] { buildTestLayout(); });
  AppConfig config;  // a real window on the tests' dummy video driver
  config.maxFps = 0;
  {
    // The inner block ends the app before the scenes are reset below.
    App app(config);
    ASSERT_TRUE(app.start());
    app.frame(1.0 / 60);
    RenderDevice& windowDevice = DrawSystem::device();
    ASSERT_TRUE(windowDevice.drawsPixels());
    // Draws once more right before reading, so the pixels compared come from this call and not
    // from whatever the app's own frame left behind.
    DrawSystem::renderFrame(windowDevice);
    Frame inWindow, offscreen;
    ASSERT_TRUE(windowDevice.readPixels(inWindow.px, inWindow.w, inWindow.h));
    ASSERT_TRUE(Screenshot::captureFrame(offscreen.px, offscreen.w, offscreen.h));
    ASSERT_EQ(inWindow.w, offscreen.w);
    ASSERT_EQ(inWindow.h, offscreen.h);
    long differing = 0;
    // Steps pixel by pixel and ignores the fourth byte, alpha. A difference of up to 2 a channel
    // passes as rounding. The sizes asserted above keep the index valid in both buffers.
    for (size_t i = 0; i < inWindow.px.size(); i += 4)
      if (std::abs(inWindow.px[i] - offscreen.px[i]) > 2 ||
          std::abs(inWindow.px[i + 1] - offscreen.px[i + 1]) > 2 ||
          std::abs(inWindow.px[i + 2] - offscreen.px[i + 2]) > 2)
        ++differing;
    EXPECT_EQ(differing, 0);
  }
  SceneManager::reset();
}

TEST(Screenshot, ImagesFillShadowAndGreyInTheUi) {
  engine::testing::Harness h;
  render_fixture::useSheet();
  GameObject::create("MainCamera").addComponent<Camera>().backgroundColor = Color::fromBytes(kBackground);
  GameObject& canvas = Canvas::create("Canvas");
  auto& bar = uiElement<Image>(canvas, "Bar", 100, 100, 200, 20);
  bar.sprite = render_fixture::sprite("red");
  bar.type = ImageType::Filled;
  // A quarter of 200 pixels from x 100 fills up to x 150; the probes look at 120 and 200.
  bar.setFillAmount(0.25f);
  auto& column = uiElement<Image>(canvas, "Column", 400, 100, 20, 200);
  column.type = ImageType::Filled;
  column.fillMethod = FillMethod::Vertical;
  column.fillOrigin = 1;  // from the top
  // The column spans y 100 to 300, so half of it from the top covers 200 to 300. The probes at 250
  // and 150 tell this from a fill that starts at the bottom.
  column.setFillAmount(0.5f);
  auto& dial = uiElement<Image>(canvas, "Dial", 100, 300, 100, 100);
  dial.type = ImageType::Filled;
  dial.fillMethod = FillMethod::Radial360;
  dial.setFillAmount(0.25f);  // from the bottom, clockwise: the lower left quarter
  auto& shadowed = uiElement<Image>(canvas, "Shadowed", 300, 300, 40, 40);
  shadowed.color = Color::fromBytes(render_fixture::kGreen);
  auto& shadow = shadowed.gameObject().addComponent<Shadow>();
  shadow.effectColor = Color::black();
  // Moves the shadow 5 right and 5 down, to x 305 to 345 and y 295 to 335. The probe at (342, 298)
  // is past the image's own corner but still on the shadow.
  shadow.effectDistance = {5, -5};
  auto& grey = uiElement<Image>(canvas, "Grey", 400, 400, 40, 40);
  grey.sprite = render_fixture::sprite("blue");
  grey.material = Materials::get("Materials/GrayscaleMaterial");
  auto& native = uiElement<Image>(canvas, "Native", 0, 0, 1, 1);
  native.sprite = render_fixture::sprite("disc");
  // Replaces the 1 by 1 size given above with the sprite's own. The size is checked before any
  // step, so it has to change at once.
  native.setNativeSize();
  EXPECT_EQ(native.rectTransform()->size(), (Vec2{16, 16}));
  h.step();

  Frame f;
  ASSERT_TRUE(Screenshot::captureFrame(f.px, f.w, f.h));
  auto fy = [](int screenY) { return 1136 - screenY; };
  struct Probe {
    const char* what;
    int x, y;
    Color32 expected;
  };
  const Probe probes[] = {
      {"filled quarter", 120, fy(110), render_fixture::kRed},
      {"beyond the fill", 200, fy(110), kBackground},
      {"top half of the column", 410, fy(250), Color32{255, 255, 255, 255}},
      {"bottom half left empty", 410, fy(150), kBackground},
      {"radial quarter", 120, fy(320), Color32{255, 255, 255, 255}},
      {"radial rest", 180, fy(380), kBackground},
      {"image over its shadow", 320, fy(320), render_fixture::kGreen},
      {"shadow below right", 342, fy(298), Color32{0, 0, 0, 255}},
  };
  for (const Probe& p : probes) {
    const Color32 c = f.at(p.x, p.y);
    EXPECT_TRUE(f.near(p.x, p.y, p.expected))
        << p.what << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
  const Color32 g = f.at(420, fy(420));
  EXPECT_TRUE(g.r == g.g && g.g == g.b) << "grey image";
}

namespace {
// A vertical two-colour gradient, as a game effect would write it.
struct TwoColourGradient : MeshModifier {
  Color top, bottom;
  void modifyMesh(UiMesh& mesh) override {
    // Starts with the limits crossed, so that the first vertex sets both. An empty mesh leaves
    // them crossed, and the second loop then has nothing to do.
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& v : mesh.vertices) lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
    for (UiVertex& v : mesh.vertices) {
      // Maps height to a weight from 0 at the lowest vertex to 1 at the highest: with heights 0 to
      // 100, a vertex at 25 gets a quarter of the top colour. A flat mesh has hi equal to lo, and
      // the test avoids dividing by zero by choosing the bottom colour.
      const Color c = Color::lerp(bottom, top, hi > lo ? (v.position.y - lo) / (hi - lo) : 0);
      // Multiplies instead of replacing, so the colour and alpha the graphic already has are kept.
      v.color = v.color * c;
    }
  }
};
}  // namespace

TEST(Screenshot, MeshModifiersRecolourAndFlashWhitens) {
  engine::testing::Harness h;
  render_fixture::useSheet();
  GameObject::create("MainCamera").addComponent<Camera>().orthographicSize = 5.68f;
  GameObject& canvas = Canvas::create("Canvas");
  auto& panel = uiElement<Image>(canvas, "Panel", 100, 100, 100, 100);
  auto& g = panel.gameObject().addComponent<TwoColourGradient>();
  g.top = Color(1, 0, 0);
  g.bottom = Color(0, 0, 1);
  auto& flashed = sprite("Flashed", "blue", {2, 2, 0});
  auto flash = std::make_shared<Material>("FlashMaterial", MaterialKind::Flash);
  flash->setColor("_FlashColor", Color::white());
  flash->setFloat("_FlashAmount", 1.0f);
  flashed.material = flash;
  h.step();
  Frame f;
  ASSERT_TRUE(Screenshot::captureFrame(f.px, f.w, f.h));
  // Both points are 5 pixels inside the panel, which spans y 100 to 200. The weights there are
  // about 0.95 and 0.05, giving channels near 242 and 13, well clear of the limits 200 and 50.
  const Color32 top = f.at(150, 1136 - 195), bottom = f.at(150, 1136 - 105);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 50);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 50);
  EXPECT_TRUE(f.near(520, 368, Color32{255, 255, 255, 255})) << "flash at full strength";
  // No step follows this change, so the capture must read the material's values at the time of
  // drawing.
  flash->setFloat("_FlashAmount", 0.0f);
  ASSERT_TRUE(Screenshot::captureFrame(f.px, f.w, f.h));
  EXPECT_TRUE(f.near(520, 368, render_fixture::kBlue)) << "no flash";
}

TEST(Screenshot, ScreenRegionsCopyTheLastFrame) {
  engine::testing::Harness h;
  render_fixture::useSheet();
  GameObject::create("MainCamera").addComponent<Camera>().backgroundColor = Color::fromBytes(kBackground);
  GameObject& canvas = Canvas::create("Canvas");
  uiElement<Image>(canvas, "Red", 100, 100, 50, 50).color = Color::fromBytes(render_fixture::kRed);
  h.step();
  // Headless nothing is drawn: a black picture of the asked size.
  auto blank = Screenshot::captureScreenRegion(90, 90, 20, 10);
  ASSERT_EQ(blank->width(), 20);
  EXPECT_EQ(blank->pixel(15, 5), (Color32{0, 0, 0, 255}));
  // Now a device that draws pixels is in place, and a further step gives it a frame to copy from.
  DrawSystem::useDevice(SdlRenderDevice::offscreen(16, 16));
  h.step();
  // Starts at y 95, 5 below the image's lower edge, and at x 90, 10 left of its side, so that the
  // small copy contains both edges.
  auto shot = Screenshot::captureScreenRegion(90, 95, 20, 10);
  ASSERT_EQ(shot->height(), 10);
  // Columns 0..9 are left of the image, 10.. on it; the top row is screen y 104 (on it), the bottom
  // row y 95 (below it).
  EXPECT_EQ(shot->pixel(5, 0), (Color32{kBackground.r, kBackground.g, kBackground.b, 255}));
  EXPECT_EQ(shot->pixel(15, 0),
            (Color32{render_fixture::kRed.r, render_fixture::kRed.g, render_fixture::kRed.b, 255}));
  EXPECT_EQ(shot->pixel(15, 9), (Color32{kBackground.r, kBackground.g, kBackground.b, 255}));
  // Takes the device away again, so that the tests after this one start without it.
  DrawSystem::useDevice(nullptr);
}

namespace {

// One axis-aligned quad from (x, y) of side `size`, sampling the whole texture.
void quad(RenderDevice& d, const Texture* t, Color c, float x, float y, float size) {
  // A null texture gives a quad of plain colour. The corners go round in order from the top left.
  const DrawVertex v[4] = {
      {x, y, 0, 0, c}, {x + size, y, 1, 0, c}, {x + size, y + size, 1, 1, c}, {x, y + size, 0, 1, c}};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  d.drawTriangles(t, TextureVariant::Normal, BlendMode::Alpha, v, 4, idx, 6);
}

}  // namespace

// The software renderer's short cuts (plain fills and copies for opaque pixels, nothing for
// transparent ones) draw what blending would.
TEST(Screenshot, OpaqueAndTransparentQuadsDrawWhatBlendingWould) {
  auto device = SdlRenderDevice::offscreen(40, 10);
  const Color bg = Color::fromBytes(kBackground);
  std::vector<uint8_t> px(2 * 2 * 4, 255);
  Texture tex(2, 2, px, "opaque");
  // Both passes use one device and one texture. The first sees it opaque; it is then made half
  // transparent, and the second shows that the device does not go on treating it as opaque.
  for (int pass = 0; pass < 2; ++pass) {
    device->beginFrame(40, 10, bg);
    quad(*device, nullptr, Color::fromBytes({200, 40, 40, 255}), 0, 0, 10);  // opaque fill
    quad(*device, nullptr, Color::fromBytes({200, 40, 40, 0}), 10, 0, 10);   // invisible fill
    quad(*device, &tex, Color::fromBytes({128, 255, 64, 255}), 20, 0, 10);   // tinted texture
    quad(*device, &tex, Color::fromBytes({255, 255, 255, 0}), 30, 0, 10);    // invisible texture
    device->endFrame();
    Frame f;
    ASSERT_TRUE(device->readPixels(f.px, f.w, f.h));
    SCOPED_TRACE(pass);
    EXPECT_TRUE(f.near(5, 5, {200, 40, 40, 255}, 1));
    EXPECT_TRUE(f.near(15, 5, kBackground, 1));
    if (pass == 0) {
      EXPECT_TRUE(f.near(25, 5, {128, 255, 64, 255}, 1));
    } else {
      // Half transparent now: blended over the background, not copied.
      const Color32 want{static_cast<uint8_t>((128 + kBackground.r) / 2),
                         static_cast<uint8_t>((255 + kBackground.g) / 2),
                         static_cast<uint8_t>((64 + kBackground.b) / 2), 255};
      EXPECT_TRUE(f.near(25, 5, want, 3)) << int(f.at(25, 5).r) << "," << int(f.at(25, 5).g);
    }
    EXPECT_TRUE(f.near(35, 5, kBackground, 1));
    // The same texture made half transparent for the second pass.
    std::vector<uint8_t> half(2 * 2 * 4, 255);
    // Starts at byte 3 and goes on by 4, so it changes the alpha of each pixel and leaves the
    // white as it is.
    for (size_t i = 3; i < half.size(); i += 4) half[i] = 128;
    tex.update(0, 0, 2, 2, half.data(), 2 * 4);
  }
}

namespace {
// SDL's software renderer on its own, drawing into a target the frame's size from one picture: what
// the device's short cuts are held to.
struct StraightSdl {
  int w, h;
  SDL_Surface* surface;
  SDL_Renderer* r;
  SDL_Texture* target;
  SDL_Texture* t;
  // Members are initialised in the order they are declared, and that order matters: the renderer
  // needs the surface, and both textures need the renderer. Drawing is then directed to the target
  // texture, not to the surface.
  StraightSdl(int fw, int fh, int tw, int th, const std::vector<uint8_t>& px)
      : w(fw),
        h(fh),
        surface(SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_RGBA32)),
        r(SDL_CreateSoftwareRenderer(surface)),
        target(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, fw, fh)),
        t(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th)) {
    SDL_UpdateTexture(t, nullptr, px.data(), tw * 4);
    SDL_SetRenderTarget(r, target);
  }
  // Takes things down in reverse: textures before the renderer that made them, since SDL frees a
  // renderer's textures along with it, and the renderer before the surface it was made for.
  ~StraightSdl() {
    SDL_DestroyTexture(t);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
  // Reads the current target, and lifts the clip first, so a test's own clip is gone afterwards.
  Frame read() {
    Frame f;
    f.w = w;
    f.h = h;
    f.px.assign(static_cast<size_t>(w) * h * 4, 0);
    SDL_RenderSetClipRect(r, nullptr);
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, f.px.data(), w * 4), 0);
    return f;
  }
};
}  // namespace

// A scaled copy drawn from its rectangle stretched ahead gives the pixels SDL's own scaled copy
// gives, filtered or not, tinted, faded, cut by the frame's edge or a clip, from a part of an atlas.
TEST(Screenshot, ScaledCopiesDrawWhatTheRendererStretches) {
  const int tw = 24, th = 16, fw = 48, fh = 40;
  // Each channel varies in its own way, so a shifted, mirrored or badly filtered copy cannot match
  // by chance. The left 12 columns are opaque and the rest is translucent; the pixel (12, 0) has
  // alpha 40 + 72 = 112.
  std::vector<uint8_t> px(tw * th * 4);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      uint8_t* p = &px[(y * tw + x) * 4];
      p[0] = static_cast<uint8_t>(x * 10);
      p[1] = static_cast<uint8_t>(y * 15);
      p[2] = static_cast<uint8_t>((x * y * 7) & 255);
      p[3] = static_cast<uint8_t>(x < 12 ? 255 : 40 + (x + y) * 6);  // an opaque left half
    }
  // src is in pixels of the picture and dst in pixels of the frame, and dst may reach beyond it.
  // The clip, where used, covers x 6 to 35 and y 5 to 26.
  struct Case {
    const char* name;
    bool pixelArt;
    SDL_Rect src;
    SDL_Rect dst;
    Color32 tint;
    bool clip;
  };
  const Case cases[] = {
      {"filtered, grown", false, {0, 0, 24, 16}, {3, 4, 37, 29}, {255, 255, 255, 255}, false},
      {"filtered, shrunk part", false, {12, 2, 12, 12}, {5, 5, 7, 9}, {255, 255, 255, 255}, false},
      {"nearest, grown part", true, {2, 3, 9, 7}, {1, 2, 30, 21}, {255, 255, 255, 255}, false},
      {"filtered, tinted and faded", false, {0, 0, 24, 16}, {2, 2, 40, 30}, {200, 120, 60, 140}, false},
      {"nearest, faded", true, {4, 0, 16, 16}, {0, 0, 33, 35}, {255, 255, 255, 128}, false},
      {"opaque part, tinted", false, {0, 0, 12, 16}, {1, 1, 29, 33}, {128, 255, 64, 255}, false},
      {"past the frame's edges", false, {0, 0, 24, 16}, {-9, 25, 70, 31}, {255, 255, 255, 255}, false},
      {"clipped", false, {0, 0, 24, 16}, {0, 0, 47, 39}, {255, 255, 255, 255}, true},
      {"nearest, tinted, past the frame's edge",
       true,
       {2, 3, 9, 7},
       {-7, 30, 40, 21},
       {128, 255, 64, 255},
       false},
      {"nearest, opaque part, past two edges",
       true,
       {0, 0, 12, 16},
       {-5, -6, 29, 33},
       {255, 255, 255, 255},
       false},
      {"faded, past the frame's edges and clipped",
       false,
       {0, 0, 24, 16},
       {-9, -3, 60, 31},
       {200, 120, 60, 140},
       true},
  };
  const Color bg = Color::fromBytes(kBackground);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture tex(tw, th, px, "atlas");
    tex.pixelArt = c.pixelArt;
    const IntRect clipRect{6, 5, 30, 22};
    // Through the device, twice: making the stretched copy, then drawing the one kept.
    auto device = SdlRenderDevice::offscreen(fw, fh);
    Frame got[2];
    const Color tint = Color::fromBytes(c.tint);
    const float x0 = static_cast<float>(c.dst.x), y0 = static_cast<float>(c.dst.y);
    const float x1 = x0 + c.dst.w, y1 = y0 + c.dst.h;
    // Texture coordinates are fractions of the picture. The part {12, 2, 12, 12} of 24 by 16 gives
    // u from 0.5 to 1 and v from 0.125 to 0.875.
    const float u0 = static_cast<float>(c.src.x) / tw, v0 = static_cast<float>(c.src.y) / th;
    const float u1 = static_cast<float>(c.src.x + c.src.w) / tw,
                v1 = static_cast<float>(c.src.y + c.src.h) / th;
    const DrawVertex v[4] = {
        {x0, y0, u0, v0, tint}, {x1, y0, u1, v0, tint}, {x1, y1, u1, v1, tint}, {x0, y1, u0, v1, tint}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (Frame& f : got) {
      device->beginFrame(fw, fh, bg);
      if (c.clip) device->setClip(&clipRect);
      device->drawTriangles(&tex, TextureVariant::Normal, BlendMode::Alpha, v, 4, idx, 6);
      // Lifted after every draw, so the second round starts from the same state as the first.
      device->setClip(nullptr);
      ASSERT_TRUE(device->readPixels(f.px, f.w, f.h));
    }
    // Straight through SDL, the way a scaled copy went before.
    StraightSdl sdl(fw, fh, tw, th, px);
    SDL_Renderer* r = sdl.r;
    SDL_Texture* t = sdl.t;
    SDL_SetTextureScaleMode(t, c.pixelArt ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(r, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderClear(r);
    if (c.clip) {
      const SDL_Rect cr{clipRect.x, clipRect.y, clipRect.w, clipRect.h};
      SDL_RenderSetClipRect(r, &cr);
    }
    // The reference copies without blending only if the tint and every source pixel have full
    // alpha. The part {0, 0, 12, 16} has that; a part that reaches column 12 does not.
    bool opaque = c.tint.a == 255;
    for (int y = c.src.y; y < c.src.y + c.src.h; ++y)
      for (int x = c.src.x; x < c.src.x + c.src.w; ++x) opaque = opaque && px[(y * tw + x) * 4 + 3] == 255;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // SDL takes the tint as colour and alpha factors of the texture, where the device takes it
    // from the vertices.
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    const SDL_FRect d{x0, y0, static_cast<float>(c.dst.w), static_cast<float>(c.dst.h)};
    SDL_RenderCopyExF(r, t, &c.src, &d, 0.0, nullptr, SDL_FLIP_NONE);
    const Frame want = sdl.read();
    // Compares every byte, alpha included, with no tolerance; both the first and the repeated draw
    // must match.
    EXPECT_EQ(got[0].px, want.px);
    EXPECT_EQ(got[1].px, want.px);
  }
}

// Half-transparent flat fills blended by the device itself give the pixels SDL's own blended fill
// gives, alpha channel included: over a noisy frame, overlapping, cut by the frame's edge and a clip.
TEST(Screenshot, BlendedFillsDrawWhatTheRendererBlends) {
  const int fw = 64, fh = 48;
  std::vector<uint8_t> noise(static_cast<size_t>(fw) * fh * 4);
  // A fixed seed gives the same noise in each run, so a failure can be repeated. Unsigned
  // arithmetic wraps by definition, and the top byte is taken because the low bits of such a
  // generator repeat after few steps.
  uint32_t seed = 12345;
  for (uint8_t& b : noise) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  Texture under(fw, fh, noise, "noise");
  struct Fill {
    SDL_Rect r;
    Color32 c;
    bool clip;
  };
  // The alphas include 1, 2 and 254, near the ends, and 127 and 128, around the middle, where
  // rounding differs most easily. The fills overlap, so an error of one in an early fill is
  // carried into later ones. Two rectangles reach past the frame, and one is a single pixel.
  const Fill fills[] = {
      {{2, 3, 30, 20}, {200, 40, 90, 1}, false},      {{10, 8, 40, 30}, {13, 15, 26, 128}, false},
      {{20, 1, 30, 40}, {255, 255, 255, 199}, false}, {{-5, -4, 20, 15}, {51, 60, 87, 240}, false},
      {{50, 30, 30, 30}, {0, 0, 0, 127}, false},      {{0, 0, 64, 48}, {90, 200, 10, 254}, true},
      {{5, 20, 50, 10}, {31, 26, 41, 2}, true},       {{7, 9, 1, 1}, {255, 0, 0, 64}, false},
  };
  const IntRect clipRect{8, 6, 30, 25};
  auto device = SdlRenderDevice::offscreen(fw, fh);
  Frame got;
  device->beginFrame(fw, fh, Color::black());
  const DrawVertex bg[4] = {{0, 0, 0, 0, Color::white()},
                            {static_cast<float>(fw), 0, 1, 0, Color::white()},
                            {static_cast<float>(fw), static_cast<float>(fh), 1, 1, Color::white()},
                            {0, static_cast<float>(fh), 0, 1, Color::white()}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // Opaque mode puts the noise down as it is, its alpha too, instead of blending it over black.
  // The reference does the same with SDL_BLENDMODE_NONE.
  device->drawTriangles(&under, TextureVariant::Normal, BlendMode::Opaque, bg, 4, idx, 6);
  for (const Fill& f : fills) {
    // Set for each fill, since a clip left from the one before would cut the next.
    device->setClip(f.clip ? &clipRect : nullptr);
    device->fillRect(static_cast<float>(f.r.x), static_cast<float>(f.r.y), static_cast<float>(f.r.w),
                     static_cast<float>(f.r.h), Color::fromBytes(f.c));
  }
  device->setClip(nullptr);
  ASSERT_TRUE(device->readPixels(got.px, got.w, got.h));
  // Straight through SDL.
  StraightSdl sdl(fw, fh, fw, fh, noise);
  SDL_Renderer* r = sdl.r;
  SDL_SetTextureBlendMode(sdl.t, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, sdl.t, nullptr, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (const Fill& f : fills) {
    const SDL_Rect cr{clipRect.x, clipRect.y, clipRect.w, clipRect.h};
    // SDL gets the same clip before each fill, and a null pointer lifts it.
    SDL_RenderSetClipRect(r, f.clip ? &cr : nullptr);
    SDL_SetRenderDrawColor(r, f.c.r, f.c.g, f.c.b, f.c.a);
    SDL_RenderFillRect(r, &f.r);
  }
  EXPECT_EQ(got.px, sdl.read().px);
}

// Draws wholly off the frame or outside the clip are skipped; whatever reaches in by one pixel is
// still drawn, in a frame made at a fraction of the logical size too.
TEST(Screenshot, DrawsOffTheFrameOrClipAreSkippedButEdgesStay) {
  std::vector<uint8_t> px(4 * 4 * 4, 255);
  Texture tex(4, 4, px, "white");
  const Color red = Color::fromBytes({220, 30, 30, 255});
  struct Case {
    const char* name;
    float x, y;
    bool clip;
    int px, py;  // a logical pixel that must be red, or -1: the frame stays the background
  };
  // The frame is 40 by 20 and the square has sides of 10. At x -9 it covers -9 to 0, so column 0
  // alone is inside; at y 19 it reaches just the last row. The clip spans columns 10 to 19, and a
  // square at x 1 ends on column 10.
  const Case cases[] = {
      {"left, far", -30, 5, false, -1, -1},
      {"right, far", 50, 5, false, -1, -1},
      {"above", 5, -12, false, -1, -1},
      {"below", 5, 25, false, -1, -1},
      {"one pixel in at the left", -9, 5, false, 0, 8},
      {"one pixel in at the bottom", 5, 19, false, 8, 19},
      {"outside the clip", 30, 2, true, -1, -1},
      {"one pixel into the clip", 1, 2, true, 10, 5},
  };
  const IntRect clipRect{10, 0, 10, 20};
  // The second round makes the frame 60 by 30 for the same logical 40 by 20, where a test for
  // being outside could go wrong by rounding.
  for (const bool fractional : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fractional ? ", at 1.5x" : ""));
      // A new device for each case, so the count of draw calls below starts from nothing.
      auto device = SdlRenderDevice::offscreen(16, 16);
      if (fractional) device->setOutputSize(60, 30);
      const Texture* textures[2] = {nullptr, &tex};
      for (const Texture* t : textures) {
        device->beginFrame(40, 20, Color::fromBytes(kBackground));
        if (c.clip) device->setClip(&clipRect);
        quad(*device, t, red, c.x, c.y, 10);
        // A triangle across the same square: drawn as geometry, not a copy.
        const DrawVertex tri[3] = {
            {c.x, c.y, 0, 0, red}, {c.x + 10, c.y, 1, 0, red}, {c.x + 10, c.y + 10, 1, 1, red}};
        const int idx[3] = {0, 1, 2};
        device->drawTriangles(t, TextureVariant::Normal, BlendMode::Alpha, tri, 3, idx, 3);
        device->setClip(nullptr);
        Frame f;
        ASSERT_TRUE(device->readPixels(f.px, f.w, f.h));
        const float s = fractional ? 1.5f : 1.0f;
        if (c.px < 0) {
          bool clear = true;
          // Looks at the whole frame with no tolerance, since a stray pixel could turn up
          // anywhere.
          for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) clear = clear && f.at(x, y) == kBackground;
          EXPECT_TRUE(clear);
        } else {
          // Takes the middle of the logical pixel before scaling. At 1.5, pixel (8, 19) becomes
          // (12.75, 29.25) and so (12, 29), in the last of the 30 rows.
          EXPECT_TRUE(f.near(static_cast<int>((c.px + 0.5f) * s), static_cast<int>((c.py + 0.5f) * s),
                             {220, 30, 30, 255}, 1));
        }
      }
      // Two textures, each drawn as a square and as a triangle, make 4. Skipped draws count too,
      // so the number does not depend on where things are.
      EXPECT_EQ(device->drawCalls(), 4);  // counted alike, drawn or not
    }
  }
}

namespace {
// Draws the present world on the given device and returns its pixels. The world is not stepped
// here, so two devices called in turn are given the same scene.
Frame drawnBy(RenderDevice& d) {
  DrawSystem::renderFrame(d);
  Frame f;
  EXPECT_TRUE(d.readPixels(f.px, f.w, f.h));
  return f;
}
}  // namespace

// A frame that begins like the last one starts from the kept picture of that beginning; every change
// to what is drawn (a text, a colour, a rectangle, a parent moved, an object hidden, a sprite, the
// world, a texture's pixels) shows in the very next frame, the same as a device drawing it afresh.
TEST(Screenshot, EachChangeShowsInTheNextFrameAsDrawnAfresh) {
  engine::testing::Harness h;
  buildTestLayout();
  h.step();
  auto kept = SdlRenderDevice::offscreen(16, 16);
  ASSERT_TRUE(kept);
  // The kept picture moves forward only once two frames part at the same call, and the first frame
  // of a fresh process also makes the glyphs' textures: a few frames settle it.
  for (int i = 0; i < 5; ++i) drawnBy(*kept);
  // drawCalls() counts what was asked for and callsDrawn() what was really drawn. Their growth
  // over one unchanged frame shows how much was taken from the kept picture.
  const long before = kept->callsDrawn(), callsBefore = kept->drawCalls();
  drawnBy(*kept);
  // Nothing changed: only what follows the masked sprites' layer is drawn again.
  EXPECT_LT(kept->callsDrawn() - before, (kept->drawCalls() - callsBefore) / 2);
  auto find = [](const char* path) {
    GameObject* o = World::find(path);
    EXPECT_TRUE(o) << path;
    return o;
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  std::vector<uint8_t> dots(4 * 4 * 4, 255);
  std::vector<uint8_t> green(8 * 8 * 4, 255);
  // Lowers red and blue to 40 and leaves green and alpha at 255.
  for (size_t i = 0; i < green.size(); i += 4) green[i] = green[i + 2] = 40;
  const auto own = Sprite::whole(std::make_shared<Texture>(8, 8, green, "own"), 16.0f);
  // The order matters, as changes build on one another: the button is hidden, shown again and then
  // given another sprite, and the texture whose pixels change is first put on "Over" by the row
  // before.
  const Change changes[] = {
      {"text", [&] { find("Canvas/Label")->getComponent<Text>()->setText("Silver 银币"); }},
      {"colour", [&] { find("Canvas/Panel")->getComponent<Image>()->color = Color::fromBytes(200, 0, 200); }},
      {"rect",
       [&] {
         find("Canvas/Panel")->getComponent<RectTransform>()->sizeDelta = {60, 70};
       }},
      {"parent moved",
       [&] {
         find("Canvas/Slider")->getComponent<RectTransform>()->anchoredPosition = {170, 130};
       }},
      {"hidden", [&] { find("Canvas/Button")->setActive(false); }},
      {"shown again", [&] { World::find("Canvas/Button", true)->setActive(true); }},
      {"sprite",
       [&] { find("Canvas/Button")->getComponent<Image>()->sprite = render_fixture::sprite("red"); }},
      {"world sprite moved",
       [&] {
         find("Over")->setPosition({1.5f, 3.6f, 0});
       }},
      {"a sprite of its own", [&] { find("Over")->getComponent<SpriteRenderer>()->sprite = own; }},
      {"texture's pixels", [&] { own->texture->update(0, 0, 4, 4, dots.data(), 4 * 4); }},
      {"the last draw only",
       [&] { find("Canvas/Scroll/Content")->getComponent<Image>()->color = Color::white(); }},
  };
  Frame last = drawnBy(*kept);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    h.step();
    // The first frame shows the change. The next two are the same scene again, when the device may
    // already start from a newly kept picture, and must not differ from it.
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      const Frame got = drawnBy(*kept);
      // A device made for this one frame has no earlier picture to start from, so it serves as the
      // reference.
      auto fresh = SdlRenderDevice::offscreen(16, 16);
      const Frame want = drawnBy(*fresh);
      ASSERT_EQ(got.px.size(), want.px.size());
      EXPECT_TRUE(got.px == want.px);
      // Each change shows: the test would pass on a frame that stayed as it was otherwise.
      if (frame == 0) {
        EXPECT_FALSE(got.px == last.px);
      }
      // Kept for the next change, whose first frame must differ from it.
      last = got;
    }
  }
}

// A texture changed in the middle of a frame, after a call that matched the last frame's and so
// waits to be drawn, is drawn with the pixels it had at that call.
TEST(Screenshot, ATextureChangedMidFrameDrawsItsOldPixelsFirst) {
  std::vector<uint8_t> red(4 * 4 * 4, 0), blue(4 * 4 * 4, 0);
  for (size_t i = 0; i < red.size(); i += 4) {
    red[i] = 220, red[i + 3] = 255;
    blue[i + 2] = 220, blue[i + 3] = 255;
  }
  Texture tex(4, 4, red, "changing"), other(4, 4, blue, "other");
  auto device = SdlRenderDevice::offscreen(30, 10);
  Frame f;
  // Frames 0 and 1 are alike and give the device a beginning to recognise. In frame 2 the first
  // quad matches and may be held back, then its texture turns blue. It must still come out red at
  // x 5, while the second quad, drawn after the update from the same texture, is blue at x 25.
  for (int frame = 0; frame < 3; ++frame) {
    device->beginFrame(30, 10, Color::fromBytes(kBackground));
    quad(*device, &tex, Color::white(), 0, 0, 10);
    // The last frame changes the texture after its first, matching, call.
    if (frame == 2) tex.update(0, 0, 4, 4, blue.data(), 4 * 4);
    quad(*device, frame == 2 ? &tex : &other, Color::white(), 20, 0, 10);
    ASSERT_TRUE(device->readPixels(f.px, f.w, f.h));
  }
  EXPECT_TRUE(f.near(5, 5, {220, 0, 0, 255}, 0));
  EXPECT_TRUE(f.near(25, 5, {0, 0, 220, 255}, 0));
}
