#pragma once
// The common overlay templates of every scene: the background mask behind dialogs, the modal alert
// mask and the paused label.
struct CommonMaskLayouts {
  static void registerAll();
};
