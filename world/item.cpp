/*
 * Turns the items table into typed rows on the first lookup after a reload and answers questions
 * about goods by key from those rows. Base prices are worked out on demand by walking recipes down
 * to goods without one, then kept in the row. An Item object takes another path: it reads its own
 * record strictly through JsonRead, then replaces the listed price with the shared base price. The
 * static catalogue and its generation counter are the shared state. An edit of the table shows in
 * the rows only after reloadCatalogue.
 */
#include "world/item.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/utils_resources.h"
#include "world/game_tables.h"
#include "world/json_read.h"

namespace {

// One good's static record, resolved once per load of the items table: typed fields with the
// getters' fallbacks, the recipe and its ingredient keys, and the base price once computed.
struct CatalogueRow {
  Item::Kind kind = Item::Kind::Unknown;
  int price = 0;
  int weight = 9999;
  int size = 9999;
  int produceSpeed = 0;
  int output = 1;
  // No recipe and an empty recipe stay distinct for the getters, but computeBasePrice prices both
  // from the listed price.
  std::optional<Dictionary<int, int>> recipe;
  // The recipe's ingredient keys in its order; empty without a recipe.
  std::vector<int> ingredients;
  std::string mappingBuilding;
  int basePrice = 0;
  // A flag of its own, since 0 is a valid base price and can't mean "not computed yet".
  bool bBasePriceKnown = false;
  // True while this row's price is being computed further up the call chain; meeting it again
  // means a recipe leads back to itself.
  bool bVisiting = false;
};

// The catalogue of the current items table, indexed by key. Keys the table lacks read as the
// default row. Built on first use after each load.
struct Catalogue {
  // Covers the keys that getAllKeys yields (101 to 410), so those lookups are a plain index
  // without hashing.
  static constexpr int DIRECT_KEYS = 1000;
  bool bBuilt = false;
  std::vector<CatalogueRow> direct;             // keys 0 .. DIRECT_KEYS - 1
  std::unordered_map<int, CatalogueRow> other;  // any other key the table names
  // Must keep its default values: every unknown key reads it, so a price stored here would be
  // given out for all of them.
  CatalogueRow missing;                         // shared by keys without a record

