#include "scenes/map/map_chest_view.h"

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
  if (dataobj->couponType != Coupon::Type::Unknown) result.set(Coupon::getKey(dataobj->couponType), 1);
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
  bool bCouponKept = true;
  if (dataobj->couponType != Coupon::Type::Unknown) {
    std::shared_ptr<GameData> gd = GameData::Instance;
    if (gd && gd->addCoupon(dataobj->couponType)) {
      // Given now: a chest left on the map holds only what is still to be given.
      dataobj->couponType = Coupon::Type::Unknown;
    } else {
      if (s)
        s->growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_IS_FULL",
                                    Coupon::getNameByType(dataobj->couponType)));
      SoundManager::playError(1);
      bCouponKept = false;
    }
  }
  playSFX();
  if (s) s->showResultDialog(static_cast<int>(ResultDialog::WorkingMode::Open_Chest), 0.0f);
  return loaded && bCouponKept;
}
