#pragma once
// What a player's action did: done, or refused and why. Each action adds what it paid or moved.
// The window that asked shows the result and plays its sound; the rule itself shows nothing.

template <class Refusal>
struct ActionResult {
  Refusal refusal = Refusal::None;

  bool done() const { return refusal == Refusal::None; }
  explicit operator bool() const { return done(); }
};

// The result of an action refused for `why`, nothing paid or moved.
template <class Result>
Result refusedFor(decltype(Result{}.refusal) why) {
  Result r;
  r.refusal = why;
  return r;
}
