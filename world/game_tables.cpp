// The static tables: reading them, the lookups by key and by name, the terrain price matrix.
#include "world/game_tables.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/my_utils.h"
#include "engine/resources.h"

namespace {

// Reads nine JSON tables from the resources and serves lookups as references into them, so a
// result lasts no longer than the table's current content. Villages, items and creatures are found
// through a TableIndex, the other keyed tables by enum name. load fills the tables, drops the old
// indexes and then derives the terrain matrix. currentGameTables hands out whichever tables are
// installed. The order of these names must match the table pointers in load, which pairs them by
// position.
const char* const kTableNames[] = {"testing_data",   "villages_data",  "items_data",
                                   "buildings_data", "creatures_data", "skills_data",
                                   "coupons_data",   "terrains_data",  "achievements_data"};

// A static table as a JSON object; a missing or broken table is logged and reads as empty.
JSONNode readStaticTable(const std::string& name) {
  std::optional<std::string> text = engine::Resources::text(Const::STATIC_DATA_DIRECTOR + "/" + name);
  if (!text) {
    MyUtils::logError("cannot read the static data: " + Const::STATIC_DATA_DIRECTOR + "/" + name);
    return JSONNode::object();
  }
  // Read as one line of text, as every text resource.
  std::string flat;
  flat.reserve(text->size());
  // Line breaks are dropped with nothing put in their place, so the text on both sides joins up.
  for (char c : *text)
    if (c != '\n' && c != '\r') flat.push_back(c);
  JSONNode node;
  std::string error;
  // Valid JSON that is not an object, such as an array, is refused as well.
  if (!JSONNode::parse(flat, node, &error) || !node.isObject()) {
    MyUtils::logError("the static data is broken: " + Const::STATIC_DATA_DIRECTOR + "/" + name + " " + error);
    return JSONNode::object();
  }
  return node;
}

// Both outcomes are references to lasting nodes, never to a temporary, so callers may pass the
// result on.
const JSONNode& member(const JSONNode& table, std::string_view name) {
  return table.isObject() ? table[name] : JSONNode::none();
}

template <NamedEnum E>
const JSONNode& memberByEnum(const JSONNode& table, E value) {
  std::string_view name = enums::name(value);
  // A value without a name cannot match a row, so the table is not searched.
  if (name.empty()) return JSONNode::none();
  return member(table, name);
}

// A number as decimal text, without allocating.
struct DecimalText {
  explicit DecimalText(int n) : len(static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, n).ptr - buf)) {}
  // The view points into buf and holds only while this object lives; the getters use it within one
  // expression, which is long enough.
  std::string_view view() const { return {buf, len}; }
  // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, hence len.
  char buf[12];
  size_t len;
};

// Not owned: whoever installs tables must keep them alive until they are withdrawn or replaced.
const GameTables* installedTables = nullptr;

}  // namespace

const GameTables& currentGameTables() {
  // Stands in when nothing is installed: lookups give none and the matrix reads 0.
  static const GameTables empty;
  return installedTables ? *installedTables : empty;
}

void GameTables::install(const GameTables* tables) {
  installedTables = tables;
}

void GameTables::withdraw(const GameTables* tables) {
  // Only the installed tables can be withdrawn, so a late call for older ones leaves their
  // successor in place.
  if (installedTables == tables) installedTables = nullptr;
}

const JSONNode& GameTables::TableIndex::find(const JSONNode& table, std::string_view name) const {
  if (!table.isObject()) return JSONNode::none();
  const JSONNode::Members& members = table.members();
  if (size_ != members.size()) rebuild(table);
  if (const auto it = positions_.find(name); it != positions_.end()) {
    const size_t pos = it->second;
    // The stored position is only a hint. If the member at position 2 was renamed and the size
    // stayed the same, the names differ here and the search by name below decides.
    if (pos < members.size() && members[pos].first == name) return members[pos].second;
  }
  // Missing, or the table changed in place: look it up the long way and index it afresh.
  const JSONNode& found = table[name];
  // Only a find shows that the index is stale; rebuilding for names that are simply absent would
  // cost a full pass each time.
  if (!found.isNone()) rebuild(table);
  return found;
}

