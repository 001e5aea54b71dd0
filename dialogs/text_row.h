#pragma once
// Rows as tall as their texts, for the lists that stack them (the notebook, the message log).
#include <string>

namespace engine {
class GameObject;
}

// Activates a freshly made row, puts `text` into its child "Text", makes the row that text's
// height + 10 tall, lets its button carry `index` and adds the height + 5 to `totalHeight`.
// Returns how much shorter than the template's `templateHeight` the row came out: the next row
// moves up by that much.
float fitTextRow(engine::GameObject& row, int index, const std::string& text, float templateHeight,
                 float& totalHeight);
