#pragma once
// MapRecordView: the base of the map's views of a record lying on a cell (a map event, a chest, a
// loot spot): placed at its cell, with a mark, opened or fought by the carriage that touches it.
// A fight there is decided at once and its outcome applied to the records when the replay closes.
#include <functional>
#include <memory>

#include "engine/ref.h"
#include "scenes/map/map_object.h"

class Carriage;
class CarriageEvent;
class CarriageView;

class MapRecordView : public MapObject {
 public:
  engine::Ref<CarriageView> carriageView;

  void onRemoved() override;
  engine::Vec2 position() const override;
  void setPosition(engine::Vec2 pos) override;
  void hideMark();

  // The toasts and sounds every map fight shares: its story, the cheer or the groan, and one toast
  // per guard that levelled up.
  static void showFightFeedback(const std::shared_ptr<CarriageEvent>& cev,
                                const std::shared_ptr<Carriage>& carriage);

 protected:
  // The carriage view that touched this one, when it may fight here. A replay still open is closed
  // first, so its outcome is applied before another fight is decided and a record settled a moment
  // ago is found gone (`isStillThere` is asked after that); a carriage without guards is refused.
  CarriageView* fighterOf(MapObject* obj, const std::function<bool()>& isStillThere);
  // Plays the fight and its replay; `onClose` applies the outcome, once, when the replay closes (at
  // once without one).
  void startFight(CarriageView& cv, const std::shared_ptr<CarriageEvent>& ev, std::function<void()> onClose);
};

// A view whose record lies on a cell of its own: the record gives the view's cell.
template <class Record>
class MapCellRecordView : public MapRecordView {
 public:
  std::shared_ptr<Record> dataobj;

  void onRemoved() override {
    dataobj.reset();
    MapRecordView::onRemoved();
  }
  Cell getAxis() override { return dataobj ? dataobj->axis : MapObject::getAxis(); }
};
