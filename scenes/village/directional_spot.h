#pragma once
// DirectionalSpot: an invisible waypoint at a plot corner of the village. A figure that touches it
// is set on it and sent towards a random neighbouring corner among the ways the spot allows.
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/const.h"
#include "engine/object_math.h"
#include "framework/my_object.h"

class VillageScene;

class DirectionalSpot : public MyObject {
 public:
  static constexpr int SORTING_ORDER_OFFSET = 300;
  static constexpr float MOVE_DISTANCE = 1.5f;
  static constexpr float POS_OFFSET_X = 0.65f;
  static constexpr float POS_OFFSET_Y = 0.55f;
  static constexpr int LATTICE_SIZE = 13;

  Cell axis{0, 0};
  std::vector<Const::Direction> directions;

  // All four ways, less those that leave the 13 by 13 lattice.
  virtual void init();
  virtual void tick() {}
  virtual void hide();
  virtual void show();
  engine::Vec2 getSize() override;
  void onContactEnter(const engine::Contact& contact) override;

  engine::Vec2 position() const;
  void removeDirection(Const::Direction dir);
  bool hasDirection(Const::Direction dir) const;
  void disappear();
  void appear(float duration);
  // The corner one step away in a direction (y grows downwards).
  static Cell neighbour(Cell axis, Const::Direction dir);
  std::string ToString() const;
};
