#pragma once
// The title's account windows: login (form and account view) and registration.
class MainScene;
namespace engine {
class GameObject;
}

struct AccountLayouts {
  static void buildLoginAndRegister(engine::GameObject& canvas, MainScene& scene);
};
