/*
 * Keeps one shared record in Instance and moves it to and from an encrypted file. Saving turns the
 * record into JSON, compresses it, enciphers it and writes it; loading undoes those steps in
 * reverse order, so the two sides must change together. A missing file leads to a fresh empty
 * record, while save() without a record only logs a warning.
 */
#include "world/persistent_data.h"

#include "core/aes.h"
#include "core/const.h"
#include "core/my_utils.h"
#include "core/string_utils.h"
#include "engine/files.h"
#include "world/background_save.h"
#include "world/record_text.h"

std::string PersistentData::getDirPath() {
  return engine::Files::dataPath("_persistent_data");
}
std::string PersistentData::getFilePath() {
  return getDirPath() + "/PersistentData.gd";
}

void PersistentData::reset() {
  Instance = std::make_shared<PersistentData>();
}

void PersistentData::save() {
  BackgroundSave::wait();  // a save being written off the frame ends first
  if (!Instance) {
    logWarning("there is no instance existed! can't save data...");
    return;
  }
  const std::string dir = getDirPath();
  if (!engine::Files::isDir(dir) && !engine::Files::createDirs(dir)) {
    logWarning("get an exception: " + engine::Files::lastError());
    return;
  }
  const std::optional<std::string> cipher = AES::Encrypt(getJsonString(true), Const::PRIVATE_KEY);
  if (!cipher || !engine::Files::write(getFilePath(), *cipher))
    logWarning("get an exception: " +
               (cipher ? engine::Files::lastError() : std::string("cannot encipher the record")));
}

std::shared_ptr<PersistentData> PersistentData::load(bool bForce) {
  // Without bForce a record already in memory wins over the file, so repeated calls cost no disk
  // access.
  if (Instance && !bForce) return Instance;
  BackgroundSave::wait();  // a save being written off the frame ends first
  const std::string path = getFilePath();
  if (!engine::Files::isFile(path)) {
    logWarning("cannot find the game data file!");
    reset();
    return Instance;
  }
  const std::optional<std::string> text = engine::Files::read(path);
  // An empty optional passes down the chain, so a failed read, decryption or decompression ends in
  // the single test of json below.
  const std::optional<std::string> plain = text ? AES::Decrypt(*text, Const::PRIVATE_KEY) : std::nullopt;
  const std::optional<std::string> json = plain ? StringUtils::decompress(*plain) : std::nullopt;
  if (json) {
    parseJsonString(*json);
    if (Instance) return Instance;
  }
  // A damaged record would leave none, and later saves would write nothing: keep the file aside as
  // broken and start an empty record that the next save writes again.
  logWarning("get an exception: the persistent data file is broken");
  // Dropping the three characters of ".gd" turns PersistentData.gd into PersistentData(broken); a
  // longer or shorter extension in getFilePath() would need another count here.
  const std::string broken = path.substr(0, path.size() - 3) + "(broken)";
  if (!engine::Files::rename(path, broken, true))
    logWarning("get an exception: " + engine::Files::lastError());
  reset();
  return Instance;
}

std::string PersistentData::getJsonString(bool bCompressed) {
  return RecordText::of(Instance.get(), bCompressed);
}

bool PersistentData::parseJsonString(const std::string& content) {
  JSONNode node;
  return RecordText::read(content, node) && parseJsonData(node);
}

bool PersistentData::parseJsonData(const JSONNode& node) {
  // The data goes into a new object, so entries of the previous record cannot linger, and holders
  // of the old pointer keep their old object.
  auto pd = std::make_shared<PersistentData>();
  Instance = pd;
  return pd->parseJSON(node);
}

JSONNode PersistentData::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("languageDic", Dic2JsonObject(languageDic));
  return obj;
}

bool PersistentData::parseJSON(const JSONNode& obj) {
  if (!obj.isObject()) return false;
  // A record without this member is still valid and leaves the dictionary as it was.
  if (obj.has("languageDic")) {
    bool ok = true;
    languageDic = JsonObject2Dic<std::string, int>(obj["languageDic"], true, &ok);
    return ok;
  }
  return true;
}
