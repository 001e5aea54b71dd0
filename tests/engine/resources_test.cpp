/*
 * Checks how resource paths become files, what is remembered after a lookup and when it is
 * forgotten. The fixture gives each of its tests two root folders, "mods" before "game", in a
 * scratch home; the sprite sheet test counts disk looks through a hook in those same folders. The
 * registry test needs no files: it adds, finds and loads values by name. Roots, caches, registries
 * and the hook are static, so tests clear what they use.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "io_test_support.h"
#include "render_fixture.h"

using engine::Files;
using engine::Resources;

namespace {
// Roots are searched in the order they are added, so "mods" hides "game". One root is given with a
// trailing slash and one without, and both have to work.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::clearRoots();
    Files::createDirs(home.path("game/Data"));
    Files::createDirs(home.path("mods/Data"));
    Resources::addRoot(home.path("mods/"));
    Resources::addRoot(home.path("game"));
  }
  void TearDown() override { Resources::clearRoots(); }
  ScratchHome home;
};
}  // namespace

TEST_F(ResourcesTest, PathsResolveThroughRootsAndExtensions) {
  Files::write(home.path("game/Data/items_data.json"), "[1]");
  Files::write(home.path("game/Data/villages_data.txt"), "villages");
  Files::write(home.path("game/Data/both.txt"), "txt");
  Files::write(home.path("game/Data/both.json"), "json");
  Files::write(home.path("game/Data/exact.bin"), "exact");
  Files::write(home.path("mods/Data/villages_data.json"), "from the first root");
  Files::write(home.path("secret"), "outside the roots");
  struct Case {
    const char* path;
    std::optional<std::string> text;
  };
  // "Data/both" has a .json and a .txt file in one folder, and the .json wins. A path that already
  // names its extension is found as it stands. Paths with "..", an empty part or no text at all
  // give nothing, even where a file such as "secret" exists.
  const Case cases[] = {
      {"Data/items_data", "[1]"},
      {"Data/villages_data", "from the first root"},  // earlier root wins over a later one
      {"Data/both", "json"},
      {"Data/exact.bin", "exact"},
      {"Data/missing", std::nullopt},
      {"Data", std::nullopt},  // a folder is not a resource
      {"../secret", std::nullopt},
      {"Data/../../secret", std::nullopt},
      {"Data//items_data", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::tryText(c.path), c.text) << c.path;
  std::string abs = home.path("secret");
  EXPECT_FALSE(Resources::tryText(abs).has_value());
  EXPECT_FALSE(Resources::tryText(abs.substr(0, abs.size() - 7) + "/secret").has_value());
  EXPECT_EQ(Resources::resolve("Data/items_data"), home.path("game/Data/items_data.json"));
}

TEST_F(ResourcesTest, TextIsCachedAndMissingOnesWarn) {
  Files::write(home.path("game/Data/t.txt"), "\xEF\xBB\xBFline one\r\nline two");
  EXPECT_EQ(Resources::text("Data/t").value_or(""), "line one\r\nline two");  // line ends kept, mark dropped
  Files::write(home.path("game/Data/t.txt"), "changed on disk");
  // The file has changed but the first text is still returned; only clearCache makes the next call
  // read the disk again.
  EXPECT_EQ(Resources::text("Data/t").value_or(""), "line one\r\nline two");
  Resources::clearCache();
  EXPECT_EQ(Resources::text("Data/t").value_or(""), "changed on disk");

  engine::LogCapture log;
  EXPECT_FALSE(Resources::text("Data/none").has_value());
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("Data/none"));
  // tryText misses silently, so the count stays at the one warning that text gave.
  EXPECT_FALSE(Resources::tryText("Data/none").has_value());
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

TEST_F(ResourcesTest, AMissingSpriteSheetIsLookedForOnDiskOnceUntilTheFoldersChange) {
  using engine::SpriteSheets;
  SpriteSheets::unloadAll();
  SpriteSheets::clearSearchRoots();
  std::map<std::string, int> looks;
  int total = 0;
  // The hook gets the path without an extension, once for each folder looked in. looks shows which
  // folders were tried, total how many looks there were.
  SpriteSheets::setDiskLookHookForTest([&](const std::string& base) {
    ++looks[base];
    ++total;
  });
  engine::LogCapture log;
  // Asked for at every use: the two resource folders are searched once, each use still warns.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SpriteSheets::sprite("Images/late", "red"), nullptr);
  EXPECT_EQ(looks, (std::map<std::string, int>{{home.path("game/Images/late"), 1},
                                               {home.path("mods/Images/late"), 1}}));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 3);

  // A sheet put in place afterwards is found once the folders change, then not looked for again.
  const std::filesystem::path fixture = render_fixture::writeSheet() / "Images";
  // copy_file does not create folders, so the target has to exist first.
  Files::createDirs(home.path("game/Images"));
  for (const char* ext : {".png", ".json"})
    std::filesystem::copy_file(fixture / (std::string("test_sheet") + ext),
                               home.path("game/Images/late") + ext);
  // The files are there now, but the earlier miss is remembered: the answer is still null and
  // total stays at 2.
  EXPECT_EQ(SpriteSheets::get("Images/late"), nullptr);
  EXPECT_EQ(total, 2);
  // Adding a root forgets the misses. The new folder comes last and the sheet is found before it,
  // so the search costs two more looks, 2 + 2 = 4.
  Resources::addRoot(home.path("more"));
  ASSERT_NE(SpriteSheets::get("Images/late"), nullptr);
  EXPECT_NE(SpriteSheets::sprite("Images/late", "red"), nullptr);
  EXPECT_EQ(total, 4);  // "mods", then "game" where it is

  // The sheets' own folders and unloadAll forget what was missing too.
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a folder of the sheets' own", [&] { SpriteSheets::addSearchRoot(home.path("own")); }},
      {"the same folder again", [] {}},
      {"unloadAll", [] { SpriteSheets::unloadAll(); }},
      {"their folders cleared", [] { SpriteSheets::clearSearchRoots(); }},
  };
  // This miss is remembered before the cases start, so new looks in a case can only come from its
  // change.
  EXPECT_EQ(SpriteSheets::get("Images/none"), nullptr);
  for (const Case& c : cases) {
    c.change();
    const int before = total;
    EXPECT_EQ(SpriteSheets::get("Images/none"), nullptr);
    EXPECT_EQ(SpriteSheets::get("Images/none"), nullptr);
    EXPECT_EQ(total > before, std::string(c.what) != "the same folder again") << c.what;
    // The folders are then at most "mods", "game", "more" and "own". Two calls that both searched
    // them all would make 8 looks, so the limit of 4 also shows that the second call used the
    // remembered miss.
    EXPECT_LE(total - before, 4) << c.what;  // one look per folder, at most
  }
  // The hook refers to looks and total, which end with this test, so it has to be removed before
  // they do.
  SpriteSheets::setDiskLookHookForTest({});
  SpriteSheets::unloadAll();
}

TEST(Registry, NamesTypesAndLoader) {
  struct Clip {
    std::string file;
    float length = 0;
  };
  // There is one registry for each type in the whole process, so both are emptied before use and
  // again at the end.
  auto& clips = Resources::registry<Clip>();
  auto& counts = Resources::registry<int>();
  clips.clear();
  counts.clear();
  clips.add("Sounds/click", {"click.wav", 0.1f});
  counts.add("Sounds/click", 3);  // same name, another type: a separate registry
  Clip* c = clips.get("Sounds/click");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->file, "click.wav");
  EXPECT_EQ(*counts.get("Sounds/click"), 3);
  clips.add("Sounds/other", {"other.wav", 1});
  EXPECT_EQ(c, clips.find("Sounds/click"));  // earlier pointers survive later additions

  engine::LogCapture log;
  // get warns about a missing name and find does not, so the count stays at 1 after both.
  EXPECT_EQ(clips.get("Sounds/none"), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(clips.find("Sounds/none"), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);

  int loads = 0;
  // Asked for names the registry does not hold. "Sounds/bell" loses its first 7 characters and
  // becomes "bell.wav"; a name outside "Sounds/" is turned down with nullopt, which find reports
  // as null.
  clips.setLoader([&](std::string_view name) -> std::optional<Clip> {
    ++loads;
    if (name.substr(0, 7) != "Sounds/") return std::nullopt;
    return Clip{std::string(name.substr(7)) + ".wav", 2};
  });
  ASSERT_NE(clips.find("Sounds/bell"), nullptr);
  EXPECT_EQ(clips.find("Sounds/bell")->file, "bell.wav");
  EXPECT_EQ(loads, 1);  // loaded once, then kept
  EXPECT_EQ(clips.find("Music/x"), nullptr);
  // The names come back sorted, not in the order they were added. The loaded "Sounds/bell" counts
  // as an entry, the refused "Music/x" leaves none.
  EXPECT_EQ(clips.names(), (std::vector<std::string>{"Sounds/bell", "Sounds/click", "Sounds/other"}));
  EXPECT_TRUE(clips.remove("Sounds/bell"));
  EXPECT_FALSE(clips.remove("Sounds/bell"));
  // The loader refers to the local loads, so it must not outlast this test. Without it the removed
  // name cannot be loaded again.
  clips.setLoader(nullptr);
  EXPECT_FALSE(clips.has("Sounds/bell"));
  clips.clear();
  counts.clear();
}
