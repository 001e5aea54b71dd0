#include "engine/contacts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/pointer.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

struct PairKey {
  uint64_t a = 0, b = 0;  // creation sequences, a < b
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  Ref<Collider> a, b;
};

enum class Kind { Enter, Stay, Exit };

struct Event {
  Kind kind;
  PairKey key;
  Ref<Collider> a, b;
};

struct State {
  std::map<PairKey, PairState> pairs;
  // Bumped whenever a pair ends outside the step's own bookkeeping (a call ended it).
  uint64_t pairsEnded = 0;
  // Reused from pass to pass.
  std::vector<Collider*> live;
  std::vector<WorldShape> shapes;
  std::vector<int> order;
  struct Found {
    PairKey key;
    Collider *a, *b;
    bool operator<(const Found& o) const { return key < o.key; }
  };
  std::vector<Found> found;
  // The last pass's shapes by collider, and the pairs it found: two colliders whose shapes have
  // not changed since overlap now exactly when they did then, so only pairs with a mover are tested.
  std::vector<WorldShape> lastShapes;
  std::unordered_map<uint64_t, size_t> lastIndex;  // sequence -> lastShapes
  std::vector<PairKey> lastFound;
  std::unordered_map<uint64_t, size_t> index;  // sequence -> live, this pass
  std::vector<char> moved;
};

bool sameShape(const WorldShape& a, const WorldShape& b) {
  return a.empty == b.empty && a.circle == b.circle && a.center == b.center && a.radius == b.radius &&
         a.bounds.min == b.bounds.min && a.bounds.max == b.bounds.max && a.points == b.points;
}

State& state() {
  static auto* s = new State;
  return *s;
}

PairKey keyOf(const Collider& x, const Collider& y) {
  return x.sequence() < y.sequence() ? PairKey{x.sequence(), y.sequence()}
                                     : PairKey{y.sequence(), x.sequence()};
}

// Tells every active component of `self`'s object about `other`.
void tell(Kind kind, Collider* self, Collider* other) {
  if (!self || !self->owner()) return;
  if (kind == Kind::Stay) {
    // Most objects touch without listening: nothing to make for them.
    const GameObject& o = self->gameObject();
    bool anyListens = false;
    for (size_t i = 0; i < o.componentCount() && !anyListens; ++i)
      anyListens = !o.componentAt(i)->deafToContactStay();
    if (!anyListens) return;
  }
  Contact c;
  c.other = other ? Ref<GameObject>(other->owner()) : Ref<GameObject>();
  c.otherCollider = Ref<Component>(other);
  c.trigger = self->isTrigger || (other && other->isTrigger);
  GameObject& o = self->gameObject();
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < o.componentCount(); ++i) targets.emplace_back(o.componentAt(i));
  for (const auto& r : targets) {
    Component* t = r.get();
    if (!t || !t->isActiveAndEnabled()) continue;
    switch (kind) {
      case Kind::Enter:
        guardedCall("onContactEnter", t, [&] { t->onContactEnter(c); });
        break;
      case Kind::Stay:
        if (!t->deafToContactStay()) guardedCall("onContactStay", t, [&] { t->onContactStay(c); });
        break;
      case Kind::Exit:
        guardedCall("onContactExit", t, [&] { t->onContactExit(c); });
        break;
    }
  }
}

// `ended` is the count of pairs ended by calls when the step made its events.
void deliver(const Event& e, uint64_t ended) {
  State& s = state();
  // A call before this one may have ended the pair already.
  auto gone = [&] { return s.pairsEnded != ended && s.pairs.find(e.key) == s.pairs.end(); };
  if (e.kind != Kind::Exit && gone()) return;
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  tell(e.kind, a, b);
  if (e.kind != Kind::Exit && gone()) return;
  tell(e.kind, b, a);
}

// Ends every pair of a collider now, telling both sides (those still active hear it).
void endPairsOf(const Collider& c) {
  auto& pairs = state().pairs;
  std::vector<Event> exits;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.a == c.sequence() || it->first.b == c.sequence()) {
      exits.push_back({Kind::Exit, it->first, it->second.a, it->second.b});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  if (!exits.empty()) ++state().pairsEnded;
  const uint64_t ended = state().pairsEnded;
  for (const auto& e : exits) deliver(e, ended);
}

class Listener : public ComponentListener {
 public:
  void hostDeactivated(Component& component) override {
    if (auto* c = dynamic_cast<Collider*>(&component)) endPairsOf(*c);
  }
  void hostRemoved(Component& component) override {
    if (auto* c = dynamic_cast<Collider*>(&component)) endPairsOf(*c);
  }
};

}  // namespace

void Contacts::install() {
  static bool done = false;
  if (done) return;
  done = true;
  static Listener listener;
  World::addListener(&listener);
  FrameHooks::install(FramePhase::Contacts, "contacts", &Contacts::step);
  // After the UI event system, so "pointer over UI" is current when the object asks.
  FrameHooks::install(FramePhase::Input, "pointer on colliders", &Pointer::update, 10);
  FrameHooks::installReset("contacts reset", [] {
    Contacts::reset();
    Pointer::reset();
  });
  // Tests click world objects by path through the real pointer road.
  testing::Harness::installLocator(
      "colliders",
      [](GameObject& o) -> std::optional<Vec2> {
        auto* c = o.getComponent<Collider>();
        if (!c || !c->isLive()) return std::nullopt;
        return Pointer::worldToScreen(c->bounds().center());
      },
      10);
}

