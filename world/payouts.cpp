/*
 * Grants rewards to the player and reports what was granted. Each method turns down a request
 * before any money or crystals move, changes the GameData it is handed, and returns either a
 * refusal or the amounts paid. For login days, the share reward, codes and quests, a change left
 * in the data stops a second payment.
 */
#include "world/payouts.h"

#include <optional>
#include <string>

#include "core/const.h"
#include "core/my_utils.h"
#include "core/numeric.h"
#include "world/buff.h"
#include "world/game_data.h"
#include "world/note.h"
#include "world/quest.h"
#include "world/village.h"

namespace {

PayoutResult refused(PayoutRefusal why) {
  return refusedFor<PayoutResult>(why);
}

}  // namespace

// Index 0 is day 1. Index 1 pays 5000 x 2 = 10000 money and index 5 pays 30000, while index 3 pays
// 3 crystals and index 6 pays 5.
Payouts::Day Payouts::loginDay(int index) {
  switch (index) {
    case 3:
      return {true, 3};
    case 6:
      return {true, 5};
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
      return {false, MONEY_REWARD_BASE * (index + 1)};
    default:
      return {};
  }
}

PayoutResult Payouts::completeQuest(GameData& game, Village& village) {
  // Held here: clearing the village's quest lets go of it, and the reward is this quest's.
  const std::shared_ptr<Quest> q = village.quest;
  if (!q) return refused(PayoutRefusal::NoQuest);
  if (!q->isCompleted()) return refused(PayoutRefusal::NotCompleted);
  const std::optional<std::string> noteGuid = Note::getGuidByQuest(q.get());
  // The quest leaves the game and the village before the crystals are added, so a repeated call
  // stops at NoQuest.
  game.removeQuest(q);
  village.clearQuest();
  PayoutResult r;
  r.crystals = q->getReward();
  if (r.crystals > 0) game.increaseCrystal(r.crystals);
  if (noteGuid) game.removeNote(*noteGuid);
  r.quest = q;
  return r;
}

PayoutResult Payouts::claimLoginDay(GameData& game, int index) {
  // A serialLoginDays of 3 opens indexes 0 to 2. The range is checked first, so the claimed flags
  // are only asked for days 1 to 7.
  if (index < 0 || index >= LOGIN_DAYS || index >= game.serialLoginDays)
    return refused(PayoutRefusal::Locked);
  if (game.getDailyRewardClaimed(index + 1)) return refused(PayoutRefusal::Claimed);
  game.setDailyRewardClaimed(index + 1, true);
  const Day d = loginDay(index);
  PayoutResult r;
  if (d.bCrystal) {
    r.crystals = d.amount;
    game.increaseCrystal(d.amount);
  } else {
    r.money = d.amount;
    game.increaseMoney(d.amount);
  }
  return r;
}

PayoutResult Payouts::payReturnBonus(GameData& game, int earnedMoney) {
  // Paid through single precision, as the notice's amount is.
  const int bonus = numeric::roundToInt(static_cast<float>(earnedMoney));
  if (bonus <= 0) return refused(PayoutRefusal::NothingToPay);
  game.increaseMoney(bonus);
  game.increaseStatisticsData(Const::StatisticsType::WATCH_VIDEO_COUNT, 1);
  PayoutResult r;
  r.money = bonus;
  return r;
}

PayoutResult Payouts::payShareReward(GameData& game) {
  if (game.bHasShare) return refused(PayoutRefusal::AlreadyPaid);
  game.increaseCrystal(SHARE_CRYSTALS);
  game.bHasShare = true;
  PayoutResult r;
  r.crystals = SHARE_CRYSTALS;
  return r;
}

PayoutResult Payouts::payRedeemCode(GameData& game, const std::string& code, int status, int type,
                                    int amount) {
  if (!game.setRedeemCodeAsUsed(code)) return refused(PayoutRefusal::CodeUsed);
  using Type = Const::RedeemCodeType;
  // The status decides before the type is looked at; any value but these two grants nothing,
  // though the code stays recorded.
  if (status != static_cast<int>(Const::RedeemCodeStatus::Available) &&
      status != static_cast<int>(Const::RedeemCodeStatus::Forever)) {
    MyUtils::logWarning("wrong status... status: " + std::to_string(status));
    return refused(PayoutRefusal::NotGranted);
  }
  PayoutResult r;
  // The blessing ignores amount, but money and crystals need one above 0: GainMoney with amount 0
  // ends in the last branch as NotGranted.
  if (type == static_cast<int>(Type::GainLuckyBless)) {
    r.buff = Buff::getInstance(Buff::Type::Lucky_Bless);
    game.addBuff(r.buff);
  } else if (type == static_cast<int>(Type::GainMoney) && amount > 0) {
    r.money = amount;
    game.increaseMoney(amount);
  } else if (type == static_cast<int>(Type::GainCrystals) && amount > 0) {
    r.crystals = amount;
    game.increaseCrystal(amount);
  } else {
    MyUtils::logWarning("Unknown type: " + std::to_string(type));
    return refused(PayoutRefusal::NotGranted);
  }
  return r;
}
