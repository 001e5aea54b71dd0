#pragma once
// MapLootSpotView: the winners of a lost road fight, guarding the cargo they took. A carriage that
// touches it fights the same enemies again; a win brings the cargo back (what does not fit goes
// into a chest on the cell) and the spot goes. As for map events, the outcome is applied to the
// records when the replay closes, once, whatever happens to the views meanwhile.
#include <memory>

#include "engine/ref.h"
#include "scenes/map/map_object.h"

class Carriage;
class CarriageEvent;
class CarriageView;
class MapLootSpot;

class MapLootSpotView : public MapObject {
 public:
  std::shared_ptr<MapLootSpot> dataobj;
  engine::Ref<CarriageView> carriageView;

  void onCreated() override;
  void onRemoved() override;
  void init() override;
  void playSFX() override;
  bool didSelect() override;
  engine::Vec2 position() const override;
  void setPosition(engine::Vec2 pos) override;
  Cell getAxis() override;
  bool trigger(MapObject* cv) override;

  // The replay's close for this view's spot and carriage.
  void processResult(const std::shared_ptr<CarriageEvent>& cev);

  // Applies a decided fight at the spot, to the records: the story toasts; a win takes the spot off
  // the map and loads its cargo, a defeat leaves it. A spot already won is not paid again (false).
  static bool processResult(const std::shared_ptr<CarriageEvent>& cev,
                            const std::shared_ptr<Carriage>& carriage,
                            const std::shared_ptr<MapLootSpot>& spot);
  // Loads the spot's goods, kind by kind, all or nothing; what does not fit goes into a chest on the
  // spot's cell, which the carriage touches when it stands inside it.
  static void giveReward(const std::shared_ptr<MapLootSpot>& spot, const std::shared_ptr<Carriage>& carriage);
};
