// The generated sheets hold a picture for every name the world builds from its tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

using namespace engine;

namespace {

// Finds the assets from the running binary, not the working directory: a test at build/tests/t
// looks in build/assets.
std::filesystem::path generatedAssets() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
}

// A missing file gives a null value, which iterates as empty, and malformed JSON gives a discarded
// value instead of throwing.
nlohmann::json table(const std::string& name) {
  // The source tables sit two folders above the fixtures folder, which need not exist.
  const auto root = std::filesystem::path(WM_TEST_FIXTURES).parent_path().parent_path();
  std::ifstream in(root / "assets" / "Data" / (name + ".json"));
  if (!in) return {};
  return nlohmann::json::parse(in, nullptr, false);
}

std::string lower(std::string s) {
  // Taking unsigned char matters because std::tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct Sheet {
  std::string name;
  std::vector<std::string> sprites;
};

// Rebuilds the expected names from fixed ranges and the data tables. A name must not appear twice
// within a sheet, since the test would report its second picture as a duplicate.
std::vector<Sheet> requiredSprites() {
  std::vector<Sheet> sheets;

  Sheet creatures{"creature_atlas", {}};
  const char* kinds[] = {"undead", "jungle", "sea", "forest", "field", "cave", "devil", "ice"};
  // The hundreds digit follows the kind's position, so undead runs from undead_101 to undead_112
  // and ice from ice_801 to ice_812. Reordering the kinds changes the names.
  for (int k = 0; k < 8; ++k)
    for (int type = 1; type <= 12; ++type)
      creatures.sprites.push_back(std::string(kinds[k]) + "_" + std::to_string((k + 1) * 100 + type));
  for (int type = 1; type <= 12; ++type) creatures.sprites.push_back("human_" + std::to_string(9000 + type));
  sheets.push_back(creatures);

  const nlohmann::json items = table("items_data");
  Sheet goods{"item_atlas", {}};
  std::set<std::string> factories;
  for (const auto& [key, row] : items.items()) {
    goods.sprites.push_back("it_" + key);
    // Many items can share a building; the set keeps one entry for each, ready for the Factory row
    // below.
    factories.insert(row.value("mapping_building", std::string()));
  }
  sheets.push_back(goods);

  Sheet village{"village_atlas", {}};
  std::set<int> styles;
  const nlohmann::json villages = table("villages_data"), buildings = table("buildings_data");
  // Here style is an identifier, and villages sharing one add its five levels only once.
  for (const auto& [key, row] : villages.items()) styles.insert(row.value("style", 0));
  for (int style : styles)
    for (int level = 1; level <= 5; ++level)
      village.sprites.push_back("village_" + std::to_string(style) + "_l" + std::to_string(level));
  for (const auto& [type, row] : buildings.items()) {
    // For buildings, style is a count of looks, lettered from a. With two looks, a base named mill
    // needs building_mill-a_0 to building_mill-b_2, six names; zero looks adds none.
    const int looks = row.value("style", 0);
    std::vector<std::string> bases = {lower(type)};
    // Factory has no picture under its own name. The mapping_building values replace it exactly as
    // spelled, without lowercasing.
    if (type == "Factory") bases.assign(factories.begin(), factories.end());
    for (const std::string& base : bases)
      for (int style = 1; style <= looks; ++style)
        for (int frame = 0; frame < 3; ++frame)  // the plot's looping animation
          village.sprites.push_back("building_" + base + "-" + static_cast<char>('a' + style - 1) + "_" +
                                    std::to_string(frame));
  }
  sheets.push_back(village);

  Sheet main{"main_atlas",
             {"icon_coupon",
              "buff_exp_more",
              "buff_popular_item",
              "buff_build_cheaper",
              "buff_reclaim_cheaper",
              "buff_extra_profit",
              "buff_lucky_bless",
              "maze_1",
              "maze_2",
              "maze_3",
              "maze_4",
              "maze_5",
              "chest_1",
              "chest_1_op",
              "chest_3",
              "chest_3_op",
              "icon_hammer",
              "icon_hammer_2",
              "icon_zoom_in",
              "icon_zoom_out",
              "icon_sell_cargos",
              "icon_buy_cargos",
              "icon_clear",
              "icon_unknown_product"}};
  for (int style = 1; style <= 5; ++style)
    for (int frame = 1; frame <= 2; ++frame)
      main.sprites.push_back("carriage_t" + std::to_string(style) + "_" + std::to_string(frame));
  sheets.push_back(main);
  return sheets;
}

// The sprite's pixels as bytes, to tell pictures apart.
std::string picture(const Sprite& s, bool& ink) {
  std::string out;
  // Reset here so that the caller's earlier value cannot hide a blank sprite.
  ink = false;
  for (int y = s.y; y < s.y + s.h; ++y)
    for (int x = s.x; x < s.x + s.w; ++x) {
      const Color32 c = s.texture->pixel(x, y);
      // Alpha alone counts as ink, so colour stored under fully transparent pixels still leaves a
      // sprite blank.
      ink = ink || c.a > 0;
      out.append(
          {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
    }
  return out;
}

}  // namespace

TEST(GeneratedSpriteSheets, EveryNameTheWorldBuildsHasItsOwnPicture) {
  const auto assets = generatedAssets();
  if (!std::filesystem::exists(assets / "Images/creature_atlas.png"))
    GTEST_SKIP() << "assets not generated in " << assets;
  // Absent assets skip the test, but an absent items table fails it, because the loops would
  // otherwise quietly ask for fewer names.
  ASSERT_FALSE(table("items_data").empty()) << "items table not found beside the tests";
  // Sheets and roots left by earlier tests go first, so that lookups are answered from the
  // generated folder.
  SpriteSheets::unloadAll();
  SpriteSheets::clearSearchRoots();
  SpriteSheets::addSearchRoot(assets.string());
  for (const Sheet& sheet : requiredSprites()) {
    SCOPED_TRACE(sheet.name);
    ASSERT_TRUE(SpriteSheets::get("Images/" + sheet.name));
    // Two names drawn alike would make a creature's type or a building's look unreadable.
    std::map<std::string, std::string> seen;
    for (const std::string& name : sheet.sprites) {
      auto s = SpriteSheets::sprite("Images/" + sheet.name, name);
      // Must stop the test on failure, as the sprite is dereferenced next.
      ASSERT_TRUE(s) << name;
      EXPECT_FLOAT_EQ(s->worldWidth(), 1.0f) << name;
      bool ink = false;
      const std::string pixels = picture(*s, ink);
      EXPECT_TRUE(ink) << name << " is blank";
      // On a repeat, emplace keeps the existing entry and returns it, so the message names the
      // sprite that had these pixels first. The map is new for each sheet, so pictures may match
      // across sheets.
      const auto [it, fresh] = seen.emplace(pixels, name);
      EXPECT_TRUE(fresh) << name << " looks the same as " << it->second;
    }
  }
  SpriteSheets::unloadAll();
  SpriteSheets::clearSearchRoots();
}
