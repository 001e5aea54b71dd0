// The sprites of the model records, each looked up by its sprite name in the record's sheet.
#include "core/const.h"
#include "core/utils_resources.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world/item.h"

namespace {
std::shared_ptr<engine::Sprite> fromSheet(const std::string& name, const std::string& sheet) {
  // A record without a sprite name yields null here and no sheet is searched.
  if (name.empty()) return nullptr;
  return MyUtilsResources::getSpriteFromSheet(name, sheet);
}
// Built during this file's static initialisation, so the sprite functions must not be called from
// static initialisers elsewhere.
const std::string kMainAtlas = "main_atlas";
}  // namespace

std::shared_ptr<engine::Sprite> Carriage::sprite() const {
  return fromSheet(getSpriteName(style, 1), kMainAtlas);
}

std::vector<std::shared_ptr<engine::Sprite>> Carriage::getAnimationSprites() const {
  // Holds two entries in frame order, and the first is the same lookup as sprite(). An entry is
  // null when its name is empty, so callers should test each one.
  return {fromSheet(getSpriteName(style, 1), kMainAtlas), fromSheet(getSpriteName(style, 2), kMainAtlas)};
}

std::shared_ptr<engine::Sprite> Creature::getSprite() const {
  return fromSheet(getSpriteName(), Const::SPRITE_SHEET_CREATURE);
}

std::shared_ptr<engine::Sprite> Buff::getSprite(Type aType) {
  return fromSheet(getSpriteName(aType), kMainAtlas);
}

// The type is ignored: all coupons share one sprite.
std::shared_ptr<engine::Sprite> Coupon::getSprite(Type) {
  return fromSheet(getSpriteName(), kMainAtlas);
}

std::shared_ptr<engine::Sprite> Building::getSpriteByType(Type aType, int index, int aStyle, int aItemKey) {
  return fromSheet(getSpriteNameByType(aType, index, aStyle, aItemKey), Const::SPRITE_SHEET_VILLAGE);
}

std::shared_ptr<engine::Sprite> Building::getItemSprite() const {
  // Keys start above 0, so a building without an item gives null.
  return _itemKey > 0 ? Item::getSpriteByKey(_itemKey) : nullptr;
}
