#include "core/utils_device.h"

#include <SDL.h>

#include <cctype>

#include "build_settings.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/scene.h"

std::string MyUtilsDevice::getCurrVersion() {
  return wm::build::kAppVersion;
}
std::string MyUtilsDevice::getOSVersion() {
  return engine::Device::osText();
}
std::string MyUtilsDevice::getDeviceName() {
  return engine::Device::deviceName();
}

std::string MyUtilsDevice::getDeviceId() {
  std::string id = engine::Device::deviceId();
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return id;
}

SystemLanguage MyUtilsDevice::getSystemLanguage() {
  const engine::SystemLocale locale = engine::Device::systemLocale();
  const std::string& lang = locale.language;
  if (lang == "zh") {
    const std::string& r = locale.region;
    if (r == "TW" || r == "HK" || r == "MO" || r == "Hant") return SystemLanguage::ChineseTraditional;
    if (r == "CN" || r == "SG" || r == "Hans") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  static const std::pair<const char*, SystemLanguage> kLanguages[] = {
      {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
      {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},
      {"es", SystemLanguage::Spanish}, {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
      {"th", SystemLanguage::Thai},    {"vi", SystemLanguage::Vietnamese},
  };
  for (const auto& [code, value] : kLanguages)
    if (lang == code) return value;
  return SystemLanguage::Unknown;
}

bool MyUtilsDevice::isSystemLangChinese() {
  const SystemLanguage lang = getSystemLanguage();
  return lang == SystemLanguage::Chinese || lang == SystemLanguage::ChineseSimplified ||
         lang == SystemLanguage::ChineseTraditional;
}
bool MyUtilsDevice::isSystemLangJapanese() {
  return getSystemLanguage() == SystemLanguage::Japanese;
}
bool MyUtilsDevice::isSystemLangKorean() {
  return getSystemLanguage() == SystemLanguage::Korean;
}

std::string MyUtilsDevice::getCurrentSceneName() {
  return engine::SceneManager::currentSceneName();
}

std::string MyUtilsDevice::getSceneNameByIndex(int index) {
  const auto& order = engine::SceneManager::buildOrder();
  if (index < 0 || index >= static_cast<int>(order.size())) return "";
  std::string name = order[static_cast<size_t>(index)];
  if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string MyUtilsDevice::getPrevSceneName() {
  const int n = static_cast<int>(engine::SceneManager::buildOrder().size());
  int i = engine::SceneManager::buildIndex(getCurrentSceneName()) - 1;
  if (i < 0) i = n - 1;
  return getSceneNameByIndex(i);
}

std::string MyUtilsDevice::getNextSceneName() {
  const int n = static_cast<int>(engine::SceneManager::buildOrder().size());
  int i = engine::SceneManager::buildIndex(getCurrentSceneName()) + 1;
  if (i > n - 1) i = 0;
  return getSceneNameByIndex(i);
}

bool MyUtilsDevice::isNetworkAvailable() {
  return engine::Device::networkReachability() != engine::NetworkReachability::NotReachable;
}

bool MyUtilsDevice::openURL(std::string_view url) {
  // The address may carry account details: it is not written to the log.
  if (engine::Device::openURL(url) >= 0) return true;
  engine::Log::warning("cannot open the address");
  return false;
}

std::string MyUtilsDevice::getClipboard() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return "";
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void MyUtilsDevice::setClipboard(std::string_view text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    engine::Log::warning("no display for the clipboard");
    return;
  }
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
    engine::Log::warning("cannot set the clipboard text");
}
