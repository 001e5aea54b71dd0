#pragma once
// MapLootSpotView: the winners of a lost road fight, guarding the cargo they took. A carriage that
// touches it fights the same enemies again; a win brings the cargo back (what does not fit goes
// into a chest on the cell) and the spot goes (world/map_rewards.h). As for map events, the outcome
// is applied to the records when the replay closes, once, whatever happens to the views meanwhile.
#include <memory>

#include "scenes/map/map_record_view.h"
#include "world/map_event.h"

class MapLootSpotView : public MapCellRecordView<MapLootSpot> {
 public:
  void init() override;
  void playSFX() override;
  bool didSelect() override;
  bool trigger(MapObject* cv) override;

  // Applies a decided fight at the spot and shows what it did; a spot already won is not paid
  // again (false).
  static bool processResult(const std::shared_ptr<CarriageEvent>& cev,
                            const std::shared_ptr<Carriage>& carriage,
                            const std::shared_ptr<MapLootSpot>& spot);
};
