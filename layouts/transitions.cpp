/*
 * Registers two scene-change screens as templates under "GUI/"; when one is built, its callback
 * puts a SceneTransition on the given root and sets the kind, timings and ink colour.
 */
#include "layouts/transitions.h"

#include "engine/object.h"
#include "engine/render/transition.h"
#include "engine/template.h"
#include "world/game_manager.h"

namespace {
// The game's dark ink, so both effects read as part of the same pixel-art frame.
constexpr engine::Color kInk(0.078f, 0.063f, 0.102f, 1.0f);
}  // namespace

void TransitionLayouts::registerAll() {
  // The key joins "GUI/" and a GameManager constant, so a lookup has to build the name from the
  // same constant.
  engine::Templates::add("GUI/" + GameManager::TRANSITION_BLINDS, [](engine::GameObject& root) {
    auto& t = root.addComponent<engine::SceneTransition>();
    t.kind = engine::TransitionKind::Blinds;
    t.coverDuration = 0.4f;
    t.revealDuration = 0.4f;
    t.preferredBlindsHeight = GameManager::BLINDS_HEIGHT;
    t.color = kInk;
  });
  engine::Templates::add("GUI/" + GameManager::TRANSITION_PIXELATE, [](engine::GameObject& root) {
    auto& t = root.addComponent<engine::SceneTransition>();
    t.kind = engine::TransitionKind::Pixelate;
    t.coverDuration = 0.5f;
    t.revealDuration = 0.5f;
    t.maxPixelBlock = 48;
    t.color = kInk;
  });
}
