/*
 * Tells the player what was earned or lost while away and can pay a gain a second time after a
 * rewarded video. show() copies the amounts and builds the blocks; createBlock records the amount
 * in earnedMoney, and didFinishCreateBlocks reads it to decide whether the video button appears.
 * doWatchAD starts the video and its outcome comes back through one of two callbacks: success pays
 * through processDoubleEarning and then saves, failure gives the button back. A value of zero or
 * less in earnedMoney means there is nothing to pay.
 */
#include "dialogs/notify_dialog.h"

#include <any>
#include <cctype>

#include "core/const_colors.h"
#include "core/my_utils.h"
#include "engine/callable.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "online/ad_manager.h"
#include "online/server_info.h"
#include "scenes/base/base_scene.h"
#include "scenes/hud/my_status_bar.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/payouts.h"
#include "world/temp_data.h"

using engine::GameObject;

namespace {
const char* typeName(ReturnNotifyDialog::DataType t) {
  return t == ReturnNotifyDialog::DataType::Earned_Money ? "Earned_Money" : "TOTAL";
}
}  // namespace

const engine::CallTableBase* ReturnNotifyDialog::callTable() const {
  static const engine::CallTable<ReturnNotifyDialog> table({
      {"doWatchAD", &ReturnNotifyDialog::doWatchAD},
      {"doClose", static_cast<void (ReturnNotifyDialog::*)()>(&MyDialog::doClose)},
  });
  return &table;
}

void ReturnNotifyDialog::onCreated() {
  MyDialog::onCreated();
  if (MyButton* b = btnWatchAD.get())
    dialog_ui::setChildText(&b->gameObject(), "Text",
                            "+" + MyUtils::getString("S_WATCH_AD_INCR_INCOME", 100));
}

bool ReturnNotifyDialog::show() {
  TempData* td = TempData::Instance();
  if (!td) {
    logWarning("resultDic is null!");
    return false;
  }
  dataDic.clear();
  for (const auto& [k, v] : td->notifyDataDic) dataDic[static_cast<DataType>(k)] = v;
  dataList.clear();
  dataList.emplace_back(DataType::Earned_Money);
  if (!MyDialog::show()) return false;
  // Cleared before initBlocks, because createBlock sets it again only for a non-zero amount; a
  // gain left from an earlier show would otherwise bring up the video button.
  earnedMoney = 0;
  if (MyButton* b = btnWatchAD.get()) b->gameObject().setActive(false);
  SoundManager::playGet(1);
  initBlocks();
  return true;
}

bool ReturnNotifyDialog::hide(AnimationMode mode) {
  if (!MyDialog::hide(mode)) return false;
  hidePopInfo();
  return true;
}

GameObject* ReturnNotifyDialog::createBlock(int index, const std::any& data) {
  const auto* type = std::any_cast<DataType>(&data);
  if (!type) return nullptr;
  const auto it = dataDic.find(*type);
  const int n = it == dataDic.end() ? 0 : it->second;
  log("[createBlock] index: " + std::to_string(index) + ", key: " + typeName(*type) +
      ", number: " + std::to_string(n));
  // A zero or absent amount gives no block. A loss does get one.
  if (n == 0) return nullptr;
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  dialog_ui::setChildText(block, "Text", getMessageByDataType(*type, n));
  // The sign is kept: a loss of 50 is stored as -50, which the > 0 tests in didFinishCreateBlocks
  // and doWatchAD turn away.
  if (*type == DataType::Earned_Money) earnedMoney = n;
  return block;
}

std::string ReturnNotifyDialog::getMessageByDataType(DataType type, int number) {
  if (type == DataType::Earned_Money) {
    if (number > 0)
      return MyUtils::getString("S_NOTIF_EARNED_MONEY",
                                MyUtils::buildColorfulText(std::to_string(number), MyColor::yellow));
    // The loss as a positive amount; the smallest int has no negative, so it goes through 64 bits.
    const int64_t loss = -static_cast<int64_t>(number);
    return MyUtils::getString("S_NOTIF_LOSED_MONEY",
                              MyUtils::buildColorfulText(std::to_string(loss), MyColor::red));
  }
  std::string name = typeName(type);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return MyUtils::getString("S_NOTIF_" + name,
                            MyUtils::buildColorfulText(std::to_string(number), MyColor::parameterColor2));
}

void ReturnNotifyDialog::didFinishCreateBlocks() {
  MyDialog::didFinishCreateBlocks();
  ServerInfo* info = ServerInfo::Instance();
  // Without server info the video is offered; it is held back only when the info is there and says
  // no.
  const bool videos = !info || info->bPlayRewardedVideoAd;
  if (earnedMoney > 0 && videos)
    if (MyButton* b = btnWatchAD.get()) {
      b->gameObject().setActive(true);
      enableButton(&b->gameObject(), true);
    }
}

void ReturnNotifyDialog::doWatchAD() {
  if (earnedMoney <= 0) return;
  MyButton* b = btnWatchAD.get();
  // Disabled until an outcome arrives, so a second press cannot ask for another video meanwhile.
  // didFailWatchingAD enables it again.
  if (b) disableButton(&b->gameObject(), true);
  engine::Ref<ReturnNotifyDialog> self(this);
  ADManager::showAd(
      [self] {
        if (self) self->didFinishWatchingAD();
      },
      [self] {
        if (self) self->didFailWatchingAD();
      });
}

void ReturnNotifyDialog::didFinishWatchingAD() {
  // The bonus counts the watched video with it.
  processDoubleEarning();
  // Saved after the payment, so that the bonus is part of what is written.
  GameManager::saveLocalData();
}

void ReturnNotifyDialog::didFailWatchingAD() {
  if (MyButton* b = btnWatchAD.get()) enableButton(&b->gameObject(), true);
}

void ReturnNotifyDialog::processDoubleEarning() {
  GameData* gd = GameData::Instance.get();
  const int earned = earnedMoney;
  // Paid once per show: the notice closes, and a second finish finds nothing left to pay.
  earnedMoney = 0;
  if (!gd) return;
  const PayoutResult r = Payouts::payReturnBonus(*gd, earned);
  if (!r) return;
  // The animation shows the amount that Payouts reports in r.money, not the amount asked for.
  if (BaseScene* s = BaseScene::getCurrBaseScene())
    if (MyStatusBar* bar = s->statusBar.get()) bar->playFlyingMoneyAnimation(r.money, 100.0f, {});
  SoundManager::play("coin_sound");
  hide();
}

void ReturnNotifyDialog::testing_clear() {
  SoundManager::playReset(1);
  updateDisplay();
}