  CatalogueRow& row(int key) {
    if (key >= 0 && key < DIRECT_KEYS) return direct[static_cast<size_t>(key)];
    const auto it = other.find(key);
    return it == other.end() ? missing : it->second;
  }
};

// The result points into the caller's characters and lives no longer than they do. The casts
// matter because isspace is undefined for negative char values.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths are what make indexing b with a's positions valid below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The kind named by a text, ignoring case and surrounding blanks; Unknown when nothing matches.
Item::Kind kindFromText(std::string_view text) {
  const std::string_view wanted = trimmed(text);
  // Relies on the kinds being numbered 0 to TOTAL_KIND without gaps; a new kind needs TOTAL_KIND
  // raised or its name is never tried. For example " wood " gives Wood.
  for (int i = 0; i <= Item::TOTAL_KIND; ++i) {
    const auto k = static_cast<Item::Kind>(i);
    if (equalsIgnoringCase(trimmed(enums::name(k)), wanted)) return k;
  }
  return Item::Kind::Unknown;
}

Dictionary<int, int> recipeFromNode(const JSONNode& node, bool* pOk) {
  return MyJsonObject::JsonObject2Dic<int, int>(node, true, pOk);
}

// The key a member of the items table is found under: the decimal text of an int, as the lookup
// by key writes it ("101", not "0101" or "+101").
std::optional<int> memberKey(const std::string& name) {
  int key = 0;
  const char* end = name.data() + name.size();
  const auto [p, ec] = std::from_chars(name.data(), end, key);
  // Three ways to be refused: a number too large for int sets ec, "12x" stops before the end, and
  // "0101" parses to 101 but is written back differently.
  if (ec != std::errc() || p != end || std::to_string(key) != name) return std::nullopt;
  return key;
}

// Fills a default row from the record.
void resolveRow(const JSONNode& row, CatalogueRow& r) {
  // A record that is not an object leaves the row at its defaults, just like a missing key.
  if (!row.isObject()) return;
  const JSONNode& kind = row["kind"];
  if (kind.isString()) r.kind = kindFromText(kind.stringView());
  // A missing or non-numeric field falls back quietly here, whereas loadPrototypeData treats the
  // same field as a failure, apart from a missing "output".
  const auto number = [&row](const char* name, int fallback) {
    const JSONNode& v = row[name];
    return v.isNumber() ? v.asInt() : fallback;
  };
  r.price = number("price", 0);
  r.weight = number("weight", 9999);
  r.size = number("size", 9999);
  r.produceSpeed = number("produce_speed", 0);
  r.output = number("output", 1);
  const JSONNode& recipe = row["recipe"];
  if (recipe.isObject()) {
    // No success flag is asked for, so a broken recipe is not reported here; loadPrototypeData
    // does ask and refuses it.
    r.recipe = recipeFromNode(recipe, nullptr);
    for (const auto& [ingredient, count] : *r.recipe) r.ingredients.push_back(ingredient);
  }
  r.mappingBuilding = row["mapping_building"].asString();
}

// Kept apart from catalogue() so that reloadCatalogue can drop the built flag without setting off
// a rebuild.
Catalogue& catalogueStorage() {
  static Catalogue cat;
  return cat;
}

uint64_t& catalogueGenerationCounter() {
  static uint64_t generation = 1;
  return generation;
}

Catalogue& catalogue() {
  Catalogue& cat = catalogueStorage();
  if (cat.bBuilt) return cat;
  cat.direct.clear();
  // Resizing after the clear gives fresh default rows; without the clear, old fields and
  // remembered base prices would survive a reload.
  cat.direct.resize(Catalogue::DIRECT_KEYS);
  cat.other.clear();
  // Set before the table is looked at: if the table is not an object, the catalogue counts as
  // built with default rows and stays so until the next reloadCatalogue.
  cat.bBuilt = true;
  // The catalogue is the resolved form of the run's items table.
  const JSONNode& table = currentGameTables().itemBasicDatas;
  if (!table.isObject()) return cat;
  // The direct rows exist from the start, so a repeated name has to be tracked separately; for
  // other keys try_emplace tells whether the key is new.
  std::vector<bool> seen(Catalogue::DIRECT_KEYS, false);
  for (const auto& [name, node] : table.members()) {
    const std::optional<int> key = memberKey(name);
    if (!key) continue;
    // The lookup by key finds the first member of a name.
    if (*key >= 0 && *key < Catalogue::DIRECT_KEYS) {
      if (seen[static_cast<size_t>(*key)]) continue;
      seen[static_cast<size_t>(*key)] = true;
      resolveRow(node, cat.direct[static_cast<size_t>(*key)]);
    } else if (auto [it, added] = cat.other.try_emplace(*key); added) {
      resolveRow(node, it->second);
    }
  }
  return cat;
}

// Price of one good: the sum of count times base price over its ingredients, or the listed price
// without a recipe, times 2.2 to the power (tier - 1), divided by the output. Say good 201 needs
// two of 101 at 10 and one of 102 at 5, with output 1: 25 * 2.2 gives 55. Ingredient prices
// already carry their own tier factor, so the factors compound along the chain.
int computeBasePrice(int aKey) {
  // The reference survives the recursion below, because a built catalogue neither adds nor moves
  // rows.
  CatalogueRow& row = catalogue().row(aKey);
  if (row.bBasePriceKnown) return row.basePrice;
  if (row.bVisiting) {
    // The table is built without cycles; one would otherwise never end.
    MyUtils::logError("recipe cycle through item " + std::to_string(aKey));
    return 0;
  }
  // Has to be set before the ingredients are priced, or a cycle would recurse without end.
  row.bVisiting = true;
  int value = 0;
  if (row.recipe && !row.recipe->empty()) {
    for (const auto& [ingredient, count] : *row.recipe) {
      value = numeric::addWrap(value, numeric::mulWrap(count, computeBasePrice(ingredient)));
    }
  } else {
    value = row.price;
  }
  const int tier = Item::getTierByKey(aKey);
  const float factor = std::pow(Item::TIER_PRICE_FACTOR, static_cast<float>(tier - 1));
  int output = row.output;
  if (output == 0) {
    // The table never holds it; a good that makes nothing is priced as if it made one.
    MyUtils::logWarning("output of item " + std::to_string(aKey) + " is 0");
    output = 1;
  }
  const float quotient = factor * static_cast<float>(value) / static_cast<float>(output);
  const int price = numeric::roundToInt(static_cast<double>(quotient));
  // Cleared on the way out so that a good used by several recipes is not mistaken for a cycle.
  row.bVisiting = false;
  // Keys without a record share one row: their price (the tier factor times 0) is not kept.
  if (&row != &catalogue().missing) {
    row.basePrice = price;
    row.bBasePriceKnown = true;
  }
  return price;
}

}  // namespace

// --- Catalogue ---

std::shared_ptr<Item> Item::getInstance(int aKey) {
  auto it = std::make_shared<Item>();
  // The key comes first, since init finds the record by it.
  it->key = aKey;
  it->init();
  return it;
}

int Item::getBasePrice(int key) {
  return computeBasePrice(key);
}

