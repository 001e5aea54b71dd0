#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/window.h"
#include "framework/online_ui_scene.h"
#include "layouts/layouts.h"
#include "scenes/scenes.h"

namespace {

void usage() {
  std::fprintf(stderr, "usage: waymarket [--headless] [--frames N]\n");
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppConfig config;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      config.headless = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long long n = std::strtoll(argv[++i], &end, 10);
      if (!end || *end != '\0' || n < 0) {
        usage();
        return 2;
      }
      config.maxFrames = n;
    } else {
      usage();
      return 2;
    }
  }
  Scenes::registerAll();

  // The window: fitted to the display, its media folders, pause on focus loss.
  engine::Window::fitToDisplay(config);
  engine::Window::addMediaRoot(WM_GENERATED_ASSETS_DIR);
  engine::Window::addMediaRoot(WM_ASSETS_DIR);
  // Texts and tables: the hand-written assets first, then what the build generated.
  engine::Resources::addRoot(WM_ASSETS_DIR);
  engine::Resources::addRoot(WM_GENERATED_ASSETS_DIR);
  Layouts::registerAll();
  // The online services show their alerts, masks and indicators on the current scene.
  SceneOnlineUi::installForScenes();
  engine::Window::install();

  int code = 1;
  {
    engine::App app(config);
    if (app.start()) code = app.run();
  }
  return code;
}
