/*
 * Puts a text into a list row and derives the row's height from it; the text goes in first because
 * the height is read back from the label.
 */
#include "dialogs/text_row.h"

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "framework/dialog_ui.h"
#include "framework/my_button.h"

float fitTextRow(engine::GameObject& row, int index, const std::string& text, float templateHeight,
                 float& totalHeight) {
  row.setActive(true);
  engine::GameObject* label = row.findChild("Text");
  dialog_ui::setText(label, text);
  if (auto* btn = row.getComponent<MyButton>()) btn->targetMethodParam = index;
  float th = 0.0f;
  if (engine::Text* t = dialog_ui::textOf(label)) th = t->preferredHeight();
  // A text 30 high gives a row of 40 and adds 45 to the total.
  const float h = th + 10.0f;
  dialog_ui::setUiHeight(&row, h);
  totalHeight += h + 5.0f;
  return templateHeight - h;
}
