// Small world records: quests, notes, map events, armies and their saved forms.
#include <gtest/gtest.h>

#include "core/localization_manager.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/map_event.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/village.h"
#include "world_test_support.h"

namespace {

// Exercises quests, notes, map events, armies and loot spots, both alone and through the shared
// GameData instance. Records are built, changed and compared with expected values, and several are
// rebuilt from their JSON to see that the saved form holds them. Quest generation depends on the
// villages and map events in GameData, so the tests that need a known world reset it first.
class RecordsTest : public WorldTest {};

TEST_F(RecordsTest, QuestProgressAndReward) {
  // The pairs fit 3 crystals per 100 difficulty with halves rounded to the even number: 50 gives
  // 1.5 and so 2, 150 gives 4.5 and so 4, and 117 gives 3.51 and so 4. Plain rounding up of halves
  // would turn 150 into 5.
  struct Reward {
    int difficulty;
    int crystals;
  };
  for (const Reward& r :
       {Reward{50, 2}, Reward{83, 2}, Reward{100, 3}, Reward{117, 4}, Reward{150, 4}, Reward{200, 6}}) {
    Quest q;
    q.difficulty = r.difficulty;
    EXPECT_EQ(q.getReward(), r.crystals) << r.difficulty;
  }
  Quest q;
  q.type = Quest::Type::Purchase;
  q.targetNum = 10;
  q.progress = 3;
  // Amounts of zero or less are refused and leave the progress at 3.
  EXPECT_FALSE(q.increaseProgress(0, true));
  EXPECT_FALSE(q.increaseProgress(-3, true));
  // Taking 5 from 3 stops at 0; a negative progress would make the next 10 fall short of the
  // target.
  q.decreaseProgress(5);
  EXPECT_EQ(q.progress, 0);
  EXPECT_TRUE(q.increaseProgress(10, true));
  EXPECT_TRUE(q.bHasNotified);
  // Falling from 10 to 9 leaves the quest incomplete again and clears the flag, so a later
  // completion can be notified anew.
  q.decreaseProgress(1);
  EXPECT_FALSE(q.bHasNotified);
  Quest zero;
  zero.targetNum = 0;
  zero.progress = 0;
  EXPECT_TRUE(zero.isCompleted());  // a target of 0 is complete at once
  // The percentage stays 0 although the quest is complete, which avoids dividing by the target of
  // 0. Completion must therefore be asked of isCompleted(), not read from the percentage.
  EXPECT_EQ(zero.getCompletePercent(), 0.0f);
}

// A quest without extra information shows nothing in its place, in every language, even after a
// lookup that filled that place with something else.
TEST_F(RecordsTest, QuestDescriptionsFillEveryPlaceholder) {
  GameData::reset();
  Quest dungeon;
  dungeon.type = Quest::Type::Explore_Dungeon;
  dungeon.extraInfo = "(3, 4)";
  for (const std::string lang : {"en", "zh-TW", "zh-CN", "ja", "ko"}) {
    LocalizationManager::setLanguage(lang);
    for (Quest::Type t : {Quest::Type::Purchase, Quest::Type::Build, Quest::Type::Upgrade}) {
      for (bool bAfterOther : {false, true}) {
        if (bAfterOther) (void)dungeon.desc();
        Quest q;
        q.type = t;
        q.targetKey = t == Quest::Type::Purchase ? 101 : 1;
        q.targetNum = 3;
        const std::string d = q.desc();
        // An opening "{[" left in the text would be a placeholder that nothing filled.
        EXPECT_EQ(d.find("{["), std::string::npos) << lang << ": " << d;
        EXPECT_EQ(d.find("(3, 4)"), std::string::npos) << lang << ": " << d;
      }
    }
  }
  // The language is shared by the whole process, and other tests expect English texts.
  LocalizationManager::setLanguage("en");
}

TEST_F(RecordsTest, QuestSizedToItsVillage) {
  GameData::reset();
  // Quests name villages counting from 1, so villages[0] is the village of the quests made below
  // with number 1.
  auto v = GameData::Instance->villages[0];
  v->clearQuest();
  // Generation isn't tied to exact results here; many runs check the bounds that each quest has to
  // keep.
  for (int run = 0; run < 30; ++run) {
    for (Quest::Type t :
         {Quest::Type::Purchase, Quest::Type::Build, Quest::Type::Upgrade, Quest::Type::Remove_Wild,
          Quest::Type::Hire, Quest::Type::Explore_Dungeon, Quest::Type::Unlock_Item}) {
      auto q = Quest::getInstance(t, 1);
      EXPECT_GE(q->difficulty, 50);
      EXPECT_LE(q->difficulty, 200);
      EXPECT_FALSE(q->guid().empty());
      // Without map events an exploration quest becomes a purchase.
      if (t == Quest::Type::Explore_Dungeon) {
        EXPECT_EQ(q->type, Quest::Type::Purchase);
      }
      if (q->type == Quest::Type::Purchase) {
        EXPECT_TRUE(q->targetKey == 0 || v->isItemUnlocked(q->targetKey));
      }
    }
  }
  auto ev = MapEvent::getInstance(MapEvent::Type::Cave);
  ev->axis = Cell{3, 4};
  // With an event on the map the exploration quest keeps its type. It takes the event's guid as
  // its target and the cell as its text, and marks the event as belonging to a quest.
  GameData::Instance->addMapEvent(ev);
  auto q = Quest::getInstance(Quest::Type::Explore_Dungeon, 1);
  EXPECT_EQ(q->type, Quest::Type::Explore_Dungeon);
  EXPECT_EQ(q->targetGuid, ev->guid());
  EXPECT_EQ(q->extraInfo, "(3, 4)");
  EXPECT_TRUE(ev->bIsQuest);
  auto back = Quest::getInstanceFromJSON(q->toJSON());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->toJSON().dump(), q->toJSON().dump());
  // An object without quest data gives no quest at all, so callers have to check for null.
  EXPECT_EQ(Quest::getInstanceFromJSON(JSONNode::object()), nullptr);
}

