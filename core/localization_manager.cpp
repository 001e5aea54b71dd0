/*
 * Ties the stored language choice and the numbered text parameters to the shared localisation
 * service. A lookup first writes its arguments into paramDic and then asks the service for the
 * text; the service calls back GetParameterValue for the markers it meets, provided onActivated
 * has registered this object as a source. Values stay in paramDic afterwards, so a later text with
 * the same marker number sees them unless it sets its own.
 */
#include "core/localization_manager.h"

#include "core/user_pref.h"
#include "engine/log.h"
#include "engine/text/font.h"

void LocalizationManager::init() {
  const std::string code = UserPref::getLanguageCode();
  setLanguage(code.empty() ? LANGUAGE_CODE_ENGLISH : code);
}

void LocalizationManager::setLanguage(std::string_view languageCode) {
  // The service goes first because it may fall back to another language; the font choice below
  // therefore reads getLanguage() and not languageCode.
  LocalizationService::shared().setCurrentLanguage(languageCode);
  // Japanese texts take the pixel font's Japanese forms, whose kana match the kanji beside them.
  if (auto pixel = engine::Fonts::get(engine::Fonts::kPixelFont))
    pixel->setPreferred(getLanguage() == LANGUAGE_CODE_JAPANESE
                            ? engine::Fonts::get(engine::Fonts::kPixelFontJapanese)
                            : nullptr);
}

std::string LocalizationManager::getLanguage() {
  return LocalizationService::shared().currentLanguage();
}

std::string LocalizationManager::getString(std::string_view key, const std::vector<LocArg>& args) {
  // During shutdown there is no manager: the text is still looked up, without new parameters.
  if (LocalizationManager* self = Instance()) {
    for (size_t i = 0; i < args.size(); ++i)
      if (args[i]) self->SetParameterValue(std::to_string(i), *args[i]);
  }
  std::string text = LocalizationService::shared().getTranslation(key);
  // An empty table text counts as a missing key here, since getTranslation returns "" for both.
  if (text.empty()) {
    engine::Log::warning("cannot get the key: " + std::string(key));
    return std::string(key);
  }
  return text;
}

void LocalizationManager::setParameterValue(const std::string& key, const std::string& val) {
  if (LocalizationManager* self = Instance()) self->SetParameterValue(key, val);
}

void LocalizationManager::SetParameterValue(const std::string& ParamName, const std::string& ParamValue) {
  paramDic[ParamName] = ParamValue;
}

std::optional<std::string> LocalizationManager::GetParameterValue(const std::string& ParamName) {
  const auto it = paramDic.find(ParamName);
  if (it == paramDic.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> LocalizationManager::getLanguageCodeList() {
  std::vector<std::string> codes;
  for (const auto& lang : LocalizationService::shared().languages()) codes.push_back(lang.code);
  return codes;
}

std::vector<std::string> LocalizationManager::getLanguageNameList() {
  std::vector<std::string> names;
  for (const auto& lang : LocalizationService::shared().languages()) names.push_back(lang.name);
  return names;
}

void LocalizationManager::log(std::string_view text) {
  engine::Log::info(text);
}
void LocalizationManager::logWarning(std::string_view text) {
  engine::Log::warning(text);
}
void LocalizationManager::logError(std::string_view text) {
  engine::Log::error(text);
}

void LocalizationManager::onActivated() {
  auto& service = LocalizationService::shared();
  // A repeated activation stops here, so the texts are not translated again for nothing.
  if (service.hasParamSource(this)) return;
  service.addParamSource(this);
  // Runs after the registration because the listeners are called inside it, and their lookups need
  // the parameters held here.
  service.localizeAll(true);
}

void LocalizationManager::onDeactivated() {
  // The service keeps a plain pointer to this object, which must be gone before the object is.
  LocalizationService::shared().removeParamSource(this);
}
