/*
 * Sends walking figures from corner to corner of the village lattice. init cuts the list of ways
 * down to those that stay on the lattice; after that, each contact with a CreatureView sets the
 * figure on this corner, draws one of the ways left at random and moves it to the neighbour that
 * the open village scene holds there. axis must be set before init, because the trimming reads it.
 */
#include "scenes/village/directional_spot.h"

#include <algorithm>

#include "core/my_utils.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/village/creature_view.h"
#include "scenes/village/village_scene.h"

using Dir = Const::Direction;

void DirectionalSpot::init() {
  if (directions.empty()) directions = {Dir::Left, Dir::Right, Dir::Down, Dir::Up};
  // A list filled beforehand is kept and only trimmed. Corner {0, 0} loses Left and Up and keeps
  // Right and Down; corner {12, 5} loses only Right.
  if (axis.x == 0) removeDirection(Dir::Left);
  if (axis.y == 0) removeDirection(Dir::Up);
  if (axis.x == LATTICE_SIZE - 1) removeDirection(Dir::Right);
  if (axis.y == LATTICE_SIZE - 1) removeDirection(Dir::Down);
}

void DirectionalSpot::removeDirection(Dir dir) {
  directions.erase(std::remove(directions.begin(), directions.end(), dir), directions.end());
}

bool DirectionalSpot::hasDirection(Dir dir) const {
  return std::find(directions.begin(), directions.end(), dir) != directions.end();
}

void DirectionalSpot::hide() {
  gameObject().setActive(false);
}

void DirectionalSpot::show() {
  gameObject().setActive(true);
}

engine::Vec2 DirectionalSpot::getSize() {
  if (auto* box = gameObject().getComponent<engine::BoxCollider>()) return box->size;
  return {};
}

engine::Vec2 DirectionalSpot::position() const {
  return VillageScene::getSpotPos(axis);
}

void DirectionalSpot::disappear() {
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>()) sr->color.a = 0.0f;
}

void DirectionalSpot::appear(float duration) {
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>()) sr->color.a = 0.7f;
  engine::Ref<DirectionalSpot> self(*this);
  // The handle is tested when the delay ends, since the scene can destroy its spots while the call
  // is still pending.
  delayProcess(duration, [self] {
    if (self) self->disappear();
  });
}

Cell DirectionalSpot::neighbour(Cell a, Dir dir) {
  switch (dir) {
    case Dir::Left:
      return {a.x - 1, a.y};
    case Dir::Right:
      return {a.x + 1, a.y};
    case Dir::Down:
      return {a.x, a.y + 1};
    case Dir::Up:
      return {a.x, a.y - 1};
    default:
      return a;
  }
}

void DirectionalSpot::onContactEnter(const engine::Contact& contact) {
  engine::GameObject* other = contact.other.get();
  CreatureView* cs = other ? other->getComponent<CreatureView>() : nullptr;
  if (!cs) return;
  Dir dir = Dir::Unknown;
  if (directions.empty())
    logWarning(ToString() + " has no way out");
  else
    dir = directions[static_cast<size_t>(MyUtils::randomInt(static_cast<int>(directions.size())))];
  cs->setPosition(position());
  cs->initSortingOrder();
  // A figure without a way out is still placed and sorted above, but gets no new target and keeps
  // its forwardDir.
  if (dir == Dir::Unknown) return;
  VillageScene* vs = VillageScene::Instance.get();
  if (DirectionalSpot* next = vs ? vs->getSpot(neighbour(axis, dir)) : nullptr) {
    cs->moveTo(next->position());
    cs->forwardDir = dir;
  }
}

std::string DirectionalSpot::ToString() const {
  std::string s = "[Spot-" + cellText(axis) + "] directions: ";
  for (size_t i = 0; i < directions.size(); ++i) {
    if (i) s += ", ";
    s += std::string(enums::name(directions[i]));
  }
  return s;
}
