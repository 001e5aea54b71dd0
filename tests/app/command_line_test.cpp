// The game's command line, run as a player would: help, mistakes, no display, no data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/files.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() {
    engine::Files::removeDir(dir_);
    engine::Files::createDirs(home_);
  }
  ~CommandLineTest() override { engine::Files::removeDir(dir_); }

  // Runs the game with `env` settings in front (e.g. "SDL_VIDEODRIVER=x11") and the arguments.
  Outcome run(const std::string& env, const std::string& args) const {
    const std::string out = dir_ + "/out", err = dir_ + "/err";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER WAYMARKET_HOME='" + home_ +
                            "' " + env + " '" + WM_GAME_BINARY + "' " + args + " >'" + out + "' 2>'" + err +
                            "' </dev/null";
    const int status = std::system(cmd.c_str());
    Outcome o;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = engine::Files::read(out).value_or("");
    o.err = engine::Files::read(err).value_or("");
    return o;
  }

  std::string dir_ = ::testing::TempDir() + "wm_cli_" + std::to_string(::getpid());
  std::string home_ = dir_ + "/home";
};

TEST_F(CommandLineTest, HelpListsTheOptionsOnStandardOutput) {
  for (const char* flag : {"--help", "-h", "--headless --help"}) {
    SCOPED_TRACE(flag);
    const Outcome o = run("", flag);
    EXPECT_EQ(o.code, 0);
    for (const char* option : {"--headless", "--frames N", "--help"})
      EXPECT_NE(o.out.find(option), std::string::npos) << option;
    EXPECT_EQ(o.err, "");
  }
}

TEST_F(CommandLineTest, MistakesAreNamedAndRefused) {
  struct Case {
    const char* args;
    const char* named;
  };
  const Case cases[] = {
      {"--fullscreen", "unknown option '--fullscreen'"},
      {"--headless extra", "unknown option 'extra'"},
      {"--frames", "--frames needs a number"},
      {"--frames ten", "not 'ten'"},
      {"--frames -3", "not '-3'"},
      {"--frames ''", "not ''"},
      {"--frames 99999999999999999999", "from 0 to 1000000000000, not '99999999999999999999'"},
      {"--frames 1000000000001", "not '1000000000001'"},
      {"--frames +5", "not '+5'"},
      {"--frames ' 5'", "not ' 5'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = run("", c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("--help"), std::string::npos) << o.err;
  }
}

TEST_F(CommandLineTest, WithoutADisplayTheGameSaysSoAndPointsToHeadless) {
  // A video system that cannot be reached: X11 with no DISPLAY.
  const Outcome o = run("SDL_VIDEODRIVER=x11", "--frames 1");
  EXPECT_NE(o.code, 0);
  EXPECT_NE(o.err.find("cannot open a display"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
  // Headless needs none.
  const Outcome h = run("SDL_VIDEODRIVER=x11", "--headless --frames 2");
  EXPECT_EQ(h.code, 0) << h.err;
}

TEST_F(CommandLineTest, SdlsInvisibleDriversCountAsNoDisplayUnlessAskedFor) {
  // With no display and no driver named, SDL would fall back to one that shows nothing.
  const Outcome o = run("", "--frames 1");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("cannot open a display"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
  // Named on purpose, they are what the player wants (SDL's own video drivers keep some memory to the
  // end, which is not the game's).
  for (const char* driver : {"SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=dummy"}) {
    const Outcome asked = run(std::string("ASAN_OPTIONS=detect_leaks=0 ") + driver, "--frames 2");
    EXPECT_EQ(asked.code, 0) << driver << ": " << asked.err;
  }
}

TEST_F(CommandLineTest, ADataFolderThatCannotBeMadeIsReportedWithItsPath) {
  // Below a plain file no folder can be made, whoever runs the test.
  ASSERT_TRUE(engine::Files::write(dir_ + "/plain", "x"));
  const std::string bad = dir_ + "/plain/saves";
  const Outcome o = run("WAYMARKET_HOME='" + bad + "'", "--headless --frames 1");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("cannot save games in the data folder " + bad), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("WAYMARKET_HOME"), std::string::npos) << o.err;
}

}  // namespace
