#pragma once
// The market window on a headless game scene: a new game's first village with one carriage
// touching it, stocks and cargo set by each case.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/my_utils.h"
#include "dialogs/market_dialog.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "framework/alert_dialog.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"
#include "layouts/market_layouts.h"
#include "scenes/scene_test_support.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/item.h"
#include "world/note.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace markettest {

class MarketTest : public scenetest::SceneTest {
 public:
  void SetUp() override {
    scene_ = &makeScene();
    harness().step(0.01);
    completeTutorial();
    scene_->bTutorialEnabled = false;
    build();
    gd().setMoney(1000000);
    village_ = gd().villages.at(0);
    village_->clearItems();
    village_->clearQuest();
    village_->clearBuffs();
    carriage_ = addCarriage("Wagon A");
  }

  // A fresh window, its texts taken in the language now.
  void build() {
    if (dlg_) engine::World::destroyNow(dlg_->gameObject());
    dlg_ = &MarketLayouts::buildMarketDialog(*scene_->UICanvas, *scene_);
    dlg_->animMode = MyDialog::AnimationMode::Immediately;
    dlg_->bPlaySoundEffect = false;
    harness().step(0.01);
  }

  static GameData& gd() { return *GameData::Instance; }
  MarketDialog& dlg() { return *dlg_; }
  BaseScene& scene() { return *scene_; }
  Village& village() { return *village_; }
  Carriage& carriage() { return *carriage_; }

  std::shared_ptr<Carriage> addCarriage(const std::string& name, bool bTouching = true) {
    auto c = Carriage::getInstance(village_->coordinate, 3);
    c->name = name;
    gd().addCarriage(c);
    if (bTouching) village_->addContactingCarriage(c);
    return c;
  }

  // Goods of the catalogue, in key order, that fit the case's sums.
  static std::vector<int> goods(int count) {
    std::vector<int> keys = Item::getAllKeysByTier(1);
    keys.resize(std::min<size_t>(keys.size(), static_cast<size_t>(count)));
    return keys;
  }

  void open(bool bWithCarriage = true) {
    ASSERT_TRUE(dlg().show(village_, bWithCarriage ? carriage_ : nullptr));
    harness().step(0.01);
  }

  // The block of a good on one side, as a click finds it.
  engine::GameObject* block(int key, bool bCargo) {
    engine::GameObject* list = bCargo ? dlg().carriageDataContainer.get() : dlg().displayPanel.get();
    return list ? list->findChild("Item " + std::to_string(key)) : nullptr;
  }
  void click(int key, bool bCargo) {
    engine::GameObject* b = block(key, bCargo);
    engine::EventSystem::setSelectedGameObject(b);
    dlg().doClickBlock(key);
    engine::EventSystem::setSelectedGameObject(nullptr);
  }
  void setAmount(int n) {
    ASSERT_GT(dlg().maxDealNumber, 0);
    dlg().slider->setValue(static_cast<float>(n) / static_cast<float>(dlg().maxDealNumber));
    ASSERT_EQ(dlg().dealNumber, n);
  }

  std::string lastToast() {
    auto& list = temp().msgList;
    return list.empty() ? std::string() : list.front()->text;
  }
  std::string alertText() {
    MyAlertDialog* a = scene().getAlertDlg();
    return a && a->gameObject().activeInHierarchy() ? dialog_ui::getText(a->desc.get()) : std::string();
  }
  // An alert still growing in cannot be closed: it is let in first.
  void dismissAlert() {
    run(0.5, 0.05);
    scene().hideAlert(MyDialogAnimationMode::Immediately, true);
    harness().step(0.01);
  }
  // A confirmation grows in from nothing: a few frames before it counts as shown.
  bool confirmShown() {
    run(0.5, 0.05);
    return scene().isShowingConfirm();
  }
  static std::string text(const std::string& key) { return MyUtils::getString(key); }
  static std::string childText(engine::GameObject* obj, const std::string& path) {
    engine::GameObject* c = obj ? obj->findChild(path) : nullptr;
    return c ? dialog_ui::getText(c) : std::string("<missing " + path + ">");
  }

  // Everything a trade may move, to show that a refused one moved nothing.
  struct State {
    int money;
    std::vector<std::pair<int, float>> stock;
    std::vector<std::pair<int, int>> cargo, worth;
    float vCap, vLoad;
    int cCap, cLoad, exp, buyCount, sellCount;
    bool operator==(const State&) const = default;
  };
  State state() {
    State s{gd().money(),
            {},
            {},
            {},
            village().remainCapacity,
            village().remainLoading,
            carriage().remainCapacity,
            carriage().remainLoading,
            carriage().exp,
            carriage().buyCount,
            carriage().sellCount};
    for (const auto& [k, v] : village().itemDic) s.stock.emplace_back(k, v);
    for (const auto& [k, v] : carriage().itemDic) s.cargo.emplace_back(k, v);
    for (const auto& [k, v] : carriage().itemWorthDic) s.worth.emplace_back(k, v);
    return s;
  }

 private:
  BaseScene* scene_ = nullptr;
  MarketDialog* dlg_ = nullptr;
  std::shared_ptr<Village> village_;
  std::shared_ptr<Carriage> carriage_;
};

}  // namespace markettest
