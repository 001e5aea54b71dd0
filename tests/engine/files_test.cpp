/*
 * Exercises the file layer on real files in a scratch folder: whole-file writes, renames,
 * replacement with a backup, listings and the choice of data folder. Contents are read back after
 * each change, after refused ones too, to show that a failure leaves the old data in place. Some
 * checks go to std::filesystem directly, because the listing under test hides temporary files.
 */
#include "engine/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "io_test_support.h"

using engine::Files;

namespace {
unsigned modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// Restores one environment variable on scope exit.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // The value is copied because a later setenv may invalidate the pointer from getenv. had_
    // tells an unset variable from one set to an empty string.
    if (const char* v = std::getenv(name)) old_ = v, had_ = true;
  }
  ~EnvGuard() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }
  // Null unsets the variable, which is a different case from setting it to "".
  void set(const char* v) { v ? ::setenv(name_, v, 1) : ::unsetenv(name_); }

 private:
  // The pointer is kept, not the text, so the name must outlive the guard; string literals do.
  const char* name_;
  std::string old_;
  bool had_ = false;
};
}  // namespace

TEST(Files, WriteReplacesWholeFileAndReadsBack) {
  ScratchHome home;
  std::string p = home.path("save.gd");
  // The explicit length carries the data past the embedded NUL, where a plain C string would end.
  ASSERT_TRUE(Files::write(p, std::string("first version, rather long\n\0binary", 35)));
  ASSERT_TRUE(Files::write(p, "v2"));
  EXPECT_EQ(Files::read(p).value_or("?"), "v2");
  // A write over the longer first version must not leave its tail behind.
  EXPECT_EQ(Files::size(p), 2);
  EXPECT_EQ(modeOf(p), 0644u);
  // Nothing but the target is left in the folder.
  ASSERT_EQ(Files::list(home.dir()).size(), 1u);
  // Looks at the folder itself, since Files::list would not show a leftover temporary file.
  EXPECT_EQ(std::filesystem::directory_iterator(home.dir())->path().filename(), "save.gd");
}

TEST(Files, WriteStoppedBeforeRenameKeepsOldFile) {
  ScratchHome home;
  std::string p = home.path("prefs.json");
  ASSERT_TRUE(Files::write(p, "old content"));
  // The switch stays on until it is cleared. The check in between is a non-fatal EXPECT, so the
  // reset is reached even when it fails.
  Files::setFailBeforeRenameForTest(true);
  EXPECT_FALSE(Files::write(p, "new content that never lands"));
  Files::setFailBeforeRenameForTest(false);
  EXPECT_EQ(Files::read(p).value_or("?"), "old content");

  // The stray temporary file is on disk, as after a crash, but listings leave it out and the next
  // write goes through.
  int onDisk = 0;
  // Adds one per regular file: prefs.json and the temporary file that was never renamed.
  for (auto& e : std::filesystem::directory_iterator(home.dir())) onDisk += e.is_regular_file();
  EXPECT_EQ(onDisk, 2);
  auto listed = Files::list(home.dir());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "prefs.json");
  ASSERT_TRUE(Files::write(p, "newer"));
  EXPECT_EQ(Files::read(p).value_or("?"), "newer");
}

TEST(Files, FailuresAreReportedNotThrown) {
  ScratchHome home;
  std::string missing = home.path("no/such/folder/file");
  // Write does not create missing parent folders; it fails and leaves a message in lastError.
  EXPECT_FALSE(Files::write(missing, "x"));
  EXPECT_FALSE(Files::lastError().empty());
  EXPECT_FALSE(Files::read(home.path("nope")).has_value());
  EXPECT_EQ(Files::size(home.path("nope")), -1);
  EXPECT_FALSE(Files::remove(home.path("nope")));
  EXPECT_FALSE(Files::removeDir(home.path("nope")));
  EXPECT_FALSE(Files::rename(home.path("nope"), home.path("other")));
  // A missing folder lists the same as an empty one, so callers cannot tell them apart from the
  // list.
  EXPECT_TRUE(Files::list(home.path("nope")).empty());
}

TEST(Files, RenameRefusesExistingDestinationUnlessOverwriting) {
  ScratchHome home;
  std::string a = home.path("a"), b = home.path("b");
  ASSERT_TRUE(Files::write(a, "A"));
  ASSERT_TRUE(Files::write(b, "B"));
  // Both files must come out of the refused rename with their own content.
  EXPECT_FALSE(Files::rename(a, b));
  EXPECT_EQ(Files::read(a).value_or("?"), "A");
  EXPECT_EQ(Files::read(b).value_or("?"), "B");
  EXPECT_TRUE(Files::rename(a, b, true));
  EXPECT_FALSE(Files::exists(a));
  EXPECT_EQ(Files::read(b).value_or("?"), "A");
  EXPECT_TRUE(Files::rename(b, home.path("c")));
  EXPECT_EQ(Files::read(home.path("c")).value_or("?"), "A");
}

