#pragma once
// The exchange window between two touching carriages, on the map's canvas.
namespace engine {
class GameObject;
}
class ExchangeDialog;

struct ExchangeLayouts {
  // The window, hidden, on the map scene's canvas (the map's current scene owns it).
  static ExchangeDialog& buildExchangeDialog(engine::GameObject& canvas);
};
