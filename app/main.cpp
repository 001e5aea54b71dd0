#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/window.h"
#include "framework/online_ui_scene.h"
#include "layouts/layouts.h"
#include "scenes/scenes.h"

namespace {

constexpr const char* kUsage =
    "usage: waymarket [--headless] [--frames N]\n"
    "\n"
    "options:\n"
    "  --headless   run without a window; no display is needed\n"
    "  --frames N   stop after N frames (0, the default, runs until the game is closed)\n"
    "  --help       show this help and exit\n"
    "\n"
    "Saved games live in $WAYMARKET_HOME when it is set, else in $XDG_DATA_HOME/waymarket,\n"
    "else in ~/.local/share/waymarket.\n";

enum class Parsed { Run, Help, Error };

// About 500 years of frames at 60 a second: more is a typing mistake, not a plan.
constexpr long long kMaxFrames = 1'000'000'000'000LL;

// Digits only (no sign, no blanks), within [lo, hi]; nothing when the text is not such a number.
std::optional<long long> wholeNumber(const char* text, long long lo, long long hi) {
  if (!text || *text == '\0') return std::nullopt;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(text, &end, 10);
  if (errno == ERANGE || !end || *end != '\0' || n < lo || n > hi) return std::nullopt;
  return n;
}

// Fills `config` from the arguments; on a mistake `error` names it.
Parsed parseArguments(int argc, char** argv, engine::AppConfig& config, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Parsed::Help;
    if (arg == "--headless") {
      config.headless = true;
    } else if (arg == "--frames") {
      if (i + 1 >= argc) {
        error = "--frames needs a number of frames";
        return Parsed::Error;
      }
      const char* value = argv[++i];
      const std::optional<long long> n = wholeNumber(value, 0, kMaxFrames);
      if (!n) {
        error = "--frames takes a whole number of frames from 0 to " + std::to_string(kMaxFrames) +
                ", not '" + value + "'";
        return Parsed::Error;
      }
      config.maxFrames = *n;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return Parsed::Error;
    }
  }
  return Parsed::Run;
}

// The data folder must exist and take files; `why` says what failed.
bool dataFolderUsable(const std::string& dir, std::string& why) {
  if (!engine::Files::isDir(dir)) {
    why = engine::Files::lastError().empty() ? "it is not a folder" : engine::Files::lastError();
    return false;
  }
  const std::string probe = dir + "/.waymarket-write-check";
  if (!engine::Files::write(probe, "")) {
    why = engine::Files::lastError();
    return false;
  }
  engine::Files::remove(probe);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppConfig config;
  std::string error;
  switch (parseArguments(argc, argv, config, error)) {
    case Parsed::Help:
      std::fputs(kUsage, stdout);
      return 0;
    case Parsed::Error:
      std::fprintf(stderr, "waymarket: %s\nTry 'waymarket --help' for the options.\n", error.c_str());
      return 2;
    case Parsed::Run:
      break;
  }
  // A game that cannot save must not look as if it did: stop before playing.
  const std::string dataDir = engine::Files::dataDir();
  if (std::string why; !dataFolderUsable(dataDir, why)) {
    std::fprintf(stderr,
                 "waymarket: cannot save games in the data folder %s: %s\n"
                 "Set WAYMARKET_HOME to a folder the game may write to.\n",
                 dataDir.c_str(), why.c_str());
    return 1;
  }
  if (std::string why; !config.headless && !engine::Window::displayAvailable(&why)) {
    std::fprintf(stderr,
                 "waymarket: cannot open a display (%s)\n"
                 "Run 'waymarket --headless' to play without a window.\n",
                 why.c_str());
    return 1;
  }
  Scenes::registerAll();

  // The window: fitted to the display, its media folders, pause on focus loss.
  engine::Window::fitToDisplay(config);
  Scenes::addAssetRoots();
  Layouts::registerAll();
  // The online services show their alerts, masks and indicators on the current scene.
  SceneOnlineUi::installForScenes();
  engine::Window::install();

  int code = 1;
  {
    engine::App app(config);
    if (app.start())
      code = app.run();
    else if (!config.headless)
      std::fputs("Run 'waymarket --headless' to play without a window.\n", stderr);
  }
  return code;
}
