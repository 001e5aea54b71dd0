#include "scenes/map/map_chest_view.h"

#include <algorithm>

#include "core/my_utils.h"
#include "dialogs/result_dialog.h"
#include "engine/object.h"
#include "framework/sound_manager.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/chest.h"
#include "world/coupon.h"
#include "world/game_data.h"
#include "world/temp_data.h"

void MapChestView::init() {
  kind = Kind::Chest;
  updateDisplay();
}

void MapChestView::playSFX() {
  SoundManager::play("open_chest");
}

bool MapChestView::didSelect() {
  if (!MapObject::didSelect()) return false;
  if (dataobj) showInfoText(dataobj->desc());
  return true;
}

bool MapChestView::trigger(MapObject* obj) {
  CarriageView* cv = dynamic_cast<CarriageView*>(obj);
  TempData* td = TempData::Instance();
  if (!cv || !cv->dataobj || !dataobj || !td) return false;
  Dictionary<int, int> result;
  MyUtils::copyDic(dataobj->itemDic, result);
  const std::vector<Coupon::Type> coupons = dataobj->getCoupons();
  for (Coupon::Type t : coupons) MyUtils::incrDicVal(result, Coupon::getKey(t), 1);
  std::string text;
  for (const auto& [k, v] : result)
    text += (text.empty() ? "" : ", ") + std::to_string(k) + ": " + std::to_string(v);
  log("tmpResultDic: {" + text + "}");
  td->tmpResultDic.emplace();
  MyUtils::copyDic(result, *td->tmpResultDic);

  const bool loaded = cv->dataobj->loadChestItems(*dataobj);
  BaseScene* s = BaseScene::getCurrBaseScene();
  if (!loaded) {
    if (s)
      s->growl(MyUtils::getString("Popup/S_POPMSG_CAPACITY_NOT_ENOUGH", MyUtils::getString("S_CARRIAGE")));
    SoundManager::playError(1);
  }
  // Each coupon is given while the player has room; what is refused stays in the chest.
  std::vector<Coupon::Type> refused;
  std::shared_ptr<GameData> gd = GameData::Instance;
  for (Coupon::Type t : coupons) {
    if (gd && gd->addCoupon(t)) continue;
    if (std::find(refused.begin(), refused.end(), t) == refused.end()) {
      if (s) s->growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_IS_FULL", Coupon::getNameByType(t)));
      SoundManager::playError(1);
    }
    refused.push_back(t);
  }
  dataobj->couponType = refused.empty() ? Coupon::Type::Unknown : refused.front();
  dataobj->moreCouponTypes.assign(refused.empty() ? refused.end() : refused.begin() + 1, refused.end());
  const bool bCouponKept = refused.empty();
  playSFX();
  if (s) s->showResultDialog(static_cast<int>(ResultDialog::WorkingMode::Open_Chest), 0.0f);
  return loaded && bCouponKept;
}
