#pragma once
// MapChestView: goods, and perhaps a coupon, left on a map cell. A carriage that touches it opens
// it: what fits is loaded, the coupon is kept when the stock has room, and the result window shows
// the whole content as it was; what is left stays on the map for a later visit.
#include <memory>

#include "scenes/map/map_record_view.h"

class Chest;

class MapChestView : public MapRecordView {
 public:
  std::shared_ptr<Chest> dataobj;

  void init() override;
  void playSFX() override;
  bool didSelect() override;
  // True when the chest is left empty (the scene then removes it).
  bool trigger(MapObject* cv) override;
};
