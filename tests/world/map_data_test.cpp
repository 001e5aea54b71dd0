// The revealed-map record and its file: first start, save and load, the store in memory, and a
// damaged file.
#include "world/map_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/aes.h"
#include "core/codec.h"
#include "core/const.h"
#include "engine/files.h"

namespace {

// Runs the static load and save of `MapData` on real files in a temporary home directory. The
// store hangs on the static `Instance`, which outlives a test, so it is dropped at both ends. The
// usual path is `load` or `reset` to get a store, `setData` to fill it and `save` to write it.
// `writeRecord` builds a file by hand with compression first and encryption second, so that a
// damaged record can sit inside an intact wrapping.
class MapDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests of this fixture apart when they run in parallel
    // processes.
    home = std::filesystem::temp_directory_path() /
           ("wm_map_data_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an interrupted run would spoil the first-start test.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    ::setenv("WAYMARKET_HOME", home.c_str(), 1);
    MapData::Instance.reset();
  }
  void TearDown() override {
    MapData::Instance.reset();
    ::unsetenv("WAYMARKET_HOME");
    std::filesystem::remove_all(home);
  }
  // A failed assertion leaves only this helper; the calling test goes on.
  static void writeRecord(const std::string& json) {
    engine::Files::createDirs(MapData::getDirPath());
    auto content = AES::Encrypt(*StringUtilsCodec::compress(json), Const::PRIVATE_KEY);
    ASSERT_TRUE(content);
    ASSERT_TRUE(engine::Files::write(MapData::getFilePath(), *content));
  }
  std::filesystem::path home;
};

TEST_F(MapDataTest, FirstStartGivesAnEmptyStoreAndTheNextSaveWritesTheFile) {
  ASSERT_NE(MapData::load(false), nullptr);
  EXPECT_TRUE(MapData::Instance->dataDic.empty());
  // Loading without a file does not touch the disk; the directory appears with the save.
  EXPECT_FALSE(engine::Files::exists(MapData::getDirPath()));
  MapData::save();
  EXPECT_TRUE(engine::Files::isFile(MapData::getFilePath()));
  EXPECT_EQ(MapData::getFilePath(), engine::Files::dataDir() + "/_map_data/MapData.gd");
}

TEST_F(MapDataTest, SaveThenLoadGivesBackEveryMapUnchanged) {
  MapData::reset();
  // Bytes beyond ASCII, quotes and a backslash: the characters that suffer first if JSON escaping
  // goes wrong.
  const std::string xml = "<map w=\"100\">fog \xE9\xAD\x94\xE6\xB3\x95 \"quoted\" \\ </map>";
  MapData::Instance->setData("MapData_MapScene", "old");
  MapData::Instance->setData("MapData_VillageScene", "<v/>");
  MapData::Instance->setData("MapData_MapScene", xml);  // replaced in place
  MapData::save();

  // Holding the old store keeps its address in use, so a different pointer after the forced load
  // really means a new object.
  auto inMemory = MapData::Instance;
  EXPECT_EQ(MapData::load(false), inMemory) << "a store in memory is kept";
  auto loaded = MapData::load(true);
  ASSERT_NE(loaded, inMemory);
  EXPECT_EQ(loaded->getData("MapData_MapScene"), xml);
  EXPECT_EQ(loaded->getData("MapData_VillageScene"), "<v/>");
  // Setting `MapData_MapScene` a second time does not move it behind the village.
  EXPECT_EQ(loaded->dataDic.keys(), (std::vector<std::string>{"MapData_MapScene", "MapData_VillageScene"}));
  EXPECT_EQ(loaded->getData("MapData_Unknown"), std::nullopt);
}

TEST_F(MapDataTest, RecordWithoutTheDictionaryReadsAsEmpty) {
  writeRecord(R"({"other": 1})");
  auto loaded = MapData::load(true);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->dataDic.empty());
  // A missing dictionary is not treated as damage, so the file is not set aside.
  EXPECT_FALSE(engine::Files::exists(MapData::getBrokenFilePath()));
}

TEST_F(MapDataTest, DamagedFileIsSetAsideAndANewRecordIsSavedAgain) {
  // `encode` chooses the stage that fails: false writes the text as it is, so decryption already
  // stumbles; true wraps it properly, so the fault shows only when the record is read.
  struct Case {
    const char* what;
    std::string content;
    bool encode;
  } cases[] = {
      {"not enciphered", "plain text", false},
      {"not JSON", "{not json", true},
      {"JSON but no object", "[1, 2]", true},
      {"a map that is no text", R"({"dataDic": {"MapData_MapScene": {"x": 1}}})", true},
  };
  for (const Case& c : cases) {
    // Without this `load(false)` would keep the store of the case before and not read the file.
    MapData::Instance.reset();
    // A broken file left by the case before would satisfy the check below by itself.
    engine::Files::remove(MapData::getBrokenFilePath());
    if (c.encode) {
      writeRecord(c.content);
    } else {
      engine::Files::createDirs(MapData::getDirPath());
      ASSERT_TRUE(engine::Files::write(MapData::getFilePath(), c.content));
    }
    auto loaded = MapData::load(false);
    ASSERT_NE(loaded, nullptr) << c.what;
    EXPECT_TRUE(loaded->dataDic.empty()) << c.what;
    EXPECT_TRUE(engine::Files::isFile(MapData::getBrokenFilePath())) << c.what;
    EXPECT_FALSE(engine::Files::exists(MapData::getFilePath())) << c.what;

    // After the damage the store must be usable: a new save has to write a file that loads again.
    loaded->setData("MapData_MapScene", "<new/>");
    MapData::save();
    MapData::Instance.reset();
    EXPECT_EQ(MapData::load(false)->getData("MapData_MapScene"), "<new/>") << c.what;
  }
}

TEST_F(MapDataTest, SavingWithoutAStoreWritesNothing) {
  // `SetUp` left no store, so there is nothing to write, and the JSON text is empty too.
  MapData::save();
  EXPECT_FALSE(engine::Files::exists(MapData::getFilePath()));
  EXPECT_EQ(MapData::getJsonString(false), "");
  MapData::reset();
  MapData::Instance->setData("k", "v");
  EXPECT_EQ(MapData::getJsonString(false), R"({"dataDic":{"k":"v"}})");
  // The flag adds compression but no encryption, so decompressing alone gives the text back.
  EXPECT_EQ(*StringUtilsCodec::decompress(MapData::getJsonString(true)), R"({"dataDic":{"k":"v"}})");
}

}  // namespace
