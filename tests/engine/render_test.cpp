/*
 * Checks drawing support from sprite lookup up to clicks that pass through a camera. The sheet
 * tests load a small written sheet or the generated atlas; the camera and display tests compare
 * coordinates both ways; the renderer tests check bounds and drawing order. Search roots, window
 * size, sorting layers and registries are reached through static calls, so tests that change them
 * set up what they need first, and several put a plain state back at the end. Tests with game
 * objects hold a Harness for their whole length.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_system.h"
#include "engine/render/media_resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"
#include "engine/text/font.h"
#include "render_fixture.h"

using namespace engine;

TEST(SpriteSheets, LookUpByNameAndWarnOnWhatIsMissing) {
  LogCapture log;
  render_fixture::useSheet();
  auto red = render_fixture::sprite("red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->w, 16);
  EXPECT_FLOAT_EQ(red->worldWidth(), 1.0f);
  auto disc = render_fixture::sprite("disc");
  ASSERT_TRUE(disc);
  EXPECT_FLOAT_EQ(disc->pixelsPerUnit, 8.0f);  // its own ratio wins over the sheet's
  EXPECT_EQ(disc->x, 48);
  // Entries outside the picture or of the wrong types are dropped with a warning, the rest load.
  EXPECT_TRUE(log.contains("outside its sheet"));
  EXPECT_TRUE(log.contains("wrong types"));
  EXPECT_TRUE(log.contains("malformed sprite entry"));
  // Seven entries are listed and three are dropped, which leaves red, blue, split and disc.
  EXPECT_EQ(SpriteSheets::get("Images/test_sheet")->sprites().size(), 4u);

  log.clear();
  EXPECT_EQ(render_fixture::sprite("purple"), nullptr);
  EXPECT_TRUE(log.contains("no sprite purple in Images/test_sheet"));
  log.clear();
  EXPECT_EQ(SpriteSheets::sprite("Images/none", "red"), nullptr);
  EXPECT_TRUE(log.contains("no sprite sheet Images/none"));
  log.clear();
  // Without its ".." this path would lead to the sheet that has just loaded, yet it is refused:
  // the path's form decides, not the file it reaches.
  EXPECT_EQ(SpriteSheets::get("Images/../Images/test_sheet"), nullptr);
  EXPECT_TRUE(log.contains("no sprite sheet"));
}

TEST(SpriteSheets, MediaIsReachableThroughTheSharedRegistries) {
  render_fixture::useSheet();
  MediaResources::install();
  auto* font = Resources::registry<std::shared_ptr<Font>>().find(Fonts::kPixelFont);
  // find returns a pointer to the stored shared_ptr, so both the entry and the pointer inside it
  // have to be checked.
  ASSERT_TRUE(font && *font);
  EXPECT_TRUE((*font)->hasGlyph(U'한'));
  EXPECT_TRUE((*font)->hasGlyph(U'貿'));
  // A sprite's registry name is the sheet's path, a slash and the sprite's name. Blue starts at x
  // = 16 in the sheet, which tells it from red.
  auto* blue = Resources::registry<std::shared_ptr<Sprite>>().find("Images/test_sheet/blue");
  ASSERT_TRUE(blue && *blue);
  EXPECT_EQ((*blue)->x, 16);
  EXPECT_EQ(Resources::registry<std::shared_ptr<Sprite>>().find("Images/test_sheet/none"), nullptr);
  auto* grey = Resources::registry<std::shared_ptr<Material>>().find("Materials/GrayscaleMaterial");
  ASSERT_TRUE(grey && *grey);
  EXPECT_EQ(*grey, Materials::get("Materials/GrayscaleMaterial"));  // one shared material
  EXPECT_EQ(Resources::registry<std::shared_ptr<Material>>().find("Materials/Nothing"), nullptr);
  // The registry outlives this test, so the sprites it holds are let go here.
  Resources::registry<std::shared_ptr<Sprite>>().clear();
}

// The assets folder is found from the running program's own path, two levels up, so the working
// directory does not matter. Where the art was not generated the test is skipped rather than
// failed.
TEST(SpriteSheets, GeneratedMainAtlasLoadsWithItsSprites) {
  // The build writes the generated art beside the test folder.
  const auto assets = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
  if (!std::filesystem::exists(assets / "Images/main_atlas.png"))
    GTEST_SKIP() << "assets not generated in " << assets;
  SpriteSheets::unloadAll();
  SpriteSheets::clearSearchRoots();
  SpriteSheets::addSearchRoot(assets.string());
  for (const char* name :
       {"white_block", "check_point", "icon_pause", "icon_play", "icon_gold", "icon_coin", "icon_crystal",
        "icon_coupon", "icon_exp", "icon_info", "icon_xxx", "icon_vvv", "circle_pixeled"}) {
    auto s = SpriteSheets::sprite("Images/main_atlas", name);
    ASSERT_TRUE(s) << name;
    // Something is drawn in every sprite.
    bool ink = false;
    // x and y count from the sheet's corner, not the sprite's. Both loops stop at the first pixel
    // with any alpha, so a sprite fails only when its whole rectangle is transparent.
    for (int y = s->y; y < s->y + s->h && !ink; ++y)
      for (int x = s->x; x < s->x + s->w && !ink; ++x) ink = s->texture->pixel(x, y).a > 0;
    EXPECT_TRUE(ink) << name;
  }
  auto block = SpriteSheets::sprite("Images/main_atlas", "white_block");
  EXPECT_FLOAT_EQ(block->worldWidth(), 1.0f);
  EXPECT_EQ(block->texture->pixel(block->x + 3, block->y + 3), (Color32{255, 255, 255, 255}));
}

TEST(Camera, ConvertsBetweenWorldAndScreen) {
  engine::testing::Harness h;
  GameObject& camObj = GameObject::create("MainCamera");
  Camera& cam = camObj.addComponent<Camera>();
  EXPECT_FLOAT_EQ(camObj.position().z, -10.0f);
  cam.orthographicSize = 5.68f;  // 100 pixels a unit on 640 x 1136
  // The orthographic size is half the view's height: 1136 / (2 * 5.68) = 100, and 640 / 100 gives
  // the width of 6.4 units.
  EXPECT_NEAR(cam.pixelsPerUnit(), 100.0f, 1e-3);
  EXPECT_NEAR(cam.worldSize().x, 6.4f, 1e-4);
  camObj.setPosition({2, 1, -10});
  struct Case {
    Vec3 world;
    Vec2 screen;
  };
  // The camera's position lands on the screen's centre, (320, 568), and y grows upwards. World (2,
  // -1) is two units below the camera: 568 - 200 = 368. World (-1.2, 6.68) is 3.2 units left and
  // 5.68 up, which is the top left corner.
  const Case cases[] = {{{2, 1, 0}, {320, 568}},
                        {{3, 1, 0}, {420, 568}},
                        {{2, -1, 0}, {320, 368}},
                        {{-1.2f, 6.68f, 0}, {0, 1136}}};
  for (const Case& c : cases) {
    const Vec3 s = cam.worldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    // The third value is the distance from the camera: 10 from z = -10 reaches the plane z = 0
    // where the points lie.
    const Vec3 back = cam.screenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    EXPECT_NEAR(back.z, 0.0f, 1e-4);
  }
  EXPECT_EQ(Camera::main(), &cam);
}

TEST(Display, RenderSizeFollowsTheWindowsAspectAndLetterboxes) {
  struct Case {
    int w, h;
    int rw, rh;
  };
  // Different aspects can share a size: 1.33 and 1.59 both give 768 x 1024, 1.78 and 1.99 both
  // give 640 x 1136. The exact ratios pin down which side of a step they fall on.
  const Case cases[] = {
      {1080, 2400, 640, 1385}, {1080, 1920, 640, 1136},
      {1536, 2048, 768, 1024}, {1000, 2100, 640, 1280},  // exactly 2.1
      {100, 199, 640, 1136},                             // exactly 1.99
      {100, 159, 768, 1024},                             // exactly 1.59
  };
  for (const Case& c : cases) {
    Display::setWindowSize(c.w, c.h);
    EXPECT_EQ(Display::width(), c.rw) << c.w << "x" << c.h;
    EXPECT_EQ(Display::height(), c.rh) << c.w << "x" << c.h;
  }
  // A wide window shows the portrait frame in the middle with bars at the sides.
  Display::setWindowSize(1280, 1136);
  Display::setResolution(640, 1136);
  // The height fits at scale 1, so the 1280 - 640 spare pixels split into two bars of 320. Window
  // x 330 is therefore screen x 10, and the way back adds the 320 again.
  const IntRect v = Display::viewport();
  EXPECT_EQ(v.x, 320);
  EXPECT_EQ(v.w, 640);
  const Vec2 s = Display::windowToScreen({330, 10});
  EXPECT_NEAR(s.x, 10, 1e-3);
  EXPECT_NEAR(s.y, 10, 1e-3);
  const Vec2 w = Display::screenToWindow({10, 10});
  EXPECT_NEAR(w.x, 330, 1e-3);
  // The display's state is static: the forced resolution has to go and the 640 x 1136 window has
  // to return, or later tests would measure against this one's sizes.
  Display::resetResolution();
  Display::setWindowSize(640, 1136);
}

TEST(Renderers, BoundsAndSortingOrder) {
  engine::testing::Harness h;
  render_fixture::useSheet();
  GameObject::create("MainCamera").addComponent<Camera>();
  GameObject& a = GameObject::create("A");
  auto& ra = a.addComponent<SpriteRenderer>();
  ra.sprite = render_fixture::sprite("red");
  a.setPosition({1, 2, 0});
  a.setLocalScale({2, 3, 1});
  Bounds b = ra.bounds();
  // Red is one unit square, so the scale of 2 by 3 gives half sizes of 1 and 1.5. Its pivot is in
  // the middle, which puts the centre on the object's position.
  EXPECT_FLOAT_EQ(b.center.x, 1);
  EXPECT_FLOAT_EQ(b.extents.x, 1);
  EXPECT_FLOAT_EQ(b.extents.y, 1.5f);
  // The pivot moves the picture, not the object.
  auto off = std::make_shared<Sprite>(*ra.sprite);
  // off is a copy, so moving its pivot leaves the sprite that came from the sheet as it was.
  off->pivotX = 0;
  off->pivotY = 0;
  ra.sprite = off;
  b = ra.bounds();
  // With the pivot in the lower left corner the picture starts at the position (1, 2). Flipped, it
  // covers x from -1 to 1, so the pivot's side becomes the maximum.
  EXPECT_FLOAT_EQ(b.min().x, 1);
  EXPECT_FLOAT_EQ(b.min().y, 2);
  ra.flipX = true;  // mirrored about the pivot
  EXPECT_FLOAT_EQ(ra.bounds().max().x, 1);

  // Layer first, then order, then depth (farther first), then tree order.
  SortingLayers::define({"Background", "Default", "Foreground"});
  struct Entry {
    const char* name;
    const char* layer;
    int16_t order;
    float z;
  };
  // The orders work against the layers: bg has 100 and still comes first, fg has -5 and still
  // comes last. "Nowhere" is not defined and sorts as Default, so "unknown" at z = 0 falls between
  // d1far at 5 and d1near at -5.
  const Entry entries[] = {{"fg", "Foreground", -5, 0},  {"bg", "Background", 100, 0},
                           {"d2", "Default", 2, 0},      {"d1far", "Default", 1, 5},
                           {"d1near", "Default", 1, -5}, {"unknown", "Nowhere", 1, 0}};
  // A has a renderer too and would otherwise show up in the sorted list.
  World::destroyNow(a);
  for (const Entry& e : entries) {
    GameObject& o = GameObject::create(e.name);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sortingLayerName = e.layer;
    r.sortingOrder = e.order;
    o.setPosition({0, 0, e.z});
  }
  std::vector<std::string> order;
  for (Renderer* r : DrawSystem::sortedRenderers()) order.push_back(r->gameObject().name());
  EXPECT_EQ(order, (std::vector<std::string>{"bg", "d1far", "unknown", "d1near", "d2", "fg"}));
  SortingLayers::define({"Default"});
}

TEST(Renderers, TextMeshBoundsAreValidAsSoonAsTheTextIsSet) {
  engine::testing::Harness h;
  GameObject& o = GameObject::create("Label");
  auto& t = o.addComponent<TextMesh>();
  t.setFontSize(16);
  t.setCharacterSize(1.0f);  // 16 pixels: 1.6 units a line
  t.setText("abcd");
  Bounds b = t.bounds();
  // Each Latin letter is 8 pixels wide, half the line height. At 10 pixels a unit, four of them
  // make 32 pixels or 3.2 units.
  EXPECT_FLOAT_EQ(b.size().x, 3.2f);
  EXPECT_FLOAT_EQ(b.size().y, 1.6f);
  EXPECT_FLOAT_EQ(b.center.x, 0);  // middle centre anchor
  t.setAnchor(TextAnchor::UpperLeft);
  // The anchor is now the text's upper left corner, so the text runs right and down from the
  // object: the smallest x and the largest y are both 0.
  EXPECT_FLOAT_EQ(t.bounds().min().x, 0);
  EXPECT_FLOAT_EQ(t.bounds().max().y, 0);
  t.setText("你好\n안녕하세요");
  // The wider second line decides: five full-width glyphs of 16 pixels are 80 pixels, or 8 units.
  // The height is 16 + 16 + 2 = 34 pixels.
  EXPECT_FLOAT_EQ(t.bounds().size().x, 8.0f);
  EXPECT_FLOAT_EQ(t.bounds().size().y, 3.4f);  // two lines of 16 pixels and their leading
  o.setLocalScale({0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(t.bounds().size().x, 4.0f);
}

namespace {
// Counts the clicks that reach its object, so a missed click shows as an unchanged number.
struct ClickCount : Component {
  int clicks = 0;
  void onPointerClick(const PointerEvent&) override { ++clicks; }
};
}  // namespace

TEST(Camera, ColliderClicksGoThroughTheMainCamera) {
  engine::testing::Harness h;
  GameObject& camObj = GameObject::create("MainCamera");
  camObj.addComponent<Camera>().orthographicSize = 5.68f;  // 100 pixels a unit
  // The camera is off the origin on purpose: a conversion that ignored its position would send the
  // clicks below to the wrong place.
  camObj.setPosition({10, 0, -10});
  GameObject& target = GameObject::create("Target");
  target.setPosition({11, 2, 0});
  target.addComponent<BoxCollider>().size = {0.5f, 0.5f};
  auto& count = target.addComponent<ClickCount>();
  h.clickAt({420, 768});  // one unit right of and two above the view's centre
  EXPECT_EQ(count.clicks, 1);
  h.clickAt({320, 568});  // the centre: nothing there
  EXPECT_EQ(count.clicks, 1);
  ASSERT_TRUE(h.click("Target"));  // by path, through the camera
  EXPECT_EQ(count.clicks, 2);
  const Vec2 back = Pointer::worldToScreen({11, 2});
  EXPECT_NEAR(back.x, 420, 1e-3);
  EXPECT_NEAR(back.y, 768, 1e-3);
}