void Item::reloadCatalogue() {
  // Only the flag drops now; the rows are replaced at the next lookup, which ends the life of the
  // pointers and references that findPrototypeRecipe and getPrototypeIngredients gave out.
  catalogueStorage().bBuilt = false;
  ++catalogueGenerationCounter();
}

uint64_t Item::catalogueGeneration() {
  return catalogueGenerationCounter();
}

std::string Item::getNameByKey(int aKey) {
  if (aKey <= 0) return MyUtilsLocalization::getString("S_UNKNOWN");
  return MyUtilsLocalization::getString("Item/S_ITEM_NAME_" + std::to_string(aKey));
}

int Item::getTierByKey(int key) {
  return numeric::divInt(key, KEY_FACTOR);
}

// Tiers 1 to 4 hold 40, 30, 20 and 10 goods, 100 in all.
int Item::getTypeNumberByTier(int aTier) {
  return 50 - 10 * aTier;
}

std::vector<int> Item::getAllKeysByTier(int aTier) {
  std::vector<int> keys;
  const int n = getTypeNumberByTier(aTier);
  // Numbers within a tier start at 1, so tier 2 gives 201 to 230. From tier 5 up the count is 0 or
  // less and the list stays empty.
  for (int i = 1; i <= n; ++i) keys.push_back(aTier * KEY_FACTOR + i);
  return keys;
}

std::vector<int> Item::getAllKeys() {
  std::vector<int> keys;
  for (int t = 1; t <= TOTAL_TIER; ++t) {
    const std::vector<int> tierKeys = getAllKeysByTier(t);
    keys.insert(keys.end(), tierKeys.begin(), tierKeys.end());
  }
  return keys;
}

int Item::getRandomKey() {
  return MyUtils::getRandomObjectInList(getAllKeys());
}

int Item::getRandomKeyByTier(int aTier) {
  return MyUtils::getRandomObjectInList(getAllKeysByTier(aTier));
}

bool Item::isCorrectKey(int key) {
  // A range check only: 101 to 499 pass, including keys such as 150 that getAllKeys does not list.
  return key > 100 && key < 500;
}

std::string Item::getWeightDisplayStr(int aWeight, bool, int) {
  return std::to_string(aWeight);
}

std::string Item::getSizeDisplayStr(int aSize, bool, int) {
  return std::to_string(aSize);
}

std::string Item::getSpriteName(int aKey) {
  return "it_" + std::to_string(aKey);
}

std::shared_ptr<engine::Sprite> Item::getSpriteByKey(int aKey) {
  return MyUtilsResources::getSpriteFromSheet(getSpriteName(aKey), Const::SPRITE_SHEET_ITEM);
}

// Reads the given tables directly and not the catalogue, so the result reflects the record as it
// stands, without the getters' fallbacks.
const JSONNode& Item::getPrototypeData(int aKey, const std::string& paramKey, const GameTables& tables) {
  const JSONNode& row = tables.getItemBasicData(aKey);
  if (!row.isObject()) return JSONNode::none();
  return row[paramKey];
}

Item::Kind Item::getPrototypeKind(int key) {
  return catalogue().row(key).kind;
}

int Item::getPrototypePrice(int key) {
  return catalogue().row(key).price;
}

int Item::getPrototypeWeight(int key) {
  return catalogue().row(key).weight;
}

int Item::getPrototypeSize(int key) {
  return catalogue().row(key).size;
}

int Item::getPrototypeProduceSpeed(int key) {
  return catalogue().row(key).produceSpeed;
}

int Item::getPrototypeOutput(int key) {
  return catalogue().row(key).output;
}

std::optional<Dictionary<int, int>> Item::getPrototypeRecipe(int key) {
  return catalogue().row(key).recipe;
}

const Dictionary<int, int>* Item::findPrototypeRecipe(int key) {
  const std::optional<Dictionary<int, int>>& recipe = catalogue().row(key).recipe;
  return recipe ? &*recipe : nullptr;
}

const std::vector<int>& Item::getPrototypeIngredients(int key) {
  return catalogue().row(key).ingredients;
}

std::string Item::getPrototypeMappingBuilding(int key) {
  return catalogue().row(key).mappingBuilding;
}

// --- One good ---

void Item::init() {
  // After a failed load the price is left as loadPrototypeData set it, instead of being replaced
  // by a base price.
  if (loadPrototypeData()) price = getBasePrice(key);
}

