#pragma once
// The title's account and settings windows: login (form and account view), registration,
// language and settings.
class MainScene;
namespace engine {
class GameObject;
}

struct AccountLayouts {
  static void buildLoginAndRegister(engine::GameObject& canvas, MainScene& scene);
};
