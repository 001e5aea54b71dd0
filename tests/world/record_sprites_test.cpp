// The model records find their pictures in the generated sheets.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "world/buff.h"
#include "world/building.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/creature.h"
#include "world_test_support.h"

namespace {

// Checks that carriages, creatures, buffs, coupons and buildings find a picture once the generated
// asset folder is the sheets' search root. The fixture clears the static sheet state on both sides
// of each test, so sheets and roots don't carry over.
class RecordSpritesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Unloading and clearing come before the one root is added, so a sprite can't be answered from
    // sheets or folders registered earlier.
    engine::SpriteSheets::unloadAll();
    engine::SpriteSheets::clearSearchRoots();
    engine::SpriteSheets::addSearchRoot(WM_GENERATED_ASSETS_DIR);
  }
  void TearDown() override {
    engine::SpriteSheets::unloadAll();
    engine::SpriteSheets::clearSearchRoots();
    WorldTest::TearDown();
  }
};

TEST_F(RecordSpritesTest, EveryRecordKindResolvesItsSprite) {
  auto carriage = Carriage::getInstance(Cell{5, 5}, 1);
  ASSERT_TRUE(carriage);
  ASSERT_TRUE(carriage->sprite());
  EXPECT_EQ(carriage->sprite()->name, "carriage_t1_1");
  const auto frames = carriage->getAnimationSprites();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(frames[0] && frames[1]);

  for (int key : {101, 512, 812, 9001, 9012}) {
    auto c = Creature::getInstance(key, Creature::Rarity::Normal);
    ASSERT_TRUE(c) << key;
    EXPECT_TRUE(c->getSprite()) << c->getSpriteName();
  }
  for (Buff::Type t : {Buff::Type::Exp_More, Buff::Type::Popular_Item, Buff::Type::Build_Cheaper,
                       Buff::Type::Reclaim_Cheaper, Buff::Type::Extra_Profit, Buff::Type::Lucky_Bless})
    EXPECT_TRUE(Buff::getSprite(t)) << Buff::getSpriteName(t);
  EXPECT_TRUE(Coupon::getSprite(Coupon::Type::Tavern));

  EXPECT_TRUE(Building::getSpriteByType(Building::Type::Market, 0, 2, 0));
  EXPECT_TRUE(Building::getSpriteByType(Building::Type::Hall, 2, 1, 0));
  // The negative case shows that the lookup can fail, so the building checks above don't pass
  // merely because something is returned for any type.
  EXPECT_FALSE(Building::getSpriteByType(Building::Type::Unknown, 0, 0, 0));
}

}  // namespace
