#pragma once
// Singleton<T>: base of the one-instance managers. Instance() finds the one active T in the loaded
// scene objects or creates it on a new object, named "(singleton) " + T's name, that survives scene
// changes. Once any T is destroyed (the app is shutting down) Instance() answers nullptr for T for
// the rest of the run, so late calls during shutdown never create a new manager.
//
//   class SoundManager : public Singleton<SoundManager> { ... };
//   SoundManager::Instance()->play(...);
#include <mutex>
#include <string>
#include <typeinfo>

#include "core/utils_log.h"
#include "engine/app.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    installReset();
    if (applicationIsQuitting) {
      MyUtilsLog::logWarning("[Singleton] Instance '" + typeName() +
                             "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!_instance) {
      T* found = nullptr;
      size_t count = 0;
      for (engine::GameObject* root : engine::World::roots()) {
        if (!found) found = root->getComponentInChildren<T>(false);
        count += root->getComponentsInChildren<T>(true).size();
      }
      _instance = found;
      if (count > 1) {
        MyUtilsLog::logError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the "
            "scene might fix it.");
      } else if (!found) {
        // Built inactive so that the instance is known before the manager's own onCreated runs.
        engine::GameObject& obj = engine::GameObject::create("(singleton) " + typeName());
        obj.setActive(false);
        T& created = obj.template addComponent<T>();
        _instance = &created;
        obj.setSurvivesSceneChange(true);
        obj.setActive(true);
      }
    }
    return _instance.get();
  }

  // A manager that overrides onRemoved calls this one too (the destructor sets the flag as well).
  void onRemoved() override { applicationIsQuitting = true; }

 protected:
  Singleton() = default;
  ~Singleton() override { applicationIsQuitting = true; }

 private:
  void onDeactivated() override {}

  static std::string typeName() { return demangledTypeName(typeid(T)); }

  // Tests start fresh worlds: forget the instance and the quitting flag of the previous run.
  static void installReset() {
    if (resetInstalled) return;
    resetInstalled = true;
    engine::FrameHooks::installReset("Singleton<" + typeName() + ">", [] {
      _instance.reset();
      applicationIsQuitting = false;
    });
  }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
  static inline bool resetInstalled = false;
};
