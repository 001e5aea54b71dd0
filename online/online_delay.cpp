#include "online/online_delay.h"

#include "engine/object.h"
#include "engine/routine.h"

namespace {
class DelayHost : public engine::Component {};

engine::Routine delayed(engine::GameObject* obj, float seconds, std::function<void()> step) {
  co_await engine::wait(seconds);
  engine::destroy(*obj);
  if (step) step();
}
}  // namespace

void OnlineDelay::after(float seconds, std::function<void()> step) {
  engine::GameObject& obj = engine::GameObject::create("Temp Object for Delay");
  obj.setSurvivesSceneChange(true);
  DelayHost& host = obj.addComponent<DelayHost>();
  engine::startRoutine(host, delayed(&obj, seconds, std::move(step)));
}
