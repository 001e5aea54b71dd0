/*
 * Shows one batch of received goods as a grid of icons under a title that depends on the occasion.
 * show(mode, percent) takes the amounts from TempData::tmpResultDic, keeps its own sorted copy in
 * resultDic and puts the keys worth showing in dataList; initBlocks then leads to createBlock,
 * which looks each amount up again by its key. The caller must have filled tmpResultDic first, or
 * the window does not open.
 */
#include "dialogs/result_dialog.h"

#include <cmath>

#include "core/const.h"
#include "core/my_utils.h"
#include "engine/callable.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "framework/my_button.h"
#include "framework/sound_manager.h"
#include "framework/utils_sprite.h"
#include "world/coupon.h"
#include "world/item.h"
#include "world/temp_data.h"

using engine::GameObject;

const engine::CallTableBase* ResultDialog::callTable() const {
  static const engine::CallTable<ResultDialog> table({
      {"doClose", static_cast<void (ResultDialog::*)()>(&MyDialog::doClose)},
      {"doClickBlock", &ResultDialog::doClickBlock},
      {"testing_clear", &ResultDialog::testing_clear},
  });
  return &table;
}

bool ResultDialog::show() {
  logError("should not call this mehod!");
  return false;
}

bool ResultDialog::show(WorkingMode aMode, float percent) {
  mode = aMode;
  TempData* td = TempData::Instance();
  if (!td || !td->tmpResultDic) {
    logWarning("resultDic is null!");
    return false;
  }
  engine::Text* title = lblTitle.get();
  switch (aMode) {
    case WorkingMode::Open_Chest:
      if (title) title->setText(MyUtils::getString("S_RESULT_DLG_TITLE_OPEN_CHEST"));
      break;
    case WorkingMode::Unlock_Something:
      if (title) title->setText(MyUtils::getString("S_RESULT_DLG_TITLE_UNLOCK_SOMETHING"));
      break;
    case WorkingMode::Explore: {
      std::string t = MyUtils::getString("S_RESULT_DLG_TITLE_EXPLORE");
      // A percent of zero or less leaves the rate out. The rate is rounded to a whole number, with
      // halves going to the even one in the default rounding mode: 0.125 gives 12.5 and shows as
      // 12%.
      if (percent > 0.0f)
        t += " <color=#444><size=14>(" + MyUtils::getString("S_COMPLETED_RATE") + ": " +
             std::to_string(static_cast<int>(std::nearbyint(percent * 100.0f))) + "%)</size></color>";
      if (title) title->setText(t);
      break;
    }
    // The title keeps the text it had.
    case WorkingMode::Unknown:
      break;
  }
  // A sorted copy: the caller's dictionary stays as it was.
  MyUtils::copyDic(*td->tmpResultDic, resultDic);
  MyUtils::sortDic(resultDic);
  dataList.clear();
  // Entries of zero or less get no place in the grid, while resultDic still holds them.
  for (const auto& [key, amount] : resultDic)
    if (amount >= 1) dataList.emplace_back(key);
  if (!MyDialog::show()) return false;
  initBlocks();
  return true;
}

// The parameter is aMode because mode is the field with the occasion.
bool ResultDialog::hide(AnimationMode aMode) {
  if (!MyDialog::hide(aMode)) return false;
  hidePopInfo();
  return true;
}

GameObject* ResultDialog::createBlock(int index, const std::any& data) {
  const int* pKey = std::any_cast<int>(&data);
  if (!pKey) return nullptr;
  const int key = *pKey;
  const int amount = resultDic.get(key, 0);
  if (amount <= 0) return nullptr;
  GameObject* block = MyDialog::createBlock(index, data);
  if (!block) return nullptr;
  block->setActive(true);
  GameObject* img = block->findChild("Image");
  bool bShowNumber = false;
  // The fixed keys are tested before the coupon and item ranges. Crystals, gold and experience
  // show the icon alone; coupons and items also show their amount. A key of no known kind keeps
  // the block's own image, without a number.
  if (key == Const::CRYSTAL_KEY) {
    MyUtilsSprite::changeSprite(img, MyUtils::getSpriteFromSheet("icon_crystal", "main_atlas"));
  } else if (key == Const::GOLD_KEY) {
    MyUtilsSprite::changeSprite(img, MyUtils::getSpriteFromSheet("icon_coin", "main_atlas"));
  } else if (key == Const::RESULT_EXP_BLOCK_KEY) {
    MyUtilsSprite::changeSprite(img, MyUtils::getSpriteFromSheet("icon_exp", "main_atlas"));
  } else if (Coupon::isCorrectKey(key)) {
    const Coupon::Type type = Coupon::parseKey(key);
    MyUtilsSprite::changeSprite(img, Coupon::getSprite(type));
    std::string hex = Coupon::getColorHexByType(type);
    // The conditional makes a temporary string that lives until the end of this statement, so the
    // view is good for this call only.
    MyUtilsSprite::setColor(img, std::string_view(hex.empty() ? "ffffff" : hex));
    bShowNumber = true;
  } else if (Item::isCorrectKey(key)) {
    MyUtilsSprite::changeSprite(img, Item::getSpriteByKey(key));
    bShowNumber = true;
  }
  GameObject* num = block->findChild("Number");
  if (num) {
    num->setActive(bShowNumber);
    if (bShowNumber) MyUtilsSprite::changeText(num, std::to_string(amount));
  }
  // The button hands this index to doClickBlock.
  if (auto* btn = block->getComponent<MyButton>()) btn->targetMethodParam = index;
  return block;
}

void ResultDialog::testing_clear() {
  SoundManager::playReset(1);
  updateDisplay();
}
