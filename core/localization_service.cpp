/*
 * Reads a language index and one key-to-text table per language on demand, and turns a key into
 * finished text. A lookup goes from the current language to its table, then through marker filling
 * and, for Korean, particle resolution. The index is tried once while a table is cached only when
 * it loads; setTextReader and reset drop both. Parameter sources are held as plain pointers, so
 * each must be removed before it is destroyed.
 */
#include "core/localization_service.h"

// Loads and serves the tables; their file layout is described in localization_service.h.
#include <algorithm>

#include "core/json_node.h"
#include "core/korean_particles.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

const char* const kFolder = "Localization/";

std::optional<std::string> readAssetFile(const std::string& resourcePath) {
  return engine::Resources::tryText(resourcePath);
}

}  // namespace

LocalizationService& LocalizationService::shared() {
  static LocalizationService service;
  return service;
}

// Drops what the former reader delivered, so the next lookup loads through the new one. The
// current code, the sources and the listeners stay. An empty reader brings back the game's
// resources.
void LocalizationService::setTextReader(TextReader reader) {
  reader_ = std::move(reader);
  indexLoaded_ = false;
  languages_.clear();
  tables_.clear();
}

void LocalizationService::reset() {
  reader_ = nullptr;
  indexLoaded_ = false;
  languages_.clear();
  tables_.clear();
  current_.clear();
  sources_.clear();
  // nextListenerId_ is not set back, so an id from before the reset cannot hit a listener added
  // later.
  listeners_.clear();
}

void LocalizationService::loadIndex() {
  if (indexLoaded_) return;
  // Set before the read, so a missing or broken index is reported once and not read again on each
  // lookup.
  indexLoaded_ = true;
  languages_.clear();
  const std::string path = std::string(kFolder) + "languages";
  const auto text = reader_ ? reader_(path) : readAssetFile(path);
  if (!text) {
    engine::Log::warning("cannot read the language list: " + path);
    return;
  }
  JSONNode doc;
  std::string error;
  if (!JSONNode::parse(*text, doc, &error) || !doc["languages"].isArray()) {
    engine::Log::warning("the language list is not valid: " + path + ", e: " + error);
    return;
  }
  for (const JSONNode& entry : doc["languages"].elements()) {
    // An entry without a text code is passed over silently.
    if (!entry["code"].isString()) continue;
    LanguageEntry lang{entry["code"].asString(), entry["name"].asString()};
    // Loading the table here keeps unusable languages out of the list; it also means the first
    // call reads the table of each listed language.
    if (table(lang.code)) languages_.push_back(std::move(lang));
  }
}

// The returned pointer survives the loading of further tables, as std::map does not move its
// entries, but not setTextReader or reset. A failed load stores nothing, so the next call for that
// code reads and warns again.
const LocalizationService::Table* LocalizationService::table(std::string_view code) {
  if (const auto it = tables_.find(code); it != tables_.end()) return &it->second;
  const std::string path = std::string(kFolder) + std::string(code);
  const auto text = reader_ ? reader_(path) : readAssetFile(path);
  if (!text) {
    engine::Log::warning("cannot read the localisation table: " + path);
    return nullptr;
  }
  JSONNode doc;
  std::string error;
  if (!JSONNode::parse(*text, doc, &error) || !doc.isObject()) {
    engine::Log::warning("the localisation table is not a JSON object: " + path +
                         (error.empty() ? "" : ", e: " + error));
    return nullptr;
  }
  Table t;
  for (const auto& [key, value] : doc.members()) {
    // A wrong value costs only its own key; the rest of the table is kept.
    if (value.isString()) {
      t.emplace(key, value.asString());
    } else {
      engine::Log::warning("localisation text is not a string: " + key + " in " + path);
    }
  }
  return &tables_.emplace(std::string(code), std::move(t)).first->second;
}

const std::vector<LocalizationService::LanguageEntry>& LocalizationService::languages() {
  loadIndex();
  return languages_;
}

