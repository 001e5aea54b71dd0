/*
 * Checks that the chest still stands on the plot, offers its goods to the carriages in list order,
 * then clears out what was handed over.
 */
#include "world/village_chest.h"

#include "world/carriage.h"
#include "world/chest.h"
#include "world/trade.h"
#include "world/village.h"

ChestResult VillageChest::open(Village& village, Cell axis, const std::shared_ptr<Chest>& chest) {
  ChestResult r;
  // Comparing pointers also rejects a different chest now standing on the same cell.
  if (!chest || village.chestDic.get(axis, nullptr) != chest) {
    r.refusal = ChestRefusal::NotThere;
    return r;
  }
  const auto carriages = village.getAllContactingCarriages();
  // Keys are collected because erasing inside the loop would disturb the iteration over itemDic.
  std::vector<int> handedOut;
  for (const auto& [k, n] : chest->itemDic) {
    if (n <= 0) {
      handedOut.push_back(k);
      continue;
    }
    const int worth = Trade::costOf(n, village.getItemPrice(k));
    ChestResult::Good g{k, n, nullptr};
    for (const auto& c : carriages)
      if (c && c->incrItem(k, n, worth)) {
        g.taker = c;
        break;
      }
    if (g.taker) handedOut.push_back(k);
    r.goods.push_back(g);
  }
  for (int k : handedOut) {
    chest->itemDic.erase(k);
    chest->itemWorthDic.erase(k);
  }
  if (chest->itemDic.empty()) r.bEmptied = village.removeChestAt(axis);
  return r;
}
