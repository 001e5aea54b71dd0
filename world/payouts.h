#pragma once
// What the game pays the player outside trade: a completed quest, the seven-day login reward, the
// return notice's video bonus, the one-time share reward and a redeem code the server accepted. Each payout
// checks first, pays once and returns what it paid; the window that asked shows the flying money and plays
// the sound.
#include <memory>
#include <string>

#include "world/action_result.h"

class Buff;
class GameData;
class Quest;
class Village;

enum class PayoutRefusal {
  None,
  NoQuest,
  NotCompleted,
  Locked,        // a login day not reached yet, or outside the seven
  Claimed,       // a day already claimed
  NothingToPay,  // a return bonus of nothing
  AlreadyPaid,   // the share reward was paid before
  CodeUsed,      // the redeem code was recorded before
  NotGranted,    // the server's answer names no reward the game knows
};

struct PayoutResult : ActionResult<PayoutRefusal> {
  int money = 0;
  int crystals = 0;
  std::shared_ptr<Quest> quest;  // the quest that was paid
  std::shared_ptr<Buff> buff;    // the buff a redeem code gave
};

class Payouts {
 public:
  static constexpr int LOGIN_DAYS = 7;
  static constexpr int MONEY_REWARD_BASE = 5000;
  static constexpr int SHARE_CRYSTALS = 30;

  // A login day's reward by index 0..6: money days pay 5000 x day, days 4 and 7 crystals; any
  // other index pays nothing.
  struct Day {
    bool bCrystal = false;
    int amount = 0;
  };
  static Day loginDay(int index);

  // Pays a completed quest's crystals, clears it from the village and removes its note.
  static PayoutResult completeQuest(GameData& game, Village& village);
  // An unlocked day that is still open: marked claimed and paid.
  static PayoutResult claimLoginDay(GameData& game, int index);
  // The video's second payment of what the carriages earned while the player was away; the
  // watched video is counted.
  static PayoutResult payReturnBonus(GameData& game, int earnedMoney);
  static PayoutResult payShareReward(GameData& game);
  // The reward of a redeem code the server accepted, by the answer's status, type and amount. The
  // code is recorded as used first, also when the answer grants nothing.
  static PayoutResult payRedeemCode(GameData& game, const std::string& code, int status, int type,
                                    int amount);
};
