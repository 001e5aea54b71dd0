#pragma once
// Facts about the machine the game runs on, and handing a web address to the desktop.
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Where the facts are read from; tests point these at their own files.
struct DeviceSources {
  std::string machineId = "/etc/machine-id";
  std::string machineIdFallback = "/var/lib/dbus/machine-id";
  std::string osRelease = "/etc/os-release";
  std::string osReleaseFallback = "/usr/lib/os-release";
  std::string netClass = "/sys/class/net";
  std::string hostName;  // empty: the system's host name
  std::string openCommand = "xdg-open";
};

// The locale's language and region, from "ja_JP.UTF-8" style values; both empty for "C" or "POSIX".
struct SystemLocale {
  std::string raw;
  std::string language;  // lower case, e.g. "zh"
  std::string region;    // upper case, e.g. "TW"; "Hant"/"Hans" scripts are kept here too
};

class Device {
 public:
  static DeviceSources& sources();
  static void resetSources();

  // Upper-case hex SHA-256 of the machine id (the host name when there is none): stable across runs
  // without giving the raw machine id away.
  static std::string deviceId();
  static std::string deviceName();
  // PRETTY_NAME of os-release, else the kernel's name and release.
  static std::string osText();
  // From LC_ALL, LC_MESSAGES or LANG, the first one set and not empty.
  static SystemLocale systemLocale();
  // A non-loopback network interface that is up counts as a local network; nothing is sent.
  static NetworkReachability networkReachability();

  static const char* platformName() { return "Linux"; }
  static bool isDesktop() { return true; }

  // Window size in pixels and the area free of notches; the window back end sets them.
  static int screenWidth();
  static int screenHeight();
  static ScreenRect safeArea();
  static void setScreen(int width, int height);  // also resets the safe area to the whole screen
  static void setSafeArea(ScreenRect area);

  // Starts the opener with the address as its single argument (never through a shell). Returns the
  // child's process id, or -1 when the address was refused or nothing could be started.
  static int openURL(std::string_view url);
  // Collects finished openers so they leave no zombie processes; with bWait, waits for every one.
  static void reapOpeners(bool bWait = false);
  // Openers that ended with a failure (no browser, say) since the last call; collects the finished.
  static int takeFailedOpeners();
};

}  // namespace engine
