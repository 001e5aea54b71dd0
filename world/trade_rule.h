#pragma once
// TradeRule: one order of a route stop: a good, a number of units, buy or sell.
#include <memory>
#include <string>

#include "core/my_json_object.h"

class TradeRule : public MyJsonObject {
 public:
  int itemKey = 0;
  int number = 0;
  // true: sell to the stop's village; false: buy there.
  bool bSelling = false;

  TradeRule() = default;

  static std::shared_ptr<TradeRule> getInstance();
  std::shared_ptr<TradeRule> copy() const;

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& obj) override;
};
