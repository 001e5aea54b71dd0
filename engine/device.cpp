/*
 * Answers questions about the host from small system files, environment variables and system
 * calls, and starts an external program for web addresses. File paths and the command come from
 * one shared DeviceSources that is consulted on each call, so a change made through sources()
 * takes effect at once. Lookups go from the preferred source to fallbacks and end in a usable
 * value instead of an error. Screen size and safe area are plain stored values. Children started
 * by openURL() stay in a list until reapOpeners() collects them.
 */
#include "engine/device.h"

#include <openssl/evp.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"

extern char** environ;

namespace engine {
namespace {

DeviceSources gSources;
// A portrait phone-like window until the back end reports the real one.
int gScreenW = 720, gScreenH = 1280;
ScreenRect gSafeArea{0, 0, 720, 1280};
// Children started but not yet collected; dropping a pid early would leave its zombie behind.
std::vector<pid_t> gOpeners;
int gFailedOpeners = 0;

std::string trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() points just past the last non-space character, so only trailing blanks go.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// A missing, unreadable or blank file gives an empty string, which deviceId() takes as the cue to
// try its next source.
std::string readTrimmed(const std::string& path) {
  if (path.empty() || !Files::isFile(path)) return {};
  return trim(Files::read(path).value_or(""));
}

std::string sha256Hex(std::string_view data) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), md, &len, EVP_sha256(), nullptr);
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Each byte gives two digits, high half first: 0xAF becomes "AF", so the 32-byte digest makes 64
  // characters.
  for (unsigned int i = 0; i < len; ++i) {
    out.push_back(hex[md[i] >> 4]);
    out.push_back(hex[md[i] & 15]);
  }
  return out;
}

// One os-release value: unquotes "..." and '...' and drops backslash escapes.
std::string unquote(std::string_view v) {
  std::string out;
  // The quote now open, or 0. The other kind of quote inside it is plain text, and within single
  // quotes a backslash is literal too.
  char quote = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'' && i + 1 < v.size()) {
      out.push_back(v[++i]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string prettyName(const std::string& path) {
  if (!Files::isFile(path)) return {};
  std::string text = Files::read(path).value_or("");
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = trim(text.substr(pos, end - pos));
    // After a last line without a newline this lands beyond size(), which ends the loop.
    pos = end + 1;
    // 12 is the length of the prefix; the first matching line wins.
    if (line.rfind("PRETTY_NAME=", 0) == 0) return unquote(line.substr(12));
  }
  return {};
}

}  // namespace

DeviceSources& Device::sources() {
  return gSources;
}
void Device::resetSources() {
  gSources = DeviceSources{};
}

std::string Device::deviceId() {
  std::string id = readTrimmed(gSources.machineId);
  if (id.empty()) id = readTrimmed(gSources.machineIdFallback);
  if (id.empty()) {
    Log::warning("no machine id found, deriving the device id from the host name");
    // The prefix is hashed along with the name, so changing it would change the id of every
    // machine that takes this path.
    id = "host:" + deviceName();
  }
  // The id file is lower-case hex; a hand-edited upper-case copy must give the same device.
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return sha256Hex(id);
}

std::string Device::deviceName() {
  if (!gSources.hostName.empty()) return gSources.hostName;
  char buf[256] = {};
  // The last byte is held back and stays zero, so the text is terminated even if the name is cut
  // short.
  if (::gethostname(buf, sizeof buf - 1) != 0) return "localhost";
  return buf;
}

std::string Device::osText() {
  std::string name = prettyName(gSources.osRelease);
  if (name.empty()) name = prettyName(gSources.osReleaseFallback);
  if (!name.empty()) return name;
  struct utsname u {};
  if (::uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

SystemLocale Device::systemLocale() {
  SystemLocale loc;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      loc.raw = v;
      break;
    }
  }
  // language[_REGION][.codeset][@modifier]; "zh_Hant" style scripts count as the region part.
  std::string s = loc.raw.substr(0, loc.raw.find_first_of(".@"));
  // raw keeps the full value here, while language and region stay empty: "C.UTF-8" has been cut to
  // "C" by now.
  if (s == "C" || s == "POSIX") return loc;
  // "ja_JP" splits into "ja" and "JP". Only a two-letter region is upper-cased, so "zh_tw" gives
  // "TW" while "zh_Hant" keeps its spelling.
  auto sep = s.find_first_of("_-");
  std::string lang = s.substr(0, sep), region = sep == std::string::npos ? "" : s.substr(sep + 1);
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (region.size() == 2)
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  loc.language = lang;
  loc.region = region;
  return loc;
}

NetworkReachability Device::networkReachability() {
  std::error_code ec;
  // Passing ec turns a folder that cannot be opened into NotReachable instead of an exception.
  std::filesystem::directory_iterator it(gSources.netClass, ec);
  if (ec) return NetworkReachability::NotReachable;
  for (const auto& entry : it) {
    std::string dir = entry.path().string();
    // ARPHRD_LOOPBACK: the loopback interface never reaches anything.
    if (readTrimmed(dir + "/type") == "772") continue;
    std::string state = readTrimmed(dir + "/operstate");
    // Tunnels report "unknown" while carrying traffic; their carrier tells.
    if (state == "up" || (state == "unknown" && readTrimmed(dir + "/carrier") == "1"))
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

int Device::screenWidth() {
  return gScreenW;
}
int Device::screenHeight() {
  return gScreenH;
}
ScreenRect Device::safeArea() {
  return gSafeArea;
}
// Call setSafeArea() after this, not before, or its area is overwritten.
void Device::setScreen(int width, int height) {
  gScreenW = width;
  gScreenH = height;
  gSafeArea = ScreenRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}
void Device::setSafeArea(ScreenRect area) {
  gSafeArea = area;
}

int Device::openURL(std::string_view url) {
  reapOpeners();
  // The opener takes a leading '-' as an option, and control characters have no place in an address.
  bool bad = url.empty() || url.front() == '-' || std::any_of(url.begin(), url.end(), [](char c) {
               // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed
               // and be refused as control characters.
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
             });
  if (bad) {
    Log::warning("refused to open an address that is empty or malformed");
    return -1;
  }
  // argv needs writable, zero-terminated strings, which a string_view does not promise; both
  // copies must outlive the spawn call.
  std::string cmd = gSources.openCommand, arg(url);
  std::vector<char*> argv{cmd.data(), arg.data(), nullptr};
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, cmd.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::warning("cannot start " + cmd + " to open an address");
    return -1;
  }
  gOpeners.push_back(pid);
  return pid;
}

void Device::reapOpeners(bool bWait) {
  std::erase_if(gOpeners, [bWait](pid_t pid) {
    int status = 0;
    // Without bWait, 0 means the child is still running, so its pid stays in the list for a later
    // call.
    pid_t r = ::waitpid(pid, &status, bWait ? 0 : WNOHANG);
    // Death by a signal counts as a failure, just like a non-zero exit code.
    if (r == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++gFailedOpeners;
    return r == pid || r < 0;  // finished, or already collected by someone else
  });
}

int Device::takeFailedOpeners() {
  // Openers still running are not waited for; their failures show up in a later call. The exchange
  // then reports each failure once.
  reapOpeners();
  return std::exchange(gFailedOpeners, 0);
}

}  // namespace engine