void Contacts::step() {
  State& s = state();
  s.live.clear();
  for (Collider* c : allColliders())
    if (c->isLive()) s.live.push_back(c);
  if (s.shapes.size() < s.live.size()) s.shapes.resize(s.live.size());
  s.order.clear();
  s.index.clear();
  s.moved.assign(s.live.size(), 1);
  for (size_t i = 0; i < s.live.size(); ++i) {
    s.live[i]->worldShape(s.shapes[i]);
    if (!s.shapes[i].empty) s.order.push_back(static_cast<int>(i));
    s.index[s.live[i]->sequence()] = i;
    if (auto it = s.lastIndex.find(s.live[i]->sequence());
        it != s.lastIndex.end() && sameShape(s.lastShapes[it->second], s.shapes[i]))
      s.moved[i] = 0;
  }
  s.found.clear();
  for (const PairKey& k : s.lastFound) {
    auto a = s.index.find(k.a), b = s.index.find(k.b);
    if (a == s.index.end() || b == s.index.end() || s.moved[a->second] || s.moved[b->second]) continue;
    s.found.push_back({k, s.live[a->second], s.live[b->second]});
  }
  // Sweep along x: only shapes whose x ranges meet are tested.
  std::sort(s.order.begin(), s.order.end(),
            [&](int x, int y) { return s.shapes[x].bounds.min.x < s.shapes[y].bounds.min.x; });
  for (size_t i = 0; i < s.order.size(); ++i) {
    const WorldShape& a = s.shapes[s.order[i]];
    Collider* ca = s.live[s.order[i]];
    const bool aMoved = s.moved[s.order[i]];
    for (size_t j = i + 1; j < s.order.size(); ++j) {
      const WorldShape& b = s.shapes[s.order[j]];
      if (b.bounds.min.x > a.bounds.max.x) break;
      if (!aMoved && !s.moved[s.order[j]]) continue;  // known from the last pass
      Collider* cb = s.live[s.order[j]];
      if (ca->owner() == cb->owner()) continue;
      if (!shapesOverlap(a, b)) continue;
      if (ca->sequence() > cb->sequence()) std::swap(ca, cb);
      s.found.push_back({keyOf(*ca, *cb), ca, cb});
      ca = s.live[s.order[i]];
    }
  }
  std::sort(s.found.begin(), s.found.end());
  s.lastFound.clear();
  for (const auto& f : s.found) s.lastFound.push_back(f.key);
  s.lastIndex.clear();
  for (size_t i = 0; i < s.live.size(); ++i) s.lastIndex[s.live[i]->sequence()] = i;
  // The shapes stay for the next pass; the buffer they leave is refilled then.
  s.lastShapes.swap(s.shapes);

  std::vector<Event> exits, enters, stays;
  for (auto it = s.pairs.begin(); it != s.pairs.end();) {
    State::Found probe{it->first, nullptr, nullptr};
    if (!std::binary_search(s.found.begin(), s.found.end(), probe)) {
      exits.push_back({Kind::Exit, it->first, it->second.a, it->second.b});
      it = s.pairs.erase(it);
    } else {
      stays.push_back({Kind::Stay, it->first, it->second.a, it->second.b});
      ++it;
    }
  }
  for (const auto& f : s.found) {
    if (s.pairs.count(f.key)) continue;
    s.pairs[f.key] = {Ref<Collider>(f.a), Ref<Collider>(f.b)};
    enters.push_back({Kind::Enter, f.key, Ref<Collider>(f.a), Ref<Collider>(f.b)});
  }
  const uint64_t ended = s.pairsEnded;
  for (const auto& e : exits) deliver(e, ended);
  for (const auto& e : enters) deliver(e, ended);
  for (const auto& e : stays) deliver(e, ended);
}

std::vector<Collider*> Contacts::collidersAt(Vec2 world) {
  std::vector<Collider*> out;
  for (Collider* c : allColliders())
    if (c->isLive() && c->overlapPoint(world)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Collider* a, Collider* b) {
    return a->gameObject().position().z < b->gameObject().position().z;
  });
  return out;
}

Collider* Contacts::colliderAt(Vec2 world) {
  auto all = collidersAt(world);
  return all.empty() ? nullptr : all.front();
}

bool Contacts::areTouching(const Collider& a, const Collider& b) {
  return state().pairs.count(keyOf(a, b)) > 0;
}

std::vector<Collider*> Contacts::touching(const Collider& c) {
  std::vector<Collider*> out;
  for (const auto& [k, p] : state().pairs) {
    if (k.a == c.sequence()) {
      if (Collider* o = p.b.get()) out.push_back(o);
    } else if (k.b == c.sequence()) {
      if (Collider* o = p.a.get()) out.push_back(o);
    }
  }
  return out;
}

size_t Contacts::pairCount() {
  return state().pairs.size();
}

void Contacts::reset() {
  State& s = state();
  s.pairs.clear();
  ++s.pairsEnded;
  s.lastFound.clear();
  s.lastIndex.clear();
}

void Contacts::forget(const Collider& c) {
  auto& pairs = state().pairs;
  if (std::erase_if(pairs,
                    [&](const auto& kv) { return kv.first.a == c.sequence() || kv.first.b == c.sequence(); }))
    ++state().pairsEnded;
}

}  // namespace engine
