#pragma once
// A scratch data folder (preferences, credentials) and a clean localisation service for one test.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/localization_manager.h"
#include "core/localization_service.h"
#include "engine/app.h"
#include "engine/credentials.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/resources.h"

class CoreScratch {
 public:
  CoreScratch() {
    char templ[] = "/tmp/wm-core-XXXXXX";
    dir_ = ::mkdtemp(templ);
    ::setenv("WAYMARKET_HOME", dir_.c_str(), 1);
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    freshWorld();
  }
  ~CoreScratch() {
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    freshWorld();
    ::unsetenv("WAYMARKET_HOME");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  CoreScratch(const CoreScratch&) = delete;
  CoreScratch& operator=(const CoreScratch&) = delete;
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  // No objects, no managers, no tables: the next Instance() makes a new manager.
  static void freshWorld() {
    engine::World::clear();
    engine::FrameHooks::runResets();
    LocalizationService::shared().reset();
    const auto& roots = engine::Resources::roots();
    if (std::find(roots.begin(), roots.end(), WM_ASSETS_DIR) == roots.end())
      engine::Resources::addRoot(WM_ASSETS_DIR);
  }

  std::string dir_;
};
