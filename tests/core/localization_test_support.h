#pragma once
// A scratch data folder (preferences, credentials) and a clean localisation service for one test.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/localization_manager.h"
#include "core/localization_service.h"
#include "engine/credentials.h"
#include "engine/prefs.h"

class CoreScratch {
 public:
  CoreScratch() {
    char templ[] = "/tmp/wm-core-XXXXXX";
    dir_ = ::mkdtemp(templ);
    ::setenv("WAYMARKET_HOME", dir_.c_str(), 1);
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    LocalizationService::shared().reset();
    LocalizationManager::Instance()->paramDic.clear();
    LocalizationManager::Instance()->onActivated();
  }
  ~CoreScratch() {
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    LocalizationService::shared().reset();
    LocalizationManager::Instance()->onActivated();
    ::unsetenv("WAYMARKET_HOME");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  CoreScratch(const CoreScratch&) = delete;
  CoreScratch& operator=(const CoreScratch&) = delete;
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};
