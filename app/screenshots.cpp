// Draws every scene and window built so far through the offscreen renderer into
// <out>/<LANG>/<NAME>.png, from prepared games. Pictures are added by the screenshots_*.cpp files (see
// screenshots.h).
#include "app/screenshots.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/render/draw_system.h"

namespace {

bool render(const Shot& shot, const std::string& lang, const std::string& outDir, const std::string& home) {
  const auto h = shots::run(shot, lang, home);
  const std::string path = outDir + "/" + lang + "/" + shot.name + ".png";
  if (!engine::Screenshot::capture(path)) {
    std::fprintf(stderr, "screenshots: cannot draw %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: waymarket-screenshots <output folder> [--only=PREFIX] [LANG...]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  std::vector<std::string> langs;
  std::string only;  // --only=PREFIX draws just the pictures whose names start with it
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--only=", 0) == 0)
      only = arg.substr(7);
    else
      langs.push_back(arg);
  }
  if (langs.empty()) langs = {"en", "zh-TW", "zh-CN", "ja", "ko"};

  // Pictures from a save folder of their own, never the player's.
  char tmpl[] = "/tmp/waymarket-shots-XXXXXX";
  const char* home = mkdtemp(tmpl);
  if (!home) return 1;
  shots::setUp(home);

  int failures = 0;
  for (const std::string& lang : langs) {
    engine::Files::createDirs(outDir + "/" + lang);
    for (const Shot& shot : allShots())
      if (shot.name.rfind(only, 0) == 0 && !render(shot, lang, outDir, home)) ++failures;
  }
  engine::Files::removeDir(home);
  return failures == 0 ? 0 : 1;
}
