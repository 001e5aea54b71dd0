#include "dialogs/daily_reward_dialog.h"

#include <any>

#include "core/my_utils.h"
#include "engine/callable.h"
#include "engine/ui/event_system.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "world/game_data.h"

using engine::GameObject;

namespace {
struct DayReward {
  DailyRewardDialog::Reward type;
  int amount;
  const char* sprite;
};

DayReward rewardOf(int index) {
  using R = DailyRewardDialog::Reward;
  switch (index) {
    case 3:
      return {R::Crystal, 3, "chest_3"};
    case 6:
      return {R::Crystal, 5, "chest_3"};
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
      return {R::Money, DailyRewardDialog::MONEY_REWARD_BASE * (index + 1), "chest_1"};
    default:
      return {R::Money, 0, "chest_1"};
  }
}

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
  static const engine::CallTable<DailyRewardDialog> table({
      {"doGetReward", &DailyRewardDialog::doGetReward},
      {"doClose", static_cast<void (DailyRewardDialog::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

int DailyRewardDialog::getReward(int index, Reward& type) {
  const DayReward r = rewardOf(index);
  type = r.type;
  return r.amount;
}

std::string DailyRewardDialog::getSpriteName(int index, bool bClaimed) {
  return std::string(rewardOf(index).sprite) + (bClaimed ? "_op" : "");
}

bool DailyRewardDialog::show() {
  if (!MyDialog::show()) return false;
  dataList.clear();
  for (int i = 0; i < DAYS; ++i) dataList.emplace_back(i);
  reset();
  return true;
}

void DailyRewardDialog::reset() {
  GameData* gd = GameData::Instance.get();
  unlockedDays = gd ? gd->serialLoginDays : 0;
  initBlocks();
}

GameObject* DailyRewardDialog::createBlock(int index, const std::any& data) {
  (void)data;
  GameData* gd = GameData::Instance.get();
  const bool claimed = gd && gd->getDailyRewardClaimed(index + 1);
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setLocalScale({1.0f, 1.0f, 0.0f});
  block->setActive(true);
  Reward type = Reward::Unknown;
  const int amount = getReward(index, type);
  dialog_ui::setChildText(block, "Index", std::to_string(index));
  MyUtils::changeChildSprite(block, MyUtils::getSpriteFromSheet(getSpriteName(index, claimed)), "Image");
  dialog_ui::setChildText(block, "Day", MyUtils::getString("S_DAY_N", index + 1));
  MyUtils::changeChildSprite(
      block, MyUtils::getSpriteFromSheet(type == Reward::Crystal ? "icon_crystal" : "icon_coin"),
      "Reward Icon");
  dialog_ui::setChildText(block, "Reward Number", "+" + std::to_string(amount));
  GameObject* btn = block->findChild("Claim Button");
  GameObject* done = block->findChild("Claimed Text");
  const bool unlocked = index < unlockedDays;
  dialog_ui::setActive(btn, unlocked && !claimed);
  dialog_ui::setActive(done, unlocked && claimed);
  if (btn)
    if (auto* b = btn->getComponent<MyButton>()) b->targetMethodParam = index;
  return block;
}

void DailyRewardDialog::doGetReward(int index) {
  log("doGetReward: " + std::to_string(index));
  GameObject* button = MyUtils::getSelectedGUI();
  if (!button) {
    logWarning("cannot find the selected button.");
    SoundManager::playError(1);
    return;
  }
  GameData* gd = GameData::Instance.get();
  // Only an unlocked day that is still open pays: a second press or a locked day gives nothing.
  if (!gd || index < 0 || index >= unlockedDays || index >= DAYS || gd->getDailyRewardClaimed(index + 1)) {
    SoundManager::playError(1);
    return;
  }
  selectedBlock = button->parent();
  log("selectedBlock: " + (selectedBlock ? selectedBlock->name() : std::string("null")));
  gd->setDailyRewardClaimed(index + 1, true);
  earnReward(index);
  button->setActive(false);
  if (GameObject* row = selectedBlock.get()) {
    dialog_ui::setActive(row->findChild("Claimed Text"), true);
    MyUtils::changeChildSprite(row, MyUtils::getSpriteFromSheet(getSpriteName(index, true)), "Image");
  }
  engine::EventSystem::setSelectedGameObject(nullptr);
  SoundManager::play("open_chest_sound");
}

void DailyRewardDialog::earnReward(int index) {
  Reward type = Reward::Unknown;
  const int amount = getReward(index, type);
  log("[earnReward] index: " + std::to_string(index) + ", number: " + std::to_string(amount) +
      ", type: " + rewardName(type));
  GameData* gd = GameData::Instance.get();
  if (!gd) return;
  BaseScene* s = dynamic_cast<BaseScene*>(scene.get());
  MyStatusBar* bar = s ? s->statusBar.get() : nullptr;
  if (type == Reward::Money) {
    gd->increaseMoney(amount);
    if (bar) bar->playFlyingMoneyAnimation(amount, 100.0f, {});
  } else if (type == Reward::Crystal) {
    gd->increaseCrystal(amount);
    if (bar) bar->playFlyingCrystalAnimation(amount, 100.0f, {}, true);
  }
}

void DailyRewardDialog::testing2() {
  if (GameData* gd = GameData::Instance.get()) gd->serialLoginDays = DAYS;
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
    if (gd->serialLoginDays > DAYS) gd->resetDailyReward(1);
  }
  reset();
  SoundManager::playReset(1);
}
