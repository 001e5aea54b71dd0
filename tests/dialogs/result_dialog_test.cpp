// The result window: what was received, in ascending key order with the right icons and amounts,
// titled by its mode; nothing shown for amounts below one, and no window without a dictionary.
#include "dialogs/result_dialog.h"

#include <gtest/gtest.h>

#include "core/const.h"
#include "core/my_utils.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "scenes/map/map_scene.h"
#include "scenes/title_test_support.h"
#include "world/coupon.h"
#include "world/item.h"
#include "world/temp_data.h"

namespace {

using Mode = ResultDialog::WorkingMode;

class ResultDialogTest : public titletest::GameScenesTest {
 protected:
  ResultDialog& open() {
    start("MapScene");
    // Runs the scene for a moment before its instance and its result window are looked up.
    h().advance(0.2, 0.05);
    MapScene* s = MapScene::Instance.get();
    EXPECT_NE(s, nullptr);
    ResultDialog* d = s ? s->resultDlg.get() : nullptr;
    EXPECT_NE(d, nullptr);
    return *d;
  }
  // Replaces the shared dictionary with a fresh one, so no entry of an earlier fill survives. Call
  // it before show, which takes its content from there; the entries go in as listed.
  static void fill(std::initializer_list<std::pair<int, int>> entries) {
    TempData& td = *TempData::Instance();
    td.tmpResultDic.emplace();
    for (const auto& [k, v] : entries) td.tmpResultDic->set(k, v);
  }
  // A copy of what one block displays, so comparisons don't depend on the game objects staying
  // alive.
  struct Block {
    std::string sprite;
    bool bNumber;
    std::string number;
  };
  static std::vector<Block> blocks(ResultDialog& d) {
    std::vector<Block> out;
    for (engine::GameObject* b : d.displayPanel->children()) {
      // Inactive children are not on display and don't count as blocks.
      if (!b->activeSelf()) continue;
      Block blk;
      if (auto* img = b->findChild("Image")->getComponent<engine::Image>(); img && img->sprite)
        blk.sprite = img->sprite->name;
      engine::GameObject* num = b->findChild("Number");
      // Gold, crystal and experience blocks hide this label, so whether it is active is recorded
      // apart from its text.
      blk.bNumber = num->activeSelf();
      if (auto* t = num->getComponent<engine::Text>()) blk.number = t->text();
      out.push_back(blk);
    }
    return out;
  }
};

TEST_F(ResultDialogTest, AChestShowsItsContentInKeyOrderWithIconsAndAmounts) {
  ResultDialog& d = open();
  const int coupon = Coupon::getKey(Coupon::Type::Exp_More);
  // Keys are given out of order on purpose, and 203 has amount 0: seven entries must become six
  // blocks, with 101 ahead of 305.
  fill({{305, 3},
        {Const::GOLD_KEY, 500},
        {101, 12},
        {coupon, 1},
        {203, 0},
        {Const::CRYSTAL_KEY, 7},
        {Const::RESULT_EXP_BLOCK_KEY, 40}});
  ASSERT_TRUE(d.show(Mode::Open_Chest, 0.0f));
  h().advance(0.5, 0.01);
  EXPECT_EQ(d.lblTitle->text(), MyUtils::getString("S_RESULT_DLG_TITLE_OPEN_CHEST"));
  const std::vector<Block> got = blocks(d);
  const struct {
    std::string sprite;
    bool bNumber;
    std::string number;
  } want[] = {{Item::getSpriteByKey(101)->name, true, "12"},
              {Item::getSpriteByKey(305)->name, true, "3"},
              {Coupon::getSprite(Coupon::Type::Exp_More)->name, true, "1"},
              {"icon_exp", false, ""},
              {"icon_coin", false, ""},
              {"icon_crystal", false, ""}};
  // Fatal, because the loop below indexes want by the size of got.
  ASSERT_EQ(got.size(), std::size(want));
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].sprite, want[i].sprite);
    EXPECT_EQ(got[i].bNumber, want[i].bNumber);
    // A hidden label's text is left unchecked, since the player can't see it.
    if (want[i].bNumber) {
      EXPECT_EQ(got[i].number, want[i].number);
    }
  }
  // The caller's dictionary keeps its own order.
  EXPECT_EQ(TempData::Instance()->tmpResultDic->begin()->first, 305);
  // The coupon's block wears its type's colour.
  engine::GameObject* couponBlock = d.displayPanel->children()[2];
  const std::string hex = Coupon::getColorHexByType(Coupon::Type::Exp_More);
  // A type without a colour, or with plain white, leaves nothing to tell apart from an untinted
  // image, so the check is skipped.
  if (!hex.empty() && hex != "ffffff") {
    EXPECT_NE(couponBlock->findChild("Image")->getComponent<engine::Image>()->color, engine::Color::white());
  }
}

TEST_F(ResultDialogTest, TheTitleFollowsTheMode) {
  ResultDialog& d = open();
  const std::string explore = MyUtils::getString("S_RESULT_DLG_TITLE_EXPLORE");
  // Order matters: the Unknown case must directly follow an Explore case without a rate, whose
  // title it expects to find still standing. A rate of 0.456 is 45.6 percent and shows rounded as
  // 46%, while a rate of 0 drops the suffix altogether.
  const struct {
    Mode mode;
    float percent;
    std::string title;
  } cases[] = {
      {Mode::Open_Chest, 0.0f, MyUtils::getString("S_RESULT_DLG_TITLE_OPEN_CHEST")},
      {Mode::Unlock_Something, 0.0f, MyUtils::getString("S_RESULT_DLG_TITLE_UNLOCK_SOMETHING")},
      {Mode::Explore, 0.456f,
       explore + " <color=#444><size=14>(" + MyUtils::getString("S_COMPLETED_RATE") +
           ": 46%)</size></color>"},
      {Mode::Explore, 0.0f, explore},
      // Unknown leaves the title of the last window.
      {Mode::Unknown, 0.0f, explore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    fill({{101, 1}});
    ASSERT_TRUE(d.show(c.mode, c.percent));
    EXPECT_EQ(d.mode, c.mode);
    EXPECT_EQ(d.lblTitle->text(), c.title);
    // Closed without animation so that each round shows the window anew.
    d.hide(MyDialog::AnimationMode::Immediately);
    h().advance(0.3, 0.05);
  }
}

TEST_F(ResultDialogTest, NothingToShowIsAnEmptyWindowAndNoDictionaryNoWindow) {
  ResultDialog& d = open();
  // The dictionary exists but neither 0 nor -5 reaches one, so the window still opens and shows
  // its empty label.
  fill({{101, 0}, {Const::GOLD_KEY, -5}});
  ASSERT_TRUE(d.show(Mode::Open_Chest, 0.0f));
  h().advance(0.3, 0.01);
  EXPECT_TRUE(blocks(d).empty());
  ASSERT_NE(d.lblEmpty.get(), nullptr);
  EXPECT_TRUE(d.lblEmpty->activeInHierarchy());
  d.hide(MyDialog::AnimationMode::Immediately);
  h().advance(0.3, 0.05);

  // Unlike a dictionary without showable entries, a missing one makes show return false.
  TempData::Instance()->tmpResultDic.reset();
  EXPECT_FALSE(d.show(Mode::Open_Chest, 0.0f));
  // The plain show is refused by contract.
  fill({{101, 1}});
  // The dictionary is filled again first, so the refusal can't be put down to missing data.
  EXPECT_FALSE(d.show());
  h().advance(0.3, 0.05);
  EXPECT_FALSE(d.gameObject().activeInHierarchy());
}

}  // namespace
