/*
 * Checks the promises a slot pool makes to its callers. A key pairs a slot with a generation, so
 * releasing the slot ends the key for good, even once that slot is handed out again. Growth must
 * not move stored values, and release must let go of what a slot held.
 */
#include "engine/slot_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::SlotKey;
using engine::SlotPool;

TEST(SlotPoolTest, AFreedSlotIsReusedAndItsOldKeyReadsAsEnded) {
  SlotPool<std::string> pool;
  const SlotKey a = pool.acquire();
  const SlotKey b = pool.acquire();
  pool[a.slot] = "salt";
  EXPECT_TRUE(pool.current(a));
  EXPECT_EQ(pool.live(), 2u);

  pool.release(a.slot);
  EXPECT_FALSE(pool.current(a));
  EXPECT_EQ(pool.find(a.slot, a.gen), nullptr);
  EXPECT_EQ(pool.live(), 1u);

  // The freed slot comes back fresh under a new generation; the old key stays ended.
  const SlotKey c = pool.acquire();
  EXPECT_EQ(c.slot, a.slot);
  EXPECT_NE(c.gen, a.gen);
  EXPECT_TRUE(pool[c.slot].empty());
  EXPECT_FALSE(pool.current(a));
  EXPECT_TRUE(pool.current(b));
  EXPECT_EQ(pool.size(), 2u);
}

TEST(SlotPoolTest, GenerationZeroAndUnknownSlotsNameNothing) {
  SlotPool<int> pool;
  EXPECT_FALSE(pool.current(SlotKey{}));
  const SlotKey k = pool.acquire();
  // The slot is live here, so the zero generation alone must make the check fail.
  EXPECT_FALSE(pool.current(k.slot, 0));
  EXPECT_FALSE(pool.current(k.slot + 1, k.gen));
}

TEST(SlotPoolTest, ValuesStayWhereTheyAreWhileThePoolGrows) {
  SlotPool<int> pool;
  const SlotKey first = pool.acquire();
  int* held = &pool[first.slot];
  *held = 7;
  for (int i = 0; i < 1000; ++i) (void)pool.acquire();
  // Storage that relocated its elements while growing would leave the held pointer dangling.
  EXPECT_EQ(held, pool.find(first.slot, first.gen));
  EXPECT_EQ(*held, 7);
}

TEST(SlotPoolTest, ReleaseDropsWhatTheSlotHeld) {
  SlotPool<std::shared_ptr<int>> pool;
  auto value = std::make_shared<int>(3);
  const SlotKey k = pool.acquire();
  pool[k.slot] = value;
  EXPECT_EQ(value.use_count(), 2);
  pool.release(k.slot);
  // The count drops at release, not at the slot's next use.
  EXPECT_EQ(value.use_count(), 1);
}

}  // namespace
