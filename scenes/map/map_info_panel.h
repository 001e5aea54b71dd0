#pragma once
// The info panel of a carriage or a village view: item icons with counts, five to a row, made one
// entry every 0.03 s so that many panels opening at once spread their work over frames.
#include <string>
#include <utility>
#include <vector>

#include "engine/object_math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace MapInfoPanel {

inline constexpr int ITEMS_PER_ROW = 5;
inline constexpr float ITEM_INTERVAL = 0.03f;

// Item key and count, in dictionary order; counts below 1 are kept (they count for the rows).
using Entries = std::vector<std::pair<int, int>>;

struct Layout {
  int rows = 0;
  float topOffset = 0.0f;
  float bgScaleY = 0.4f;
};

// Rows, the top offset of the first row and the background's height for n entries of height itemH.
Layout layoutFor(int entryCount, float itemH);
// The size of one entry: its template's picture.
engine::Vec2 entrySize(engine::GameObject* itemTemplate);
// The panel's height as its background is drawn now.
float height(engine::GameObject& infoPanel);
// The panel's title: whose goods these are, in the band over the first row.
void setTitle(engine::GameObject& infoPanel, const std::string& text);
// Its height in the panel for a background `bgHeight` high.
float titleY(float bgHeight);
// Local position of the i-th entry made.
engine::Vec2 entryPosition(int i, engine::Vec2 panelSize, engine::Vec2 itemSize, float topOffset);

// Clears the entries when the model changed (`bChanged`) and reports whether the existing ones can
// be reused; otherwise sizes the background and returns a routine that makes the entries.
bool prepare(engine::GameObject& infoPanel, bool bChanged);
engine::Routine fill(engine::Ref<engine::GameObject> infoPanel, engine::Ref<engine::GameObject> itemTemplate,
                     Entries entries);

// What a view's showInfoPanel shares: clears the model's `bItemsChanged` and, unless the entries
// made before still hold, starts the routine that makes them from `items` (key to count) on `host`,
// kept in `routine`. Placing and opening the panel is the view's.
template <class Items>
void refill(engine::Component& host, engine::RoutineHandle& routine, engine::GameObject& infoPanel,
            engine::Ref<engine::GameObject> itemTemplate, bool& bItemsChanged, const Items& items) {
  const bool bChanged = std::exchange(bItemsChanged, false);
  if (prepare(infoPanel, bChanged)) return;
  Entries entries;
  for (const auto& [key, count] : items) entries.emplace_back(key, static_cast<int>(count));
  routine = engine::startRoutine(host, fill(&infoPanel, std::move(itemTemplate), std::move(entries)));
}

}  // namespace MapInfoPanel
