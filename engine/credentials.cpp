/*
 * Holds string pairs in a sorted map and mirrors them to one JSON object on disk. Construction
 * picks the path and loads the file; lookups then read only the map. A change alters the map first
 * and then rewrites the whole file through save(), so after a failed write the new state is still
 * in memory.
 */
#include "engine/credentials.h"

#include <sys/stat.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {
std::unique_ptr<Credentials> gShared;
constexpr unsigned kOwnerOnly = 0600;
}  // namespace

Credentials::Credentials(std::string path) : path_(std::move(path)) {
  if (path_.empty()) path_ = Files::dataPath("credentials.json");
  load();
}

Credentials& Credentials::shared() {
  if (!gShared) gShared = std::make_unique<Credentials>();
  return *gShared;
}

// References from shared() dangle after this; the next shared() call builds a new object and reads
// the file again.
void Credentials::resetShared() {
  gShared.reset();
}

void Credentials::load() {
  values_.clear();
  if (!Files::exists(path_)) return;
  // A file that others could read (copied in by hand) is tightened before it is used.
  ::chmod(path_.c_str(), kOwnerOnly);
  auto text = Files::read(path_);
  if (!text) {
    Log::warning("cannot read the credential file: " + Files::lastError());
    return;
  }
  // With exceptions off, broken text comes back as a discarded value, which is tested below.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::warning("the credential file is broken, starting empty");
    return;
  }
  for (auto& [key, v] : doc.items())
    if (v.is_string()) values_[key] = v.get<std::string>();
}

bool Credentials::save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, v] : values_) doc[key] = v;
  // The replace handler turns invalid UTF-8 into replacement characters; the default one would
  // make dump() throw.
  if (!Files::write(path_, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kOwnerOnly)) {
    Log::warning("cannot save the credential file: " + Files::lastError());
    return false;
  }
  return true;
}

std::optional<std::string> Credentials::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Credentials::set(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  return save();
}

bool Credentials::erase(std::string_view key) {
  auto it = values_.find(key);
  // An absent key counts as success, with no write.
  if (it == values_.end()) return true;
  values_.erase(it);
  return save();
}

bool Credentials::eraseAll() {
  values_.clear();
  return save();
}

}  // namespace engine
