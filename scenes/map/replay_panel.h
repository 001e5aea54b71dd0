#pragma once
// ReplayPanel: plays a stored fight back on the map's UI. One card per fighter, the guards in columns
// from the left and the enemies from the right; each 0.1 s step plays one turn: attackers jump onto
// their targets, hits flash, damage flies up, HP bars shrink and the dead go grey. The panel works on
// a copy of the hits and resets every fighter to full HP, so a stored fight replays any number of
// times. The caller's close callback runs once per show, whichever way the panel closes.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary.h"
#include "core/my_behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

class CarriageEvent;
class Creature;
class MapScene;
class MyButton;
class ReplayAction;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ReplayPanel : public MyBehaviour {
 public:
  using OnCloseDelegate = std::function<void()>;

  static constexpr float DEFAULT_HEIGHT = 400.0f;
  static constexpr float BIG_HEIGHT = 640.0f;
  static constexpr int NORMAL_ROWS = 6;
  static constexpr int BIG_ROWS = 10;
  static constexpr float CARD_MARGIN = 10.0f;
  static constexpr float ATTACK_MOVE_DURATION = 0.2f;
  static constexpr float HIT_FLASH_DURATION = 0.2f;

  // --- Set in the layout ---
  engine::Ref<MapScene> scene;
  engine::Ref<engine::GameObject> displayPanel;
  engine::Ref<engine::GameObject> innerPanel;
  // Drawn over the cards: each fighter's name at its card's own place, so a card jumping onto
  // another never covers a name (optional; without it the names stay on the cards).
  engine::Ref<engine::GameObject> nameLayer;
  engine::Ref<engine::GameObject> controlPanel;
  engine::Ref<engine::GameObject> creatureTemplate;
  engine::Ref<engine::Text> lblResult;
  engine::Ref<engine::Text> lblPaused;
  engine::Ref<MyButton> btnViewInfo;
  engine::Ref<MyButton> btnSwitchPlay;
  float periodCallDuration = 0.1f;

  // --- Run time ---
  OnCloseDelegate onCloseCB;
  engine::RoutineHandle periodCallRoutine;
  Dictionary<std::string, engine::Ref<engine::GameObject>> creatureDic;
  std::shared_ptr<CarriageEvent> cEvent;
  std::deque<std::shared_ptr<ReplayAction>> actList;
  bool bPaused = false;
  bool bEnding = false;
  bool bBigMode = false;

  void onCreated() override;
  void onRemoved() override;
  const engine::CallTableBase* callTable() const override;

  // A panel still showing an earlier fight first closes it: that fight's callback runs before the
  // new fight starts, so no outcome is dropped.
  void show(const std::shared_ptr<CarriageEvent>& aEvent, bool bigMode, OnCloseDelegate aCloseCB);
  void play();
  void stop();
  void hide();
  void doClose() { hide(); }
  void doSwitchPlay();
  bool isVisible() const;
  void reset();
  void clearCreatures();
  virtual engine::Routine processPeriodCallRoutine();
  virtual void periodCall(float interval);
  virtual void showMoreInfo(MyButton* btn);
  virtual void hideMoreInfo(MyButton* btn);
  void updateSwitchPlayButton();
  void updateCreatureHp(engine::GameObject* card, const Creature& c);
  static void showCreatureHp(engine::GameObject* card, float percent);

  // One turn: every hit of the side whose turn it is; true when an attack started.
  bool processNextActions();
  bool processEndingRoutine();

  // A visible window, or the alert mask, lies over the panel.
  bool isCovered() const;
  // Cards per column of the current mode.
  int rowsPerColumn() const { return bBigMode ? BIG_ROWS : NORMAL_ROWS; }
  // The card of a fighter, or none.
  engine::GameObject* getCard(const std::string& guid) const;

  void testing1() { log("testing1"); }
  void testing2() { log("testing2"); }
  void testing_simulateAttack() {}

 private:
  engine::GameObject* createCard(const std::shared_ptr<Creature>& c, float x, float y, bool bMirrored,
                                 const std::string& name);
  void playAttackAnim(engine::GameObject* attackerCard, engine::GameObject* targetCard,
                      const std::shared_ptr<Creature>& attacker, const std::shared_ptr<Creature>& target,
                      int hurtPts);
  void playHitEffect(engine::GameObject* card, const std::shared_ptr<Creature>& c);
  void showFlyingDmg(int pts, engine::GameObject* card);
  void playDeadEffect(engine::GameObject* card, const Creature& c);
  void placeControlPanel(float height);
  // Bumped by every show and hide, so that a move still running from an earlier fight stops.
  int _serial = 0;
};
