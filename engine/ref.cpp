/*
 * Hands out the slots behind Ref handles and takes them back, reusing the most recently freed one
 * first. The tables have no locking, so calls from several threads must not overlap.
 */
#include "engine/ref.h"

namespace engine::detail {

namespace {
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t& live() {
  static size_t n = 0;
  return n;
}
}  // namespace

std::vector<Registry::Slot>& Registry::slots() {
  static std::vector<Slot> s(1);  // slot 0 stays unused
  return s;
}

ObjectId Registry::acquire(void* target) {
  auto& s = slots();
  auto& free = freeSlots();
  uint32_t slot;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[slot].target = target;
  ++live();
  return {slot, s[slot].generation};
}

void Registry::release(ObjectId id) {
  // Makes a second release of the same id harmless: the slot cannot enter the free list twice.
  if (!alive(id)) return;
  auto& s = slots()[id.slot];
  s.target = nullptr;
  // Skip 0 on wrap so a released slot never matches an empty id.
  if (++s.generation == 0) s.generation = 1;
  freeSlots().push_back(id.slot);
  --live();
}

size_t Registry::liveCount() {
  return live();
}

}  // namespace engine::detail
