/*
 * Checks the device queries by pointing their source paths at files in a scratch folder and
 * writing the contents each case needs. The fixture redirects the shared Device::sources() before
 * a test and resets them afterwards, so the tests don't depend on the machine they run on. URL
 * opening is tested with a real child process: a small script takes the opener's place and records
 * what it was given.
 */
#include "engine/device.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>

#include "engine/files.h"
#include "io_test_support.h"

using engine::Device;
using engine::Files;

namespace {
class DeviceTest : public ::testing::Test {
 protected:
  // The paths are set but no file is created, so a test starts with all of its sources missing and
  // writes just those it wants found.
  void SetUp() override {
    Device::resetSources();
    auto& s = Device::sources();
    s.machineId = home.path("machine-id");
    s.machineIdFallback = home.path("dbus-machine-id");
    s.osRelease = home.path("os-release");
    s.osReleaseFallback = home.path("usr-os-release");
    s.netClass = home.path("net");
    s.hostName = "test-host";
  }
  // Runs before the home member is destroyed, so the shared sources never point at a deleted
  // folder.
  void TearDown() override { Device::resetSources(); }
  // Lays out one interface as a folder of one-line files, each ending in a newline. With a null
  // carrier no such file is written, but one left by an earlier call for the same name stays.
  void iface(const std::string& name, const char* type, const char* state, const char* carrier = nullptr) {
    std::string dir = home.path("net/" + name);
    Files::createDirs(dir);
    Files::write(dir + "/type", std::string(type) + "\n");
    Files::write(dir + "/operstate", std::string(state) + "\n");
    if (carrier) Files::write(dir + "/carrier", std::string(carrier) + "\n");
  }
  ScratchHome home;
};

// Puts the locale variables back on scope exit, so the values a test sets don't leak into later
// ones.
class EnvVars {
 public:
  EnvVars() {
    // An unset variable is not recorded, while one set to an empty string is.
    for (const char* n : kNames)
      if (const char* v = std::getenv(n)) saved_.emplace_back(n, v);
  }
  ~EnvVars() {
    // Clearing everything first leaves variables that were unset at the start unset again; the
    // loop after it brings back the rest.
    for (const char* n : kNames) ::unsetenv(n);
    for (auto& [n, v] : saved_) ::setenv(n.c_str(), v.c_str(), 1);
  }
  // The locale test fills its value array in this same order and pairs the two by index.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};
}  // namespace

TEST_F(DeviceTest, IdIsUpperHexDigestOfMachineIdWithFallbacks) {
  // The main file is still missing here, so this id can only come from the fallback.
  Files::write(home.path("dbus-machine-id"), "0123456789abcdef0123456789abcdef\n");
  std::string fromFallback = Device::deviceId();
  // 64 hex digits are a 32-byte digest.
  EXPECT_EQ(fromFallback.size(), 64u);
  EXPECT_EQ(fromFallback.find_first_not_of("0123456789ABCDEF"), std::string::npos);

  // The main file wins; the same id in either case or with stray blanks is the same device.
  Files::write(home.path("machine-id"), "0123456789ABCDEF0123456789ABCDEF");
  // Upper case without a newline here, lower case with one in the fallback file: both must be
  // normalised before hashing.
  EXPECT_EQ(Device::deviceId(), fromFallback);
  Files::write(home.path("machine-id"), "ffffffffffffffffffffffffffffffff\n");
  std::string other = Device::deviceId();
  EXPECT_NE(other, fromFallback);
  EXPECT_EQ(Device::deviceId(), other);  // stable

  // Neither file: derived from the host name, still stable.
  Files::remove(home.path("machine-id"));
  Files::remove(home.path("dbus-machine-id"));
  std::string fromHost = Device::deviceId();
  EXPECT_EQ(fromHost.size(), 64u);
  EXPECT_EQ(Device::deviceId(), fromHost);
  Device::sources().hostName = "another-host";
  EXPECT_NE(Device::deviceId(), fromHost);
}

TEST_F(DeviceTest, OsTextFromPrettyName) {
  struct Case {
    std::optional<std::string> main, fallback;
    std::string expected;
  };
  // In the escapes row the file holds a backslash before each inner quote and before the dollar
  // sign, and the result drops them. In the last row the main file exists but has no PRETTY_NAME,
  // so the second file is still consulted.
  const Case cases[] = {
      {"NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", std::nullopt,
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Single quoted'\n", std::nullopt, "Single quoted"},
      {"PRETTY_NAME=Bare\n", std::nullopt, "Bare"},
      {"PRETTY_NAME=\"Has \\\"escapes\\\" \\$x\"\n", std::nullopt, "Has \"escapes\" $x"},
      {"  PRETTY_NAME=\"Indented\"  \r\n", std::nullopt, "Indented"},
      {std::nullopt, "PRETTY_NAME=\"From usr lib\"\n", "From usr lib"},
      {"NAME=NoPretty\n", "PRETTY_NAME=\"Second file\"\n", "Second file"},
  };
  for (const auto& c : cases) {
    // Clears what the previous row wrote; otherwise a row without a main file would read the old
    // one.
    Files::remove(home.path("os-release"));
    Files::remove(home.path("usr-os-release"));
    if (c.main) Files::write(home.path("os-release"), *c.main);
    if (c.fallback) Files::write(home.path("usr-os-release"), *c.fallback);
    EXPECT_EQ(Device::osText(), c.expected);
  }
  Files::remove(home.path("os-release"));
  Files::remove(home.path("usr-os-release"));
  // rfind with position 0 can match at the very start only, so this is a prefix test.
  EXPECT_EQ(Device::osText().rfind("Linux", 0), 0u);  // kernel name and release
}

TEST_F(DeviceTest, LocaleVariablesInOrder) {
  EnvVars env;
  struct Case {
    const char *lcAll, *lcMessages, *lang;
    std::string language, region;
  };
  // An empty LC_ALL is passed over like an unset one. "C.UTF-8" is a real choice, though: it ends
  // the search with an empty language, and ja_JP in LANG is not used.
  const Case cases[] = {
      {"zh_TW.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8", "zh", "TW"},
      {"", "ja_JP.UTF-8", "ko_KR.UTF-8", "ja", "JP"},
      {nullptr, nullptr, "ko_KR.eucKR", "ko", "KR"},
      {nullptr, nullptr, "zh_CN.UTF-8@pinyin", "zh", "CN"},
      {nullptr, nullptr, "de", "de", ""},
      {nullptr, "C.UTF-8", "ja_JP.UTF-8", "", ""},
      {nullptr, nullptr, "POSIX", "", ""},
      {nullptr, nullptr, nullptr, "", ""},
  };
  for (const auto& c : cases) {
    const char* vals[] = {c.lcAll, c.lcMessages, c.lang};
    for (int i = 0; i < 3; ++i)
      vals[i] ? ::setenv(EnvVars::kNames[i], vals[i], 1) : ::unsetenv(EnvVars::kNames[i]);
    auto loc = Device::systemLocale();
    EXPECT_EQ(loc.language, c.language) << loc.raw;
    EXPECT_EQ(loc.region, c.region) << loc.raw;
  }
}

TEST_F(DeviceTest, ReachableOnlyThroughNonLoopbackInterfaceThatIsUp) {
  using R = engine::NetworkReachability;
  EXPECT_EQ(Device::networkReachability(), R::NotReachable);  // no folder
  // The loopback interface has its carrier on and must still not count.
  iface("lo", "772", "unknown", "1");
  iface("eth0", "1", "down", "0");
  iface("tun0", "65534", "unknown", "0");
  EXPECT_EQ(Device::networkReachability(), R::NotReachable);
  // Only the carrier changes from 0 to 1; operstate stays "unknown", so the carrier decides in
  // that state.
  iface("tun0", "65534", "unknown", "1");
  EXPECT_EQ(Device::networkReachability(), R::ReachableViaLocalAreaNetwork);
  // tun0 goes down again so that wlan0 alone can give the result. wlan0 has no carrier file: "up"
  // is enough by itself.
  iface("tun0", "65534", "down", "0");
  iface("wlan0", "1", "up");
  EXPECT_EQ(Device::networkReachability(), R::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceTest, ScreenDefaultsAndUpdates) {
  // No safe area has been given for this size, so it must cover the whole screen.
  Device::setScreen(1080, 1920);
  auto area = Device::safeArea();
  EXPECT_EQ(area.width, 1080);
  EXPECT_EQ(area.height, 1920);
  Device::setSafeArea({0, 0, 1080, 1840});
  EXPECT_EQ(Device::safeArea().height, 1840);
  Device::setScreen(720, 1280);  // a new size resets the safe area with it
  EXPECT_EQ(Device::safeArea().height, 1280);
  EXPECT_EQ(Device::screenWidth(), 720);
}

TEST_F(DeviceTest, OpenUrlPassesAddressAsOneArgumentWithoutShell) {
  // A stand-in opener that records its arguments, one per line.
  std::string opener = home.path("opener"), out = home.path("args");
  // One line is printed per argument, so an address split at its blank would show up as two lines.
  Files::write(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out + "\"\n",
               0755);
  Device::sources().openCommand = opener;
  // The address is full of characters a shell would act on. Were it run through one, the touch
  // command would create the "pwned" file checked for below.
  const std::string url =
      "https://example.test/contact?lang=en&os_version=a b;touch " + home.path("pwned") + "&x=$(id)`id`|cat";
  int pid = Device::openURL(url);
  // Fatal on purpose: waitpid with 0 or -1 would wait for some other child.
  ASSERT_GT(pid, 0);
  int status = 0;
  // The script must have finished before its output file is read.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(Files::read(out).value_or(""), url + "\n");
  EXPECT_FALSE(Files::exists(home.path("pwned")));
  Device::reapOpeners();

  // Refused before anything is started: an empty address, one an opener could take for an option,
  // and one with a line break.
  for (std::string bad : {std::string(""), std::string("--help"), std::string("http://x/\nrm")})
    EXPECT_EQ(Device::openURL(bad), -1) << bad;
  // A program that cannot be started has to be reported as -1, not as the pid of a child that
  // failed.
  Device::sources().openCommand = home.path("no-such-opener");
  EXPECT_EQ(Device::openURL("https://example.test/"), -1);
}
