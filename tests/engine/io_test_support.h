/*
 * Creates a unique folder under /tmp, directs the data folder there and deletes it again at the
 * end of the scope.
 */
#pragma once
// A scratch data folder for one test: WAYMARKET_HOME points at it while the object lives.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/credentials.h"
#include "engine/prefs.h"

class ScratchHome {
 public:
  ScratchHome() {
    char templ[] = "/tmp/wm-test-XXXXXX";
    // mkdtemp fills in the X characters in place, so the template must be a writable array.
    dir_ = ::mkdtemp(templ);
    ::setenv("WAYMARKET_HOME", dir_.c_str(), 1);
    // Dropped after the variable is set, so the shared objects cannot carry over values from an
    // earlier folder.
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
  }
  ~ScratchHome() {
    engine::Preferences::resetShared();
    engine::Credentials::resetShared();
    ::unsetenv("WAYMARKET_HOME");
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy would delete the same folder a second time.
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;
  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};
