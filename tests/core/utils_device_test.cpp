/*
 * Checks the device facts, locale, network state, address opening and scene neighbours against
 * sources the test controls. The fixture points engine::Device at small files in a temporary
 * folder and clears the locale variables, so results do not depend on the machine running the
 * test. Teardown puts the sources, scene list and environment back. Tests add further files to the
 * same folder when they need them.
 */
#include "core/utils_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "build_settings.h"
#include "core/my_utils.h"
#include "engine/device.h"
#include "engine/scene.h"

namespace {

// A scratch folder with the files the device facts are read from; the real sources come back after.
class DeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char templ[] = "/tmp/wm-device-XXXXXX";
    dir_ = ::mkdtemp(templ);
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(var);
      // Copies the text before the variable is removed, since the pointer from getenv need not
      // stay valid. An empty optional marks a variable that was not set, as opposed to one set to
      // an empty text.
      savedEnv_.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(var);
    }
    auto& src = engine::Device::sources();
    src.machineId = write("machine-id", "0123456789abcdef0123456789abcdef\n");
    // Nothing exists at this path, so the fallback cannot supply the real machine's id.
    src.machineIdFallback = dir_ + "/none";
    src.osRelease = write("os-release", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    src.osReleaseFallback = dir_ + "/none";
    src.hostName = "caravan-box";
    // The folder does not exist until a test writes an interface into it.
    src.netClass = dir_ + "/net";
  }
  void TearDown() override {
    engine::Device::resetSources();
    engine::SceneManager::reset();
    for (const auto& [var, value] : savedEnv_) {
      if (value) {
        ::setenv(var.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(var.c_str());
      }
    }
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot break the
    // teardown.
    std::filesystem::remove_all(dir_, ec);
  }
  // Creates missing parent folders, so names such as "net/lo/operstate" work. The temporary stream
  // closes at the end of its statement, so the text is in the file before the path is returned.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
    return path;
  }
  // Gives an empty text when the file cannot be opened, which then shows up as a mismatch in the
  // caller.
  std::string read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

