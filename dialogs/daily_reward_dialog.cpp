/*
 * Builds one block per login day and claims the day whose button is pressed. show fills dataList
 * with the day indexes, and reset copies serialLoginDays into unlockedDays, which both createBlock
 * and doGetReward test. The claim itself is made by Payouts::claimLoginDay; doGetReward then
 * updates the pressed block in place and lets earnReward play the animation. Indexes count from 0
 * inside the dialog, and 1 is added where a day number is needed.
 */
#include "dialogs/daily_reward_dialog.h"

#include <any>

#include "core/my_utils.h"
#include "engine/callable.h"
#include "engine/ui/event_system.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_sprite.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "world/game_data.h"

using engine::GameObject;

namespace {

const char* rewardName(DailyRewardDialog::Reward r) {
  switch (r) {
    case DailyRewardDialog::Reward::Money:
      return "Money";
    case DailyRewardDialog::Reward::Crystal:
      return "Crystal";
    default:
      return "Unknown";
  }
}
}  // namespace

const engine::CallTableBase* DailyRewardDialog::callTable() const {
  // The static_cast on doClose fixes the signature without parameters and turns a member pointer
  // of MyDialog into one of this class.
  static const engine::CallTable<DailyRewardDialog> table({
      {"doGetReward", &DailyRewardDialog::doGetReward},
      {"doClose", static_cast<void (DailyRewardDialog::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

// Amount and kind come from the same Day, so they cannot disagree. type is overwritten on every
// call and never comes back as Unknown.
int DailyRewardDialog::getReward(int index, Reward& type) {
  const Payouts::Day d = Payouts::loginDay(index);
  type = d.bCrystal ? Reward::Crystal : Reward::Money;
  return d.amount;
}

// A claimed crystal day gives "chest_3_op", an unclaimed money day "chest_1"; sprites with these
// names have to exist in the sheet.
std::string DailyRewardDialog::getSpriteName(int index, bool bClaimed) {
  // Crystal days have the bigger chest.
  return std::string(Payouts::loginDay(index).bCrystal ? "chest_3" : "chest_1") + (bClaimed ? "_op" : "");
}

bool DailyRewardDialog::show() {
  if (!MyDialog::show()) return false;
  // Emptied first so that opening the dialog again does not append a second set of days. The list
  // has to be full before reset, which builds the blocks.
  dataList.clear();
  for (int i = 0; i < DAYS; ++i) dataList.emplace_back(i);
  reset();
  return true;
}

void DailyRewardDialog::reset() {
  GameData* gd = GameData::Instance.get();
  // A copy, so a later change of serialLoginDays takes effect only after another reset. Without
  // game data it is 0 and no day can be claimed.
  unlockedDays = gd ? gd->serialLoginDays : 0;
  initBlocks();
}

GameObject* DailyRewardDialog::createBlock(int index, const std::any& data) {
  (void)data;
  GameData* gd = GameData::Instance.get();
  // getDailyRewardClaimed counts days from 1, so index 0 asks for day 1.
  const bool claimed = gd && gd->getDailyRewardClaimed(index + 1);
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setLocalScale({1.0f, 1.0f, 0.0f});
  block->setActive(true);
  Reward type = Reward::Unknown;
  const int amount = getReward(index, type);
  dialog_ui::setChildText(block, "Index", std::to_string(index));
  MyUtilsSprite::changeChildSprite(block, MyUtils::getSpriteFromSheet(getSpriteName(index, claimed)),
                                   "Image");
  dialog_ui::setChildText(block, "Day", MyUtils::getString("S_DAY_N", index + 1));
  MyUtilsSprite::changeChildSprite(
      block, MyUtils::getSpriteFromSheet(type == Reward::Crystal ? "icon_crystal" : "icon_coin"),
      "Reward Icon");
  dialog_ui::setChildText(block, "Reward Number", "+" + std::to_string(amount));
  GameObject* btn = block->findChild("Claim Button");
  GameObject* done = block->findChild("Claimed Text");
  // With unlockedDays at 3, indexes 0 to 2 show either the button or the claimed text, and index 3
  // shows neither.
  const bool unlocked = index < unlockedDays;
  dialog_ui::setActive(btn, unlocked && !claimed);
  dialog_ui::setActive(done, unlocked && claimed);
  if (btn)
    if (auto* b = btn->getComponent<MyButton>()) b->targetMethodParam = index;
  return block;
}

void DailyRewardDialog::doGetReward(int index) {
  log("doGetReward: " + std::to_string(index));
  // Looked up before the claim, because its parent is the block to update; without it nothing is
  // claimed.
  GameObject* button = MyUtils::getSelectedGUI();
  if (!button) {
    logWarning("cannot find the selected button.");
    SoundManager::playError(1);
    return;
  }
  GameData* gd = GameData::Instance.get();
  // Only an unlocked day that is still open pays: a second press or a locked day gives nothing.
  PayoutResult r;
  // Set in advance, so that a day failing the next test ends in the refusal branch without a claim
  // being tried.
  r.refusal = PayoutRefusal::Locked;
  if (gd && index < unlockedDays) r = Payouts::claimLoginDay(*gd, index);
  if (!r) {
    SoundManager::playError(1);
    return;
  }
  // Takes the button's parent as the day's block, so the button has to stay a direct child of it.
  selectedBlock = button->parent();
  log("selectedBlock: " + (selectedBlock ? selectedBlock->name() : std::string("null")));
  earnReward(index, r);
  // From here the block is brought by hand to the state createBlock gives a claimed day: no
  // button, the claimed text and the opened chest.
  button->setActive(false);
  if (GameObject* row = selectedBlock.get()) {
    dialog_ui::setActive(row->findChild("Claimed Text"), true);
    MyUtilsSprite::changeChildSprite(row, MyUtils::getSpriteFromSheet(getSpriteName(index, true)), "Image");
  }
  // The selection still points at the button that was just switched off.
  engine::EventSystem::setSelectedGameObject(nullptr);
  SoundManager::play("open_chest_sound");
}

void DailyRewardDialog::earnReward(int index, const PayoutResult& paid) {
  // The kind is read from what was paid, not from the index: any crystals make it a crystal
  // reward, otherwise the money amount is shown.
  const Reward type = paid.crystals > 0 ? Reward::Crystal : Reward::Money;
  const int amount = type == Reward::Crystal ? paid.crystals : paid.money;
  log("[earnReward] index: " + std::to_string(index) + ", number: " + std::to_string(amount) +
      ", type: " + rewardName(type));
  BaseScene* s = dynamic_cast<BaseScene*>(scene.get());
  MyStatusBar* bar = s ? s->statusBar.get() : nullptr;
  // The claim is already made at this point; without a status bar just the animation is left out.
  if (!bar || amount <= 0) return;
  if (type == Reward::Money)
    bar->playFlyingMoneyAnimation(amount, 100.0f, {});
  else
    bar->playFlyingCrystalAnimation(amount, 100.0f, {}, true);
}

void DailyRewardDialog::testing2() {
  if (GameData* gd = GameData::Instance.get()) gd->serialLoginDays = DAYS;
  // Set directly instead of through reset, so all days open even without game data.
  unlockedDays = DAYS;
  initBlocks();
  SoundManager::playReset(1);
}

void DailyRewardDialog::testing6() {
  if (GameData* gd = GameData::Instance.get()) gd->resetDailyReward(0);
  reset();
  SoundManager::playReset(1);
}

void DailyRewardDialog::testing_incrSerialLoginDays() {
  if (GameData* gd = GameData::Instance.get()) {
    ++gd->serialLoginDays;
    // From 7 the increment gives 8, which is past DAYS, so the streak is handed to
    // resetDailyReward. The reset below then reloads unlockedDays.
    if (gd->serialLoginDays > DAYS) gd->resetDailyReward(1);
  }
  reset();
  SoundManager::playReset(1);
}
