#include "layouts/layouts.h"

#include "framework/online_ui_scene.h"
#include "layouts/common_dialogs.h"
#include "layouts/common_masks.h"
#include "layouts/common_widgets.h"

void Layouts::registerAll() {
  CommonMaskLayouts::registerAll();
  CommonDialogLayouts::registerAll();
  CommonWidgetLayouts::registerAll();
  // The online services show their alerts, masks and indicators on the current scene.
  SceneOnlineUi::installForScenes();
}
