/*
 * Checks the resource helpers of MyUtils: templates, atlas sprites, component text, texture
 * building and image loading. Tests that need game objects, the log of a running scene or frames
 * use the ResourcesTest fixture, while the pure texture tests are plain TESTs on pixels held in
 * memory. Failed lookups are expected to return null, nullopt or false, and several tests also
 * read the warning through a LogCapture. Only the web image test is asynchronous, so it steps the
 * harness until its callbacks have arrived.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/my_utils.h"
#include "display_test_support.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Texture;

namespace {

class ResourcesTest : public displaytest::DisplayTest {
 protected:
  // Adds one for a root with exactly this name. Roots already marked for destruction are left out,
  // so the count does not depend on when they leave the world's root list.
  static int rootsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* r : engine::World::roots()) n += r->name() == name && !r->isBeingDestroyed();
    return n;
  }
};

// Bytes go in as red, green, blue, alpha, the order the four-byte pixel data is given in
// throughout these tests.
std::shared_ptr<Texture> onePixel(Color32 c) {
  return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{c.r, c.g, c.b, c.a});
}

TEST_F(ResourcesTest, TemplatesAreFoundUnderTheTemplatesFolderAndAMissingOneNeverCallsBack) {
  engine::Templates::add("Templates/Common/Toast",
                         [](GameObject& root) { root.addComponent<engine::CanvasGroup>(); });
  engine::Templates::add("Templates/Hotkey", [](GameObject&) {});
  int calls = 0;
  MyTemplate seen;
  // The callback must run before the call returns, since calls is checked right after it. The
  // template is copied into seen so that it can be instantiated outside the callback.
  MyUtils::loadTemplateFromCommon("Toast", [&](const MyTemplate& t) {
    ++calls;
    seen = t;
  });
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(seen.path(), "Templates/Common/Toast");
  GameObject* copy = seen.instantiate();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->getComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_TRUE(MyUtils::loadTemplate("Hotkey"));

  // A missing name and an empty one end in the same warning. "Toast" fails without a sub folder
  // because it was registered under Common, and fails under "Anim" for the same reason; the path
  // in the warning shows which folder was tried.
  struct Case {
    std::optional<std::string_view> name, subDir;
    const char* warning;
  } cases[] = {
      {"Missing", std::nullopt, "cannot get the template data! filepath: Templates/Missing"},
      {"Toast", std::nullopt, "cannot get the template data! filepath: Templates/Toast"},
      {"Toast", "Anim", "cannot get the template data! filepath: Templates/Anim/Toast"},
      {"", std::nullopt, "template name is null!"},
      {std::nullopt, std::nullopt, "template name is null!"},
  };
  for (const Case& c : cases) {
    // A new capture for every row, so a warning logged by an earlier row cannot satisfy this one.
    engine::LogCapture log;
    EXPECT_FALSE(MyUtils::loadTemplate(
        c.name, [&](const MyTemplate&) { ++calls; }, c.subDir));
    EXPECT_TRUE(log.contains(c.warning)) << log.text();
  }
  // Still 1 from the successful load at the top: none of the failing rows ran its callback.
  EXPECT_EQ(calls, 1);
}

TEST_F(ResourcesTest, SheetSpritesComeFromTheMainAtlasUnlessAnotherIsNamed) {
  writeSheet("main_atlas", {"white_block"});
  writeSheet("item_atlas", {"icon_101"});
  // Earlier search roots are dropped first, so a sprite can be found only in the two sheets just
  // written to the scratch folder.
  engine::SpriteSheets::clearSearchRoots();
  engine::SpriteSheets::addSearchRoot(scratch_);
  auto block = MyUtils::getSpriteFromSheet("white_block", std::nullopt);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->name, "white_block");
  EXPECT_NE(MyUtils::getSpriteFromSheet("icon_101", "item_atlas"), nullptr);
  // icon_101 exists in item_atlas alone, so leaving the atlas out must not search the other
  // sheets.
  EXPECT_EQ(MyUtils::getSpriteFromSheet("icon_101"), nullptr);
  EXPECT_EQ(MyUtils::getSpriteFromSheet("white_block", ""), nullptr);  // an empty atlas name is kept

  engine::LogCapture log;
  // A missing sprite name is refused even with a valid atlas; the warning prints it as empty text.
  EXPECT_EQ(MyUtils::getSpriteFromSheet(std::nullopt, "item_atlas"), nullptr);
  EXPECT_TRUE(log.contains("filename or spritesheet is null! fileName: , spritesheet: item_atlas"));
}

TEST_F(ResourcesTest, TextFromComponentReadsTheUiTextThenTheTextMesh) {
  GameObject& label = ui("label", {10, 10});
  label.addComponent<engine::Text>().setText("hello");
  GameObject& world = GameObject::create("world");
  world.addComponent<engine::TextMesh>().setText("there");
  // The component passed in is the RectTransform, not the Text, so the helper has to look for the
  // text on the component's game object.
  EXPECT_EQ(MyUtils::getTextFromComponent(label.getComponent<engine::RectTransform>()), "hello");
  EXPECT_EQ(MyUtils::getTextFromComponent(world.getComponent<engine::TextMesh>()), "there");
  engine::LogCapture log;
  // A null component and an object without any text both give nullopt, but they log different
  // warnings, which the shared capture checks below.
  EXPECT_EQ(MyUtils::getTextFromComponent(nullptr), std::nullopt);
  EXPECT_EQ(MyUtils::getTextFromComponent(ui("plain", {1, 1}).getComponent<engine::RectTransform>()),
            std::nullopt);
  EXPECT_TRUE(log.contains("the game object is null!"));
  EXPECT_TRUE(log.contains("cannot find text component..."));
}

TEST(TextureHelpers, NewTexturesTruncateTheirSizeAndStartFilled) {
  // The fraction is cut, not rounded: 10.9 becomes 10 and 3.2 becomes 3. The last valid pixel is
  // therefore (9, 2), which is the one read below.
  auto t = MyUtils::createNewTexture({10.9f, 3.2f});
  EXPECT_EQ(t->width(), 10);
  EXPECT_EQ(t->height(), 3);
  EXPECT_EQ(t->pixel(9, 2), (Color32{0, 0, 0, 0}));
  EXPECT_TRUE(t->pixelArt);
  auto red = MyUtils::createNewTexture({2, 2}, Color(1, 0, 0, 1));
  EXPECT_EQ(red->pixel(1, 1), (Color32{255, 0, 0, 255}));
  // Filling replaces what is there: the red texture reads pure blue afterwards.
  MyUtils::fillTextureWithColor(red.get(), Color(0, 0, 1, 1));
  EXPECT_EQ(red->pixel(0, 0), (Color32{0, 0, 255, 255}));
}

TEST(TextureHelpers, MergeDrawsTheSecondOverTheFirstIntoTheSecond) {
  const Color32 under{200, 100, 0, 255};
  // The half row by numbers: alpha 128 / 255 is about 0.502, so red is 200 * 0.498 = 99.6, green
  // 100 * 0.498 = 49.8 and blue 200 * 0.502 = 100.4. The result stays opaque because the first
  // texture is.
  struct Case {
    const char* what;
    Color32 over, want;
  } cases[] = {
      {"opaque pixel stays", {10, 20, 30, 255}, {10, 20, 30, 255}},
      {"transparent pixel shows the first", {10, 20, 30, 0}, under},
      {"half covers half", {0, 0, 200, 128}, {99, 50, 100, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t1 = onePixel(under);
    auto t2 = onePixel(c.over);
    auto result = MyUtils::mergeTextures(t1.get(), t2);
    // The merge writes into the second texture and returns that same object, so a caller holding
    // it sees the change.
    EXPECT_EQ(result, t2);
    const Color32 got = t2->pixel(0, 0);
    // The colour channels may be off by one through rounding; alpha must be exact.
    EXPECT_NEAR(got.r, c.want.r, 1);
    EXPECT_NEAR(got.g, c.want.g, 1);
    EXPECT_NEAR(got.b, c.want.b, 1);
    EXPECT_EQ(got.a, c.want.a);
    EXPECT_EQ(t1->pixel(0, 0), under);
  }
  // A smaller second texture takes what it can instead of writing past its end.
  auto big = MyUtils::createNewTexture({4, 4}, Color(1, 1, 1, 1));
  // Transparent, so after the merge its single pixel shows the white of the 4 x 4 texture.
  auto small = onePixel({0, 0, 0, 0});
  MyUtils::mergeTextures(big.get(), small);
  EXPECT_EQ(small->pixel(0, 0), (Color32{255, 255, 255, 255}));
}

TEST(TextureHelpers, PixelsAreAddressedFromTheLowerLeftCorner) {
  // Two rows: the top one red, the bottom one green (rows are stored top first).
  auto tex = std::make_shared<Texture>(2, 2,
                                       std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255,  //
                                                            0, 255, 0, 255, 0, 255, 0, 255});
  auto sprite = MyUtils::loadTexture2Sprite(tex, 50.0f);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 50.0f);
  EXPECT_FLOAT_EQ(sprite->pivotX, 0.5f);
  // y = 0 is the bottom row, which is stored second, so (0, 0) is green and (1, 1) is red.
  EXPECT_EQ(MyUtils::getTextureColorAt(sprite.get(), {0, 0}), Color(0, 1, 0, 1));
  EXPECT_EQ(MyUtils::getTextureColorAt(sprite.get(), {1, 1}), Color(1, 0, 0, 1));
  EXPECT_EQ(MyUtils::loadTexture2Sprite(nullptr, 100), nullptr);

  // A 2 x 1 sprite copies the texture's bottom row.
  sprite->h = 1;
  auto copy = MyUtils::readTextureFromSprite(sprite.get());
  ASSERT_EQ(copy->height(), 1);
  // Green proves the row was taken from the bottom; counted from the top it would be red.
  EXPECT_EQ(copy->pixel(1, 0), (Color32{0, 255, 0, 255}));
}

TEST(TextureHelpers, ResizeStretchesTheSource) {
  auto src = std::make_shared<Texture>(2, 1, std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255});
  // Doubling a black and a white pixel by nearest sample gives columns 0 and 1 black, 2 and 3
  // white, and the one source row is repeated for both target rows.
  auto point = MyUtils::resizeTexture(src.get(), 4, 2, CommonConst::FilterMode::Point);
  EXPECT_EQ(point->width(), 4);
  EXPECT_EQ(point->height(), 2);
  EXPECT_EQ(point->pixel(1, 1), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(point->pixel(2, 0), (Color32{255, 255, 255, 255}));
  auto smooth = MyUtils::resizeTexture(src.get(), 4, 1, CommonConst::FilterMode::Bilinear);
  EXPECT_FALSE(src->pixelArt);
  // Column 1 was pure black with point filtering. Bilinear must mix in some white, but the exact
  // grey is left open.
  EXPECT_GT(smooth->pixel(1, 0).r, 0);
  EXPECT_LT(smooth->pixel(1, 0).r, 255);
}

TEST(TextureHelpers, PngFilesLoadWithPointFilteringAndMissingOnesGiveNull) {
  // The process id keeps test runs going on at the same time from sharing one file.
  const std::string path = ::testing::TempDir() + "wm_png_" + std::to_string(::getpid()) + ".png";
  // Four bytes per pixel, so 3 * 2 * 4 = 24 bytes, each 200.
  ASSERT_TRUE(Texture::savePng(path, 3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)));
  auto tex = MyUtils::loadPNG(path);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_TRUE(tex->pixelArt);
  EXPECT_NE(MyUtils::loadPNG2Sprite(path), nullptr);
  EXPECT_EQ(MyUtils::loadPNG(path + ".missing"), nullptr);
  std::filesystem::remove(path);

  auto clear = MyUtils::createNewTexture({2, 1});
  SaveTexture::FillInClear(clear.get(), Color(1, 1, 1, 1));
  EXPECT_EQ(clear->pixel(1, 0), (Color32{255, 255, 255, 255}));
}

TEST_F(ResourcesTest, AFailedWebImageReportsNullAndRemovesItsTemporaryObject) {
  bool called = false;
  // Starts non-null, so a null at the end can only have been written by the callback.
  std::shared_ptr<engine::Sprite> got = displaytest::makeSprite(1, 1);
  int errors = 0;
  GameObject& target = spriteObj("target", 1, 1);
  {
    engine::LogCapture log;
    // Nothing listens on port 1 of the loopback address: the connection is refused at once.
    MyUtils::getWebImage("http://127.0.0.1:1/picture.png", [&](std::shared_ptr<engine::Sprite> s) {
      called = true;
      got = s;
    });
    MyUtils::loadWebImage(
        "http://127.0.0.1:1/picture.png", &target, [] {}, [&] { ++errors; });
    // Each of the two requests keeps its own root object while it is under way.
    EXPECT_EQ(rootsNamed(MyUtils::SENDING_REQUEST_OBJECT_NAME), 2);
    // Ends as soon as both failures are reported. The limit of 500 rounds turns a lost callback
    // into a failed check instead of an endless loop.
    for (int i = 0; i < 500 && (!called || errors == 0); ++i) {
      engine::Http::waitForActivity(10);
      harness.step();
    }
    // One more frame after the last callback, before the warnings and leftover objects are
    // counted.
    harness.step();
    EXPECT_GE(log.count(engine::LogLevel::Warning), 2);
  }
  EXPECT_TRUE(called);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(rootsNamed(MyUtils::SENDING_REQUEST_OBJECT_NAME), 0);
}

}  // namespace
