#include "world/item.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "core/localization_utils.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "core/utils_resources.h"
#include "world/game_manager.h"
#include "world/json_read.h"

namespace {

// Base prices and recipes of the current items table, filled on first use of each key.
struct PriceCache {
  std::unordered_map<int, int> prices;
  std::unordered_map<int, std::optional<Dictionary<int, int>>> recipes;
  std::unordered_set<int> visiting;
};
PriceCache& priceCache() {
  static PriceCache cache;
  return cache;
}

const JSONNode& itemRecord(int key) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return JSONNode::none();
  return gm->getItemBasicData(key);
}

std::string trimmedLower(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The kind named by a text, ignoring case and surrounding blanks; Unknown when nothing matches.
Item::Kind kindFromText(std::string_view text) {
  const std::string wanted = trimmedLower(text);
  for (int i = 0; i <= Item::TOTAL_KIND; ++i) {
    const auto k = static_cast<Item::Kind>(i);
    if (trimmedLower(enums::name(k)) == wanted) return k;
  }
  return Item::Kind::Unknown;
}

Dictionary<int, int> recipeFromNode(const JSONNode& node, bool* pOk) {
  return MyJsonObject::JsonObject2Dic<int, int>(node, true, pOk);
}

int computeBasePrice(int aKey) {
  PriceCache& cache = priceCache();
  if (const auto it = cache.prices.find(aKey); it != cache.prices.end()) return it->second;
  if (!cache.visiting.insert(aKey).second) {
    // The table is built without cycles; one would otherwise never end.
    MyUtils::logError("recipe cycle through item " + std::to_string(aKey));
    return 0;
  }
  int value = 0;
  const std::optional<Dictionary<int, int>> recipe = Item::getPrototypeRecipe(aKey);
  if (recipe && !recipe->empty()) {
    for (const auto& [ingredient, count] : *recipe) {
      value = numeric::addWrap(value, numeric::mulWrap(count, computeBasePrice(ingredient)));
    }
  } else {
    value = Item::getPrototypePrice(aKey);
  }
  const int tier = Item::getTierByKey(aKey);
  const float factor = std::pow(Item::TIER_PRICE_FACTOR, static_cast<float>(tier - 1));
  int output = Item::getPrototypeOutput(aKey);
  if (output == 0) {
    // The table never holds it; a good that makes nothing is priced as if it made one.
    MyUtils::logWarning("output of item " + std::to_string(aKey) + " is 0");
    output = 1;
  }
  const float quotient = factor * static_cast<float>(value) / static_cast<float>(output);
  const int price = numeric::roundToInt(static_cast<double>(quotient));
  cache.visiting.erase(aKey);
  cache.prices[aKey] = price;
  return price;
}

}  // namespace

// --- Catalogue ---

std::shared_ptr<Item> Item::getInstance(int aKey) {
  auto it = std::make_shared<Item>();
  it->key = aKey;
  it->init();
  return it;
}

int Item::getBasePrice(int key) {
  return computeBasePrice(key);
}

void Item::reloadCatalogue() {
  priceCache().prices.clear();
  priceCache().recipes.clear();
  priceCache().visiting.clear();
}

std::string Item::getNameByKey(int aKey) {
  if (aKey <= 0) return MyUtilsLocalization::getString("S_UNKNOWN");
  return MyUtilsLocalization::getString("Item/S_ITEM_NAME_" + std::to_string(aKey));
}

int Item::getTierByKey(int key) {
  return numeric::divInt(key, KEY_FACTOR);
}

int Item::getTypeNumberByTier(int aTier) {
  return 50 - 10 * aTier;
}

std::vector<int> Item::getAllKeysByTier(int aTier) {
  std::vector<int> keys;
  const int n = getTypeNumberByTier(aTier);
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

const JSONNode& Item::getPrototypeData(int aKey, const std::string& paramKey) {
  const JSONNode& row = itemRecord(aKey);
  if (!row.isObject()) return JSONNode::none();
  return row[paramKey];
}

const JSONNode& Item::prototypeMember(int key, const char* name) {
  return getPrototypeData(key, name);
}

Item::Kind Item::getPrototypeKind(int key) {
  const JSONNode& v = prototypeMember(key, "kind");
  return v.isString() ? kindFromText(v.stringView()) : Kind::Unknown;
}

int Item::getPrototypePrice(int key) {
  const JSONNode& v = prototypeMember(key, "price");
  return v.isNumber() ? v.asInt() : 0;
}

int Item::getPrototypeWeight(int key) {
  const JSONNode& v = prototypeMember(key, "weight");
  return v.isNumber() ? v.asInt() : 9999;
}

int Item::getPrototypeSize(int key) {
  const JSONNode& v = prototypeMember(key, "size");
  return v.isNumber() ? v.asInt() : 9999;
}

int Item::getPrototypeProduceSpeed(int key) {
  const JSONNode& v = prototypeMember(key, "produce_speed");
  return v.isNumber() ? v.asInt() : 0;
}

int Item::getPrototypeOutput(int key) {
  const JSONNode& v = prototypeMember(key, "output");
  return v.isNumber() ? v.asInt() : 1;
}

std::optional<Dictionary<int, int>> Item::getPrototypeRecipe(int key) {
  auto& recipes = priceCache().recipes;
  if (const auto it = recipes.find(key); it != recipes.end()) return it->second;
  const JSONNode& v = prototypeMember(key, "recipe");
  std::optional<Dictionary<int, int>> recipe;
  if (v.isObject()) recipe = recipeFromNode(v, nullptr);
  recipes.emplace(key, recipe);
  return recipe;
}

std::string Item::getPrototypeMappingBuilding(int key) {
  return prototypeMember(key, "mapping_building").asString();
}

// --- One good ---

void Item::init() {
  if (loadPrototypeData()) price = getBasePrice(key);
}

bool Item::loadPrototypeData() {
  if (key == 0) return false;
  const JSONNode& row = itemRecord(key);
  if (row.isObject()) {
    JsonRead r(row);
    std::string kindText;
    r.get("kind", kindText);
    if (r.ok()) kind = kindFromText(kindText);
    r.get("price", price).get("weight", weight).get("size", size).get("produce_speed", produceSpeed);
    if (r.ok() && r.has("output")) r.get("output", outputNum);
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

float Item::calculateScore(bool bShowLog) const {
  if (bShowLog) {
    log(">>> price: " + std::to_string(price) + ", weight: " + std::to_string(weight) +
        ", size: " + std::to_string(size) + ", produceSpeed: " + std::to_string(produceSpeed));
  }
  const float weightScore = static_cast<float>(price) / static_cast<float>(weight) * 2.0f;
  const float sizeScore = static_cast<float>(price) / static_cast<float>(size);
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

JSONNode Item::toJSON() const {
  JSONNode obj = JSONNode::object();
  obj.set("key", JSONNode(key));
  return obj;
}

bool Item::parseJSON(const JSONNode& obj) {
  JsonRead r(obj);
  r.get("key", key);
  if (!r.ok()) return r.fail();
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