TEST_F(DeviceFixture, MachineFacts) {
  const std::string id = MyUtilsDevice::getDeviceId();
  // The id is 64 uppercase hexadecimal digits, while the machine id in the file has 32 lowercase
  // ones.
  EXPECT_EQ(id.size(), 64u);
  EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
  // Searches for the start of the machine id in uppercase, because the result is uppercase.
  EXPECT_EQ(id.find("0123456789ABCDEF0123"), std::string::npos) << "the raw machine id is not given away";
  // The id must be the same on each call.
  EXPECT_EQ(MyUtilsDevice::getDeviceId(), id);
  EXPECT_EQ(MyUtilsDevice::getDeviceName(), "caravan-box");
  // PRETTY_NAME is used, not the shorter NAME that stands before it in the file.
  EXPECT_EQ(MyUtilsDevice::getOSVersion(), "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(MyUtilsDevice::getCurrVersion(), wm::build::kAppVersion);
  EXPECT_EQ(MyUtilsDevice::getBundleVersionCode(), 0);
}

TEST_F(DeviceFixture, TargetPlatformStaysTheMobileBuild) {
  EXPECT_EQ(MyUtils::getPlatform(), CommonConst::Platform::Android);
  EXPECT_FALSE(MyUtilsDevice::isPlatformPC());
  EXPECT_TRUE(MyUtilsDevice::isPlatformMobile());
  EXPECT_FALSE(MyUtilsDevice::isEditorBuild());
  // isAndroid() is false although getPlatform() answers Android: the two are separate questions
  // and cannot replace each other.
  EXPECT_FALSE(MyUtilsDevice::isAndroid());
  EXPECT_FALSE(MyUtilsDevice::isIOS());
  EXPECT_TRUE(MyUtilsDevice::isDebugMode());
}

TEST_F(DeviceFixture, SystemLanguageFromTheLocale) {
  // The territory decides the Chinese variant: TW is traditional, CN simplified, and a bare "zh"
  // stays general. All three count as Chinese, and the "C" locale gives Unknown.
  struct Case {
    const char* var;
    const char* value;
    SystemLanguage lang;
    bool chinese, japanese, korean;
  } cases[] = {
      {"LANG", "zh_TW.UTF-8", SystemLanguage::ChineseTraditional, true, false, false},
      {"LANG", "zh_CN.UTF-8", SystemLanguage::ChineseSimplified, true, false, false},
      {"LANG", "zh", SystemLanguage::Chinese, true, false, false},
      {"LC_MESSAGES", "ja_JP.UTF-8", SystemLanguage::Japanese, false, true, false},
      {"LC_ALL", "ko_KR.UTF-8", SystemLanguage::Korean, false, false, true},
      {"LANG", "en_US.UTF-8", SystemLanguage::English, false, false, false},
      {"LANG", "C", SystemLanguage::Unknown, false, false, false},
  };
  // Each row removes its variable again. Otherwise LC_ALL from the Korean row would override LANG
  // in the rows after it.
  for (const auto& c : cases) {
    ::setenv(c.var, c.value, 1);
    EXPECT_EQ(MyUtilsDevice::getSystemLanguage(), c.lang) << c.var << "=" << c.value;
    EXPECT_EQ(MyUtilsDevice::isSystemLangChinese(), c.chinese) << c.value;
    EXPECT_EQ(MyUtilsDevice::isSystemLangJapanese(), c.japanese) << c.value;
    EXPECT_EQ(MyUtilsDevice::isSystemLangKorean(), c.korean) << c.value;
    ::unsetenv(c.var);
  }
  // LC_ALL wins over LANG.
  ::setenv("LANG", "en_US.UTF-8", 1);
  ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(MyUtilsDevice::getSystemLanguage(), SystemLanguage::Japanese);
}

TEST_F(DeviceFixture, NetworkReachability) {
  // The loopback interface with state "unknown" does not count as a network; a second interface
  // that is "up" does.
  write("net/lo/operstate", "unknown\n");
  EXPECT_FALSE(MyUtilsDevice::isNetworkAvailable());
  write("net/wlan0/operstate", "up\n");
  EXPECT_TRUE(MyUtilsDevice::isNetworkAvailable());
}

TEST_F(DeviceFixture, OpenedAddressIsOneArgumentNeverAShellLine) {
  const std::string script =
      write("opener.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened\"\n");
  // A newly written file is not executable, so the opener could not be started without this.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  engine::Device::sources().openCommand = script;
  // A shell would split this text at the semicolon and run touch, creating the file; passed as one
  // argument it stays plain text.
  const std::string url = "https://example.org/help?a=1&b=2;touch " + dir_ + "/pwned";
  MyUtilsDevice::openURL(url);
  // Wait for the opener this test started.
  int status = 0;
  // Reaps child processes until none is left, when waitpid returns -1. Without the wait, "opened"
  // could be read before the script has written it.
  while (::waitpid(-1, &status, 0) > 0) {
  }
  EXPECT_EQ(read("opened"), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/pwned"));
}

TEST_F(DeviceFixture, SceneNeighboursWrapAround) {
  for (const char* name : {"LoadingScene", "MainScene", "MapScene"})
    engine::SceneManager::registerScene(name, [] {});
  // Order is the order of registration, and both ends wrap: before index 0 comes index 2, after
  // index 2 comes index 0.
  struct Case {
    const char* current;
    const char* prev;
    const char* next;
  } cases[] = {{"LoadingScene", "MapScene", "MainScene"},
               {"MainScene", "LoadingScene", "MapScene"},
               {"MapScene", "MainScene", "LoadingScene"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::SceneManager::loadNow(c.current));
    EXPECT_EQ(MyUtilsDevice::getCurrentSceneName(), c.current);
    EXPECT_EQ(MyUtilsDevice::getPrevSceneName(), c.prev) << c.current;
    EXPECT_EQ(MyUtilsDevice::getNextSceneName(), c.next) << c.current;
  }
  EXPECT_EQ(MyUtilsDevice::getSceneNameByIndex(1), "MainScene");
  // Valid indices are 0 to 2 here; one past the end and negative ones give an empty name.
  EXPECT_EQ(MyUtilsDevice::getSceneNameByIndex(3), "");
  EXPECT_EQ(MyUtilsDevice::getSceneNameByIndex(-1), "");
}

TEST_F(DeviceFixture, SceneOutsideTheListCountsAsBeforeTheFirst) {
  for (const char* name : {"LoadingScene", "MainScene", "MapScene"})
    engine::SceneManager::registerScene(name, [] {});
  // Nothing loaded yet: position -1.
  EXPECT_EQ(MyUtilsDevice::getPrevSceneName(), "MapScene");
  EXPECT_EQ(MyUtilsDevice::getNextSceneName(), "LoadingScene");
}

}  // namespace
