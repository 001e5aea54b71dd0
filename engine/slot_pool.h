#pragma once
// A pool of reusable slots for the schedulers (routines, tweens). A handle is a slot and the slot's
// generation at the time: freeing a slot bumps its generation, so every old handle to it reads as
// ended from then on, also once the slot is reused.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// A slot and its generation; generation 0 names nothing.
struct SlotKey {
  uint32_t slot = 0;
  uint32_t gen = 0;
  bool operator==(const SlotKey&) const = default;
};

template <class T>
class SlotPool {
 public:
  // Takes a free slot (the last freed first) or a new one; its value is a fresh T.
  SlotKey acquire() {
    uint32_t idx;
    if (!free_.empty()) {
      idx = free_.back();
      free_.pop_back();
    } else {
      idx = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[idx].used = true;
    ++live_;
    return {idx, slots_[idx].gen};
  }

  // Resets the value to a fresh T and frees the slot. Move out what must outlive it first.
  void release(uint32_t idx) {
    Slot& s = slots_[idx];
    const uint32_t nextGen = s.gen + 1;
    s = Slot();
    s.gen = nextGen;
    free_.push_back(idx);
    --live_;
  }

  bool current(uint32_t idx, uint32_t gen) const {
    return gen != 0 && idx < slots_.size() && slots_[idx].used && slots_[idx].gen == gen;
  }
  bool current(SlotKey k) const { return current(k.slot, k.gen); }
  T* find(uint32_t idx, uint32_t gen) { return current(idx, gen) ? &slots_[idx].value : nullptr; }

  bool used(uint32_t idx) const { return slots_[idx].used; }
  uint32_t gen(uint32_t idx) const { return slots_[idx].gen; }
  T& operator[](uint32_t idx) { return slots_[idx].value; }
  const T& operator[](uint32_t idx) const { return slots_[idx].value; }

  // Slots ever made, used or free: the bound for walking them by index.
  uint32_t size() const { return static_cast<uint32_t>(slots_.size()); }
  // Slots in use.
  size_t live() const { return live_; }

 private:
  struct Slot {
    uint32_t gen = 1;
    bool used = false;
    T value{};
  };
  std::deque<Slot> slots_;  // references stay valid while callbacks acquire more slots
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace engine
