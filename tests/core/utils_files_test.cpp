/*
 * Exercises the MyUtils file helpers on real files: text and binary round trips, rename, replace,
 * delete and text resources. The fixture gives each case an empty scratch directory and removes it
 * afterwards, along with the resource roots and cache that one case changes. Some inputs are
 * written through engine::Files instead of MyUtils, so the bytes on disk are known independently
 * of the helper that reads them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/my_utils.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

class UtilsFilesTest : public ::testing::Test {
 protected:
  // dir_ is set by its own initializer before this body runs, so it can be used here. Removing it
  // first clears anything left by an earlier run that ended early under the same process id.
  UtilsFilesTest() {
    engine::Files::removeDir(dir_);
    engine::Files::createDirs(dir_);
  }
  ~UtilsFilesTest() override {
    engine::Resources::clearRoots();
    engine::Resources::clearCache();
    engine::Files::removeDir(dir_);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // Per process: ctest runs the cases side by side.
  std::string dir_ = ::testing::TempDir() + "wm_utils_files_" + std::to_string(::getpid());
};

TEST_F(UtilsFilesTest, TextIsWrittenWithoutAMarkAndReadThroughAnyMark) {
  ASSERT_TRUE(MyUtils::writeFile(path("a.txt"), "h\xC3\xA9"));
  // Read back raw on purpose: readFile drops a mark and would hide one that writeFile had added.
  EXPECT_EQ(engine::Files::read(path("a.txt")).value(), "h\xC3\xA9");
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // The utf-16 rows need the explicit length 6 because they hold zero bytes, where a plain C
  // string would end. FF FE 68 00 E9 00 is h and U+00E9, and the latter becomes the two bytes C3
  // A9.
  const Case cases[] = {
      {"utf-8 mark", "\xEF\xBB\xBFok", "ok"},
      {"utf-16 little end", std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
      {"utf-16 big end", std::string("\xFE\xFF\0h\0\xE9", 6), "h\xC3\xA9"},
      {"no mark", "plain", "plain"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::Files::write(path("b.txt"), c.bytes));
    EXPECT_EQ(MyUtils::readFile(path("b.txt")).value(), c.text) << c.name;
  }
}

TEST_F(UtilsFilesTest, BinaryRoundTripAndSizes) {
  std::vector<uint8_t> bytes = {0, 1, 255, 10, 13};
  ASSERT_TRUE(MyUtils::writeBinaryFile(path("b.bin"), bytes));
  EXPECT_EQ(MyUtils::readBinaryFile(path("b.bin")).value(), bytes);
  EXPECT_EQ(MyUtils::getFileSize(path("b.bin")), 5);
  EXPECT_EQ(MyUtils::getFileSize(path("missing")), -1);
  EXPECT_FALSE(MyUtils::readFile(path("missing")).has_value());
  EXPECT_FALSE(MyUtils::readBinaryFile(path("missing")).has_value());
}

TEST_F(UtilsFilesTest, RenameRefusesAnExistingDestinationAndReplaceKeepsTheBackup) {
  MyUtils::writeFile(path("src"), "new");
  MyUtils::writeFile(path("dest"), "old");
  EXPECT_FALSE(MyUtils::renameFile(path("src"), path("dest")));
  EXPECT_EQ(MyUtils::readFile(path("dest")).value(), "old");
  EXPECT_FALSE(MyUtils::renameFile(path("nothing"), path("x")));
  ASSERT_TRUE(MyUtils::replaceFile(path("src"), path("dest"), path("dest.bak")));
  EXPECT_EQ(MyUtils::readFile(path("dest")).value(), "new");
  EXPECT_EQ(MyUtils::readFile(path("dest.bak")).value(), "old");
  EXPECT_FALSE(engine::Files::exists(path("src")));
  MyUtils::writeFile(path("src2"), "newer");
  // Without a backup path the older backup is left alone: dest.bak still holds "old", not the
  // "new" just replaced.
  ASSERT_TRUE(MyUtils::replaceFile(path("src2"), path("dest"), std::nullopt));
  EXPECT_EQ(MyUtils::readFile(path("dest")).value(), "newer");
  EXPECT_EQ(MyUtils::readFile(path("dest.bak")).value(), "old");
}

TEST_F(UtilsFilesTest, DeletesOfMissingPathsOnlyWarn) {
  engine::LogCapture log;
  MyUtils::deleteFile(path("missing"));
  MyUtils::deleteDir(path("missing_dir"));
  EXPECT_TRUE(log.contains("the file doesn't exist! " + path("missing")));
  EXPECT_TRUE(log.contains("the direction doesn't exist! " + path("missing_dir")));
  MyUtils::writeFile(path("sub/x"), "x");
  MyUtils::writeFile(path("y"), "y");
  MyUtils::deleteFile(path("y"));
  MyUtils::deleteDir(path("sub"));
  EXPECT_FALSE(engine::Files::exists(path("y")));
  EXPECT_FALSE(engine::Files::exists(path("sub")));
}

TEST_F(UtilsFilesTest, ResourceTextDropsLineFeedsButKeepsCarriageReturns) {
  engine::Files::createDirs(path("res/Data"));
  engine::Files::write(path("res/Data/lines.txt"), "a\r\nb\nc");
  engine::Resources::addRoot(path("res"));
  // Only \n is dropped, so the \r of the first line end stays and b and c run together. Passing
  // true returns the text as stored.
  EXPECT_EQ(MyUtils::readResFile("Data/lines").value(), "a\rbc");
  EXPECT_EQ(MyUtils::readResFile("Data/lines", true).value(), "a\r\nb\nc");
  engine::LogCapture log;
  EXPECT_FALSE(MyUtils::readResFile("Data/none").has_value());
  EXPECT_TRUE(log.contains("cannot read the resource file data! filepath: Data/none"));
}

}  // namespace
