#pragma once
// MapData: the revealed tile maps, one serialised map (the tile map's XML text) per map name, kept in
// a file of its own under the persistent data folder and never sent to the server.
#include <memory>
#include <optional>
#include <string>

#include "core/dictionary.h"
#include "core/my_json_object.h"

class MapData : public MyJsonObject {
 public:
  // The one store of the running game; none until loaded or reset.
  static inline std::shared_ptr<MapData> Instance;

  Dictionary<std::string, std::string> dataDic;

  MapData() = default;

  void setData(const std::string& key, const std::string& xmlData);
  // The serialised map, or none (with a warning).
  std::optional<std::string> getData(const std::string& key) const;

  static std::string getDirPath();
  static std::string getFilePath();
  // Where a damaged file is moved so that a new record can take its place.
  static std::string getBrokenFilePath();
  static std::string getJsonString(bool bCompressed);
  static void save();
  static std::shared_ptr<MapData> load(bool bForce);
  static bool parseJsonString(const std::string& content);
  static bool parseJsonData(const JSONNode& jsonobj);
  static void reset();

  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;
};
