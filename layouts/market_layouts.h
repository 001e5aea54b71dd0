#pragma once
// The market window: the village's goods, the carriage tabs and cargo, the trade panel with its
// slider and the price-change panel, with the object names and fields the window reads.
class BaseScene;
class MarketDialog;
namespace engine {
class GameObject;
}

struct MarketLayouts {
  // Built hidden under the scene's canvas; the scene keeps the returned window.
  static MarketDialog& buildMarketDialog(engine::GameObject& canvas, BaseScene& scene);
};
