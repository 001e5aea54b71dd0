/*
 * Keeps typed values in a map and mirrors them to one JSON object on disk. Setters and deletions
 * only alter memory and mark the store through touch(); save() does the writing. The shared store
 * also gets a delayed flush at the end of a frame and a save at shutdown. A store constructed
 * directly has neither, so its owner must call save() or saveIfChanged().
 */
#include "engine/prefs.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {
std::unique_ptr<Preferences> gShared;
}

Preferences::Preferences(std::string path) : path_(std::move(path)) {
  if (path_.empty()) path_ = Files::dataPath("prefs.json");
  load();
}

Preferences& Preferences::shared() {
  // The static initialiser runs once, so the hooks are not installed again after resetShared().
  // They read gShared at each run instead of capturing a store that may be gone.
  static bool hooked = [] {
    FrameHooks::install(FramePhase::EndOfFrame, "preferences flush", [] {
      if (!gShared || !gShared->changed_) return;
      // Each change restarts the wait: changes at 10.0 and 10.6 are written at the first frame end
      // from 11.6 on.
      double now = Time::unscaledTimeD();
      // A clock that went back (a new app) counts as time passed.
      if (now - gShared->changedAt_ >= kFlushDelay || now < gShared->changedAt_) gShared->save();
    });
    FrameHooks::installShutdown("preferences save", [] {
      if (gShared) gShared->saveIfChanged();
    });
    return true;
  }();
  (void)hooked;
  if (!gShared) gShared = std::make_unique<Preferences>();
  return *gShared;
}

void Preferences::touch() {
  changed_ = true;
  changedAt_ = Time::unscaledTimeD();
}

void Preferences::resetShared() {
  // Nothing is saved here, so pending changes are dropped, and references obtained earlier from
  // shared() become invalid.
  gShared.reset();
}

void Preferences::load() {
  values_.clear();
  changed_ = false;
  if (!Files::exists(path_)) return;
  auto text = Files::read(path_);
  if (!text) {
    Log::warning("cannot read preferences: " + Files::lastError());
    keepBroken();
    return;
  }
  // With exceptions turned off, a syntax error yields a discarded value. Valid JSON whose root is
  // not an object is treated as broken too.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::warning("preferences file is broken, starting empty: " + path_);
    keepBroken();
    return;
  }
  // The JSON number kind decides between int and float. Booleans, nulls, arrays and nested objects
  // are skipped, so they disappear from the file at the next save.
  for (auto& [key, v] : doc.items()) {
    if (v.is_number_integer()) {
      // Values written by this store always fit an int; anything else is clamped rather than wrapped.
      auto i = v.get<int64_t>();
      // For example, 3000000000 is read as 2147483647.
      values_[key] = static_cast<int>(std::clamp<int64_t>(i, INT32_MIN, INT32_MAX));
    } else if (v.is_number_float()) {
      values_[key] = static_cast<float>(v.get<double>());
    } else if (v.is_string()) {
      values_[key] = v.get<std::string>();
    }
  }
}

std::string Preferences::brokenPath() const {
  std::string p = path_;
  // The extension is cut only when no slash follows the dot: "data/prefs.json" gives
  // "data/prefs(broken)", while "my.dir/prefs" keeps its full name before the suffix.
  if (const size_t dot = p.rfind('.'); dot != std::string::npos && p.find('/', dot) == std::string::npos)
    p.resize(dot);
  return p + "(broken)";
}

// The next save would overwrite what the player may still want back: it is kept beside, as a broken
// save is.
void Preferences::keepBroken() {
  if (!Files::rename(path_, brokenPath(), true))
    Log::warning("cannot keep the broken preferences file: " + Files::lastError());
}

template <typename T>
std::optional<T> Preferences::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // No conversion between types: a key written by setInt() reads as the default through
  // getFloat().
  if (auto* p = std::get_if<T>(&it->second)) return *p;
  return std::nullopt;
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
  return get<int>(key).value_or(defaultValue);
}
float Preferences::getFloat(std::string_view key, float defaultValue) const {
  return get<float>(key).value_or(defaultValue);
}
std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
  auto v = get<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void Preferences::setInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value(value));
  touch();
}
void Preferences::setFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value(value));
  touch();
}
void Preferences::setString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  touch();
}

bool Preferences::has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  touch();
}

void Preferences::deleteAll() {
  // Must come before clear(), which would hide whether there was anything to delete.
  if (!values_.empty()) touch();
  values_.clear();
}

bool Preferences::save() {
  // Starts as an object so that an empty store is written as {}; a default JSON value would be
  // written as null, which load() rejects.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, v] : values_) {
    std::visit([&](const auto& x) { doc[key] = x; }, v);
  }
  // Invalid UTF-8 in a value is replaced rather than failing the whole store.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!Files::write(path_, text)) {
    Log::warning("cannot save preferences: " + Files::lastError());
    return false;
  }
  // Reached only after a successful write; after a failure the mark stays, so the next flush or
  // the shutdown save tries again.
  changed_ = false;
  return true;
}

bool Preferences::saveIfChanged() {
  return changed_ ? save() : true;
}

}  // namespace engine
