/*
 * Checks a component's text form and that dataObj can hold an arbitrary object and be emptied.
 */
#include "core/my_cust_value.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/harness.h"

TEST(MyCustValue, HoldsAnyObjectAndWritesItsTextForm) {
  engine::testing::Harness h;
  engine::GameObject& card = engine::GameObject::create("Card");
  MyCustValue& v = card.addComponent<MyCustValue>();
  v.num1 = 1, v.num2 = -2, v.num4 = 40;
  v.str1 = "a", v.str3 = "c";
  // num3, str2 and str4 were not set, so they show as 0 and empty text.
  EXPECT_EQ(v.ToString(), "[MyCustValue] num: [1,-2,0,40], string: [a,,c,]");
  auto held = std::make_shared<int>(7);
  v.dataObj = held;
  EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(v.dataObj), 7);
  v.dataObj.reset();
  EXPECT_FALSE(v.dataObj.has_value());
}
