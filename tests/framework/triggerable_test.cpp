/*
 * Runs a pausable, self-polling collectable through simulated time and reads back its flags,
 * counters and sprite alpha. Coin counts polls but still forwards them to the base class, whereas
 * its collect hook only counts, so removal of the object comes from the base.
 */
#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/collectable.h"
#include "framework_test_support.h"

namespace {

using fwtest::FrameworkTest;

class Coin : public CollectableObject {
 public:
  int detects = 0;
  int collected = 0;
  bool detect() override {
    ++detects;
    return CollectableObject::detect();
  }
  void OnCollect(engine::GameObject*) override { ++collected; }
};

TEST_F(FrameworkTest, PausedTriggerDimsForItsDurationThenComesBack) {
  engine::GameObject& obj = engine::GameObject::create("Coin");
  obj.setActive(false);
  auto& sr = obj.addComponent<engine::SpriteRenderer>();
  auto& coin = obj.addComponent<Coin>();
  coin.bDetectBySelf = true;
  coin.bAdjustPauseDisplay = true;
  obj.setActive(true);
  coin.setTriggerFlag(true);
  coin.pauseTrigger();
  EXPECT_FLOAT_EQ(sr.color.a, 0.5f);
  EXPECT_FALSE(coin.isTriggerable());
  // The two runs bracket the end of the pause: at 6.9 s it still holds, at 7.1 s it is over.
  run(6.9);
  EXPECT_FALSE(coin.isTriggerable());
  run(0.2);
  EXPECT_TRUE(coin.isTriggerable());
  EXPECT_FLOAT_EQ(sr.color.a, 1.0f);

  obj.setActive(false);
  coin.pauseTrigger();  // warns, changes nothing
  EXPECT_TRUE(coin.isTriggerable());
}

TEST_F(FrameworkTest, PollingSpendsTheBankedTimeOneIntervalPerStep) {
  engine::GameObject& obj = engine::GameObject::create("Coin");
  auto& coin = obj.addComponent<Coin>();
  coin.bDetectBySelf = true;
  run(1.0, 0.02);
  EXPECT_EQ(coin.detects, 0);
  coin.setTriggerFlag(true);
  // The second before the flag was set made no polls but banked its time. Ten steps then change
  // the bank by 10 * (0.02 - 0.05) = -0.3, so it is still not used up.
  const float banked = coin.detectElaspedTime;
  run(0.2, 0.02);
  // Each step adds 0.02 and spends 0.05 while the bank lasts: one poll in each step at first.
  EXPECT_EQ(coin.detects, 10);
  EXPECT_LT(coin.detectElaspedTime, banked);
}

TEST_F(FrameworkTest, CollectableIsCollectedOnceAndGoes) {
  engine::GameObject& obj = engine::GameObject::create("Coin");
  auto& coin = obj.addComponent<Coin>();
  engine::Ref<engine::GameObject> ref(obj);
  coin.onTriggered(nullptr);
  EXPECT_EQ(coin.collected, 1);
  run(0.02);
  EXPECT_FALSE(ref);
}

}  // namespace
