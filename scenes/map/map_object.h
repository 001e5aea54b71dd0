#pragma once
// MapObject: the base of every view on the world map (villages, carriages, events, chests, loot
// spots): sprite, name label, collider, selector ring, press highlight and info panel; it routes a
// click to the map scene and converts between cells and world points through it.
#include <string>

#include "core/cell.h"
#include "engine/object_math.h"
#include "engine/ref.h"
#include "framework/my_object.h"

class MapScene;
namespace engine {
class BoxCollider;
class GameObject;
class TextMesh;
}  // namespace engine

class MapObject : public MyObject {
 public:
  enum class Kind { Unknown = 0, Village = 1, Carriage = 2, Event = 3, Chest = 4, LootSpot = 5 };
  static constexpr float DEFAULT_Z_VALUE = -1.0f;

  Kind kind = Kind::Unknown;
  engine::Ref<engine::GameObject> spriteObj;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> namePanel;
  engine::Ref<engine::TextMesh> lblName;
  engine::Ref<engine::TextMesh> lblNameShadow;
  engine::Ref<engine::BoxCollider> box2d;
  bool bHandleClickEvent = false;
  engine::Ref<engine::GameObject> targetObject;
  std::string targetMethodName = "dummyClick";
  int targetMethodParam = 0;
  bool bShowSelector = true;
  engine::Ref<engine::GameObject> selector;
  engine::Ref<engine::GameObject> infoPanel;

  // The owning map scene (none once it is gone).
  MapScene* mapScene() const;
  void setMapScene(MapScene* s);

  void onCreated() override;
  void onStarted() override {}
  void onRemoved() override;
  void didMouseDown(int buttonIdx) override;
  void didMouseUp(int buttonIdx) override;
  void didClick() override;
  engine::Vec2 getSize() override;

  virtual void init() {}
  virtual void tick() {}
  virtual void periodCall(float interval) { (void)interval; }
  virtual void hide();
  virtual void show();
  virtual void playSFX() {}
  virtual bool didSelect();
  virtual void didUpdatePos();
  virtual Cell getAxis();
  virtual engine::Vec2 position() const { return {-9999.0f, -9999.0f}; }
  virtual void setPosition(engine::Vec2 pos);
  virtual void updateDisplay() {}
  virtual bool trigger(MapObject* cv);
  virtual void detectNearbyObjects() {}
  virtual void showInfoText(const std::string& text);
  virtual void showInfoPanel();
  virtual void hideInfoPanel();

  engine::Vec2 getGridPos(Cell cell) const;
  Cell getGridAxis(engine::Vec2 pos) const;
  void removeNearbyFog();
  void highlight();
  void unhighlight();
  void showSelector();
  void hideSelector();
  void showName();
  void hideName();
  // The other object's position lies inside this object's collider.
  bool isTouching(MapObject* another) const;
  // Both name labels (the shadow when there is one).
  void setNameText(const std::string& text);
};
