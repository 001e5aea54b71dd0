/*
 * Turns the pointer, the wheel and typed text into handler calls on UI objects. Each process()
 * call lays out the UI, finds the topmost graphic under the pointer, then sends exits and enters,
 * press, drag, release and wheel in that order. The receiver is the nearest object, from the hit
 * one upwards, with an enabled handler of the kind, and sendTo() then calls all such handlers on
 * it. Hover, press, drag and selection live in one shared state between calls. Text comes
 * separately through an event hook and goes to the selected object.
 */
#include "engine/ui/event_system.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app.h"
#include "engine/defer_free.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
// Handles, because any of these objects may be destroyed between frames. The three press targets
// can differ: pressing a button inside a draggable list may give the click to the button and the
// drag to the list.
struct State {
  std::vector<Ref<GameObject>> hovered;  // the hit object and its parents
  Ref<GameObject> downTarget;            // got the pointer down
  Ref<GameObject> clickTarget;           // will get the click if released over it
  Ref<GameObject> dragTarget;
  Ref<GameObject> selected;
  bool pressed = false;
  bool dragging = false;
  Vec2 pressPos;
  Vec2 lastPos;
  bool hasLast = false;
  bool overUi = false;
};
State& st() {
  static State s;
  return s;
}

// Disabled components are passed over, so a press on an object whose handler is disabled goes on
// to its parents.
template <class H>
std::pair<GameObject*, H*> findHandler(GameObject* o) {
  for (; o; o = o->parent()) {
    for (size_t i = 0; i < o->componentCount(); ++i) {
      Component* c = o->componentAt(i);
      if (!c->isActiveAndEnabled()) continue;
      if (H* h = dynamic_cast<H*>(c)) return {o, h};
    }
  }
  return {nullptr, nullptr};
}

// A handler may destroy its own object, the others on it, or the whole row it stands on: the
// components are taken as handles first, and the walk ends as soon as the object is gone.
template <class H, class F>
void sendTo(GameObject* o, F&& call) {
  if (!o) return;
  const Ref<GameObject> self(o);
  std::vector<Ref<Component>> comps;
  comps.reserve(o->componentCount());
  for (size_t i = 0; i < o->componentCount(); ++i) comps.emplace_back(o->componentAt(i));
  for (const auto& r : comps) {
    if (!self) return;
    Component* c = r.get();
    // Tested just before each call, so a component disabled by an earlier handler in the same
    // round gets nothing.
    if (!c || !c->isActiveAndEnabled()) continue;
    if (H* h = dynamic_cast<H*>(c)) guardedCall("ui event", c, [&] { call(*h); });
  }
}

// Runs from the object itself outwards to its root; the enter and exit order in process() relies
// on this.
std::vector<Ref<GameObject>> chain(GameObject* o) {
  std::vector<Ref<GameObject>> out;
  for (; o; o = o->parent()) out.emplace_back(o);
  return out;
}

bool contains(const std::vector<Ref<GameObject>>& v, GameObject* o) {
  return std::any_of(v.begin(), v.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
}
}  // namespace

void EventSystem::ensureInstalled() {
  // Keeps the hooks from being installed again when another canvas or control is created.
  if (FrameHooks::has("engine.ui.events")) return;
  FrameHooks::install(
      FramePhase::Input, "engine.ui.events", [] { process(); }, 10);
  FrameHooks::installEventHook("engine.ui.text", [](const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) {
      typeText(e.text.text);
      return true;
    }
    return false;
  });
  FrameHooks::installReset("engine.ui.events.reset", [] { reset(); });
  testing::Harness::installLocator("engine.ui", [](GameObject& o) -> std::optional<Vec2> {
    RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt || !o.getComponentInParent<Canvas>()) return std::nullopt;
    // Brings the rects up to date first, so the point returned matches the current layout.
    UiSystem::layoutAll();
    return Display::screenToWindow(rt->worldRect().center());
  });
  testing::Harness::installTextReader("engine.ui", [](GameObject& o) -> std::optional<std::string> {
    // The input field is asked first, as its text is the real one even where the shown text is
    // masked.
    if (InputField* f = o.getComponent<InputField>()) return f->text();
    if (Text* t = o.getComponent<Text>()) return t->text();
    if (TextMesh* m = o.getComponent<TextMesh>()) return m->text();
    return std::nullopt;
  });
}