void GameTables::TableIndex::rebuild(const JSONNode& table) const {
  positions_.clear();
  const JSONNode::Members& members = table.members();
  // The lookup by name finds the first member of a name.
  for (size_t i = 0; i < members.size(); ++i) positions_.try_emplace(members[i].first, i);
  // Taken from the table, not from positions_, which is smaller when names repeat; otherwise find
  // would rebuild on every call.
  size_ = members.size();
}

void GameTables::load() {
  JSONNode* tables[] = {&testingDatas,       &villageBasicDatas,  &itemBasicDatas,
                        &buildingBasicDatas, &creatureBasicDatas, &skillBasicDatas,
                        &couponBasicDatas,   &terrainBasicDatas,  &achievementBasicDatas};
  for (size_t i = 0; i < std::size(kTableNames); ++i) *tables[i] = readStaticTable(kTableNames[i]);
  // A reloaded table may have the same size as before, which find alone would not notice; size 0
  // forces a rebuild at the next lookup in a table with members.
  for (const TableIndex* index : {&villageIndex, &itemIndex, &creatureIndex}) index->clear();
  // Must follow the reading, as the rows come from the terrain table.
  buildTerrainMatrix();
}

void GameTables::buildTerrainMatrix() {
  for (int t = 0; t < static_cast<int>(Const::Terrain::TOTAL); ++t) {
    const JSONNode& row = getTerrainBasicData(static_cast<Const::Terrain>(t));
    if (!row.isArray() || row.size() < 10) {
      MyUtils::logError("the terrain has no 10 price scores: " +
                        enums::toString(static_cast<Const::Terrain>(t)));
    }
    for (int k = 0; k < 10; ++k) terrainItemPriceMatrix[t][k] = row[k].asInt();
  }
}

const JSONNode& GameTables::getVillageBasicData(int index) const {
  return villageIndex.find(villageBasicDatas, DecimalText(index).view());
}
const JSONNode& GameTables::getItemBasicData(int itemKey) const {
  return itemIndex.find(itemBasicDatas, DecimalText(itemKey).view());
}
const JSONNode& GameTables::getCreatureBasicData(const std::string& key) const {
  return creatureIndex.find(creatureBasicDatas, key);
}
const JSONNode& GameTables::getBuildingBasicData(Building::Type type) const {
  return memberByEnum(buildingBasicDatas, type);
}
const JSONNode& GameTables::getSkillBasicData(Skill::Type type) const {
  return memberByEnum(skillBasicDatas, type);
}
const JSONNode& GameTables::getCouponBasicData(Coupon::Type type) const {
  return memberByEnum(couponBasicDatas, type);
}
const JSONNode& GameTables::getTerrainBasicData(Const::Terrain tr) const {
  // TOTAL is the number of terrains, used as a bound, and has no row of its own.
  if (tr == Const::Terrain::TOTAL) return JSONNode::none();
  return memberByEnum(terrainBasicDatas, tr);
}
const JSONNode& GameTables::getAchievementBasicData(Achievement::Type type) const {
  return memberByEnum(achievementBasicDatas, type);
}

int GameTables::getTerrainPriceScore(Const::Terrain tr, Item::Kind itKind) const {
  const int i = static_cast<int>(tr);
  // Kinds start at 1 and columns at 0: kind 10 is column 9, while kind 0 becomes -1 and is turned
  // away below.
  const int j = static_cast<int>(itKind) - 1;
  if (i < 0 || i >= static_cast<int>(Const::Terrain::TOTAL) || j < 0 || j >= 10) {
    MyUtils::logError("Index was outside the bounds of the array.");
    MyUtils::logError("[i, j] = [" + std::to_string(i) + "," + std::to_string(j) + "]");
    return 0;
  }
  return terrainItemPriceMatrix[i][j];
}

const JSONNode& GameTables::getTestingData(const std::string& key) const {
  const JSONNode& v = member(testingDatas, key);
  if (v.isNone()) MyUtils::logWarning("key doesn't exist: " + key);
  return v;
}
