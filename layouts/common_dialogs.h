#pragma once
// The common modal dialog templates: "AlertDialog", "ConfirmDialog", "PromptDialog" and
// "PopDescDialog", and the icon-and-number item of their custom panels.
struct CommonDialogLayouts {
  static constexpr float WIDTH = 560.0f;
  static constexpr float BUTTON_HEIGHT = 80.0f;
  static void registerAll();
};
