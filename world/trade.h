#pragma once
// Trades between a carriage and the village it stands at: the market's single and bulk trades,
// and the selling money that the trades at route stops pay as well. On the world map the clock
// runs under the market, so each trade reads the stock, cargo, room, price and money as they are
// when it is made, checks every step first and then moves goods and money together, or nothing.
#include <vector>

#include "core/dictionary.h"
#include "world/action_result.h"

class Carriage;
class Village;

enum class TradeRefusal {
  None,
  NotAtVillage,  // the carriage drove off, or was sold, while the window was open
  VillageFull,   // no room in the village for a sale
  CarriageFull,  // no room in the carriage for a purchase
  CargoShort,    // the carriage no longer holds what it would sell
  StockShort,    // the village no longer holds what would be bought
  NoMoney,
  NothingPaid,  // a sale that pays nothing, a purchase that costs nothing
  PlanChanged,  // a bulk plan that no longer fits the market
};

struct TradeResult : ActionResult<TradeRefusal> {
  int number = 0;                  // units moved
  int money = 0;                   // paid to the player for a sale, by the player for a purchase
  int untaxedMoney = 0;            // a sale's money before tax: what its statistics and experience count
  std::vector<int> unlockedItems;  // products the village makes from now on
};

// A bulk trade planned good by good, and the money it makes or costs.
struct TradePlan {
  Dictionary<int, int> goods;
  int cost = 0;     // a purchase
  int untaxed = 0;  // a sale, before tax
  int earned = 0;   // a sale, paid
};

class Trade {
 public:
  // n x price, capped at the int range: such a sum can never be paid.
  static int costOf(int number, int price);
  // What a sale pays: f x (number x the village's price) in single precision, rounded half to
  // even, with f = 1, less the tax when asked, plus the extra profit of the carriage when given.
  static int sellingMoney(const Village& village, int itemKey, int number, bool bConsiderTax,
                          const Carriage* extraProfitOf);
  static int sellingMoney(int gross, float taxRate, float extraProfitFactor, bool bConsiderTax,
                          bool bConsiderExtraProfit);

  static bool isAtVillage(const Village& village, const Carriage& carriage);
  // The most units that fit: for a sale the village's room, for a purchase the carriage's room and
  // the money at the village's price (none without a carriage).
  static int fitNumber(const Village& village, const Carriage* carriage, int itemKey, bool bSelling,
                       int money);

  // One good, by the player's hand.
  static TradeResult sell(Village& village, Carriage& carriage, int itemKey, int number);
  static TradeResult buy(Village& village, Carriage& carriage, int itemKey, int number);

  // Everything that fits, planned greedily in the order the stock or the cargo is walked.
  static TradePlan planBuyAll(const Village& village, const Carriage& carriage, int money);
  static TradePlan planSellAll(const Village& village, const Carriage& carriage);
  // A plan as confirmed, checked whole against the state now.
  static TradeResult buyAll(Village& village, Carriage& carriage, const Dictionary<int, int>& plan,
                            int confirmedCost);
  static TradeResult sellAll(Village& village, Carriage& carriage, const Dictionary<int, int>& plan,
                             int confirmedEarned);

  // The carriage's experience by the way it first traded the good: +cost for a purchase,
  // -untaxed money for a sale.
  static void addTradeHistory(Carriage& carriage, int itemKey, int tradingMoney);
};