// Fills this item from its record and tells whether that worked. Reading stops at the first bad
// member, and fields read before it keep their new values even though the result is false.
bool Item::loadPrototypeData(const GameTables& tables) {
  if (key == 0) return false;
  const JSONNode& row = tables.getItemBasicData(key);
  if (row.isObject()) {
    JsonRead r(row);
    std::string kindText;
    r.get("kind", kindText);
    // Without this check a missing kind would overwrite the current one with Unknown, since
    // kindText would still be empty.
    if (r.ok()) kind = kindFromText(kindText);
    r.get("price", price).get("weight", weight).get("size", size).get("produce_speed", produceSpeed);
    // The output is optional: asking first keeps a missing one from counting as a failure, and
    // outputNum then keeps its value, 1 on a new item.
    if (r.ok() && r.has("output")) r.get("output", outputNum);
    // A recipe object is required here, unlike in resolveRow; a good without ingredients needs an
    // empty one to load.
    const JSONNode& recipeNode = r.object("recipe");
    if (!r.ok()) {
      logError("get exception: " + r.error());
      return false;
    }
    bool ok = true;
    recipe = recipeFromNode(recipeNode, &ok);
    if (!ok) {
      logError("get exception: the recipe is broken");
      return false;
    }
    return true;
  }
  logWarning("cannot get item basic data! type: " + std::to_string(key));
  // The table has no record for the key, so the catalogue's fallbacks and a fixed recipe fill the
  // item; the false result still tells the caller that nothing was found.
  price = getPrototypePrice(key);
  weight = getPrototypeWeight(key);
  size = getPrototypeSize(key);
  produceSpeed = getPrototypeProduceSpeed(key);
  recipe.clear();
  recipe.set(101, 40);
  recipe.set(102, 30);
  recipe.set(103, 20);
  recipe.set(104, 10);
  return false;
}

std::string Item::getRecipeString() const {
  if (recipe.empty()) return "";
  std::string s = "[";
  bool first = true;
  for (const auto& [ingredient, count] : recipe) {
    if (!first) s += ", ";
    first = false;
    s += getNameByKey(ingredient) + ": " + std::to_string(count);
  }
  return s + "]";
}

// Multiplies value per weight, value per size, a shape factor and a production factor. With price
// 100, weight 20, size 10, speed 100 and output 1 these are 10, 10, 1 and 1, and the overall
// factor 0.25 makes the score 25.
float Item::calculateScore(bool bShowLog) const {
  if (bShowLog) {
    log(">>> price: " + std::to_string(price) + ", weight: " + std::to_string(weight) +
        ", size: " + std::to_string(size) + ", produceSpeed: " + std::to_string(produceSpeed));
  }
  const float weightScore = static_cast<float>(price) / static_cast<float>(weight) * 2.0f;
  const float sizeScore = static_cast<float>(price) / static_cast<float>(size);
  // Highest, at 1, when size is half the weight. The small exponent keeps the penalty mild: a
  // difference of 9 gives 0.1 to the power 0.05, about 0.89.
  const float diffFactor =
      std::pow(1.0f / (std::fabs(static_cast<float>(weight) * 0.5f - static_cast<float>(size)) + 1.0f),
               SIZE_WEIGHT_DIFF_FACTOR);
  const int speedOutput = numeric::mulWrap(produceSpeed, outputNum);
  const float produceScore = std::pow(static_cast<float>(speedOutput) * 0.01f, PRODUCE_SPEED_SCORE_FACTOR);
  const float score = weightScore * sizeScore * diffFactor * produceScore * OVERALL_SCORE_FACTOR;
  if (bShowLog) {
    log("sizeScoreFactor: " + MyUtils::formatFloat(sizeScore) + ", weightScoreFactor: " +
        MyUtils::formatFloat(weightScore) + ", sizeWeightDiffFactor: " + MyUtils::formatFloat(diffFactor) +
        ", produceSpScoreFactor: " + MyUtils::formatFloat(produceScore));
  }
  return score;
}

std::string Item::ToString() const {
  return "[Item][" + std::to_string(key) + "] kind: " + enums::toString(kind) +
         ", price: " + std::to_string(price) + ", weight: " + std::to_string(weight) +
         ", size: " + std::to_string(size) + ", produceSpeed: " + std::to_string(produceSpeed) +
         ", recipe: " + MyUtils::buildDicString(recipe) + ", outputNum: " + std::to_string(outputNum);
}

// Only the key is saved; parseJSON rebuilds the other fields from the current tables, so a changed
// table also changes goods loaded from old records.
JSONNode Item::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("key", JSONNode(key));
  return obj;
}

bool Item::parseJSON(const JSONNode& obj) {
  JsonRead r(obj);
  r.get("key", key);
  if (!r.ok()) return r.fail();
  // The outcome of init is not passed on: a key without a record still parses as true, with the
  // fallback values in place.
  init();
  return true;
}

void Item::log(const std::string& str) const {
  MyUtils::log("[" + name() + "] >>> " + str);
}
void Item::logWarning(const std::string& str) const {
  MyUtils::logWarning("[" + name() + "] >>> " + str);
}
void Item::logError(const std::string& str) const {
  MyUtils::logError("[" + name() + "] >>> " + str);
}
