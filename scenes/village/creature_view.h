#pragma once
// CreatureView: a small walking figure of one creature (in a village, a villager). It wanders by a
// 0.05 s routine of its own, rocks while it walks, and answers a click with a line in a speech
// bubble typed letter by letter: a hint, news of a map event, a remark or a greeting.
#include <functional>
#include <memory>
#include <string>

#include "core/const.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "framework/my_object.h"

class Creature;
class Villager;
class TextTyper;
class VillageScene;
class VillageObject;
namespace engine {
class GameObject;
class BoxCollider;
}  // namespace engine

class CreatureView : public MyObject {
 public:
  using OnRemoveDelegate = std::function<void(CreatureView*)>;
  using OnArriveDelegate = std::function<void(CreatureView*)>;
  using TmpArriveDelegate = std::function<void(CreatureView*)>;
  using TmpCantMoveDelegate = std::function<void(CreatureView*)>;

  static constexpr float PERIOD_CALL_INTERVAL = 0.05f;
  static constexpr float DEFAULT_Z_VALUE = -1.0f;
  static constexpr float MIN_MOVE_DISTANCE = 0.05f;
  static constexpr int PLAY_ANIMATION_PERIOD_LOOP_COUNT = 5;
  static constexpr float DEFAULT_SPEED = 0.5f;
  static constexpr float WALKING_ROTATE_ANGLE = 2.0f;
  static constexpr float SPEAK_AUTO_HIDE_DELAY = 5.0f;
  static constexpr float NO_POS = -9999.0f;
  // Chances (per cent) of the click dialogue, tried in this order.
  static constexpr int EVENT_NEWS_CHANCE = 20;
  static constexpr int GUIDE_VILLAGE_CHANCE = 20;
  static constexpr int HAPPINESS_REMARK_CHANCE = 30;
  static constexpr int TIP_CHANCE = 30;
  static constexpr int LOW_HAPPINESS = 300;

  // --- Set in the template ---
  engine::Ref<engine::GameObject> spriteObj;
  engine::Ref<engine::GameObject> dialogue;
  engine::Ref<engine::GameObject> iconNotify;
  engine::Ref<TextTyper> tt;

  float speed = DEFAULT_SPEED;
  OnRemoveDelegate onRemoveCB;
  OnArriveDelegate onArriveCB;
  TmpArriveDelegate tmpArriveCB;
  TmpCantMoveDelegate tmpCantMoveCB;
  std::shared_ptr<Creature> dataobj;
  engine::Vec2 pivotPos{NO_POS, NO_POS};
  int periodicCallCount = 0;
  engine::Vec2 destPos{NO_POS, NO_POS};
  int animationLoop = PLAY_ANIMATION_PERIOD_LOOP_COUNT;
  int animIdx = 0;
  Const::Direction forwardDir = Const::Direction::Unknown;
  bool bActive = false;
  bool bPaused = false;
  bool bFaceRight = false;
  bool bMoving = false;
  bool bIsVillger = false;
  bool bMoveRandomly = true;
  bool bPlayAnimWalking = false;
  bool bSpeaking = false;

  void onCreated() override;
  void onRemoved() override;
  void didClick() override;
  engine::Vec2 getSize() override;
  void setSortingOrder(int z) override;
  int getSortingOrder() override;

  void initWithData(std::shared_ptr<Creature> data);
  virtual void init();
  void updateDisplay();
  VillageScene* villageScene() const;

  engine::Vec2 position() const;
  void setPosition(engine::Vec2 p);
  void changeDirection(bool bRight);
  void resetRotation();
  void rotate(float zAngle);

  virtual void hide();
  virtual void show();
  void startPeriodCall();
  void stopPeriodCall();
  virtual void periodCall(float interval);

  bool hasDestination() const { return destPos.x > NO_POS && destPos.y > NO_POS; }
  void setDestination(float x, float y, TmpArriveDelegate arriveCB = {}, TmpCantMoveDelegate cantMoveCB = {});
  void resetDestination() { destPos = {NO_POS, NO_POS}; }
  // A step of at most 5 x factor in each direction around the pivot (or the figure), in bounds.
  bool moveRandom(float factor, bool bForce);
  bool moveRandom(const MyRect& boundary, float factor, bool bForce);
  virtual bool moveTo(engine::Vec2 end);
  bool moveTo(float x, float y) { return moveTo(engine::Vec2{x, y}); }
  bool moveByDistance(float dx, float dy);
  virtual void stop();
  void resumeMove();

  virtual void playIdleAnim();
  virtual void playWalkAnim();
  void playAnimation() { animIdx = 0; }
  void stopAnimation() { resetRotation(); }
  int getAnimLoop() const { return PLAY_ANIMATION_PERIOD_LOOP_COUNT; }
  virtual void onMove();
  virtual void onArrive();
  virtual void onTurning(engine::Vec2 pos) { (void)pos; }
  virtual void onCantMove();
  void didArrive();

  void showNotifyIcon();
  void hideNotifyIcon();

  float getDistance(const CreatureView* other) const;
  float getDistance(engine::Vec2 p) const;
  float getDistance(const engine::GameObject* other) const;
  static float getDistance(engine::Vec2 p1, engine::Vec2 p2);

  virtual void pause();
  virtual void resume();
  virtual void activate();
  virtual void deactivate();
  void removeExtraDisplay() { hideDialogue(); }

  std::shared_ptr<Villager> getVillagerData() const;
  // A chance of `percent` per cent.
  using ChanceRoll = std::function<bool(int percent)>;
  // What a click makes the figure say (a text key or a text), the chances drawn in order by `roll`
  // (the game's random chance when empty).
  std::string pickMessage(bool bFirstClick, const ChanceRoll& roll = {});
  bool speak(const std::string& msgkey, float aSpeed = 1.0f, float autoHideDelay = SPEAK_AUTO_HIDE_DELAY,
             std::function<void()> onBeginCB = {}, std::function<void()> onFinishCB = {});
  bool speakHello();
  virtual void showDialogue();
  virtual void hideDialogue();
  // Moves the open bubble from its place over the figure as little as needed to lie wholly on the
  // screen, below the status bar; the figure may walk and the camera move while it is open.
  void keepDialogueOnScreen();
  // The shift that brings the box [lo, hi] inside [areaLo, areaHi] (its middle to the area's middle
  // when it is too wide or too tall for it).
  static engine::Vec2 shiftInside(engine::Vec2 lo, engine::Vec2 hi, engine::Vec2 areaLo, engine::Vec2 areaHi);
  engine::GameObject* getMessageObject() const;
  void playSFX();

 private:
  engine::RoutineHandle periodRoutine;
  engine::RoutineHandle autoHideRoutine;
  engine::TweenHandle moveTween;
  engine::Vec2 moveEnd{NO_POS, NO_POS};  // where the running move ends
  engine::Vec3 dialogueHome{};           // the bubble's place over the figure, as the template set it
  bool bDialogueHomeKept = false;
  engine::Routine periodLoop();
  engine::Routine autoHideAfter(float delay);
  void pinHere();
  void setColliderEnabled(bool bEnabled);
};
