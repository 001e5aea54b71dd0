/*
 * Turns a list into one text, shows it through the base alert, and sizes the popup to that text
 * within the screen.
 */
#include "framework/pop_desc_dialog.h"

#include <algorithm>

#include "framework/dialog_ui.h"

// {"a", "b"} with Number gives "1. a", a line break and "2. b", with no break at the end.
std::string MyPopDescDialog::buildListText(const std::optional<std::vector<std::string>>& strList,
                                           ListingMode aMode) {
  std::string text;
  if (!strList) return text;
  for (size_t i = 0; i < strList->size(); ++i) {
    if (i > 0) text += "\n";
    switch (aMode) {
      case ListingMode::Number:
        text += std::to_string(i + 1) + ". ";
        break;
      case ListingMode::Dash:
        text += "- ";
        break;
      case ListingMode::Dot:
        text += "\u25CF ";
        break;
      case ListingMode::None:
        break;
    }
    text += (*strList)[i];
  }
  return text;
}

bool MyPopDescDialog::show(const std::optional<std::vector<std::string>>& strList, ListingMode aMode) {
  return show(buildListText(strList, aMode));
}

bool MyPopDescDialog::show(const std::string& msg) {
  const bool shown = MyAlertDialog::show(msg, engine::TextAnchor::MiddleCenter, nullptr, false);
  resetDisplayPanelPosition();
  alignCenter();
  return shown;
}

void MyPopDescDialog::adjustContentHeight() {
  if (!desc) return;
  const float h = std::max(350.0f, getDescriptionHeight());
  dialog_ui::setUiHeight(desc.get(), h);
  dialog_ui::setUiHeight(displayPanel.get(), h);
  totalHeightOffset = 100.0f;
  // The dialog is 100 higher than its text. A text of 200 gives a panel of 350 and a dialog of
  // 450; on a screen 720 high, a text of 800 keeps its panel at 800 while the dialog stops at 660.
  float dlgH = h + 100.0f;
  if (dlgH < 400.0f) {
    dlgH = 400.0f;
  } else if (dlgH > screenSize.y - 60.0f) {
    dlgH = screenSize.y - 60.0f;
  }
  dialog_ui::setUiHeight(&gameObject(), dlgH);
}
