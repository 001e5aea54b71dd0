#pragma once
// Delayed calls and temporary objects of MyUtils. A delayed call runs on a timed routine hosted by
// the world object it belongs to, or by a throw-away object, so that it ends with its host.
#include <functional>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}
class MyObject;

struct MyUtilsDelay {
  using MyCallback = std::function<void()>;

  static inline const char* const DELAY_PROCESS_OBJECT_NAME = "Temp Object for Delay Process";
  static inline const char* const TEMP_OBJECT_NAME = "Temp Object";

  // Runs callback after `delay` seconds of game time. With a reference object that is active and
  // enabled the call is its own routine (registered with it by a fresh key) and runs only while the
  // object is still visible; otherwise it runs on a new temporary object, which then goes. A call
  // whose reference object is destroyed during the wait never runs.
  static engine::RoutineHandle delayProcess(float delay, MyCallback callback,
                                            MyObject* referenceObj = nullptr);

  // An empty object named "Temp Object", remembered for clearAllTempObjects.
  static engine::GameObject* createTempObj();
  // Remembers an object made by a debugging aid, for clearAllTempObjects.
  static void addTempObj(engine::GameObject* obj);
  // Destroys every remembered object still present and forgets them all.
  static void clearAllTempObjects();
  static size_t tempObjectCount() { return tempObjects().size(); }

 private:
  static std::vector<engine::Ref<engine::GameObject>>& tempObjects();
};