TEST_F(RecordsTest, NotesAndTheirForms) {
  engine::Clock::setFixedUnix(1767261600);  // 10:00
  auto early = Note::getInstance(Note::Type::Quest, "q-a");
  engine::Clock::setFixedUnix(1767265200);  // 11:00
  auto late = Note::getInstance(Note::Type::Recipe, "v-b");
  // Later notes sort first: the 11:00 note compares as less than the 10:00 one. Comparing with
  // null gives 0.
  EXPECT_LT(late->compareTo(early.get()), 0);
  EXPECT_GT(early->compareTo(late.get()), 0);
  EXPECT_EQ(early->compareTo(nullptr), 0);
  EXPECT_FALSE(early->toJSON().has("targetGuid"));
  auto back = Note::getInstanceFromJSON(late->toJSON());
  EXPECT_EQ(back->guid(), "v-b");
  EXPECT_EQ(back->toJSON().dump(), late->toJSON().dump());
  Quest q;
  q.setGuid("g");
  EXPECT_EQ(Note::getGuidByQuest(&q), "q-g");
  EXPECT_FALSE(Note::getGuidByQuest(nullptr).has_value());
  for (int i = 0; i < 200; ++i) EXPECT_GT(Notification::generateIdentifier(), 0);
}

TEST_F(RecordsTest, MapEventsAndArmies) {
  JSONNode node;
  // Only the type is given. The event still gets a guid of its own, and the cell -9999, -9999
  // stands for having no place, since 0, 0 could be a real cell.
  ASSERT_TRUE(JSONNode::parse(R"({"type": 2})", node));
  auto ev = MapEvent::getInstanceFromJSON(node);
  EXPECT_FALSE(ev->guid().empty());
  EXPECT_EQ(ev->axis, (Cell{-9999, -9999}));
  EXPECT_EQ(ev->creatureKey, 0);
  EXPECT_FALSE(ev->bIsQuest);
  EXPECT_EQ(MapEvent::getRewardName(MapEvent::Type::Maze), Coupon::getNameByType(Coupon::Type::Popular_Item));
  EXPECT_FALSE(MapEvent::getRewardName(MapEvent::Type::Unknown).has_value());
  EXPECT_FALSE(MapEvent::getRewardName(static_cast<MapEvent::Type>(6)).has_value());

  // The numbers fit ten times the fourth root of the level, less 6: level 16 gives 10 x 2 - 6 =
  // 14, and level 100 gives 25.6, rounded to 26. Level 0 gives -6, so the result isn't held at
  // zero.
  struct Case {
    int lv;
    int n;
  };
  for (const Case& c : {Case{1, 4}, Case{16, 14}, Case{100, 26}, Case{625, 44}, Case{0, -6}})
    EXPECT_EQ(HumanArmy::decideNumber(c.lv), c.n) << c.lv;

  auto army = HumanArmy::getInstance(2);
  EXPECT_EQ(army->enemyList.size(), 4u);  // average level 1
  std::vector<std::shared_ptr<Carriage>> cars;
  for (int i = 0; i < 5; ++i) cars.push_back(std::make_shared<Carriage>());
  // An army takes four carriages at most. The fifth is refused until one leaves, which shows that
  // removal frees the place.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(army->addFightingCarriage(cars[i]));
  EXPECT_FALSE(army->addFightingCarriage(cars[4]));
  EXPECT_TRUE(army->removeFightingCarriage(cars[1]));
  EXPECT_TRUE(army->addFightingCarriage(cars[4]));

  auto spot = MapLootSpot::getInstance(Cell{7, 8});
  spot->itemDic.set(101, 3);
  spot->itemWorthDic.set(101, 90);
  spot->enemyList = army->enemyList;
  auto back = MapLootSpot::getInstanceFromJSON(spot->toJSON());
  EXPECT_EQ(back->axis, (Cell{7, 8}));
  ASSERT_EQ(back->enemyList.size(), 4u);
  EXPECT_EQ(back->enemyList[0]->guid(), "1001");
  EXPECT_EQ(back->itemWorthDic.get(101, 0), 90);
}

}  // namespace