// Drops hover, press and selection without sending exit, release or deselect calls.
void EventSystem::reset() {
  st() = State{};
}

Vec2 EventSystem::pointerPosition() {
  // While there is a touch, the first one is the pointer and the mouse is ignored.
  if (Input::touchCount() > 0) return Display::windowToScreen(Input::getTouch(0).position);
  return Display::windowToScreen(Input::mousePosition());
}

// Goes through the draw order backwards, so the graphic drawn last wins. A hit graphic covers what
// lies beneath it even if nothing on it handles events or its group is not interactable.
GameObject* EventSystem::raycast(Vec2 screen) {
  const std::vector<UiElement> elements = UiSystem::walk();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (it->clipped && !it->clip.contains(screen)) continue;
    if (it->graphic->hit(screen)) return &it->graphic->gameObject();
  }
  return nullptr;
}

bool EventSystem::isPointerOverGameObject() {
  // The answer dates from the latest process() call, not from the pointer's position now.
  return st().overUi;
}

GameObject* EventSystem::currentSelected() {
  return st().selected.get();
}

void EventSystem::setSelectedGameObject(GameObject* object) {
  State& s = st();
  if (s.selected.get() == object) return;
  GameObject* old = s.selected.get();
  // Stored before the calls, so handlers already see the new selection, and selecting the same
  // object again from within them returns at once.
  s.selected = object;
  if (old) sendTo<SelectHandler>(old, [](SelectHandler& h) { h.onDeselectUi(); });
  if (object) sendTo<SelectHandler>(object, [](SelectHandler& h) { h.onSelectUi(); });
}

void EventSystem::typeText(const std::string& utf8) {
  GameObject* sel = currentSelected();
  if (!sel) return;
  sendTo<TextInputHandler>(sel, [&](TextInputHandler& h) {
    // The handler decides at the moment of typing; an input field refuses unless it is focused and
    // interactable.
    if (h.acceptsText()) h.onTextInput(utf8);
  });
}

