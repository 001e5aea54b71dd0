/*
 * Drives the credential store against credentials.json in a scratch data folder. New Credentials
 * objects play the part of a restarted program, so a value set through one must be found by the
 * next. File modes and captured log text are checked along with the values.
 */
#include "engine/credentials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/files.h"
#include "engine/log.h"
#include "io_test_support.h"

using engine::Credentials;

namespace {
// If stat fails, st stays zeroed and the mode reads as 0, which matches neither expectation.
unsigned modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}
}  // namespace

TEST(Credentials, StoredOwnerOnlyAndSurviveRestart) {
  ScratchHome home;
  const std::string token = "5f4dcc3b5aa765d61d8327deb882cf99";
  engine::LogCapture log;
  {
    Credentials c;
    EXPECT_FALSE(c.get("TOKEN").has_value());
    ASSERT_TRUE(c.set("TOKEN", token));
    ASSERT_TRUE(c.set("OTHER", "x"));
  }
  EXPECT_EQ(modeOf(home.path("credentials.json")), 0600u);
  Credentials c;
  EXPECT_EQ(c.get("TOKEN").value_or(""), token);
  ASSERT_TRUE(c.erase("TOKEN"));
  // Erasing a key that was never stored still counts as success.
  EXPECT_TRUE(c.erase("NEVER_SET"));
  // A new object is asked, not c, to show that the erasure reached the file.
  EXPECT_FALSE(Credentials().get("TOKEN").has_value());
  EXPECT_EQ(Credentials().get("OTHER").value_or(""), "x");
  ASSERT_TRUE(c.eraseAll());
  EXPECT_FALSE(Credentials().get("OTHER").has_value());
  EXPECT_FALSE(log.contains(token));
}

TEST(Credentials, LooseFileIsTightenedOnLoad) {
  ScratchHome home;
  ASSERT_TRUE(engine::Files::write(home.path("credentials.json"), R"({"TOKEN":"abc"})", 0644));
  Credentials c;
  EXPECT_EQ(c.get("TOKEN").value_or(""), "abc");
  EXPECT_EQ(modeOf(home.path("credentials.json")), 0600u);
}

TEST(Credentials, BrokenFileWarnsWithoutShowingItsContent) {
  ScratchHome home;
  // The JSON stops inside the string value, so it cannot be parsed.
  ASSERT_TRUE(engine::Files::write(home.path("credentials.json"), "{\"TOKEN\":\"secret-value", 0600));
  engine::LogCapture log;
  Credentials c;
  EXPECT_FALSE(c.get("TOKEN").has_value());
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  EXPECT_FALSE(log.contains("secret-value"));
}
