/*
 * Runs a callback after a wait and keeps a list of throw-away objects. delayProcess picks the
 * host: a usable reference object carries the routine itself, otherwise a new object carries it
 * and is destroyed afterwards. Both routines hold their objects through Ref and look them up again
 * after the wait, since they may be gone by then. The list is a separate matter: delayProcess does
 * not enter its own hosts in it.
 */
#include "framework/utils_delay.h"

#include <string>

#include "core/my_json_object.h"
#include "core/temp_object.h"
#include "engine/app.h"
#include "engine/object.h"
#include "framework/my_object.h"

namespace {

// On a world object: runs only while it is still visible, then drops its key.
engine::Routine delayOnObject(engine::Ref<MyObject> host, float delay, MyUtilsDelay::MyCallback callback,
                              std::string key) {
  co_await engine::wait(delay);
  if (!callback) co_return;
  if (MyObject* obj = host.get(); obj && obj->isVisible()) callback();
  // Looks the object up again, because the callback may just have destroyed it.
  if (MyObject* obj = host.get(); obj && !key.empty()) obj->removeTempRoutine(key);
}

// On a temporary host. A reference object that existed when the call was made must still exist:
// a call for a destroyed object never runs.
engine::Routine delayOnTemp(engine::Ref<engine::GameObject> host, engine::Ref<MyObject> reference,
                            bool bHadReference, float delay, MyUtilsDelay::MyCallback callback) {
  co_await engine::wait(delay);
  if (callback && (!bHadReference || reference)) callback();
  if (engine::GameObject* obj = host.get()) engine::destroy(*obj);
}

}  // namespace

engine::RoutineHandle MyUtilsDelay::delayProcess(float delay, MyCallback callback, MyObject* referenceObj) {
  if (referenceObj && referenceObj->isActiveAndEnabled() && !referenceObj->isBeingDestroyed()) {
    std::string key = MyJsonObject::newGUID();
    engine::RoutineHandle handle = engine::startRoutine(
        *referenceObj, delayOnObject(engine::Ref<MyObject>(referenceObj), delay, std::move(callback), key));
    // A routine that has already ended is past the point where it takes out its key, so adding the
    // key now would leave an entry it can no longer remove.
    if (handle.isRunning()) referenceObj->addTempRoutine(key, handle);
    return handle;
  }
  engine::GameObject& obj = engine::GameObject::create(DELAY_PROCESS_OBJECT_NAME);
  TempObject& temp = obj.addComponent<TempObject>();
  // After the wait an empty Ref may mean that no reference was given or that it was destroyed;
  // this flag, taken now, tells the two apart.
  const bool bHadReference = referenceObj != nullptr;
  return engine::startRoutine(
      temp, delayOnTemp(engine::Ref<engine::GameObject>(obj), engine::Ref<MyObject>(referenceObj),
                        bHadReference, delay, std::move(callback)));
}

std::vector<engine::Ref<engine::GameObject>>& MyUtilsDelay::tempObjects() {
  static std::vector<engine::Ref<engine::GameObject>> list;
  static bool resetInstalled = false;
  if (!resetInstalled) {
    resetInstalled = true;
    // A fresh app or test harness starts with no temporary objects.
    engine::FrameHooks::installReset("MyUtils.tempObjects", [] { list.clear(); });
  }
  return list;
}

engine::GameObject* MyUtilsDelay::createTempObj() {
  engine::GameObject& obj = engine::GameObject::create(TEMP_OBJECT_NAME);
  tempObjects().emplace_back(obj);
  return &obj;
}

void MyUtilsDelay::addTempObj(engine::GameObject* obj) {
  if (obj) tempObjects().emplace_back(obj);
}

void MyUtilsDelay::clearAllTempObjects() {
  // Empties the shared list before destroying anything, so an object added meanwhile lands in the
  // fresh list and cannot disturb this loop.
  auto list = std::move(tempObjects());
  tempObjects().clear();
  for (auto& ref : list) {
    if (engine::GameObject* obj = ref.get()) engine::destroy(*obj);
  }
}