bool LocalizationService::hasLanguage(std::string_view code) {
  const auto& langs = languages();
  return std::any_of(langs.begin(), langs.end(), [&](const LanguageEntry& l) { return l.code == code; });
}

void LocalizationService::setCurrentLanguage(std::string_view code) {
  if (hasLanguage(code)) {
    current_ = code;
    return;
  }
  const auto& langs = languages();
  engine::Log::warning("unknown language: " + std::string(code));
  current_ = langs.empty() ? std::string() : langs.front().code;
}

const std::string& LocalizationService::currentLanguage() {
  // Without an earlier choice the first offered language becomes current and stays so: with an
  // index of "en", "ja" a first lookup settles on "en".
  if (current_.empty() && !languages().empty()) current_ = languages().front().code;
  return current_;
}

std::optional<std::string> LocalizationService::rawText(std::string_view key) {
  const Table* t = table(currentLanguage());
  if (!t) return std::nullopt;
  const auto it = t->find(key);
  if (it == t->end()) return std::nullopt;
  return it->second;
}

std::string LocalizationService::getTranslation(std::string_view key) {
  const Table* t = table(currentLanguage());
  if (!t) return "";
  const auto it = t->find(key);
  if (it == t->end()) return "";
  std::string text = fillParameters(it->second, *t);
  // A Korean particle depends on the sound before it, which may come from a parameter, so the
  // markers have to be filled first.
  if (currentLanguage() == "ko") return KoreanParticles::resolve(std::move(text));
  return text;
}

// Goes through the text once, copying the stretch before each marker and then its value. In "Hit
// {[0]}!" open is 4 and close is 7, the name is "0" and the scan goes on at 9. Inserted text is
// not scanned again, so markers inside a value or its translation stay as they are.
std::string LocalizationService::fillParameters(const std::string& text, const Table& t) {
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t open = text.find("{[", pos);
    if (open == std::string::npos) break;
    const size_t close = text.find("]}", open + 2);
    if (close == std::string::npos) break;
    out.append(text, pos, open - pos);
    const std::string name = text.substr(open + 2, close - open - 2);
    std::optional<std::string> value;
    for (LocalizationParamSource* source : sources_) {
      if ((value = source->GetParameterValue(name))) break;
    }
    if (value) {
      const auto translated = t.find(*value);
      out += translated != t.end() ? translated->second : *value;
    } else {
      // The marker is copied whole, which lets getStringWithTagDetectionArgs find it afterwards
      // and expand it as a key.
      out.append(text, open, close + 2 - open);
    }
    pos = close + 2;
  }
  // Copies the tail after the last marker, or the text from an unclosed "{[" on.
  out.append(text, pos, std::string::npos);
  return out;
}

// Loads the table if needed; the keys come out sorted, and an unreadable table gives an empty
// list.
std::vector<std::string> LocalizationService::keysOf(std::string_view code) {
  std::vector<std::string> keys;
  if (const Table* t = table(code))
    for (const auto& [key, text] : *t) keys.push_back(key);
  return keys;
}

// Null and repeated sources are ignored. The order of registration is the order in which
// fillParameters asks.
void LocalizationService::addParamSource(LocalizationParamSource* source) {
  if (source && !hasParamSource(source)) sources_.push_back(source);
}

void LocalizationService::removeParamSource(LocalizationParamSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

bool LocalizationService::hasParamSource(const LocalizationParamSource* source) const {
  return std::find(sources_.begin(), sources_.end(), source) != sources_.end();
}

int LocalizationService::addLocalizeListener(std::function<void(bool bForce)> listener) {
  const int id = nextListenerId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void LocalizationService::removeLocalizeListener(int id) {
  listeners_.erase(id);
}

void LocalizationService::localizeAll(bool bForce) {
  // A listener may remove itself while texts are refreshed.
  const auto snapshot = listeners_;
  // The second look at listeners_ skips one that an earlier listener removed during this pass. One
  // added meanwhile is not in the copy and waits for the next call.
  for (const auto& [id, listener] : snapshot)
    if (listeners_.count(id)) listener(bForce);
}