TEST(Files, ReplaceMovesOldContentToBackup) {
  ScratchHome home;
  std::string from = home.path("new"), to = home.path("cur"), backup = home.path("cur.bak");
  // A backup from an earlier replace must not block the new one; it is overwritten with "C" below.
  ASSERT_TRUE(Files::write(backup, "stale backup"));
  ASSERT_TRUE(Files::write(from, "N"));
  ASSERT_TRUE(Files::write(to, "C"));
  ASSERT_TRUE(Files::replace(from, to, backup));
  EXPECT_FALSE(Files::exists(from));
  EXPECT_EQ(Files::read(to).value_or("?"), "N");
  EXPECT_EQ(Files::read(backup).value_or("?"), "C");

  // Without a backup path the old content is simply gone.
  ASSERT_TRUE(Files::write(from, "N2"));
  ASSERT_TRUE(Files::replace(from, to, ""));
  EXPECT_EQ(Files::read(to).value_or("?"), "N2");
  // Still "C" and not "N": an empty backup path leaves the earlier backup file alone.
  EXPECT_EQ(Files::read(backup).value_or("?"), "C");
}

TEST(Files, FoldersAreCreatedListedAndRemoved) {
  ScratchHome home;
  std::string sub = home.path("saves/deep");
  ASSERT_TRUE(Files::createDirs(sub));
  ASSERT_TRUE(Files::write(sub + "/1.gd", "one"));
  ASSERT_TRUE(Files::write(sub + "/2.gd", "two!"));
  ASSERT_TRUE(Files::createDirs(sub + "/inner"));
  auto list = Files::list(sub);
  ASSERT_EQ(list.size(), 2u);  // the sub-folder is not a file
  // The files were written in name order, so these indexes hold whether the list is sorted by name
  // or by creation time.
  EXPECT_EQ(list[0].name, "1.gd");
  EXPECT_EQ(list[1].size, 4);
  EXPECT_GT(list[0].createdNs, 0);
  // Not strictly less, because two quick writes can fall on the same clock tick.
  EXPECT_LE(list[0].createdNs, list[1].createdNs);
  // The folder still holds files and a sub-folder, so the removal has to be recursive.
  ASSERT_TRUE(Files::removeDir(home.path("saves")));
  EXPECT_FALSE(Files::exists(sub));
}

TEST(Files, RenameKeepsCreationTime) {
  // Save files are ordered by creation time and a broken one is renamed aside: the rename must not
  // make it look new.
  ScratchHome home;
  ASSERT_TRUE(Files::write(home.path("old.gd"), "x"));
  auto before = Files::list(home.dir());
  ASSERT_EQ(before.size(), 1u);
  ::chmod(home.path("old.gd").c_str(), 0600);  // moves ctime
  ASSERT_TRUE(Files::rename(home.path("old.gd"), home.path("old.gd(broken)")));
  auto after = Files::list(home.dir());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].createdNs, before[0].createdNs);
}

TEST(Files, DataFolderFollowsEnvironment) {
  ScratchHome home;
  // Declared after home, so they are undone first: WAYMARKET_HOME goes back to the scratch path,
  // and then the ScratchHome destructor unsets it.
  EnvGuard wm("WAYMARKET_HOME"), xdg("XDG_DATA_HOME"), h("HOME");
  using Opt = std::optional<std::string>;
  const std::string root = home.dir();
  struct Case {
    Opt wmHome, xdgHome;
    std::string expected;
  };
  // The override is used as it stands, less its trailing slash, while the XDG folder gets
  // "/waymarket" added. An empty override counts as unset, and a relative XDG path is ignored in
  // favour of the folder under HOME.
  const Case cases[] = {
      {root + "/override/", root + "/xdg", root + "/override"},
      {std::nullopt, root + "/xdg", root + "/xdg/waymarket"},
      {"", root + "/xdg", root + "/xdg/waymarket"},
      {std::nullopt, "relative/ignored", root + "/.local/share/waymarket"},
      {std::nullopt, std::nullopt, root + "/.local/share/waymarket"},
  };
  // Keeps the default location inside the scratch folder, so the rows that fall back to it create
  // nothing in the user's real home.
  h.set(root.c_str());
  for (const auto& c : cases) {
    wm.set(c.wmHome ? c.wmHome->c_str() : nullptr);
    xdg.set(c.xdgHome ? c.xdgHome->c_str() : nullptr);
    EXPECT_EQ(Files::dataDir(), c.expected) << c.wmHome.value_or("-") << " " << c.xdgHome.value_or("-");
    // Nothing in this test creates these folders, so dataDir itself must have done it.
    EXPECT_TRUE(Files::isDir(c.expected));
  }
}
