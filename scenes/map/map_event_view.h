#pragma once
// MapEventView: a cave, dungeon, tower, temple or maze on the map. A carriage that touches it fights
// generated enemies there; a win gives the event's coupon (left in a chest on the cell when the
// stock is full), either way the event is used up. The fight is decided at once, its outcome is
// applied when the replay closes, to the records the replay holds rather than to this view: the
// views may be rebuilt while the replay plays, and the outcome is still applied exactly once.
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "scenes/map/map_object.h"

class Carriage;
class CarriageEvent;
class CarriageView;
class MapEvent;

class MapEventView : public MapObject {
 public:
  std::shared_ptr<MapEvent> dataobj;
  engine::Ref<CarriageView> carriageView;

  void onCreated() override;
  void onRemoved() override;
  void init() override;
  void updateDisplay() override;
  void playSFX() override;
  bool didSelect() override;
  engine::Vec2 position() const override;
  void setPosition(engine::Vec2 pos) override;
  Cell getAxis() override;
  bool trigger(MapObject* cv) override;

  // The replay's close for this view's event and carriage.
  void processResult(const std::shared_ptr<CarriageEvent>& cev);
  void hideMark();

  // --- The records' side: no view needed ---

  // Applies a decided fight at the event: the story toasts, the reward on a win, the quest step,
  // the note, and the event taken off the game and the map. An event already gone is not applied
  // again (false then).
  static bool processResult(const std::shared_ptr<CarriageEvent>& cev,
                            const std::shared_ptr<Carriage>& carriage,
                            const std::shared_ptr<MapEvent>& event);
  // The coupon of the event's kind; when the stock is full it is left in a chest on the event's
  // cell, which the carriage touches when it stands inside it. Nothing for a kind without a coupon.
  static void giveReward(const std::shared_ptr<MapEvent>& event, const std::shared_ptr<Carriage>& carriage);
  static void completeRelatedQuest(const std::shared_ptr<MapEvent>& event);
  static void removeRelatedQuest(const std::shared_ptr<MapEvent>& event);
  static void removeRelatedNote(const std::shared_ptr<MapEvent>& event);
  // The toasts and sounds every map fight shares: its story, the cheer or the groan, and one toast
  // per guard that levelled up.
  static void showFightFeedback(const std::shared_ptr<CarriageEvent>& cev,
                                const std::shared_ptr<Carriage>& carriage);
};
