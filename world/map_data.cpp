/*
 * Keeps map records as texts by key in one shared store, Instance, and moves that store to and
 * from a single file. Saving turns it into JSON, compresses it and then encrypts it; loading
 * undoes these steps in reverse order. Both first wait for a background save to end, so two of
 * them do not work on the file at once. Changes made through setData reach the disk only with a
 * save.
 */
#include "world/map_data.h"

#include "core/aes.h"
#include "core/codec.h"
#include "core/const.h"
#include "core/my_utils.h"
#include "core/string_utils.h"
#include "engine/files.h"
#include "world/background_save.h"
#include "world/record_text.h"

void MapData::setData(const std::string& key, const std::string& xmlData) {
  MyUtils::log("##### save map data! key: " + key +
               ", data size: " + std::to_string(StringUtils::utf16Length(xmlData)));
  dataDic.set(key, xmlData);
}

// Returns a copy, so later changes to the store do not touch it; an unknown key gives nullopt and
// a warning.
std::optional<std::string> MapData::getData(const std::string& key) const {
  if (const std::string* v = dataDic.tryGet(key)) return *v;
  MyUtils::logWarning("cannot get the map data: " + key);
  return std::nullopt;
}

std::string MapData::getDirPath() {
  return engine::Files::dataDir() + "/_map_data";
}
std::string MapData::getFilePath() {
  return getDirPath() + "/MapData.gd";
}
std::string MapData::getBrokenFilePath() {
  return getFilePath() + ".broken";
}

std::string MapData::getJsonString(bool bCompressed) {
  return RecordText::of(Instance.get(), bCompressed);
}

void MapData::save() {
  BackgroundSave::wait();  // a save being written off the frame ends first
  if (!Instance) {
    MyUtils::logWarning("there is no instance existed! can't save data...");
    return;
  }
  const std::string dir = getDirPath();
  if (!engine::Files::isDir(dir) && !engine::Files::createDirs(dir)) {
    MyUtils::logWarning("get an exception: cannot create the folder " + dir + ": " +
                        engine::Files::lastError());
    return;
  }
  std::optional<std::string> compressed = StringUtilsCodec::compress(Instance->toJSON().dump());
  std::optional<std::string> content =
      compressed ? AES::Encrypt(*compressed, Const::PRIVATE_KEY) : std::nullopt;
  // Covers both steps, as a failed compression skips the encryption. Leaving here keeps the
  // previous file as it was.
  if (!content) {
    MyUtils::logWarning("get an exception: cannot encode the map data");
    return;
  }
  if (!engine::Files::write(getFilePath(), *content)) {
    MyUtils::logWarning("get an exception: " + engine::Files::lastError());
    return;
  }
  MyUtils::log("save map data: " + getFilePath());
}

std::shared_ptr<MapData> MapData::load(bool bForce) {
  // Without bForce, a store in memory wins over the file. A forced load replaces it, and unsaved
  // records are lost.
  if (Instance && !bForce) return Instance;
  BackgroundSave::wait();  // a save being written off the frame ends first
  const std::string path = getFilePath();
  if (!engine::Files::isFile(path)) {
    MyUtils::logWarning("cannot find the map data file!");
    // A missing file is the normal start: the result is an empty store, not null.
    reset();
    return Instance;
  }
  MyUtils::log("The file exists. path: " + path +
               ", size: " + std::to_string(engine::Files::size(path) / 1024) + " KB");
  std::optional<std::string> text = engine::Files::read(path);
  // Each step runs only if the one before gave a result, so a failure anywhere ends as an empty
  // json.
  std::optional<std::string> compressed = text ? AES::Decrypt(*text, Const::PRIVATE_KEY) : std::nullopt;
  std::optional<std::string> json = compressed ? StringUtilsCodec::decompress(*compressed) : std::nullopt;
  bool ok = json.has_value();
  if (!ok) MyUtils::logWarning("get an exception: the map data file cannot be deciphered or decompressed");
  if (ok) ok = parseJsonString(*json);
  if (!ok) {
    // A damaged file would otherwise leave no store, and no map would ever be saved again: keep the
    // file aside for a look and start a new record that the next save writes.
    if (engine::Files::rename(path, getBrokenFilePath(), true)) {
      MyUtils::logWarning("the map data file is broken; moved to " + getBrokenFilePath());
    } else {
      MyUtils::logWarning("the map data file is broken and cannot be moved: " + engine::Files::lastError());
    }
    reset();
  }
  return Instance;
}

bool MapData::parseJsonString(const std::string& content) {
  JSONNode node;
  return RecordText::read(content, node) && parseJsonData(node);
}

bool MapData::parseJsonData(const JSONNode& jsonobj) {
  // The new store takes its place before parsing, so a failed parse leaves it installed and the
  // old one gone; load() then calls reset() to start clean.
  Instance = std::make_shared<MapData>();
  return Instance->parseJSON(jsonobj);
}

void MapData::reset() {
  Instance = std::make_shared<MapData>();
}

JSONNode MapData::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("dataDic", Dic2JsonObject(dataDic));
  return obj;
}

bool MapData::parseJSON(const JSONNode& data) {
  // A record without "dataDic" is accepted and leaves the dictionary as it is, which is empty for
  // the new store parseJsonData makes.
  if (const JSONNode* dic = data.find("dataDic")) {
    bool ok = true;
    dataDic = JsonObject2Dic<std::string, std::string>(*dic, true, &ok);
    if (!ok) {
      MyUtils::logError("get exception: the member \"dataDic\" holds a value that is not a text");
      return false;
    }
  }
  return true;
}
