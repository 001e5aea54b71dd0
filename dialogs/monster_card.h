#pragma once
// The monster cards of the tavern, the carriage sheet's guards and the exchange: the grade's scale,
// and one name size for every card of a row.
#include <vector>

namespace engine {
class GameObject;
}

namespace monster_card {

// The card's "Grade Scale": one step lit for each grade up to the creature's, so a grade reads as
// low or high at a glance.
void showGradeScale(engine::GameObject* card, int type);
// One row of cards: their names share the smallest size any of them needs, counted from the
// template's largest size.
void fitNames(const std::vector<engine::GameObject*>& cards, const engine::GameObject* templ);
// The same for every row of `container`: cards whose top edges are level make a row.
void fitNamesPerRow(engine::GameObject* container, const engine::GameObject* templ);
// The name text of a card ("Name Panel" / "Text").
engine::GameObject* nameOf(engine::GameObject* card);

}  // namespace monster_card
