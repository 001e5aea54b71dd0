/*
 * Turns the polled primary button into down, click and up calls on the components of the collider
 * under the pointer. update() remembers the collider at the press and compares it with the one
 * found at the release. The press is handled before the release, so both can be delivered in a
 * single frame. The collider is held as a weak Ref, so deleting it in between simply ends the
 * press.
 */
#include "engine/pointer.h"

#include "engine/contacts.h"
#include "engine/input.h"
#include "engine/object.h"

namespace engine {
namespace {

struct State {
  Pointer::Mapping toWorld, toScreen;
  Ref<Collider> pressed;
};

State& state() {
  // Never deleted, so the state stays usable while other statics are destroyed at exit.
  static auto* s = new State;
  return *s;
}

enum class Hook { Down, Up, Click };

void tell(Hook hook, Collider& target, const PointerEvent& e) {
  GameObject& o = target.gameObject();
  // Handlers may add or delete components, so weak handles are gathered first and each is checked
  // just before its call. A component added by a handler does not get this event.
  std::vector<Ref<Component>> comps;
  for (size_t i = 0; i < o.componentCount(); ++i) comps.emplace_back(o.componentAt(i));
  for (const auto& r : comps) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (hook) {
      case Hook::Down:
        guardedCall("onPointerDown", c, [&] { c->onPointerDown(e); });
        break;
      case Hook::Up:
        guardedCall("onPointerUp", c, [&] { c->onPointerUp(e); });
        break;
      case Hook::Click:
        guardedCall("onPointerClick", c, [&] { c->onPointerClick(e); });
        break;
    }
  }
}

PointerEvent eventHere() {
  PointerEvent e;
  e.button = 0;
  e.screenPosition = Input::mousePosition();
  e.worldPosition = Vec3(Pointer::screenToWorld(e.screenPosition), 0.0f);
  return e;
}

}  // namespace

void Pointer::setScreenToWorld(Mapping toWorld) {
  state().toWorld = std::move(toWorld);
}
void Pointer::setWorldToScreen(Mapping toScreen) {
  state().toScreen = std::move(toScreen);
}
Vec2 Pointer::screenToWorld(Vec2 screen) {
  // Calling an empty std::function would throw, hence the fallback to the input itself.
  return state().toWorld ? state().toWorld(screen) : screen;
}
Vec2 Pointer::worldToScreen(Vec2 world) {
  return state().toScreen ? state().toScreen(world) : world;
}
Ref<Collider> Pointer::pressed() {
  return state().pressed;
}
void Pointer::reset() {
  state().pressed.reset();
}

void Pointer::update() {
  State& s = state();
  // Only the primary button: touches arrive as it too, and secondary presses are the objects' own.
  if (Input::getMouseButtonDown(0)) {
    PointerEvent e = eventHere();
    if (Collider* hit = Contacts::colliderAt(e.worldPosition.xy())) {
      s.pressed = Ref<Collider>(hit);
      tell(Hook::Down, *hit, e);
    } else {
      s.pressed.reset();
    }
  }
  if (Input::getMouseButtonUp(0)) {
    Ref<Collider> was = s.pressed;
    // Cleared before the handlers run, so pressed() is already empty inside onPointerClick and
    // onPointerUp.
    s.pressed.reset();
    Collider* target = was.get();
    if (!target) return;
    PointerEvent e = eventHere();
    // The click test sees the press still going; up comes after it.
    if (Contacts::colliderAt(e.worldPosition.xy()) == target) tell(Hook::Click, *target, e);
    // Looked up again because the click handler may have deleted the collider.
    if (Collider* t = was.get()) tell(Hook::Up, *t, e);
  }
}

}  // namespace engine