void EventSystem::process() {
  // Handlers run game code that may destroy anything, the hit object included: nothing taken
  // here is freed before the end, and every object is read through its handle after each call.
  DeferFree deferFree;
  State& s = st();
  // The hit test below reads the rects, so they must be placed first.
  UiSystem::layoutAll();
  const Vec2 pos = pointerPosition();
  UiPointerData e;
  e.position = pos;
  // Without an earlier position, at the start or after a reset, the delta is zero rather than a
  // jump from the origin.
  e.delta = s.hasLast ? pos - s.lastPos : Vec2{};
  e.pressPosition = s.pressPos;
  s.lastPos = pos;
  s.hasLast = true;

  const Ref<GameObject> hit(raycast(pos));
  // Set before any handler runs, so they can already ask whether the pointer is over the UI.
  s.overUi = hit.alive();

  // Enter and exit along the parents of what is under the pointer.
  const std::vector<Ref<GameObject>> now = chain(hit.get());
  const std::vector<Ref<GameObject>> before = s.hovered;
  // Exits go from the inside out and enters from the outside in. Moving from one button to another
  // in the same panel sends an exit to the first and an enter to the second, while the panel,
  // present in both chains, gets neither.
  for (const auto& r : before)
    if (GameObject* o = r.get(); o && !contains(now, o))
      sendTo<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExitUi(e); });
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (GameObject* o = it->get(); o && !contains(before, o))
      sendTo<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnterUi(e); });
  s.hovered.clear();
  // Objects destroyed by the handlers above are not carried into the next frame.
  for (const auto& r : now)
    if (r) s.hovered.push_back(r);

  const bool touching = Input::touchCount() > 0;
  const bool down = touching ? Input::getTouch(0).phase == TouchPhase::Began : Input::getMouseButtonDown(0);
  const bool up = touching ? (Input::getTouch(0).phase == TouchPhase::Ended ||
                              Input::getTouch(0).phase == TouchPhase::Canceled)
                           : Input::getMouseButtonUp(0);

  if (down) {
    s.pressed = true;
    s.dragging = false;
    s.pressPos = pos;
    e.pressPosition = pos;
    s.downTarget = findHandler<PointerDownHandler>(hit.get()).first;
    s.clickTarget = findHandler<PointerClickHandler>(hit.get()).first;
    s.dragTarget = findHandler<DragHandler>(hit.get()).first;
    // Pressing selects what can be selected and deselects the rest.
    setSelectedGameObject(findHandler<SelectHandler>(hit.get()).first);
    // Read through the handle because the selection handlers just called may have destroyed the
    // target.
    if (GameObject* d = s.downTarget.get())
      sendTo<PointerDownHandler>(d, [&](PointerDownHandler& h) { h.onPointerDownUi(e); });
  }

  if (s.pressed && !down && !up) {
    // The distance is measured from the press point, so a slow drag adds up over frames. Once
    // begun, the drag goes on even if the pointer comes back within the threshold.
    if (!s.dragging && s.dragTarget && Vec2::distance(pos, s.pressPos) >= kDragThreshold) {
      s.dragging = true;
      sendTo<DragHandler>(s.dragTarget.get(), [&](DragHandler& h) { h.onBeginDragUi(e); });
    }
    // The handle is tested again, as onBeginDragUi() may have destroyed the target. In the frame a
    // drag begins, a moving pointer brings both calls.
    if (s.dragging && s.dragTarget && (e.delta.x != 0 || e.delta.y != 0))
      sendTo<DragHandler>(s.dragTarget.get(), [&](DragHandler& h) { h.onDragUi(e); });
  }

  // A release without a recorded press is ignored. A press and release in the same frame run both
  // blocks, so a quick tap still clicks.
  if (up && s.pressed) {
    s.pressed = false;
    // The release goes to the object that got the press, wherever the pointer is now.
    if (GameObject* d = s.downTarget.get())
      sendTo<PointerUpHandler>(d, [&](PointerUpHandler& h) { h.onPointerUpUi(e); });
    // The release may have rebuilt what lies under the pointer: a click goes only to the object
    // that was pressed, when it is still there and still under the pointer.
    GameObject* clickNow = findHandler<PointerClickHandler>(hit.get()).first;
    // Compares the objects that handle the click, not the graphics hit: pressing a button's label
    // and releasing on its icon still clicks. A drag cancels the click.
    if (!s.dragging && clickNow && s.clickTarget.get() == clickNow)
      sendTo<PointerClickHandler>(clickNow, [&](PointerClickHandler& h) { h.onPointerClickUi(e); });
    if (s.dragging && s.dragTarget)
      sendTo<DragHandler>(s.dragTarget.get(), [&](DragHandler& h) { h.onEndDragUi(e); });
    s.dragging = false;
    s.downTarget.reset();
    s.clickTarget.reset();
    s.dragTarget.reset();
  }

  const Vec2 wheel = Input::mouseScrollDelta();
  if (wheel.x != 0 || wheel.y != 0) {
    // The wheel follows the pointer, not the selection, and reaches nobody if the hit object was
    // destroyed earlier in this call.
    if (GameObject* o = findHandler<ScrollHandler>(hit.get()).first)
      sendTo<ScrollHandler>(o, [&](ScrollHandler& h) { h.onScrollUi(e, wheel); });
  }
}

}  // namespace engine
