#include "core/game_session.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace {

struct Part {
  std::string name;
  GameSession::Reset reset;
};

std::vector<Part>& parts() {
  static auto* p = new std::vector<Part>;
  return *p;
}

bool resetting = false;

}  // namespace

void GameSession::addPart(std::string name, Reset reset) {
  // The first part makes the app's end reset the session.
  if (!engine::FrameHooks::has("game.session"))
    engine::FrameHooks::installShutdown("game.session", &GameSession::reset);
  auto& list = parts();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Part& p) { return p.name == name; }),
             list.end());
  list.push_back(Part{std::move(name), std::move(reset)});
}

void GameSession::reset() {
  // A part's reset may end objects whose removal asks for a reset again.
  if (resetting) return;
  resetting = true;
  // The objects first, so nothing alive still points into a part dropped below.
  engine::Routines::clear();
  engine::World::clear();
  const std::vector<Part> snapshot = parts();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (it->reset) it->reset();
  }
  engine::SceneManager::reset();
  engine::FrameHooks::runResets();
  resetting = false;
}
