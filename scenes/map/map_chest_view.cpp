/*
 * Opens a chest record for the carriage that touches it and reports the outcome. MapChest::open
 * settles what is taken; the rest of trigger logs it, stores the content for the result window and
 * gives toasts and sounds. The base scene may be absent, which skips the visible messages but not
 * the loading.
 */
#include "scenes/map/map_chest_view.h"

#include "core/my_utils.h"
#include "dialogs/result_dialog.h"
#include "engine/object.h"
#include "framework/sound_manager.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "world/carriage.h"
#include "world/coupon.h"
#include "world/game_data.h"
#include "world/map_chest.h"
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
  std::shared_ptr<GameData> gd = GameData::Instance;
  // All checks come before MapChest::open, so a missing record or TempData leaves the chest
  // untouched.
  if (!cv || !cv->dataobj || !dataobj || !td || !gd) return false;
  const MapChestResult r = MapChest::open(*gd, *cv->dataobj, *dataobj);
  std::string text;
  for (const auto& [k, v] : r.content)
    text += (text.empty() ? "" : ", ") + std::to_string(k) + ": " + std::to_string(v);
  log("tmpResultDic: {" + text + "}");
  // Stored before showResultDialog below, which is passed only a mode and a number, not the
  // content.
  td->tmpResultDic.emplace(r.content);

  BaseScene* s = BaseScene::getCurrBaseScene();
  if (r.bGoodsLeft) {
    if (s)
      s->growl(MyUtils::getString("Popup/S_POPMSG_CAPACITY_NOT_ENOUGH", MyUtils::getString("S_CARRIAGE")));
    SoundManager::playError(1);
  }
  for (Coupon::Type t : r.couponsRefused) {
    if (s) s->growl(MyUtils::getString("Popup/S_POPMSG_SOMETHING_IS_FULL", Coupon::getNameByType(t)));
    SoundManager::playError(1);
  }
  playSFX();
  if (s) s->showResultDialog(static_cast<int>(ResultDialog::WorkingMode::Open_Chest), 0.0f);
  return r.bEmptied;
}
