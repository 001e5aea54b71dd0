#pragma once
// Stock: a holding of shares of one of the fifteen stocks. Kept with the model; no rule trades it.
#include <memory>
#include <string>

#include "core/my_json_object.h"

class Stock : public MyJsonObject {
 public:
  static constexpr int TOTAL = 15;
  static constexpr int MAX_OWN_NUMBER = 9999;

  int index = 0;
  float price = 0.0f;
  float lastPrice = 0.0f;
  int totalCost = 0;

  Stock() = default;
  static std::shared_ptr<Stock> getInstance(int aIndex);
  void init() {}

  // The localised name; stocks are named 1 to 15.
  std::string name() const { return getName(); }
  std::string getName() const;
  int ownNumber() const { return _ownNumber; }
  int getRemainCapacity() const { return MAX_OWN_NUMBER - _ownNumber; }
  bool increaseOwnNumber(int number, bool bForce);
  // With bForce and no shares held, the holding is emptied: nothing is left to cost anything.
  bool decreaseOwnNumber(int number, bool bForce);
  float getAvgBuyPrice() const;

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;

 private:
  int _ownNumber = 0;
};
