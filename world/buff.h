#pragma once
// Buff: a timed effect held by the game, a village or a carriage. Buff types are numbered one below
// the coupons that start them (coupon Exp_More 2 starts buff Exp_More 1); only getRelatedBuffType and
// getRelatedCouponType cross between the two.
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/my_json_object.h"
#include "core/utils_time.h"
#include "world/coupon.h"

namespace engine {
struct Sprite;
}

class Buff : public MyJsonObject {
 public:
  enum class Type {
    Unknown = 0,
    Exp_More = 1,
    Popular_Item = 2,
    Build_Cheaper = 3,
    Reclaim_Cheaper = 4,
    PERMANENT_START = 8000,
    Extra_Profit = 8001,
    SPECIAL_START = 9000,
    Lucky_Bless = 9001
  };
  WM_ENUM_NAMES(Type, Unknown, Exp_More, Popular_Item, Build_Cheaper, Reclaim_Cheaper, PERMANENT_START,
                Extra_Profit, SPECIAL_START, Lucky_Bless)

  static constexpr int TOTAL_NORMAL_TYPE = 3;
  static constexpr int TOTAL_SPECIAL_TYPE = 1;
  static constexpr int EFFECT_TIME_SHORT = 3600;
  static constexpr int EFFECT_TIME = 14400;
  static constexpr int EFFECT_TIME_WEEKLY = 604800;
  static constexpr int EFFECT_TIME_MONTHLY = 2592000;
  // The remaining time of a permanent buff.
  static constexpr int PERMANENT_REMAIN_TIME = 999999999;

  Type type = Type::Unknown;
  DateTime startTime = MyUtilsTime::getNowDate();
  int targetItemKey = 0;
  float targetFactor = 0.0f;  // not saved

  Buff() = default;
  static std::shared_ptr<Buff> getInstance(Type aType);

  std::string ToString() const override;
  JSONNode toJSON() const override;
  bool parseJSON(const JSONNode& data) override;

  // Seconds left; 0 once run out, and 0 when the clock was set back past the buff's longest span.
  int remainTime() const;
  static int getDuration(Type aType);
  bool isPermanent() const;
  bool isSpecial() const;

  int buffEffect() const { return getBuffEffect(type); }
  float buffFactor() const { return getBuffEffectFactor(type); }
  static int getBuffEffect(Type aType);
  static float getBuffEffectFactor(Type aType);

  static Coupon::Type getRelatedCouponType(Type aType);
  static Type getRelatedBuffType(Coupon::Type aType);

  // The localised name with the effect (or the target item) as its parameter.
  std::string name() const;
  // The name and the remaining time.
  std::string desc() const;
  std::string getRemainTimeString() const;

  static std::string getSpriteName(Type aType);
  std::string getSpriteName() const { return getSpriteName(type); }
  // From "main_atlas".
  static std::shared_ptr<engine::Sprite> getSprite(Type aType);
  std::shared_ptr<engine::Sprite> sprite() const { return getSprite(type); }

  static Type getRandomNormalType();
  static std::vector<Type> getAllNormalType();
};
