#pragma once
// The strip at the top of every game scene: money (as gold and coins), crystals and stamina, the
// numbers that pop when they change, the flying coins and crystals of a reward, and the main-menu
// and note buttons. The values live in the saved game; the bar only shows them.
#include <deque>
#include <functional>
#include <string>

#include "core/my_behaviour.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/render/color.h"
#include "engine/routine.h"

class BaseScene;
class MyButton;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MyStatusBar : public MyBehaviour {
 public:
  using MyCallback = std::function<void()>;

  static constexpr float FLYING_ANIMATION_DURATION = 1.5f;
  static constexpr float DEFAULT_OFFSET = 100.0f;
  static constexpr int MAX_FLYING_ANIMATION_COUNT = 100;
  static constexpr float DISPLAY_POP_MONEY_INTERVAL = 0.5f;
  static constexpr float MONEY_PANEL_POS_X = 90.0f;
  static constexpr float CRYSTAL_PANEL_POS_X = 260.0f;
  static constexpr float SHIFT_PANEL_X = 60.0f;
  // Names of the flying images, so that they can be told apart under the canvas.
  static inline const char* const FLYING_COIN_NAME = "Flying Coin";
  static inline const char* const FLYING_CRYSTAL_NAME = "Flying Crystal";
  // Marks a label's "last shown" value as never written.
  static constexpr int UNSHOWN = -999999;

  engine::Ref<BaseScene> scene;
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::GameObject> moneyPanel;
  engine::Ref<engine::GameObject> crystalPanel;
  engine::Ref<engine::GameObject> staminaPanel;
  engine::Ref<engine::Text> lblGold;
  engine::Ref<engine::Text> lblCoin;
  engine::Ref<engine::Text> lblCrystal;
  engine::Ref<engine::Text> lblStamina;
  engine::Ref<MyButton> btnNote;
  bool bShowTutorial = true;
  float updateRemainTime = 0.0f;
  std::deque<int> displayPopMoneyQueue;
  int money = UNSHOWN;
  int crystal = UNSHOWN;
  int stamina = UNSHOWN;
  float tutorialRemain = 0.0f;

  void onCreated() override;
  void onStarted() override;
  void onFixedStep() override;
  const engine::CallTableBase* callTable() const override;

  // Gold and coins of an amount: whole-number division by 10000, truncated toward zero.
  static int goldOf(int money) { return money / 10000; }
  static int coinOf(int money) { return money % 10000; }
  // How many coins fly for an amount, and how many crystals.
  static int flyingCoinCount(int value);
  static int flyingCrystalCount(int value, bool bShrinkNumber);
  // The text of a pop: a "+" before gains, a loss keeps its own "-".
  static std::string popText(int val);

  void updateDisplay(bool bAnimate);
  void showPopupedMoney(int val, bool bUpdateDisplay);
  void showPopupedCrystal(int val, bool bUpdateDisplay);
  void showPopupedStamina(int val, bool bUpdateDisplay);
  void showPopupMoneyByQueue(int val);
  void showPopupedText(const std::string& text, engine::Vec2 pos, engine::Color color, bool bUpdateDisplay,
                       int fontSize);

  void playFlyingMoneyAnimation(int value, float offset, MyCallback callback);
  void playFlyingMoneyAnimation(engine::Vec2 beginPos, int value, float offset, MyCallback callback);
  void playFlyingCrystalAnimation(int value, float offset, MyCallback callback, bool bShrinkNumber);
  void playFlyingCrystalAnimation(engine::Vec2 beginPos, int value, float offset, MyCallback callback,
                                  bool bShrinkNumber);

  void showAttentionSymbolOnButton(MyButton* btn);
  void hideAttentionSymbolOnButton(MyButton* btn);
  void updateAllButtons(bool bVisible) { (void)bVisible; }

  // Layout buttons.
  void doAddStamina();
  void doMainMenu();
  void doViewNote();
  void showStaminaPanel();
  void playAddNoteAnim();

 private:
  // The screen's centre in pixels.
  static engine::Vec2 screenCentre();
  engine::Vec2 popPosition(engine::Text* label, engine::Vec2 offset) const;
  engine::Routine flyingRoutine(engine::Vec2 beginPos, float delay, float offset, bool bCrystal);
};
