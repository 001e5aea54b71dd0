#pragma once
// The village tavern: the monsters the village offers beside the guards of one carriage that
// touches the village, chosen by a row of tabs. Hire onto the carriage for crystals, kick a guard
// off, or draw a new offer for a tavern coupon, crystals or a rewarded video.
#include <memory>

#include "engine/ref.h"
#include "framework/my_dialog.h"

namespace engine {
class Text;
}
class BaseScene;
class Carriage;
class Creature;
class MyButton;
class TabButton;
class Village;

class TavernDialog : public MyDialog {
 public:
  static constexpr float SCROLL_CHECKING_OFFSET_VAL = 0.1f;
  // Guards' blocks carry this plus their position; offered monsters their position alone.
  static constexpr int GUARD_PARAM_BASE = 1000;

  engine::Ref<engine::Text> lblRemainTime;
  engine::Ref<engine::GameObject> carriagesPanel;
  engine::Ref<engine::GameObject> carriageDataPanel;
  engine::Ref<engine::GameObject> carriageMonsterContainer;
  engine::Ref<MyButton> btnHire;
  engine::Ref<MyButton> btnKick;
  engine::Ref<engine::GameObject> couponPanel;
  std::shared_ptr<Village> village;
  std::shared_ptr<Carriage> selectedCarriage;
  std::shared_ptr<Creature> selectedMonster;
  engine::Ref<TabButton> selectedCarriageBtn;
  int localElapsedTime = 0;

  BaseScene* baseScene() const;

  // A monster block's figures, shared with the carriage sheet's guard panel.
  static void fillMonsterBlock(engine::GameObject* block, const Creature& cr);

  // --- Dialog base ---
  void onCreated() override;
  using MyDialog::show;
  bool show() override;
  bool show(const std::shared_ptr<Village>& aVillage, const std::shared_ptr<Carriage>& aCarriage);
  void highlightBlock(engine::GameObject* block) override;
  void unhighlightBlock(engine::GameObject* block) override;
  void doClose() override;
  using MyDialog::doClose;
  void doClickBlock(int param) override;
  engine::GameObject* createBlock(int index, const std::any& data) override;
  bool processEscapeFunc() override;
  void tick() override;
  void testing1() override;
  void testing2() override;
  void testing6() override;
  const engine::CallTableBase* callTable() const override;
  // Every block's info panel, offered and guards.
  void showMoreInfo(MyButton* button);
  void hideMoreInfo(MyButton* button);

  int getCarriageIndex(const std::shared_ptr<Carriage>& c) const;
  bool isShowingTutorial() const;
  void reset();
  void initCarriageTabs(int selectedIdx);
  void doSelectCarriage(int index);
  void updateCarriageInfo();
  void initCarriageMonsters();
  void updateRemainTime();
  void updateFreeCount();
  void unselectCurrMonsterBlock();
  void doClickContentBG() { unselectCurrMonsterBlock(); }
  void onDraggingVillageMonsterPanel(engine::Vec2 offset);
  void onDraggingCarriageMonsterPanel(engine::Vec2 offset);
  void doHire();
  void doKick();
  void doRefresh();

  // --- Developer hooks ---
  void testing_changeVillage(bool bNext);
  void testing_updateTickets(bool bIncr);
  void testing_updateMonsterLv(bool bIncr);
  void testing_generateMonsters();
  void testing_clearMonsters();
  // The scene's modifier flag for the hooks (nothing sets it in the game).
  bool bShiftPressed = false;

  // The hire the confirmation asked for, done on its OK: everything is checked again first, so a
  // refused hire costs nothing. False when refused.
  bool confirmedHire(const std::shared_ptr<Carriage>& target, const std::shared_ptr<Creature>& monster,
                     int cost);
  // The offer the village drew anew.
  void showNewOffer();

 private:
  void placeUnder(engine::GameObject* button, engine::GameObject* block);
  // The names of the offer's row of the block at `index` take one size.
  void fitOfferRow(int index);
  void hideFloatingButtons();
  void raiseTab(TabButton* tab, bool bSelected);
};
