/*
 * Draws the grade steps on creature cards and evens out the size of their names. fitNamesPerRow
 * sorts a container's active cards into rows and hands each row to fitNames, which measures every
 * best-fit name and then gives all of them the smallest size found.
 */
#include "dialogs/monster_card.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/ui/graphic.h"
#include "framework/dialog_ui.h"

using engine::GameObject;

namespace monster_card {

namespace {

constexpr int kGrades = 12;

engine::Text* nameText(GameObject* card) {
  GameObject* name = nameOf(card);
  return name ? dialog_ui::textOf(name) : nullptr;
}

}  // namespace

GameObject* nameOf(GameObject* card) {
  GameObject* panel = card ? card->findChild("Name Panel") : nullptr;
  return panel ? panel->findChild("Text") : nullptr;
}

void showGradeScale(GameObject* card, int type) {
  GameObject* scale = card ? card->findChild("Grade Scale") : nullptr;
  if (!scale) return;
  // Grades run from FF (type 1) to SS (type 12); any other type lights nothing.
  const int rank = type >= 1 && type <= kGrades ? type : 0;
  int i = 0;
  for (GameObject* step : scale->children()) {
    // Type 3 lights steps 0, 1 and 2 and turns the rest off, so a reused card keeps no old grade.
    if (GameObject* lit = step->findChild("Lit")) lit->setActive(i < rank);
    ++i;
  }
}

void fitNames(const std::vector<GameObject*>& cards, const GameObject* templ) {
  int largest = 0;
  if (engine::Text* t = nameText(const_cast<GameObject*>(templ))) largest = t->resizeTextMaxSize;
  std::vector<engine::Text*> texts;
  int size = 0;
  for (GameObject* card : cards) {
    engine::Text* t = nameText(card);
    if (!t || !t->resizeTextForBestFit) continue;
    // An earlier fit may have lowered this limit, so it goes back to the template's before
    // measuring; otherwise names could only shrink.
    if (largest > 0) t->resizeTextMaxSize = largest;
    texts.push_back(t);
    const int need = t->currentLayout().fontSize;
    if (need > 0) size = size == 0 ? need : std::min(size, need);
  }
  if (size <= 0) return;
  // Needs of 18, 14 and 16 give 14 to all, but never less than a text's own minimum.
  for (engine::Text* t : texts) t->resizeTextMaxSize = std::max(size, t->resizeTextMinSize);
}

void fitNamesPerRow(GameObject* container, const GameObject* templ) {
  if (!container) return;
  // Rows by the cards' top edges: every window lays its cards out in its own way.
  std::map<int, std::vector<GameObject*>> rows;
  // Rounding puts edges at 99.8 and 100.2 in the same row.
  for (GameObject* card : container->children())
    if (card->activeSelf())
      rows[static_cast<int>(std::lround(dialog_ui::uiLocalPosition(card).y))].push_back(card);
  for (const auto& [y, cards] : rows) {
    (void)y;
    fitNames(cards, templ);
  }
}

}  // namespace monster_card
