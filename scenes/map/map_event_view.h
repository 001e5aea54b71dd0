#pragma once
// MapEventView: a cave, dungeon, tower, temple or maze on the map. A carriage that touches it fights
// generated enemies there; a win gives the event's coupon (left in a chest on the cell when the
// stock is full), either way the event is used up (world/map_rewards.h). The outcome is applied
// when the replay closes, to the records the replay holds rather than to this view: the views may
// be rebuilt while the replay plays, and the outcome is still applied exactly once.
#include <memory>

#include "scenes/map/map_record_view.h"
#include "world/map_event.h"

class MapEventView : public MapCellRecordView<MapEvent> {
 public:
  void init() override;
  void updateDisplay() override;
  void playSFX() override;
  bool didSelect() override;
  bool trigger(MapObject* cv) override;

  // Applies a decided fight at the event and shows what it did; an event already gone is not
  // applied again (false then).
  static bool processResult(const std::shared_ptr<CarriageEvent>& cev,
                            const std::shared_ptr<Carriage>& carriage,
                            const std::shared_ptr<MapEvent>& event);
};
